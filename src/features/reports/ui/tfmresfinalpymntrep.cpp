/*
 * Prints reservations grouped by the month of their final payment due date, two lines each,
 * through the hooks of TfmBaseRescardRep. PrepareMainQuery loads the invoiced amounts into a map
 * keyed by reservation number. PrintRow works out a reservation's amounts from its own row and
 * that map, prints them and adds them to m_group and m_grand. BodyHeader clears the group sum and
 * also sets the font the rows print in, so it has to run before a group's rows.
 */
#include "features/reports/ui/tfmresfinalpymntrep.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"

namespace {

const QString DueDateFormat = QStringLiteral("MMM dd, yyyy");
constexpr int ConfirmedPayment = 2;
constexpr double PaymentAmountMargin = 0.15;
// Where the totals' caption and amounts end, in inches from the left margin.
constexpr double PaymentTotalsCaptionEnd = 0.85;
// One end for each of the four texts of amountTexts, in the same order.
const QList<double> PaymentTotalsEnds{2.15, 3.45, 4.75, 6.05};
constexpr double MonthFontSize = 10, RowFontSize = 9;

} // namespace

TfmResFinalPymntRep::TfmResFinalPymntRep(TDMAppServerClient &connection, QWidget *parent)
    : TfmBaseRescardRep(connection, parent)
{
    setObjectName(QStringLiteral("fmResFinalPymntRep"));
}

QString TfmResFinalPymntRep::Title()
{
    return tr("Final Payment Report");
}

QStringList TfmResFinalPymntRep::SortChoices()
{
    return {tr("Agent"), tr("Client Name"), tr("Final Pymnt Date"), tr("Travel Category"), tr("Vendor Name")};
}

void TfmResFinalPymntRep::ReportBefore(ReportCanvas &report)
{
    TfmBaseRescardRep::ReportBefore(report);
    QList<Cell> first;
    // These seven widths add up to 7.5, as do the 1.0 and five times 1.3 of the second line, so
    // both lines end at the same place.
    for (double width : {1.25, 1.5, 1.0, 1.25, 0.9, 0.8, 0.8})
        first << Cell{width};
    DefineTabs(report, FirstLineTabs, first);
    QList<Cell> captions{Cell{1.0, TabJustify::Left, 0, BoxLineBottom}};
    QList<Cell> second{Cell{1.0, TabJustify::Left, 0, BoxLineBottom}};
    // Index 0 to 3 are the amounts, right-aligned with a margin; index 4 is the due date,
    // left-aligned like its caption.
    for (int at = 0; at < 5; ++at) {
        captions << Cell{1.3, TabJustify::Left, 0, BoxLineBottom};
        // Four amounts, then the due date.
        second << (at < 4 ? Cell{1.3, TabJustify::Right, PaymentAmountMargin, BoxLineBottom}
                          : Cell{1.3, TabJustify::Left, 0, BoxLineBottom});
    }
    DefineTabs(report, CaptionTabs, captions);
    DefineTabs(report, SecondLineTabs, second);
    m_group = m_grand = {};
}

void TfmResFinalPymntRep::PrepareMainQuery()
{
    dmResRep().PrepareFinalPayment(SortBy());
    // The map by reservation is the one needed, because each row is a single reservation; the
    // amounts by res card would repeat on every reservation of the same card.
    m_invoiced = dmResRep().GetBookingInvoices().byReservation;
}

// Due dates of 31 March and 1 April 2024 give "2024-03" and "2024-04", so a new group starts
// between them. An invalid date gives an empty key.
QString TfmResFinalPymntRep::GroupKey(const DataSet &row) const
{
    // The year belongs to the group: March of two years are two months.
    return row.fieldByName(QStringLiteral("FINALPYMNTDUEDATE")).asDateTime().date().toString(QStringLiteral("yyyy-MM"));
}

void TfmResFinalPymntRep::BodyHeader(ReportCanvas &report)
{
    const DataSet &row = dmResRep().MainQuery().result();
    QString month, year;
    // GetBirthMonth serves here to split the due date into month and year texts. Without a row it
    // gets a null date.
    GetBirthMonth(month, year, row.eof() ? QDateTime() : row.fieldByName(QStringLiteral("FINALPYMNTDUEDATE")).asDateTime());
    // The band and captions print in the larger size; the smaller one is set again below for the
    // rows that follow.
    report.SetFont(QStringLiteral("Arial"), MonthFontSize);
    PrintGroupBand(report, month + u' ' + year);
    report.SetBold(true);
    PrintCells(report, FirstLineTabs,
               {tr("Client Name"), tr("Vendor Name"), tr("Agent"), tr("Travel Category"), tr("Confirm No."),
                tr("Group ID"), tr("Rate Code")});
    PrintCells(report, CaptionTabs,
               {QString(), tr("Reservation Total"), tr("Invoiced Total"), tr("Uninvoiced Total"), tr("Commission"),
                tr("Final Pymnt Date")});
    report.SetBold(false);
    report.SetFont(QStringLiteral("Arial"), RowFontSize);
    m_group = {};
}

QStringList TfmResFinalPymntRep::amountTexts(const InvoicedAmounts &totals)
{
    // Commission comes last here, to match the captions, although it is the second value when
    // PrintRow fills InvoicedAmounts. Keep the two orders apart when changing either.
    return {CentsText(Cents(totals.total)), CentsText(Cents(totals.allInvoiced())), CentsText(Cents(totals.uninvoiced())),
            CentsText(Cents(totals.commission))};
}

void TfmResFinalPymntRep::PrintRow(ReportCanvas &report, const DataSet &row)
{
    PrintCells(report, FirstLineTabs,
               {Text(row, "CNAME"), Text(row, "VNAME"), Text(row, "ANAME"),
                TravelCategoryCaption(row.fieldByName(QStringLiteral("TRAVELCATEGORY_LINKNO")).asLargeInt()),
                Text(row, "CONFIRMATIONNUMBER"), Text(row, "GROUPID"), Text(row, "GROUPRATECODE")});

    // An unconfirmed reservation keeps this empty value: its line still prints, with its due date,
    // but it adds nothing to the totals.
    InvoicedAmounts reservation;
    if (!row.eof() && row.fieldByName(QStringLiteral("RESCONFSTATUS_LINKNO")).asInteger() == ConfirmedPayment) {
        // A reservation's share of its res card's amounts, as the reservation totals count it.
        TdmRescardReportServer::ReservationTotals amounts;
        // AddReservation adds to what it is given, so the amounts are declared anew for each row;
        // otherwise one reservation's figures would run into the next.
        TdmRescardReportServer::AddReservation(amounts, row);
        reservation = {amounts.Fare, amounts.Comm,
                       m_invoiced.value(row.fieldByName(QStringLiteral("RESERVATIONNO")).asLargeInt()), amounts.Bal,
                       amounts.InvOutKSP};
    }
    // One blank, four amounts and the date fill the six cells defined for this line.
    PrintCells(report, SecondLineTabs,
               QStringList{QString()} + amountTexts(reservation)
                   + QStringList{DateText(row.fieldByName(QStringLiteral("FINALPYMNTDUEDATE")), DueDateFormat)});
    m_group.add(reservation);
    m_grand.add(reservation);
}

int TfmResFinalPymntRep::RowLines(const DataSet &)
{
    // Must equal the number of lines PrintRow prints for a row.
    return 2;
}

void TfmResFinalPymntRep::BodyFooter(ReportCanvas &report)
{
    PrintTotalsLine(report, tr("Totals:"), PaymentTotalsCaptionEnd, amountTexts(m_group), PaymentTotalsEnds);
}

void TfmResFinalPymntRep::BodyAfter(ReportCanvas &report)
{
    PrintTotalsLine(report, tr("Grand Totals:"), PaymentTotalsCaptionEnd, amountTexts(m_grand), PaymentTotalsEnds);
}
