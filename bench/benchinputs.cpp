/*
 * Generates the benchmark input as text in memory and writes it to a temporary folder that is
 * deleted with the single shared object. The first use of that object writes the two fixed files.
 * Files with another number of sections are made on request and remembered, while working folders
 * are reset on every request so that a child process can change them freely. The content is
 * computed from the row numbers, so two runs read the same bytes. An input file that cannot be
 * written ends the program.
 */
#include "benchinputs.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// Same layout as the store writes: name, set, eight weapons.
void appendSavedSet(QByteArray &out, int i)
{
    char line[96];
    // Each weapon column cycles at its own pace, so neighbouring rows differ. For i = 100 the row
    // is 100=Set00100,4,9,16,0,3,1,1,2,0.
    const int n = std::snprintf(line, sizeof line, "%d=Set%05d,%d,%d,%d,%d,%d,%d,%d,%d,%d\r\n", i, i, i % 6, i % 13,
                                (i / 3) % 17, i % 5, (i / 7) % 11, i % 3, (i / 5) % 19, i % 7, (i / 11) % 9);
    out.append(line, n);
}

} // namespace

const BenchInputs &BenchInputs::instance()
{
    static const BenchInputs inputs;
    return inputs;
}

BenchInputs::BenchInputs()
{
    if (!m_dir.isValid()) {
        std::fprintf(stderr, "cannot create a temporary folder\n");
        std::exit(1);
    }
    m_savedSets = write(u"savedWS.ini"_s, savedSetsBytes(32767));
    m_large = write(u"large.ini"_s, sectionsBytes(2000, 1000));
}

QString BenchInputs::write(const QString &name, const QByteArray &bytes) const
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    return path;
}

QString BenchInputs::sections(int sections) const
{
    // The map outlives the call, so a second request for 10 sections returns the first path and
    // writes nothing.
    static std::map<int, QString> made;
    auto it = made.find(sections);
    if (it == made.end()) {
        const QString name = u"sections%1.ini"_s.arg(sections);
        it = made.emplace(sections, write(name, sectionsBytes(sections, 1000))).first;
    }
    return it->second;
}

QString BenchInputs::gameData() const
{
    return QStringLiteral(WSE_SOURCE_DIR "/data/dataWSE.ini");
}

QString BenchInputs::workingFolder(const QString &name, int sets) const
{
    const QString folder = m_dir.filePath(name);
    QDir().mkpath(folder);
    const QString data = folder + u"/dataWSE.ini"_s;
    // QFile::copy refuses to overwrite, so without this a reused folder would keep the game data
    // of the round before.
    QFile::remove(data);
    QFile::copy(gameData(), data);
    QFile saved(folder + u"/savedWS.ini"_s);
    saved.open(QIODevice::WriteOnly | QIODevice::Truncate);
    saved.write(savedSetsBytes(sets));
    return folder;
}

QByteArray BenchInputs::savedSetsBytes(int count)
{
    QByteArray out("[Saved]\r\n");
    // A row with a five-digit number takes at most 38 bytes, so 40 per set also leaves room for
    // the header.
    out.reserve(count * 40);
    for (int i = 0; i < count; ++i)
        appendSavedSet(out, i);
    return out;
}

// Lines of about 26 bytes: a name and five parameters.
QByteArray BenchInputs::sectionsBytes(int sections, int values)
{
    QByteArray out;
    out.reserve(qsizetype(sections) * values * 26);
    char line[96];
    for (int s = 0; s < sections; ++s) {
        const int h = std::snprintf(line, sizeof line, "[Section%d]\r\n", s);
        out.append(line, h);
        for (int v = 0; v < values; ++v) {
            // For s = 3 and v = 100 this gives 100=Item00121,0067,3,0,0.
            const int n = std::snprintf(line, sizeof line, "%d=Item%05d,%04X,%d,%d,%d\r\n", v, s * 7 + v,
                                        (s + v) % 65536, v % 97, (s * v) % 10, s % 3);
            out.append(line, n);
        }
        out.append("\r\n");
    }
    return out;
}
