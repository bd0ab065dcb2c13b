#include "app/savedsetslist.h"

#include "app/key.h"
#include "app/notifier.h"
#include "app/savedsetsession.h"
#include "ini/wseerror.h"
#include "saved/savedsetstore.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QScopedValueRollback>

using namespace Qt::StringLiterals;

namespace {

constexpr int settleMs = 100;
constexpr qsizetype labelColumns = 34; // what the details label shows of a line, as wide as its details

// Lines of whole words, each ended by CR LF as the details are: the label does not wrap.
QString wrapped(const QString &text)
{
    QString out;
    qsizetype line = 0;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (line > 0 && line + 1 + word.size() > labelColumns) {
            out += u"\r\n"_s;
            line = 0;
        } else if (line > 0) {
            out += u' ';
            ++line;
        }
        out += word;
        line += word.size();
    }
    return out + u"\r\n"_s;
}

} // namespace

SavedSetsList::SavedSetsList(SavedSetSession &session, QObject *parent)
    : QObject(parent), m_session(session), m_store(session.store())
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

void SavedSetsList::open()
{
    if (m_state == State::Absent)
        reset();
    m_store.refresh();
    FillList();
    showReadProblem();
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
    // A link's target is replaced in its own folder.
    for (const QString &folder : {QFileInfo(file).absolutePath(), QFileInfo(m_store.writtenFile()).absolutePath()}) {
        if (!m_watcher->directories().contains(folder))
            m_watcher->addPath(folder);
    }
    if (!m_watcher->files().contains(file) && QFileInfo::exists(file))
        m_watcher->addPath(file);
}

// A file that could not be read is said in the label, where the details would stand.
void SavedSetsList::showReadProblem()
{
    const QString problem = m_store.readProblem();
    if (!problem.isEmpty()) {
        setInfo(wrapped(u"The saved sets could not be read: %1."_s.arg(problem)));
        m_showsProblem = true;
    } else if (m_showsProblem) {
        setInfo(initialInfo());
        m_showsProblem = false;
    }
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
    return m_count == 0 ? QStringList() : (m_store.names() + m_waiting).mid(0, m_count);
}

QString SavedSetsList::name(qint16 k) const
{
    const qint16 written = qint16(m_count - m_waiting.size());
    if (k >= written && k < m_count)
        return m_waiting.at(k - written);
    return k >= 0 && k < m_count ? m_store.name(k) : QString();
}

SavedSetsList::RowState SavedSetsList::rowState(qint16 k) const
{
    if (k < 0 || k >= m_count || m_store.unwrittenCount() == 0)
        return RowState::Written;
    if (k >= m_count - m_waiting.size())
        return RowState::SaveWaits;
    if (m_store.deleteWaits(k))
        return RowState::DeleteWaits;
    return m_store.saveWaits(k) ? RowState::SaveWaits : RowState::Written;
}

QString SavedSetsList::waitingText(RowState state)
{
    switch (state) {
    case RowState::SaveWaits:
        return u"Not written yet: this save waits for the next save or delete that can be written."_s;
    case RowState::DeleteWaits:
        return u"Its delete waits for the next save or delete that can be written."_s;
    case RowState::Written:
        break;
    }
    return QString();
}

// A waiting save's own row holds no set of the file yet: nothing there to load or delete.
bool SavedSetsList::refuseWaitingRow() const
{
    if (m_selection < m_count - m_waiting.size())
        return false;
    m_session.notifier()
        .showMessage(u"\"%1\" is not written yet: it can be loaded or deleted once it is."_s.arg(name(m_selection)),
                     Notifier::Information, u"Saved sets"_s);
    return true;
}

// The store read the file again or changed it: the list shows it as it is now.
void SavedSetsList::storeChanged()
{
    if (m_state != State::Shown || m_ownChange)
        return; // the next opening fills the list, or the change in hand does
    const qint16 was = m_selection;
    const SavedSetStore::NamesChange change = m_store.lastNamesChange();
    showChange(change);
    setSelection(-1);
    showReadProblem();
    if (was >= 0) {
        const std::optional<qint16> k = selectedNow(was, change);
        if (k)
            select(*k);
    }
}

// The set that was selected, where it stands now: the same set (name and parameters), else
// the set of its name at its new row (changed elsewhere), else the first of its name.
std::optional<qint16> SavedSetsList::selectedNow(qint16 was, SavedSetStore::NamesChange change) const
{
    using Change = SavedSetStore::NamesChange;
    qint16 near = was; // where one row gone or come before it moved it
    if (change.kind == Change::Removed && change.row < was)
        --near;
    else if (change.kind == Change::Inserted && change.row <= was)
        ++near;
    if (m_selectedSet) {
        if (const std::optional<qint16> same = m_store.find(*m_selectedSet, near))
            return same;
    }
    if (near < m_count && m_store.name(near) == m_selectedName)
        return near;
    const qint32 k = m_store.WSExists(m_selectedName);
    return k >= 0 ? std::optional<qint16>(qint16(k)) : std::nullopt;
}

void SavedSetsList::reset()
{
    m_count = 0;
    m_waiting.clear();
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
    const QStringList waiting = m_store.waitingNewNames();
    const bool sameWaiting = waiting.isEmpty() && m_waiting.isEmpty();
    m_count = qint16(m_count - m_waiting.size());
    m_waiting = waiting;
    const auto now = qint16(m_store.count() + waiting.size());
    const bool oneRow = sameWaiting
                        && ((change.kind == Change::Removed && now == m_count - 1)
                            || (change.kind == Change::Inserted && now == m_count + 1)
                            || ((change.kind == Change::Renamed || change.kind == Change::None) && now == m_count));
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
    if (k >= m_count - m_waiting.size()) {
        m_selectedName = name(k);
        m_selectedSet.reset();
        setInfo(u"Name: %1\r\n\r\n%2\r\n"_s.arg(name(k), waitingText(RowState::SaveWaits)));
    } else if (k >= 0) {
        m_selectedName = m_store.name(k);
        m_selectedSet = m_store.identityAt(k);
        setInfo(m_session.details(k));
    }
}

void SavedSetsList::loadClick()
{
    if (m_selection < 0 || refuseWaitingRow())
        return;
    if (m_session.load(m_selection))
        setState(State::Hidden);
}

void SavedSetsList::deleteClick()
{
    const qint16 k = m_selection;
    if (k < 0 || refuseWaitingRow() || !m_session.mayDelete())
        return;
    // Taken before the question: while it is open the list may follow another program's
    // change, and the answer is about the set the question named.
    const std::optional<SavedSetAction> deletion = m_store.deletionOf(k);
    if (!deletion || !confirmed(deletion->name))
        return;
    bool removed = false;
    {
        // Refilled once, here, rather than also as a change of the store's, which would keep
        // a selection this list drops.
        const QScopedValueRollback ownChange(m_ownChange, true);
        removed = m_session.remove(*deletion);
        showChange(m_store.lastNamesChange());
        setSelection(-1);
        showReadProblem();
    }
    if (removed && m_store.lastOutcome().waitingWritten > 0) {
        m_session.notifier().showMessage(u"\"%1\" deleted%2"_s.arg(deletion->name, m_store.waitingWrittenNote()),
                                         Notifier::Information, u"Delete"_s);
    }
    if (!removed)
        return;
    if (const std::optional<QString> name = m_store.undoableDelete())
        emit deleted(*name);
}

void SavedSetsList::undoDelete()
{
    const std::optional<QString> name = m_store.undoableDelete();
    if (!name)
        return;
    const QScopedValueRollback ownChange(m_ownChange, true);
    const std::optional<bool> atItsPlace = m_session.undoDelete();
    if (!atItsPlace)
        return;
    showChange(m_store.lastNamesChange());
    setSelection(-1);
    emit restored(*name, *atItsPlace);
}

bool SavedSetsList::confirmed(const QString &name) const
{
    return m_session.notifier().showMessage(SavedSetSession::deleteQuestion(name), Notifier::Question, u"Delete"_s);
}

void SavedSetsList::keyUp(int keyCode)
{
    if (keyCode == Key::Delete)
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
