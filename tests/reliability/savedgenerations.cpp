/*
 * Builds the documents of a cycle of 24 generations and reads the generation number back from file
 * bytes. A document starts with build on an empty clsINI; step then needs the document of g - 1
 * and changes only the number and one set. Both take the set count from setsAt, so they agree on
 * which sets exist.
 */
#include "savedgenerations.h"

#include "ini/clsini.h"
#include "ini/inireader.h"

using namespace Qt::StringLiterals;

namespace {

const QString generationSection = u"Generation"_s;
const QString generationValue = u"g"_s;
const QString saved = u"Saved"_s;

// Ten parameters as a saved set has them, long enough that a file spans several blocks.
IniParameterList setParameters(int set)
{
    IniParameterList p{u"Saved set number %1 with a name of some length"_s.arg(set), set % 7};
    for (int slot = 0; slot < 8; ++slot)
        p.append((set * 8 + slot) % 97);
    return p;
}

} // namespace

int SavedGenerations::setsAt(qint64 g)
{
    // Generation 12 has 12 sets, 13 has 11, 23 has 1, and 24 starts again at 0.
    const int t = int(g % 24);
    return t <= 12 ? t : 24 - t;
}

void SavedGenerations::build(clsINI &ini, qint64 g)
{
    ini.AddSection(generationSection);
    ini.AddValue(generationSection, generationValue, {QString::number(g)});
    ini.AddSection(saved);
    for (int set = 0; set < setsAt(g); ++set)
        ini.AddValue(saved, QString::number(set), setParameters(set));
}

void SavedGenerations::step(clsINI &ini, qint64 g)
{
    ini.INISet(generationSection, generationValue, {QString::number(g)});
    const int before = setsAt(g - 1);
    if (setsAt(g) > before)
        ini.AddValue(saved, QString::number(before), setParameters(before));
    else
        ini.DelValue(saved, QString::number(before - 1));
}

QByteArray SavedGenerations::bytes(qint64 g)
{
    clsINI ini;
    if (g == 0) {
        build(ini, 0);
        return ini.toBytes();
    }
    // Building g directly would differ: at g = 13 the deleted set leaves a free slot, so the file
    // ends with a line end that build(ini, 13) would not give.
    build(ini, g - 1);
    step(ini, g);
    return ini.toBytes();
}

qint64 SavedGenerations::generationOf(const QByteArray &file)
{
    const IniReader::Outcome read = IniReader::parse(file);
    if (read.sections.isEmpty() || read.sections.first().Name != generationSection)
        return -1;
    const QList<IniValue> &values = read.sections.first().Values;
    if (values.isEmpty() || values.first().Name != generationValue)
        return -1;
    bool ok = false;
    const qint64 g = values.first().parameter(0).toLongLong(&ok);
    return ok ? g : -1;
}
