// Turns the bytes of an INI file into section slots. Lenient: lines it does not
// recognise are skipped, and counted so that a caller about to rewrite the file can tell
// that they would be lost. Stops at the first section, value or parameter past 32767.
// Bytes are Windows-1252, unless the file begins with the UTF-8 byte-order mark.
#pragma once

#include "ini/inilinereport.h"
#include "ini/inisection.h"
#include "ini/inisource.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

class QIODevice;

// A line that a rewrite of the file would not give back: one without "=" that is neither
// a header, a remark nor blank; a value before the first header; a header without a name
// ("[" without "]", or "[]"), whose values go with it; a value without a name.
struct IniSkippedLine
{
    qint64 number = 0; // counted from 1; 0 when no line was skipped
    QString text;
};

class IniReader
{
public:
    struct Outcome
    {
        QList<IniSection> sections; // counts already set to the slots read
        QString overflow;           // what passed the 16-bit limit; empty when nothing did
        IniSkippedLine firstSkipped;
        qint64 skippedLines = 0;
        qint64 remarkLines = 0; // lines holding a ";" remark, alone or after a value
        bool utf8 = false;      // read as UTF-8
    };

    // The bytes read from a file at a time.
    static constexpr qsizetype readBlock = 128 * 1024;

    // Bytes in memory, read as a file of these bytes is (the same loop, a block at a
    // time). With a report, also says what it made of every line (which costs a record a line).
    static Outcome parse(QByteArrayView bytes, IniLineReport *report = nullptr);
    // What the device gives until its end; `size`, the file's, is room for all of its text.
    // Stops at the first failed read with what came before it; the caller asks the device
    // whether one failed.
    static Outcome read(QIODevice &file, qint64 size, IniLineReport *report = nullptr,
                        qsizetype blockBytes = readBlock);
    // The reading of both: the source's bytes taken blockBytes at a time (fewer for a
    // smaller source), so that a file is never in memory whole.
    static Outcome read(IniSource &source, IniLineReport *report = nullptr, qsizetype blockBytes = readBlock);
};
