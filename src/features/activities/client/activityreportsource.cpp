/*
 * Holds the one program-wide maker of activity report sources and calls it for a connection,
 * raising an error while none is set.
 */
#include "features/activities/client/activityreportsource.h"

#include "platform/exception.h"

#include <QCoreApplication>

namespace {

ActivityReportSource::Maker &installedMaker()
{
    // Built on first use, so SetMaker also works during static initialisation.
    static ActivityReportSource::Maker maker;
    return maker;
}

} // namespace

void ActivityReportSource::SetMaker(Maker maker)
{
    installedMaker() = std::move(maker);
}

std::unique_ptr<ActivityReportSource> ActivityReportSource::Make(TDMAppServerClient *connection)
{
    if (!installedMaker())
        throw Exception(QCoreApplication::translate("ActivityReportSource", "The activity reports are not available."));
    return installedMaker()(connection);
}
