#pragma once

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

// The entry point through which the platform plugin hands a window manager's close request (the
// title bar's close button, Alt+F4) to the application. Qt keeps its header private; the symbol
// is exported, and calling it is the one way to send the very event a window manager sends.
class QWindowSystemInterface {
public:
    struct SynchronousDelivery;
    template <typename Delivery>
    static bool handleCloseEvent(QWindow *window);
};

namespace tsubura::test {

// As if the user pressed the window's close button, and what the window did about it has run;
// true when the window agreed to close at once.
inline bool closeFromWindowManager(QWidget &window) {
    const bool closed =
        QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(window.windowHandle());
    QCoreApplication::processEvents();
    return closed;
}

}  // namespace tsubura::test
