#include "shell/program_options.h"

#include <QCommandLineParser>

#include "shell/installation_folder.h"

namespace tsubura {

QString programVersion() { return QStringLiteral(TSUBURA_VERSION); }

ProgramOptions programOptionsOf(const QStringList &arguments) {
    QCommandLineParser parser;
    // Qt's own options are words after one dash (-style, -stylesheet); read as letters, they
    // would hold an -h.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption installation(kInstallationOption.mid(2), QString(), QStringLiteral("DIR"));
    parser.addOptions({help, version, installation});
    // An unknown word is not this parser's to refuse; what it knows is read all the same.
    parser.parse(arguments);
    ProgramOptions options;
    options.help = parser.isSet(help);
    options.version = parser.isSet(version);
    if (parser.isSet(installation)) options.installation = parser.value(installation);
    return options;
}

}  // namespace tsubura
