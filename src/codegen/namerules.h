// The rules a weapon set's name keeps, in one place. The name box holds no control
// character and no more characters than the set's limit. savedWS.ini, which stores the
// name as the first parameter of a value, also refuses what its lines would not read back:
// a leading blank, a comma, a semicolon and a character outside Windows-1252. Each caller
// words the reason for its own user.
#pragma once

#include <QString>

class NameRules
{
public:
    enum Rules {
        NameBox,   // control characters, then the limit
        SavedFile, // a leading blank, then per character: a comma, a semicolon, a control, Windows-1252
    };

    struct Problem
    {
        enum Kind { None, LeadingBlank, Comma, Semicolon, Control, NotWindows1252, TooLong };
        Kind kind = None;
        qsizetype at = -1; // the character's position; -1 for TooLong and None

        explicit operator bool() const { return kind != None; }
    };

    // The first problem of the name under the rules given. A limit of 0 means none; only
    // the name box has one.
    static Problem problem(const QString &name, Rules rules, qint32 limit = 0);
};
