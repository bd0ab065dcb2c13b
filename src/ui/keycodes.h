// The one place where Qt's keys become the key codes the windows' logic handles: Enter
// (13) for the editor's key preview, Delete (46) for the saved-sets list; 0 for the rest.
#pragma once

#include "app/editor.h"
#include "app/savedsetslist.h"

#include <Qt>

namespace KeyCodes {

inline int fromQt(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Editor::EnterKey;
    case Qt::Key_Delete:
        return SavedSetsList::DeleteKey;
    default:
        return 0;
    }
}

} // namespace KeyCodes
