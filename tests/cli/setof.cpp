/*
 * Builds numbered sets whose contents follow from their number, and gives them as store lines,
 * command arguments or a lookup by name. line() is built on rest(), so a store from storeOf and
 * the map from knownSets agree.
 */
#include "setof.h"

using namespace Qt::StringLiterals;

// Example: i = 6 gives set 0 and weapons 2,1,0,0,0,0,0,-1, since 6 % 4 = 2, 6 / 4 % 4 = 1, 6 / 16
// % 4 = 0 and 6 % 3 - 1 = -1.
SetOf::SetOf(const QString &prefix, int i)
    : name(prefix + QString::number(i)), set(i % 2),
      weapons(u"%1,%2,%3,0,0,0,0,%4"_s.arg(i % 4).arg(i / 4 % 4).arg(i / 16 % 4).arg(i % 3 - 1))
{
}

QByteArray SetOf::rest() const
{
    return QByteArray::number(set) + ',' + weapons.toLatin1();
}

QByteArray SetOf::line(int k) const
{
    return QByteArray::number(k) + '=' + name.toLatin1() + ',' + rest();
}

QStringList SetOf::saveArguments() const
{
    return {u"saved"_s, u"save"_s, name, QString::number(set), weapons};
}

QList<SetOf> setsOf(const QString &prefix, int count)
{
    QList<SetOf> sets;
    for (int i = 0; i < count; ++i)
        sets.append(SetOf(prefix, i));
    return sets;
}

QStringList namesOf(const QList<SetOf> &sets)
{
    QStringList names;
    for (const SetOf &s : sets)
        names.append(s.name);
    return names;
}

QByteArray storeOf(const QList<SetOf> &sets)
{
    QList<QByteArray> lines;
    for (qsizetype k = 0; k < sets.size(); ++k)
        lines.append(sets.at(k).line(int(k)));
    return "[Saved]\r\n" + lines.join("\r\n");
}

QHash<QString, QByteArray> knownSets(const QList<QList<SetOf>> &groups)
{
    QHash<QString, QByteArray> known;
    for (const QList<SetOf> &group : groups) {
        for (const SetOf &s : group)
            known.insert(s.name, s.rest());
    }
    return known;
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}
