// A user's change of the saved sets, kept as what the user asked for rather than as a
// changed document, so that it can be applied to savedWS.ini as it is on disk when the
// change is made, and again after a write that failed.
#pragma once

#include "ini/iniparameter.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

struct SavedSetAction
{
    enum Kind { Save, Delete, Restore };

    // The set as the store held it: its stored parameters, joined by ",".
    struct Identity
    {
        qsizetype parameters = 0;
        QString joined;
        bool operator==(const Identity &other) const = default;
    };

    Kind kind = Save;
    IniParameterList parameters; // Save: the ten parameters, the name first; Restore: as stored
    qint16 position = -1;        // Delete: the position the user chose; Restore: the one it had
    // Delete: the set shown at that position; without it, whatever stands there.
    std::optional<Identity> shown;
    QString name;     // Save: the set's name; Delete: the name shown, when shown; Restore: its name
    QByteArray above; // Restore: the digest of the sets above it when it was deleted
};
