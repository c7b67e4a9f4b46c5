/*
 * Tests notWindows31jReason, which returns nothing for bytes that read as Windows-31J and
 * otherwise a reason: one for text that looks like UTF-8, another naming the first line with a
 * byte Windows-31J cannot read. ASCII, empty input and a trailing DOS end-of-file mark count as
 * acceptable.
 */
#include <gtest/gtest.h>

#include "shell/code_page_check.h"
#include "shell/text_file.h"

namespace tsubura {
namespace {

// Assumes the sample is encodable; it is only used with characters Windows-31J holds.
QByteArray windows31j(const char *utf8) { return *encodeWindows31j(QString::fromUtf8(utf8)); }

TEST(CodePageCheck, TellsWindows31jFromUtf8AndBrokenBytes) {
    const QString utf8 = QStringLiteral("Shift-JIS ではありません（UTF-8 のようです）");
    auto badLine = [](int line) {
        return QStringLiteral("Shift-JIS ではありません（%1行目に Shift-JIS として読めないバイトがあります）").arg(line);
    };
    struct Case {
        const char *what;
        QByteArray bytes;
        std::optional<QString> reason;
    } cases[] = {
        {"roster line", windows31j("1,2017,0,0,\"青木 太郎★\",0,\"①Ⅰ\",\"\"\r\n"), std::nullopt},
        // Half-width kana pairs such as "ｸﾘ" are also valid two-byte UTF-8 sequences.
        {"criteria headings", windows31j("目標Time,最低Time,ｸﾘｱﾎﾟｲﾝﾄ,ｸﾘｱ回数,ﾎﾟｲﾝﾄ倍率,禁回,禁点,判期間,禁期間,,,\r\n"),
         std::nullopt},
        {"ASCII only", "4\r\n0,0\r\n", std::nullopt},
        {"empty", "", std::nullopt},
        {"DOS end-of-file mark", windows31j("正解音2,maru1,*\r\n") + "\x1A", std::nullopt},
        {"UTF-8 names", QStringLiteral("1,2017,0,0,\"青木 太郎\",0,\"\",\"\"\r\n").toUtf8(), utf8},
        {"UTF-8 byte order mark", "\xEF\xBB\xBF" "4\r\n", utf8},
        {"undecodable byte on line 2", windows31j("a,b\r\n青木") + "\xFF\r\nc\r\n", badLine(2)},
        {"first byte of a pair at the end", windows31j("a\r\nb\r\n青") + "\x82", badLine(3)},
        {"unassigned pair", QByteArray("\x85\x40"), badLine(1)},
    };
    // A lead byte with nothing after it and an unassigned pair are both reported on the line where
    // they occur.
    for (const Case &c : cases) EXPECT_EQ(notWindows31jReason(c.bytes), c.reason) << c.what;
}

}  // namespace
}  // namespace tsubura
