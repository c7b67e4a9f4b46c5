#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "platform/services.h"
#include "shell/navigator.h"
#include "sound/sound_cues.h"

namespace tsubura {

struct SharedState;
class BASEFRM;
class MainFrm;

// Opens the program's real windows.
class AppNavigator : public Navigator {
public:
    AppNavigator(SharedState &state, Platform &platform);
    ~AppNavigator() override;
    AppNavigator(const AppNavigator &) = delete;
    AppNavigator &operator=(const AppNavigator &) = delete;

    void showNameSelection() override;
    void runLevelCatalogue() override;
    void showVersionWindow(QWidget *over) override;
    void showWaiting() override;
    void hideWaiting() override;
    bool startLauncher() override;
    bool startExercise() override;
    void closeHub() override;
    void showJudgement() override;
    void showHub() override;
    void showDataManager() override;
    void showCriteriaEditor() override;

    SoundCues &sounds() { return sounds_; }

private:
    SharedState &state_;
    Platform &platform_;
    SoundCues sounds_;
    QPointer<QWidget> nameWindow_;
    QPointer<QWidget> hub_;
    QPointer<BASEFRM> waiting_;
    QPointer<MainFrm> exercise_;
};

// The launcher a program starts when a student leaves: the installation's
// <program folder>/../起動/ランチャーc. On Windows, where an installation may hold only the Linux
// PCs' scripts, the launcher installed in `installedDir` beside the program, told the installation.
struct LauncherCall {
    QString program;
    QStringList arguments;
};
LauncherCall launcherCall(const QString &programDir, const QString &installedDir);

}  // namespace tsubura
