// The input files of the benchmarks, generated once per run in a temporary folder,
// so that nothing large is kept in the repository.
#pragma once

#include <QString>
#include <QTemporaryDir>

class BenchInputs
{
public:
    static const BenchInputs &instance();

    QString folder() const { return m_dir.path(); }
    // [Saved] with 32767 saved sets of ten parameters, about 1.2 MB.
    QString savedSets() const { return m_savedSets; }
    // 2000 sections of 1000 values, about 50 MB.
    QString large() const { return m_large; }
    // `sections` sections of 1000 values each, made on first request.
    QString sections(int sections) const;
    // The example game data beside the sources.
    QString gameData() const;

    // The content of a saved-sets file holding `count` sets.
    static QByteArray savedSetsBytes(int count);
    // A working folder `name` holding the example game data and `sets` saved sets.
    QString workingFolder(const QString &name, int sets) const;

private:
    BenchInputs();
    QString write(const QString &name, const QByteArray &bytes) const;
    static QByteArray sectionsBytes(int sections, int values);

    QTemporaryDir m_dir;
    QString m_savedSets;
    QString m_large;
};
