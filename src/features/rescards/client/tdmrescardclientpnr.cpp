// Writing a booking read from a reservation system or a supplier session into the loaded res card.

#include "features/rescards/client/tdmrescardclient.h"

#include "features/rescards/client/gstregionrates.h"
#include "features/rescards/client/rescardfieldwriter.h"
#include "features/reference/client/tdmnewrescarddefaultclient.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "util/displaytexts.h"
#include "features/settings/client/ksglobalsettings.h"

#include <QCoreApplication>

#include <cstring>
#include <set>
#include <type_traits>

using namespace RescardFieldWriter;
using Display_Travelcategory::TravelCategoryFromIndex;
using Display_Travelcategory::TravelCategoryToIndex;

namespace {

// Built once and shared by the search in CheckPNRReservationExist and the write in
// WritePNRReservation.
const QString ReservationNo = QStringLiteral("RESERVATIONNO");
const QString InventoryLink = QStringLiteral("INVENTORYINSTANCE_LINKNO");
const QString PassengerLink = QStringLiteral("RESCARDPASSENGER_LINKNO");

// The two helpers below copy a Bookmark byte by byte into a QByteArray and back, which C++ allows
// for trivially copyable types.
static_assert(std::is_trivially_copyable_v<Bookmark>, "bookmarks travel in the booking model as bytes");

// Turns a position into bytes so that TPnrReservation can carry it from CheckPNRReservationExist
// to WritePNRReservation. The bytes are a raw copy of memory, good within the running program and
// not for storing.
QByteArray bookmarkBytes(const Bookmark &mark)
{
    return QByteArray(reinterpret_cast<const char *>(&mark), sizeof mark);
}

// Reads back what bookmarkBytes wrote. Bytes of another length are not copied, and the answer is
// then a default Bookmark.
Bookmark bookmarkFromBytes(const QByteArray &bytes)
{
    Bookmark mark;
    if (bytes.size() == qsizetype(sizeof mark))
        std::memcpy(&mark, bytes.constData(), sizeof mark);
    return mark;
}

/// `amount` × `rate` / 10000 to a whole number, halves to the even number.
qint64 rateOf(qint64 amount, qint64 rate)
{
    // The divisor makes the rate count in hundredths of a percent: 500 is 5 percent, so 12345 ×
    // 500 / 10000 = 617.25 gives 617.
    const qint64 product = amount * rate;
    qint64 quotient = product / 10000;
    const qint64 remainder = product % 10000;
    // Comparing twice the remainder with the divisor finds an exact half without fractions. At
    // rate 500, 30 gives 1.5 and becomes 2, while 50 gives 2.5 and also becomes 2. Taking the
    // absolute value treats negative amounts alike, so -1.5 becomes -2.
    const qint64 twice = 2 * (remainder < 0 ? -remainder : remainder);
    if (twice > 10000 || (twice == 10000 && quotient % 2 != 0))
        quotient += product < 0 ? -1 : 1;
    return quotient;
}

// The names are compared exactly, case included. AbsNameNo keeps apart two travelers who have the
// same name.
bool samePerson(const TPnrPassenger &p, const QString &lastName, const QString &firstName, int absNameNo)
{
    return p.LastName == lastName && p.FirstName == firstName && p.AbsNameNo == absNameNo;
}

} // namespace

// ---------------------------------------------------------------------------
// Travelers and user-defined values

void TdmRescardClient::WritePNRPassengers(TPnrPassenger &P)
{
    // The new row's RESCARDPASSENGERNO is read back before the post, so append must have numbered
    // the row by then. P keeps the number, and the traveler rows of reservations and providers
    // link to it later. Passengers therefore need their numbers before WritePNRReservation runs.
    DataSet &pass = m_cdsResPass;
    pass.append();
    P.PassNo = int(pass.fieldByName(QStringLiteral("RESCARDPASSENGERNO")).asLargeInt());
    setEmpty(pass, "PASSENGER_LINKNO");
    setText(pass, "PASSNAME", P.Name);
    setText(pass, "PASSLASTNAME", P.LastName);
    setText(pass, "PASSFIRSTNAME", P.FirstName);
    setText(pass, "MIDDLENAME", P.MiddleName);
    setText(pass, "PASSTYPE", P.PassType);
    setText(pass, "PRIMARYPASSENGER", P.IsPrimary);
    pass.post();
}

// The counterpart of WritePNRPassengers for a card that already has its travelers. Nothing is
// written: a passenger gets the number of the first row whose PASSNAME equals the name, case
// ignored. One without a match keeps the PassNo it came with.
void TdmRescardClient::AssignPassengerNumber(TPnrPassengerList &P)
{
    DataSet &pass = m_cdsResPass;
    for (TPnrPassenger &passenger : P) {
        for (pass.first(); !pass.eof(); pass.next()) {
            if (pass.fieldByName(QStringLiteral("PASSNAME")).asString().compare(passenger.Name, Qt::CaseInsensitive)
                == 0) {
                passenger.PassNo = int(pass.fieldByName(QStringLiteral("RESCARDPASSENGERNO")).asLargeInt());
                break;
            }
        }
    }
}

// Keeps one value per category on the card: a row already there for the category is overwritten,
// and otherwise one is added. Both the card's number and the category must match before a row is
// reused.
void TdmRescardClient::WritePNRUdid(int ResCardMFCatNo, const TPnrUdid &U)
{
    DataSet &values = m_cdsMoreField;
    const qint64 rescard = GetRescardNo();
    bool found = false;
    for (values.first(); !values.eof(); values.next()) {
        if (values.fieldByName(QStringLiteral("RESCARD_LINKNO")).asLargeInt() == rescard
            && values.fieldByName(QStringLiteral("RESCARDMOREFIELDCAT_LINKNO")).asLargeInt() == ResCardMFCatNo) {
            found = true;
            break;
        }
    }
    if (found)
        values.edit();
    else
        values.append();
    setNumber(values, "RESCARDMOREFIELDCAT_LINKNO", ResCardMFCatNo);
    setText(values, "FIELDVALUE", U.UnitValue);
}

// ---------------------------------------------------------------------------
// Finding the reservation a booking overwrites

bool TdmRescardClient::reservationLinkedToInventory()
{
    // The link may sit on the reservation or on its travelers, depending on how the category is
    // priced, so both places are looked at. The answer is for the current reservation, and the
    // traveler cursor is moved.
    if (m_cdsResvtn.fieldByName(InventoryLink).asLargeInt() > 0)
        return true;
    for (m_cdsResvtnPass.first(); !m_cdsResvtnPass.eof(); m_cdsResvtnPass.next()) {
        if (m_cdsResvtnPass.fieldByName(InventoryLink).asLargeInt() > 0)
            return true;
    }
    return false;
}

// Looks on the card for the reservation that stands for the same booking, with equal vendor,
// category, confirmation number and record locator. The first match is noted in R, together with
// its bookmark, for WritePNRReservation to overwrite. Reservations linked to group inventory are
// passed over, so a booking does not replace them. Without OverwriteRes nothing is searched and R
// stays as it is.
void TdmRescardClient::CheckPNRReservationExist(TPnrReservation &R, bool OverwriteRes)
{
    if (!OverwriteRes)
        return;
    DataSet &res = m_cdsResvtn;
    // Remembered so that a search without result can put the cursor back at the end. Zero stands
    // for an empty dataset.
    const qint64 current = res.isEmpty() ? 0 : res.fieldByName(ReservationNo).asLargeInt();
    for (res.first(); !res.eof(); res.next()) {
        if (res.fieldByName(QStringLiteral("VENDOR_LINKNO")).asLargeInt() != R.VendorNo)
            continue;
        // The column holds the category's code and R the index used in the booking model, so the
        // code is converted before the comparison.
        if (TravelCategoryToIndex(res.fieldByName(QStringLiteral("TRAVELCATEGORY_LINKNO")).asInteger()) != R.ResType)
            continue;
        if (res.fieldByName(QStringLiteral("CONFIRMATIONNUMBER")).asString() != R.ConfirmationNumber
            || res.fieldByName(QStringLiteral("RECORDLOCATOR")).asString() != R.RecordLocator)
            continue;
        // Tested last because it walks the traveler rows, which is worth doing just for a row that
        // fits in everything else.
        if (reservationLinkedToInventory())
            continue;
        R.IsReservationExisted = true;
        // The cursor may move before the booking is written, so the position is kept as a bookmark
        // and not left to the cursor.
        R.Bookmark = bookmarkBytes(res.bookmark());
        return;
    }
    ScrollToReservation(current);
}

// ---------------------------------------------------------------------------
// Writing one reservation

bool TdmRescardClient::WritePNRReservation(TPnrReservation &R, TPnrPassengerList &P, int ProfileNo, bool DefResPass,
                                           bool FromResvtn, bool TWBooking,
                                           TdmNewRescardDefaultClient &dmNewRescardDefaults)
{
    // Writes and posts the reservation's row with its travelers first, then rebuilds the itemized
    // amounts and the providers under it. The passengers in P must have their PassNo by now,
    // because the link columns are filled from it. The answer is true when a row was appended and
    // false when an existing one was overwritten.
    Q_UNUSED(ProfileNo)
    const TNewRescardDefaults &defaults = dmNewRescardDefaults.GetNewRescardDefaults();
    // Without settings the country is unknown. That counts as outside the US below, so the GST
    // columns are written.
    const TCountryCodeType country = m_globalSettings ? m_globalSettings->DBCountryCode() : TCountryCodeType::Ver_unknown;
    DataSet &res = m_cdsResvtn;

    // 1. The row to write: the reservation found before, or a new one.
    bool appended = false;
    // TWBooking sets the mark for a new reservation. An existing one keeps the mark it has, which
    // the branch below reads from the row.
    bool supplierMark = TWBooking;
    // The two flags protect different things: an invoiced reservation keeps its INVOICEOUTOFKSP
    // and ISSUEDTHROUGHARC, while a locked one keeps its totals and traveler rows as well.
    bool invoiced = false;
    bool locked = false;
    if (FromResvtn || R.IsReservationExisted) {
        // The reservation matched before, else (from the editor) the one the cursor stands on.
        if (!R.Bookmark.isEmpty())
            res.gotoBookmark(bookmarkFromBytes(R.Bookmark));
        res.edit();
        const qint64 reservationNo = res.fieldByName(ReservationNo).asLargeInt();
        supplierMark = res.fieldByName(QStringLiteral("TIDEWIRECREATED")).asString() == QLatin1String("Y");
        invoiced = IsReservationInvoiced(reservationNo);
        // An invoiced reservation issued through ARC keeps the amounts the invoice carries.
        locked = invoiced && res.fieldByName(QStringLiteral("ISSUEDTHROUGHARC")).asString() == QLatin1String("Y");
    } else {
        res.append();
        appended = true;
    }

    // 2. Always written.
    setNumber(res, "VENDOR_LINKNO", R.VendorNo);
    setText(res, "VENDORNAME", R.VendorName);
    // Code 2 is the normal case, 1 a quote and 3 a cancellation, the same code that
    // UpdateVAXStatus writes.
    int confStatus = 2;
    if (R.BookingStatus == pnrStatusQuoted())
        confStatus = 1;
    else if (R.BookingStatus == pnrStatusCancelled())
        confStatus = 3;
    setNumber(res, "RESCONFSTATUS_LINKNO", confStatus);
    setNumber(res, "TRAVELCATEGORY_LINKNO", TravelCategoryFromIndex(R.ResType));
    // A booking without a valid date counts as made today.
    setDate(res, "RESDATE", R.ResDate.isValid() ? R.ResDate : QDate::currentDate());
    setPositive(res, "TIDEWIRE_LINKNO", R.TidewireProv);
    setText(res, "CONFIRMATIONNUMBER", R.ConfirmationNumber);
    setText(res, "RECORDLOCATOR", R.RecordLocator);
    setText(res, "SOURCEOFBOOKING", R.SourceOfBooking);
    setText(res, "PROMOID", R.PromoID.toUpper());
    setText(res, "GROUPID", R.GroupID);
    setText(res, "GROUPRATECODE", R.RateCode);
    setText(res, "INVOICEREMARKS", R.InvoiceRemarks);
    setText(res, "AGENTREMARKS", R.AgentRemarks);

    // 3. Amounts.
    bool gstFlag = false;
    // The lock covers the amounts here and the travelers of step 7. Dates, status and deposit
    // follow the booking even on a locked reservation.
    if (!locked) {
        // ISSUEDTHROUGHARC helps to decide the lock above, so it no longer changes once the
        // reservation has an invoice.
        if (!invoiced) {
            setText(res, "INVOICEOUTOFKSP", R.InvoiceOutsideKSP);
            setText(res, "ISSUEDTHROUGHARC", R.IssuedThroughARC);
        }
        setCents(res, "TOTALBASE", R.TotalBase);
        setCents(res, "TOTALTAX", R.TotalTax);
        setCents(res, "TOTALCOMMISSION", R.TotalCommission);
        if (country != TCountryCodeType::Ver_US) {
            setCents(res, "CLIENTGSTAMT", R.TotalClientGST);
            // A CommGST below zero means that the booking gives none and it has to be worked out,
            // while 0 is an amount given. A CommGST of 0 therefore switches GST on even when
            // TotalClientGST is 0.
            gstFlag = R.TotalClientGST > 0 || R.CommGST >= 0;
            if (gstFlag) {
                setText(res, "INCLUDEGST", QStringLiteral("Y"));
                if (R.CommGST >= 0) {
                    setCents(res, "COMMGSTAMT", R.CommGST);
                    // The amount was given and not calculated, so no rate goes with it.
                    setNumber(res, "COMMGSTRATE", 0);
                } else {
                    // In Canada, without a global rate, the rate depends on the region. The
                    // calculation must run before the rate is read, because it leaves its result
                    // where GetDefaultCommGSTRate finds it. The traveler rows written later use
                    // the same result.
                    if (country == TCountryCodeType::Ver_Canada && m_globalSettings
                        && !m_globalSettings->UseGlobalGSTRate())
                        CalcDefaultCommGSTRate(R);
                    const int rate = GetDefaultCommGSTRate();
                    // A commission of 12000 at rate 500 gives 600.
                    setCents(res, "COMMGSTAMT", rateOf(R.TotalCommission, rate));
                    setNumber(res, "COMMGSTRATE", rate);
                }
            } else {
                // Written out in full, so that an overwritten reservation does not keep the GST of
                // an earlier write.
                setText(res, "INCLUDEGST", QStringLiteral("N"));
                setCents(res, "COMMGSTAMT", 0);
                setNumber(res, "COMMGSTRATE", 0);
            }
        }
        setNumber(res, "TOTALTAXPERCENT", R.TotalTaxPercent);
        setNumber(res, "TOTALCOMMPERCENT", R.TotalCommPercent);
        setCents(res, "HIGHFARE", R.HighFare);
        setCents(res, "LOWFARE", R.LowFare);
        setText(res, "FARECODE", R.FareCode);
        // For a type other than 1 or 2 the column is emptied and does not keep an older type.
        if (R.AdjType == 1 || R.AdjType == 2)
            setNumber(res, "ADJUSTMENTTYPE", R.AdjType);
        else
            setEmpty(res, "ADJUSTMENTTYPE");
        setCents(res, "ADJUSTMENTAMT", R.AdjAmt);
        setNumber(res, "ADJUSTMENTRATE", 0);
        setText(res, "VALIDAL", R.ValidAL);
        // The arrays let one loop write the four numbered fields of R; index 0 goes to TAX1AMT and
        // TAX1RATE.
        const qint64 taxes[] = {R.TotalTax1, R.TotalTax2, R.TotalTax3, R.TotalTax4};
        const qint64 rates[] = {R.TaxRate1, R.TaxRate2, R.TaxRate3, R.TaxRate4};
        for (int i = 0; i < 4; ++i) {
            setCents(res, QStringLiteral("TAX%1AMT").arg(i + 1), taxes[i]);
            setNumber(res, QStringLiteral("TAX%1RATE").arg(i + 1), rates[i]);
        }
    }

    // 4. Dates, units, status and the deposit.
    setDate(res, "STARTDATE", R.StartDate);
    setDate(res, "ENDDATE", R.EndDate);
    setPositive(res, "DURATION", R.Duration);
    setPositive(res, "NOOFUNITS", R.NoOfUnits);
    if (R.ChargedAs.isEmpty())
        setEmpty(res, "CHARGEDAS");
    else
        setText(res, "CHARGEDAS", R.ChargedAs);
    setText(res, "INTER_LINKCODE", R.TravelDestType);
    setText(res, "STATUS", R.Status);
    setDate(res, "DEPOSITDUEDATE", R.DepositDueDate);
    setDate(res, "FINALPYMNTDUEDATE", R.FinalPymtDueDate);
    setCents(res, "PAY1TAMT", R.Pay1Amt);
    // Method and number are emptied first, so that a booking with a method outside the list below,
    // such as 4, does not keep those of an earlier write.
    setEmpty(res, "PAY1PAYMETHOD_LINKNO");
    setEmpty(res, "PAY1CHECKCCNO");
    if (R.Pay1Method == 1 || R.Pay1Method == 2 || R.Pay1Method == 3 || R.Pay1Method == 5 || R.Pay1Method == 6) {
        setNumber(res, "PAY1PAYMETHOD_LINKNO", R.Pay1Method);
        setText(res, "PAY1CHECKCCNO", R.PaymentNo);
    }
    setText(res, "PRINTINDICATOR", QStringLiteral("N"));
    setNumber(res, "ITEMIZEPRINTOPTION", defaults.ItemPrintOption);

    // 5. Several currencies.
    if (m_globalSettings && m_globalSettings->ResEnableMultiCurr() && R.AllowMultiCurrency) {
        // Both the setting and the booking have to allow several currencies. Otherwise this method
        // leaves all the columns of this step as they are, ALLOWMULTICURRENCY included.
        setText(res, "ALLOWMULTICURRENCY", QStringLiteral("Y"));
        setText(res, "VENDORCURRENCY", R.VenCurrency);
        setCents(res, "VENDORBASEAMT", R.VenBaseAmt);
        setCents(res, "VENDORTAXAMT", R.VenTaxAmt);
        setNumber(res, "VENDORTAXRATE", R.VenTaxRate);
        setCents(res, "VENDORCOMMAMT", R.VenCommAmt);
        setNumber(res, "VENDORCOMMRATE", R.VenCommRate);
        // Rates given with two decimals take the four decimals of the columns.
        const qint64 scale = R.ConvRateDivisor == 4 ? 1 : 100;
        // A rate of 1.25 given with two decimals arrives as 125 and is written as 12500. With a
        // ConvRateDivisor of 4 it arrives as 12500 and is written unchanged.
        setNumber(res, "AGENCYCONVRATE", scale * R.AgencyConvRate);
        setNumber(res, "CLIENTCONVRATE", scale * R.ClientConvRate);
        setText(res, "CLIENTCURRENCY", R.ClientCurrency);
        setCents(res, "CLIENTBASEAMT", R.KestrovaneAmt);
        setCents(res, "CLIENTTAXAMT", R.ClientTaxAmt);
        setNumber(res, "CLIENTTAXRATE", R.ClientTaxRate);
        setCents(res, "CLIENTCOMMAMT", R.ClientCommAmt);
        setNumber(res, "CLIENTCOMMRATE", R.ClientCommRate);
    }

    // 6. The supplier-connection mark.
    setText(res, "TIDEWIRECREATED", supplierMark ? QStringLiteral("Y") : QStringLiteral("N"));

    // 7. and 8. Travelers and their count.
    if (!locked) {
        // gstFlag was settled with the totals in step 3 and is handed on, so a traveler row does
        // not carry GST when the reservation has none. The count returned is used when the booking
        // gives no number of travelers itself.
        const int count = writePnrTravelers(R, P, DefResPass, gstFlag);
        if (R.NoOfPax >= 1)
            setNumber(res, "NOOFPAX", R.NoOfPax);
        else
            setPositive(res, "NOOFPAX", count);
    } else if (R.NoOfPax >= 1) {
        // The travelers on the reservation stay, and so does their count unless the booking gives one.
        setNumber(res, "NOOFPAX", R.NoOfPax);
    }
    // The row is posted before the amounts and providers are added under it.
    res.post();

    // 9. Itemized amounts.
    DataSet &amounts = m_cdsResvtnAmt;
    // The amounts are replaced as a whole and not matched one by one, so rows of an earlier write
    // do not remain beside the new ones.
    deleteAllRows(amounts);
    for (const TPnrItemizeAmt &item : R.ItemizeAmounts) {
        amounts.append();
        // Indexes up to 9 are converted to a category code; an item with a larger one is stored
        // without a category.
        if (item.TravelCat <= 9)
            setNumber(amounts, "TRAVELCATEGORY_LINKNO", TravelCategoryFromIndex(item.TravelCat));
        else
            setEmpty(amounts, "TRAVELCATEGORY_LINKNO");
        setText(amounts, "PASSENGER", item.Passenger);
        setNumber(amounts, "QTY", item.Quantity);
        setText(amounts, "DESCRIPTION", item.Description);
        setText(amounts, "PLUSMINUS", item.Plus ? QStringLiteral("T") : QStringLiteral("F"));
        setMoney(amounts, "BASE", item.Base);
        setMoney(amounts, "TAX", item.Tax);
        setMoney(amounts, "COMMISSION", item.Commission);
        setNumber(amounts, "TAXPERCENT", item.TaxRate);
        setNumber(amounts, "COMMPERCENT", item.CommRate);
        setText(amounts, "REMARKS", item.Remarks);
        amounts.post();
    }

    // 10. Providers.
    deleteAllRows(m_cdsResvtnProv);
    for (const TPnrProvider &provider : R.Providers)
        writePnrProvider(R, provider, P, DefResPass, defaults);
    // Leaves the cursor on the first provider and not on the one written last.
    m_cdsResvtnProv.first();
    return appended;
}

// Replaces the reservation's traveler rows and returns how many different passengers they stand
// for. The rows are made from the passenger list when DefResPass asks for it or the booking has no
// amounts per passenger, and otherwise from the amounts. In the second way a passenger with two
// tickets gets two rows but counts once, because `written` is a set of passenger numbers.
int TdmRescardClient::writePnrTravelers(const TPnrReservation &R, const TPnrPassengerList &P, bool DefResPass,
                                        bool gstFlag)
{
    const TCountryCodeType country = m_globalSettings ? m_globalSettings->DBCountryCode() : TCountryCodeType::Ver_unknown;
    DataSet &travelers = m_cdsResvtnPass;
    deleteAllRows(travelers);
    std::set<qint64> written;

    // The row is left open so that the figures can be added; the code that calls this also posts
    // it.
    auto startRow = [&](const TPnrPassenger &passenger) {
        travelers.append();
        setNumber(travelers, "RESCARDPASSENGER_LINKNO", passenger.PassNo);
        setText(travelers, "PASSNAME", passenger.Name);
        written.insert(passenger.PassNo);
    };
    auto price = [&](const TPnrResPassengerAmount &A) {
        setText(travelers, "STARTTICKETNUMBER", A.TicketNo);
        // A single ticket is stored by its start number alone, and an end number marks a range.
        if (A.EndTicketNo == A.TicketNo)
            setEmpty(travelers, "ENDTICKETNUMBER");
        else
            setText(travelers, "ENDTICKETNUMBER", A.EndTicketNo);
        setCents(travelers, "BASE", A.Base);
        setCents(travelers, "TAX", A.Tax);
        setCents(travelers, "COMMISSION", A.Comm);
        setNumber(travelers, "COMMPERCENT", A.CommRate);
        const qint64 taxes[] = {A.Tax1, A.Tax2, A.Tax3, A.Tax4};
        const qint64 rates[] = {A.TaxRate1, A.TaxRate2, A.TaxRate3, A.TaxRate4};
        for (int i = 0; i < 4; ++i) {
            setCents(travelers, QStringLiteral("TAX%1AMT").arg(i + 1), taxes[i]);
            setNumber(travelers, QStringLiteral("TAX%1RATE").arg(i + 1), rates[i]);
        }
        setCents(travelers, "HIGHFARE", A.HighFare);
        setCents(travelers, "LOWFARE", A.LowFare);
        setText(travelers, "FARECODE", A.FareCode);
        if (A.AdjType == 1 || A.AdjType == 2)
            setNumber(travelers, "ADJUSTMENTTYPE", A.AdjType);
        else
            setEmpty(travelers, "ADJUSTMENTTYPE");
        setCents(travelers, "ADJUSTMENTAMT", A.AdjAmt);
        // The booking's Y is stored as 1; with another value the column is emptied.
        if (A.ETicketInd == QLatin1String("Y"))
            setText(travelers, "ETICKETIND", QStringLiteral("1"));
        else
            setEmpty(travelers, "ETICKETIND");
        setText(travelers, "FARELATTER", A.FareLadder);
        // This leaves the lambda and not the method: for the US the row is finished without its
        // GST columns, and the caller goes on to post it.
        if (country == TCountryCodeType::Ver_US)
            return;
        setCents(travelers, "CLIENTGSTAMT", A.ClientGST);
        // A traveler needs client GST of their own besides the reservation's flag, so one without
        // it gets N even on a reservation that has GST.
        if (A.ClientGST > 0 && gstFlag) {
            setText(travelers, "INCLUDEGST", QStringLiteral("Y"));
            if (A.CommGST >= 0) {
                setCents(travelers, "COMMGSTAMT", A.CommGST);
                setNumber(travelers, "COMMGSTRATE", 0);
            } else {
                // This is the rate used for the reservation, including one just worked out for the
                // region. Rounding happens per row, so the rows need not add up to the
                // reservation's figure: at rate 500 two commissions of 10 give 0 each, while their
                // sum of 20 gives 1.
                const int rate = GetDefaultCommGSTRate();
                setCents(travelers, "COMMGSTAMT", rateOf(A.Comm, rate));
                setNumber(travelers, "COMMGSTRATE", rate);
            }
        } else {
            setText(travelers, "INCLUDEGST", QStringLiteral("N"));
            setCents(travelers, "COMMGSTAMT", 0);
            setNumber(travelers, "COMMGSTRATE", 0);
        }
    };

    if (DefResPass || R.ResPassengerAmounts.isEmpty()) {
        // From the passengers, each priced from the first amount that is theirs.
        auto writeFor = [&](const TPnrPassenger &passenger) {
            startRow(passenger);
            // The row starts unpriced, because a passenger without an amount does not reach
            // price() and would have none of these values set.
            setEmpty(travelers, "STARTTICKETNUMBER");
            setEmpty(travelers, "ENDTICKETNUMBER");
            setCents(travelers, "BASE", 0);
            setCents(travelers, "TAX", 0);
            setEmpty(travelers, "COMMISSION");
            setEmpty(travelers, "COMMPERCENT");
            for (int i = 1; i <= 4; ++i) {
                setCents(travelers, QStringLiteral("TAX%1AMT").arg(i), 0);
                setNumber(travelers, QStringLiteral("TAX%1RATE").arg(i), 0);
            }
            for (const TPnrResPassengerAmount &A : R.ResPassengerAmounts) {
                // The two name numbers count when the amount gives both, zero or higher. An equal
                // AbsNameNo is enough by itself. The first fitting amount is used, and later ones
                // for the same passenger are passed over.
                const bool byNumbers = A.LNameNo >= 0 && A.FNameNo >= 0 && A.LNameNo == passenger.LNameNo
                    && A.FNameNo == passenger.FNameNo;
                if (byNumbers || A.AbsNameNo == passenger.AbsNameNo) {
                    price(A);
                    break;
                }
            }
            travelers.post();
        };
        // In an import R.Travelers names the people on this reservation, and P is searched for
        // each of them because it holds the PassNo to link to. A traveler not found in P gets no
        // row.
        if (IsPNRImport) {
            for (const TPnrPassenger &traveler : R.Travelers) {
                for (const TPnrPassenger &passenger : P) {
                    if (samePerson(passenger, traveler.LastName, traveler.FirstName, traveler.AbsNameNo)) {
                        writeFor(passenger);
                        break;
                    }
                }
            }
        } else {
            // Outside an import everyone in P is put on the reservation.
            for (const TPnrPassenger &passenger : P)
                writeFor(passenger);
        }
    } else {
        // From the amounts, each on the passenger it names.
        for (const TPnrResPassengerAmount &A : R.ResPassengerAmounts) {
            const TPnrPassenger *found = nullptr;
            if (IsPNRImport) {
                for (const TPnrPassenger &traveler : R.Travelers) {
                    // The amount is matched by name, while samePerson also compares AbsNameNo, so
                    // the traveler found here supplies that number. The search ends at the first
                    // traveler with the name, whether or not P has a matching passenger.
                    if (traveler.LastName == A.LName && traveler.FirstName == A.FName) {
                        for (const TPnrPassenger &passenger : P) {
                            if (samePerson(passenger, traveler.LastName, traveler.FirstName, traveler.AbsNameNo)) {
                                found = &passenger;
                                break;
                            }
                        }
                        break;
                    }
                }
            } else {
                // The whole list is tried by name before the numbers are looked at, so a match by
                // name wins even over an earlier passenger who fits by number.
                for (const TPnrPassenger &passenger : P) {
                    if (passenger.LastName == A.LName && passenger.FirstName == A.FName) {
                        found = &passenger;
                        break;
                    }
                }
                if (!found) {
                    for (const TPnrPassenger &passenger : P) {
                        if ((passenger.LNameNo == A.LNameNo && passenger.FNameNo == A.FNameNo)
                            || passenger.AbsNameNo == A.AbsNameNo) {
                            found = &passenger;
                            break;
                        }
                    }
                }
            }
            // An amount that fits no passenger has nothing to link to, so it gets no row and does
            // not count.
            if (!found)
                continue;
            startRow(*found);
            price(A);
            travelers.post();
        }
    }
    return int(written.size());
}

// Adds one provider under the current reservation, then its travelers and its segments. The
// provider's row is posted before rows are added below it. P supplies the passenger numbers to
// link to, and R just the vendor's name.
void TdmRescardClient::writePnrProvider(const TPnrReservation &R, const TPnrProvider &V, const TPnrPassengerList &P,
                                        bool DefResPass, const TNewRescardDefaults &defaults)
{
    DataSet &prov = m_cdsResvtnProv;
    prov.append();
    // Converted from the model's index to the column's code. The test for 4 further down relies on
    // the code and not on the index.
    const int category = TravelCategoryFromIndex(V.ProviderType);
    setNumber(prov, "TRAVELCATEGORY_LINKNO", category);
    setDate(prov, "STARTDATE", V.StartDate);
    setDate(prov, "ENDDATE", V.EndDate);
    setCents(prov, "BASE", V.Base);
    setCents(prov, "TAX", V.Tax);
    // The amounts are stored as the booking gives them, so no percentage is kept beside them.
    setEmpty(prov, "TAXPERCENT");
    setCents(prov, "COMMISSION", V.Commission);
    setEmpty(prov, "COMMPERCENT");
    setText(prov, "ADDRLINE1", V.AddrLine1);
    setText(prov, "ADDRLINE2", V.AddrLine2);
    setText(prov, "ADDRCITY", V.AddrCity);
    setText(prov, "ADDRSTATE", V.AddrState);
    setText(prov, "ADDRZIP", V.AddrZip);
    setText(prov, "ADDRCOUNTRY", V.AddrCountry);
    setText(prov, "ADDRPHONE", V.Phone);
    setText(prov, "ADDRFAX", V.Fax);
    setText(prov, "CATEGORY", V.Category);
    setText(prov, "DESCRIPTION", V.Description.left(256));
    setPositiveCents(prov, "DEDUCTIBLES", V.Deductibles);
    setPositiveCents(prov, "MAXCOVEREGE", V.MaxCoverage);
    setText(prov, "SHIPDECK", V.Deck);
    setText(prov, "CABINROOM", V.CabinRoom);
    setText(prov, "DINING", V.Dining);
    setText(prov, "SMOKING", V.Smoking);
    setTimeOfDay(prov, "STARTTIME", V.StartTime);
    setTimeOfDay(prov, "ENDTIME", V.EndTime);
    setTimeOfDay(prov, "CHECKINTIME", V.CheckInTime);
    // A provider without a name of its own is shown under the vendor's name.
    setText(prov, "SERVICEPROVIDERNAME", V.ServiceProviderName.isEmpty() ? R.VendorName : V.ServiceProviderName);
    setText(prov, "AGENTREMARKS", V.AgentRemarks);
    setText(prov, "CLIENTFEEDBACK", V.InvoiceRemarks);
    setText(prov, "SERVICEPROVIDERCODE", V.ServiceProviderCode);
    setText(prov, "FLIGHTNO", V.FlightNo);
    setText(prov, "DEPARTCITYCODE", V.DepCityCode);
    setText(prov, "DEPARTCITYNAME", V.DepCityName);
    setText(prov, "ARRIVECITYCODE", V.ArrCityCode);
    setText(prov, "ARRIVECITYNAME", V.ArrCityName);
    setText(prov, "CONNECTINGFLIGHT", V.ConnectFlight);
    setText(prov, "AIRCRAFTTYPE", V.AircraftType);
    setText(prov, "MEALSERVICE", V.MealService);
    setText(prov, "FLIGHTLENGTH", V.FlightLength);
    setText(prov, "CHECKINTERMINAL", V.CheckInTerminal);
    setText(prov, "CHECKOUTTERMINAL", V.CheckOutTerminal);
    setNumber(prov, "SEGMENTMILEAGE", V.SegMiles);
    setText(prov, "AIRCRAFTLOCATOR", V.AirLocator);
    // Without stops the column is not written and keeps what the new row started with.
    if (V.NoOfStops > 0)
        setNumber(prov, "NOOFSTOPS", V.NoOfStops);
    setText(prov, "MISCELLANEOUS", V.Misc);
    setText(prov, "TICKETDESIG", V.TicketDesignator);
    // The order by date is a default for cruises, so the other categories have the column empty.
    if (category == 4)
        setText(prov, "SORTITINBYDATE", defaults.CruiseItinByDate ? QStringLiteral("Y") : QStringLiteral("N"));
    else
        setEmpty(prov, "SORTITINBYDATE");
    if (V.PrintProvAddr.isEmpty())
        setEmpty(prov, "PRINTPROVADDR");
    else
        setText(prov, "PRINTPROVADDR", V.PrintProvAddr);
    prov.post();

    // The provider's travelers.
    DataSet &provPass = m_cdsProvPass;
    // `A` may be null. The traveler then takes class, class code and status from the provider, and
    // the seat and fare columns are emptied.
    auto writeTraveler = [&](const TPnrPassenger &passenger, const TPnrARProvPassenger *A) {
        provPass.append();
        setNumber(provPass, "RESCARDPASSENGER_LINKNO", passenger.PassNo);
        setText(provPass, "PASSNAME", passenger.Name);
        if (A) {
            setText(provPass, "SEATNO", A->SeatNo);
            setText(provPass, "FAREBASIS", A->FareBasis);
            setText(provPass, "CLASSOFSERVICE", A->ClassOfService);
            setText(provPass, "CLASSOFSVCCODE", A->ClassCode);
            setText(provPass, "STATUS", A->Status);
            setText(provPass, "SEATTYPE", A->SeatType);
            setText(provPass, "SEGMENTINFO", A->SegmentInfo);
            setCents(provPass, "SEGMENTFARE", A->SegFare);
        } else {
            for (const char *column : {"SEATNO", "FAREBASIS", "SEATTYPE", "SEGMENTINFO", "SEGMENTFARE"})
                setEmpty(provPass, column);
            setText(provPass, "CLASSOFSERVICE", V.ClassOfService);
            setText(provPass, "CLASSOFSVCCODE", V.ClassCode);
            setText(provPass, "STATUS", V.Status);
        }
        provPass.post();
    };
    auto byPosition = [&] {
        // Passengers and entries are paired by their place in the lists. With three passengers and
        // two entries the third is written with a null entry and so with the provider's values.
        // Entries beyond the number of passengers are not used.
        for (qsizetype i = 0; i < P.count(); ++i)
            writeTraveler(P.at(i), i < V.ARPassengers.count() ? &V.ARPassengers.at(i) : nullptr);
    };
    if (DefResPass || V.ARPassengers.isEmpty()) {
        byPosition();
    } else {
        bool unnamed = false;
        for (const TPnrARProvPassenger &A : V.ARPassengers) {
            // Name numbers from 1 up identify the passenger and go before the names. An entry
            // whose numbers fit nobody in P is not tried again by name and writes no row.
            if (A.FNameNo >= 1 && A.LNameNo >= 1) {
                for (const TPnrPassenger &passenger : P) {
                    if (passenger.LNameNo == A.LNameNo && passenger.FNameNo == A.FNameNo) {
                        writeTraveler(passenger, &A);
                        break;
                    }
                }
            } else if (!A.LName.isEmpty() && !A.FName.isEmpty()) {
                for (const TPnrPassenger &passenger : P) {
                    // Case is ignored here, unlike in samePerson and in the matching of amounts,
                    // where names must be equal exactly.
                    if (passenger.LastName.compare(A.LName, Qt::CaseInsensitive) == 0
                        && passenger.FirstName.compare(A.FName, Qt::CaseInsensitive) == 0) {
                        writeTraveler(passenger, &A);
                        break;
                    }
                }
            } else {
                unnamed = true;
            }
        }
        if (unnamed)
            byPosition();
    }

    // The provider's segments.
    DataSet &itin = m_cdsProvItin;
    // The segments are added in the booking's order. A provider without segments gets no itinerary
    // row, unlike one filled from group inventory, where a segment is made from its dates.
    for (const TPnrSegment &segment : V.Segments) {
        itin.append();
        setNumber(itin, "SEGMENTNO", 0);
        setDateTime(itin, "STARTDATETIME", segment.StartDateTime);
        setDateTime(itin, "ENDDATETIME", segment.EndDateTime);
        setText(itin, "STARTCITY", segment.StartCityCode);
        setText(itin, "ENDCITY", segment.EndCityCode);
        setText(itin, "STARTCITYNAME", segment.StartCityName);
        setText(itin, "ENDCITYNAME", segment.EndCityName);
        setText(itin, "DESCRIPTION", segment.Description);
        // The flight columns of a segment stay empty. The flight number is kept on the provider,
        // and class and fare basis on its travelers.
        for (const char *column : {"AIRFLIGHTNUMBER", "AIRISCONNECTION", "AIRCLASS", "AIRFAREBASIS", "SEATNUMBER"})
            setEmpty(itin, column);
        setCents(itin, "SEGMENTFARE", 0);
        itin.post();
    }
}

// Writes a cancelled reservation into the row the dataset stands on. Nothing here looks for
// ResvtnNo or calls edit or append, so the dataset has to be in edit or insert mode beforehand.
// The row's key and its link to the card are written along with the rest.
void TdmRescardClient::UpdateVAXStatus(qint64 RescardNo, qint64 ResvtnNo, qint64 VendorNo, const QString &VendorName,
                                       const QDateTime &ResDate)
{
    DataSet &res = m_cdsResvtn;
    setNumber(res, "RESERVATIONNO", ResvtnNo);
    // The reservation number also serves as the sort number, which puts such rows in the order of
    // their numbers.
    setNumber(res, "SORTNO", ResvtnNo);
    setNumber(res, "RESCARD_LINKNO", RescardNo);
    setNumber(res, "VENDOR_LINKNO", VendorNo);
    setText(res, "VENDORNAME", VendorName);
    setDateTime(res, "RESDATE", ResDate);
    setText(res, "STATUS", pnrStatusCancelled());
    setNumber(res, "RESCONFSTATUS_LINKNO", 3);
    res.post();
}

// ---------------------------------------------------------------------------
// The default rate of tax on commission

int TdmRescardClient::GetDefaultCommGSTRate()
{
    // The global rate is read once and then kept, with 0 when there are no settings.
    // CalcDefaultCommGSTRate may replace the kept value, and this method returns the replacement
    // from then on.
    if (!m_defaultCommGSTRateFetched) {
        m_defaultCommGSTRate = m_globalSettings ? m_globalSettings->GlobalGstRate() : 0;
        m_defaultCommGSTRateFetched = true;
    }
    return m_defaultCommGSTRate;
}

void TdmRescardClient::CalcDefaultCommGSTRate(const TPnrReservation &R)
{
    // Called for its side effect: it marks the rate as fetched. Without it the next
    // GetDefaultCommGSTRate could read the global rate and overwrite the result worked out here.
    GetDefaultCommGSTRate();
    // Zero is the result of each return below that sets nothing, so a rate left by an earlier
    // reservation cannot carry over to this one.
    m_defaultCommGSTRate = 0;
    if (R.ResType == 4)
        return;
    // Tested ahead of the next check, so transborder travel gets this rate with types 5 and above
    // 9 as well; type 4 has already left with 0. On the scale of rateOf, 500 is 5 percent.
    if (R.TravelDestType == QLatin1String("T")) {
        // Transborder travel carries the federal part only.
        m_defaultCommGSTRate = 500;
        return;
    }
    if (R.TravelDestType == QLatin1String("I") || R.ResType > 9 || R.ResType == 5)
        return;

    const QString canada = QStringLiteral("CA");
    const QString hst = QStringLiteral("HST");
    double rate = 0;
    if (R.ResType == 2) {
        // A car is taxed by the city where the rental starts, taken from the first provider of
        // type 2. Without such a provider, its city or a source of rates the result stays 0.
        const TPnrProvider *car = nullptr;
        for (const TPnrProvider &provider : R.Providers) {
            if (provider.ProviderType == 2) {
                car = &provider;
                break;
            }
        }
        if (!car || (car->DepCityCode.isEmpty() && car->DepCityName.isEmpty()) || !m_gstRegionRates)
            return;
        rate = m_gstRegionRates->GetCityRegionTaxRate(car->DepCityCode, car->DepCityName, canada, hst);
    } else {
        if (!m_gstRegionRates)
            return;
        // A service fee is taxed where the client lives, anything else where the vendor is.
        const qint64 profile = R.ResType == 8 ? GetProfileNo() : qint64(R.VendorNo);
        QString country;
        QString state;
        m_gstRegionRates->GetProfileRegion(profile, country, state);
        // An empty country is taken as Canada, but the province has to be known. A profile in
        // another country leaves the rate at 0.
        if ((country.isEmpty() || country == QLatin1String("CANADA") || country == canada) && !state.isEmpty())
            rate = m_gstRegionRates->GetRegionTaxRate(state, canada, hst);
    }
    // The conversion to int drops a fraction of the rate. A lookup that gives nothing above zero
    // leaves the 0 set at the start.
    if (rate > 0)
        m_defaultCommGSTRate = int(rate);
}
