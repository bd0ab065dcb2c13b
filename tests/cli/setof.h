// The saved sets the shared-store suites write or ask wse-cli to save, and lists of them.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// One saved set. Set and weapons follow from the number, so a line whose name moved without
// the rest of its set shows.
struct SetOf
{
    SetOf(const QString &prefix, int i);

    QByteArray rest() const;
    QByteArray line(int k) const;
    QStringList saveArguments() const;

    QString name; // short: set 1 takes names of up to 6 characters
    int set;
    QString weapons;
};

QList<SetOf> setsOf(const QString &prefix, int count);
QStringList namesOf(const QList<SetOf> &sets);
// A savedWS.ini as wse-cli writes it, holding the sets in their order.
QByteArray storeOf(const QList<SetOf> &sets);
// Each set's parameters after its name, by name.
QHash<QString, QByteArray> knownSets(const QList<QList<SetOf>> &groups);
QStringList sorted(QStringList list);
