// The saved-sets window as the saved-sets logic's state says: made when it is first shown,
// a tool window of its owner; hidden; discarded once the user has closed it.
#pragma once

#include <memory>

class Notifier;
class QWidget;
class SavedSetsList;
class SavedSetsWindow;

class SavedSetsWindowHolder
{
public:
    // The owner is the main window, which outlives the holder's windows.
    SavedSetsWindowHolder(SavedSetsList &savedSets, Notifier &notifier, QWidget &owner);
    ~SavedSetsWindowHolder();

    // Makes, shows, hides or discards the window as the saved-sets logic's state is now.
    void follow();
    // The owner closes: the window, if there is one, goes out of sight with it.
    void hide();

private:
    SavedSetsList &m_savedSets;
    Notifier &m_notifier;
    QWidget &m_owner;
    std::unique_ptr<SavedSetsWindow> m_window;
    // A window the user closed; it cannot be deleted inside its own close event, so it goes
    // at the next opening or with the holder.
    std::unique_ptr<SavedSetsWindow> m_closedWindow;
};
