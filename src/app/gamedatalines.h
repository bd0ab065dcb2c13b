// Where the sections and values of a game-data file stand in its lines: the line of every
// header and value slot, and the first slot of each section name, which is the one the
// lookups by name find. Made from the reader's report of the lines.
#pragma once

#include "ini/inilinereport.h"

#include <QHash>
#include <QList>
#include <QString>

class clsINI;

class GameDataLines
{
public:
    // Both must outlive this.
    GameDataLines(const clsINI &data, const IniLineReport &lines);

    const IniLineReport &report() const { return m_lines; }
    // The section slot the lookups by that name find; `none` when no header has the name.
    qint32 firstSlot(const QString &section, qint32 none = -1) const;
    // The line of the header of a section slot, or of the section the lookups find; 0 for none.
    int headerLineOfSlot(qint32 slot) const { return m_headerLines.value(slot); }
    int headerLine(const QString &section) const { return headerLineOfSlot(firstSlot(section)); }
    // The lines of the value slots of the section the lookups find, in slot order.
    QList<int> valueLines(const QString &section) const { return m_valueLines.value(firstSlot(section)); }

private:
    const clsINI &m_data;
    const IniLineReport &m_lines;
    QHash<QString, qint32> m_firstSlot; // lower-cased section name -> its first section slot
    QList<int> m_headerLines;           // section slot -> its header's line
    QList<QList<int>> m_valueLines;     // section slot -> value slot -> its line
};
