// One value slot of a section: a name and its ordered text parameters.
// The parameters are kept joined by "," as the file holds them, with the end of each, so a
// value read from a file costs two allocations (its name and its parameters).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

class IniValue
{
public:
    // Where each parameter ends in the joined text; a saved set's ten fit without an allocation.
    using Ends = QVarLengthArray<qint32, 10>;

    QString Name;              // empty marks a free slot
    qint16 ParameterCount = 0; // kept equal to the number of stored parameters by every change

    // False for a slot made by NewINI, AddSection or DelSection: it has no parameter array.
    bool hasParameters() const { return !m_ends.isEmpty(); }
    qsizetype storedParameters() const { return m_ends.size(); }
    // The parameter at position (from 0); the position must be stored.
    QStringView parameterView(qsizetype position) const
    {
        const qint32 begin = position == 0 ? 0 : m_ends[position - 1] + 1; // after the ","
        return QStringView(m_text.constData() + begin, m_ends[position] - begin);
    }
    QString parameter(qsizetype position) const { return parameterView(position).toString(); }
    QStringList Parameters() const;
    // The parameters joined by ",", as the file writes them; empty without a parameter array.
    QStringView joinedParameters() const { return m_text; }

    // Replaces the parameter array; an empty list drops it.
    void setParameters(const QStringList &parameters);

    // Takes parameters already joined: parameter i ends at ends[i] in joined, and a ","
    // stands between each and the next.
    void setJoined(QString joined, const Ends &ends);

private:
    QString m_text; // the parameters joined by ","
    Ends m_ends;    // where each parameter ends in m_text
};
