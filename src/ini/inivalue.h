// One value slot of a section: a name and its ordered text parameters.
// The parameters are kept joined by "," as the file holds them; the commas are where they
// end, unless a parameter holds a "," itself (set by INISet or AddValue), and then their
// ends are kept after the joined text, in the same string. A value read from a file holds
// its name and its parameters as texts of the reader's arena: it allocates nothing itself.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

class IniValue
{
public:
    QString Name;              // empty marks a free slot
    qint16 ParameterCount = 0; // kept equal to the number of stored parameters by every change

    // False for a slot made by NewINI, AddSection or DelSection: it has no parameter array.
    bool hasParameters() const { return m_count > 0; }
    qsizetype storedParameters() const { return m_count; }
    // The parameter at position (from 0); the position must be stored.
    QStringView parameterView(qsizetype position) const;
    QString parameter(qsizetype position) const { return parameterView(position).toString(); }
    QStringList Parameters() const;
    // The parameters joined by ",", as the file writes them; empty without a parameter array.
    QStringView joinedParameters() const { return QStringView(m_text).first(m_joined); }

    // Replaces the parameter array; an empty list drops it.
    void setParameters(const QStringList &parameters);

    // Takes `count` parameters joined by ",", none of which holds a "," itself.
    void setJoined(QString joined, qsizetype count);

    // Takes the parameters of other as they are stored; the text is shared, not copied.
    void copyParametersFrom(const IniValue &other);
    // Trades parameters with other, as they are stored.
    void swapParameters(IniValue &other);

private:
    bool endsKept() const { return m_text.size() > m_joined; }
    qsizetype endOf(qsizetype position) const;

    qint16 m_count = 0;  // the parameters stored
    qint32 m_joined = 0; // the length of the joined text at the start of m_text
    // The parameters joined by ","; when one holds a "," itself, followed by where each
    // ends in the joined text, in two characters each (low half first).
    QString m_text;
};

// Nothing in a value points into the value itself: a list of values may move them as bytes.
Q_DECLARE_TYPEINFO(IniValue, Q_RELOCATABLE_TYPE);
