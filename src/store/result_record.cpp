/*
 * Converts a results-file record between its in-memory form and 44 packed bytes: the numbers come
 * first, little-endian at offsets 0 to 23, then four five-byte text fields at offsets 24, 29, 34
 * and 39. Dates are stored as serial day numbers counted from 30 December 1899, and times of day
 * as fractions of a day. Helpers convert both ways and format them for the windows.
 * makeResultRecord builds a finished run's record from one clock reading, leaving the text fields
 * other than the school code at their defaults.
 */
#include "store/result_record.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "shell/text_file.h"

namespace tsubura {

namespace {

constexpr qint64 kMsecsPerDay = 86400LL * 1000;

QDate serialEpoch() { return QDate(1899, 12, 30); }

// Lowest byte first, whatever the host's byte order: 0x0102 with size 2 becomes 02 01.
void putUnsigned(char *out, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) out[i] = char((value >> (8 * i)) & 0xff);
}

// Exactly five bytes: longer fields are cut, shorter ones filled with `fill`.
void putField(char *out, const QByteArray &field, char fill) {
    // Example: "AB" with fill ' ' becomes "AB" followed by three spaces.
    const int n = int(std::min<qsizetype>(field.size(), 5));
    std::memcpy(out, field.constData(), std::size_t(n));
    std::memset(out + n, fill, std::size_t(5 - n));
}

}  // namespace

void packNumbers(char *bytes, const ResultNumbers &numbers) {
    // bit_cast keeps the double's bit pattern, so unpackNumbers' bit_cast back returns the same
    // value.
    putUnsigned(bytes + 0, std::bit_cast<std::uint64_t>(numbers.recordDate), 8);
    putUnsigned(bytes + 8, std::bit_cast<std::uint64_t>(numbers.recordClock), 8);
    putUnsigned(bytes + 16, std::uint16_t(numbers.studentNo), 2);
    putUnsigned(bytes + 18, std::uint16_t(numbers.level), 2);
    putUnsigned(bytes + 20, std::uint32_t(numbers.seconds), 4);
}

PackedRecord packRecord(const ResultRecord &record) {
    PackedRecord out{};
    packNumbers(out.data(), {record.recordDate, record.recordClock, record.studentNo, record.level, record.seconds});
    putField(out.data() + 24, record.schoolCode, ' ');
    putField(out.data() + 29, record.spareText, ' ');
    putField(out.data() + 34, record.pointsText, ' ');
    // Unlike the text fields, this field is padded with NUL bytes.
    putField(out.data() + 39, record.spareBytes, '\0');
    return out;
}

ResultRecord unpackRecord(const char *bytes) {
    const ResultNumbers n = unpackNumbers(bytes);
    ResultRecord r;
    r.recordDate = n.recordDate;
    r.recordClock = n.recordClock;
    r.studentNo = n.studentNo;
    r.level = n.level;
    r.seconds = n.seconds;
    // Fields are copied raw, padding included; `bytes` must hold all 44 bytes.
    r.schoolCode = QByteArray(bytes + 24, 5);
    r.spareText = QByteArray(bytes + 29, 5);
    r.pointsText = QByteArray(bytes + 34, 5);
    r.spareBytes = QByteArray(bytes + 39, 5);
    return r;
}

ResultRecord makeResultRecord(const QDateTime &now, int studentNo, int level, std::int32_t seconds,
                              const QString &schoolCode) {
    ResultRecord r;
    r.recordDate = serialDayNumber(now.date());
    // Whole seconds, like the clock readings the stored times have always had.
    const QTime t = now.time();
    // Milliseconds are dropped: 9:05:30.750 gives 32730 / 86400 ≈ 0.37882.
    r.recordClock = dayFraction(QTime(t.hour(), t.minute(), t.second()));
    r.studentNo = std::int16_t(studentNo);
    r.level = std::int16_t(level);
    r.seconds = seconds;
    r.schoolCode = fiveByteField(schoolCode);
    return r;
}

QByteArray fiveByteField(const QString &text) {
    QByteArray out;
    out.reserve(5);
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype len = 1;
        // A surrogate pair is encoded as one character, so it is never split.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) len = 2;
        // A character the code page lacks becomes "?", as the system's own conversion does.
        const QByteArray bytes = encodeWindows31j(text.mid(i, len)).value_or(QByteArray("?"));
        i += len - 1;
        // Stops at the first character that does not fit, even if a later, shorter one would:
        // three two-byte characters keep the first two (4 bytes) plus one space.
        if (out.size() + bytes.size() > 5) break;
        out += bytes;
    }
    while (out.size() < 5) out += ' ';
    return out;
}

// Example: 1 January 1900 gives 2.
double serialDayNumber(const QDate &date) { return double(serialEpoch().daysTo(date)); }

QDate dateFromSerialDay(double serial) {
    if (!isCalendarSerial(serial)) return {};
    // floor drops any time of day, and moves a negative fraction to the day before: -0.5 gives 29
    // December 1899.
    return serialEpoch().addDays(qint64(std::floor(serial)));
}

// Example: 12:00:00 gives 0.5.
double dayFraction(const QTime &time) { return double(time.msecsSinceStartOfDay()) / double(kMsecsPerDay); }

double serialMoment(const QDateTime &moment) {
    return serialDayNumber(moment.date()) + dayFraction(moment.time());
}

QTime timeFromDayFraction(double fraction) {
    // Zero, negative values and NaN all give midnight.
    if (!(fraction > 0)) return QTime(0, 0);
    // Nearest whole second; a value that rounds up to midnight stays at the day's last second.
    const double seconds = std::round(std::min(fraction, 1.0) * 86400.0);
    // 0.999999 × 86400 rounds to 86400 and is held at 86399, which is 23:59:59.
    const int whole = std::min(int(seconds), 86399);
    return QTime::fromMSecsSinceStartOfDay(whole * 1000);
}

// An invalid QDate formats as an empty string.
QString recordDateText(double serial) { return dateFromSerialDay(serial).toString(QStringLiteral("yyyy/MM/dd")); }

QString recordTimeText(double fraction) { return timeFromDayFraction(fraction).toString(QStringLiteral("H:mm:ss")); }

}  // namespace tsubura
