#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <variant>

#include "store/result_record.h"

namespace tsubura {

struct DataRoster;

// The student number a chooser text names: the whole number before its first "/", or the whole
// text when it has none ("12 /  山田 太郎", "12"). Nothing when that is not a whole number.
std::optional<int> studentOfChooserText(const QString &text);

// What the teacher corrects in a record.
struct RecordCorrection {
    std::int32_t seconds = 0;
    std::int16_t studentNo = 0;
};

constexpr std::int32_t kMaxCorrectedSeconds = 99999;  // a timed-out run

// The correction typed into the edit panel: seconds a whole number 0..99999, the student a number
// of the roster or the record's own `recordStudent` (a student since left the roster keeps their
// runs correctable). Otherwise the message that says what is wrong.
std::variant<RecordCorrection, QString> checkCorrection(const QString &secondsText, const QString &studentText,
                                                        const DataRoster &roster, int recordStudent);

// The record as read, with the corrected seconds and student and every other byte as it was.
ResultRecord correctedRecord(const PackedRecord &read, const RecordCorrection &correction);

}  // namespace tsubura
