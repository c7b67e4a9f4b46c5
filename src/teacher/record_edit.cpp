/*
 * Parses the text of the record edit panel and turns a checked correction into a new record. Both
 * studentOfChooserText and checkCorrection read their numbers through wholeNumber. checkCorrection
 * returns either the correction or a message that ends in the note that nothing was written.
 * correctedRecord applies the correction to the record's bytes as read.
 */
#include "teacher/record_edit.h"

#include <limits>

#include "roster/student_entry.h"
#include "shell/message_text.h"
#include "teacher/data_roster.h"

namespace tsubura {

namespace {

// Digits only, around them half- and full-width spaces; full-width digits as typed through an IME.
std::optional<int> wholeNumber(const QString &text, int max) {
    const QString digits = text.normalized(QString::NormalizationForm_KC).trimmed();
    if (digits.isEmpty() || digits.size() > 9) return std::nullopt;  // nine digits never overflow
    int value = 0;
    for (const QChar c : digits) {
        // Any other character refuses the whole text, including a sign or an inner space: "1 2"
        // and "-3" give nothing.
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    if (value > max) return std::nullopt;
    return value;
}

const QString kNothingWritten = QStringLiteral("何も記録していません。");

}  // namespace

// Only the part before the first slash is parsed. In "12 / name" that is "12 ", and its trailing
// space is trimmed.
std::optional<int> studentOfChooserText(const QString &text) {
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    // Any number: whether the roster has it is the caller's question.
    return wholeNumber(slash < 0 ? text : text.left(slash), std::numeric_limits<int>::max());
}

std::variant<RecordCorrection, QString> checkCorrection(const QString &secondsText, const QString &studentText,
                                                        const DataRoster &roster, int recordStudent) {
    const std::optional<int> seconds = wholeNumber(secondsText, kMaxCorrectedSeconds);
    if (!seconds)
        return QStringLiteral("タイムは 0～%1 の整数（秒）で入力してください（入力:「%2」）。")
                   .arg(kMaxCorrectedSeconds)
                   .arg(fileExcerpt(secondsText)) +
               kNothingWritten;
    const std::optional<int> student = studentOfChooserText(studentText);
    if (!student)
        return QStringLiteral("生徒を一覧から選ぶか、生徒番号を入力してください（入力:「%1」）。").arg(fileExcerpt(studentText)) +
               kNothingWritten;
    if (*student != recordStudent && !roster.contains(*student))
        return QStringLiteral("生徒番号 %1 は名簿にありません。").arg(*student) + kNothingWritten;
    return RecordCorrection{*seconds, std::int16_t(*student)};
}

ResultRecord correctedRecord(const PackedRecord &read, const RecordCorrection &correction) {
    // The whole record is unpacked first, so every field other than seconds and student carries
    // over unchanged.
    ResultRecord record = unpackRecord(read.data());
    record.seconds = correction.seconds;
    record.studentNo = correction.studentNo;
    return record;
}

}  // namespace tsubura
