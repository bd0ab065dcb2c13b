// The main window's state and handlers, without any drawing: the set list, the name box
// with its maximum length and counter, the eight weapon lists, the 3-part flag and the
// code box. Changes made by the program run the same handlers as a user's change; the
// window only mirrors this state through the signals and forwards the user's events.
#pragma once

#include "app/diagnostic.h"
#include "app/eventboundary.h"
#include "app/gamedata.h"
#include "codegen/codechoices.h"
#include "codegen/gamedatalayout.h"

#include <QObject>
#include <QStringList>
#include <array>
#include <optional>

class Notifier;

class Editor : public QObject
{
    Q_OBJECT
public:
    explicit Editor(Notifier &notifier, QObject *parent = nullptr);

    // The game data the lists were filled from, read by Load.
    GameData &gameData() { return m_gameData; }
    const GameData &gameData() const { return m_gameData; }
    const clsINI &DataINI() const { return m_gameData.document(); }
    bool hasGameData() const { return m_gameData.hasGameData(); }
    bool readWhole(const QString &section) const { return m_gameData.readWhole(section); }
    QString folder() const { return m_folder; }
    Notifier &notifier() const { return m_notifier; }

    // Start-up: reads dataWSE.ini from the folder, then fills the lists. Problems are told
    // to the user; the editor goes on with what it has. The saved sets are the store's.
    void Load(const QString &folder);
    // What the check of dataWSE.ini found in its lines (GameData::problems).
    const Diagnostics &gameDataProblems() { return m_gameData.problems(); }
    // Tells those problems in one warning, once; the window calls it after its first paint.
    void tellGameDataProblems() { m_gameData.tellProblems(); }
    // Shows the game data's items in the lists and selects item 0 of each.
    void FillLists();

    // wslist
    const QStringList &setItems() const { return m_gameData.setItems(); }
    qint16 setIndex() const { return m_setIndex; }
    QString setText() const; // the displayed text: the chosen set's display name
    // As a user's choice, it runs the set-chosen handling. Raises InvalidValue for a missing
    // position; false when the handling stopped on an error (told).
    bool setSetIndex(qint16 index);
    // Click and Scroll of the set list: applies the set's name limit and refreshes the counter;
    // false when it stopped on an error (told).
    bool setChosen();

    // wsname
    QString name() const { return m_name; }
    qint32 nameMaxLength() const { return m_nameMaxLength; } // 0 means no limit
    // Cuts the text to the maximum length, then refreshes the counter.
    void setName(const QString &text);
    // Raises InvalidValue when negative. Does not cut the text.
    void setNameMaxLength(qint32 length);
    QString counter() const { return m_counter; } // lbl(10)
    // Where the game's name ends when the name holds a character its table lacks (the code
    // writes 00 there, which ends the name); empty when the game shows it whole.
    QString nameCutNote() const;

    // wp(0) to wp(7); every list holds the same items
    const QStringList &weaponItems() const { return m_gameData.weaponItems(); }
    qint16 weaponIndex(int slot) const { return m_weaponIndex[static_cast<std::size_t>(slot)]; }
    // Raises InvalidValue for a missing position; -1 is a list without a selection.
    void setWeaponIndex(int slot, qint16 index);

    bool threeParts() const { return m_threeParts; }
    void setThreeParts(bool on);

    QString code() const { return m_code; }
    void setCode(const QString &text); // the user's own edits
    // True while the set, a weapon, the name or the 3-part flag differ from those the code
    // was made from: the code box does not show the code of the current choices. Create
    // Code clears it, and so does putting the choices back as they were.
    bool codeStale() const { return m_codeStale; }
    // True when the last Create Code stopped on an error: the box holds the lines written
    // until then. The next Create Code that runs to its end clears it.
    bool codeIncomplete() const { return m_codeIncomplete; }

    // False when it stopped on an error (told).
    bool standardsClick();
    // Read code back: puts choices into the lists, the name box and the 3-part flag as a
    // user would, so that the counter follows, then makes their code. The name limit is the
    // set's, as choosing it in the list gives it. A longer name is one that Load put in,
    // with the set's display name's length as the limit: that limit is taken then, so that
    // the name stays whole and the code comes back as it was. A name longer than both
    // changes nothing; the reason is returned, empty when the choices were put in.
    QString putCode(const CodeChoices &choices);
    // Enter, whichever control has the focus, creates the code; the key then goes on.
    void keyPress(int keyAscii);
    // False when the code stopped on an error (told): the box holds the lines written until then.
    bool CreateCodeClick();

    CodeChoices choices() const;
    // The file name used in messages about the game data.
    QString dataFileName() const { return m_gameData.fileName(); }

signals:
    void setItemsChanged();
    void setIndexChanged();
    void nameChanged(); // text, maximum length or counter
    void weaponItemsChanged();
    void weaponIndexChanged(int slot);
    void threePartsChanged();
    void codeChanged();
    void codeStaleChanged();
    void codeIncompleteChanged();
    void codeCreated(); // after each Create Code, whether or not it ran to its end

private:
    void updateCounter();
    void choicesChanged();
    void setCodeStale(bool stale);
    void setCodeIncomplete(bool incomplete);
    void applyNameLimit();
    std::optional<qint32> readBackLimit(const CodeChoices &choices, QString &refused) const;

    Notifier &m_notifier;
    // Every handler is an event boundary: an error stops it where it arose, what it did
    // until then stays, the user is told, and the program goes on.
    EventBoundary m_boundary{m_notifier};
    GameData m_gameData{m_notifier};
    QString m_folder;

    qint16 m_setIndex = -1;
    QString m_name = QStringLiteral("NewSet");
    qint32 m_nameMaxLength = 0;
    QString m_counter = QStringLiteral("0/0");
    std::array<qint16, GameDataLayout::SlotCount> m_weaponIndex;
    bool m_threeParts = false;
    QString m_code;
    bool m_codeStale = false;
    bool m_codeIncomplete = false;
    CodeChoices m_codeMadeFrom; // the choices of the last Create Code
};
