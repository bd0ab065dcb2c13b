// Answers "first slot with this name" and "first free slot" without walking the entries.
// Built on the first lookup and kept current by every change of a slot's name,
// so that each answer equals that of a walk from slot 0. The last answer is kept too:
// callers read a value one parameter at a time, asking for the same name again and again.
// And while no two slots share a name, the slot after the last answer is tried first:
// callers that go through the values in order then never wait for the table.
#pragma once

#include "ini/ininame.h"

#include <QHash>
#include <QList>
#include <set>

template <typename Slot> // Slot has a QString member Name; an empty Name marks a free slot
class SlotIndex
{
public:
    void invalidate()
    {
        forgetLast();
        m_built = false;
        m_first.clear();
        m_free.clear();
    }

    // First slot whose name matches; the empty name finds the first free slot. -1 when none.
    qint16 find(const QList<Slot> &entries, const QString &name) const
    {
        if (name.isEmpty())
            return firstFree(entries);
        if (name == m_lastName)
            return m_lastAt;
        build(entries);
        // The neighbour is compared in place; only the table needs the lower-cased name.
        const qsizetype next = m_lastAt + 1;
        if (m_unique && next > 0 && next < entries.size() && IniName::matches(entries[next].Name, name))
            m_lastAt = qint16(next);
        else
            m_lastAt = m_first.value(IniName::lower(name), -1);
        m_lastName = name;
        return m_lastAt;
    }

    qint16 firstFree(const QList<Slot> &entries) const
    {
        build(entries);
        return m_free.empty() ? qint16(-1) : *m_free.begin();
    }

    // Call after slot `at` has been given a new name (empty when it was freed).
    void renamed(const QList<Slot> &entries, qint16 at, const QString &oldName)
    {
        forgetLast();
        if (!m_built)
            return;
        forget(entries, at, oldName);
        learn(entries, at);
    }

    // Call after a slot has been added at the end.
    void appended(const QList<Slot> &entries)
    {
        forgetLast();
        if (m_built)
            learn(entries, qint16(entries.size() - 1));
    }

private:
    // The empty name is never kept: it asks for the first free slot.
    void forgetLast() const { m_lastName.clear(); }

    void build(const QList<Slot> &entries) const
    {
        if (m_built)
            return;
        m_first.reserve(entries.size());
        qsizetype named = 0;
        for (qsizetype i = entries.size() - 1; i >= 0; --i) {
            const QString &name = entries[i].Name;
            if (name.isEmpty()) {
                m_free.insert(qint16(i));
            } else {
                m_first.insert(IniName::lower(name), qint16(i));
                ++named;
            }
        }
        m_unique = m_first.size() == named;
        m_built = true;
    }

    void forget(const QList<Slot> &entries, qint16 at, const QString &oldName)
    {
        if (oldName.isEmpty()) {
            m_free.erase(at);
            return;
        }
        const QString key = IniName::lower(oldName);
        auto it = m_first.find(key);
        if (it == m_first.end() || *it != at)
            return;
        // The next namesake, if any, becomes the first.
        for (qsizetype j = at + 1; j < entries.size(); ++j) {
            if (!entries[j].Name.isEmpty() && IniName::lower(entries[j].Name) == key) {
                *it = qint16(j);
                return;
            }
        }
        m_first.erase(it);
    }

    void learn(const QList<Slot> &entries, qint16 at)
    {
        const QString &name = entries[at].Name;
        if (name.isEmpty()) {
            m_free.insert(at);
            return;
        }
        auto it = m_first.find(IniName::lower(name));
        if (it == m_first.end()) {
            m_first.insert(IniName::lower(name), at);
            return;
        }
        m_unique = false; // until the next build
        if (*it > at)
            *it = at;
    }

    mutable bool m_built = false;
    mutable bool m_unique = false; // no two named slots share a name
    mutable QHash<QString, qint16> m_first;
    mutable std::set<qint16> m_free;
    mutable QString m_lastName; // the name of the last find by name, as asked
    mutable qint16 m_lastAt = -1;
};
