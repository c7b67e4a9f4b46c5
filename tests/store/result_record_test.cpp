/*
 * Tests the fixed ResultRecord layout. packRecord writes a kRecordSize-byte little-endian block:
 * date and clock as doubles, then student, level and seconds, three five-byte text fields and five
 * spare bytes. unpackRecord reverses it. fiveByteField encodes text in Windows-31J, padded to five
 * bytes without splitting a double-byte character. The date helpers convert QDate and QTime to and
 * from serial day numbers, with the clock stored as a fraction of a day.
 */
#include <gtest/gtest.h>

#include <limits>

#include "shell/text_file.h"
#include "store/result_record.h"

namespace tsubura {
namespace {

// Calls value() on the encoder's optional; every test string passed here is encodable.
QByteArray sjis(const QString &text) { return encodeWindows31j(text).value(); }

TEST(ResultRecord, PacksTheFieldsLittleEndianAtTheirOffsets) {
    const ResultRecord record =
        makeResultRecord(QDateTime(QDate(2024, 4, 1), QTime(18, 0, 0)), 1234, 7, 99999, QStringLiteral("ab"));
    const PackedRecord packed = packRecord(record);

    // 8 + 8 + 2 + 2 + 4 bytes of numbers put the text fields at offsets 24, 29 and 34 and the
    // spare bytes at 39, 44 bytes in all. Text is padded with spaces and spare bytes with zeros.
    const QByteArray expected = QByteArray::fromHex("00000000e028e640"   // 45383.0: 1 April 2024
                                                    "000000000000e83f"   // 0.75: 18:00
                                                    "d204"               // student 1234
                                                    "0700"               // level 7
                                                    "9f860100")          // 99999 s
                                + QByteArray("ab   ") + QByteArray("     ") + QByteArray("0    ") +
                                QByteArray(5, '\0');
    ASSERT_EQ(expected.size(), kRecordSize);
    EXPECT_EQ(QByteArray(packed.data(), kRecordSize).toHex(), expected.toHex());
}

TEST(ResultRecord, UnpackReversesPackIncludingNegativeAndSignedFields) {
    ResultRecord r;
    r.recordDate = -3;
    r.recordClock = 0.123456789;
    r.studentNo = -2;
    r.level = 35;
    r.seconds = -7;
    r.schoolCode = sjis(QStringLiteral("ｱｲｳｴｵ"));
    r.spareBytes = QByteArray("\x01\x02\x03\x04\x05");
    const PackedRecord packed = packRecord(r);
    const ResultRecord back = unpackRecord(packed.data());
    EXPECT_EQ(back.recordDate, r.recordDate);
    EXPECT_EQ(back.recordClock, r.recordClock);
    EXPECT_EQ(back.studentNo, -2);
    EXPECT_EQ(back.level, 35);
    EXPECT_EQ(back.seconds, -7);
    EXPECT_EQ(back.schoolCode, r.schoolCode);
    EXPECT_EQ(back.spareBytes, r.spareBytes);
}

TEST(ResultRecord, FieldsOfTheWrongLengthAreCutOrPaddedToFiveBytes) {
    ResultRecord r;
    r.spareText = "toolongtext";
    r.spareBytes = QByteArray("\x09", 1);
    const PackedRecord packed = packRecord(r);
    // Offset 29 is the second text field, cut to five bytes; offset 39 holds the spare bytes,
    // padded with zeros.
    EXPECT_EQ(QByteArray(packed.data() + 29, 5), QByteArray("toolo"));
    EXPECT_EQ(QByteArray(packed.data() + 39, 5), QByteArray("\x09\0\0\0\0", 5));
}

// Double-byte characters take two bytes. A cut at five would split the third character of あいう, so
// あい (four bytes) plus a space is kept. Half-width kana take one byte each, and a character
// outside the code page becomes "?".
TEST(ResultRecord, FiveByteFieldNeverSplitsADoubleByteCharacter) {
    const struct {
        QString text;
        QByteArray expected;
    } cases[] = {
        {QString(), "     "},
        {QStringLiteral("12345"), "12345"},
        {QStringLiteral("123456"), "12345"},
        {QStringLiteral("あいう"), sjis(QStringLiteral("あい")) + " "},
        {QStringLiteral("aあいう"), sjis(QStringLiteral("aあい"))},
        {QStringLiteral("ｱｲｳｴｵｶ"), sjis(QStringLiteral("ｱｲｳｴｵ"))},
        {QStringLiteral("★①"), sjis(QStringLiteral("★①")) + " "},
        {QStringLiteral("a\U0001F600b"), "a?b  "},  // not in the code page
    };
    for (const auto &c : cases) {
        const QByteArray field = fiveByteField(c.text);
        EXPECT_EQ(field.size(), 5) << c.text.toStdString();
        EXPECT_EQ(field, c.expected) << c.text.toStdString();
    }
}

TEST(ResultRecord, SerialDaysCountFromThe30thOfDecember1899) {
    EXPECT_EQ(serialDayNumber(QDate(1899, 12, 30)), 0);
    EXPECT_EQ(serialDayNumber(QDate(1900, 3, 1)), 61);
    EXPECT_EQ(serialDayNumber(QDate(2024, 4, 1)), 45383);
    // The day before day 0 gives -1, so serial numbers continue below zero.
    EXPECT_EQ(serialDayNumber(QDate(1899, 12, 29)), -1);
    EXPECT_EQ(dateFromSerialDay(45383), QDate(2024, 4, 1));
    // The fraction of the day is dropped when only the date is taken.
    EXPECT_EQ(dateFromSerialDay(45383.99), QDate(2024, 4, 1));
    EXPECT_EQ(dateFromSerialDay(2958465), QDate(9999, 12, 31));
    // Values beyond the supported range, NaN and infinity give an invalid QDate instead of a
    // wrapped date.
    for (double outside : {2958466.0, -657435.0, 1e300, -1e300, std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(dateFromSerialDay(outside).isValid()) << outside;
    EXPECT_EQ(serialMoment(QDateTime(QDate(2024, 4, 1), QTime(6, 0))), 45383.25);
}

TEST(ResultRecord, ClockIsTheFractionOfTheDayInWholeSeconds) {
    EXPECT_EQ(dayFraction(QTime(12, 0)), 0.5);
    // The 999 milliseconds are dropped, not rounded up, so the clock holds whole seconds.
    const ResultRecord r = makeResultRecord(QDateTime(QDate(2024, 4, 1), QTime(9, 30, 15, 999)), 1, 1, 20, {});
    EXPECT_EQ(r.recordClock, dayFraction(QTime(9, 30, 15)));
    EXPECT_EQ(timeFromDayFraction(r.recordClock), QTime(9, 30, 15));
    // A fraction just under 1 gives the last second of the day instead of rolling over to
    // midnight.
    EXPECT_EQ(timeFromDayFraction(0.9999999), QTime(23, 59, 59));
    EXPECT_EQ(timeFromDayFraction(0), QTime(0, 0));
}

}  // namespace
}  // namespace tsubura
