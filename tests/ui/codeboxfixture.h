// What the code box suites share: codes a user might have in the box, and the box, its note,
// its actions and the clipboard of a WindowFixture.
#pragma once

#include "ui/codeboxactions.h"
#include "ui/transientnote.h"
#include "windowfixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>

// What a user might have made of the created code: two lines under a header of their own.
inline const QString editedCode = QStringLiteral("\"Demo\"\n800123a4 0001\n800123A6 0002");
// A three-part code as Create Code writes it, one line in each part.
inline const QString threePartCode = QStringLiteral("\"Demo - 1/3\"\n800123A4 0001\n\"Demo - 2/3\"\n800123A6 0002\n"
                                                    "\"Demo - 3/3\"\n800123A8 0003");

inline QPlainTextEdit *codeBox(const WindowFixture &f)
{
    return f.control<QPlainTextEdit>(QStringLiteral("code"));
}

inline TransientNote *note(const WindowFixture &f)
{
    return f.control<TransientNote>(QStringLiteral("codeNote"));
}

inline CodeBoxActions *actionsOf(const WindowFixture &f)
{
    return f.window.findChild<CodeBoxActions *>();
}

inline QString clipboard()
{
    return QGuiApplication::clipboard()->text();
}
