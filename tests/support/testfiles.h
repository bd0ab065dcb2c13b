// Fixture files for the tests: the example game data, writing literal bytes to a file, and
// reading a file's bytes back.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The example game data, made-up values: the worked example's data. A fixture that needs
// more sets puts its own lines between the example's sets and its weapons.

// The example's two sets, values "0" and "1", as they stand under [WeaponSets].
inline QByteArray exampleSetLines()
{
    return "0=Example Set A,12340,23450,8,1,2,0,0,0,0,0,0\r\n"
           "1=Example Set B,12400,23470,6,2,2,3,0,0,0,0,0\r\n";
}

// The example's [Weapons] section: "Nothing" and three weapons.
inline QByteArray exampleWeapons()
{
    return "[Weapons]\r\n"
           "0=Nothing,00,00,00,00,0\r\n"
           "1=Example Weapon 1,01,00,10,00,1\r\n"
           "2=Example Weapon 2,02,00,20,00,1\r\n"
           "3=Example Weapon 3,03,01,30,00,2\r\n";
}

// Two sets and four weapons.
inline QByteArray exampleGameData()
{
    return "[WeaponSets]\r\n" + exampleSetLines() + exampleWeapons();
}

// A fixture that cannot be written would make every later check meaningless: stop there.
inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture %s", qPrintable(path));
}

// Empty when the file cannot be read.
inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
