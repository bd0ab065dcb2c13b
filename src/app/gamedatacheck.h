// Checks a game-data file (dataWSE.ini) against the layout the editor and the code
// generator rely on, for the file's maintainer.
#pragma once

#include "diagnostic.h"

#include <QHash>
#include <QString>

class clsINI;
class IniLineScan;

class GameDataCheck
{
public:
    // One diagnostic per problem, ordered by line; line 0 concerns the whole file (a file
    // that is missing or unreadable, a missing section). Empty when the file is sound.
    static Diagnostics check(const QString &path);

private:
    GameDataCheck(const clsINI &data, const IniLineScan &lines);

    void checkAll();
    bool checkSection(const QString &section, const QString &noun);
    void checkValueName(const QString &section, const QString &name, int line, qint16 count);
    void checkRun(const QString &section, qint16 count, const QString &noun);

    void checkSet(const QString &set);
    qint64 checkNameLimit(const QString &set);
    void checkSetAddresses(const QString &set, qint64 nameLimit);
    bool readAddress(const QString &set, qint16 parameter, const QString &what, qint64 &address);
    void checkRange(const QString &set, const QString &what, qint64 first, qint64 size);
    void checkStandard(const QString &set, int slot);

    void checkWeapon(const QString &weapon);
    void checkWeaponByte(const QString &weapon, qint16 parameter);
    void checkFlag(const QString &weapon);
    void checkParameterCount(const QString &section, const QString &value, const QString &noun,
                             qint16 readParameters);

    int lineOf(const QString &section, const QString &value) const;
    void report(int line, const QString &message);

    const clsINI &m_data;
    const IniLineScan &m_lines;
    qint16 m_weaponCount = -1; // -1 while there is no section "Weapons"
    QHash<QString, QHash<QString, int>> m_firstLines; // section -> lower-cased value name -> line
    Diagnostics m_found;
};
