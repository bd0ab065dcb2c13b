// The numbered error that an operation raises when it cannot go on.
// An event boundary around each handler (EventBoundary, src/app) catches it and tells the
// user; in wse-cli what escapes every handler reaches the one catch in main.
#pragma once

#include <QString>
#include <exception>

class WseError : public std::exception
{
public:
    enum Number : int {
        Overflow = 6,
        OutOfRange = 9,
        TypeMismatch = 13,
        PastEndOfFile = 62,
        InvalidValue = 380,
    };

    WseError(Number number, QString what);

    Number number() const { return m_number; }
    // What failed, in words a user can read; the number is not part of it.
    QString message() const { return m_message; }
    // The message followed by ", error N".
    QString describe() const;
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    Number m_number;
    QString m_message;
    QByteArray m_utf8;
};
