// A student's whole round through the real windows: name, level key, ten answers, judgement,
// back to the hub, and the run read back by the command-line tool.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#ifndef _WIN32
#include <grp.h>
#include <sys/stat.h>
#endif

#include "evaluation/windows/FrmSyuuryou.h"
#include "exercise/windows/MainFrm.h"
#include "hub/windows/seisekitime1.h"
#include "platform_fakes.h"
#include "roster/windows/namesel.h"
#include "shell/shared_state.h"
#include "shell/start_up.h"
#include "shell/windows/app_navigator.h"
#include "test_support.h"
#ifndef _WIN32
#include "tools/tool_run.h"
#endif

namespace tsubura {
namespace {

// The visible top-level window of a class, if any.
template <typename Window>
Window *shownWindow() {
    // qobject_cast works only for classes with Q_OBJECT. The first visible match wins, and no
    // visible window of the class gives null.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<Window *>(w); window && window->isVisible()) return window;
    return nullptr;
}

// findChild's result is used directly, so the label must exist.
QString labelText(QWidget *window, const QString &name) { return window->findChild<QLabel *>(name)->text(); }

// Standard output of tsubura-data on the installation.
QString runTool(const QString &programDir, const QStringList &arguments) {
    // TSUBURA_DATA_TOOL is the tool's path as built. --program-dir points the tool at the same
    // installation the windows use.
    QProcess tool;
    tool.start(QStringLiteral(TSUBURA_DATA_TOOL), QStringList{QStringLiteral("--program-dir"), programDir} + arguments);
    EXPECT_TRUE(tool.waitForFinished(30000));
    // Only standard output is returned; whatever the tool writes to standard error is left out.
    return QString::fromUtf8(tool.readAllStandardOutput());
}

void writeClass(const test::TempDir &dir) {
    // Two students, numbered 12 and 13, in the same year, replace the installation's roster.
    dir.writeText(QStringLiteral("data/新名簿.txt"),
                  {QStringLiteral("12,2019,0,0,\"山田 花子\",0,,"), QStringLiteral("13,2019,0,0,\"川田 一郎\",0,,")});
}

// Ten right answers, 1.5 seconds apart.
void answerTenCards(test::FakePlatform &fake, const QPointer<MainFrm> &exercise) {
    // The loop also stops once the exercise window is deleted (the QPointer becomes null) or
    // hidden, as happens when the last answer opens the judgement.
    for (int answer = 0; answer < 10 && exercise && exercise->isVisible(); ++answer) {
        // The fake clock moves 1.5 seconds, and tickClock makes the window read it before the
        // answer. After ten answers that is 10 × 1500 ms, the 15 seconds expected below.
        fake.clock.advance(1500);
        exercise->tickClock();
        // The right answer is the card's dot count, typed as digits and confirmed with Space.
        QTest::keyClicks(exercise, QString::number(exercise->card().dotCount));
        QTest::keyClick(exercise, Qt::Key_Space);
    }
}

TEST(StudentLoop, NameLevelKeyTenAnswersJudgementAndBackToTheHub) {
    test::TempDir dir;
    const QString programDir = test::writeInstallation(dir);
    writeClass(dir);
    test::FakePlatform fake;
    SharedState state;
    // An empty error converts to false, so this asserts that start-up succeeded.
    ASSERT_FALSE(runStartUp(state, programDir));

    AppNavigator app(state, fake.platform);
    app.showNameSelection();
    auto *names = shownWindow<namesel>();
    ASSERT_NE(names, nullptr);
    QListWidget *list = names->findChild<QListWidget *>(QStringLiteral("List1"));
    // Down moves to the next row and Return confirms it. Which student that is depends on the
    // list's own order, not the file's.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_EQ(state.currentStudentNo, 13);  // the list runs in its own order

    auto *hub = shownWindow<seisekitime1>();
    ASSERT_NE(hub, nullptr);
    // Level 1's slot shows "-----" while the student has no run there.
    EXPECT_EQ(labelText(hub, QStringLiteral("Label14_1")), QStringLiteral("-----"));
    QTest::keyClick(hub, '1');

    QPointer<MainFrm> exercise = shownWindow<MainFrm>();
    ASSERT_NE(exercise, nullptr);
    answerTenCards(fake, exercise);
    EXPECT_EQ(state.recordedTime, 15);  // the tick just before the tenth answer

    auto *judgement = shownWindow<FrmSyuuryou>();
    ASSERT_NE(judgement, nullptr);
    EXPECT_EQ(labelText(judgement, QStringLiteral("Label18")), QStringLiteral("今の成績：15秒"));
    // offerButtons shows the judgement's buttons at once; Command4 leads back to the hub.
    judgement->offerButtons();
    QTest::mouseClick(judgement->findChild<QPushButton *>(QStringLiteral("Command4")), Qt::LeftButton);

    auto *back = shownWindow<seisekitime1>();
    ASSERT_NE(back, nullptr);
    // The hub comes back ready and shows the new run in level 1's slot.
    EXPECT_EQ(back->readyFlag(), 1);
    EXPECT_EQ(labelText(back, QStringLiteral("Label14_1")), QStringLiteral("1回/5点"));
    QListWidget *ranking = back->findChild<QListWidget *>(QStringLiteral("List5_1"));
    ASSERT_GE(ranking->count(), 1);
    EXPECT_TRUE(ranking->item(0)->text().contains(QStringLiteral("●川田")));

    // The command-line tool sees the same run and ranks as the hub does.
    const QString now = fake.clock.now().toString(Qt::ISODate);
    for (int level = 1; level <= 7; ++level) {
        QStringList shown;
        QListWidget *levelList = back->findChild<QListWidget *>(QStringLiteral("List5_%1").arg(level));
        for (int i = 0; i < levelList->count(); ++i) shown << levelList->item(i)->text();
        const QString out = runTool(programDir, {QStringLiteral("ranking"), QStringLiteral("--level"), QString::number(level),
                                                 QStringLiteral("--view"), QStringLiteral("total"), QStringLiteral("--student"),
                                                 QStringLiteral("13"), QStringLiteral("--now"), now});
        // SkipEmptyParts drops the empty piece after the last newline, so the tool's lines compare
        // one for one with the list's rows.
        EXPECT_EQ(out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), shown) << "level " << level;
    }
    // The export separates lines with CRLF. After this single run it has two lines, and the second
    // is the run.
    const QStringList lines = runTool(programDir, {QStringLiteral("export")}).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    // The run's line ends with the student's number and name, the 15 seconds and the school code
    // from the installation.
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(",13,川田 一郎,1,15,,5,12345"))) << lines[1].toStdString();

    // The next exercise starts clean: no notice, every lamp lit again.
    QTest::keyClick(back, '1');
    MainFrm *again = shownWindow<MainFrm>();
    // The hub reuses the same exercise window, so everything left from the round before must be
    // reset when it opens again.
    ASSERT_EQ(again, exercise.data());
    EXPECT_TRUE(again->findChild<QWidget *>(QStringLiteral("sPicture2"))->isHidden());
    EXPECT_FALSE(again->findChild<QWidget *>(QStringLiteral("sPicture3_30"))->isHidden());
    EXPECT_EQ(labelText(again, QStringLiteral("sLabel11")), QStringLiteral("2"));

    for (QWidget *w : QApplication::topLevelWidgets()) w->close();
    // Windows closed with deleteLater are deleted only when DeferredDelete is delivered.
    // Delivering it here keeps them from reaching the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A second press of the key that opened a window, as the screen delivers it: to the window now
// shown, a moment after it appeared. It belongs to the window before and is dropped; a press once
// the moment has passed is the window's own.
class DoublePress : public ::testing::Test {
protected:
    // Each test gets a fresh installation with the two-student roster, already read by start-up.
    DoublePress() {
        programDir_ = test::writeInstallation(dir_);
        writeClass(dir_);
        EXPECT_FALSE(runStartUp(state, programDir_));
    }
    ~DoublePress() override {
        // Every window is closed and deleted at the end, so none is left over for the next test.
        for (QWidget *w : QApplication::topLevelWidgets()) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A key pressed on a window a while after it was shown.
    void press(QWidget *window, Qt::Key key) {
        // A second's wait puts the press well past the moment just after the window appeared.
        fake.clock.advance(1000);
        // Sending to the QWindow, not the widget, delivers the key the way the screen does, to
        // whichever widget has focus.
        QTest::keyClick(window->windowHandle(), key);
    }
    // The same key again, `ms` later, on the window that is shown now.
    template <typename Window>
    Window *pressAgain(Qt::Key key, int ms) {
        // The delay is measured from the press before, on the fake clock.
        fake.clock.advance(ms);
        Window *shown = shownWindow<Window>();
        // When no window of that class is shown, nothing is pressed and null is returned.
        if (shown) QTest::keyClick(shown->windowHandle(), key);
        return shown;
    }
    // The name list with the first name chosen.
    namesel *names() {
        app.showNameSelection();
        auto *window = shownWindow<namesel>();
        // Down gives the list a current row, so a later key acts on a chosen name.
        if (window) press(window, Qt::Key_Down);
        return window;
    }

    test::TempDir dir_;
    QString programDir_;
    test::FakePlatform fake;
    SharedState state;
    // Members are built in the order they are declared, so state and fake already exist when app
    // takes them.
    AppNavigator app{state, fake.platform};
};

TEST_F(DoublePress, OneTwiceInTheNameListOpensTheHubOnly) {
    namesel *list = names();
    ASSERT_NE(list, nullptr);
    press(list, Qt::Key_1);
    // The second 1 comes 100 ms after the hub appeared and is dropped, so no exercise opens.
    seisekitime1 *hub = pressAgain<seisekitime1>(Qt::Key_1, 100);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(shownWindow<MainFrm>(), nullptr);
    EXPECT_EQ(hub->readyFlag(), 1);

    // 160 ms after the hub appeared the press counts and opens the exercise.
    pressAgain<seisekitime1>(Qt::Key_1, 60);  // now the hub's own
    EXPECT_NE(shownWindow<MainFrm>(), nullptr);
}

TEST_F(DoublePress, ALevelKeyTwiceAtTheHubTypesNothing) {
    ASSERT_NE(names(), nullptr);
    press(shownWindow<namesel>(), Qt::Key_Return);
    auto *hub = shownWindow<seisekitime1>();
    ASSERT_NE(hub, nullptr);
    press(hub, Qt::Key_1);
    MainFrm *exercise = pressAgain<MainFrm>(Qt::Key_1, 100);
    ASSERT_NE(exercise, nullptr);
    // The repeated level key reaches the exercise within the moment and types nothing into the
    // answer.
    EXPECT_EQ(labelText(exercise, QStringLiteral("inputLabel")), QString());

    pressAgain<MainFrm>(Qt::Key_1, 60);
    EXPECT_EQ(labelText(exercise, QStringLiteral("inputLabel")), QStringLiteral("1"));
}

TEST_F(DoublePress, SpaceTwiceOnPlayAgainStartsWithoutASeeAgain) {
    ASSERT_NE(names(), nullptr);
    press(shownWindow<namesel>(), Qt::Key_Return);
    ASSERT_NE(shownWindow<seisekitime1>(), nullptr);
    press(shownWindow<seisekitime1>(), Qt::Key_1);
    answerTenCards(fake, shownWindow<MainFrm>());
    auto *judgement = shownWindow<FrmSyuuryou>();
    ASSERT_NE(judgement, nullptr);
    judgement->offerButtons();
    auto *again = judgement->findChild<QPushButton *>(QStringLiteral("Command5"));
    ASSERT_TRUE(again->isVisible());
    // Focus on Command5 makes Space press that button.
    again->setFocus();

    press(judgement, Qt::Key_Space);
    const float start = state.startSeconds;
    MainFrm *exercise = pressAgain<MainFrm>(Qt::Key_Space, 100);
    ASSERT_NE(exercise, nullptr);
    // An unchanged start time and no correct answers show that the repeated Space did not start
    // the exercise again.
    EXPECT_EQ(state.startSeconds, start);
    EXPECT_EQ(state.correctCount, 0);
}

// Watches the program's full-screen windows: a window that goes while no other one has been
// painted since it was shown leaves the bare screen behind for a moment.
class HandOverWatch : public QObject {
public:
    // The filter sits on the application, so it sees events for every object, and it is removed
    // when the watch is destroyed.
    HandOverWatch() { qApp->installEventFilter(this); }
    ~HandOverWatch() override { qApp->removeEventFilter(this); }
    QStringList bareScreens;  // the windows that went first

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        // Only top-level ScaledForm windows count; every other object passes through untouched.
        auto *form = dynamic_cast<ScaledForm *>(watched);
        if (!form || !form->isWindow()) return false;
        // Showing a window again forgets its earlier paint, so it counts only once painted since
        // being shown.
        if (event->type() == QEvent::Show) painted_.removeAll(form);
        if (event->type() == QEvent::Paint && !painted_.contains(form)) painted_.append(form);
        if (event->type() == QEvent::Hide) {
            painted_.removeAll(form);
            // A window that is hidden is covered only if another recorded window is painted and
            // still visible. QPointer turns deleted windows into null, and those are skipped.
            const bool covered = std::any_of(painted_.begin(), painted_.end(),
                                             [](const QPointer<ScaledForm> &other) { return other && other->isVisible(); });
            if (!covered) bareScreens << form->objectName();
        }
        // Returning false lets each event go on to its target as usual.
        return false;
    }

private:
    // The windows painted since they were last shown.
    QList<QPointer<ScaledForm>> painted_;
};

TEST(StudentLoop, EachWindowIsOnTheScreenBeforeTheOneBeforeItGoes) {
    test::TempDir dir;
    const QString programDir = test::writeInstallation(dir);
    writeClass(dir);
    test::FakePlatform fake;
    SharedState state;
    ASSERT_FALSE(runStartUp(state, programDir));
    AppNavigator app(state, fake.platform);
    app.showNameSelection();
    HandOverWatch watch;

    QTest::keyClick(shownWindow<namesel>()->findChild<QListWidget *>(QStringLiteral("List1")), Qt::Key_Down);
    QTest::keyClick(shownWindow<namesel>()->findChild<QListWidget *>(QStringLiteral("List1")), Qt::Key_Return);
    QTest::keyClick(shownWindow<seisekitime1>(), '1');
    answerTenCards(fake, shownWindow<MainFrm>());
    auto *judgement = shownWindow<FrmSyuuryou>();
    ASSERT_NE(judgement, nullptr);
    judgement->offerButtons();
    QTest::mouseClick(judgement->findChild<QPushButton *>(QStringLiteral("Command4")), Qt::LeftButton);
    ASSERT_NE(shownWindow<seisekitime1>(), nullptr);
    // The name list, the hub and the exercise must each have gone only after the next window was
    // on the screen.
    for (const QString &window : {QStringLiteral("namesel"), QStringLiteral("seisekitime1"), QStringLiteral("MainFrm")})
        EXPECT_FALSE(watch.bareScreens.contains(window)) << window.toStdString();

    // The bare screens from the final closing are not part of the check.
    watch.bareScreens.clear();
    for (QWidget *w : QApplication::topLevelWidgets()) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The program's navigator, whose version window, as it closes, leaves a click on "O.K." waiting.
class ClickingNavigator : public AppNavigator {
public:
    using AppNavigator::AppNavigator;
    // Stands in for showing the version window. It posts a click on the O.K. button of the window
    // it was given and shows nothing itself.
    void showVersionWindow(QWidget *over) override {
        QPushButton *ok = over->findChild<QPushButton *>(QStringLiteral("Command14"));
        // The queued connection delays the click until the event loop next runs, not inside this
        // call.
        QMetaObject::invokeMethod(ok, [ok] { ok->click(); }, Qt::QueuedConnection);
    }
};

// A name confirmed while the name list activates opens the hub, which closes the name list; the
// name list is deleted only once its activation is over.
TEST(StudentLoop, ANameConfirmedWhileTheNameListActivatesOpensTheHub) {
    test::TempDir dir;
    const QString programDir = test::writeInstallation(dir);
    writeClass(dir);
    test::FakePlatform fake;
    SharedState state;
    ASSERT_FALSE(runStartUp(state, programDir));

    ClickingNavigator app(state, fake.platform);
    app.showNameSelection();
    QPointer<namesel> names = shownWindow<namesel>();
    ASSERT_NE(names, nullptr);
    // The list is built twice, once for the load and once for the first activation.
    EXPECT_EQ(names->listBuilds(), 2);  // the load's and the first activation's
    QTest::keyClick(names->findChild<QListWidget *>(QStringLiteral("List1")), Qt::Key_Down);

    QTest::mouseClick(names->findChild<QLabel *>(QStringLiteral("Label4")), Qt::LeftButton);

    ASSERT_NE(names, nullptr);
    // The name list still exists but is hidden; the hub has replaced it.
    EXPECT_TRUE(names->isHidden());
    auto *hub = shownWindow<seisekitime1>();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->readyFlag(), 1);
    EXPECT_EQ(state.currentStudentNo, 13);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The QPointer becomes null only after DeferredDelete is delivered, which shows the name list
    // was deleted later and not during its activation.
    EXPECT_EQ(names, nullptr);

    for (QWidget *w : QApplication::topLevelWidgets()) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A classroom PC logged in as another account of the group plays a run on the installation the
// teacher's account made for the group, and the teacher's account sees the run.
TEST(StudentLoop, AnotherAccountOfTheGroupPlaysOnAnInstallationMadeForTheGroup) {
#ifdef _WIN32
    GTEST_SKIP() << "acts as other accounts of a POSIX group; Windows has no owning group (init --group is refused)";
#else
    // Acting as other accounts takes root. 65534 and 65533 are used as the two accounts, both in
    // the group "users".
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as other accounts";
    const struct group *users = ::getgrnam("users");
    if (!users) GTEST_SKIP() << "no group \"users\"";
    const test::Account teacher{65534, 65534, {users->gr_gid}};
    const test::Account pc{65533, 65533, {users->gr_gid}};
    test::TempDir dir;
    test::TempDir home;
    test::writeNullAlsaConfiguration(home);
    // 0755 lets the other accounts enter and read the temporary folders.
    for (const QString &folder : {dir.path(), home.path()}) ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    // The teacher owns the outer folder, so init run as the teacher can create the school folder
    // inside it.
    ASSERT_EQ(::chown(QFile::encodeName(dir.path()).constData(), teacher.uid, teacher.gid), 0);  // the teacher's own folder
    const QString school = dir.file(QStringLiteral("school"));
    // Every later tool run names the school's installation, run as the given account with the
    // shared home folder.
    const auto tool = [&](const test::Account &account, const QStringList &arguments) {
        return test::runDataToolAs(account, QStringList{QStringLiteral("--installation"), school} + arguments, home.path());
    };
    const test::ToolRun made = test::runDataToolAs(
        teacher, {QStringLiteral("init"), school, QStringLiteral("--group"), QStringLiteral("users")}, home.path());
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    dir.writeBytes(QStringLiteral("class.csv"), QStringLiteral("7,2017,青木 太郎\r\n").toUtf8());
    // 0644 lets the teacher's account read the roster file written by root.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.file(QStringLiteral("class.csv"))).constData(), 0644), 0);
    const test::ToolRun imported = tool(teacher, {QStringLiteral("roster"), QStringLiteral("import"), dir.file(QStringLiteral("class.csv"))});
    ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    // check run as the PC's account must find the installation usable for that account.
    const test::ToolRun checked = tool(pc, {QStringLiteral("check")});
    EXPECT_EQ(checked.exitCode, 0) << checked.out.toStdString();

    {
        // The block runs as the PC's account with umask 077, which would leave others no access.
        // Leaving the block ends that login.
        const test::AsUser login(pc, 077);
        test::FakePlatform fake;
        SharedState state;
        // Start-up is given the program folder under the school folder, as a classroom PC would
        // use it.
        ASSERT_FALSE(runStartUp(state, school + QStringLiteral("/ツブラ/")));
        AppNavigator app(state, fake.platform);
        app.showNameSelection();
        auto *names = shownWindow<namesel>();
        ASSERT_NE(names, nullptr);
        QListWidget *list = names->findChild<QListWidget *>(QStringLiteral("List1"));
        // Exactly one row holds the imported student's name.
        const QList<QListWidgetItem *> aoki = list->findItems(QStringLiteral("青木"), Qt::MatchContains);
        ASSERT_EQ(aoki.size(), 1);
        list->setCurrentItem(aoki[0]);
        QTest::keyClick(list, Qt::Key_Return);
        // No message at confirming the name means the PC's account could read the group's files.
        EXPECT_TRUE(fake.messages.shown.isEmpty()) << fake.messages.texts().join(QLatin1Char('\n')).toStdString();
        auto *hub = shownWindow<seisekitime1>();
        ASSERT_NE(hub, nullptr);
        QTest::keyClick(hub, '1');
        answerTenCards(fake, shownWindow<MainFrm>());
        ASSERT_NE(shownWindow<FrmSyuuryou>(), nullptr);
        // No message after the run means its results were written.
        EXPECT_TRUE(fake.messages.shown.isEmpty()) << fake.messages.texts().join(QLatin1Char('\n')).toStdString();
        for (QWidget *w : QApplication::topLevelWidgets()) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The first run made the results file, the group's to write whatever this login's umask.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(school + QStringLiteral("/data/ツブラ/成績累積データ.dat")).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, pc.uid);
    EXPECT_EQ(st.st_gid, users->gr_gid);
    // The group can read and write the results file, though umask 077 would have removed those
    // bits.
    EXPECT_EQ(st.st_mode & 0070, 0060u);
    const QStringList lines = tool(teacher, {QStringLiteral("export")}).out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    // The teacher's export contains the PC's run for student 7 at level 1 in 15 seconds.
    EXPECT_TRUE(lines[1].contains(QStringLiteral(",7,青木 太郎,1,15,"))) << lines[1].toStdString();
#endif
}

}  // namespace
}  // namespace tsubura
