/*
 * Keeps an INI document as a list of section slots, each with its own list of value slots, and
 * finds names through an index on each list. Reading replaces the whole list and drops the
 * indexes; lookups go from section to value to parameter; edits find a slot, change it and then
 * tell the index. Deleting clears a slot's name but leaves the slot in place, so the others keep
 * their positions and a later addition can take it. The counts of sections and values are
 * therefore kept apart from the list sizes, and edits to a section's values also clear its
 * valueLines.
 */
#include "ini/clsini.h"

#include "ini/ininumber.h"
#include "ini/inireader.h"
#include "ini/inisource.h"
#include "ini/iniwriter.h"
#include "ini/wseerror.h"

#include "ini/inilimits.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Slot positions and counts are qint16, so no list may grow past what that type can number.
constexpr qsizetype maxSlots = IniLimits::MaxSlots;

// Raises Overflow before anything changes when the count would pass 32767.
QStringList texts(const IniParameterList &parameters)
{
    if (parameters.size() > maxSlots)
        throw WseError(WseError::Overflow, u"a value holds at most %1 parameters"_s.arg(maxSlots));
    QStringList out;
    out.reserve(parameters.size());
    for (const IniParameter &p : parameters)
        out.append(p.text());
    // An empty list stores one empty parameter, as a line "name=" reads.
    if (out.isEmpty())
        out.append(QString());
    return out;
}

// A slot is free when its name is empty. A section without values still keeps one such slot, which
// the first added value takes over.
QList<IniValue> oneFreeValue()
{
    return QList<IniValue>(1);
}

// Text that is no number gives -1 and a number too large gives 0, so neither raises an error;
// "1.5" and "1,5" read alike.
double toNumber(QStringView text)
{
    // "." counts as ","; most texts hold none and need no copy.
    QString comma;
    if (std::find(text.begin(), text.end(), u'.') != text.end()) {
        comma = text.toString();
        comma.replace(u'.', u',');
        // The view now points into the changed copy, which is declared outside this block so that
        // it lives until the parse.
        text = comma;
    }
    const IniNumber::Result r = IniNumber::parse(text);
    switch (r.outcome) {
    case IniNumber::Number:
        return r.value;
    case IniNumber::NotANumber:
        return -1;
    case IniNumber::TooLarge:
        break;
    }
    return 0;
}

} // namespace

// ---- reading and writing -------------------------------------------------------------

// One status of the path tells what is there and its size; the read goes through a plain
// descriptor, which costs no further status and no extra read at the end.
IniReadResult clsINI::ReadFile(const QString &INIFile, IniLineReport *report, struct stat *status)
{
    IniReadResult result;
    struct stat found = {};
    const QByteArray path = QFile::encodeName(INIFile);
    const bool there = !INIFile.isEmpty() && ::stat(path.constData(), &found) == 0;
    // A failed stat promises nothing about the struct's content, so a missing file is reported
    // with a status of zeros.
    if (!there)
        found = {};
    if (status)
        *status = found;
    // A missing path, or one that is no ordinary file, keeps the result's initial status; failures
    // after this point are Unreadable.
    if (!there || !S_ISREG(found.st_mode))
        return result;

    result.status = IniReadResult::Unreadable;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.reason = qt_error_string(errno);
        return result;
    }
    // The size is that of the status: a file that changes meanwhile is the caller's to catch.
    IniSource source(fd, found.st_size);
    IniReader::Outcome read = IniReader::read(source, report);
    ::close(fd);
    // The source keeps the error of a failed read. It is checked before anything is taken over, so
    // a failure leaves the document and FileName as they were.
    if (source.error() != 0) {
        result.reason = qt_error_string(source.error());
        return result;
    }
    result.bytes = found.st_size;
    FileName = INIFile;
    take(std::move(read), INIFile, result);
    return result;
}

// Goes through take() as ReadFile does, but leaves FileName alone: the name given here serves only
// the overflow message.
IniReadResult clsINI::ReadBytes(QByteArrayView bytes, const QString &name, IniLineReport *report)
{
    IniReadResult result;
    result.bytes = bytes.size();
    take(IniReader::parse(bytes, report), name, result);
    return result;
}

void clsINI::take(IniReader::Outcome &&read, const QString &name, IniReadResult &result)
{
    result.status = IniReadResult::Read;
    result.firstSkipped = read.firstSkipped;
    result.skippedLines = read.skippedLines;
    result.remarkLines = read.remarkLines;
    result.utf8 = read.utf8;
    // Bytes without any header leave the document as it was.
    if (!read.sections.isEmpty()) {
        Sections = std::move(read.sections);
        // Every slot read is counted. The indexes still describe the old list, so they must be
        // dropped before the next lookup.
        m_sectionCount = qint16(Sections.size());
        resetIndexes();
    }
    if (!read.overflow.isEmpty())
        result.overflow = u"\"%1\" holds %2; the rest of the file was not read"_s.arg(name, read.overflow);
}

QByteArray clsINI::toBytes() const
{
    return IniWriter(Sections).toBytes();
}

IoResult clsINI::WriteToFile(const QString &path, bool Overwrite, struct stat *written) const
{
    if (!Overwrite && QFileInfo(path).isFile())
        return IoResult::refused(u"the file exists"_s, u"The file \"%1\" just exists!"_s.arg(path));
    return IniWriter(Sections).write(path, written);
}

std::optional<IniUnencodable> clsINI::FirstUnencodable() const
{
    return IniWriter(Sections).firstUnencodable();
}

// The empty document has one free section slot, yet its count is 0: the first added section takes
// slot 0 and the list stays at one entry. FileName keeps its value.
void clsINI::NewINI()
{
    IniSection free;
    free.Values = oneFreeValue();
    Sections = {free};
    m_sectionCount = 0;
    resetIndexes();
}

// Needed whenever the lists are replaced whole, as an index left standing could answer with slots
// of the old list.
void clsINI::resetIndexes()
{
    m_sectionIndex.invalidate();
    for (IniSection &section : Sections)
        section.valueIndex.invalidate();
}

// ---- lookups -------------------------------------------------------------------------

qint16 clsINI::FindSection(const QString &name) const
{
    return m_sectionIndex.find(Sections, name);
}

qint16 clsINI::FindValue(const QString &sectionName, const QString &valueName) const
{
    const qint16 s = FindSection(sectionName);
    if (s < 0)
        return -1;
    const IniSection &section = Sections[s];
    return section.valueIndex.find(section.Values, valueName);
}

qint16 clsINI::FindFreeSection() const
{
    return m_sectionIndex.firstFree(Sections);
}

qint16 clsINI::FindFreeValue(const QString &sectionName) const
{
    const qint16 s = FindSection(sectionName);
    if (s < 0)
        return -1;
    const IniSection &section = Sections[s];
    return section.valueIndex.firstFree(section.Values);
}

// The lookups by name check SectionExists, ValueExists and ParameterExists, which all find
// the same slots; these find each slot once and give what the checks would have found.

const IniSection *clsINI::namedSection(const QString &name) const
{
    const qint16 s = FindSection(name);
    // An empty name can find a free slot, whose name is empty too; it must not pass as a section.
    // The pointer is into the list, so it must not be kept across a change to the document.
    return s >= 0 && !Sections[s].Name.isEmpty() ? &Sections[s] : nullptr;
}

const IniValue *clsINI::valueIn(const IniSection &section, const QString &name)
{
    const qint16 v = section.valueIndex.find(section.Values, name);
    return v >= 0 && !section.Values[v].Name.isEmpty() ? &section.Values[v] : nullptr;
}

const IniValue *clsINI::namedValue(const QString &sectionName, const QString &valueName) const
{
    const IniSection *section = namedSection(sectionName);
    return section ? valueIn(*section, valueName) : nullptr;
}

bool clsINI::SectionExists(const QString &SectionName) const
{
    return namedSection(SectionName) != nullptr;
}

// The section slot found may be a free one: only the value's name counts here.
bool clsINI::ValueExists(const QString &SectionName, const QString &ValueName) const
{
    const qint16 s = FindSection(SectionName);
    return s >= 0 && valueIn(Sections[s], ValueName);
}

// Neither name is checked for being empty here, so a free slot can count as well: a deleted value
// keeps its parameters until its slot is reused.
bool clsINI::ParameterExists(const QString &SectionName, const QString &ValueName, qint16 Parameter) const
{
    const qint16 s = FindSection(SectionName);
    if (s < 0)
        return false;
    const IniSection &section = Sections[s];
    const qint16 v = section.valueIndex.find(section.Values, ValueName);
    return v >= 0 && section.Values[v].holdsParameter(Parameter);
}

QString clsINI::INIGet(const QString &Section, const QString &Value, qint16 Parameter, const QString &Default) const
{
    return ParameterOf(namedValue(Section, Value), Parameter, Default);
}

// Lets a caller look a value up once and then ask ParameterOf or NumberOf for several parameters.
// An edit or a new read can leave the pointer dangling.
const IniValue *clsINI::FoundValue(const QString &Section, const QString &Value) const
{
    return namedValue(Section, Value);
}

QString clsINI::ParameterOf(const IniValue *value, qint16 Parameter, const QString &Default)
{
    if (!value || !value->holdsParameter(Parameter))
        return Default;
    // Callers number parameters from 1, the value stores them from 0: parameter 1 is at position
    // 0.
    return value->parameter(Parameter - 1);
}

// The default stands in only for a missing value or parameter. One that is present but does not
// parse gives the -1 or 0 of toNumber instead.
double clsINI::NumberOf(const IniValue *value, qint16 Parameter, double Default)
{
    if (!value || !value->holdsParameter(Parameter))
        return Default;
    return toNumber(value->parameterView(Parameter - 1));
}

// The bound is the size of the list and not ValueCount, so a free slot can be reached by its
// position too.
const IniValue *clsINI::storedValue(const IniSection &section, qint16 value)
{
    const QList<IniValue> &values = section.Values;
    return value >= 0 && value < values.size() ? &values[value] : nullptr;
}

QString clsINI::INIGetByValueNumber(const QString &Section, qint16 ValueNumber, qint16 Parameter,
                                    const QString &Default) const
{
    // The default answers only for a missing section; within a section that exists, a bad position
    // or parameter number raises an error.
    const IniSection *section = namedSection(Section);
    if (!section)
        return Default;
    const IniValue *value = storedValue(*section, ValueNumber);
    if (!value || !value->hasParameters()) {
        throw WseError(WseError::OutOfRange,
                       u"section \"%1\" has no value at position %2"_s.arg(Section, QString::number(ValueNumber)));
    }
    // The position is the number less one, and -32768 has no qint16 below it. This is tested
    // first, so that it is told as an overflow and not as a missing parameter.
    if (Parameter == std::numeric_limits<qint16>::min())
        throw WseError(WseError::Overflow, u"parameter number %1"_s.arg(Parameter));
    if (!value->holdsParameter(Parameter)) {
        throw WseError(WseError::OutOfRange,
                       u"value %1 of section \"%2\" has no parameter %3"_s.arg(QString::number(ValueNumber), Section,
                                                                               QString::number(Parameter)));
    }
    return value->parameter(Parameter - 1);
}

double clsINI::INIGetNumber(const QString &Section, const QString &Value, qint16 Parameter, double Default) const
{
    return NumberOf(namedValue(Section, Value), Parameter, Default);
}

double clsINI::INIGetNumberByValueNumber(const QString &Section, qint16 ValueNumber, qint16 Parameter,
                                         double Default) const
{
    const IniSection *section = namedSection(Section);
    if (!section)
        return Default;
    const IniValue *value = storedValue(*section, ValueNumber);
    // Unlike the text lookup by position, this one does not throw: a missing value or parameter
    // reads as an empty text would, whatever the default is.
    if (!value || !value->holdsParameter(Parameter))
        return toNumber(QStringView());
    return toNumber(value->parameterView(Parameter - 1));
}

QString clsINI::GetSectionName(qint16 SectionNumber) const
{
    if (SectionNumber < 0 || SectionNumber > m_sectionCount - 1 || SectionNumber >= Sections.size())
        return QString();
    return Sections[SectionNumber].Name;
}

QString clsINI::GetValueName(const QString &SectionName, qint16 ValueNumber) const
{
    const IniSection *section = namedSection(SectionName);
    if (!section || ValueNumber < 0 || ValueNumber > section->ValueCount - 1 || ValueNumber >= section->Values.size())
        return QString();
    return section->Values[ValueNumber].Name;
}

// A missing section answers 1, as one with a single value does; SectionExists tells the two apart.
qint16 clsINI::GetValueCount(const QString &SectionName) const
{
    const IniSection *section = namedSection(SectionName);
    return section ? section->ValueCount : qint16(1);
}

qint16 clsINI::GetParameterCount(const QString &SectionName, const QString &ValueName) const
{
    const IniValue *value = namedValue(SectionName, ValueName);
    return value ? value->ParameterCount : qint16(1);
}

// Hands out the list itself, free slots included, so a reader has to expect entries with an empty
// name. Null means that there is no such section.
const QList<IniValue> *clsINI::ValueSlots(const QString &SectionName) const
{
    const IniSection *section = namedSection(SectionName);
    return section ? &section->Values : nullptr;
}

// ---- editing -------------------------------------------------------------------------

IniRefusal clsINI::refuse(const QString &what, const QString &name)
{
    // A refusal is returned and not thrown; the additions return an empty one when they succeed.
    return {u"%1 \"%2\" could not be added!"_s.arg(what, name)};
}

// Changes reach the slots through the lists' non-const access, which first copies what a
// copy of this document still shares with it.
IniSection *clsINI::editableSection(const QString &name)
{
    const qint16 s = FindSection(name);
    return s >= 0 && !Sections[s].Name.isEmpty() ? &Sections[s] : nullptr;
}

void clsINI::INISet(const QString &Section, const QString &Value, const IniParameterList &Parameters)
{
    IniSection *section = editableSection(Section);
    const qint16 v = section ? section->valueIndex.find(section->Values, Value) : qint16(-1);
    // An unknown section or value is passed over without a word: this changes existing values and
    // creates none.
    if (v < 0 || section->Values[v].Name.isEmpty())
        return;
    // This can throw on too many parameters, so it runs before the slot is touched.
    const QStringList parameters = texts(Parameters);
    section->Values[v].setParameters(parameters);
    section->valueLines.clear();
}

void clsINI::ShiftParameters(const QString &SectionName, const QList<qint16> &Slots)
{
    IniSection *section = editableSection(SectionName);
    const qsizetype slotCount = section ? section->Values.size() : 0;
    // All slots are checked before the first text moves, so a bad one leaves the section
    // unchanged. For a missing section the slot count is 0, which makes any slot given an error.
    for (const qint16 slot : Slots) {
        if (slot < 0 || slot >= slotCount) {
            throw WseError(WseError::OutOfRange,
                           u"section \"%1\" has no value slot %2"_s.arg(SectionName, QString::number(slot)));
        }
    }
    // With fewer than two slots there is nothing to hand on. Past this line the section cannot be
    // null, since two slots have passed the check above.
    if (Slots.size() < 2)
        return;
    // Each swap hands the text on down the list; the last slot keeps its own.
    section->valueLines.clear();
    QList<IniValue> &values = section->Values;
    // Slots 4, 7 and 9 holding A, B and C: the one swap gives B, A, C, then the copy after the
    // loop puts C into slot 7, which leaves B, C, C. The text of the first slot is the one that is
    // lost.
    for (qsizetype i = 0; i + 2 < Slots.size(); ++i)
        values[Slots[i]].swapParameters(values[Slots[i + 1]]);
    values[Slots[Slots.size() - 2]].copyParametersFrom(values[Slots.last()]);
}

void clsINI::DelSection(const QString &SectionName)
{
    if (!SectionExists(SectionName)) {
        throw WseError(WseError::OutOfRange, u"there is no section \"%1\" to delete"_s.arg(SectionName));
    }
    const qint16 s = FindSection(SectionName);
    IniSection &section = Sections[s];
    // The index has to be told the name it knew the slot by, so the name is saved before it is
    // cleared.
    const QString old = section.Name;
    section.Name.clear();
    section.Values = oneFreeValue();
    section.valueLines.clear();
    section.ValueCount = 0;
    // The value list was replaced as a whole, so its index starts afresh, while the section index
    // needs to learn of just this one slot.
    section.valueIndex.invalidate();
    m_sectionIndex.renamed(Sections, s, old);
    --m_sectionCount;
}

void clsINI::DelValue(const QString &SectionName, const QString &ValueName)
{
    if (!ValueExists(SectionName, ValueName)) {
        throw WseError(WseError::OutOfRange,
                       u"there is no value \"%1\" in section \"%2\" to delete"_s.arg(ValueName, SectionName));
    }
    IniSection &section = Sections[FindSection(SectionName)];
    const qint16 v = FindValue(SectionName, ValueName);
    const QString old = section.Values[v].Name;
    section.Values[v].Name.clear(); // the parameters stay until the slot is reused
    section.valueLines.clear();
    // The index is told only after the slot has lost its name, as it is given the list in its new
    // state together with the old name.
    section.valueIndex.renamed(section.Values, v, old);
    --section.ValueCount;
}

IniRefusal clsINI::AddSection(const QString &SectionName)
{
    // An empty or taken name is refused, while a full document throws.
    if (SectionName.isEmpty() || SectionExists(SectionName))
        return refuse(u"Section"_s, SectionName);
    qint16 p = FindFreeSection();
    // A free slot lets an addition through even when the list itself has reached its full length;
    // only without one would the list have to grow.
    if (m_sectionCount == maxSlots || (p < 0 && Sections.size() == maxSlots))
        throw WseError(WseError::Overflow, u"the document holds %1 sections"_s.arg(maxSlots));
    if (p < 0) {
        Sections.append(IniSection());
        p = qint16(Sections.size() - 1);
        // The index first learns of the new slot while it is still nameless and gets the name
        // through renamed() below, so new and reused slots end the same way.
        m_sectionIndex.appended(Sections);
    }
    // The reference is taken only now, because appending can move the list's entries.
    IniSection &section = Sections[p];
    const QString old = section.Name;
    section.Name = SectionName;
    section.Values = oneFreeValue();
    section.valueLines.clear();
    section.ValueCount = 0;
    section.valueIndex.invalidate();
    m_sectionIndex.renamed(Sections, p, old);
    ++m_sectionCount;
    return {};
}

IniRefusal clsINI::AddValue(const QString &SectionName, const QString &ValueName, const IniParameterList &Parameters)
{
    // The name is judged before the section, so an empty value name is refused even when the
    // section does not exist.
    if (ValueName.isEmpty() || ValueExists(SectionName, ValueName))
        return refuse(u"Value"_s, ValueName);
    if (!SectionExists(SectionName)) {
        throw WseError(WseError::OutOfRange,
                       u"there is no section \"%1\" to add value \"%2\" to"_s.arg(SectionName, ValueName));
    }
    // Both this and the check for a full section can throw, and both come before the first change,
    // so a failed addition leaves the document's content as it was.
    const QStringList parameters = texts(Parameters);
    IniSection &section = Sections[FindSection(SectionName)];
    qint16 v = section.valueIndex.firstFree(section.Values);
    if (section.ValueCount == maxSlots || (v < 0 && section.Values.size() == maxSlots)) {
        throw WseError(WseError::Overflow,
                       u"section \"%1\" holds %2 values"_s.arg(SectionName, QString::number(maxSlots)));
    }
    if (v < 0) {
        section.Values.append(IniValue());
        v = qint16(section.Values.size() - 1);
        section.valueIndex.appended(section.Values);
    }
    IniValue &value = section.Values[v];
    value.Name = ValueName;
    // This replaces the parameters that a deleted value may have left in the slot.
    value.setParameters(parameters);
    section.valueLines.clear();
    // The old name is empty in both cases: the slot was either free or just appended.
    section.valueIndex.renamed(section.Values, v, QString());
    ++section.ValueCount;
    return {};
}
