/*
 * Turns an error caught by run into one sentence, such as "Standards stopped: cause.", shown
 * through the notifier.
 */
#include "app/eventboundary.h"

#include "app/notifier.h"
#include "app/programinfo.h"

using namespace Qt::StringLiterals;

void EventBoundary::tell(const QString &what, const QString &cause, const QString &title) const
{
    m_notifier.showMessage(u"%1 stopped: %2."_s.arg(what, cause), Notifier::Error,
                           title.isEmpty() ? ProgramInfo::title() : title);
}
