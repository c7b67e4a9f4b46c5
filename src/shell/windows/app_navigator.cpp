/*
 * Switches the program's full-screen windows: the name selection, the hub, the exercise, the
 * judgement, the data manager, the criteria editor, the version box and the waiting window. It
 * also starts the launcher. Most windows are created anew for each switch and delete themselves
 * when closed, while the exercise window is created once and kept. Where a switch replaces a
 * window, the new one is shown before the old one is closed.
 */
#include "shell/windows/app_navigator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "evaluation/windows/FrmSyuuryou.h"
#include "exercise/start_refusal.h"
#include "exercise/windows/MainFrm.h"
#include "hub/windows/seisekitime1.h"
#include "platform/event_wait.h"
#include "platform/qt_services.h"
#include "roster/windows/namesel.h"
#include "shell/program_definition.h"
#include "shell/shared_state.h"
#include "shell/windows/BASEFRM.h"
#include "shell/windows/frmver.h"
#include "teacher/windows/FrmData.h"
#include "teacher/windows/FrmTimeData.h"

namespace tsubura {

LauncherCall launcherCall(const QString &programDir, const QString &installedDir) {
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("ランチャーc.exe");
#else
    const QString name = QStringLiteral("ランチャーc");
#endif
    // With programDir "C:/inst/prog/", the launcher beside the installation is
    // "C:/inst/起動/ランチャーc.exe".
    const QString beside = QDir::cleanPath(programDir + QStringLiteral("../起動/") + name);
    const QString installed = QDir(installedDir).filePath(name);
#ifdef Q_OS_WIN
    // On Windows, when no launcher is beside the installation but the running program's folder
    // holds one, that copy is started and told the installation folder ("C:\inst" in the example).
    // Otherwise the one beside is named, whether or not it exists.
    if (!QFileInfo::exists(beside) && QFileInfo::exists(installed))
        return {installed, {QStringLiteral("001"), QStringLiteral("--installation"),
                            QDir::toNativeSeparators(QDir::cleanPath(programDir + QStringLiteral("..")))}};
#else
    Q_UNUSED(installed);
#endif
    return {beside, {QStringLiteral("001")}};
}

AppNavigator::AppNavigator(SharedState &state, Platform &platform)
    : state_(state), platform_(platform), sounds_(state, platform) {}

// The exercise window is the one window made without delete-on-close, so it is deleted here.
AppNavigator::~AppNavigator() { delete exercise_; }

void AppNavigator::showNameSelection() {
    auto *window = new namesel(state_, platform_, *this, [this] { sounds_.playWrong(); });
    window->setAttribute(Qt::WA_DeleteOnClose);  // a new one comes with every return to the names
    nameWindow_ = window;
    window->showWholeScreen();
    window->start();
    // The hub, if one has been shown, is closed only after the names are on screen.
    if (hub_) hub_->close();
}

void AppNavigator::runLevelCatalogue() {
    defineLevelCatalogue(state_);
    showHub();
}

void AppNavigator::showHub() {
    auto *hub = new seisekitime1(state_, platform_, *this);
    hub->setAttribute(Qt::WA_DeleteOnClose);
    hub_ = hub;
    hub->showWholeScreen();
    paintOnScreen(*hub);
    // The hub closes the name window as it becomes active.
    if (nameWindow_) nameWindow_->close();
    hub->activate();
}

bool AppNavigator::startExercise() {
    // A refused start hides the waiting window and shows the reason. It also brings up a hub when
    // none has been shown, so a window is left on screen.
    if (const std::optional<QString> refusal = startRefusal(state_, state_.currentLevel)) {
        hideWaiting();
        platform_.messages.show(*refusal);
        if (!hub_) showHub();
        return false;
    }
    // These flags are reset before every start, because the same exercise window is reused from
    // one exercise to the next.
    state_.exerciseFinished = 0;
    state_.endHandled = 0;
    state_.judging = 0;
    state_.plusState = 0;
    state_.correctCount = 0;
    state_.timeOutState = 0;
    letEventsRun();
    // One window serves every exercise: it closes while its own key or clock handler is still
    // running, so deleting it on close would pull the handler's object away under it.
    if (!exercise_) exercise_ = new MainFrm(state_, platform_, *this, sounds_);
    exercise_->showWholeScreen();
    exercise_->activate();
    return true;
}

void AppNavigator::closeHub() {
    if (hub_) hub_->close();
}

void AppNavigator::showJudgement() {
    auto *judgement = new FrmSyuuryou(state_, platform_, *this, sounds_);
    judgement->setAttribute(Qt::WA_DeleteOnClose);
    judgement->showWholeScreen();
    // The exercise goes only once the judgement covers the screen: closed first, it left the bare
    // screen behind for a frame or two.
    paintOnScreen(*judgement);
    if (exercise_) exercise_->close();
    judgement->activate();
}

void AppNavigator::showDataManager() {
    auto *window = new FrmData(state_, platform_, *this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->showWholeScreen();
    window->open();
    closeHub();
}

void AppNavigator::showCriteriaEditor() {
    auto *editor = new FrmTimeData(state_, platform_, *this);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->showWholeScreen();
    editor->activateWindow();
    editor->activate();
    closeHub();
}

void AppNavigator::showVersionWindow(QWidget *over) {
    // The version box lives on the stack and is modal: exec returns only when it closes. It is
    // centred over `over` when one is given, and placed by default otherwise.
    frmver window(state_, over);
    if (over) {
        const QPoint topLeft = over->mapToGlobal(QPoint(0, 0));
        window.move(topLeft.x() + (over->width() - window.width()) / 2,
                    topLeft.y() + (over->height() - window.height()) / 2);
    }
    const EventWait wait;
    window.exec();
}

void AppNavigator::showWaiting() {
    // The waiting window is created only when no waiting window is held.
    if (!waiting_) waiting_ = new BASEFRM();
    waiting_->showNow();
}

void AppNavigator::hideWaiting() {
    if (waiting_) waiting_->close();
}

bool AppNavigator::startLauncher() {
    QString error;
    const LauncherCall call = launcherCall(state_.folders.programDir, QCoreApplication::applicationDirPath());
    // On failure, the starter's error text follows the heading, and false tells the caller that
    // the launcher did not start.
    if (platform_.starter.startDetached(call.program, call.arguments, &error)) return true;
    platform_.messages.show(QStringLiteral("ランチャーを起動できません。\n") + error);
    return false;
}

}  // namespace tsubura
