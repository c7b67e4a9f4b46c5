#include "platform/qt_services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <utility>

#include "platform/event_wait.h"
#include "platform/system/process_end.h"
#include "shell/message_text.h"

namespace tsubura {

void letEventsRun() {
    const EventWait wait;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void paintOnScreen(QWidget &window) {
    const EventWait wait;
    QElapsedTimer waited;
    waited.start();
    const auto exposed = [&window] { return window.windowHandle() && window.windowHandle()->isExposed(); };
    while (window.isVisible() && !exposed() && waited.elapsed() < 200) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::msleep(1);
    }
    if (window.isVisible()) window.repaint();
}

void setExactCaption(QWidget &window, const QString &caption) {
    window.setWindowTitle(caption);
    const QString displayName = QGuiApplication::applicationDisplayName();
    // Without a display name of its own the program's name stands in, and Qt adds nothing.
    if (displayName == QCoreApplication::applicationName()) return;
    QGuiApplication::setApplicationDisplayName(QString());  // a caption always ends with ""
    window.winId();
    QGuiApplication::setApplicationDisplayName(displayName);
}

namespace {

// The button texts of a Japanese system's boxes, whether or not Qt's translation is installed;
// Y and N still answer from the keyboard.
void setJapaneseButtonTexts(QMessageBox &box) {
    const std::pair<QMessageBox::StandardButton, const char16_t *> texts[] = {
        {QMessageBox::Yes, u"はい(&Y)"}, {QMessageBox::No, u"いいえ(&N)"},
        {QMessageBox::Ok, u"OK"},        {QMessageBox::Cancel, u"キャンセル"},
    };
    for (const auto &[which, text] : texts)
        if (QAbstractButton *button = box.button(which)) button->setText(QString::fromUtf16(text));
}

}  // namespace

void QtMessageSink::show(const QString &text, const QString &title) {
    QMessageBox box(QMessageBox::NoIcon, title.isEmpty() ? QApplication::applicationDisplayName() : title,
                    wrapMessageLines(text),
                    QMessageBox::Ok, QApplication::activeWindow());
    setJapaneseButtonTexts(box);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, staysOnTop);
    const EventWait wait;
    box.exec();
}

bool QtMessageSink::ask(const QString &text, const QString &title, Buttons buttons) {
    const bool okCancel = buttons == Buttons::OkCancel;
    const QMessageBox::StandardButton yes = okCancel ? QMessageBox::Ok : QMessageBox::Yes;
    const QMessageBox::StandardButton no = okCancel ? QMessageBox::Cancel : QMessageBox::No;
    QMessageBox box(QMessageBox::NoIcon, title.isEmpty() ? QApplication::applicationDisplayName() : title,
                    wrapMessageLines(text), yes | no, QApplication::activeWindow());
    setJapaneseButtonTexts(box);
    // The safe answer is the one a stray Enter gives.
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    const EventWait wait;
    return box.exec() == yes;
}

MessageSink::Answer QtMessageSink::askYesNoOrCancel(const QString &text, const QString &title) {
    QMessageBox box(QMessageBox::NoIcon, title.isEmpty() ? QApplication::applicationDisplayName() : title,
                    wrapMessageLines(text), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                    QApplication::activeWindow());
    setJapaneseButtonTexts(box);
    box.setDefaultButton(QMessageBox::Yes);
    // A Yes/No box to look at: Cancel is what Esc and the close button answer.
    box.setEscapeButton(QMessageBox::Cancel);
    box.button(QMessageBox::Cancel)->hide();
    const EventWait wait;
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
    }
}

void QtProgramEnd::leave(int exitStatus) {
    // Leaving through the event loop would let the caller and its callers run on (store the run,
    // open the next window, sound a fanfare). Files are closed after each operation and the
    // windows go with the process, so an immediate exit loses nothing.
    endProcessNow(exitStatus);
}


bool QtProgramStarter::startDetached(const QString &program, const QStringList &arguments, QString *error) {
    if (!QFileInfo(program).isExecutable()) {
        *error = QStringLiteral("起動できません: ") + program;
        return false;
    }
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!process.startDetached()) {
        *error = QStringLiteral("起動できません: ") + program + QStringLiteral(" (") + process.errorString() +
                 QStringLiteral(")");
        return false;
    }
    return true;
}

void EventPumpWaiter::wait(int milliseconds) {
    // Counted in 10 ms steps; the reference moves by exactly one step, so any excess carries over.
    constexpr int kStep = 10;
    std::int64_t reference = clock_.monotonicMs();
    int steps = 0;
    const EventWait wait;
    while (std::int64_t(steps) * kStep < milliseconds) {
        letEventsRun();
        if (clock_.monotonicMs() - reference > kStep) {
            ++steps;
            reference += kStep;
        } else {
            QThread::msleep(1);
        }
    }
}

}  // namespace tsubura
