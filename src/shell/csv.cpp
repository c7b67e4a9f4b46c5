/*
 * Writes and reads spreadsheet CSV, and turns a CSV file's bytes into text. csvField and csvLine
 * build output cells and records. parseCsv makes one pass over the characters, remembering the
 * line of an open quote and the line each record starts on. decodeCsv picks strict UTF-8 or
 * windows-31j. When the bytes fit neither, it fills the problem text instead of the text.
 */
#include "shell/csv.h"

#include <QStringDecoder>

#include "shell/code_page_check.h"
#include "shell/text_file.h"

namespace tsubura {

QString csvField(const QString &text) {
    // Only a comma, a double quote or a line break makes a cell need quotes, so abc is written
    // bare while a,b is wrapped.
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')) &&
        !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    // Each quote is doubled before wrapping, so say "hi" is written as "say ""hi""".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString csvLine(const QStringList &fields) {
    QStringList cells;
    for (const QString &field : fields) cells << csvField(field);
    // Every record ends with CR LF, the last one included.
    return cells.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

CsvText parseCsv(const QString &text) {
    CsvText result;
    CsvRecord record{1, {}};
    QString cell;
    int line = 1;
    int quoteLine = 0;  // the line of the open quote, 0 outside quotes
    // Closes the current cell into the record and keeps the record unless it is a single empty
    // cell. So a blank line is dropped, but a line of only commas (",," gives three empty cells)
    // is kept. nextLine is the line the following record starts on.
    const auto endRecord = [&](int nextLine) {
        record.cells << cell;
        cell.clear();
        if (record.cells.size() > 1 || !record.cells[0].isEmpty()) result.records.push_back(record);
        record = CsvRecord{nextLine, {}};
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool lineEnd = c == QLatin1Char('\n') || c == QLatin1Char('\r');
        if (lineEnd) {
            // CR LF counts as one line end: the LF is skipped here, so line grows by one and not
            // two.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
            ++line;
        }
        // Inside quotes a comma is ordinary text, and any line end is stored as a single LF,
        // whatever the file used.
        if (quoteLine) {
            if (c == QLatin1Char('"')) {
                // A doubled quote is one literal quote. A single quote closes the quoting, but the
                // cell stays open, so in "ab"c the c joins the same cell.
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    cell += QLatin1Char('"');
                    ++i;
                } else {
                    quoteLine = 0;
                }
            } else {
                cell += lineEnd ? QChar(QLatin1Char('\n')) : c;
            }
        } else if (c == QLatin1Char('"') && cell.trimmed().isEmpty()) {
            cell.clear();
            quoteLine = line;
        } else if (c == QLatin1Char(',')) {
            record.cells << cell;
            cell.clear();
        } else if (lineEnd) {
            // line was already advanced above, so the next record is numbered from the following
            // line.
            endRecord(line);
        } else {
            cell += c;
        }
    }
    // With an unclosed quote, everything to the end stays in one cell; the records are still
    // returned with the quote's line beside them.
    if (quoteLine) result.unclosedQuoteLine = quoteLine;
    // Text without a final line end still gives a last record. Text ending in a line end leaves
    // both record and cell empty, so no extra record is made.
    if (!record.cells.isEmpty() || !cell.isEmpty()) endRecord(line);
    return result;
}

namespace {

// Decodes the whole array at once; any invalid sequence gives nothing rather than replacement
// characters.
std::optional<QString> strictUtf8(const QByteArray &bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

}  // namespace

DecodedCsv decodeCsv(const QByteArray &bytes, CsvEncoding encoding) {
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    DecodedCsv decoded;
    // An explicit UTF-8 request, or a BOM under Detect, requires valid UTF-8 with no fallback to
    // cp932.
    if (encoding == CsvEncoding::Utf8 || (encoding == CsvEncoding::Detect && bom)) {
        if (std::optional<QString> text = strictUtf8(bytes))
            decoded.text = *text;
        else
            decoded.problem = QStringLiteral("UTF-8 として読めないバイトがあります（cp932 なら --encoding cp932）");
    } else if (encoding == CsvEncoding::Detect) {
        // Without a BOM, valid UTF-8 wins, plain ASCII included; otherwise windows-31j, whose
        // failure reason names the first bad line.
        if (std::optional<QString> text = strictUtf8(bytes))
            decoded.text = *text;
        else if (const std::optional<QString> reason = notWindows31jReason(bytes))
            decoded.problem = QStringLiteral("UTF-8 でも Shift-JIS (cp932) でもありません: ") + *reason;
        else
            decoded.text = decodeWindows31j(bytes);
    } else if (const std::optional<QString> reason = notWindows31jReason(bytes)) {
        decoded.problem = *reason + QStringLiteral("（UTF-8 なら --encoding utf-8）");
    } else {
        decoded.text = decodeWindows31j(bytes);
    }
    // Whichever branch produced the text, a leading U+FEFF still in it is removed, so the first
    // cell never starts with it.
    if (decoded.text.startsWith(QChar(QChar::ByteOrderMark))) decoded.text.remove(0, 1);
    return decoded;
}

}  // namespace tsubura
