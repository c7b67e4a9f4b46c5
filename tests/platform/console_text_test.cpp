#include <gtest/gtest.h>

#include <QFile>

#include "platform/system/console_text.h"
#include "test_support.h"

namespace tsubura {
namespace {

// A file or a pipe gets UTF-8 on every system, so Windows and Linux print the same bytes; only a
// console is written as characters. Standard output and error are opened in text mode, which on
// Windows would put a CR before every LF.
TEST(ConsoleText, AFileGetsTheTextAsUtf8) {
    for (const char *mode : {"wb", "w"}) {
        test::TempDir dir;
        const QString path = dir.file(QStringLiteral("out.txt"));
        std::FILE *file = std::fopen(QFile::encodeName(path).constData(), mode);
        ASSERT_NE(file, nullptr);
        writeText(file, QStringLiteral("名簿は変えていません。\n"));
        std::fclose(file);
        EXPECT_EQ(dir.readBytes(QStringLiteral("out.txt")), QStringLiteral("名簿は変えていません。\n").toUtf8()) << mode;
    }
}

}  // namespace
}  // namespace tsubura
