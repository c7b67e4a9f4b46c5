/*
 * Checks programOptionsOf, which reads the help, version and installation options from the full
 * argument list. It ignores Qt's own options with their values, other words and unknown options.
 */
#include <gtest/gtest.h>

#include "shell/program_options.h"

namespace tsubura {
namespace {

TEST(ProgramOptions, ReadsItsOwnAndLeavesQtsOptionsAndOtherWords) {
    const QString none = QStringLiteral("<none>");
    struct Case {
        QStringList arguments;  // after the program's name
        bool help;
        bool version;
        QString installation;  // `none` when the option is absent
    } cases[] = {
        {{}, false, false, none},
        {{QStringLiteral("--installation"), QStringLiteral("/s")}, false, false, QStringLiteral("/s")},
        {{QStringLiteral("--installation=/s t")}, false, false, QStringLiteral("/s t")},
        {{QStringLiteral("--installation")}, false, false, QString()},  // the search names the missing folder
        {{QStringLiteral("001")}, false, false, none},
        {{QStringLiteral("--help")}, true, false, none},
        {{QStringLiteral("-h")}, true, false, none},
        {{QStringLiteral("--version")}, false, true, none},
        {{QStringLiteral("-v")}, false, true, none},
        // Qt's own options; read as letters, -stylesheet would ask for the help.
        {{QStringLiteral("-stylesheet"), QStringLiteral("a.qss"), QStringLiteral("-platform"), QStringLiteral("offscreen"),
          QStringLiteral("--installation"), QStringLiteral("/s")},
         false, false, QStringLiteral("/s")},
        {{QStringLiteral("--unknown"), QStringLiteral("--version")}, false, true, none},
    };
    for (const Case &c : cases) {
        // programOptionsOf takes the list with the program's name first, as the command line gives
        // it, so a name is put in front of every case.
        const ProgramOptions options = programOptionsOf(QStringList{QStringLiteral("tsubura")} + c.arguments);
        const std::string what = c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(options.help, c.help) << what;
        EXPECT_EQ(options.version, c.version) << what;
        EXPECT_EQ(options.installation.value_or(none), c.installation) << what;
    }
}

}  // namespace
}  // namespace tsubura
