// An INI document in memory: ordered section slots holding ordered value slots holding
// text parameters. A slot with an empty name is free: deleting frees a slot in place,
// adding reuses the first free slot. Names match without regard to letter case, the
// first match winning. Section and value positions count from 0, parameters from 1.
// Counts and positions are 16-bit; passing 32767 raises WseError::Overflow.
#pragma once

#include "ini/iniparameter.h"
#include "ini/inireader.h"
#include "ini/inirefusal.h"
#include "ini/inisection.h"
#include "ini/iniwriter.h"
#include "ini/ioresult.h"
#include "ini/slotindex.h"

#include <QList>
#include <QString>

#include <optional>

struct stat;

// What ReadFile found at the path.
struct IniReadResult
{
    enum Status {
        Read,       // the file was read (it may still have held nothing usable)
        Absent,     // empty path, no such file, or not an ordinary file: nothing touched
        Unreadable, // the file is there but could not be opened or read
    };
    Status status = Absent;
    QString reason;   // for Unreadable
    qint64 bytes = 0; // size of the file read
    // Lines the document does not hold, which a rewrite of the file would drop.
    IniSkippedLine firstSkipped;
    qint64 skippedLines = 0;
    // Lines holding a remark (";" first, or after a value), which a rewrite drops as well.
    qint64 remarkLines = 0;
    bool utf8 = false; // read as UTF-8, after its byte-order mark
    // What passed the 16-bit limits (more than 32767 sections, values or parameters),
    // naming the file; empty when nothing did. What came before it was read and is kept.
    QString overflow;
};

class clsINI
{
public:
    QString FileName; // the path of the file last read; set by ReadFile only

    // Loads the file into this document (read into a fresh document). Lines end at
    // CR LF, LF or CR; bytes are Windows-1252, or UTF-8 after the UTF-8 byte-order mark.
    // Past 32767 sections, values or parameters it keeps what it read and says so in the
    // result's overflow; it raises nothing. With a report, also says what it made of each line.
    // `status`, when given, receives the path's status as it was taken before the read, the
    // one look at what the path is; all zero when there is nothing at the path.
    IniReadResult ReadFile(const QString &INIFile, IniLineReport *report = nullptr, struct stat *status = nullptr);
    // Loads bytes in memory as ReadFile loads a file of them, through the same reader; the
    // result is Read, and `name` stands for the file in its overflow message. FileName stays.
    IniReadResult ReadBytes(QByteArrayView bytes, const QString &name, IniLineReport *report = nullptr);

    // Replaces the file with this document, atomically: on failure the old file stays
    // whole and the result says why. With Overwrite false an existing file is refused,
    // with the message for the user in the result's refusal.
    // `written`: as AtomicFile::write gives it.
    IoResult WriteToFile(const QString &path, bool Overwrite = true, struct stat *written = nullptr) const;
    // The bytes WriteToFile writes.
    QByteArray toBytes() const;
    // The first name or parameter text, in file order, with a character that WriteToFile
    // cannot write (it would write "?"); none when every text can be written as it is.
    std::optional<IniUnencodable> FirstUnencodable() const;

    void NewINI();

    QString INIGet(const QString &Section, const QString &Value, qint16 Parameter = 1,
                   const QString &Default = {}) const;
    // Raises OutOfRange when the slot or parameter is not stored.
    QString INIGetByValueNumber(const QString &Section, qint16 ValueNumber, qint16 Parameter = 1,
                                const QString &Default = {}) const;
    // Default when missing, -1 when present but not a number, 0 when too large.
    double INIGetNumber(const QString &Section, const QString &Value, qint16 Parameter = 1, double Default = 0) const;
    double INIGetNumberByValueNumber(const QString &Section, qint16 ValueNumber, qint16 Parameter = 1,
                                     double Default = 0) const;
    // For callers that read many parameters of one value: the value INIGet finds, null when
    // there is none, valid until the document changes; and its parameters as INIGet and
    // INIGetNumber give them.
    const IniValue *FoundValue(const QString &Section, const QString &Value) const;
    static QString ParameterOf(const IniValue *value, qint16 Parameter, const QString &Default = {});
    static double NumberOf(const IniValue *value, qint16 Parameter, double Default = 0);

    // Replaces the parameters of an existing value; does nothing when it is missing.
    void INISet(const QString &Section, const QString &Value, const IniParameterList &Parameters);
    // Raise OutOfRange when the entry does not exist.
    void DelSection(const QString &SectionName);
    void DelValue(const QString &SectionName, const QString &ValueName);
    // Refuse an existing or empty name, changing nothing, and answer the message for the user.
    IniRefusal AddSection(const QString &SectionName);
    // Raises OutOfRange when the section does not exist.
    IniRefusal AddValue(const QString &SectionName, const QString &ValueName, const IniParameterList &Parameters);

    bool SectionExists(const QString &SectionName) const;
    bool ValueExists(const QString &SectionName, const QString &ValueName) const;
    bool ParameterExists(const QString &SectionName, const QString &ValueName, qint16 Parameter) const;
    QString GetSectionName(qint16 SectionNumber) const;
    QString GetValueName(const QString &SectionName, qint16 ValueNumber) const;
    qint16 GetSectionCount() const { return m_sectionCount; }
    // 1 for a missing section, as the callers' loops expect.
    qint16 GetValueCount(const QString &SectionName) const;
    qint16 GetParameterCount(const QString &SectionName, const QString &ValueName) const;

    // For callers that go through many values at once: the value slots of the section the
    // lookups by name find, free slots included, valid until the document changes; null
    // when there is no such section.
    const QList<IniValue> *ValueSlots(const QString &SectionName) const;
    // Gives each slot of Slots but the last the parameters of the slot after it in the list,
    // as INISet with those parameters would, and leaves the last as it is: a shift of many
    // values by one place that moves their stored text instead of copying it. Raises
    // OutOfRange, changing nothing, when the section or one of the slots is missing.
    void ShiftParameters(const QString &SectionName, const QList<qint16> &Slots);

private:
    friend class IniTestAccess;

    qint16 FindSection(const QString &name) const;
    qint16 FindValue(const QString &sectionName, const QString &valueName) const;
    qint16 FindFreeSection() const;
    qint16 FindFreeValue(const QString &sectionName) const;

    const IniSection *namedSection(const QString &name) const;
    IniSection *editableSection(const QString &name);
    const IniValue *namedValue(const QString &sectionName, const QString &valueName) const;
    static const IniValue *valueIn(const IniSection &section, const QString &name);
    static const IniValue *storedValue(const IniSection &section, qint16 value);
    void take(IniReader::Outcome &&read, const QString &name, IniReadResult &result);
    static IniRefusal refuse(const QString &what, const QString &name);
    void resetIndexes();

    QList<IniSection> Sections;
    qint16 m_sectionCount = 0; // SectionCount: maintained by the operations
    SlotIndex<IniSection> m_sectionIndex;
};
