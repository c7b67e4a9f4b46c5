#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace tsubura {

// Spreadsheet CSV: cells separated by commas; a cell in double quotes may hold commas, line
// breaks and doubled quotes ("" for one ").

// A cell as written: quoted only when it must be.
QString csvField(const QString &text);
// The cells of one record, ended by CR LF.
QString csvLine(const QStringList &fields);

struct CsvRecord {
    int line = 0;  // the line it begins on, from 1
    QStringList cells;
};

struct CsvText {
    std::vector<CsvRecord> records;
    // The line of a quote that is never closed: everything after it would be one cell.
    std::optional<int> unclosedQuoteLine;
};

// Splits a text into records. Line ends may be CR LF, LF or CR; a record of one empty cell (a
// blank line) is dropped.
CsvText parseCsv(const QString &text);

}  // namespace tsubura

namespace tsubura {

enum class CsvEncoding { Detect, Utf8, Cp932 };

struct DecodedCsv {
    QString text;
    QString problem;  // why the bytes are not text of that encoding; empty when they are
};

// A spreadsheet's CSV file as text. Detect: UTF-8 when it begins with a byte order mark or is
// valid UTF-8, else cp932 (windows-31j). A byte order mark is dropped.
DecodedCsv decodeCsv(const QByteArray &bytes, CsvEncoding encoding);

}  // namespace tsubura
