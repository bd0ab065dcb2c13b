// The saved weapon sets in section "Saved" of the editor's SavedINI: looking a set up by
// name, the main window's Save, and the details, load and delete of the saved-sets window.
// Value "k" is the set at position k; its ten parameters are the name, the replaced set
// and the eight weapons, the numbers as decimal text.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

class Editor;
class IniValue;
class SavedSetSlots;

class SavedSetStore
{
public:
    explicit SavedSetStore(Editor &editor);

    static QString section(); // "Saved"
    static constexpr qint16 NameParameter = 1;
    static constexpr qint16 SetParameter = 2;
    static constexpr qint16 FirstWeaponParameter = 3; // slot index i is parameter 3 + i
    static constexpr qint32 MaxSets = 32767;           // the most values a section holds

    // The position of the first saved set whose name equals name exactly (letter case
    // and blanks count), or -1. Changes nothing.
    qint32 WSExists(const QString &name) const;

    // The main window's Save: stores the editor's choice as a new set or updates the set
    // of the same name, writes savedWS.ini and tells the user how it went. True when the
    // set was stored and written; a failed write keeps the change in memory.
    bool saveClick();

    // Number of saved sets; 0 when there is no section "Saved".
    qint16 count() const;
    // Parameter 1 of the set at position, "" when missing.
    QString name(qint16 position) const;
    // Empty when the value names run "0" to count()-1, each once; otherwise what is wrong.
    QString gapProblem() const;

    // The eleven detail lines, each ended by CR LF, with the names of the editor's current
    // lists; a number that names no item shows as such.
    QString details(qint16 position) const;

    // Puts the set at position into the editor and creates its code. Refuses with a
    // message, changing nothing, when a number names no item of the current lists.
    bool load(qint16 position);

    // False, after telling the user, when a delete could lose sets: the store could not be
    // read or its value names are not gap-free.
    bool mayDelete() const;
    // Moves every later set down one position, drops the last value and writes the file.
    // False when refused (nothing changed). A failed write is told and kept in memory.
    bool remove(qint16 position);

    QString filePath() const;

    // What a failed write tells about the change, %1 naming it. The windows keep the
    // change for the next save; a one-shot command says it was not stored.
    void setUnwrittenNote(const QString &note) { m_unwrittenNote = note; }

private:
    template <typename Body>
    bool guarded(const QString &action, Body &&body) const;
    QString unwritableReason() const;
    bool refuseUnwritable(const QString &title) const;
    bool refuseName(const QString &name) const;
    bool refuseNewSet(const QString &name) const;
    SavedSetSlots currentSlots() const;
    static QString gapProblem(const SavedSetSlots &sets);
    bool mayDelete(const SavedSetSlots &sets) const;
    bool store(const QString &name, qint32 position);
    bool written(const QString &title, const QString &change) const;

    std::optional<qint16> listPosition(qint16 position, qint16 parameter) const;
    QString numberText(qint16 position, qint16 parameter) const;
    QString itemText(const QStringList &items, qint16 position, qint16 parameter, bool noneAllowed,
                     const QString &kind) const;
    QStringList missingItems(qint16 position) const;
    void putIntoEditor(qint16 position);
    void giveWeaponsTheirNumbers(qint32 position);
    static bool keepsItsText(const IniValue &set);

    void tell(const QString &text, const QString &title) const;
    QString shownPath() const;

    Editor &m_editor;
    QString m_unwrittenNote = QStringLiteral("%1 is kept in memory and written with the next save or delete.");
};
