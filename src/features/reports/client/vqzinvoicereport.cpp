/*
 * Lays out back-office invoices: CreateTables opens cursors over the rows nested in ReportDM and
 * adds tables whose row callbacks fill the cells. The callbacks for bookings and payments also add
 * up the amounts while they print, so the totals hold an invoice's sums only after its rows have
 * gone through. printTotals then turns these sums into the closing lines, once after the report
 * body or, in continuous mode, after each invoice row. ProcessField answers the header captions
 * and takes the addressee from contact(), which is the client or, for a vendor voucher, the
 * vendor. The sums and the voucher flag belong to one invoice and are set anew by
 * resetInvoiceTotals.
 */
#include "features/reports/client/vqzinvoicereport.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "util/commonstrings.h"
#include "util/countrycodetype.h"
#include "util/lookupstring.h"
#include "util/ttranslationlookuplist.h"

#include <QStringList>

namespace {

// Compared with CountryVersionNo; the three categories below are compared with a booking's
// TravelCategory_LinkNo.
constexpr int Canada = 2;
constexpr int HotelCategory = 2;
constexpr int RailCategory = 6;
constexpr int AirCategory = 1;

// The names under which the tables are added and later found again by setStrikeOut and
// printTotals; a table added under another literal would miss its strike-out or its totals.
const QString Booking1 = QStringLiteral("BookingTable1");
const QString Booking2 = QStringLiteral("BookingTable2");
const QString SegmentTable = QStringLiteral("SegmentTable");
const QString TotalFare = QStringLiteral("TOTALFARE");

/// The UK, Middle East and AMEA editions show a fare total and tax air travel only.
bool faresWithoutTax(int edition)
{
    return edition == 4 || edition == 7 || edition == 8;
}

// Removing the carriage returns first turns "A\r\nB\r\n" into "A\nB", so a value holding nothing
// but line ends and blanks comes out empty and the callers' isEmpty tests work.
QString trimmedText(const QString &text)
{
    QString result = text;
    result.remove(u'\r');
    return result.trimmed();
}

// Skips empty parts, so a missing value leaves no stray separator: "Miami", "" and "33101" joined
// with a blank give "Miami 33101". With every part empty the result is empty too.
QString joined(const QStringList &parts, const QString &separator)
{
    QStringList kept;
    for (const QString &part : parts)
        if (!part.isEmpty())
            kept << part;
    return kept.join(separator);
}

/// Every character but the last four as "X"; four characters or fewer stay as they are.
QString lastFourOnly(const QString &number)
{
    // Trimmed before counting, so padding never uses up one of the four places: " 123456789012 "
    // becomes "XXXXXXXX9012".
    const QString trimmed = number.trimmed();
    return trimmed.size() <= 4 ? trimmed : QString(trimmed.size() - 4, u'X') + trimmed.right(4);
}

} // namespace

// Defined here because the header only declares it. Members that contact() does not fill stay
// empty, and ProcessField then answers their captions with an empty text.
struct TrmVQZInvoice::Contact
{
    QString number, id, contact, name, address1, address2, suite, city, state, zip, country, phone, fax, email;
};

TrmVQZInvoice::TrmVQZInvoice(std::unique_ptr<RenderEngine> engine)
    : TrmBaseVQZReport(std::move(engine))
{
}

// Defaulted here, where DataSet is a complete type, as the unique_ptr members need it for
// deletion. They are destroyed in reverse order of declaration, so the nested cursors go before
// the booking and payment cursors they read from. ReportDM is a plain pointer and is not deleted.
TrmVQZInvoice::~TrmVQZInvoice() = default;

// Reads one field of the current row as text. A null, closed or empty data set and a null field
// all give an empty string, which lets callers chain lookups and compare codes without checks of
// their own.
QString TrmVQZInvoice::field(DataSet *rows, const char *name) const
{
    if (!rows || !rows->isActive() || rows->isEmpty())
        return {};
    const Field &value = rows->fieldByName(QLatin1String(name));
    return value.isNull() ? QString() : value.asString();
}

// Picks the source field and heading of up to two tax columns from the edition and the tax codes.
// An empty field name means "no such column", and CreateTables, bookingLine and printTotals all
// test for that, so the names must be settled before the tables are built.
void TrmVQZInvoice::chooseTaxColumns()
{
    m_tax1Field.clear();
    m_tax2Field.clear();
    m_tax1Heading.clear();
    m_tax2Heading.clear();
    // Editions outside 2 to 8 get no tax columns, whatever tax codes are set; this covers 0 for
    // none and 1 for the US.
    if (CountryVersionNo < 2 || CountryVersionNo > 8)
        return;
    if (!GSTVATTaxCode.isEmpty()) {
        m_tax1Field = QStringLiteral("ClientGSTAmt");
        m_tax1Heading = CountryVersionNo == Canada ? QStringLiteral("GST/HST Combined")
                                                   : LookupString(QStringLiteral("StrTotalGSTVAT"),
                                                                  QStringLiteral("Total GST/VAT"));
    }
    // Outside Canada the second column does not depend on the tax code settings; the search below
    // is for Canada alone.
    if (CountryVersionNo != Canada) {
        m_tax2Field = QStringLiteral("Tax1234Amt");
        m_tax2Heading = QStringLiteral("Airline Taxes");
        return;
    }
    const QString codes[] = {Tax1Codes, Tax2Codes, Tax3Codes, Tax4Codes};
    // The first code list containing "XQ" decides, and the loop stops once a field is set. With
    // "XG" in Tax1Codes and "XQ" in Tax2Codes, i is 1 at the match and the column reads "Tax2Amt".
    // Without a match there is no second column.
    for (int i = 0; i < 4 && m_tax2Field.isEmpty(); ++i) {
        if (codes[i].contains(QStringLiteral("XQ")))
            m_tax2Field = QStringLiteral("Tax%1Amt").arg(i + 1);
    }
    if (!m_tax2Field.isEmpty())
        m_tax2Heading = QStringLiteral("QST");
}

// Builds the cursors and then the tables on them. The callbacks set here rely on these cursors, so
// a new table needs its cursor made first.
void TrmVQZInvoice::CreateTables()
{
    TrmBaseVQZReport::CreateTables();
    // Done before the check of ReportDM, so the tax headings are available even when there is no
    // data to print.
    chooseTaxColumns();
    if (!ReportDM)
        return;
    // Opens a data set on a nested field of the parent. It follows the parent's current row, so
    // moving ReportDM or m_bookings changes what the nested cursors show. A null order leaves the
    // rows in the order they come in.
    const auto cursor = [](DataSet &parent, const char *nestedName, const char *order) {
        auto rows = std::make_unique<DataSet>();
        rows->setDataSetField(&parent.fieldByName(QLatin1String(nestedName)));
        if (order)
            rows->setIndexFieldNames(QLatin1String(order));
        return rows;
    };
    ReportDM->first();
    m_bookings = cursor(*ReportDM, "Booking", "DepartDate;BookingNo");
    // Nested in m_bookings rather than ReportDM, so the booking cursor has to exist before this
    // one and the next; the change log depends on m_payments in the same way.
    m_segments = cursor(*m_bookings, "Segment", "IndexNo;DepartDateTime");
    m_udids = cursor(*m_bookings, "UDID", nullptr);
    m_payments = cursor(*ReportDM, "Payment", "PaymentDate");
    m_changeLog = cursor(*m_payments, "ChangeLog", nullptr);
    const auto heading = [](const char *key, const char *text) {
        return LookupString(QLatin1String(key), QLatin1String(text));
    };

    // Continuous: the invoices as the parent of their bookings and payments, totals after each.
    TReportTable *invoices = nullptr;
    // In continuous mode the invoice rows drive the report and become the parent of the booking
    // and payment tables. Otherwise invoices stays null, those tables have no parent, and only the
    // current invoice is printed.
    if (PrintContinuous) {
        invoices = &AddTable(QStringLiteral("InvoiceTable"), ReportDM);
        invoices->PrintSubTotal = false;
        invoices->OnAfterPrintRow = [this](TReportTable &) { printTotals(); };
        invoices->OnNextRecord = [this](TReportTable &) { nextInvoice(); };
        HeaderPageInd = 0;
        // The totals already follow each invoice row here; a body callback left in place would
        // print them again at the end.
        OnAfterPrintReportBody = nullptr;
    } else {
        OnAfterPrintReportBody = [this] { printTotals(); };
    }

    TReportTable &travelers = AddTable(Booking1, m_bookings.get());
    travelers.ParentTable = invoices;
    travelers.AddWordWrapColumn(QStringLiteral("PassengerName"), heading("StrTraveler", "Traveler"), 2.0, true);
    travelers.AddColumn(QStringLiteral("PassengerDept"), heading("StrDepartment", "Department"), 1.0, {},
                        ColumnJustification::Left, false, 0, false, ftString, false);
    travelers.AddDateColumn(QStringLiteral("DepartDate"), heading("StrDepartDate", "Depart Date"), 1.0);
    travelers.AddDateColumn(QStringLiteral("ReturnDate"), heading("StrReturnDate", "Return Date"), 1.0);
    // travelerLine sets this column under the same condition; the two have to change together.
    if (IPClientRemarks)
        travelers.AddWordWrapColumn(QStringLiteral("ClientRemarks"), heading("StrRemarks", "Remarks"), 1.5, true);
    travelers.RowsAfter = 1;
    travelers.OnBeforePrintRow = [this](TReportTable &table) { travelerLine(table); };

    // A second table on the same booking cursor as the traveler table: one carries the person and
    // dates, this one the ticket, vendor and amounts.
    TReportTable &lines = AddTable(Booking2, m_bookings.get());
    lines.ParentTable = invoices;
    lines.Indent = 0.25;
    lines.AddColumn(QStringLiteral("TravelType"), heading("StrType", "Type"), 1.0, {}, ColumnJustification::Left,
                    false, 0, false, ftString, false);
    lines.AddWordWrapColumn(QStringLiteral("StartingTicketNo"), heading("StrTicketConfNo", "Ticket/Conf No"), 1.5, false);
    lines.AddWordWrapColumn(QStringLiteral("VendorName"), heading("StrAirlineVendor", "Airline/Vendor"), 1.5, true);
    if (IPPrintItin)
        lines.AddWordWrapColumn(QStringLiteral("Itinerary"), heading("StrItin", "Itinerary"), 1.25, true);
    // The source field varies by edition, so the column gets the fixed name TAX1, and the next one
    // TAX2, by which bookingLine finds them. Without a field there is no column to look up.
    if (!m_tax1Field.isEmpty())
        lines.AddCurrencyColumn(m_tax1Field, m_tax1Heading, 1.0, true).Name = QStringLiteral("TAX1");
    if (!m_tax2Field.isEmpty())
        lines.AddCurrencyColumn(m_tax2Field, m_tax2Heading, 1.0, true).Name = QStringLiteral("TAX2");
    lines.AddCurrencyColumn(QStringLiteral("TotalFare"), heading("StrTotalFare", "Total Fare"), 1.0, true);
    lines.OnBeforePrintRow = [this](TReportTable &table) { bookingLine(table); };

    // Without this option the segment table does not exist at all, which is why setStrikeOut tests
    // the result of FindTable.
    if (IPAirSegments) {
        TReportTable &segments = AddTable(SegmentTable, m_segments.get());
        segments.ParentTable = &lines;
        segments.Indent = 0.5;
        segments.AddWordWrapColumn(QStringLiteral("DepartCity"), heading("StrFrom", "From"), 1.5, true);
        segments.AddWordWrapColumn(QStringLiteral("ArriveCity"), heading("StrTo", "To"), 1.5, true);
        segments.AddColumn(QStringLiteral("FlightNo"), heading("StrFlight", "Flight"), 0.6, {},
                           ColumnJustification::Left, false, 0, false, ftString, false);
        segments.AddColumn(QStringLiteral("Airline"), heading("StrAirlineAbbrev", "A/L"), 0.4, {},
                           ColumnJustification::Left, false, 0, false, ftString, false);
        segments.AddDateColumn(QStringLiteral("DepartDateTime"), heading("StrDepart", "Depart"), 2.0).Stretch = true;
        segments.AddDateColumn(QStringLiteral("ArriveDateTime"), heading("StrArrive", "Arrive"), 2.0).Stretch = true;
        // The empty pattern is the short date with the time of day.
        segments.OnBeforePrintRow = [this](TReportTable &table) { segmentRow(table); };
    }

    TReportTable &udids = AddTable(QStringLiteral("UDIDTable"), m_udids.get());
    udids.ParentTable = &lines;
    udids.Indent = 0.25;
    udids.PrintHeader = 0;
    udids.AddWordWrapColumn(QStringLiteral("UDID"), heading("StrUDIDValue", "UDID Value"), 4.0, true);
    // Puts the description and the value into the single column, for example "Cost Center: 4711",
    // as the table prints no header that could name the value.
    udids.OnBeforePrintRow = [this](TReportTable &table) {
        table.SetColumnValue(QStringLiteral("UDID"), field(m_udids.get(), "Description") + QStringLiteral(": ")
                                                          + field(m_udids.get(), "UDID"));
    };

    TReportTable &payments = AddTable(QStringLiteral("PaymentTable"), m_payments.get());
    payments.ParentTable = invoices;
    payments.PrintHeader = 2;
    payments.Heading = heading("MsgPaymentsAppliedToInvoice", "Payments Applied To This Invoice");
    payments.AddColumn(QStringLiteral("PayMethod_LinkNo"), heading("StrPayMethod", "Pay Method"), 1.5, {},
                       ColumnJustification::Left, false, 0, false, ftString, false);
    payments.AddColumn(QStringLiteral("PayType_LinkNo"), heading("StrPayType", "Pay Type"), 1.0, {},
                       ColumnJustification::Left, false, 0, false, ftString, false);
    payments.AddColumn(QStringLiteral("PaymentDate"), heading("StrPayDate", "Pay Date"), 1.0, {},
                       ColumnJustification::Left, false, 0, false, ftString, false);
    payments.AddWordWrapColumn(QStringLiteral("Remarks"), heading("StrRemarks", "Remarks"), 1.5, true);
    payments.AddCurrencyColumn(QStringLiteral("PayAmount"), heading("StrAmount", "Amount"), 1.0, true);
    payments.AddColumn(QStringLiteral("CurrCode"), heading("StrCurrency", "Currency"), 0.4, {},
                       ColumnJustification::Left, false, 0, false, ftString, false);
    payments.OnBeforePrintRow = [this](TReportTable &table) { paymentRow(table); };
}

// The reset comes last, after the base class has started the report, so printing begins with zero
// sums and the voucher flag of the current invoice.
void TrmVQZInvoice::StartReport()
{
    TrmBaseVQZReport::StartReport();
    resetInvoiceTotals();
}

// Moves ReportDM itself on, as the record step of the invoice table in continuous mode.
void TrmVQZInvoice::nextInvoice()
{
    ReportDM->next();
    // Past the last invoice there is nothing left to print, so no further page is begun.
    if (ReportDM->eof())
        return;
    NewPage(true, true);
    resetInvoiceTotals();
}

// Prepares the per-invoice state. The booking cursor goes to its first row because the voucher
// flag is read from there.
void TrmVQZInvoice::resetInvoiceTotals()
{
    // m_bookings is null when CreateTables had no ReportDM; field() accepts that and the flag
    // becomes false.
    if (m_bookings)
        m_bookings->first();
    // Both codes must be "V": the invoice type and the first booking's submit-to. A type "V"
    // invoice whose first booking is submitted elsewhere counts as a client voucher in
    // ProcessField and is addressed to the client.
    m_isVendorVoucher = field(ReportDM, "InvoiceType_LinkCode") == u"V" && field(m_bookings.get(), "SubmitTo_LinkCode") == u"V";
    m_invoiceTotal = m_faceValueTotal = m_tax1Total = m_tax2Total = m_hstTotal = m_paymentTotal = 0;
}

// True for a booking with pay status "V", whatever the options, and for one with submit-to code
// "C" unless IPVaviRezezPricing is set. bookingLine then blanks the amounts and leaves them out of
// the totals.
bool TrmVQZInvoice::amountsHidden() const
{
    return field(m_bookings.get(), "ClientPayStatus_LinkCode") == u"V"
           || (!IPVaviRezezPricing && field(m_bookings.get(), "SubmitTo_LinkCode") == u"C");
}

void TrmVQZInvoice::setStrikeOut()
{
    // The plain style is set explicitly, because the tables keep their style from one booking to
    // the next and a row after a struck-out one would otherwise be struck out too.
    const int style = field(m_bookings.get(), "ClientPayStatus_LinkCode") == u"V" ? StrikeOutStyle : NoStyle;
    for (const QString &name : {Booking1, Booking2, SegmentTable}) {
        if (TReportTable *table = FindTable(name, true))
            table->SetFontStyle(style);
    }
}

// Applies the booking's font style, then fills the remarks cell with the client's remarks and the
// card charged.
void TrmVQZInvoice::travelerLine(TReportTable &table)
{
    // Stands before the early return, since the style is needed whether or not remarks are
    // printed.
    setStrikeOut();
    if (!IPClientRemarks)
        return;
    QString remarks = field(m_bookings.get(), "ClientRemarks");
    const QString card = trimmedText(field(m_bookings.get(), "VaviRezezCCNo"));
    // The card goes on a line of its own below the remarks, or stands alone without a leading line
    // break when there are none. A 16-digit number shows as twelve "X" and its last four digits.
    if (!card.isEmpty())
        remarks += (remarks.isEmpty() ? QString() : QStringLiteral("\n")) + QStringLiteral("Charged To: ")
                   + lastFourOnly(card);
    table.SetColumnValue(QStringLiteral("CLIENTREMARKS"), remarks);
}

// Fills the cells of one booking and adds its amounts to the invoice sums. It adds on every call,
// so it must run once per booking between two resets.
void TrmVQZInvoice::bookingLine(TReportTable &table)
{
    DataSet *booking = m_bookings.get();
    const bool hidden = amountsHidden();
    const bool commission = field(booking, "SubmitTo_LinkCode") == u"C";
    const int category = field(booking, "TravelCategory_LinkNo").toInt();
    const bool hotel = IPHotelAddr && category == HotelCategory;

    const QString ticket = field(booking, "StartingTicketNo");
    // Longer than eight characters counts as a ticket number and is cut or zero-padded to ten:
    // "0161234567890" gives "1234567890", "123456789" gives "0123456789". An ending ticket
    // "1234567892" adds "-892". Shorter or empty numbers are replaced by the confirmation number.
    if (ticket.size() > 8) {
        QString cell = ticket.right(10).rightJustified(10, u'0');
        if (const QString ending = field(booking, "EndingTicketNo"); !ending.isEmpty())
            cell += u'-' + ending.right(3);
        if (const QString original = field(booking, "OrigTicketNo"); !original.isEmpty())
            cell += QStringLiteral("\nExch: ") + original;
        table.SetColumnValue(QStringLiteral("STARTINGTICKETNO"), cell);
    } else {
        table.SetColumnValue(QStringLiteral("STARTINGTICKETNO"), field(booking, "ConfirmNo"));
    }

    // Only hotel bookings with IPHotelAddr get the address; for the others the cell is not touched
    // here. Street, city line and phone each take a line, and empty ones are skipped so that no
    // blank lines appear.
    if (hotel) {
        QString vendor = field(booking, "VendorName");
        const QString street = joined({field(booking, "VAddress1"), field(booking, "VAddress2")}, QStringLiteral(" "));
        const QString city =
            joined({field(booking, "VCity"), field(booking, "VState"), field(booking, "VZip")}, QStringLiteral(" "));
        for (const QString &line : {street, city, field(booking, "VPhone")}) {
            if (!line.isEmpty())
                vendor += u'\n' + line;
        }
        table.SetColumnValue(QStringLiteral("VENDORNAME"), vendor);
    }

    if (IPPrintItin) {
        QStringList groups;
        // A hotel printed with its address gets an empty itinerary cell.
        const QString itinerary = hotel ? QString() : trimmedText(field(booking, "Itinerary"));
        // Splits the text into groups of three: "MIALHRMIA" becomes "MIA/LHR/MIA". The condition i
        // + 3 <= size leaves out an incomplete group at the end.
        for (qsizetype i = 0; i + 3 <= itinerary.size(); i += 3)
            groups << itinerary.mid(i, 3);
        table.SetColumnValue(QStringLiteral("ITINERARY"), groups.join(u'/'));
    }

    // An amount cell: blank when hidden, marked and left out of every total for commission tracking.
    const auto amount = [&table, hidden, commission](const QString &column, qint64 value) {
        // The result tells the caller whether to add the value to its sum. ValueAssigned is set on
        // both paths, also for the cleared cell.
        TReportTableColumn &cell = table.FindColumn(column);
        if (hidden) {
            cell.ClearRowValue();
            cell.ValueAssigned = true;
            return false;
        }
        cell.SetIntValue(value);
        cell.ValueAssigned = true;
        if (commission) {
            // The mark is appended after SetIntValue has been given the amount, and the number is
            // zeroed last; the cell keeps its text while its numeric value no longer counts.
            cell.StrValue += u'*';
            cell.IntValue = 0;
            return false;
        }
        return true;
    };
    const qint64 fare = booking->fieldByName(QStringLiteral("TotalFare")).asLargeInt();
    if (amount(TotalFare, fare)) {
        m_invoiceTotal += fare;
        const qint64 face = booking->fieldByName(QStringLiteral("FaceValue")).asLargeInt();
        // A face value of 0 stands for "same as the fare". Fares of 800 and 300 with face values
        // 1000 and 0 add up to 1100 in m_invoiceTotal and 1300 in m_faceValueTotal, a discount of
        // 200.
        m_faceValueTotal += face == 0 ? fare : face;
    }
    if (!m_tax1Field.isEmpty()) {
        const qint64 tax = booking->fieldByName(m_tax1Field).asLargeInt();
        if (amount(QStringLiteral("TAX1"), tax)) {
            m_tax1Total += tax;
            // The HST amount is summed separately for its own line in printTotals; it is not added
            // to m_tax1Total.
            if (CountryVersionNo == Canada)
                m_hstTotal += booking->fieldByName(QStringLiteral("HSTTaxAmount")).asLargeInt();
        }
    }
    if (!m_tax2Field.isEmpty()) {
        const qint64 tax = booking->fieldByName(m_tax2Field).asLargeInt();
        // For these editions a booking other than air shows a blank second tax and adds nothing to
        // m_tax2Total. Hidden and commission bookings go to the other branch, where amount()
        // handles them.
        if (!hidden && !commission && faresWithoutTax(CountryVersionNo) && category != AirCategory) {
            TReportTableColumn &cell = table.FindColumn(QStringLiteral("TAX2"));
            cell.ClearRowValue();
            cell.ValueAssigned = true;
        } else if (amount(QStringLiteral("TAX2"), tax)) {
            m_tax2Total += tax;
        }
    }
}

// Writes each city as its code followed by the name, or as the code alone when there is no name.
// The booking's category decides which name field is read.
void TrmVQZInvoice::segmentRow(TReportTable &table)
{
    setStrikeOut();
    const bool rail = field(m_bookings.get(), "TravelCategory_LinkNo").toInt() == RailCategory;
    const char *suffix = rail ? "NameRail" : "Name";
    for (const char *end : {"Depart", "Arrive"}) {
        // Builds field names such as "DepartCity" and "ArriveCityNameRail". The temporary
        // QByteArray lives until the field() call has returned, so the pointer is valid there but
        // must not be stored.
        const QString code = field(m_segments.get(), (QByteArray(end) + "City").constData());
        const QString name = field(m_segments.get(), (QByteArray(end) + "City" + suffix).constData());
        table.SetColumnValue(QLatin1String(end).toString().toUpper() + QStringLiteral("CITY"),
                             name.isEmpty() ? code : code + u' ' + name);
    }
}

// Adds the payment to m_paymentTotal and fills its cells. Like bookingLine it must run once per
// row, before printTotals.
void TrmVQZInvoice::paymentRow(TReportTable &table)
{
    DataSet *payment = m_payments.get();
    m_paymentTotal += payment->fieldByName(QStringLiteral("PayAmount")).asLargeInt();
    const int method = field(payment, "PayMethod_LinkNo").toInt();
    const QString number = lastFourOnly(field(payment, "CKCCNo"));
    QString methodText = PayMethodLookupList.TranslateItem(method);
    // For methods 3 and 5 the masked number replaces the method's name; for 2 and 6 it follows the
    // name. Without a number the name stands alone in each case.
    if ((method == 3 || method == 5) && !number.isEmpty())
        methodText = number;
    else if ((method == 2 || method == 6) && !number.isEmpty())
        methodText += u' ' + number;
    table.SetColumnValue(QStringLiteral("PAYMETHOD_LINKNO"), methodText);

    const int type = field(payment, "PayType_LinkNo").toInt();
    // A type other than 1 or 2 repeats the method text, including any number put into it above.
    table.SetColumnValue(QStringLiteral("PAYTYPE_LINKNO"),
                         type == 1   ? LookupString(QStringLiteral("StrReceived"), QStringLiteral("Received"))
                         : type == 2 ? LookupString(QStringLiteral("StrMade"), QStringLiteral("Made"))
                                     : methodText);

    QString approval;
    if (m_changeLog->isActive() && !m_changeLog->isEmpty()) {
        // Only the last row of the payment's change log supplies the time stamp and approval code.
        // An empty log leaves the remarks as they are.
        m_changeLog->last();
        approval = joined({field(m_changeLog.get(), "Time_Stamp"), field(m_changeLog.get(), "CCApprovalCode")},
                          QStringLiteral(" "));
    }
    const QString remarks = field(payment, "Remarks");
    table.SetColumnValue(QStringLiteral("REMARKS"),
                         approval.isEmpty() ? remarks : joined({remarks, approval}, QStringLiteral("\n")));
    const QString currency = field(payment, "CurrCode");
    // The currency appears only where it differs from the agency's own.
    table.SetColumnValue(QStringLiteral("CURRCODE"), currency == AgencyCurrencyCode ? QString() : currency);
}

// Prints the sums gathered by bookingLine and paymentRow, then the invoice remarks. Lines without
// a matching tax column or a payment sum are left out; the invoice total and the balance are
// printed each time.
void TrmVQZInvoice::printTotals()
{
    if (!ReportDM)
        return;
    NewLine();
    // Each amount is placed by the fare column of the booking table, so that table and its
    // TOTALFARE column must exist under these names.
    const auto total = [this](const QString &caption, qint64 value) {
        PrintColumnTotal(caption, value, Booking2, TotalFare, false, true, true);
    };
    // Printed only if the face values exceed the fares. With 1300 and 1100 the lines read 1300
    // gross and a discount of -200.
    if (PrintDiscount && m_invoiceTotal < m_faceValueTotal) {
        total(QStringLiteral("Gross Fare Total"), m_faceValueTotal);
        total(QStringLiteral("Discount Total"), m_invoiceTotal - m_faceValueTotal);
    }
    // The fares include the taxes, so these editions get the net amount first: 12000 with taxes of
    // 1500 and 500 shows 10000. Tax left out of m_tax2Total for bookings other than air remains
    // part of this figure.
    if (faresWithoutTax(CountryVersionNo) && (!m_tax1Field.isEmpty() || !m_tax2Field.isEmpty()))
        total(QStringLiteral("Fare Total"), m_invoiceTotal - m_tax1Total - m_tax2Total);
    if (!m_tax1Field.isEmpty()) {
        if (CountryVersionNo == Canada)
            total(QStringLiteral("HST Amount"), m_hstTotal);
        total(m_tax1Heading + QStringLiteral(" Total"), m_tax1Total);
    }
    if (!m_tax2Field.isEmpty())
        total(m_tax2Heading + QStringLiteral(" Total"), m_tax2Total);
    total(QStringLiteral("Invoice Total"), m_invoiceTotal);
    if (m_paymentTotal != 0)
        total(QStringLiteral("Payment Total"), m_paymentTotal);
    // Payments are added, not subtracted, so an amount lowers the balance only when it is
    // negative: 50000 and -20000 leave 30000.
    total(QStringLiteral("Balance Due"), m_invoiceTotal + m_paymentTotal);

    const QString remarks = field(ReportDM, "Remarks");
    if (!IPInvoiceRemarks || remarks.trimmed().isEmpty())
        return;
    NewLine();
    NewLine();
    // Leaves 0.5 on either side, matching the start position 0.5 used below.
    const double width = PageWidth() - 1.0;
    QString rest = remarks;
    while (!rest.isEmpty()) {
        // WrapColumnText returns the next line and has to take it off rest; the loop ends only
        // when rest is empty.
        const QString line = WrapColumnText(rest, width);
        NewLine();
        PrintPosition(line, 0.5, width, ColumnJustification::Center, NoStyle, nullptr);
    }
}

// Collects the addressee for the header captions. A vendor voucher uses the vendor of the current
// booking and leaves ID, contact, suite, country, fax and email empty; any other invoice uses the
// client fields of ReportDM.
TrmVQZInvoice::Contact TrmVQZInvoice::contact() const
{
    Contact block;
    // Joins caption and value, or returns nothing for an empty value, so that no bare "Fax:" is
    // printed.
    const auto line = [](const QString &caption, const QString &value) {
        return value.isEmpty() ? QString() : caption + QStringLiteral(":  ") + value;
    };
    const QString phoneCaption = LookupString(QStringLiteral("StrPhone"), QStringLiteral("Phone"));
    DataSet *booking = m_bookings.get();
    if (m_isVendorVoucher) {
        block.number = field(booking, "Vendor_LinkNo");
        block.name = field(booking, "VendorName");
        block.address1 = field(booking, "VAddress1");
        block.address2 = field(booking, "VAddress2");
        block.city = field(booking, "VCity");
        block.state = field(booking, "VState");
        block.zip = field(booking, "VZip");
        block.phone = line(phoneCaption, field(booking, "VPhone"));
        return block;
    }
    block.number = field(ReportDM, "ProfileNo");
    block.id = field(ReportDM, "ClientID");
    const QString person = joined({field(ReportDM, "CourtesyTitle"), field(ReportDM, "FirstName"),
                                   field(ReportDM, "LastName")},
                                  QStringLiteral(" "));
    const bool corporate = field(ReportDM, "ProfileType_LinkCode") == u"C";
    if (corporate)
        block.contact = person;
    // A corporate client (type "C") is shown under its client name, with the person as contact.
    // Others are shown under the person's name, or the client name if no part of the person's name
    // is filled.
    block.name = corporate || person.isEmpty() ? field(ReportDM, "ClientName") : person;
    block.address1 = field(ReportDM, "Address1");
    block.address2 = field(ReportDM, "Address2");
    block.suite = field(ReportDM, "AptSuite");
    block.city = field(ReportDM, "City");
    block.state = field(ReportDM, "State");
    block.zip = field(ReportDM, "Zip");
    block.country = field(ReportDM, "Country");
    block.phone = line(phoneCaption, field(ReportDM, "Phone"));
    block.fax = line(LookupString(QStringLiteral("StrFax"), QStringLiteral("Fax")), field(ReportDM, "CFax"));
    block.email = line(LookupString(QStringLiteral("StrEMail"), QStringLiteral("E-Mail")), field(ReportDM, "CEMail"));
    return block;
}

// The base class answers first; a caption known here then replaces its value, and an unknown one
// keeps it. Without an open invoice row the base value stands.
void TrmVQZInvoice::ProcessField(const QString &fieldName, QString &value)
{
    TrmBaseVQZReport::ProcessField(fieldName, value);
    if (!ReportDM || !ReportDM->isActive() || ReportDM->isEmpty())
        return;
    const Contact block = contact();
    const struct
    {
        const char *caption;
        QString value;
    } captions[] = {
        {"Invoice Number", field(ReportDM, "InvoiceNumber")},
        {"Invoice Branch", field(ReportDM, "Branch_LinkNo")},
        {"Issue Date", field(ReportDM, "IssueDate")},
        {"Agent", field(ReportDM, "AgentName")},
        {"Invoice Group", field(ReportDM, "InvoiceGroup")},
        {"Profile No", block.number},
        {"Profile ID", block.id},
        {"Profile Contact", block.contact},
        {"Profile Name", block.name},
        {"Profile Address 1", block.address1},
        {"Profile Address 2", block.address2},
        {"Profile Suite/Apt", block.suite},
        {"Profile City", block.city},
        {"Profile State", block.state},
        {"Profile Zip", block.zip},
        {"Profile Country", block.country},
        {"Profile Phone", block.phone},
        {"Profile Fax", block.fax},
        {"Profile Email", block.email},
        {"Profile VAT/ABN No", field(ReportDM, "ProfileMisc1")},
        {"Profile Group", IPClientGroup},
        {"Record Locator", field(ReportDM, "RecordLocator")},
        {"Branch Name", field(ReportDM, "BranchName")},
        {"Branch Address", field(ReportDM, "BranchAddr")},
        {"Branch City/St/Zip", field(ReportDM, "BranchCityStZip")},
        {"Branch VAT/ABN No", field(ReportDM, "BranchMisc1")},
    };
    for (const auto &caption : captions) {
        // The comparison is exact, including case and punctuation. A match replaces the value even
        // when the new text is empty.
        if (fieldName == QLatin1String(caption.caption)) {
            value = caption.value;
            return;
        }
    }
    if (fieldName == u"Invoice Type") {
        const QString type = field(ReportDM, "InvoiceType_LinkCode");
        QString text = InvoiceTypeLookupList.TranslateItem(type);
        // Type "V" is prefixed with the party it is meant for, chosen by the flag from
        // resetInvoiceTotals. An invoice with pay status "V" gets "*VOID* " in front of that,
        // giving "*VOID* Client " and the type's name.
        if (type == u"V")
            text = (m_isVendorVoucher ? LookupString(QStringLiteral("StrVendor"), QStringLiteral("Vendor"))
                                      : LookupString(QStringLiteral("StrClient"), QStringLiteral("Client")))
                   + u' ' + text;
        if (field(ReportDM, "PayStatus_LinkCode") == u"V")
            text.prepend(QStringLiteral("*VOID* "));
        value = text;
    }
}
