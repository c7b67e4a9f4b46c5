#pragma once

class QWidget;

namespace tsubura {

// The window the program has in front: the box it waits on, else its active window, else a
// full-screen one, else any shown. Null when none is shown.
QWidget *topWindow();

// Brings the program's top window back in front of everything and gives it the keyboard.
void bringTopWindowToFront();

}  // namespace tsubura
