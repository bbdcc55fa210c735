/*
 * Supplies the shared booking report with the layout that groups by agent; the queries, the
 * printing and the totals stay in the base class.
 */
#include "features/reports/ui/tfmresagentbookrep.h"

#include "features/query/client/managerview.h"

TfmResAgentBookRep::TfmResAgentBookRep(TDMAppServerClient &connection, QWidget *parent)
    : TfmResBookingRep(BookingLayout(), connection, parent)
{
    setObjectName(QStringLiteral("fmResAgentBookRep"));
}

QString TfmResAgentBookRep::Title()
{
    return tr("Agent Booking Report");
}

TfmResBookingRep::Layout TfmResAgentBookRep::BookingLayout()
{
    // The sort captions and the order numbers pair up by position: choice 0 asks for order 4,
    // choice 2 for order 2. Change both lists together.
    return {"ANAME", 1, {ManagerView::ProfileTypeCaption(QStringLiteral("V")), tr("Create Date"), tr("Region"), tr("Start Date")}, {4, 1, 2, 3}, ManagerView::ProfileTypeCaption(QStringLiteral("V")), "VNAME", tr("Client Name"), "CLIENTNAME"};
}
