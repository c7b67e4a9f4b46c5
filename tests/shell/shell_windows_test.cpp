/*
 * Exercises the shell's own windows against a fake platform and a recording navigator: the
 * start-up splash (Firstfrm), the version window (frmver) and the waiting window (BASEFRM).
 * Firstfrm reads the installation's settings once load and startUp are called in that order, and
 * then hands over to the name list or ends the program. Some tests save a picture of the window
 * into TSUBURA_RENDER_DIR for a person to look at. The caption test starts this test binary again
 * as a child process on a real display (a private Xvfb, or Windows' own platform) and reads the
 * title the display server holds.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <cstdlib>
#include <cstring>
#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#include <xcb/xcb.h>
#endif

#include "platform_fakes.h"
#include "shell/shared_state.h"
#include "shell/windows/BASEFRM.h"
#include "shell/windows/Firstfrm.h"
#include "shell/windows/frmver.h"
#include "test_support.h"

namespace tsubura {
namespace {

// A missing label gives the text "(missing)", so a wrong name fails the comparison with a readable
// value instead of a null dereference.
QString labelText(QWidget *window, const char *name) {
    auto *label = window->findChild<QLabel *>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("(missing)");
}

void render(QWidget *window, const QString &name) {
    // mkpath also creates any parent folders, and nothing happens when the folder is already
    // there.
    QDir().mkpath(QStringLiteral(TSUBURA_RENDER_DIR));
    window->grab().save(QStringLiteral(TSUBURA_RENDER_DIR "/") + name);
}

TEST(Firstfrm, ShowsTheDateAndHandsOverToTheNameList) {
    test::TempDir dir;
    const QString programDir = test::writeInstallation(dir);
    test::FakePlatform fake;
    // The fake clock fixes the moment, so the date label and the colour chosen from it come out
    // the same on every run.
    fake.clock.setNow(QDateTime(QDate(2004, 5, 7), QTime(9, 30)));
    test::NavigatorRecorder navigator;
    SharedState state;
    auto *splash = new Firstfrm(state, fake.platform, navigator, programDir);
    splash->resize(600, 400);
    // load fills the window and starts Timer1 without reading the settings; startUp does the
    // reading and the hand-over.
    splash->load();
    EXPECT_EQ(labelText(splash, "Label5"), QStringLiteral("平成16年 5月 07日（金）"));
    EXPECT_EQ(state.seasonColour, 12648384u);
    EXPECT_TRUE(splash->findChild<QTimer *>(QStringLiteral("Timer1"))->isActive());
    EXPECT_EQ(splash->findChild<QTimer *>(QStringLiteral("Timer1"))->interval(), 100);
    render(splash, QStringLiteral("Firstfrm.png"));

    splash->startUp();
    EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("nameSelection")});
    EXPECT_EQ(state.programTitle, QStringLiteral("ツブラ"));
    EXPECT_TRUE(fake.messages.shown.isEmpty());
}

// Without a window manager nobody else places it: on a large screen it sat in the top left corner.
TEST(Firstfrm, ComesUpInTheMiddleOfTheScreen) {
    test::FakePlatform fake;
    test::NavigatorRecorder navigator;
    SharedState state;
    // An empty program folder is enough here, since only load runs and no settings are read.
    auto *splash = new Firstfrm(state, fake.platform, navigator, QString());
    splash->load();
    const QRect screen = splash->screen()->availableGeometry();
    // The screen must be wider than the window, or centring it would prove nothing.
    ASSERT_GT(screen.width(), splash->width());
    // A distance of 1 allows for the rounding of an odd difference in size to a whole pixel.
    EXPECT_LE((splash->geometry().center() - screen.center()).manhattanLength(), 1);
    splash->close();
}

TEST(Firstfrm, AMissingSettingsFileEndsTheProgramWithItsName) {
    test::TempDir dir;
    const QString programDir = test::writeInstallation(dir);
    QFile::remove(dir.file(QStringLiteral("data/共通データ.txt")));
    test::FakePlatform fake;
    test::NavigatorRecorder navigator;
    SharedState state;
    auto *splash = new Firstfrm(state, fake.platform, navigator, programDir);
    splash->load();
    // endStatusOf runs the call and returns the status the program would end with, here 1, without
    // ending the test process.
    EXPECT_EQ(test::endStatusOf([&] { splash->startUp(); }), 1);
    ASSERT_EQ(fake.messages.shown.size(), 1);
    // The message carries the full path of the missing file.
    EXPECT_TRUE(fake.messages.shown[0].text.contains(dir.file(QStringLiteral("data/共通データ.txt"))));
    EXPECT_TRUE(navigator.calls.isEmpty());
    splash->close();  // the program has ended: no window of it stays for the next test
}

TEST(Frmver, ShowsTitleVersionAndMakerEveryTime) {
    SharedState state;
    state.programTitle = QStringLiteral("ツブラ");
    for (int opening = 0; opening < 2; ++opening) {
        // A new window is built on each pass, so the second opening checks that a fresh instance
        // shows the same labels.
        frmver window(state);
        window.show();
        EXPECT_EQ(labelText(&window, "Label1"), QStringLiteral("ツブラ"));
        EXPECT_EQ(labelText(&window, "Label2"), QStringLiteral("Version1.0.14"));
        EXPECT_EQ(labelText(&window, "Label4"), QStringLiteral("Velmora21"));
        if (opening == 0) render(&window, QStringLiteral("frmver.png"));
        // Return closes the window; the check after it needs no event loop.
        QTest::keyClick(&window, Qt::Key_Return);
        EXPECT_FALSE(window.isVisible());
    }
}

#ifdef _WIN32
// The caption Windows holds for a window: what its title bar shows.
QString captionOnTheDisplay(QWidget &window) {
    // Off the native platform there is no caption to read, so a marker string is returned and the
    // comparison fails with that reason.
    if (QGuiApplication::platformName() != QStringLiteral("windows")) return QStringLiteral("(not on Windows' own platform)");
    // The buffer starts zeroed, so a call that copies nothing leaves an empty caption.
    wchar_t caption[256] = {};
    ::GetWindowTextW(reinterpret_cast<HWND>(window.winId()), caption, 256);
    return QString::fromWCharArray(caption);
}
#else
// The caption the X server holds for a window: what a window manager shows in its title bar.
QString captionOnTheDisplay(QWidget &window) {
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    // nativeInterface gives null when Qt does not run on the xcb platform.
    if (!x11) return QStringLiteral("(not on X)");
    xcb_connection_t *connection = x11->connection();
    // Looks up an atom by name, creating it when it is missing (only_if_exists is 0). A failed
    // request gives XCB_ATOM_NONE. Each reply is freed with free, as xcb replies must be.
    const auto atom = [connection](const char *name) {
        xcb_intern_atom_reply_t *reply =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return found;
    };
    // Asks for _NET_WM_NAME as UTF8_STRING from offset 0. The length of 1024 counts 32-bit units,
    // so captions of up to 4096 bytes are read whole.
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, xcb_window_t(window.winId()), atom("_NET_WM_NAME"), atom("UTF8_STRING"), 0, 1024),
        nullptr);
    // No reply, for example when the window is gone, gives an empty caption.
    if (!reply) return QString();
    // The property value has no terminating zero, so its length is passed explicitly.
    const QString caption = QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(reply)),
                                              xcb_get_property_value_length(reply));
    std::free(reply);
    return caption;
}
#endif

// Qt ends captions with the program's display name; the version window's stays as it is. Looked
// at on a real display: this test runs itself again under a private Xvfb, or on Windows on its
// own platform (under Wine that needs an X display).
TEST(Frmver, TheDisplayShowsTheCaptionExactly) {
    // The child run, started further below with this variable set, does the looking; the parent
    // only prepares the display and reads the child's result.
    if (qEnvironmentVariableIsSet("TSUBURA_CAPTION_ON_DISPLAY")) {
        QApplication::setApplicationDisplayName(QStringLiteral("ツブラ"));  // as the program does
        SharedState state;
        frmver window(state);
        window.show();
        // Processing events lets the platform create the native window and set its title before it
        // is read.
        QCoreApplication::processEvents();
#ifdef _WIN32
        // Under Wine without a display no native window exists, so the child skips, and the parent
        // sees that in the output.
        if (!::IsWindow(reinterpret_cast<HWND>(window.winId()))) GTEST_SKIP();
#endif
        EXPECT_EQ(captionOnTheDisplay(window), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
        window.close();
        return;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TSUBURA_CAPTION_ON_DISPLAY"), QStringLiteral("1"));
#ifdef _WIN32
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("windows"));
#else
    const QString xvfbProgram = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfbProgram.isEmpty()) GTEST_SKIP() << "no Xvfb";
    // The display number is 300 plus the process id modulo 600, so it lies between 300 and 899,
    // and runs with different ids mostly get different displays; process 1234 gives ":334".
    const QString display = QStringLiteral(":%1").arg(300 + ::getpid() % 600);
    QProcess xvfb;
    // No TCP listening: the child reaches the server through its local socket only.
    xvfb.start(xvfbProgram, {display, QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1024x768x24"),
                             QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    ASSERT_TRUE(xvfb.waitForStarted());
    const QString socket = QStringLiteral("/tmp/.X11-unix/X") + display.mid(1);
    // Waits up to 100 × 50 ms, 5 seconds, for Xvfb to create its socket, which shows it accepts
    // connections.
    for (int i = 0; i < 100 && !QFile::exists(socket); ++i) QThread::msleep(50);
    ASSERT_TRUE(QFile::exists(socket)) << "Xvfb did not start on " << display.toStdString();

    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), display);
    // The xcb platform keeps a D-Bus connection of the system's library to the end, which a
    // sanitizer build's leak check would count against this run.
    const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
    // detect_leaks=0 is appended to any options already set, with a colon between them, so those
    // options stay in force.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), asan + (asan.isEmpty() ? "" : ":") + QStringLiteral("detect_leaks=0"));
#endif
    QProcess self;
    self.setProcessEnvironment(environment);
    // Merged channels put the child's whole test log into one output for the failure message and
    // for the skip check.
    self.setProcessChannelMode(QProcess::MergedChannels);
    // The filter makes the child run only this test, in its display-reading branch.
    self.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=Frmver.TheDisplayShowsTheCaptionExactly")});
    // The child gets up to 60 seconds.
    EXPECT_TRUE(self.waitForFinished(60000));
    const QByteArray output = self.readAll();
    EXPECT_EQ(self.exitCode(), 0) << output.toStdString();
#ifdef _WIN32
    if (output.contains("[  SKIPPED ]")) GTEST_SKIP() << "Windows made no window to read the caption of (Wine without a display)";
#else
    // Xvfb is stopped and waited for, so no display server outlives the test.
    xvfb.terminate();
    xvfb.waitForFinished();
#endif
}

TEST(Basefrm, ShowsItsCaptionAtOnce) {
    auto *waiting = new BASEFRM();
    // showNow makes the window visible at once, with its caption label already in place.
    waiting->showNow();
    EXPECT_TRUE(waiting->isVisible());
    EXPECT_EQ(labelText(waiting, "Label19"), QStringLiteral("Just a moment, please."));
    render(waiting, QStringLiteral("BASEFRM.png"));
    waiting->close();
}

}  // namespace
}  // namespace tsubura
