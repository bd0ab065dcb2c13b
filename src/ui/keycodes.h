// The one place where Qt's keys become the key codes the windows' logic handles: Enter
// (13) for the editor's key preview, Delete (46) for the saved-sets list; None for the rest.
#pragma once

#include "app/key.h"

#include <Qt>

namespace KeyCodes {

inline int fromQt(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Key::Enter;
    case Qt::Key_Delete:
        return Key::Delete;
    default:
        return Key::None;
    }
}

} // namespace KeyCodes
