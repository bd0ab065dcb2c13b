// Checks a game-data file (dataWSE.ini) against the layout the editor and the code
// generator rely on, for the file's maintainer.
#pragma once

#include "app/diagnostic.h"
#include "app/gamedatalines.h"
#include "ini/inilinereport.h"
#include "ini/inivalue.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class clsINI;

class GameDataCheck
{
public:
    // Reads the file and checks it. One diagnostic per problem, ordered by line; line 0
    // concerns the whole file (a file that is missing or unreadable, a missing section).
    // No problem when the file is sound; a note may say how it was read (as UTF-8).
    static Diagnostics check(const QString &path);
    // Checks a document as read, with the reader's report of its lines, so that a
    // program that has read the file need not read it again. `overflow` is what the
    // reader's limit error said, empty when none was passed.
    static Diagnostics check(const clsINI &data, const IniLineReport &lines, const QString &overflow = {});

private:
    GameDataCheck(const clsINI &data, const IniLineReport &lines);
    void checkLines();
    void attachLineProblems();

    void checkAll();
    // The value named "0" .. count - 1 of each number, as the lookups by that name find it;
    // null for a number no value has. Empty when the section is missing or empty, so that
    // its values need no further look.
    QList<const IniValue *> checkSection(const QString &section, const QString &noun);
    // What the lookups make of a value slot's name: whether they find the slot by it (it
    // is the first of its name), and the number it is shown as, -1 for none.
    struct NameUse
    {
        bool foundByName = false;
        int number = -1;
    };
    NameUse checkValueName(QHash<QString, int> &firstLines, const QString &name, int line, qint16 count);
    void checkRun(const QString &section, const QList<const IniValue *> &numbered, const QString &noun);

    // What a set's codes write to, as far as its line tells.
    struct SetAddresses
    {
        std::optional<qint64> table;
        std::optional<qint64> name;
        qint64 nameBytes = 0;
    };

    // The sets and weapons are their value slots as the lookups by their names find them.
    void checkSet(const IniValue &set);
    qint64 checkedNameLimit(const IniValue &set);
    SetAddresses checkSetAddresses(const IniValue &set, qint64 nameLimit);
    void noteOddLines(const QString &set, const SetAddresses &addresses);
    bool anyWeaponWritesFlagLine() const;
    bool readAddress(const IniValue &set, qint16 parameter, const QString &what, qint64 &address);
    void checkRange(const QString &set, const QString &what, qint64 first, qint64 size);
    void checkStandard(const IniValue &set, int slot);

    void checkWeapon(const IniValue &weapon);
    void checkWeaponByte(const IniValue &weapon, qint16 parameter);
    void checkFlag(const IniValue &weapon);
    // `missing` words what a line of `count` parameters lacks; asked only of a short line.
    void checkParameterCount(const QString &section, const IniValue &value, const QString &noun,
                             qint16 readParameters, QString (*missing)(qint16 count));
    QString cutNote(const QString &section, const QString &value) const;

    int lineOf(const QString &section, const QString &value) const;
    void report(int line, const QString &message);
    // A problem (or note) of one set or weapon, on its line.
    void reportAt(const QString &section, const QString &value, const QString &message,
                  Diagnostic::Kind kind = Diagnostic::Problem);
    void reportWritten(const QString &section, const QString &value, const QString &what, const QString &text,
                       qint64 readAs, Diagnostic::Kind kind);

    const clsINI &m_data;
    const IniLineReport &m_lines;
    const GameDataLines m_where;
    qint16 m_weaponCount = -1;                        // -1 while there is no section "Weapons"
    bool m_flagLines = false;                         // whether a weapon writes the 3F80 line
    QHash<QString, QHash<QString, int>> m_firstLines; // section -> lower-cased value name -> line
    QHash<QString, QList<bool>> m_foundByName;        // section -> value slot -> whether its name finds it
    Diagnostics m_found;
};
