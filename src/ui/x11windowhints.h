// What Qt does not tell an X11 window manager about a window: that a tool window stays
// out of the taskbar, and that a window it stretched is to be let go of. Both do nothing
// on other platforms.
#pragma once

class QWidget;

class X11WindowHints
{
public:
    // Asks for no taskbar or pager entry; to be called while the window is not yet mapped
    // (in its show event), since managers read the state when they map it.
    static void leaveOutOfTaskbar(QWidget &window);
    // Asks the manager to take back a maximise in either direction or full screen, which
    // some grant a window of fixed size all the same.
    static void unstretch(QWidget &window);
};
