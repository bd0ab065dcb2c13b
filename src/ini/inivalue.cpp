#include "inivalue.h"

#include <algorithm>

qsizetype IniValue::endOf(qsizetype position) const
{
    const char16_t *ends = QStringView(m_text).utf16() + m_joined + 2 * position;
    return static_cast<qsizetype>(ends[0]) | (static_cast<qsizetype>(ends[1]) << 16);
}

QStringView IniValue::parameterView(qsizetype position) const
{
    if (endsKept()) {
        const qsizetype begin = position == 0 ? 0 : endOf(position - 1) + 1; // after the ","
        return QStringView(m_text).sliced(begin, endOf(position) - begin);
    }
    // No parameter holds a ",": parameter i lies between the i-th "," and the next.
    const QChar *begin = m_text.constData();
    const QChar *end = begin + m_joined;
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
    m_joined = static_cast<qint32>(m_text.size());
    m_count = static_cast<qint16>(parameters.size());
    const bool commaInside = std::any_of(parameters.begin(), parameters.end(),
                                         [](const QString &p) { return p.contains(u','); });
    if (commaInside) {
        m_text.reserve(m_text.size() + 2 * parameters.size());
        qsizetype end = -1;
        for (const QString &p : parameters) {
            end += 1 + p.size();
            m_text.append(QChar(static_cast<char16_t>(end & 0xFFFF)));
            m_text.append(QChar(static_cast<char16_t>(end >> 16)));
        }
    }
    ParameterCount = m_count;
}

void IniValue::setJoined(QString joined, qsizetype count)
{
    m_text = std::move(joined);
    m_joined = static_cast<qint32>(m_text.size());
    m_count = static_cast<qint16>(count);
    ParameterCount = m_count;
}

void IniValue::copyParametersFrom(const IniValue &other)
{
    m_count = other.m_count;
    m_joined = other.m_joined;
    m_text = other.m_text;
    ParameterCount = m_count;
}

void IniValue::swapParameters(IniValue &other)
{
    std::swap(m_count, other.m_count);
    std::swap(m_joined, other.m_joined);
    m_text.swap(other.m_text);
    std::swap(ParameterCount, other.ParameterCount);
}
