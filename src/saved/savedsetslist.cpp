#include "savedsetslist.h"

#include "editor.h"
#include "notifier.h"
#include "savedsetstore.h"
#include "wseerror.h"

#include <QFileInfo>
#include <QScopedValueRollback>
#include <QFileSystemWatcher>

namespace {

constexpr int settleMs = 100;

} // namespace

SavedSetsList::SavedSetsList(Editor &editor, SavedSetStore &store, QObject *parent)
    : QObject(parent), m_editor(editor), m_store(store)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(settleMs);
    connect(&m_settle, &QTimer::timeout, this, &SavedSetsList::fileMayHaveChanged);
    connect(&m_store, &SavedSetStore::changed, this, &SavedSetsList::storeChanged);
}

QString SavedSetsList::initialInfo()
{
    return QStringLiteral("[no weapon set selected]");
}

QString SavedSetsList::deleteQuestion(const QString &name)
{
    return QStringLiteral("Are you sure to delete \"") + name + QStringLiteral("\"?");
}

void SavedSetsList::open()
{
    if (m_state == State::Absent)
        reset();
    m_store.refresh();
    FillList();
    setState(State::Shown);
    follow();
}

// The file and its folder: a save renames a new file over the old one, which ends the
// watch on the file itself.
void SavedSetsList::follow()
{
    if (!m_watcher) {
        m_watcher = new QFileSystemWatcher(this);
        // Not restarted by later changes: a file changed without pause is still shown.
        const auto settle = [this] {
            if (!m_settle.isActive())
                m_settle.start();
        };
        connect(m_watcher, &QFileSystemWatcher::fileChanged, this, settle);
        connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, settle);
    }
    const QString file = m_store.filePath();
    const QString folder = QFileInfo(file).absolutePath();
    if (!m_watcher->directories().contains(folder))
        m_watcher->addPath(folder);
    if (!m_watcher->files().contains(file) && QFileInfo::exists(file))
        m_watcher->addPath(file);
}

void SavedSetsList::fileMayHaveChanged()
{
    if (m_state != State::Shown)
        return;
    follow();
    m_store.refresh();
}

// The store read the file again or changed it: the list shows it as it is now.
void SavedSetsList::storeChanged()
{
    if (m_state != State::Shown || m_ownChange)
        return; // the next opening fills the list, or the change in hand does
    const bool hadSelection = m_selection >= 0;
    const QString selected = hadSelection ? m_items.value(m_selection) : QString();
    FillList();
    if (!hadSelection)
        return;
    const qint32 k = m_store.WSExists(selected);
    if (k >= 0)
        select(qint16(k));
}

void SavedSetsList::reset()
{
    m_items.clear();
    emit itemsChanged();
    setSelection(-1);
    setInfo(initialInfo());
}

// Opening the window must not fail here: the names come from one pass over the slots,
// which raises nothing.
void SavedSetsList::FillList()
{
    showNames(m_store.names());
    setSelection(-1);
}

// The names as they are now, told as the one row that went, came or changed when that is
// all that differs (a delete, a save, a change elsewhere), so that a view of thousands of
// sets updates one row; any other difference renews the whole list.
void SavedSetsList::showNames(QStringList names)
{
    const qsizetype before = m_items.size();
    const qsizetype after = names.size();
    qsizetype head = 0;
    while (head < before && head < after && m_items[head] == names[head])
        ++head;
    qsizetype tail = 0;
    while (tail < before - head && tail < after - head && m_items[before - 1 - tail] == names[after - 1 - tail])
        ++tail;
    const qsizetype gone = before - head - tail;
    const qsizetype come = after - head - tail;
    m_items = std::move(names);
    if (gone == 0 && come == 0)
        return;
    if (gone == 1 && come == 0)
        emit itemRemoved(int(head));
    else if (gone == 0 && come == 1)
        emit itemInserted(int(head));
    else if (gone == 1 && come == 1)
        emit itemRenamed(int(head));
    else
        emit itemsChanged();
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
    // Refilled once, here, rather than also as a change of the store's, which would keep
    // a selection this list drops.
    const QScopedValueRollback ownChange(m_ownChange, true);
    if (!m_store.removeShown(k))
        return;
    // The one name that went, when nothing else changed: no pass over thousands of names.
    if (const std::optional<qint16> at = m_store.lastDeleteAlone()) {
        m_items.removeAt(*at);
        emit itemRemoved(*at);
        setSelection(-1);
        return;
    }
    FillList();
}

bool SavedSetsList::confirmed(qint16 k) const
{
    return m_editor.notifier().showMessage(deleteQuestion(m_items.at(k)), Notifier::Question, QStringLiteral("Delete"));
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
