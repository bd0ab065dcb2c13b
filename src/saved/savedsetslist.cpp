#include "savedsetslist.h"

#include "editor.h"
#include "notifier.h"
#include "savedsetstore.h"
#include "wseerror.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QScopedValueRollback>

using namespace Qt::StringLiterals;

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
    return u"[no weapon set selected]"_s;
}

QString SavedSetsList::deleteQuestion(const QString &name)
{
    return u"Are you sure to delete \""_s + name + u"\"?"_s;
}

void SavedSetsList::open()
{
    if (m_state == State::Absent)
        reset();
    m_store.refresh();
    FillList();
    setState(State::Shown);
    if (m_followsFile)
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

QStringList SavedSetsList::items() const
{
    return m_count == 0 ? QStringList() : m_store.names().mid(0, m_count);
}

QString SavedSetsList::name(qint16 k) const
{
    return k >= 0 && k < m_count ? m_store.name(k) : QString();
}

// The store read the file again or changed it: the list shows it as it is now.
void SavedSetsList::storeChanged()
{
    if (m_state != State::Shown || m_ownChange)
        return; // the next opening fills the list, or the change in hand does
    const bool hadSelection = m_selection >= 0;
    const QString selected = m_selectedName;
    showChange(m_store.lastNamesChange());
    setSelection(-1);
    if (!hadSelection)
        return;
    const qint32 k = m_store.WSExists(selected);
    if (k >= 0)
        select(qint16(k));
}

void SavedSetsList::reset()
{
    m_count = 0;
    emit itemsChanged();
    setSelection(-1);
    setInfo(initialInfo());
}

// Opening the window must not fail here: a count, no name read.
void SavedSetsList::FillList()
{
    showChange({});
    setSelection(-1);
}

// The one row that went, came or changed when that is all that differs (a delete, a save,
// a change elsewhere), so that a view of thousands of sets updates one row; any other
// difference renews the whole list.
void SavedSetsList::showChange(SavedSetStore::NamesChange change)
{
    using Change = SavedSetStore::NamesChange;
    const qint16 now = m_store.count();
    const bool oneRow = (change.kind == Change::Removed && now == m_count - 1)
                        || (change.kind == Change::Inserted && now == m_count + 1)
                        || ((change.kind == Change::Renamed || change.kind == Change::None) && now == m_count);
    m_count = now;
    if (!oneRow)
        emit itemsChanged();
    else if (change.kind == Change::Removed)
        emit itemRemoved(change.row);
    else if (change.kind == Change::Inserted)
        emit itemInserted(change.row);
    else if (change.kind == Change::Renamed)
        emit itemRenamed(change.row);
}

void SavedSetsList::select(qint16 k)
{
    if (k < -1 || k >= m_count)
        return;
    setSelection(k);
    if (k >= 0) {
        m_selectedName = m_store.name(k);
        setInfo(m_store.details(k));
    }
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
    showChange(m_store.lastNamesChange());
    setSelection(-1);
    if (const std::optional<QString> name = m_store.undoableDelete())
        emit deleted(*name);
}

void SavedSetsList::undoDelete()
{
    const std::optional<QString> name = m_store.undoableDelete();
    if (!name)
        return;
    const QScopedValueRollback ownChange(m_ownChange, true);
    const std::optional<bool> atItsPlace = m_store.undoDelete();
    if (!atItsPlace)
        return;
    showChange(m_store.lastNamesChange());
    setSelection(-1);
    emit restored(*name, *atItsPlace);
}

bool SavedSetsList::confirmed(qint16 k) const
{
    return m_editor.notifier().showMessage(deleteQuestion(m_store.name(k)), Notifier::Question, u"Delete"_s);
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
