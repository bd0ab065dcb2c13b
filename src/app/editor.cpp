/*
 * Holds the user's choices and makes code from them. A change of set, name, weapon or flag is
 * stored, signalled and compared with the choices the code was last made from, which settles
 * whether that code is stale. Load comes first, since the position checks and the generator rely
 * on the game data it reads. Handlers run inside m_boundary tell their errors, while setSetIndex
 * and setWeaponIndex throw a missing position to their caller.
 */
#include "app/editor.h"

#include "app/key.h"
#include "app/messagetext.h"
#include "app/notifier.h"
#include "codegen/codegenerator.h"
#include "codegen/hexcodes.h"
#include "ini/wseerror.h"

using namespace Qt::StringLiterals;

using namespace GameDataLayout;

namespace {

WseError invalidValue(const QString &what)
{
    return WseError(WseError::InvalidValue, what);
}

} // namespace

Editor::Editor(Notifier &notifier, QObject *parent) : QObject(parent), m_notifier(notifier)
{
    m_weaponIndex.fill(-1);
}

// ---- start-up ------------------------------------------------------------------------

void Editor::Load(const QString &folder)
{
    m_folder = folder;
    m_gameData.read(folder);
    m_boundary.run(u"Start-up"_s, [this] { FillLists(); });
}

void Editor::FillLists()
{
    emit setItemsChanged();
    // A section without values leaves its lists without a selection: told, and the rest still fills.
    m_boundary.run(u"Start-up"_s, [this] { setSetIndex(0); });

    emit weaponItemsChanged();
    m_boundary.run(u"Start-up"_s, [this] {
        for (int i = 0; i < SlotCount; ++i)
            setWeaponIndex(i, 0);
    });
}

// ---- the set list --------------------------------------------------------------------

QString Editor::setText() const
{
    return m_setIndex >= 0 ? setItems()[m_setIndex] : QString();
}

bool Editor::setSetIndex(qint16 index)
{
    // Throws before anything is stored, so a missing position keeps the old choice. A false result
    // means the name limit failed: the new set stays chosen.
    m_gameData.requireSetItem(index);
    m_setIndex = index;
    emit setIndexChanged();
    choicesChanged();
    return setChosen();
}

bool Editor::setChosen()
{
    return m_boundary.run(u"Choosing the weapon set"_s, [this] { applyNameLimit(); });
}

void Editor::applyNameLimit()
{
    // Read before any change: when it throws, the former limit and name stay.
    const qint32 limit = m_gameData.nameLimit(m_setIndex);
    setNameMaxLength(limit);
    setName(m_name.left(limit));
    updateCounter();
}

// ---- the name box --------------------------------------------------------------------

void Editor::setName(const QString &text)
{
    m_name = m_nameMaxLength > 0 ? text.left(m_nameMaxLength) : text;
    updateCounter();
}

void Editor::setNameMaxLength(qint32 length)
{
    if (length < 0)
        throw invalidValue(u"a maximum length of %1 for the name"_s.arg(length));
    // m_counter still holds the former maximum when this signal goes out; the callers here follow
    // with setName, which refreshes it.
    m_nameMaxLength = length;
    emit nameChanged();
}

void Editor::updateCounter()
{
    m_counter = u"%1/%2"_s.arg(m_name.size()).arg(m_nameMaxLength);
    emit nameChanged();
    choicesChanged();
}

// A code made before stands for other choices, until they are put back as they were; an
// empty box stands for none.
void Editor::choicesChanged()
{
    setCodeStale(!m_code.isEmpty() && choices() != m_codeMadeFrom);
}

void Editor::setCodeStale(bool stale)
{
    // One action can get here more than once, as choosing a set does through choicesChanged and
    // updateCounter; only a real change is signalled.
    if (m_codeStale == stale)
        return;
    m_codeStale = stale;
    emit codeStaleChanged();
}

void Editor::setCodeIncomplete(bool incomplete)
{
    if (m_codeIncomplete == incomplete)
        return;
    m_codeIncomplete = incomplete;
    emit codeIncompleteChanged();
}

// ---- weapons, flag and code ----------------------------------------------------------

void Editor::setWeaponIndex(int slot, qint16 index)
{
    // Only index is checked; slot has to be 0 to SlotCount - 1, as it goes straight into the
    // array.
    m_gameData.requireWeaponItem(slot, index);
    m_weaponIndex[static_cast<std::size_t>(slot)] = index;
    emit weaponIndexChanged(slot);
    choicesChanged();
}

void Editor::setThreeParts(bool on)
{
    m_threeParts = on;
    emit threePartsChanged();
    choicesChanged();
}

void Editor::setCode(const QString &text)
{
    m_code = text;
    emit codeChanged();
}

bool Editor::standardsClick()
{
    // An error in one slot leaves the earlier ones changed: with slot 3 broken, the name and slots
    // 0 to 2 are new, and 3 to 7 keep their weapons.
    return m_boundary.run(u"Standards"_s, [this] {
        setName(setText());
        for (int i = 0; i < SlotCount; ++i)
            setWeaponIndex(i, m_gameData.standardWeapon(m_setIndex, i));
    });
}

QString Editor::putCode(const CodeChoices &choices)
{
    QString refused;
    const std::optional<qint32> loaded = readBackLimit(choices, refused);
    if (!refused.isEmpty())
        return refused;
    // Choosing the set resets the limit and cuts the name, so the longer limit and then the name
    // have to follow it.
    m_boundary.run(u"Read code back"_s, [&] {
        setSetIndex(choices.set); // the set's own limit, as choosing it applies it
        if (loaded)
            setNameMaxLength(*loaded);
        setName(choices.name);
        for (int i = 0; i < SlotCount; ++i)
            setWeaponIndex(i, choices.weapons[size_t(i)]);
        setThreeParts(choices.threeParts);
    });
    // Has its own boundary, and makes code even when the block above stopped partway.
    CreateCodeClick();
    return QString();
}

// The limit Load gives the set, when the name needs it; a set whose own limit is broken is
// told when it is chosen, and its name is not checked here.
std::optional<qint32> Editor::readBackLimit(const CodeChoices &choices, QString &refused) const
{
    qint32 own = 0;
    try {
        own = m_gameData.nameLimit(choices.set);
    } catch (const WseError &) {
        return std::nullopt;
    }
    // With a limit of 8 and a display name of 12 characters, a name of 10 gets the limit 12 and
    // one of 13 is refused.
    if (own == 0 || choices.name.size() <= own)
        return std::nullopt;
    const auto loaded = qint32(setItems().value(choices.set).size());
    if (choices.name.size() <= loaded)
        return loaded;
    refused = u"the name \"%1\" has %2 characters; set %3 (%4) takes at most %5"_s
                  .arg(MessageText::quoted(choices.name), QString::number(choices.name.size()),
                       QString::number(choices.set), MessageText::quoted(setItems().value(choices.set)),
                       QString::number(std::max(own, loaded)));
    return std::nullopt;
}

void Editor::keyPress(int keyAscii)
{
    if (keyAscii == Key::Enter)
        CreateCodeClick();
}

bool Editor::CreateCodeClick()
{
    m_code.clear();
    m_codeMadeFrom = choices();
    // The generator writes into m_code directly, so lines made before an error stay.
    // m_codeMadeFrom is taken first, being its input and what later changes are compared with.
    const bool whole = m_boundary.run(u"Create Code"_s,
                                      [this] { CodeGenerator::create(m_gameData.rows(), m_codeMadeFrom, m_code); });
    setCodeStale(false);
    setCodeIncomplete(!whole);
    emit codeChanged();
    emit codeCreated();
    return whole;
}

// The game reads a name up to its first 00, which a character outside its table writes.
QString Editor::nameCutNote() const
{
    for (qsizetype k = 0; k < m_name.size(); ++k) {
        // Asked one character at a time to find the position: a hit at k = 2 in "NewSet" means the
        // game shows "Ne".
        if (CharToHex(QStringView(m_name).mid(k, 1)) == u"00") {
            return u"the game shows \"%1\", since %2 is not among the game's characters"_s.arg(m_name.left(k),
                                                                                               m_name.mid(k, 1));
        }
    }
    return QString();
}

CodeChoices Editor::choices() const
{
    // A choice that shapes the code has to be copied here, or it would neither reach the generator
    // nor mark the code stale.
    CodeChoices c;
    c.set = m_setIndex;
    c.setDisplayName = setText();
    c.name = m_name;
    c.weapons = m_weaponIndex;
    c.threeParts = m_threeParts;
    return c;
}
