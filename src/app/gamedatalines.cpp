/*
 * Walks the line report once and builds the tables that the lookups by section name then use. The
 * two line tables grow together, one entry per header, so a section slot is an index into both.
 */
#include "app/gamedatalines.h"

#include "ini/clsini.h"
#include "ini/ininame.h"

GameDataLines::GameDataLines(const clsINI &data, const IniLineReport &lines) : m_data(data), m_lines(lines)
{
    for (qsizetype i = 0; i < m_lines.lines.size(); ++i) {
        const IniLine &line = m_lines.lines[i];
        const int number = int(i + 1);
        if (line.kind == IniLine::Header) {
            m_headerLines.append(number);
            m_valueLines.append(QList<int>());
            const QString name = m_data.GetSectionName(qint16(line.section));
            // A header without a name keeps its slot, or the later slots would shift, but no name
            // leads to it.
            if (name.isEmpty())
                continue;
            const QString key = IniName::lower(name);
            if (!m_firstSlot.contains(key))
                m_firstSlot.insert(key, line.section);
        } else if (line.kind == IniLine::Value) {
            m_valueLines[line.section].append(number);
        }
    }
}

qint32 GameDataLines::firstSlot(const QString &section, qint32 none) const
{
    return m_firstSlot.value(IniName::lower(section), none);
}
