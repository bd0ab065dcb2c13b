// One value slot of a section: a name and its ordered text parameters.
// The parameters share one buffer and their ends are kept inline, so a value read from a
// file costs two allocations (its name and its parameters), not one per parameter.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>
#include <utility>

class IniValue
{
public:
    // Where each parameter ends in the shared buffer; a saved set's ten fit without an allocation.
    using Ends = QVarLengthArray<qint32, 10>;

    QString Name;              // empty marks a free slot
    qint16 ParameterCount = 0; // kept equal to the number of stored parameters by every change

    // False for a slot made by NewINI, AddSection or DelSection: it has no parameter array.
    bool hasParameters() const { return !m_ends.isEmpty(); }
    qsizetype storedParameters() const { return m_ends.size(); }
    // The parameter at position (from 0); the position must be stored.
    QStringView parameterView(qsizetype position) const
    {
        const qint32 begin = position == 0 ? 0 : m_ends[position - 1];
        return QStringView(m_text.constData() + begin, m_ends[position] - begin);
    }
    QString parameter(qsizetype position) const { return parameterView(position).toString(); }
    QStringList Parameters() const;
    // The characters of all parameters together.
    qsizetype parameterTextSize() const { return m_text.size(); }

    // Replaces the parameter array; an empty list drops it.
    void setParameters(const QStringList &parameters);

    // Takes parameters already laid end to end: parameter i ends at ends[i] in text.
    void setPacked(QString text, const Ends &ends);

private:
    QString m_text;        // the parameters, one after the other
    Ends m_ends;           // where each parameter ends in m_text
};
