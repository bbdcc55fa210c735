// The reservation blocks of the invoice and trip-proposal document: the title bar, the
// reservation's details, dates, travelers, more fields and remarks, then its providers.

#include "features/rescards/model/reservationadjustment.h"
#include "features/accounting/client/tdmlocalksinvoiceprint.h"
#include "features/reports/client/invoicecaptions.h"
#include "features/reports/client/invoicereport.h"
#include "features/reports/client/invoiceproviderssection.h"
#include "features/reports/client/invoicerows.h"

#include "data/debuglog.h"
#include "features/rescards/model/rescardscolumns.h"

#include <QCoreApplication>
#include <QSet>

namespace RescardReservationCols = RescardsTables::RescardReservationCols;
namespace ResrvtnPassengersCols = RescardsTables::ResrvtnPassengersCols;

using namespace InvoiceRows;

using InvoiceCategory::Air;
using InvoiceCategory::Rail;
using InvoiceCategory::ServiceFee;

// A blank label, or one equal to the language 1 caption for a service fee or an agency fee, gives
// that caption in the document language, so a default label follows iLang. Any other text counts
// as custom wording and is not translated.
QString TInvoiceReport::serviceFeeLabel() const
{
    const QString label = FiSet.SFLabel.trimmed();
    if (label.isEmpty() || label == InvoiceCaptions::ServiceFee.text(1))
        return InvoiceCaptions::ServiceFee.text(iLang);
    if (label == InvoiceCaptions::AgencyFee.text(1))
        return InvoiceCaptions::AgencyFee.text(iLang);
    // The setting goes back as stored, blanks included; the trimmed copy serves the comparisons
    // above.
    return FiSet.SFLabel;
}

// An invoice uses the reservation titles for every status, while a proposal uses them for
// confirmed reservations and otherwise names just the service: on a proposal, category 1 gives
// AirReservation when confirmed and Flights when not.
QString TInvoiceReport::categoryTitle(int category, bool confirmed) const
{
    const bool invoiceTitle = iRepInd == InvoiceRepInd::Invoice || confirmed;
    // The fee title comes from the settings rather than a fixed caption, which is why the switch
    // below has no case 9.
    if (category == ServiceFee)
        return serviceFeeLabel();
    namespace C = InvoiceCaptions;
    switch (category) {
    case 1: return (invoiceTitle ? C::AirReservation : C::Flights).text(iLang);
    case 2: return (invoiceTitle ? C::HotelReservation : C::Hotel).text(iLang);
    case 3: return (invoiceTitle ? C::CarReservation : C::Car).text(iLang);
    case 4: return (invoiceTitle ? C::CruiseReservation : C::Cruise).text(iLang);
    case 5: return (invoiceTitle ? C::TourReservation : C::Tour).text(iLang);
    case 6: return (invoiceTitle ? C::RailReservation : C::Rail).text(iLang);
    case 7: return (invoiceTitle ? C::TransportationReservation : C::Transportation).text(iLang);
    case 8: return (invoiceTitle ? C::CategoryTitleInsurance : C::CategoryInsurance).text(iLang);
    case 10: return C::CategoryTitleMiscellaneous.text(iLang);
    default: return {};
    }
}

QString TInvoiceReport::passengerName(const DataSet &rows) const
{
    // A NULL link reads as 0 through number(), so such a row counts as typed in and takes its name
    // from the PASS columns. A linked row uses the other three.
    const bool typedIn = number(rows, u"PASSENGER_LINKNO") < 1;
    const QString name = typedIn
        ? text(rows, u"PASSLASTNAME") + u'/' + text(rows, u"PASSFIRSTNAME") + u' ' + text(rows, u"MIDDLENAME")
        : text(rows, u"LASTNAME") + u'/' + text(rows, u"FIRSTNAME") + u' ' + text(rows, u"MIDDLEINIT");
    // Trimming drops the blank left by a missing middle name: "SMITH", "JOHN" and "" give
    // "SMITH/JOHN". The slash stays even when both names are empty.
    return name.trimmed();
}

// Prints the block for the row cdsReservation stands on, so the caller has to position that set
// first. The passenger, more-fields and provider sets are read as the details of the same
// reservation.
void TInvoiceReport::writeReservation()
{
    if (!includeReservation())
        return;
    DataSet &reservation = dmInvRep->cdsReservation;
    DebugLog().Add(QStringLiteral("[INV]PrintReservation."));
    // Recorded after the includeReservation() check, so a skipped reservation does not appear in
    // the list.
    PrintedReservations << number(reservation, RescardReservationCols::RESERVATIONNO);
    const int category = int(number(reservation, RescardReservationCols::TRAVELCATEGORY_LINKNO));
    const int status = int(number(reservation, RescardReservationCols::RESCONFSTATUS_LINKNO));
    // A line item keeps its title, vendor, dates, travelers and more fields, but loses the booking
    // cells and its stored remarks.
    const bool lineItem = InvoicePrintFuncs::IsLineItemPrinted(category, FiSet);
    const bool invoice = iRepInd == InvoiceRepInd::Invoice;

    NeedLines(4);
    PrintHeading(categoryTitle(category, status == 2), true, true, 0, true);
    writeCategoryGraphics();

    // Both detail rows share this column count. Optional cells are simply left out, so later cells
    // move up, and EndRow gets the column reached to finish a partly filled row.
    int count = LoadReservationColumns();
    int col = 1;
    if (!FiSet.HideResVenName)
        PrintCaptionCell(InvoiceCaptions::Vendor.text(iLang), text(reservation, u"VENDORNAME"), false, count, col);
    if (!lineItem) {
        PrintCaptionCell(InvoiceCaptions::ConfirmationNo.text(iLang),
                         text(reservation, RescardReservationCols::CONFIRMATIONNUMBER), false, count, col);
        if (invoice)
            PrintCaptionCell(InvoiceCaptions::RecordLocator.text(iLang),
                             text(reservation, RescardReservationCols::RECORDLOCATOR), false, count, col);
        // Status 0 also stands for a NULL status, because number() turns NULL into 0; neither
        // prints a status cell.
        if (status != 0 && category != ServiceFee)
            PrintCaptionCell(InvoiceCaptions::BookingStatus.text(iLang),
                             InvoicePrintFuncs::GetReservationStatusText(status), false, count, col);
        PrintCaptionCell(InvoicePrintFuncs::GetDurationCaption(category, iLang),
                         text(reservation, RescardReservationCols::DURATION), false, count, col);
        PrintCaptionCell(InvoicePrintFuncs::GetUnitsCaption(category, iLang),
                         text(reservation, RescardReservationCols::NOOFUNITS), false, count, col);
        PrintCaptionCell(InvoicePrintFuncs::GetTravelersCaption(iLang),
                         text(reservation, RescardReservationCols::NOOFPAX), false, count, col);
    }
    EndRow(col, count);

    col = 1;
    PrintCaptionCell(InvoiceCaptions::StartDate.text(iLang),
                     InvoicePrintFuncs::FormatDateOnly(moment(reservation, RescardReservationCols::STARTDATE)), false,
                     count, col);
    PrintCaptionCell(InvoiceCaptions::EndDate.text(iLang),
                     InvoicePrintFuncs::FormatDateOnly(moment(reservation, RescardReservationCols::ENDDATE)), false,
                     count, col);
    EndRow(col, count);

    // Ticket details suit air and rail in every case, and other categories unless ISSUEDTHROUGHARC
    // is "Y". A hotel marked "Y" therefore lists names alone, while one with NULL there gets the
    // detailed rows.
    if (!isYes(reservation, RescardReservationCols::ISSUEDTHROUGHARC) || category == Air || category == Rail)
        writePassengerDetails();
    else
        writePassengerNames();
    writeMoreFields(dmInvRep->cdsResMoreField);
    if (!lineItem && (invoice || FiSet.IncludeRemarks))
        PrintRemarksBlock(text(reservation, RescardReservationCols::INVOICEREMARKS));
    writeRemarksOverride(u'V', number(reservation, RescardReservationCols::VENDOR_LINKNO));
    NewLine();
    InvoiceProvidersPart().writeServiceProviders();
}

void TInvoiceReport::writeCategoryGraphics()
{
    const int category = int(number(dmInvRep->cdsReservation, RescardReservationCols::TRAVELCATEGORY_LINKNO));
    // Pictures need both settings switched on, and a reservation reduced to a line item gets none.
    if (!FiSet.InvoiceOnly || !FiSet.IncludeSPGraphics || InvoicePrintFuncs::IsLineItemPrinted(category, FiSet)
        || (category == ServiceFee && FiSet.PrintSFLineItem))
        return;
    NewLine();
    double x = 0;
    // Holds the categories already pictured. Providers 1, 2, 1 give two pictures, at x 0 and 0.6,
    // and the third row is passed over.
    QSet<int> drawn;
    DataSet &providers = dmInvRep->cdsResProvider;
    for (providers.first(); !providers.eof(); providers.next()) {
        const int provider = int(number(providers, u"PROVIDER_TRAVELCATEGORY_LINKNO"));
        // A category whose picture could not be drawn is not remembered and takes no width, so the
        // next picture uses the same x.
        if (drawn.contains(provider) || !drawCategoryGraphic(provider, x))
            continue;
        drawn.insert(provider);
        x += 0.6;
    }
    // The pictures stand side by side, so the position moves down once for the whole row, and not
    // at all when nothing was drawn. The loop leaves the provider set past its end; later readers
    // must position it again.
    if (!drawn.isEmpty())
        YPos += 0.6;
}

// False means nothing was drawn; writeCategoryGraphics() relies on this to keep x and YPos
// unchanged in text formats.
bool TInvoiceReport::drawCategoryGraphic(int category, double x)
{
    if (isTextFormat())
        return false;
    return DrawPicture(InvoicePrintFuncs::GetTravelTypeImage(category), x);
}

// Prints one row per passenger with name, ticket and amount. Without passengers even the caption
// is left out, unlike writePassengerNames(), which still prints its caption row.
void TInvoiceReport::writePassengerDetails()
{
    DataSet &passengers = dmInvRep->cdsResPassenger;
    if (passengers.isEmpty())
        return;
    DebugLog().Add(QStringLiteral("[INV]PrintPassengerDetails."));
    int count = LoadTravelerColumns();
    int col = 1;
    PrintCaptionCell(InvoiceCaptions::Travelers.text(iLang), QStringLiteral(" "), false, count, col);
    EndRow(col, count);
    count = LoadTicketColumns();
    for (passengers.first(); !passengers.eof(); passengers.next()) {
        col = 1;
        PrintCell(passengerName(passengers), false, true, count, col);
        QString ticket = text(passengers, ResrvtnPassengersCols::STARTTICKETNUMBER);
        const QString endTicket = text(passengers, ResrvtnPassengersCols::ENDTICKETNUMBER);
        if (!endTicket.isEmpty())
            ticket += QStringLiteral(" - ") + endTicket;
        if (!ticket.isEmpty()) {
            PrintBoxCell(InvoiceCaptions::TktNo.text(iLang), col, count);
            PrintCell(ticket, false, false, count, col);
        } else {
            // Skips the caption and number cells of the missing ticket, so the amount stays in the
            // same columns as on the other rows.
            col += 2;
        }
        const auto adjustment =
            ReservationAdjustment::Split(number(passengers, ResrvtnPassengersCols::ADJUSTMENTTYPE),
                                         number(passengers, ResrvtnPassengersCols::ADJUSTMENTAMT),
                                         number(passengers, ResrvtnPassengersCols::CLIENTGSTRATE), FCountry == 1);
        // The client's ticket price in cents, with the adjustment split into a net part and its
        // GST. Base 10000, net adjustment -500, tax 1500 and no GST give 11000.
        const qint64 total = number(passengers, ResrvtnPassengersCols::BASE) + adjustment.net
            + number(passengers, ResrvtnPassengersCols::TAX) + number(passengers, ResrvtnPassengersCols::CLIENTGSTAMT)
            + adjustment.gst;
        // A zero or negative total prints no amount, whatever the setting.
        if (total > 0 && !FiSet.HideResTotals) {
            PrintBoxCell(InvoiceCaptions::TktAmt.text(iLang), col, count);
            PrintCell(InvoicePrintFuncs::FormatCentsAmount(total), false, false, count, col);
        }
        EndRow(col, count);
    }
}

void TInvoiceReport::writePassengerNames()
{
    DebugLog().Add(QStringLiteral("[INV]PrintPassengerNames."));
    DataSet &passengers = dmInvRep->cdsResPassenger;
    QStringList names;
    for (passengers.first(); !passengers.eof(); passengers.next()) {
        const QString name = passengerName(passengers);
        // Compares the finished names, so two passengers with identical names appear once.
        if (!names.contains(name))
            names << name;
    }
    const int count = LoadTravelerColumns();
    int col = 1;
    PrintCaptionCell(InvoiceCaptions::Travelers.text(iLang), names.join(QStringLiteral("; ")), true, count, col);
    EndRow(col, count);
}

// Prints the filled fields as "category: value" lines and tells whether there were any. Proposals
// print none and return before the cursor is moved.
bool TInvoiceReport::writeMoreFields(DataSet &fields)
{
    if (iRepInd == InvoiceRepInd::Proposal)
        return false;
    DebugLog().Add(QStringLiteral("[INV]PrintResMoreFields."));
    bool printed = false;
    for (fields.first(); !fields.eof(); fields.next()) {
        const QString value = text(fields, u"FIELDVALUE");
        if (value.isEmpty())
            continue;
        PrintLine(text(fields, u"CATEGORY") + QStringLiteral(": ") + value, 0.075);
        printed = true;
    }
    return printed;
}
