#include "inivalue.h"

#include <algorithm>

QStringView IniValue::parameterView(qsizetype position) const
{
    if (!m_ends.isEmpty()) {
        const qint32 begin = position == 0 ? 0 : m_ends[position - 1] + 1; // after the ","
        return QStringView(m_text.constData() + begin, m_ends[position] - begin);
    }
    // No parameter holds a ",": parameter i lies between the i-th "," and the next.
    const QChar *begin = m_text.constData();
    const QChar *end = begin + m_text.size();
    for (qsizetype i = 0; i < position; ++i)
        begin = std::find(begin, end, u',') + 1;
    return QStringView(begin, std::find(begin, end, u','));
}

QStringList IniValue::Parameters() const
{
    QStringList out;
    out.reserve(m_count);
    for (qsizetype i = 0; i < m_count; ++i)
        out.append(parameter(i));
    return out;
}

void IniValue::setParameters(const QStringList &parameters)
{
    m_text = parameters.join(u',');
    m_count = qint16(parameters.size());
    m_ends.clear();
    const bool commaInside = std::any_of(parameters.begin(), parameters.end(),
                                         [](const QString &p) { return p.contains(u','); });
    if (commaInside) {
        m_ends.reserve(parameters.size());
        qint32 end = -1;
        for (const QString &p : parameters) {
            end += 1 + qint32(p.size());
            m_ends.append(end);
        }
    }
    ParameterCount = m_count;
}

void IniValue::setJoined(QString joined, qsizetype count)
{
    m_text = std::move(joined);
    m_count = qint16(count);
    m_ends.clear();
    ParameterCount = m_count;
}

void IniValue::copyParametersFrom(const IniValue &other)
{
    m_count = other.m_count;
    m_text = other.m_text;
    m_ends = other.m_ends;
    ParameterCount = m_count;
}

void IniValue::swapParameters(IniValue &other)
{
    std::swap(m_count, other.m_count);
    m_text.swap(other.m_text);
    m_ends.swap(other.m_ends);
    std::swap(ParameterCount, other.ParameterCount);
}
