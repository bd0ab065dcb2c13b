#include "eventboundary.h"

#include "notifier.h"
#include "programinfo.h"

void EventBoundary::tell(const QString &what, const QString &cause, const QString &title) const
{
    m_notifier.showMessage(QStringLiteral("%1 stopped: %2.").arg(what, cause), Notifier::Error,
                           title.isEmpty() ? ProgramInfo::title() : title);
}
