#include "platform/top_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

namespace tsubura {
namespace {

// What a second copy's request brings to the front: the box the program waits on, else the
// student's full-screen window rather than a small one beside it.
TEST(TopWindow, TheBoxWaitedOnElseTheFullScreenWindow) {
    EXPECT_EQ(topWindow(), nullptr);
    QWidget screen;
    QWidget small;
    screen.showFullScreen();
    small.show();
    QApplication::setActiveWindow(nullptr);
    EXPECT_EQ(topWindow(), &screen);

    QMessageBox box(QMessageBox::NoIcon, QString(), QStringLiteral("確認"), QMessageBox::Ok, &screen);
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    EXPECT_EQ(topWindow(), &box);
    box.close();

    screen.showMinimized();
    bringTopWindowToFront();
    EXPECT_FALSE(screen.isMinimized());
}

}  // namespace
}  // namespace tsubura
