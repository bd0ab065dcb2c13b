#include "ui/savedsetswindowholder.h"

#include "app/savedsetslist.h"
#include "ui/savedsetswindow.h"

#include <QGuiApplication>

SavedSetsWindowHolder::SavedSetsWindowHolder(SavedSetsList &savedSets, Notifier &notifier, QWidget &owner)
    : m_savedSets(savedSets), m_notifier(notifier), m_owner(owner)
{
}

SavedSetsWindowHolder::~SavedSetsWindowHolder() = default;

void SavedSetsWindowHolder::follow()
{
    switch (m_savedSets.state()) {
    case SavedSetsList::State::Absent:
        if (m_window)
            m_closedWindow = std::move(m_window);
        break;
    case SavedSetsList::State::Shown:
        if (!m_window) {
            m_closedWindow.reset();
            // A tool window of the editor: above it, out of the taskbar, and still modeless.
            m_window = std::make_unique<SavedSetsWindow>(m_savedSets, m_notifier, &m_owner);
        }
        // A minimised window comes back and takes the focus. Wayland tells no client that
        // its window was minimised, has no request to undo it, and gives the focus to a
        // window as it appears: there the window is shown anew.
        if (m_window->isMinimized() || QGuiApplication::platformName().startsWith(u"wayland"))
            m_window->hide();
        m_window->showNormal();
        m_window->raise();
        m_window->activateWindow();
        break;
    case SavedSetsList::State::Hidden:
        if (m_window)
            m_window->hide();
        break;
    }
}

void SavedSetsWindowHolder::hide()
{
    if (m_window)
        m_window->hide();
}
