#pragma once

#include "platform/clock.h"
#include "platform/services.h"

class QWidget;

namespace tsubura {

// Lets pending window events run once.
void letEventsRun();

// Paints a window just shown onto the screen at once, waiting (events running, at most a fifth
// of a second) until the window system shows it: the window it replaces may close right after.
void paintOnScreen(QWidget &window);

// Qt ends every window's caption with the program's display name (" — ツブラ") on most window
// systems. Sets `window`'s caption and makes its native window while no display name is set,
// so the window system shows the caption exactly as given.
void setExactCaption(QWidget &window, const QString &caption);

class QtMessageSink : public MessageSink {
public:
    // Boxes shown over every other window, for a copy of the program that has no window of its
    // own under a full-screen one.
    bool staysOnTop = false;

    void show(const QString &text, const QString &title) override;
    bool ask(const QString &text, const QString &title, Buttons buttons) override;
    Answer askYesNoOrCancel(const QString &text, const QString &title) override;
};

class QtProgramEnd : public ProgramEnd {
public:
protected:
    [[noreturn]] void leave(int exitStatus) override;
};

class QtProgramStarter : public ProgramStarter {
public:
    bool startDetached(const QString &program, const QStringList &arguments, QString *error) override;
};

// Counts the wait in 10 ms steps on the monotonic clock, letting events run between them.
class EventPumpWaiter : public Waiter {
public:
    explicit EventPumpWaiter(const Clock &clock) : clock_(clock) {}
    void wait(int milliseconds) override;

private:
    const Clock &clock_;
};

}  // namespace tsubura
