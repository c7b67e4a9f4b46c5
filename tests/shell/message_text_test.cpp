/*
 * Checks two text helpers for messages: fileExcerpt turns each control character into a dot and
 * shortens long text to 24 characters plus one closing mark, and wrapMessageLines breaks lines
 * that are too long.
 */
#include <gtest/gtest.h>

#include "shell/message_text.h"

namespace tsubura {
namespace {

TEST(MessageText, AnExcerptOfAFileIsShortAndPrintable) {
    EXPECT_EQ(fileExcerpt(QStringLiteral("青木")), QStringLiteral("青木"));
    EXPECT_EQ(fileExcerpt(QStringLiteral("a\x01\x1b" "b")), QStringLiteral("a・・b"));
    const QString garbage(500, QChar(0x7E8A));
    EXPECT_EQ(fileExcerpt(garbage), garbage.left(24) + QChar(0x2026));
}

TEST(MessageText, LongLinesAreBrokenAndShortOnesKept) {
    EXPECT_EQ(wrapMessageLines(QStringLiteral("短い\n\n行"), 5), QStringLiteral("短い\n\n行"));
    // With a width of 6, the line is cut every 6 characters ("/data/", "school"), and the rest
    // ("/ツブラ", 4 characters) stays as the last line.
    EXPECT_EQ(wrapMessageLines(QStringLiteral("/data/school/ツブラ"), 6), QStringLiteral("/data/\nschool\n/ツブラ"));
    // A character outside the basic plane is never cut in two.
    const QString emoji = QStringLiteral("ab😀c");
    EXPECT_EQ(wrapMessageLines(emoji, 3), QStringLiteral("ab😀\nc"));
}

}  // namespace
}  // namespace tsubura
