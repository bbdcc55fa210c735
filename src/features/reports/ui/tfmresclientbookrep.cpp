/*
 * Builds the booking report by client entirely from a layout record: the constructor hands it to
 * TfmResBookingRep, and this class adds no printing code or state.
 */
#include "features/reports/ui/tfmresclientbookrep.h"

#include "features/query/client/managerview.h"

// BookingLayout() is static, so it can run here before the base is constructed.
TfmResClientBookRep::TfmResClientBookRep(TDMAppServerClient &connection, QWidget *parent)
    : TfmResBookingRep(BookingLayout(), connection, parent)
{
    setObjectName(QStringLiteral("fmResClientBookRep"));
}

QString TfmResClientBookRep::Title()
{
    return tr("Client Booking Report");
}

TfmResBookingRep::Layout TfmResClientBookRep::BookingLayout()
{
    return {"CLIENTNAME", 2, {tr("Agent"), ManagerView::ProfileTypeCaption(QStringLiteral("V")), tr("Create Date"), tr("Region"), tr("Start Date")}, {0, 4, 1, 2, 3}, ManagerView::ProfileTypeCaption(QStringLiteral("V")), "VNAME", tr("Agent Name"), "ANAME"};
}
