// A plain picture of a document's slots (names and parameters, free slots included),
// for comparing what two readings or a reading and a writing give.
#pragma once

#include "ini/inisection.h"

#include <QList>
#include <QString>
#include <QStringList>

struct IniView
{
    struct Value
    {
        QString name;
        QStringList parameters;
        bool operator==(const Value &) const = default;
    };
    struct Section
    {
        QString name;
        QList<Value> values;
        bool operator==(const Section &) const = default;
    };
    QList<Section> sections;

    bool operator==(const IniView &) const = default;

    static IniView of(const QList<IniSection> &entries);
    // Whether of(entries) would equal this picture, told without making that picture.
    bool shows(const QList<IniSection> &entries) const;
    // What the writer puts in the file of these slots: named sections and their named values;
    // a value without parameters is written as "name=" and so reads back with one empty one.
    static IniView written(const QList<IniSection> &entries);
    // Whether written(entries) would equal of(read), told without making either picture.
    static bool showsWritten(const QList<IniSection> &entries, const QList<IniSection> &read);
    // One line per slot, to show in a failure message.
    QString describe() const;
};
