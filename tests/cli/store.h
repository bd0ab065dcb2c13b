// The names savedWS.ini holds, by position, read from its bytes. The problem is empty when
// the file is as wse-cli writes it: "[Saved]", then "k=name,set,w1,...,w8" for k = 0..n-1
// once each, lines ended by CR LF (the last one may be), and every set as the test saved it
// under its name.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

struct Store
{
    QString problem;
    QStringList names;
};

// known: each saved set's parameters after its name, by name.
Store readStore(const QByteArray &bytes, const QHash<QString, QByteArray> &known);
