/*
 * Builds a hash from each name to its lowest position and an ascending list of the positions
 * without a name, which find() weighs against each other so that the lowest match wins, while
 * added() extends the hash and the count alone.
 */
#include "saved/savedsetnames.h"

#include "ini/clsini.h"
#include "saved/randomtext.h"
#include "saved/savedsetslots.h"

#include <algorithm>

namespace {
constexpr qint16 nameParameter = 1;
}

SavedSetNames::SavedSetNames(const clsINI &ini, const QString &section, qint16 count) : m_count(count)
{
    std::vector<bool> named(size_t(qMax<qint16>(count, 0)), false);
    const SavedSetSlots sets(ini, section, count, [&](qint32 position, const IniValue &set) {
        if (set.storedParameters() < nameParameter)
            return;
        named[size_t(position)] = true;
        const QString name = set.parameterView(nameParameter - 1).toString();
        const auto at = m_first.find(name);
        // Slots come in stored order, not by position: with "5" stored before "2" under one name,
        // the hash first gets 5 and min() then lowers it to 2.
        if (at == m_first.end())
            m_first.insert(name, position);
        else
            *at = std::min(*at, position);
    });
    m_firstMissing = sets.firstMissing();
    for (qint32 position = 0; position < count; ++position) {
        if (!named[size_t(position)])
            m_holes.push_back(position);
    }
}

qint32 SavedSetNames::find(const QString &name) const
{
    const qint32 found = m_first.value(name, -1);
    if (!HoleTextMayBe(name))
        return found; // no hole's random text can be that name
    for (const qint32 hole : m_holes) {
        // The holes ascend, so none after this one can beat the position found.
        if (found >= 0 && hole > found)
            break;
        if (HoleText() == name)
            return hole;
    }
    return found;
}

void SavedSetNames::added(const QString &name)
{
    if (!m_first.contains(name))
        m_first.insert(name, m_count);
    ++m_count;
}
