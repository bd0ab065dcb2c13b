// Where the lines of an INI file stand: the line of every section header and value line,
// and the lines the reader skips although they look as if they were meant as data.
#pragma once

#include "diagnostic.h"

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>

class IniLineScan
{
public:
    // Splits the lines as the INI reader does: a line ends at CR LF, LF or CR; bytes are
    // Windows-1252; a leading UTF-8 byte-order mark is passed over. Lines count from 1.
    explicit IniLineScan(QByteArrayView bytes);

    // The line of the first header of that name (names match as the lookups match them), 0 when none.
    int headerLine(const QString &section) const;
    // The line of each value slot of that section, in slot order; empty when there is no such section.
    QList<int> valueLines(const QString &section) const;
    // Skipped lines that look like mistakes, headers the lookups never reach (repeats), and
    // lines holding a NUL byte.
    const Diagnostics &suspectLines() const { return m_suspect; }
    // The line of the first section or value past the reader's limit of 32767, 0 when none.
    int overflowLine() const { return m_overflowLine; }

private:
    struct Section
    {
        QString name; // empty for a header the reader leaves as a free slot
        int line = 0;
        QList<int> values;
    };

    void scanLine(int number, const QString &text);
    void header(int number, const QString &text);
    void value(int number);
    void other(int number, const QString &text);
    const Section *find(const QString &name) const;
    void suspect(int number, const QString &message);

    QList<Section> m_sections; // every header line, free slots included, in file order
    QHash<QString, qsizetype> m_firstNamed; // lower-cased name -> its first header in m_sections
    Diagnostics m_suspect;
    int m_overflowLine = 0;
};
