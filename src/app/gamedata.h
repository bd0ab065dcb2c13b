// The game data, dataWSE.ini: reading it at start-up and telling what is wrong with it,
// the items of the set list and of the weapon lists, and the rows that the code generator
// and the code reader take, each made once from one read. Only read, never written.
#pragma once

#include "app/diagnostic.h"
#include "codegen/gamedatarows.h"
#include "ini/clsini.h"
#include "ini/inilinereport.h"

#include <QStringList>

#include <optional>

class Notifier;

class GameData
{
public:
    // The notifier is told what reading finds wrong; it must outlive this.
    explicit GameData(Notifier &notifier);

    // Reads dataWSE.ini from the folder, replacing what was held, and makes the lists.
    // Problems are told; what could be read is kept and used.
    void read(const QString &folder);

    const clsINI &document() const { return m_data; }
    // False when dataWSE.ini was missing, unreadable or held neither [WeaponSets] nor [Weapons].
    bool hasGameData() const { return m_hasGameData; }
    // True when the section is there with its values and was read to its end (reading
    // stops inside a section that passes the 16-bit limits).
    bool readWhole(const QString &section) const;
    // The file name used in messages about the game data.
    QString fileName() const;

    // What the check of dataWSE.ini found in its lines, from the same read. The check runs
    // when first asked for, so that a window can put its first paint before it.
    const Diagnostics &problems();
    // Tells those problems in one warning, once.
    void tellProblems();

    // Item k is the display name of value "k"; one item for a missing section, none for an empty one.
    const QStringList &setItems() const { return m_setItems; }
    const QStringList &weaponItems() const { return m_weaponItems; }
    // Raise WseError::InvalidValue for an index the list lacks; -1 is a list without a selection.
    void requireSetItem(qint16 index) const;
    void requireWeaponItem(int slot, qint16 index) const;

    // Made when first asked for, so that start-up, which needs only the lists, makes none
    // (at 32767 sets they cost about a tenth of a wse-cli decode). Valid until the next read.
    const GameDataRows &rows() const;

    // The name limit of a set (-1 for a list without a selection): raises WseError, naming
    // the set, for a limit that is not a whole number from 0 up.
    qint32 nameLimit(qint16 set) const;
    // The standard weapon of a slot (0 to 7) of a set, -1 for one that is not a number, as
    // "Standards" puts it into the slot's list: raises WseError, naming the set, for one
    // that names no weapon of the list.
    qint16 standardWeapon(qint16 set, int slot) const;

    // The rows of a document, made with the lookups by value name that the code always made.
    static GameDataRows rowsOf(const clsINI &data);

private:
    void readFile(const QString &folder);
    void checkSections(const QString &shown);
    QString whyNoSections() const;
    void makeLists();
    void tell(const QString &text) const;

    Notifier &m_notifier;
    clsINI m_data;
    bool m_hasGameData = false;
    Diagnostics m_problems;
    QString m_cutIn; // the section reading stopped in, lower-cased; empty when it read to the end
    bool m_problemsTold = false;
    std::optional<IniLineReport> m_uncheckedLines; // of the last read, until checked
    QStringList m_setItems;
    QStringList m_weaponItems;
    mutable std::optional<GameDataRows> m_rows; // of the last read, once asked for
};
