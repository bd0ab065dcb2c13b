#include "inivalue.h"

QStringList IniValue::Parameters() const
{
    QStringList out;
    out.reserve(m_ends.size());
    for (qsizetype i = 0; i < m_ends.size(); ++i)
        out.append(parameter(i));
    return out;
}

void IniValue::setParameters(const QStringList &parameters)
{
    m_text = parameters.join(u',');
    m_ends.clear();
    m_ends.reserve(parameters.size());
    qint32 end = -1;
    for (const QString &p : parameters) {
        end += 1 + qint32(p.size());
        m_ends.append(end);
    }
    ParameterCount = qint16(parameters.size());
}

void IniValue::setJoined(QString joined, const Ends &ends)
{
    m_text = std::move(joined);
    m_ends = ends;
    ParameterCount = qint16(m_ends.size());
}
