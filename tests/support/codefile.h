// A file of many codes, as a user collects them for wse-cli saved import: the plain code of
// each choice, one after another with a blank line between.
#pragma once

#include "codegen/codegenerator.h"
#include "codegen/codereader.h"

#include <QList>
#include <QString>

struct GameDataRows;

// Each code made as Create Code makes it for that set, weapons and name.
inline QString plainCodes(const GameDataRows &data, const QList<CodeReader::Code> &codes)
{
    QString text;
    for (const CodeReader::Code &code : codes) {
        CodeGenerator::create(data, CodeReader::choices(data, code), text);
        text += QStringLiteral("\r\n");
    }
    return text;
}
