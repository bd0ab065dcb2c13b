// An element of the parameter list that INISet and AddValue take: a text, or a whole
// number stored as its decimal digits ("-1" for minus one).
#pragma once

#include <QList>
#include <QString>
#include <concepts>

class IniParameter
{
public:
    IniParameter(const QString &text) : m_text(text) {}
    IniParameter(QLatin1StringView text) : m_text(text) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) IniParameter(T number) : m_text(QString::number(number)) {}

    const QString &text() const { return m_text; }

private:
    QString m_text;
};

using IniParameterList = QList<IniParameter>;
