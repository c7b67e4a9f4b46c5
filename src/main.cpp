// ツブラ: the dot-card drill.
#include <QApplication>
#include <cstdio>

#include "platform/clock.h"
#include "platform/fonts.h"
#include "platform/portaudio_sound_player.h"
#include "platform/qt_printing.h"
#include "platform/qt_services.h"
#include "platform/random_source.h"
#include "platform/single_instance.h"
#include "platform/system/console_text.h"
#include "platform/system/process_end.h"
#include "platform/top_window.h"
#include "platform/translations.h"
#include "shell/installation_folder.h"
#include "shell/program_options.h"
#include "shell/program_translation.h"
#include "shell/shared_state.h"
#include "shell/start_up.h"
#include "shell/windows/Firstfrm.h"
#include "shell/windows/app_navigator.h"

using namespace tsubura;

namespace {

// --help and --version need no display: they print before any window system is opened.
int printAbout(int argc, char **argv, const ProgramOptions &options) {
    // A QCoreApplication needs no display but still lets the translation be installed and used.
    QCoreApplication app(argc, argv);
    installProgramTranslation(QStringLiteral("tsubura"));
    // The version line is always printed; the usage text follows only for --help.
    QString text = QCoreApplication::translate("tsubura", "tsubura (ツブラ) %1").arg(programVersion()) + QLatin1Char('\n');
    if (options.help) {
        text += QCoreApplication::translate(
            "tsubura",
            "\n"
            "usage: tsubura [--installation DIR]\n"
            "\n"
            "The dot-card drill. It starts on the installation that is the folder DIR (--installation), the\n"
            "one whose program folder holds this executable, or the one named in\n"
            "%1 or %2 (tsubura-data use DIR writes it).\n"
            "\n"
            "  --installation DIR  start on the installation in folder DIR\n"
            "  -h, --help          show this help and end\n"
            "  -v, --version       show the version and end\n"
            "\n"
            "A new installation is made with: tsubura-data init DIR\n")
                    .arg(configurationFilesForHelp().user, configurationFilesForHelp().system);
    }
    writeText(stdout, text);
    return 0;
}

int runProgram(int argc, char **argv) {
    QStringList arguments;
    // Arguments are decoded with the local 8-bit encoding, as the system passes them.
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const ProgramOptions options = programOptionsOf(arguments);
    // --help and --version return here, before a QApplication, and with it a display, is needed.
    if (options.help || options.version) return printAbout(argc, argv, options);

    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("ツブラ"));
    // Substitutions go in right after the application object exists and before any window draws
    // text, as installFontSubstitutions requires.
    installFontSubstitutions();
    installJapaneseQtTranslation();  // without it the English texts stand, which still work

    QtMessageSink messages;
    const QString lockPath = SingleInstance::defaultLockPath();
    // An empty path means no folder qualified; the box lists each candidate folder and the program
    // ends with 1.
    if (lockPath.isEmpty()) {
        messages.show(QStringLiteral("二重起動を防ぐ印を置くフォルダがありません。次のフォルダが、このアカウントだけが書き込める"
                                     "フォルダ（ほかの人は書き込めない、リンクでないもの）になっていません:\n%1")
                          .arg(SingleInstance::lockFolderCandidates().join(QLatin1Char('\n'))),
                      QString());
        return 1;
    }
    // The instance lives for the whole run, since runProgram returns only after app.exec.
    SingleInstance instance(lockPath);
    if (!instance.acquired()) {
        // The running copy comes to the front; a box of this copy would open beneath its
        // full-screen window and take the student's keys. Only a copy that does not answer gets one.
        if (instance.raiseRunningCopy()) return 1;
        // Only this box is kept on top, so the student sees it above any other window.
        messages.staysOnTop = true;
        messages.show(QStringLiteral("ツブラはこのパソコンですでに起動しています。\n先に起動したほうをお使いください。"), QString());
        return 1;
    }
    // From here on, a later copy's request to raise brings this program's top window to the front.
    instance.answerRaiseRequests(bringTopWindowToFront);

    // The state and the services live in this frame until app.exec returns, so the navigator and
    // every window share them for the whole run.
    SharedState state;
    SystemClock clock;
    RandomSource random;
    QtProgramEnd programEnd;
    QtProgramStarter starter;
    PortAudioSoundPlayer sound;
    EventPumpWaiter waiter(clock);
    QtPrinting printing;
    Platform platform{clock, random, messages, programEnd, starter, sound, waiter, printing};
    AppNavigator navigator(state, platform);

    // The folder is looked for from the executable's own folder, the --installation option and the
    // configuration files.
    const ProgramFolder folder =
        findProgramFolder({QCoreApplication::applicationDirPath(), options.installation, installationConfigurationFiles()});
    if (folder.programDir.isEmpty()) {
        // The problem goes both to stderr and to a box, so it is seen with or without a terminal.
        writeText(stderr, QStringLiteral("tsubura: ") + folder.problem + QLatin1Char('\n'));
        platform.messages.show(folder.problem);
        return 1;
    }
    // The splash window is made with new and not deleted here; load runs before the event loop
    // starts.
    auto *splash = new Firstfrm(state, platform, navigator, folder.programDir);
    splash->load();
    return app.exec();
}

}  // namespace

int main(int argc, char **argv) { return endOfMain(runProgram(argc, argv)); }
