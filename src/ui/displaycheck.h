// Whether wse can open the display the environment names, asked before Qt is: Qt ends a
// program whose display it cannot open with an abort and advice to reinstall it.
#pragma once

#include <string>

class DisplayCheck
{
public:
    // The one line to print when no display that Qt would try can be opened, naming the
    // ones tried; empty when one can, or when the platform asked for (offscreen, vnc, ...)
    // is one this check does not know, which Qt then answers for itself.
    static std::string problem(int argc, char *argv[]);

    // Whether Qt may run on a Wayland display: one is named (WAYLAND_DISPLAY), and the
    // platform asked for, if any, lists Wayland.
    static bool mayUseWayland(int argc, char *argv[]);
};
