#include "saved/savedsetstore.h"

#include "codegen/codegenerator.h"

#include "app/editor.h"
#include "app/notifier.h"
#include "app/programinfo.h"
#include "app/workingfolder.h"
#include "codegen/gamedatalayout.h"
#include "codegen/namerules.h"
#include "codegen/wholenumber.h"
#include "ini/ininame.h"
#include "ini/wseerror.h"
#include "saved/randomtext.h"
#include "saved/savedfilelock.h"
#include "saved/savedsetslots.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QScopedValueRollback>

#include <sys/stat.h>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

using GameDataLayout::SlotCount;

namespace {

QString saveTitle()
{
    return u"Save"_s;
}
QString deleteTitle()
{
    return u"Delete"_s;
}
QString loadTitle()
{
    return u"Load"_s;
}
constexpr int readAttempts = 5;     // a file that changes while it is read is read again so often
constexpr int linkHops = 40;        // as many links as the system follows in one path
constexpr qint64 staleCopyS = 3600; // a copy no live write has touched for an hour

// Names match without regard to case; asking by the lower-case form spares lower-casing
// "Saved" again in each of the many lookups that a delete or a lookup by name makes.
const QString &savedKey()
{
    static const QString lowered = IniName::lower(SavedSetStore::section());
    return lowered;
}

QString key(qint32 position)
{
    return QString::number(position);
}

// Whether a value holds the set as the store held it: the same parameters, stored alike.
bool holds(const IniValue &value, const SavedSetAction::Identity &set)
{
    return value.storedParameters() == set.parameters && value.joinedParameters() == set.joined;
}

QString codePoint(char32_t code)
{
    return u"U+"_s + QString::number(code, 16).toUpper().rightJustified(4, u'0');
}

// A character named so that the user sees which one it is, blanks and controls included.
QString describeCharacter(const QString &name, qsizetype at)
{
    char32_t code = name.at(at).unicode();
    QString shown = name.mid(at, 1);
    if (name.at(at).isHighSurrogate() && at + 1 < name.size() && name.at(at + 1).isLowSurrogate()) {
        code = QChar::surrogateToUcs4(name.at(at), name.at(at + 1));
        shown = name.mid(at, 2);
    }
    return u"the character \"%1\" (%2)"_s.arg(shown, codePoint(code));
}

// Why savedWS.ini would read the name back changed, or empty when it would not.
QString nameProblem(const QString &name)
{
    const NameRules::Problem problem = NameRules::problem(name, NameRules::SavedFile);
    switch (problem.kind) {
    case NameRules::Problem::None:
    case NameRules::Problem::TooLong: // the file has no limit
        return QString();
    case NameRules::Problem::LeadingBlank:
        return u"it begins with a blank, which is lost when savedWS.ini is read back"_s;
    case NameRules::Problem::Comma:
        return u"it holds a comma (\",\"), which savedWS.ini reads as the end of the name"_s;
    case NameRules::Problem::Semicolon:
        return u"it holds a semicolon (\";\"), which savedWS.ini reads as the start of a remark"_s;
    case NameRules::Problem::NotWindows1252:
        return u"it holds %1, which savedWS.ini cannot hold"_s.arg(describeCharacter(name, problem.at));
    case NameRules::Problem::Control:
        break;
    }
    switch (name.at(problem.at).unicode()) {
    case u'\t':
        return u"it holds a tab, which savedWS.ini reads as the start of a remark"_s;
    case u'\r':
        return u"it holds a carriage return, which savedWS.ini reads as the end of a line"_s;
    case u'\n':
        return u"it holds a line feed, which savedWS.ini reads as the end of a line"_s;
    default:
        return u"it holds the control character %1, which the name box cannot hold and a "
               "terminal would act on"_s.arg(codePoint(name.at(problem.at).unicode()));
    }
}

} // namespace

SavedSetStore::SavedSetStore(Editor &editor, QObject *parent)
    : QObject(parent), m_editor(editor), m_boundary(editor.notifier())
{
}

QString SavedSetStore::section()
{
    return u"Saved"_s;
}

QString SavedSetStore::shownPath() const
{
    return QDir::toNativeSeparators(m_path);
}

// While a change is in hand the lock is held: what it tells waits for the lock's release.
void SavedSetStore::tell(const QString &text, const QString &title) const
{
    if (m_outcome) {
        m_outcome->notes.append({text, Notifier::Error, title});
        return;
    }
    m_editor.notifier().showMessage(text, Notifier::Error, title);
}

void SavedSetStore::pause(Moment moment) const
{
    if (m_testPause)
        m_testPause(moment);
}

// ---- the file ------------------------------------------------------------------------

void SavedSetStore::Load()
{
    m_path = WorkingFolder::savedFile(m_editor.folder());
    m_unwritten.clear();
    readFile();
    // The first lookup of a position builds the table of the section's names; here, at
    // start-up, rather than when the saved-sets window first opens and draws its rows.
    name(0);
    if (m_read.status == IniReadResult::Unreadable) {
        tell(u"The saved weapon sets in \"%1\" could not be read: %2. "
             "Saving is refused so that the file is not overwritten."_s.arg(shownPath(), m_read.reason),
             ProgramInfo::title());
    } else if (const QString problem = readProblem(); !problem.isEmpty()) {
        tell(u"The saved weapon sets in \"%1\" could not be read: %2. Nothing can be saved until it is "
             "moved away."_s.arg(shownPath(), problem),
             ProgramInfo::title());
    }
}

QString SavedSetStore::readProblem() const
{
    if (m_read.status == IniReadResult::Unreadable)
        return m_read.reason;
    const QFileInfo info(m_path);
    if (info.exists() && !info.isFile())
        return info.isDir() ? u"it is a folder, not a file"_s : u"it is not an ordinary file"_s;
    return QString();
}

// Only a read during which the file kept its version is taken: one that another program's
// write in place overlapped may hold half of each, and is read again.
void SavedSetStore::readFile()
{
    for (int attempt = 0; attempt < readAttempts; ++attempt) {
        const FileVersion before = FileVersion::of(m_path);
        readOnce();
        pause(Moment::Read);
        if (FileVersion::of(m_path) == before) {
            m_version = before;
            return;
        }
    }
    m_version = FileVersion(); // in doubt: the next look reads it again
    m_read.status = IniReadResult::Unreadable;
    m_read.reason = unsteadyReason();
}

QString SavedSetStore::unsteadyReason()
{
    return u"it kept changing while it was read, as when another program writes it in place"_s;
}

// Into a fresh document: a file without a header would leave the old one as it was.
void SavedSetStore::readOnce()
{
    clsINI fresh;
    m_read = fresh.ReadFile(m_path);
    if (!m_read.overflow.isEmpty()) {
        // What was read is kept, but writing it back would lose the rest of the file.
        m_read.status = IniReadResult::Unreadable;
        m_read.reason = WseError(WseError::Overflow, m_read.overflow).describe();
    }
    m_saved = std::move(fresh);
    m_names.reset();
    m_keptText.clear();
    QString problem;
    if (m_read.status == IniReadResult::Absent && writtenPath(&problem).isEmpty()) {
        m_read.status = IniReadResult::Unreadable; // a set saved now would go nowhere or anywhere
        m_read.reason = u"it "_s + problem;
    }
}

// The file a change writes: the path with its links followed, so that the lock, the copy and
// the rename go beside the file itself and a link stays a link. Empty, with the problem ("is a
// link to ..."), when a link leads nowhere.
QString SavedSetStore::writtenPath(QString *problem) const
{
    QString path = m_path;
    for (int hop = 0; hop < linkHops; ++hop) {
        const QFileInfo info(path);
        if (!info.isSymLink())
            return path;
        const QString target = info.symLinkTarget();
        if (!QFileInfo(target).exists() && !QFileInfo(target).isSymLink()) {
            *problem = u"is a link to \"%1\", which does not exist; restore that file or remove the link"_s
                           .arg(QDir::toNativeSeparators(target));
            return QString();
        }
        path = target;
    }
    *problem = u"is a link in a loop of links"_s;
    return QString();
}

QString SavedSetStore::writtenFile() const
{
    QString problem;
    const QString written = writtenPath(&problem);
    return written.isEmpty() ? m_path : written;
}

// The copies that writes killed before their rename left (QSaveFile names them after the
// file and six random letters and digits): removed under the lock once an hour old, when no
// write of ours can still be making one. Looked for at the first change and then hourly, so
// that a change of many saves in a row reads the folder once.
void SavedSetStore::removeStaleCopies(const QString &written)
{
    if (m_copiesLooked.isValid() && m_copiesLooked.elapsed() < staleCopyS * 1000 && m_copiesOf == written)
        return;
    m_copiesLooked.start();
    m_copiesOf = written;
    const QFileInfo file(written);
    const QString prefix = file.fileName() + u'.';
    const QDateTime old = QDateTime::currentDateTimeUtc().addSecs(-staleCopyS);
    const QFileInfoList copies = file.absoluteDir().entryInfoList({prefix + u"??????"_s},
                                                                  QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo &copy : copies) {
        if (isOwnCopyName(QStringView(copy.fileName()).mid(prefix.size())) && copy.lastModified().toUTC() < old)
            QFile::remove(copy.absoluteFilePath());
    }
}

// Six letters and digits that are no word ("backup", "Before") nor number ("202401"): a
// user's own copy is named so, a random name practically never.
bool SavedSetStore::isOwnCopyName(QStringView tail)
{
    if (tail.size() != 6)
        return false;
    bool digit = false;
    bool laterUpper = false;
    bool letter = false;
    for (qsizetype i = 0; i < tail.size(); ++i) {
        const char16_t c = tail[i].unicode();
        const bool isDigit = c >= u'0' && c <= u'9';
        const bool isUpper = c >= u'A' && c <= u'Z';
        if (!isDigit && !isUpper && !(c >= u'a' && c <= u'z'))
            return false;
        digit = digit || isDigit;
        letter = letter || !isDigit;
        laterUpper = laterUpper || (isUpper && i > 0);
    }
    return letter && (digit || laterUpper);
}

// True when the file was read again.
bool SavedSetStore::readIfChanged()
{
    if (!m_version.mayHaveChanged(m_path))
        return false;
    readFile();
    return true;
}

// A version in doubt is read again although it may be the same: only a real change counts.
bool SavedSetStore::refresh()
{
    if (m_outcome || !m_version.mayHaveChanged(m_path))
        return false;
    const clsINI before = m_saved; // shares its text until the read replaces it
    const IniReadResult::Status status = m_read.status;
    readFile();
    if (m_saved.toBytes() == before.toBytes() && m_read.status == status)
        return false;
    m_namesChange = namesChange(before, m_saved);
    emit changed();
    return true;
}

// ---- lookups -------------------------------------------------------------------------

qint16 SavedSetStore::count() const
{
    return count(m_saved);
}

qint16 SavedSetStore::count(const clsINI &document)
{
    return document.SectionExists(savedKey()) ? document.GetValueCount(savedKey()) : qint16(0);
}

QString SavedSetStore::name(qint16 position) const
{
    return m_saved.INIGet(savedKey(), key(position), NameParameter, QString());
}

QStringList SavedSetStore::names() const
{
    QStringList names;
    for (QStringView name : nameViews(m_saved))
        names.append(name.toString());
    return names;
}

// The first value of a position's name is the set there, as the lookup by name finds it.
// Views into the document's text: one pass, nothing copied.
std::vector<QStringView> SavedSetStore::nameViews(const clsINI &document)
{
    const QList<IniValue> *values = document.ValueSlots(savedKey());
    const qint16 n = count(document);
    std::vector<QStringView> names(static_cast<size_t>(n));
    std::vector<bool> seen(static_cast<size_t>(n), false);
    for (qsizetype v = 0; v < (values ? values->size() : 0); ++v) {
        const IniValue &set = values->at(v);
        const qint32 position = SavedSetSlots::positionNamed(set.Name, n);
        if (position < 0 || seen[size_t(position)])
            continue;
        seen[size_t(position)] = true;
        if (set.storedParameters() >= NameParameter)
            names[size_t(position)] = set.parameterView(NameParameter - 1);
    }
    return names;
}

// The one row in which the names differ, when that is all.
SavedSetStore::NamesChange SavedSetStore::namesChange(const clsINI &before, const clsINI &after)
{
    const std::vector<QStringView> old = nameViews(before);
    const std::vector<QStringView> now = nameViews(after);
    const size_t shorter = std::min(old.size(), now.size());
    size_t head = 0;
    while (head < shorter && old[head] == now[head])
        ++head;
    size_t tail = 0;
    while (tail < shorter - head && old[old.size() - 1 - tail] == now[now.size() - 1 - tail])
        ++tail;
    const size_t gone = old.size() - head - tail;
    const size_t come = now.size() - head - tail;
    const auto row = qint16(head);
    if (gone == 0 && come == 0)
        return {NamesChange::None, -1};
    if (gone == 1 && come == 0)
        return {NamesChange::Removed, row};
    if (gone == 0 && come == 1)
        return {NamesChange::Inserted, row};
    if (gone == 1 && come == 1)
        return {NamesChange::Renamed, row};
    return {};
}

SavedSetSlots SavedSetStore::currentSlots() const
{
    return SavedSetSlots(m_saved, savedKey(), count());
}

// One pass over the slots in the order they are stored finds the first set of that name, as
// the lookups by position would: the first value of each number is the set at that position.
// A hole (a position without a set, or one without a name) compares as a fresh random text,
// so that it practically never matches, not even the empty name; the text is drawn only for
// the holes before the set found, which gives the same answers cheaply.
qint32 SavedSetStore::WSExists(const QString &name) const
{
    const QList<IniValue> *values = m_saved.ValueSlots(savedKey());
    if (!values)
        return -1; // no section "Saved": no saved sets
    const qint16 n = count();
    enum Seen : quint8 { Unseen, Nameless, Named };
    std::vector<Seen> seen(size_t(n), Unseen);
    qint32 found = n;
    for (const IniValue &set : *values) {
        const qint32 position = SavedSetSlots::positionNamed(set.Name, n);
        if (position < 0 || seen[size_t(position)] != Unseen)
            continue;
        seen[size_t(position)] = set.storedParameters() >= NameParameter ? Named : Nameless;
        if (seen[size_t(position)] == Named && position < found && set.parameterView(NameParameter - 1) == name)
            found = position;
    }
    for (qint32 i = 0; i < found; ++i) {
        if (seen[size_t(i)] != Named && RandomText(8, 1, 1, 0) == name)
            return i;
    }
    return found < n ? found : -1;
}

// The count includes the free slots that lines starting with "=" leave, so when every
// name "0" to count-1 is there, each slot holds one of them exactly once.
QString SavedSetStore::gapProblem() const
{
    return gapProblem(currentSlots());
}

QString SavedSetStore::gapProblem(const SavedSetSlots &sets)
{
    return gapProblem(sets.firstMissing(), sets.count());
}

QString SavedSetStore::gapProblem(qint32 missing, qint16 count)
{
    if (missing < 0)
        return QString();
    return u"section \"Saved\" counts %1 entries but has no saved set numbered %2 "
           "(a gap in the numbers, a number used twice or a line that starts with \"=\")"_s.arg(count)
               .arg(missing);
}

// ---- the rules of a change -----------------------------------------------------------

// A store that could not be read whole is never overwritten: the file may hold sets we do
// not know, or lines that a rewrite would drop without a word.
QString SavedSetStore::unwritableReason() const
{
    if (m_read.status == IniReadResult::Unreadable)
        return u"it could not be read (%1)"_s.arg(m_read.reason);
    if (const QString text = unwritableText(); !text.isEmpty())
        return text;
    if (m_read.skippedLines == 0)
        return QString();
    if (m_saved.GetSectionCount() == 0)
        return u"it is not empty, but nothing in it could be read (is it in another encoding?)"_s;
    return u"its line %1 (\"%2\") is not one the editor understands, and writing the file would "
           "drop it%3. Mend or remove that line first"_s.arg(m_read.firstSkipped.number)
               .arg(m_read.firstSkipped.text, m_read.skippedLines == 2 ? u" and 1 more such line"_s
                                              : m_read.skippedLines > 2
                                                  ? u" and %1 more such lines"_s.arg(m_read.skippedLines - 1)
                                                  : QString());
}

// Read as UTF-8, the file may hold what it is written back without (it is written in
// Windows-1252, as every program that reads it expects): a "?" would stand for it.
QString SavedSetStore::unwritableText() const
{
    if (!m_read.utf8)
        return QString();
    const std::optional<IniUnencodable> found = m_saved.FirstUnencodable();
    if (!found)
        return QString();
    const QString character = describeCharacter(found->text, found->at);
    if (IniName::lower(found->section) == savedKey() && !found->value.isEmpty()) {
        return u"its saved set %1 (\"%2\") holds %3, which savedWS.ini, written in Windows-1252, "
               "cannot hold; rename that set in the file first"_s
                   .arg(found->value, m_saved.INIGet(savedKey(), found->value, NameParameter), character);
    }
    return u"section [%1]%2 holds %3, which savedWS.ini, written in Windows-1252, cannot hold"_s
        .arg(found->section, found->value.isEmpty() ? QString() : u", value \"%1\","_s.arg(found->value), character);
}

bool SavedSetStore::refuseUnwritable(const QString &title) const
{
    const QString why = unwritableReason();
    if (why.isEmpty())
        return false;
    if (m_read.status == IniReadResult::Unreadable && m_read.reason == unsteadyReason()) {
        // "it kept changing ...": the file did.
        tell(u"Nothing was changed: \"%1\" %2; try again when that program is done."_s.arg(shownPath(),
                                                                                           m_read.reason.mid(3)),
             title);
        return true;
    }
    tell(u"\"%1\" is left as it is: %2. Move it away to start a new store of saved sets."_s.arg(shownPath(), why),
         title);
    return true;
}

bool SavedSetStore::refuseName(const QString &name) const
{
    const QString why = nameProblem(name);
    if (why.isEmpty())
        return false;
    tell(u"The name \"%1\" cannot be saved: %2. Nothing was changed."_s.arg(name, why), saveTitle());
    return true;
}

// A new set becomes value "n"; a full section or names with gaps would lose it.
bool SavedSetStore::refuseNewSet(const QString &name) const
{
    if (count() >= MaxSets) {
        tellFull(name);
        return true;
    }
    const QString gap = m_names ? gapProblem(m_names->firstMissing(), m_names->count()) : gapProblem();
    if (gap.isEmpty())
        return false;
    tell(u"\"%1\" cannot be saved into \"%2\": %3. Nothing was changed; "
         "number its sets from 0 without gaps to save again."_s.arg(name, shownPath(), gap),
         saveTitle());
    return true;
}

// What the file holds, counted without the sets this change added before this one.
void SavedSetStore::tellFull(const QString &name) const
{
    // One arg() for all: a name may hold "%3" itself.
    if (m_addedHere == 0) {
        tell(u"\"%1\" cannot be saved: \"%2\" already holds %3 saved sets, the most it can keep. "
             "Delete a set first."_s.arg(name, shownPath(), QString::number(count())),
             saveTitle());
        return;
    }
    const QString before = m_addedHere == 1 ? u"the new set"_s : u"the %1 new sets"_s.arg(m_addedHere);
    tell(u"\"%1\" cannot be saved: \"%2\" holds %3 saved sets, and with %4 this change saves before it, "
         "it would hold %5, the most it can keep. Nothing was saved; delete sets first."_s
             .arg(name, shownPath(), QString::number(m_countBefore), before, QString::number(count())),
         saveTitle());
}

bool SavedSetStore::mayDelete() const
{
    return mayDelete(currentSlots());
}

bool SavedSetStore::mayDelete(const SavedSetSlots &sets) const
{
    if (refuseUnwritable(deleteTitle()))
        return false;
    const QString gap = gapProblem(sets);
    if (gap.isEmpty())
        return true;
    tell(u"Nothing was deleted: in \"%1\", %2. Deleting would move the wrong sets; "
         "number its sets from 0 without gaps first."_s.arg(shownPath(), gap),
         deleteTitle());
    return false;
}

// ---- transactions --------------------------------------------------------------------

// One change of savedWS.ini, told only once the lock is released: no message box stands
// open while other programs wait for the lock, and no read of the file runs in between.
bool SavedSetStore::transact(const QString &title, const QList<SavedSetAction> &actions)
{
    SavedSetOutcome outcome;
    {
        const QScopedValueRollback collecting(m_outcome, &outcome);
        outcome.kind = transactLocked(title, actions, outcome);
    }
    m_lastOutcome = outcome;
    if (outcome.changed)
        emit changed();
    for (const SavedSetOutcome::Note &note : std::as_const(outcome.notes))
        m_editor.notifier().showMessage(note.text, note.style, note.title);
    return outcome.kind == SavedSetOutcome::Stored;
}

// Under the lock, the file as it is now, the actions that could not be written before and
// then these applied to it in order, the whole written back. A failed write reads the file
// back and keeps the applied actions, so that a stale document is never written.
SavedSetOutcome::Kind SavedSetStore::transactLocked(const QString &title, const QList<SavedSetAction> &actions,
                                                    SavedSetOutcome &outcome)
{
    QString linkProblem;
    const QString written = writtenPath(&linkProblem);
    if (written.isEmpty()) {
        tell(u"Nothing was changed: \"%1\" %2."_s.arg(shownPath(), linkProblem), title);
        return SavedSetOutcome::Refused;
    }
    SavedFileLock lock(written);
    switch (lock.acquire(m_lockWait)) {
    case SavedFileLock::Outcome::Locked:
        break;
    case SavedFileLock::Outcome::Busy:
        tell(u"Nothing was changed: %1."_s.arg(lock.problem()), title);
        return SavedSetOutcome::Refused;
    case SavedFileLock::Outcome::Failed:
        // As a write that failed: the actions wait for the next change.
        m_unwritten += actions;
        if (m_unwritten.isEmpty())
            return SavedSetOutcome::Stored;
        tellNotWritten(title, lock.problem(), changeText(m_unwritten.last()));
        return SavedSetOutcome::Waiting;
    }
    pause(Moment::Locked);
    removeStaleCopies(written);
    // The document the list shows, kept only when the file is read again: a copy kept while
    // the document is edited would cost every change a deep copy.
    std::optional<clsINI> shown = m_saved;
    bool changedHere = readIfChanged();
    if (!changedHere)
        shown.reset();
    const bool onlyTheseActions = !changedHere && m_unwritten.isEmpty();
    m_namesChange = {};
    if (refuseUnwritable(title)) {
        outcome.changed = changedHere;
        return SavedSetOutcome::Refused;
    }
    QList<SavedSetAction> applied;
    bool done = true;
    indexNamesFor(actions);
    try {
        for (const SavedSetAction &waiting : std::as_const(m_unwritten)) {
            if (apply(waiting, false))
                applied.append(waiting);
        }
        // The user's change is all or nothing: its first refusal is enough to tell.
        for (qsizetype i = 0; done && i < actions.size(); ++i)
            done = apply(actions[i], true);
    } catch (const WseError &e) {
        // Nothing of a change that stopped half-way is written; what waited still waits.
        tell(u"%1 stopped: %2."_s.arg(title, e.describe()), title);
        readFile();
        outcome.changed = true;
        return SavedSetOutcome::Refused;
    }
    m_names.reset();
    if (!done) {
        // The user's change is all or nothing: a refused part leaves the file as it is.
        readFile();
        outcome.changed = true;
        return SavedSetOutcome::Refused;
    }
    m_unwritten.clear(); // one that no longer applies has been told, and goes
    const qsizetype waited = applied.size();
    applied += actions;
    if (!applied.isEmpty()) {
        if (writeDocument(title, changeText(applied.last()), written)) {
            changedHere = true;
            outcome.waitingWritten = waited;
            if (applied.last().kind == SavedSetAction::Delete)
                m_lastDeleted = m_deleteUndo; // undoable once on disk
            if (onlyTheseActions && applied.size() == 1)
                m_namesChange = m_actionChange;
            else if (shown)
                m_namesChange = namesChange(*shown, m_saved);
        } else {
            readFile(); // as the file still is (a copy kept instead would cost every change a deep copy)
            m_unwritten = applied;
            changedHere = true;
        }
    }
    outcome.changed = changedHere;
    return m_unwritten.isEmpty() ? SavedSetOutcome::Stored : SavedSetOutcome::Waiting;
}

// A change of many saves finds their names in an index built once; one save scans the
// sets once, which costs less than building it.
void SavedSetStore::indexNamesFor(const QList<SavedSetAction> &actions)
{
    m_addedHere = 0;
    m_countBefore = count();
    m_names.reset();
    const auto isSave = [](const SavedSetAction &a) { return a.kind == SavedSetAction::Save; };
    if (std::count_if(m_unwritten.begin(), m_unwritten.end(), isSave)
            + std::count_if(actions.begin(), actions.end(), isSave)
        > 1)
        m_names.emplace(m_saved, savedKey(), count());
}

qint32 SavedSetStore::positionOf(const QString &name) const
{
    return m_names ? m_names->find(name) : WSExists(name);
}

QString SavedSetStore::changeText(const SavedSetAction &action)
{
    if (action.kind == SavedSetAction::Save)
        return u"The saved set \"%1\""_s.arg(action.name);
    if (action.kind == SavedSetAction::Restore)
        return u"The undo of the delete of \"%1\""_s.arg(action.name);
    return action.shown ? u"The delete of \"%1\""_s.arg(action.name)
                        : u"The delete of saved set %1"_s.arg(action.position);
}

// Applies one action to the document, telling why when it cannot be; `current` is the
// action the user has just asked for, the others waited after a failed write.
bool SavedSetStore::apply(const SavedSetAction &action, bool current)
{
    switch (action.kind) {
    case SavedSetAction::Save:
        return applySave(action, current);
    case SavedSetAction::Delete:
        return applyDelete(action);
    case SavedSetAction::Restore:
        return applyRestore(action);
    }
    return false;
}

// A set by its name: updated when the file holds it, else added as the next position.
bool SavedSetStore::applySave(const SavedSetAction &action, bool current)
{
    const qint32 k = positionOf(action.name);
    if (k >= 0) {
        m_saved.INISet(savedKey(), key(k), action.parameters);
        forgetKeptText(k);
        m_actionChange = {NamesChange::None, -1};
        if (current)
            m_doneMessages.append(u'"' + action.name + u"\" updated!"_s);
        return true;
    }
    if (refuseNewSet(action.name))
        return false;
    if (!m_saved.SectionExists(savedKey()))
        m_saved.AddSection(section()); // the name as it is written
    const qint16 n = count();
    if (const IniRefusal refused = m_saved.AddValue(savedKey(), key(n), action.parameters))
        tell(refused.message, QString());
    if (count() == n) {
        tell(u"\"%1\" could not be saved: \"%2\" refused the new set %3. Nothing was changed."_s.arg(action.name,
                                                                                                     shownPath(),
                                                                                                     key(n)),
             saveTitle());
        return false;
    }
    if (m_keptText.size() == size_t(n))
        m_keptText.push_back(KeptText::Unknown);
    else
        m_keptText.clear();
    ++m_addedHere;
    if (m_names)
        m_names->added(action.name);
    m_actionChange = {NamesChange::Inserted, n};
    if (current)
        m_doneMessages.append(u'"' + action.name + u"\" saved!"_s);
    return true;
}

bool SavedSetStore::applyDelete(const SavedSetAction &action)
{
    const SavedSetSlots sets = currentSlots();
    if (!mayDelete(sets))
        return false;
    const std::optional<qint16> at = placeOf(action, sets);
    if (!at && !action.shown) {
        tell(u"Nothing was deleted: \"%1\" holds no saved set %2 now."_s.arg(shownPath()).arg(action.position),
             deleteTitle());
        return false;
    }
    if (!at) {
        tell(u"Nothing was deleted: \"%1\" was changed or deleted by another program since it was shown; "
             "the list now shows the sets as they are."_s.arg(action.name),
             deleteTitle());
        return false;
    }
    m_deletedName = name(*at);
    m_deleteUndo = restoreAction(*at);
    m_actionChange = {NamesChange::Removed, *at};
    m_names.reset(); // the later sets move: the saves after it scan again
    deleteAt(*at, sets);
    return true;
}

// The set at position as stored, its place and the sets above it: what puts it back.
SavedSetAction SavedSetStore::restoreAction(qint16 position) const
{
    SavedSetAction action;
    action.kind = SavedSetAction::Restore;
    action.position = position;
    action.name = name(position);
    action.above = digestAbove(position);
    if (const std::optional<SavedSetAction::Identity> set = identityAt(position); set && set->parameters > 0) {
        for (const QString &parameter : set->joined.split(u','))
            action.parameters.append(parameter);
    }
    return action;
}

// The stored text of the sets at positions 0 to position-1, in one digest.
QByteArray SavedSetStore::digestAbove(qint16 position) const
{
    QCryptographicHash digest(QCryptographicHash::Sha1);
    const QList<IniValue> *values = m_saved.ValueSlots(savedKey());
    const SavedSetSlots sets = currentSlots();
    for (qint32 at = 0; at < position && values; ++at) {
        const qint16 slot = sets.slotOf(at);
        const QString text = slot >= 0 ? values->at(slot).joinedParameters().toString() : QString();
        digest.addData(QByteArrayView(reinterpret_cast<const char *>(text.utf16()), text.size() * 2));
        digest.addData(QByteArrayView("\n", 1));
    }
    return digest.result();
}

// Back at its position when the sets above it are as they were, the later sets moving up
// one; else after the last set.
bool SavedSetStore::applyRestore(const SavedSetAction &action)
{
    if (refuseNewSet(action.name))
        return false;
    const qint16 n = count();
    m_restoredInPlace = action.position <= n && digestAbove(action.position) == action.above;
    const qint16 at = m_restoredInPlace ? action.position : n;
    if (!m_saved.SectionExists(savedKey()))
        m_saved.AddSection(section());
    if (const IniRefusal refused = m_saved.AddValue(savedKey(), key(n), action.parameters)) {
        tell(refused.message, QString());
        return false;
    }
    if (at < n) {
        QList<qint16> upward = SavedSetSlots(m_saved, savedKey(), count()).slotsFrom(at);
        std::reverse(upward.begin(), upward.end());
        m_saved.ShiftParameters(savedKey(), upward);
        m_saved.INISet(savedKey(), key(at), action.parameters);
    }
    m_actionChange = {NamesChange::Inserted, at};
    return true;
}

std::optional<QString> SavedSetStore::undoableDelete() const
{
    return m_lastDeleted ? std::optional<QString>(m_lastDeleted->name) : std::nullopt;
}

std::optional<bool> SavedSetStore::undoDelete()
{
    if (!m_lastDeleted)
        return std::nullopt;
    const SavedSetAction restore = *m_lastDeleted;
    if (!transact(u"Undo"_s, {restore}))
        return std::nullopt;
    m_lastDeleted.reset();
    return m_restoredInPlace;
}

// Where the set to delete stands now: the position chosen when it still holds the set
// shown there, else the one position that holds exactly that set; none when it is gone or
// stands in several places.
std::optional<qint16> SavedSetStore::placeOf(const SavedSetAction &action, const SavedSetSlots &sets) const
{
    const qint16 n = sets.count();
    if (!action.shown)
        return action.position >= 0 && action.position < n ? std::optional<qint16>(action.position) : std::nullopt;
    // The table already knows the position's slot: no walk to find it.
    const qint16 slot = sets.slotOf(action.position);
    const QList<IniValue> *values = m_saved.ValueSlots(savedKey());
    if (slot >= 0 && values) {
        if (holds(values->at(slot), *action.shown))
            return action.position;
    }
    std::optional<qint16> found;
    int places = 0;
    const SavedSetSlots visited(m_saved, savedKey(), n, [&](qint32 at, const IniValue &set) {
        if (holds(set, *action.shown)) {
            found = qint16(at);
            ++places;
        }
    });
    return places == 1 ? found : std::nullopt;
}

std::optional<SavedSetAction::Identity> SavedSetStore::identityAt(qint16 position) const
{
    std::optional<SavedSetAction::Identity> identity;
    const QList<IniValue> *values = m_saved.ValueSlots(savedKey());
    if (!values)
        return identity;
    const QString k = key(position);
    // The first value of that name is the set at the position.
    for (const IniValue &set : *values) {
        if (set.Name == k) {
            identity = SavedSetAction::Identity{set.storedParameters(), set.joinedParameters().toString()};
            break;
        }
    }
    return identity;
}

// Writes the whole document over the file the path leads to; a failure is told. The version
// is the new file's own, so that a change another program makes right after shows.
bool SavedSetStore::writeDocument(const QString &title, const QString &change, const QString &written)
{
    struct stat status = {};
    const IoResult result = m_saved.WriteToFile(written, true, &status);
    if (result.ok) {
        pause(Moment::Written);
        m_version = FileVersion::written(status);
        m_remarksDropped = m_remarksDropped || m_read.remarkLines > 0;
        return true;
    }
    tellNotWritten(title, result.reason, change);
    return false;
}

void SavedSetStore::tellNotWritten(const QString &title, const QString &reason, const QString &change) const
{
    tell(u"\"%1\" could not be written: %2. %3"_s.arg(shownPath(), reason, m_unwrittenNote.arg(change)), title);
}

QString SavedSetStore::waitingWrittenNote() const
{
    const qsizetype n = m_lastOutcome.waitingWritten;
    if (n == 0)
        return QString();
    return n == 1 ? u" … and 1 waiting change was written."_s : u" … and %1 waiting changes were written."_s.arg(n);
}

bool SavedSetStore::writeUnwritten()
{
    return transact(saveTitle(), {});
}

bool SavedSetStore::mayClose()
{
    while (!m_unwritten.isEmpty()) {
        const QString text = u"%1 to the saved sets could not be written to \"%2\". Retry writes "
                             "them now; Discard closes the editor and loses them."_s
                                 .arg(m_unwritten.size() == 1 ? u"1 change"_s
                                                              : u"%1 changes"_s.arg(m_unwritten.size()),
                                      shownPath());
        switch (m_editor.notifier().askRetryDiscardCancel(text, saveTitle())) {
        case Notifier::Answer::Retry:
            writeUnwritten();
            break;
        case Notifier::Answer::Discard:
            m_unwritten.clear();
            return true;
        case Notifier::Answer::Cancel:
            return false;
        }
    }
    return true;
}

// ---- Save ----------------------------------------------------------------------------

bool SavedSetStore::saveClick()
{
    const QString name = m_editor.name();
    if (refuseName(name))
        return false;
    std::array<qint16, SlotCount> weapons;
    for (int i = 0; i < SlotCount; ++i)
        weapons[size_t(i)] = m_editor.weaponIndex(i);
    m_doneMessages.clear();
    if (!transact(saveTitle(), {saveAction(name, m_editor.setIndex(), weapons)}))
        return false;
    m_doneMessages.first() += waitingWrittenNote();
    tellDroppedRemarks();
    m_editor.notifier().showMessage(m_doneMessages.join(u"\n\n"_s), Notifier::Information, saveTitle());
    return true;
}

// The writer keeps no remarks; a hand-edited file loses its own at the first write, which
// the next Save's note says once.
void SavedSetStore::tellDroppedRemarks()
{
    if (!m_remarksDropped || m_remarksTold)
        return;
    m_remarksTold = true;
    m_doneMessages.append(u"The remarks in \"%1\" (lines starting with ;) are not kept: "
                          "the file is written without them."_s.arg(shownPath()));
}

SavedSetAction SavedSetStore::saveAction(const QString &name, qint16 set, const std::array<qint16, SlotCount> &weapons)
{
    SavedSetAction action;
    action.kind = SavedSetAction::Save;
    action.name = name;
    action.parameters = {name, set};
    for (const qint16 weapon : weapons)
        action.parameters.append(weapon);
    return action;
}

std::optional<QStringList> SavedSetStore::saveAll(const QList<SavedSet> &sets)
{
    QList<SavedSetAction> actions;
    for (const SavedSet &set : sets) {
        if (refuseName(set.name))
            return std::nullopt;
        actions.append(saveAction(set.name, set.set, set.weapons));
    }
    m_doneMessages.clear();
    if (!transact(saveTitle(), actions))
        return std::nullopt;
    tellDroppedRemarks();
    return m_doneMessages;
}

// ---- details and load ----------------------------------------------------------------

// The whole number a parameter holds, as a list position; nullopt when it is too large
// for one. Text that is no number reads as -1, as the number lookups give it.
std::optional<qint16> SavedSetStore::listPosition(qint16 position, qint16 parameter) const
{
    const double raw = m_saved.INIGetNumber(savedKey(), key(position), parameter, 0.0);
    try {
        return WholeNumber::round<qint16>(raw, QString());
    } catch (const WseError &) {
        return std::nullopt;
    }
}

QString SavedSetStore::numberText(qint16 position, qint16 parameter) const
{
    const std::optional<qint16> p = listPosition(position, parameter);
    return p ? QString::number(*p) : m_saved.INIGet(savedKey(), key(position), parameter);
}

// The text the list shows at the position the parameter names; -1 is a list without a
// selection where noneAllowed, and shows nothing.
QString SavedSetStore::itemText(const QStringList &items, qint16 position, qint16 parameter, bool noneAllowed,
                                const QString &kind) const
{
    const std::optional<qint16> p = listPosition(position, parameter);
    if (p && *p >= 0 && *p < items.size())
        return items.at(*p);
    if (p && *p == -1 && noneAllowed)
        return QString();
    return u"[%1 %2 is not in the list]"_s.arg(kind, numberText(position, parameter));
}

QString SavedSetStore::details(qint16 position) const
{
    const QString crlf = u"\r\n"_s;
    QString text = u"Name: "_s + name(position) + crlf;
    text += u"Replaces: "_s + itemText(m_editor.setItems(), position, SetParameter, false, u"set"_s) + crlf;
    text += crlf;
    for (int i = 0; i < SlotCount; ++i) {
        const auto parameter = qint16(FirstWeaponParameter + i);
        text += u"Weapon %1: "_s.arg(i + 1) + itemText(m_editor.weaponItems(), position, parameter, true, u"weapon"_s)
                + crlf;
    }
    return text;
}

// The numbers of the set that name no item of the editor's current lists.
QStringList SavedSetStore::missingItems(qint16 position) const
{
    QStringList missing;
    const std::optional<qint16> set = listPosition(position, SetParameter);
    if (!set || *set < 0 || *set >= m_editor.setItems().size())
        missing.append(u"weapon set %1"_s.arg(numberText(position, SetParameter)));
    for (int i = 0; i < SlotCount; ++i) {
        const auto parameter = qint16(FirstWeaponParameter + i);
        const std::optional<qint16> w = listPosition(position, parameter);
        if (!w || *w < -1 || *w >= m_editor.weaponItems().size())
            missing.append(u"weapon %1 (slot %2)"_s.arg(numberText(position, parameter)).arg(i + 1));
    }
    return missing;
}

bool SavedSetStore::load(qint16 position)
{
    m_lastLoadWhole = false;
    return m_boundary.run(
        loadTitle(),
        [&] {
            const QStringList missing = missingItems(position);
            if (!missing.isEmpty()) {
                tell(u"Saved set %1 (\"%2\") cannot be loaded: %3 has no %4. Nothing was changed."_s
                         .arg(key(position), name(position), m_editor.dataFileName(), missing.join(u" and no "_s)),
                     loadTitle());
                return false;
            }
            m_lastLoadWhole = putIntoEditor(position);
            return true;
        },
        loadTitle());
}

// As the saved-sets window loads: the set (its handling applies the set's name limit),
// then the replaced set's display name as the limit, the name, the weapons, the code.
// False when the set's handling or the code stopped on an error; the rest is done all the same.
bool SavedSetStore::putIntoEditor(qint16 position)
{
    const bool chosen = m_editor.setSetIndex(*listPosition(position, SetParameter));
    m_editor.setNameMaxLength(qint32(m_editor.setText().size()));
    m_editor.setName(name(position));
    for (int i = 0; i < SlotCount; ++i)
        m_editor.setWeaponIndex(i, *listPosition(position, qint16(FirstWeaponParameter + i)));
    const bool created = m_editor.CreateCodeClick();
    return chosen && created;
}

// ---- Delete --------------------------------------------------------------------------

std::optional<SavedSetAction> SavedSetStore::deletionOf(qint16 position) const
{
    if (position < 0 || position >= count())
        return std::nullopt;
    const std::optional<SavedSetAction::Identity> shown = identityAt(position);
    if (!shown)
        return std::nullopt;
    SavedSetAction action;
    action.kind = SavedSetAction::Delete;
    action.position = position;
    action.shown = shown;
    action.name = name(position);
    return action;
}

bool SavedSetStore::remove(const SavedSetAction &deletion)
{
    for (const SavedSetAction &waiting : std::as_const(m_unwritten)) {
        if (waiting.kind == SavedSetAction::Delete && waiting.shown && waiting.shown == deletion.shown) {
            tell(u"The delete of \"%1\" already waits to be written; it is written with the next save or "
                 "delete."_s.arg(deletion.name),
                 deleteTitle());
            return false;
        }
    }
    return transact(deleteTitle(), {deletion});
}

// The change itself refuses a file it may not delete from: no pass over the sets before it.
// A position the count holds but no set does is such a file, told at once.
bool SavedSetStore::removeShown(qint16 position)
{
    const std::optional<SavedSetAction> deletion = deletionOf(position);
    if (!deletion) {
        if (position >= 0 && position < count())
            mayDelete();
        return false;
    }
    return remove(*deletion);
}

bool SavedSetStore::deleteWaits(qint16 position) const
{
    bool any = false;
    for (const SavedSetAction &waiting : m_unwritten)
        any = any || (waiting.kind == SavedSetAction::Delete && waiting.shown);
    if (!any)
        return false;
    const std::optional<SavedSetAction::Identity> set = identityAt(position);
    for (const SavedSetAction &waiting : m_unwritten) {
        if (waiting.kind == SavedSetAction::Delete && waiting.shown && waiting.shown == set)
            return true;
    }
    return false;
}

bool SavedSetStore::saveWaits(qint16 position) const
{
    if (m_unwritten.isEmpty())
        return false;
    const QString shown = name(position);
    for (const SavedSetAction &waiting : m_unwritten) {
        if (waiting.kind == SavedSetAction::Save && waiting.name == shown && WSExists(shown) == position)
            return true;
    }
    return false;
}

QStringList SavedSetStore::waitingNewNames() const
{
    QStringList names;
    for (const SavedSetAction &waiting : m_unwritten) {
        if (waiting.kind == SavedSetAction::Save && !names.contains(waiting.name) && WSExists(waiting.name) < 0)
            names.append(waiting.name);
    }
    return names;
}

std::optional<qint16> SavedSetStore::find(const SavedSetAction::Identity &set, qint16 near) const
{
    SavedSetAction action;
    action.kind = SavedSetAction::Delete;
    action.position = near;
    action.shown = set;
    return placeOf(action, currentSlots());
}

std::optional<QString> SavedSetStore::removeAt(qint16 position)
{
    SavedSetAction action;
    action.kind = SavedSetAction::Delete;
    action.position = position;
    m_deletedName.reset();
    if (!transact(deleteTitle(), {action}))
        return std::nullopt;
    return m_deletedName;
}

// A set that moves down keeps its name and set as the text they are; its weapons pass
// through a number and back to text. That changes nothing for a set of ten parameters
// whose weapons are already the decimal text of their numbers: only the others are
// rewritten, in place, before every later set moves down one position.
// `sets` is the table of the document as it is: the one pass over the slots serves all.
void SavedSetStore::deleteAt(qint16 position, const SavedSetSlots &sets)
{
    const qint16 n = count();
    if (m_keptText.size() != size_t(n))
        m_keptText.assign(size_t(n), KeptText::Unknown);
    QList<qint32> rewrite;
    const QList<IniValue> &values = *m_saved.ValueSlots(savedKey());
    for (qint32 at = position + 1; at < n; ++at) {
        KeptText &kept = m_keptText[size_t(at)];
        if (kept == KeptText::Unknown)
            kept = keepsItsText(values.at(sets.slotOf(at))) ? KeptText::Keeps : KeptText::Rewritten;
        if (kept == KeptText::Rewritten)
            rewrite.append(at);
    }
    for (const qint32 at : rewrite) {
        giveWeaponsTheirNumbers(at);
        forgetKeptText(at);
    }
    m_saved.ShiftParameters(savedKey(), sets.slotsFrom(position));
    m_saved.DelValue(savedKey(), key(n - 1));
    m_keptText.erase(m_keptText.begin() + position);
}

// The set at position got new parameters: the next delete that moves it looks at them again.
void SavedSetStore::forgetKeptText(qint32 position)
{
    if (position >= 0 && size_t(position) < m_keptText.size())
        m_keptText[size_t(position)] = KeptText::Unknown;
}

void SavedSetStore::giveWeaponsTheirNumbers(qint32 position)
{
    const QString k = key(position);
    IniParameterList parameters{m_saved.INIGet(savedKey(), k, NameParameter, QString()),
                                m_saved.INIGet(savedKey(), k, SetParameter, QString())};
    for (int j = 0; j < SlotCount; ++j)
        parameters.append(CodeGenerator::decimalText(m_saved.INIGetNumber(savedKey(), k,
                                                                          qint16(FirstWeaponParameter + j), 0.0)));
    m_saved.INISet(savedKey(), k, parameters);
}

// Ten parameters, the last eight decimal texts: then no parameter holds a "," of its own
// and the weapons come back from a number as they are.
bool SavedSetStore::keepsItsText(const IniValue &set)
{
    if (set.storedParameters() != FirstWeaponParameter - 1 + SlotCount)
        return false;
    const QStringView text = set.joinedParameters();
    qsizetype weapons = 0; // where the weapons begin: after the name and the set
    for (int commas = 0; commas < FirstWeaponParameter - 1; ++weapons) {
        if (weapons == text.size())
            return false;
        commas += text[weapons] == u',';
    }
    return SavedSetSlots::areDecimalTexts(text.mid(weapons), SlotCount);
}
