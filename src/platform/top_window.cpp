/*
 * Finds the window the program has in front and brings it back to the front, restoring it if it is
 * minimized.
 */
#include "platform/top_window.h"

#include <QApplication>
#include <QWidget>

namespace tsubura {

QWidget *topWindow() {
    if (QWidget *box = QApplication::activeModalWidget()) return box;
    if (QWidget *active = QApplication::activeWindow()) return active;
    QWidget *shown = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        if (w->isFullScreen()) return w;  // the screen a student works on
        // No full-screen window seen yet, so the last visible one in Qt's list wins.
        shown = w;
    }
    return shown;
}

void bringTopWindowToFront() {
    QWidget *window = topWindow();
    if (!window) return;
    // Clears only the minimized bit, so a maximized or full-screen window comes back as it was.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
}

}  // namespace tsubura
