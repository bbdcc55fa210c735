/*
 * Turns a report request into the named values a report is run with, filling in defaults for
 * missing dates.
 */
#include "features/dashboard/ui/dashreportengine.h"

QList<DashReportParameter> DashReportParameters(const DashReportRequest &request, const QDate &today)
{
    // Branch numbers go in as a parenthesised list: "3,5" becomes "(3,5)".
    return {
        {QStringLiteral("AgentNo"), QVariant::fromValue<qint64>(request.agentNo)},
        {QStringLiteral("FromDate"), request.fromDate.isValid() ? request.fromDate : DashReportFirstDate()},
        {QStringLiteral("ToDate"), request.toDate.isValid() ? request.toDate : today},
        {QStringLiteral("BranchNo"), QString(u'(' + request.branchNumbers + u')')},
        {QStringLiteral("NoBranchFilter"), request.noBranchFilter ? QStringLiteral("Y") : QStringLiteral("N")},
    };
}
