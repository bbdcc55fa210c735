/*
 * Configures TfmResBookingRep as a vendor report by handing it a layout of columns and captions,
 * plus a title.
 */
#include "features/reports/ui/tfmresvendorbookrep.h"

#include "features/query/client/managerview.h"

// BookingLayout must stay static: it runs before the base is constructed.
TfmResVendorBookRep::TfmResVendorBookRep(TDMAppServerClient &connection, QWidget *parent)
    : TfmResBookingRep(BookingLayout(), connection, parent)
{
    setObjectName(QStringLiteral("fmResVendorBookRep"));
}

QString TfmResVendorBookRep::Title()
{
    return tr("Vendor Booking Report");
}

TfmResBookingRep::Layout TfmResVendorBookRep::BookingLayout()
{
    return {"VNAME", 0, {tr("Agent"), tr("Create Date"), tr("Region"), tr("Start Date")}, {0, 1, 2, 3}, tr("Agent"), "ANAME", tr("Client Name"), "CLIENTNAME"};
}
