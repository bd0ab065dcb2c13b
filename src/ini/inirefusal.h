// What AddSection and AddValue answer: whether they refused the name, and the message that
// says so. The document shows nothing itself; its caller shows the message as an error with
// no title.
#pragma once

#include <QString>

struct IniRefusal
{
    QString message; // empty when nothing was refused

    explicit operator bool() const { return !message.isEmpty(); }
};
