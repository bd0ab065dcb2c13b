// One value slot of a section: a name and its ordered text parameters.
// The parameters are kept joined by "," as the file holds them; the commas are where they
// end, unless a parameter holds a "," itself (set by INISet or AddValue), and then their
// ends are kept after the joined text, in the same block. A value read from a file holds
// its name and its parameters as texts of the reader's arena: it allocates nothing itself.
// The parameters are held as a reference to a QString's data with a 32-bit length, which
// keeps a slot at 48 bytes where a QString of their own would take 56: on a large file the
// slots weigh as much as the text.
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

    IniValue() = default;
    IniValue(const IniValue &other);
    IniValue(IniValue &&other) noexcept;
    IniValue &operator=(const IniValue &other);
    IniValue &operator=(IniValue &&other) noexcept;
    ~IniValue();

    // False for a slot made by NewINI, AddSection or DelSection: it has no parameter array.
    bool hasParameters() const { return m_count > 0; }
    qsizetype storedParameters() const { return m_count; }
    // Whether parameter `parameter`, counted from 1 as the lookups count them, is stored.
    bool holdsParameter(qint16 parameter) const { return parameter > 0 && parameter <= m_count; }
    // The parameter at position (from 0); the position must be stored.
    QStringView parameterView(qsizetype position) const;
    QString parameter(qsizetype position) const { return parameterView(position).toString(); }
    QStringList Parameters() const;
    // The parameters joined by ",", as the file writes them; empty without a parameter array.
    QStringView joinedParameters() const { return QStringView(m_data, joinedSize()); }

    // Replaces the parameter array; an empty list drops it.
    void setParameters(const QStringList &parameters);

    // Takes `count` parameters joined by ",", none of which holds a "," itself.
    void setJoined(QString joined, qsizetype count);

    // Takes the parameters of other as they are stored; the text is shared, not copied.
    void copyParametersFrom(const IniValue &other);
    // Trades parameters with other, as they are stored.
    void swapParameters(IniValue &other);

private:
    using Block = QTypedArrayData<char16_t>;

    bool endsKept() const { return m_joined < 0; }
    qsizetype joinedSize() const { return endsKept() ? -1 - m_joined : m_joined; }
    qsizetype endOf(qsizetype position) const;
    // Holds text's data from now on: its reference, or a copy of data it does not own.
    void adopt(QString text, qsizetype joined, bool withEnds);
    // Gives the reference back, leaving no text.
    void release();

    qint16 m_count = 0; // the parameters stored
    // The length of the joined text; -1 - that length when the ends follow it.
    qint32 m_joined = 0;
    Block *m_block = nullptr; // holds a reference; null for text the value does not own
    const char16_t *m_data = nullptr;
};

// Nothing in a value points into the value itself: a list of values may move them as bytes.
Q_DECLARE_TYPEINFO(IniValue, Q_RELOCATABLE_TYPE);
