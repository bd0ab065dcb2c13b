// Where the user's events enter the core: an error that gets this far stops the action,
// is shown in an error box naming what failed, and the program goes on.
#pragma once

#include "wseerror.h"

#include <QString>
#include <exception>

class Notifier;

class EventBoundary
{
public:
    explicit EventBoundary(Notifier &notifier) : m_notifier(notifier) {}

    template <typename Action>
    void run(const QString &what, Action &&action) const
    {
        try {
            action();
        } catch (const WseError &e) {
            tell(what, e.describe());
        } catch (const std::exception &e) {
            tell(what, QString::fromLocal8Bit(e.what()));
        }
    }

private:
    void tell(const QString &what, const QString &cause) const;

    Notifier &m_notifier;
};
