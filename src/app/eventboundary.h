// Where the user's events enter the core: an error that gets this far stops the action,
// is shown in an error box naming what failed, and the program goes on. The editor, the
// saved-set session and the windows each keep one; an action guarded here is not guarded
// again by its caller.
#pragma once

#include "ini/wseerror.h"

#include <QString>
#include <exception>
#include <type_traits>

class Notifier;

class EventBoundary
{
public:
    explicit EventBoundary(Notifier &notifier) : m_notifier(notifier) {}

    // Runs action; false when it stopped on an error, or returned false itself. The box
    // has the title given, else the program's.
    template <typename Action>
    bool run(const QString &what, Action &&action, const QString &title = QString()) const
    {
        try {
            if constexpr (std::is_same_v<std::invoke_result_t<Action>, bool>) {
                return action();
            } else {
                action();
                return true;
            }
        } catch (const WseError &e) {
            tell(what, e.describe(), title);
        } catch (const std::exception &e) {
            tell(what, QString::fromLocal8Bit(e.what()), title);
        }
        return false;
    }

private:
    void tell(const QString &what, const QString &cause, const QString &title) const;

    Notifier &m_notifier;
};
