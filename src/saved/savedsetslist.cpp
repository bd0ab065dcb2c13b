#include "savedsetslist.h"

#include "editor.h"
#include "notifier.h"
#include "savedsetstore.h"
#include "wseerror.h"

SavedSetsList::SavedSetsList(Editor &editor, SavedSetStore &store, QObject *parent)
    : QObject(parent), m_editor(editor), m_store(store)
{
}

QString SavedSetsList::initialInfo()
{
    return QStringLiteral("[no weapon set selected]");
}

void SavedSetsList::open()
{
    if (m_state == State::Absent)
        reset();
    FillList();
    setState(State::Shown);
}

void SavedSetsList::reset()
{
    m_items.clear();
    emit itemsChanged();
    setSelection(-1);
    setInfo(initialInfo());
}

// Opening the window must not fail here: a step that fails is skipped.
void SavedSetsList::FillList()
{
    m_items.clear();
    const qint16 n = m_store.count();
    for (qint32 k = 0; k < n; ++k) {
        try {
            m_items.append(m_store.name(qint16(k)));
        } catch (const WseError &) {
        }
    }
    emit itemsChanged();
    setSelection(-1);
}

void SavedSetsList::select(qint16 k)
{
    if (k < -1 || k >= m_items.size())
        return;
    setSelection(k);
    if (k >= 0)
        setInfo(m_store.details(k));
}

void SavedSetsList::loadClick()
{
    if (m_selection < 0)
        return;
    if (m_store.load(m_selection))
        setState(State::Hidden);
}

void SavedSetsList::deleteClick()
{
    const qint16 k = m_selection;
    if (k < 0 || !m_store.mayDelete() || !confirmed(k))
        return;
    if (m_store.remove(k))
        FillList();
}

bool SavedSetsList::confirmed(qint16 k) const
{
    const QString text = QStringLiteral("Are you sure to delete \"") + m_items.at(k) + QStringLiteral("\"?");
    return m_editor.notifier().showMessage(text, Notifier::Question, QStringLiteral("Delete"));
}

void SavedSetsList::keyUp(int keyCode)
{
    if (keyCode == DeleteKey)
        deleteClick();
}

void SavedSetsList::closedByUser()
{
    reset();
    setState(State::Absent);
}

void SavedSetsList::setSelection(qint16 k)
{
    if (m_selection == k)
        return;
    m_selection = k;
    emit selectionChanged();
}

void SavedSetsList::setInfo(const QString &text)
{
    if (m_info == text)
        return;
    m_info = text;
    emit infoChanged();
}

void SavedSetsList::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
}
