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

void IniValue::setPacked(QString text, const Ends &ends)
{
    m_text = std::move(text);
    m_ends = ends;
    ParameterCount = qint16(m_ends.size());
}
