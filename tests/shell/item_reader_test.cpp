/*
 * Tests ItemReader, which splits school data files into comma-separated items, together with the
 * Windows-31J text codec and the Value type items are converted into. The reader trims unquoted
 * items, keeps quoted ones as written and marks them, skips blank lines, stops at a DOS
 * end-of-file mark and tracks the line of the next item. The codec must round-trip school
 * characters and control bytes and map input-method forms to their code-page forms.
 */
#include <gtest/gtest.h>

#include "shell/item_reader.h"
#include "shell/text_file.h"
#include "test_support.h"

namespace tsubura {
namespace {

// Drains the reader until next() returns nothing and keeps only the item texts.
QStringList allItems(const QString &text) {
    ItemReader reader(text);
    QStringList items;
    while (auto item = reader.next()) items << item->text;
    return items;
}

// Unquoted items lose surrounding spaces but keep inner ones; consecutive commas and a trailing
// comma yield empty items; blank lines, whatever their line ending, yield none; a lone CR also
// ends a line.
TEST(ItemReader, SeparatesItemsLikeTheSchoolFiles) {
    struct Case {
        const char *text;
        QStringList items;
    } cases[] = {
        {"a,b\r\nc", {"a", "b", "c"}},
        {"  a  ,  b c  \r\n", {"a", "b c"}},
        {"\"x, y\",z", {"x, y", "z"}},
        {"\" padded \",q", {" padded ", "q"}},
        {"h1,h2,,,\r\n1,2", {"h1", "h2", "", "", "", "1", "2"}},
        {"a\n\r\n\r\nb\r\n\r\n", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"last,", {"last", ""}},
        {"", {}},
    };
    for (const Case &c : cases) EXPECT_EQ(allItems(QString::fromUtf8(c.text)), c.items) << c.text;
}

TEST(ItemReader, AtEndIgnoresTrailingBlankLinesAndTellsLines) {
    // The last two lines are blank or spaces only, which atEnd must treat as nothing left.
    ItemReader reader(QStringLiteral("a,b\r\nc\r\n\r\n  \r\n"));
    EXPECT_EQ(reader.line(), 1);
    reader.next();
    reader.next();
    EXPECT_FALSE(reader.atEnd());
    EXPECT_EQ(reader.line(), 2);
    EXPECT_EQ(reader.next()->text, QStringLiteral("c"));
    EXPECT_TRUE(reader.atEnd());
    EXPECT_FALSE(reader.next().has_value());
}

TEST(ItemReader, MarksQuotedItems) {
    ItemReader reader(QStringLiteral("\"0123\",0123"));
    auto quoted = reader.next();
    auto plain = reader.next();
    EXPECT_TRUE(quoted->quoted);
    EXPECT_FALSE(plain->quoted);
    // Quoting keeps "0123" as text, while the unquoted form reads as the number 123 yet still
    // gives back its original text.
    EXPECT_EQ(Value::fromItem(quoted->text, true).kind(), Value::Kind::Text);
    EXPECT_EQ(Value::fromItem(plain->text).toNumber(), 123);
    EXPECT_EQ(Value::fromItem(plain->text).toText(), QStringLiteral("0123"));
}

TEST(TextFile, Windows31jRoundTripsSchoolCharacters) {
    const QString text = QStringLiteral("①Ⅰ★ｱｲｳﾃﾞｰﾀ髙橋～");
    const auto bytes = encodeWindows31j(text);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->left(2), QByteArray("\x87\x40"));  // ① in the NEC row
    EXPECT_EQ(decodeWindows31j(*bytes), text);
    // Characters outside Windows-31J make encoding fail as a whole rather than being replaced.
    EXPECT_FALSE(encodeWindows31j(QStringLiteral("😀")).has_value());
}

TEST(TextFile, ControlBytesAreThemselvesBothWays) {
    // Length 8 is passed because the bytes come from several adjacent literals; 0x1A, 0x1C and
    // 0x7F must pass through unchanged in both directions.
    const QByteArray bytes("a\x1a" "b\x1c" "c\x7f\x81\x60", 8);
    const QString text = QStringLiteral("a\x1a" "b\x1c" "c\x7f～");
    EXPECT_EQ(decodeWindows31j(bytes), text);
    EXPECT_EQ(encodeWindows31j(text), bytes);
}

TEST(TextFile, InputMethodFormsAreWrittenAsTheirCodePageForms) {
    struct Case {
        char16_t typed;
        const char *bytes;
    } cases[] = {{0x301C, "\x81\x60"}, {0x2212, "\x81\x7c"}, {0x2016, "\x81\x61"},
                 {0x00A2, "\x81\x91"}, {0x00A3, "\x81\x92"}, {0x00AC, "\x81\xca"}};
    // Each typed character must produce the listed bytes; U+301C, for instance, gives the same 81
    // 60 that the previous test decodes as ～.
    for (const Case &c : cases) EXPECT_EQ(encodeWindows31j(QString(QChar(c.typed))), QByteArray(c.bytes)) << int(c.typed);
}

TEST(TextFile, ADosEndOfFileMarkEndsTheItems) {
    test::TempDir dir;
    // The 0x1A after the last line ends reading; no further item is produced for it.
    dir.writeBytes(QStringLiteral("f.txt"), QByteArray("a,b\r\nc\r\n\x1a"));
    FileError error;
    auto reader = ItemReader::open(dir.file(QStringLiteral("f.txt")), &error);
    ASSERT_TRUE(reader.has_value());
    QStringList items;
    while (auto item = reader->next()) items << item->text;
    EXPECT_EQ(items, (QStringList{"a", "b", "c"}));
    EXPECT_TRUE(reader->atEnd());
}

TEST(TextFile, ReadsFileThroughTheItemReader) {
    test::TempDir dir;
    dir.writeText(QStringLiteral("f.txt"), {QStringLiteral("\"①, ★\",ｶﾅ")});
    FileError error;
    auto reader = ItemReader::open(dir.file(QStringLiteral("f.txt")), &error);
    ASSERT_TRUE(reader.has_value());
    EXPECT_EQ(reader->next()->text, QStringLiteral("①, ★"));
    EXPECT_EQ(reader->next()->text, QStringLiteral("ｶﾅ"));
    EXPECT_FALSE(ItemReader::open(dir.file(QStringLiteral("missing.txt")), &error).has_value());
    // A failed open leaves the path it tried in the error.
    EXPECT_EQ(error.path, dir.file(QStringLiteral("missing.txt")));
}

TEST(Value, NothingReadsAsZeroAndEmptyText) {
    // A default Value reads as zero and as empty text, and compares equal to both.
    Value nothing;
    EXPECT_EQ(nothing.toNumber(), 0);
    EXPECT_EQ(nothing.toText(), QString());
    EXPECT_TRUE(nothing == Value(0));
    EXPECT_TRUE(nothing == Value::text(QString()));
    EXPECT_EQ(Value::text(QStringLiteral("abc")).toNumber(), 0);
    EXPECT_EQ(Value(1.5).toText(), QStringLiteral("1.5"));
    // 1.1f prints as 1.1, not as the longer decimal a float widened to double would give, and
    // negative zero prints as 0.
    EXPECT_EQ(numberText(1.1f), QStringLiteral("1.1"));
    EXPECT_EQ(numberText(-0.0), QStringLiteral("0"));
}

}  // namespace
}  // namespace tsubura
