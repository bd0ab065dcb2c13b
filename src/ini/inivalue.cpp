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
    m_text.clear();
    m_ends.clear();
    m_ends.reserve(parameters.size());
    for (const QString &p : parameters) {
        m_text.append(p);
        m_ends.append(qint32(m_text.size()));
    }
    m_text.squeeze();
    ParameterCount = qint16(parameters.size());
}

void IniValue::setPacked(std::pair<QString, QList<qint32>> packed)
{
    m_text = std::move(packed.first);
    m_ends = std::move(packed.second);
    ParameterCount = qint16(m_ends.size());
}
