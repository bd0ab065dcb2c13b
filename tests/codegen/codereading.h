// Codes made and read in the tests of the code reader: game data read from bytes, the code
// Create Code makes of some choices, and that code's byte-exact form.
#pragma once

#include "app/gamedata.h"
#include "codegen/cheatformats.h"
#include "codegen/codegenerator.h"
#include "ini/clsini.h"
#include "testfiles.h"

#include <QTemporaryDir>

#include <array>

using namespace Qt::StringLiterals;
using Weapons = std::array<qint16, 8>;

inline GameDataRows documentOf(const QByteArray &bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"dataWSE.ini"_s);
    writeFile(path, bytes);
    clsINI data;
    data.ReadFile(path);
    return GameData::rowsOf(data);
}

inline QString made(const GameDataRows &data, qint16 set, const Weapons &weapons, const QString &name, bool threeParts)
{
    CodeChoices choices;
    choices.set = set;
    choices.setDisplayName = data.set(set).displayName;
    choices.name = name;
    choices.weapons = weapons;
    choices.threeParts = threeParts;
    QString code;
    CodeGenerator::create(data, choices, code);
    return code;
}

// The plain code with every 16-bit line at an odd address written as two byte lines.
inline QString byteExactPlain(const QString &code)
{
    QStringList out;
    for (const QString &line : code.split(u"\r\n"_s))
        out += line.startsWith(u'"') ? QStringList{line} : CheatFormats::byteExact({line.toUpper()});
    return out.join(u"\r\n"_s);
}
