// The saved sets by name, for a change that saves many sets at once: the position
// SavedSetStore::WSExists finds for each name, from one pass over the slots instead of one
// pass for each save. Valid while the document changes only by updates of sets found here
// (which keep their names) and by sets added after the last position through added().
#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>

#include <vector>

class clsINI;

class SavedSetNames
{
public:
    // The positions 0 to count-1 of the section, as WSExists sees them.
    SavedSetNames(const clsINI &ini, const QString &section, qint16 count);

    // The answer WSExists gives: the first position of that exact name, or -1. A position
    // without a set or a name compares as a fresh random text, as there.
    qint32 find(const QString &name) const;
    // A set named so was added at position count(), the next one.
    void added(const QString &name);

    qint16 count() const { return m_count; }
    // The first position without a set when the index was built, -1 when there was none.
    qint32 firstMissing() const { return m_firstMissing; }

private:
    QHash<QString, qint32> m_first; // name -> its lowest position
    std::vector<qint32> m_holes;    // the positions without a name, ascending
    qint16 m_count = 0;
    qint32 m_firstMissing = -1;
};
