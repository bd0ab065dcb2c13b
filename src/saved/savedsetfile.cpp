#include "saved/savedsetfile.h"

#include "codegen/wholenumber.h"
#include "ini/ininame.h"
#include "ini/wseerror.h"
#include "saved/randomtext.h"
#include "saved/savedsetslots.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int readAttempts = 5; // a file that changes while it is read is read again so often
constexpr int linkHops = 40;    // as many links as the system follows in one path

// Whether a value holds the set as the store held it: the same parameters, stored alike.
bool holds(const IniValue &value, const SavedSetAction::Identity &set)
{
    return value.storedParameters() == set.parameters && value.joinedParameters() == set.joined;
}

} // namespace

SavedSetFile::SavedSetFile(const QString &path) : m_path(path) {}

QString SavedSetFile::section()
{
    return u"Saved"_s;
}

// Names match without regard to case; asking by the lower-case form spares lower-casing
// "Saved" again in each of the many lookups that a delete or a lookup by name makes.
const QString &SavedSetFile::sectionKey()
{
    static const QString lowered = IniName::lower(section());
    return lowered;
}

void SavedSetFile::pause(Moment moment) const
{
    if (m_testPause)
        m_testPause(moment);
}

QString SavedSetFile::shownPath() const
{
    return QDir::toNativeSeparators(m_path);
}

// ---- reading -------------------------------------------------------------------------

QString SavedSetFile::readProblem() const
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
// The version before is that of the status the read takes first anyway.
void SavedSetFile::read()
{
    for (int attempt = 0; attempt < readAttempts; ++attempt) {
        const qint64 asked = FileVersion::now();
        struct stat status = {};
        readOnce(&status);
        const FileVersion before = FileVersion::taken(status.st_ino != 0 ? &status : nullptr, asked);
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

QString SavedSetFile::unsteadyReason()
{
    return u"it kept changing while it was read, as when another program writes it in place"_s;
}

// Into a fresh document: a file without a header would leave the old one as it was.
void SavedSetFile::readOnce(struct stat *status)
{
    clsINI fresh;
    m_read = fresh.ReadFile(m_path, nullptr, status);
    if (!m_read.overflow.isEmpty()) {
        // What was read is kept, but writing it back would lose the rest of the file.
        m_read.status = IniReadResult::Unreadable;
        m_read.reason = WseError(WseError::Overflow, m_read.overflow).describe();
    }
    m_saved = std::move(fresh);
    m_keptText.clear();
    QString problem;
    if (m_read.status == IniReadResult::Absent && writtenPath(&problem).isEmpty()) {
        m_read.status = IniReadResult::Unreadable; // a set saved now would go nowhere or anywhere
        m_read.reason = u"it "_s + problem;
    }
}

bool SavedSetFile::readIfChanged()
{
    if (!mayHaveChanged())
        return false;
    read();
    return true;
}

// ---- writing -------------------------------------------------------------------------

// The path with its links followed, so that the lock, the copy and the rename go beside the
// file itself and a link stays a link.
QString SavedSetFile::writtenPath(QString *problem) const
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

QString SavedSetFile::writtenFile() const
{
    QString problem;
    const QString written = writtenPath(&problem);
    return written.isEmpty() ? m_path : written;
}

// The version is the new file's own, so that a change another program makes right after shows.
IoResult SavedSetFile::write(const QString &written)
{
    struct stat status = {};
    const IoResult result = m_saved.WriteToFile(written, true, &status);
    if (result.ok) {
        pause(Moment::Written);
        m_version = FileVersion::written(status);
        m_remarksDropped = m_remarksDropped || m_read.remarkLines > 0;
    }
    return result;
}

// ---- lookups -------------------------------------------------------------------------

qint16 SavedSetFile::count(const clsINI &document)
{
    return document.SectionExists(sectionKey()) ? document.GetValueCount(sectionKey()) : qint16(0);
}

QString SavedSetFile::name(qint16 position) const
{
    return m_saved.INIGet(sectionKey(), key(position), NameParameter, QString());
}

QStringList SavedSetFile::names() const
{
    QStringList names;
    for (QStringView name : nameViews(m_saved))
        names.append(name.toString());
    return names;
}

// The first value of a position's name is the set there, as the lookup by name finds it.
// Views into the document's text: one pass, nothing copied.
std::vector<QStringView> SavedSetFile::nameViews(const clsINI &document)
{
    const QList<IniValue> *values = document.ValueSlots(sectionKey());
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

SavedSetFile::NamesChange SavedSetFile::namesChange(const clsINI &before, const clsINI &after)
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

SavedSetSlots SavedSetFile::currentSlots() const
{
    return SavedSetSlots(m_saved, sectionKey(), count());
}

// One pass over the slots in the order they are stored finds the first set of that name, as
// the lookups by position would: the first value of each number is the set at that position.
// A hole (a position without a set, or one without a name) compares as a fresh random text,
// so that it practically never matches, not even the empty name; the text is drawn only for
// the holes before the set found, and only for a name it could be, which gives the same
// answers cheaply.
qint32 SavedSetFile::WSExists(const QString &name) const
{
    const QList<IniValue> *values = m_saved.ValueSlots(sectionKey());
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
    const bool holesMayMatch = HoleTextMayBe(name); // else no draw can be the name
    for (qint32 i = 0; holesMayMatch && i < found; ++i) {
        if (seen[size_t(i)] != Named && HoleText() == name)
            return i;
    }
    return found < n ? found : -1;
}

// The count includes the free slots that lines starting with "=" leave, so when every
// name "0" to count-1 is there, each slot holds one of them exactly once.
QString SavedSetFile::gapProblem() const
{
    const SavedSetSlots sets = currentSlots();
    return gapProblem(sets.firstMissing(), sets.count());
}

QString SavedSetFile::gapProblem(qint32 missing, qint16 count)
{
    if (missing < 0)
        return QString();
    return u"section \"Saved\" counts %1 entries but has no saved set numbered %2 "
           "(a gap in the numbers, a number used twice or a line that starts with \"=\")"_s.arg(count)
               .arg(missing);
}

std::optional<SavedSetAction::Identity> SavedSetFile::identityAt(qint16 position) const
{
    std::optional<SavedSetAction::Identity> identity;
    const QList<IniValue> *values = m_saved.ValueSlots(sectionKey());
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

std::optional<qint16> SavedSetFile::placeOf(const SavedSetAction &action, const SavedSetSlots &sets) const
{
    const qint16 n = sets.count();
    if (!action.shown)
        return action.position >= 0 && action.position < n ? std::optional<qint16>(action.position) : std::nullopt;
    // The table already knows the position's slot: no walk to find it.
    const qint16 slot = sets.slotOf(action.position);
    const QList<IniValue> *values = m_saved.ValueSlots(sectionKey());
    if (slot >= 0 && values) {
        if (holds(values->at(slot), *action.shown))
            return action.position;
    }
    std::optional<qint16> found;
    int places = 0;
    const SavedSetSlots visited(m_saved, sectionKey(), n, [&](qint32 at, const IniValue &set) {
        if (holds(set, *action.shown)) {
            found = qint16(at);
            ++places;
        }
    });
    return places == 1 ? found : std::nullopt;
}

std::optional<qint16> SavedSetFile::listPosition(qint16 position, qint16 parameter) const
{
    const double raw = m_saved.INIGetNumber(sectionKey(), key(position), parameter, 0.0);
    try {
        return WholeNumber::round<qint16>(raw, QString());
    } catch (const WseError &) {
        return std::nullopt;
    }
}

QString SavedSetFile::numberText(qint16 position, qint16 parameter) const
{
    const std::optional<qint16> p = listPosition(position, parameter);
    return p ? QString::number(*p) : m_saved.INIGet(sectionKey(), key(position), parameter);
}
