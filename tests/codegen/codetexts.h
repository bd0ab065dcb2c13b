// Code texts as the code box holds them, for the tests of the cheat formats.
#pragma once

#include "codegen/cheatformats.h"

#include <QList>
#include <QString>
#include <QStringList>

using namespace Qt::StringLiterals;

// Code texts as the code box holds them: CR LF between lines, none after the last.
inline QString onePart()
{
    return u"\"Demo\"\r\n80012358 0003\r\n8001235C 0001\r\n81223450 4465"_s;
}

inline QString threeParts()
{
    return u"\"Demo - 1/3\"\r\n80012358 0003\r\n8001235C 0001\r\n"
           u"\"Demo - 2/3\"\r\n800123B8 0002\r\n"
           u"\"Demo - 3/3\"\r\n81223450 4465\r\n81223452 6D6F"_s;
}

// Typed over by hand: no header, mixed line ends, lower case, runs of blanks and tabs,
// blank and whitespace-only lines, a final line end.
inline QString editedWithoutHeader()
{
    return u"  80012358   0003 \n8001235c\t00ab\r\n\r\n   \r81223450 4465\n"_s;
}

// 16-bit lines at odd addresses (a slot's 3F80 line, two name lines) among even ones.
inline QString oddLines()
{
    return u"\"Demo\"\r\n80012370 0001\r\n81012375 3F80\r\n8001237C 0010\r\n"
           u"81223451 4465\r\n81223453 6D6F\r\n81223456 0000"_s;
}

// A three-part code for an empty name: its headers hold only the part numbers.
inline QString emptyNameThreeParts()
{
    return u"\" - 1/3\"\r\n80012358 0003\r\n\" - 2/3\"\r\n800123B8 0002\r\n\" - 3/3\"\r\n81223450 0000"_s;
}

// `count` name lines from `address` on, two characters each ("AB").
inline QStringList nameLines(uint address, int count)
{
    QStringList lines;
    for (int k = 0; k < count; ++k)
        lines.append(u"81%1 4142"_s.arg(address + 2 * uint(k), 6, 16, QChar(u'0')).toUpper());
    return lines;
}

inline QString codeText(const QList<CheatFormats::Cheat> &cheats)
{
    QStringList lines;
    for (const CheatFormats::Cheat &cheat : cheats)
        lines << u"\""_s + cheat.name + u"\""_s << cheat.lines;
    return lines.join(u"\r\n"_s);
}

// The RetroArch file of these cheats, their lines as they stand.
inline QString retroArchFile(const QList<CheatFormats::Cheat> &cheats)
{
    QString file = u"cheats = %1\n"_s.arg(cheats.size());
    for (qsizetype k = 0; k < cheats.size(); ++k) {
        file += u"\ncheat%1_desc = \"%2\"\ncheat%1_code = \"%3\"\ncheat%1_enable = false\n"_s.arg(k)
                    .arg(cheats[k].name, cheats[k].lines.join(u'+'));
    }
    return file;
}

// A three-part code whose name part alone holds 300 lines.
inline const QList<CheatFormats::Cheat> longThreeParts{{u"Demo - 1/3"_s, {u"80012358 0003"_s, u"81012375 3F80"_s}},
                                                       {u"Demo - 2/3"_s, {u"800123B8 0002"_s}},
                                                       {u"Demo - 3/3"_s, nameLines(0x23450, 300)}};
