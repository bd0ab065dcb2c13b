#include "ini/wseerror.h"

using namespace Qt::StringLiterals;

WseError::WseError(Number number, QString what)
    : m_number(number), m_message(std::move(what)), m_utf8(describe().toUtf8())
{
}

QString WseError::describe() const
{
    // One arg for both: a message that quotes a "%1" of the user's keeps it.
    return u"%1, error %2"_s.arg(m_message, QString::number(int(m_number)));
}
