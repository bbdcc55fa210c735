// Writing a booking read from a reservation system or a supplier session into the loaded res card.

#include "features/rescards/client/rescardpnrwriter.h"

#include "features/rescards/client/tdmrescardclient.h"

#include "features/rescards/model/reservationadjustment.h"
#include "features/reference/client/tdmnewrescarddefaultclient.h"
#include "features/rescards/client/gstregionrates.h"
#include "features/rescards/client/rescardfieldwriter.h"
#include "features/rescards/client/rescardtravelermatch.h"
#include "features/rescards/client/reservationcomputedtotals.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/settings/client/ksglobalsettings.h"
#include "util/displaytexts.h"

#include <QCoreApplication>

#include <cstring>
#include <set>
#include <type_traits>
#include <utility>

namespace ResProvPassengersCols = RescardsTables::ResProvPassengersCols;
namespace RescardAmountCols = RescardsTables::RescardAmountCols;
namespace RescardMoreFieldCols = RescardsTables::RescardMoreFieldCols;
namespace RescardPassengersCols = RescardsTables::RescardPassengersCols;
namespace RescardProviderCols = RescardsTables::RescardProviderCols;
namespace RescardReservationCols = RescardsTables::RescardReservationCols;
namespace RescardSegmentCols = RescardsTables::RescardSegmentCols;
namespace ResrvtnPassengersCols = RescardsTables::ResrvtnPassengersCols;

using namespace RescardFieldWriter;
using Display_Travelcategory::TravelCategoryFromIndex;
using Display_Travelcategory::TravelCategoryToIndex;

namespace {

const QString ReservationNo = RescardReservationCols::RESERVATIONNO;
const QString PassengerLink = QStringLiteral("RESCARDPASSENGER_LINKNO");

// The two functions below copy a bookmark's raw memory, which C++ defines only for trivially
// copyable types. A Bookmark that gained a member such as a QString would have to travel another
// way.
static_assert(std::is_trivially_copyable_v<Bookmark>, "bookmarks travel in the booking model as bytes");

QByteArray bookmarkBytes(const Bookmark &mark)
{
    return QByteArray(reinterpret_cast<const char *>(&mark), sizeof mark);
}

Bookmark bookmarkFromBytes(const QByteArray &bytes)
{
    Bookmark mark;
    // Bytes of any other length, an empty array included, leave a default bookmark instead of a
    // partly filled one. The bytes are copied, not cast, because a byte array need not be aligned
    // for a Bookmark.
    if (bytes.size() == qsizetype(sizeof mark))
        std::memcpy(&mark, bytes.constData(), sizeof mark);
    return mark;
}

/// `amount` × `rate` / 10000 to a whole number, halves to the even number.
qint64 rateOf(qint64 amount, qint64 rate)
{
    // The rate counts hundredths of a percent, so 500 is 5 percent. An amount of 1250 at 500 gives
    // the product 625000: quotient 62, remainder 5000, an exact half on an even quotient, so 62
    // stays. An amount of 1350 gives 67 and the same remainder; 67 is odd, so the result is 68.
    const qint64 product = amount * rate;
    qint64 quotient = product / 10000;
    const qint64 remainder = product % 10000;
    const qint64 twice = 2 * (remainder < 0 ? -remainder : remainder);
    // Integer division cuts towards zero, so rounding up in size means one step away from zero: +1
    // for a positive product, -1 for a negative one. Thus -1350 at 500 gives -68.
    if (twice > 10000 || (twice == 10000 && quotient % 2 != 0))
        quotient += product < 0 ? -1 : 1;
    return quotient;
}

bool samePerson(const TPnrPassenger &p, const QString &lastName, const QString &firstName, int absNameNo)
{
    // Names are compared exactly, upper and lower case included. The name number keeps two
    // travelers of the same name apart.
    return p.LastName == lastName && p.FirstName == firstName && p.AbsNameNo == absNameNo;
}

} // namespace

// ---------------------------------------------------------------------------
// Travelers and user-defined values

RescardPnrWriter::RescardPnrWriter(TdmRescardClient &card)
    : m_card(card)
{
}

QStringList RescardPnrWriter::TakeCutTexts()
{
    // The exchange empties the list, so each cut is reported once. The texts gather over as many
    // writes as happen between two calls.
    return std::exchange(m_cutTexts, {});
}

// Being a member, this hides the setText of RescardFieldWriter in the methods of this class, so
// their unqualified calls come through here and have their cuts noted. The qualified call at the
// end does the writing; without the qualifier the method would call itself.
void RescardPnrWriter::setText(DataSet &row, QStringView column, const QString &value)
{
    const Field *field = row.findField(column);
    // Only text fields with a declared size are limited. An unknown column or a field of another
    // type passes on unchanged.
    const bool sized = field && (field->dataType() == ftString || field->dataType() == ftWideString) && field->size() > 0;
    QString text = value;
    // Where the data set drops trailing blanks anyway, a value that is too long only because of
    // them is not reported as cut. For a field of 5, "ABC" followed by four blanks becomes "ABC"
    // with no message, while "ABCDEFG" becomes "ABCDE" with one.
    if (sized && row.trimTrailingBlanks() && text.size() > field->size()) {
        while (text.endsWith(u' '))
            text.chop(1);
    }
    if (sized && text.size() > field->size()) {
        text.truncate(field->size());
        m_cutTexts << QCoreApplication::translate("RescardPnrWriter", "%1 was cut to %2 characters.")
                          .arg(field->displayLabel())
                          .arg(field->size());
    }
    RescardFieldWriter::setText(row, column, text);
}

// Adds the passenger to the res card's travelers and hands the new row's number back in PassNo.
// The reservation and provider travelers are linked by that number, so it has to be filled, here
// or by AssignPassengerNumber, before WritePNRReservation runs.
void RescardPnrWriter::WritePNRPassengers(TPnrPassenger &P)
{
    DataSet &pass = m_card.cdsResPass();
    pass.append();
    // Read right after the append, so this relies on the new row having its key before it is
    // posted.
    P.PassNo = pass.fieldByName(RescardPassengersCols::RESCARDPASSENGERNO).asLargeInt();
    setEmpty(pass, RescardPassengersCols::PASSENGER_LINKNO);
    setText(pass, RescardPassengersCols::PASSNAME, P.Name);
    setText(pass, RescardPassengersCols::PASSLASTNAME, P.LastName);
    setText(pass, RescardPassengersCols::PASSFIRSTNAME, P.FirstName);
    setText(pass, RescardPassengersCols::MIDDLENAME, P.MiddleName);
    setText(pass, RescardPassengersCols::PASSTYPE, P.PassType);
    setText(pass, RescardPassengersCols::PRIMARYPASSENGER, P.IsPrimary);
    pass.post();
}

// Gives passengers the numbers of travelers already on the res card and writes no rows. A
// passenger without a match (FindTraveler answers -1) keeps the PassNo it came with, so the caller
// can still tell it apart and add it.
void RescardPnrWriter::AssignPassengerNumber(TPnrPassengerList &P)
{
    DataSet &pass = m_card.cdsResPass();
    for (TPnrPassenger &passenger : P) {
        const qint64 found =
            RescardTravelerMatch::FindTraveler(pass, passenger.FirstName, passenger.LastName, passenger.Name);
        if (found != -1)
            passenger.PassNo = found;
    }
}

void RescardPnrWriter::WritePNRUdid(int ResCardMFCatNo, const TPnrUdid &U)
{
    DataSet &values = m_card.cdsMoreField();
    const qint64 rescard = m_card.GetRescardNo();
    bool found = false;
    for (values.first(); !values.eof(); values.next()) {
        // Both the res card and the category have to match. A row that does is edited, so a value
        // given again for the same category replaces the old one instead of standing beside it.
        if (values.fieldByName(RescardMoreFieldCols::RESCARD_LINKNO).asLargeInt() == rescard
            && values.fieldByName(RescardMoreFieldCols::RESCARDMOREFIELDCAT_LINKNO).asLargeInt() == ResCardMFCatNo) {
            found = true;
            break;
        }
    }
    if (found)
        values.edit();
    else
        values.append();
    setNumber(values, RescardMoreFieldCols::RESCARDMOREFIELDCAT_LINKNO, ResCardMFCatNo);
    setText(values, RescardMoreFieldCols::FIELDVALUE, U.UnitValue);
}

// ---------------------------------------------------------------------------
// Finding the reservation a booking overwrites

bool RescardPnrWriter::reservationLinkedToInventory()
{
    // Looks at the reservation under the cursor first, then at its travelers, since a share can be
    // linked at either level. The loop moves the traveler cursor and does not put it back.
    if (m_card.cdsResvtn().fieldByName(RescardReservationCols::INVENTORYINSTANCE_LINKNO).asLargeInt() > 0)
        return true;
    for (m_card.cdsResvtnPass().first(); !m_card.cdsResvtnPass().eof(); m_card.cdsResvtnPass().next()) {
        if (m_card.cdsResvtnPass().fieldByName(ResrvtnPassengersCols::INVENTORYINSTANCE_LINKNO).asLargeInt() > 0)
            return true;
    }
    return false;
}

// Looks for a reservation with the same vendor, travel category, confirmation number and record
// locator, and takes the first. A match is recorded in `R`, where WritePNRReservation picks it up,
// and the cursor stays on it. Without a match the cursor returns to where it stood and `R` is
// unchanged, which makes the later write add a new reservation unless it comes from the editor.
void RescardPnrWriter::CheckPNRReservationExist(TPnrReservation &R, bool OverwriteRes)
{
    if (!OverwriteRes)
        return;
    DataSet &res = m_card.cdsResvtn();
    // 0 stands for no reservation, as an empty data set has no number to read.
    const qint64 current = res.isEmpty() ? 0 : res.fieldByName(ReservationNo).asLargeInt();
    for (res.first(); !res.eof(); res.next()) {
        if (res.fieldByName(RescardReservationCols::VENDOR_LINKNO).asLargeInt() != R.VendorNo)
            continue;
        // The column holds the category's number and the booking its index, so the stored value is
        // converted before the comparison.
        if (TravelCategoryToIndex(res.fieldByName(RescardReservationCols::TRAVELCATEGORY_LINKNO).asInteger())
            != R.ResType)
            continue;
        if (res.fieldByName(RescardReservationCols::CONFIRMATIONNUMBER).asString() != R.ConfirmationNumber
            || res.fieldByName(RescardReservationCols::RECORDLOCATOR).asString() != R.RecordLocator)
            continue;
        // A reservation that holds inventory is passed over. Overwriting deletes and rebuilds its
        // traveler rows, and the links to their shares would go with them.
        if (reservationLinkedToInventory())
            continue;
        R.IsReservationExisted = true;
        R.Bookmark = bookmarkBytes(res.bookmark());
        return;
    }
    m_card.ScrollToReservation(current);
}

// ---------------------------------------------------------------------------
// Writing one reservation

bool RescardPnrWriter::WritePNRReservation(TPnrReservation &R, TPnrPassengerList &P, int ProfileNo, bool DefResPass,
                                           bool FromResvtn, bool TWBooking,
                                           TdmNewRescardDefaultClient &dmNewRescardDefaults)
{
    // Answers true when a reservation was added and false when one was overwritten. The numbered
    // steps depend on each other: step 3 decides the GST flag that prices the travelers, writing
    // the travelers yields the count for NOOFPAX, and the reservation is posted before the
    // itemized amounts and providers are written below it.
    Q_UNUSED(ProfileNo)
    const TNewRescardDefaults &defaults = dmNewRescardDefaults.GetNewRescardDefaults();
    const TKSGlobalSettings *settings = m_card.GlobalSettings();
    // Without settings the country is unknown, which is handled like any country other than the
    // United States: the GST columns are written.
    const TCountryCodeType country = settings ? settings->DBCountryCode() : TCountryCodeType::Ver_unknown;
    DataSet &res = m_card.cdsResvtn();

    // 1. The row to write: the reservation found before, or a new one.
    bool appended = false;
    // TWBooking decides the mark of a new reservation only. An overwritten one keeps the mark it
    // already has, read a few lines below.
    bool supplierMark = TWBooking;
    bool invoiced = false;
    bool locked = false;
    if (FromResvtn || R.IsReservationExisted) {
        // The reservation matched before, else (from the editor) the one the cursor stands on.
        if (!R.Bookmark.isEmpty())
            res.gotoBookmark(bookmarkFromBytes(R.Bookmark));
        res.edit();
        // Two levels of protection follow from these lines. An invoiced reservation keeps its two
        // issue flags but takes new amounts; one that is also issued through ARC keeps its amounts
        // and travelers as well.
        const qint64 reservationNo = res.fieldByName(ReservationNo).asLargeInt();
        supplierMark = res.fieldByName(RescardReservationCols::TIDEWIRECREATED).asString() == QLatin1String("Y");
        invoiced = m_card.IsReservationInvoiced(reservationNo);
        // An invoiced reservation issued through ARC keeps the amounts the invoice carries.
        locked = invoiced && res.fieldByName(RescardReservationCols::ISSUEDTHROUGHARC).asString() == QLatin1String("Y");
    } else {
        res.append();
        appended = true;
    }

    // 2. Always written.
    setNumber(res, RescardReservationCols::VENDOR_LINKNO, R.VendorNo);
    setText(res, u"VENDORNAME", R.VendorName);
    // Any booking status other than quoted or cancelled, an empty one included, is stored as 2,
    // confirmed.
    int confStatus = 2;
    if (R.BookingStatus == pnrStatusQuoted())
        confStatus = 1;
    else if (R.BookingStatus == pnrStatusCancelled())
        confStatus = 3;
    setNumber(res, RescardReservationCols::RESCONFSTATUS_LINKNO, confStatus);
    setNumber(res, RescardReservationCols::TRAVELCATEGORY_LINKNO, TravelCategoryFromIndex(R.ResType));
    // A booking without a valid date is dated today.
    setDate(res, RescardReservationCols::RESDATE, R.ResDate.isValid() ? R.ResDate : QDate::currentDate());
    setPositive(res, RescardReservationCols::TIDEWIRE_LINKNO, R.TidewireProv);
    setText(res, RescardReservationCols::CONFIRMATIONNUMBER, R.ConfirmationNumber);
    setText(res, RescardReservationCols::RECORDLOCATOR, R.RecordLocator);
    setText(res, RescardReservationCols::SOURCEOFBOOKING, R.SourceOfBooking);
    setText(res, RescardReservationCols::PROMOID, R.PromoID.toUpper());
    setText(res, RescardReservationCols::GROUPID, R.GroupID);
    setText(res, RescardReservationCols::GROUPRATECODE, R.RateCode);
    setText(res, RescardReservationCols::INVOICEREMARKS, R.InvoiceRemarks);
    setText(res, RescardReservationCols::AGENTREMARKS, R.AgentRemarks);

    // 3. Amounts.
    bool gstFlag = false;
    // A locked reservation skips this whole block and the rewriting of its travelers. Its dates,
    // units, deposit, itemized amounts and providers are still overwritten.
    if (!locked) {
        if (!invoiced) {
            // Left alone once invoiced. ISSUEDTHROUGHARC is what the lock is derived from, so
            // writing "Y" here would lock an invoiced reservation against the next import, and
            // writing another value could never be undone by it.
            setText(res, RescardReservationCols::INVOICEOUTOFKSP, R.InvoiceOutsideKSP);
            setText(res, RescardReservationCols::ISSUEDTHROUGHARC, R.IssuedThroughARC);
        }
        setCents(res, RescardReservationCols::TOTALBASE, R.TotalBase);
        setCents(res, RescardReservationCols::TOTALTAX, R.TotalTax);
        setCents(res, RescardReservationCols::TOTALCOMMISSION, R.TotalCommission);
        if (country != TCountryCodeType::Ver_US) {
            setCents(res, RescardReservationCols::CLIENTGSTAMT, R.TotalClientGST);
            // A negative CommGST means that the booking gives none, while 0 is a given amount. A
            // booking with no client GST and CommGST 0 therefore still has GST included, with a
            // commission tax of 0; with CommGST -1 it does not.
            gstFlag = R.TotalClientGST > 0 || R.CommGST >= 0;
            if (gstFlag) {
                setText(res, RescardReservationCols::INCLUDEGST, QStringLiteral("Y"));
                if (R.CommGST >= 0) {
                    // A given amount is stored with rate 0, a calculated one together with the
                    // rate it came from.
                    setCents(res, RescardReservationCols::COMMGSTAMT, R.CommGST);
                    setNumber(res, RescardReservationCols::COMMGSTRATE, 0);
                } else {
                    // CalcDefaultCommGSTRate has to run first: it replaces the cached rate that
                    // GetDefaultCommGSTRate answers on the next line, and writePnrTravelers reads
                    // the same cache afterwards. With a commission of 20000 cents and a rate of
                    // 500 the tax is 1000 cents.
                    if (country == TCountryCodeType::Ver_Canada && m_card.GlobalSettings()
                        && !m_card.GlobalSettings()->UseGlobalGSTRate())
                        CalcDefaultCommGSTRate(R);
                    const int rate = GetDefaultCommGSTRate();
                    setCents(res, RescardReservationCols::COMMGSTAMT, rateOf(R.TotalCommission, rate));
                    setNumber(res, RescardReservationCols::COMMGSTRATE, rate);
                }
            } else {
                // Written out in full, so that an overwritten reservation does not keep GST values
                // from before.
                setText(res, RescardReservationCols::INCLUDEGST, QStringLiteral("N"));
                setCents(res, RescardReservationCols::COMMGSTAMT, 0);
                setNumber(res, RescardReservationCols::COMMGSTRATE, 0);
            }
        }
        setNumber(res, RescardReservationCols::TOTALTAXPERCENT, R.TotalTaxPercent);
        setNumber(res, RescardReservationCols::TOTALCOMMPERCENT, R.TotalCommPercent);
        setCents(res, RescardReservationCols::HIGHFARE, R.HighFare);
        setCents(res, RescardReservationCols::LOWFARE, R.LowFare);
        setText(res, RescardReservationCols::FARECODE, R.FareCode);
        // A type that counts nothing is stored empty, as the editors read "none"; its amount is kept as given.
        if (ReservationAdjustment::Counts(R.AdjType))
            setNumber(res, RescardReservationCols::ADJUSTMENTTYPE, R.AdjType);
        else
            setEmpty(res, RescardReservationCols::ADJUSTMENTTYPE);
        setCents(res, RescardReservationCols::ADJUSTMENTAMT, R.AdjAmt);
        // The adjustment comes as an amount, so a rate left on an overwritten reservation must not
        // stand beside it.
        setNumber(res, RescardReservationCols::ADJUSTMENTRATE, 0);
        setText(res, RescardReservationCols::VALIDAL, R.ValidAL);
        // The order of the two arrays is the column number: entry 0 goes to TAX1AMT and TAX1RATE,
        // entry 3 to TAX4AMT and TAX4RATE.
        const qint64 taxes[] = {R.TotalTax1, R.TotalTax2, R.TotalTax3, R.TotalTax4};
        const qint64 rates[] = {R.TaxRate1, R.TaxRate2, R.TaxRate3, R.TaxRate4};
        for (int i = 0; i < 4; ++i) {
            setCents(res, QStringLiteral("TAX%1AMT").arg(i + 1), taxes[i]);
            setNumber(res, QStringLiteral("TAX%1RATE").arg(i + 1), rates[i]);
        }
    }

    // 4. Dates, units, status and the deposit.
    setDate(res, RescardReservationCols::STARTDATE, R.StartDate);
    setDate(res, RescardReservationCols::ENDDATE, R.EndDate);
    setPositive(res, RescardReservationCols::DURATION, R.Duration);
    setPositive(res, RescardReservationCols::NOOFUNITS, R.NoOfUnits);
    if (R.ChargedAs.isEmpty())
        setEmpty(res, RescardReservationCols::CHARGEDAS);
    else
        setText(res, RescardReservationCols::CHARGEDAS, R.ChargedAs);
    setText(res, RescardReservationCols::INTER_LINKCODE, R.TravelDestType);
    setText(res, RescardReservationCols::STATUS, R.Status);
    setDate(res, RescardReservationCols::DEPOSITDUEDATE, R.DepositDueDate);
    setDate(res, RescardReservationCols::FINALPYMNTDUEDATE, R.FinalPymtDueDate);
    setCents(res, RescardReservationCols::PAY1TAMT, R.Pay1Amt);
    // Both columns are emptied first, so that an overwritten reservation does not keep an old
    // payment method or number when the booking's method is not in the list below. The payment
    // number is stored only together with an accepted method.
    setEmpty(res, RescardReservationCols::PAY1PAYMETHOD_LINKNO);
    setEmpty(res, RescardReservationCols::PAY1CHECKCCNO);
    if (R.Pay1Method == 1 || R.Pay1Method == 2 || R.Pay1Method == 3 || R.Pay1Method == 5 || R.Pay1Method == 6) {
        setNumber(res, RescardReservationCols::PAY1PAYMETHOD_LINKNO, R.Pay1Method);
        setText(res, RescardReservationCols::PAY1CHECKCCNO, R.PaymentNo);
    }
    setText(res, RescardReservationCols::PRINTINDICATOR, QStringLiteral("N"));
    setNumber(res, RescardReservationCols::ITEMIZEPRINTOPTION, defaults.ItemPrintOption);

    // 5. Several currencies.
    if (m_card.GlobalSettings() && m_card.GlobalSettings()->ResEnableMultiCurr() && R.AllowMultiCurrency) {
        // Needs both the agency's setting and the booking's own flag. The "Y" also matters for the
        // totals: AddRescardInvoicedTotals takes a booking's converted total only where this flag
        // is set.
        setText(res, RescardReservationCols::ALLOWMULTICURRENCY, QStringLiteral("Y"));
        setText(res, RescardReservationCols::VENDORCURRENCY, R.VenCurrency);
        setCents(res, RescardReservationCols::VENDORBASEAMT, R.VenBaseAmt);
        setCents(res, RescardReservationCols::VENDORTAXAMT, R.VenTaxAmt);
        setNumber(res, RescardReservationCols::VENDORTAXRATE, R.VenTaxRate);
        setCents(res, RescardReservationCols::VENDORCOMMAMT, R.VenCommAmt);
        setNumber(res, RescardReservationCols::VENDORCOMMRATE, R.VenCommRate);
        // Rates given with two decimals take the four decimals of the columns.
        const qint64 scale = R.ConvRateDivisor == 4 ? 1 : 100;
        // A rate of 1.25 given with two decimals arrives as 125 and is stored as 12500; given with
        // four decimals it arrives as 12500 and is stored unchanged. Any divisor other than 4 is
        // taken as two decimals.
        setNumber(res, RescardReservationCols::AGENCYCONVRATE, scale * R.AgencyConvRate);
        setNumber(res, RescardReservationCols::CLIENTCONVRATE, scale * R.ClientConvRate);
        setText(res, RescardReservationCols::CLIENTCURRENCY, R.ClientCurrency);
        setCents(res, RescardReservationCols::CLIENTBASEAMT, R.KestrovaneAmt);
        setCents(res, RescardReservationCols::CLIENTTAXAMT, R.ClientTaxAmt);
        setNumber(res, RescardReservationCols::CLIENTTAXRATE, R.ClientTaxRate);
        setCents(res, RescardReservationCols::CLIENTCOMMAMT, R.ClientCommAmt);
        setNumber(res, RescardReservationCols::CLIENTCOMMRATE, R.ClientCommRate);
    }

    // 6. The supplier-connection mark.
    setText(res, RescardReservationCols::TIDEWIRECREATED, supplierMark ? QStringLiteral("Y") : QStringLiteral("N"));

    // 7. and 8. Travelers and their count.
    if (!locked) {
        // The travelers are written even when the booking gives its own head count. That count
        // wins if it is at least 1; otherwise the number of different travelers written is used.
        const int count = writePnrTravelers(R, P, DefResPass, gstFlag);
        if (R.NoOfPax >= 1)
            setNumber(res, RescardReservationCols::NOOFPAX, R.NoOfPax);
        else
            setPositive(res, RescardReservationCols::NOOFPAX, count);
    } else if (R.NoOfPax >= 1) {
        // The travelers on the reservation stay, and so does their count unless the booking gives one.
        setNumber(res, RescardReservationCols::NOOFPAX, R.NoOfPax);
    }
    // Comes after the last field of the reservation is written and before the post, so that the
    // totals are filled from the final values.
    ReservationComputedTotals::Fill(res);
    res.post();

    // 9. Itemized amounts.
    DataSet &amounts = m_card.cdsResvtnAmt();
    // The old rows are not compared with the booking's. Whatever stood here, entries made by hand
    // included, is replaced by what the booking brings, and a booking without items leaves none.
    deleteAllRows(amounts);
    for (const TPnrItemizeAmt &item : R.ItemizeAmounts) {
        amounts.append();
        // Indexes up to 9 have a travel category; a higher one is stored as no category instead of
        // being converted.
        if (item.TravelCat <= 9)
            setNumber(amounts, RescardAmountCols::TRAVELCATEGORY_LINKNO, TravelCategoryFromIndex(item.TravelCat));
        else
            setEmpty(amounts, RescardAmountCols::TRAVELCATEGORY_LINKNO);
        setText(amounts, RescardAmountCols::PASSENGER, item.Passenger);
        setNumber(amounts, RescardAmountCols::QTY, item.Quantity);
        setText(amounts, RescardAmountCols::DESCRIPTION, item.Description);
        // This column takes "T" and "F", unlike the "Y" and "N" of the reservation's flags.
        setText(amounts, RescardAmountCols::PLUSMINUS, item.Plus ? QStringLiteral("T") : QStringLiteral("F"));
        setMoney(amounts, RescardAmountCols::BASE, item.Base);
        setMoney(amounts, RescardAmountCols::TAX, item.Tax);
        setMoney(amounts, RescardAmountCols::COMMISSION, item.Commission);
        setNumber(amounts, RescardAmountCols::TAXPERCENT, item.TaxRate);
        setNumber(amounts, RescardAmountCols::COMMPERCENT, item.CommRate);
        setText(amounts, RescardAmountCols::REMARKS, item.Remarks);
        amounts.post();
    }

    // 10. Providers.
    deleteAllRows(m_card.cdsResvtnProv());
    for (const TPnrProvider &provider : R.Providers)
        writePnrProvider(R, provider, P, DefResPass, defaults);
    // Adding providers leaves the cursor on the last one, so it goes back to the first.
    m_card.cdsResvtnProv().first();
    return appended;
}

// Replaces the reservation's travelers and answers how many different ones were written. Either
// the passengers lead and each looks for its amount, so that a passenger without one still gets a
// row of zeros; or the amounts lead and each looks for its passenger, so that a passenger without
// an amount gets no row and an amount that matches nobody is dropped.
int RescardPnrWriter::writePnrTravelers(const TPnrReservation &R, const TPnrPassengerList &P, bool DefResPass,
                                        bool gstFlag)
{
    const TKSGlobalSettings *settings = m_card.GlobalSettings();
    const TCountryCodeType country = settings ? settings->DBCountryCode() : TCountryCodeType::Ver_unknown;
    DataSet &travelers = m_card.cdsResvtnPass();
    deleteAllRows(travelers);
    // A set, because one passenger can have several rows: three tickets held by two travelers give
    // three rows but a count of 2.
    std::set<qint64> written;

    // Opens the row and leaves it open. `price` then writes into that same row, and the calling
    // code posts it.
    auto startRow = [&](const TPnrPassenger &passenger) {
        travelers.append();
        setNumber(travelers, ResrvtnPassengersCols::RESCARDPASSENGER_LINKNO, passenger.PassNo);
        setText(travelers, u"PASSNAME", passenger.Name);
        written.insert(passenger.PassNo);
    };
    auto price = [&](const TPnrResPassengerAmount &A) {
        setText(travelers, ResrvtnPassengersCols::STARTTICKETNUMBER, A.TicketNo);
        // An end number is kept only for a range of tickets. When it equals the start number the
        // column is emptied.
        if (A.EndTicketNo == A.TicketNo)
            setEmpty(travelers, ResrvtnPassengersCols::ENDTICKETNUMBER);
        else
            setText(travelers, ResrvtnPassengersCols::ENDTICKETNUMBER, A.EndTicketNo);
        setCents(travelers, ResrvtnPassengersCols::BASE, A.Base);
        setCents(travelers, ResrvtnPassengersCols::TAX, A.Tax);
        setCents(travelers, ResrvtnPassengersCols::COMMISSION, A.Comm);
        setNumber(travelers, ResrvtnPassengersCols::COMMPERCENT, A.CommRate);
        const qint64 taxes[] = {A.Tax1, A.Tax2, A.Tax3, A.Tax4};
        const qint64 rates[] = {A.TaxRate1, A.TaxRate2, A.TaxRate3, A.TaxRate4};
        for (int i = 0; i < 4; ++i) {
            setCents(travelers, QStringLiteral("TAX%1AMT").arg(i + 1), taxes[i]);
            setNumber(travelers, QStringLiteral("TAX%1RATE").arg(i + 1), rates[i]);
        }
        setCents(travelers, ResrvtnPassengersCols::HIGHFARE, A.HighFare);
        setCents(travelers, ResrvtnPassengersCols::LOWFARE, A.LowFare);
        setText(travelers, ResrvtnPassengersCols::FARECODE, A.FareCode);
        if (ReservationAdjustment::Counts(A.AdjType))
            setNumber(travelers, ResrvtnPassengersCols::ADJUSTMENTTYPE, A.AdjType);
        else
            setEmpty(travelers, ResrvtnPassengersCols::ADJUSTMENTTYPE);
        setCents(travelers, ResrvtnPassengersCols::ADJUSTMENTAMT, A.AdjAmt);
        // The booking says "Y", but the column stores "1" or nothing.
        if (A.ETicketInd == QLatin1String("Y"))
            setText(travelers, ResrvtnPassengersCols::ETICKETIND, QStringLiteral("1"));
        else
            setEmpty(travelers, ResrvtnPassengersCols::ETICKETIND);
        setText(travelers, ResrvtnPassengersCols::FARELATTER, A.FareLadder);
        // For the United States the row ends here with its GST columns untouched. Columns that
        // every country needs have to be written above this line.
        if (country == TCountryCodeType::Ver_US)
            return;
        setCents(travelers, ResrvtnPassengersCols::CLIENTGSTAMT, A.ClientGST);
        // Needs the traveler's own client GST and the reservation's flag, so a traveler never
        // includes GST on a reservation marked "N". As on the reservation, a negative CommGST
        // means none was given and the tax is calculated from the commission.
        if (A.ClientGST > 0 && gstFlag) {
            setText(travelers, ResrvtnPassengersCols::INCLUDEGST, QStringLiteral("Y"));
            if (A.CommGST >= 0) {
                setCents(travelers, ResrvtnPassengersCols::COMMGSTAMT, A.CommGST);
                setNumber(travelers, ResrvtnPassengersCols::COMMGSTRATE, 0);
            } else {
                const int rate = GetDefaultCommGSTRate();
                setCents(travelers, ResrvtnPassengersCols::COMMGSTAMT, rateOf(A.Comm, rate));
                setNumber(travelers, ResrvtnPassengersCols::COMMGSTRATE, rate);
            }
        } else {
            setText(travelers, ResrvtnPassengersCols::INCLUDEGST, QStringLiteral("N"));
            setCents(travelers, ResrvtnPassengersCols::COMMGSTAMT, 0);
            setNumber(travelers, ResrvtnPassengersCols::COMMGSTRATE, 0);
        }
    };

    if (DefResPass || R.ResPassengerAmounts.isEmpty()) {
        // From the passengers, each priced from the first amount that is theirs.
        auto writeFor = [&](const TPnrPassenger &passenger) {
            startRow(passenger);
            // The blank values come first because the search below may find no amount. When it
            // finds one, `price` writes over them.
            setEmpty(travelers, ResrvtnPassengersCols::STARTTICKETNUMBER);
            setEmpty(travelers, ResrvtnPassengersCols::ENDTICKETNUMBER);
            setCents(travelers, ResrvtnPassengersCols::BASE, 0);
            setCents(travelers, ResrvtnPassengersCols::TAX, 0);
            setEmpty(travelers, ResrvtnPassengersCols::COMMISSION);
            setEmpty(travelers, ResrvtnPassengersCols::COMMPERCENT);
            for (int i = 1; i <= 4; ++i) {
                setCents(travelers, QStringLiteral("TAX%1AMT").arg(i), 0);
                setNumber(travelers, QStringLiteral("TAX%1RATE").arg(i), 0);
            }
            for (const TPnrResPassengerAmount &A : R.ResPassengerAmounts) {
                // Both numbers have to be 0 or more, so that a -1 on either side does not count as
                // a match. If they do not decide it, the absolute name number does. The first
                // fitting amount ends the search, so a passenger gets a single row on this path.
                const bool byNumbers = A.LNameNo >= 0 && A.FNameNo >= 0 && A.LNameNo == passenger.LNameNo
                    && A.FNameNo == passenger.FNameNo;
                if (byNumbers || A.AbsNameNo == passenger.AbsNameNo) {
                    price(A);
                    break;
                }
            }
            travelers.post();
        };
        // An import can hold several reservations with different travelers, so only those named on
        // this reservation get a row. They are looked up in `P` because its entries carry the
        // PassNo to link to. Outside an import every passenger goes on the reservation.
        if (m_card.IsPNRImport) {
            for (const TPnrPassenger &traveler : R.Travelers) {
                for (const TPnrPassenger &passenger : P) {
                    if (samePerson(passenger, traveler.LastName, traveler.FirstName, traveler.AbsNameNo)) {
                        writeFor(passenger);
                        break;
                    }
                }
            }
        } else {
            for (const TPnrPassenger &passenger : P)
                writeFor(passenger);
        }
    } else {
        // From the amounts, each on the passenger it names.
        for (const TPnrResPassengerAmount &A : R.ResPassengerAmounts) {
            const TPnrPassenger *found = nullptr;
            // An import takes two steps: the amount's name finds a traveler of this reservation,
            // and that traveler's name and name number find the passenger. The first traveler of
            // that name decides, even if no passenger fits; the amount is then dropped.
            if (m_card.IsPNRImport) {
                for (const TPnrPassenger &traveler : R.Travelers) {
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
                for (const TPnrPassenger &passenger : P) {
                    if (passenger.LastName == A.LName && passenger.FirstName == A.FName) {
                        found = &passenger;
                        break;
                    }
                }
                // Numbers are tried only after the whole list has been searched by name. A name
                // match further down therefore wins over a number match near the top.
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
            if (!found)
                continue;
            startRow(*found);
            price(A);
            travelers.post();
        }
    }
    // Counts different passenger numbers, not rows; WritePNRReservation uses it for NOOFPAX when
    // the booking gives no head count.
    return int(written.size());
}

// Adds one provider with its travelers and segments. WritePNRReservation deletes the old providers
// before the first call, so this method only appends. The provider is posted before the rows that
// belong to it are added.
void RescardPnrWriter::writePnrProvider(const TPnrReservation &R, const TPnrProvider &V, const TPnrPassengerList &P,
                                        bool DefResPass, const TNewRescardDefaults &defaults)
{
    DataSet &prov = m_card.cdsResvtnProv();
    prov.append();
    const int category = TravelCategoryFromIndex(V.ProviderType);
    setNumber(prov, RescardProviderCols::TRAVELCATEGORY_LINKNO, category);
    setDate(prov, RescardProviderCols::STARTDATE, V.StartDate);
    setDate(prov, RescardProviderCols::ENDDATE, V.EndDate);
    setCents(prov, RescardProviderCols::BASE, V.Base);
    setCents(prov, RescardProviderCols::TAX, V.Tax);
    setEmpty(prov, RescardProviderCols::TAXPERCENT);
    setCents(prov, RescardProviderCols::COMMISSION, V.Commission);
    setEmpty(prov, RescardProviderCols::COMMPERCENT);
    setText(prov, RescardProviderCols::ADDRLINE1, V.AddrLine1);
    setText(prov, RescardProviderCols::ADDRLINE2, V.AddrLine2);
    setText(prov, RescardProviderCols::ADDRCITY, V.AddrCity);
    setText(prov, RescardProviderCols::ADDRSTATE, V.AddrState);
    setText(prov, RescardProviderCols::ADDRZIP, V.AddrZip);
    setText(prov, RescardProviderCols::ADDRCOUNTRY, V.AddrCountry);
    setText(prov, RescardProviderCols::ADDRPHONE, V.Phone);
    setText(prov, RescardProviderCols::ADDRFAX, V.Fax);
    setText(prov, RescardProviderCols::CATEGORY, V.Category);
    setText(prov, RescardProviderCols::DESCRIPTION, V.Description);
    setPositiveCents(prov, RescardProviderCols::DEDUCTIBLES, V.Deductibles);
    setPositiveCents(prov, RescardProviderCols::MAXCOVEREGE, V.MaxCoverage);
    setText(prov, RescardProviderCols::SHIPDECK, V.Deck);
    setText(prov, RescardProviderCols::CABINROOM, V.CabinRoom);
    setText(prov, RescardProviderCols::DINING, V.Dining);
    setText(prov, RescardProviderCols::SMOKING, V.Smoking);
    setTimeOfDay(prov, RescardProviderCols::STARTTIME, V.StartTime);
    setTimeOfDay(prov, RescardProviderCols::ENDTIME, V.EndTime);
    setTimeOfDay(prov, RescardProviderCols::CHECKINTIME, V.CheckInTime);
    // A provider without a name of its own takes the vendor's name from the reservation.
    setText(prov, RescardProviderCols::SERVICEPROVIDERNAME,
            V.ServiceProviderName.isEmpty() ? R.VendorName : V.ServiceProviderName);
    setText(prov, RescardProviderCols::AGENTREMARKS, V.AgentRemarks);
    setText(prov, RescardProviderCols::CLIENTFEEDBACK, V.InvoiceRemarks);
    setText(prov, RescardProviderCols::SERVICEPROVIDERCODE, V.ServiceProviderCode);
    setText(prov, RescardProviderCols::FLIGHTNO, V.FlightNo);
    setText(prov, RescardProviderCols::DEPARTCITYCODE, V.DepCityCode);
    setText(prov, RescardProviderCols::DEPARTCITYNAME, V.DepCityName);
    setText(prov, RescardProviderCols::ARRIVECITYCODE, V.ArrCityCode);
    setText(prov, RescardProviderCols::ARRIVECITYNAME, V.ArrCityName);
    setText(prov, RescardProviderCols::CONNECTINGFLIGHT, V.ConnectFlight);
    setText(prov, RescardProviderCols::AIRCRAFTTYPE, V.AircraftType);
    setText(prov, RescardProviderCols::MEALSERVICE, V.MealService);
    setText(prov, RescardProviderCols::FLIGHTLENGTH, V.FlightLength);
    setText(prov, RescardProviderCols::CHECKINTERMINAL, V.CheckInTerminal);
    setText(prov, RescardProviderCols::CHECKOUTTERMINAL, V.CheckOutTerminal);
    setNumber(prov, RescardProviderCols::SEGMENTMILEAGE, V.SegMiles);
    setText(prov, RescardProviderCols::AIRCRAFTLOCATOR, V.AirLocator);
    // Left unset for 0 stops, so the column holds positive counts only.
    if (V.NoOfStops > 0)
        setNumber(prov, RescardProviderCols::NOOFSTOPS, V.NoOfStops);
    setText(prov, RescardProviderCols::MISCELLANEOUS, V.Misc);
    setText(prov, RescardProviderCols::TICKETDESIG, V.TicketDesignator);
    // Only category 4 follows the cruise default for sorting by date. The others get an empty
    // value, which stays distinct from "N".
    if (category == 4)
        setText(prov, RescardProviderCols::SORTITINBYDATE,
                defaults.CruiseItinByDate ? QStringLiteral("Y") : QStringLiteral("N"));
    else
        setEmpty(prov, RescardProviderCols::SORTITINBYDATE);
    if (V.PrintProvAddr.isEmpty())
        setEmpty(prov, RescardProviderCols::PRINTPROVADDR);
    else
        setText(prov, RescardProviderCols::PRINTPROVADDR, V.PrintProvAddr);
    prov.post();

    // The provider's travelers.
    DataSet &provPass = m_card.cdsProvPass();
    // With a provider traveler `A` the seat, class and fare details come from it. Without one, the
    // class and status given for the whole provider are used, and the columns that make sense only
    // per person are emptied.
    auto writeTraveler = [&](const TPnrPassenger &passenger, const TPnrARProvPassenger *A) {
        provPass.append();
        setNumber(provPass, ResProvPassengersCols::RESCARDPASSENGER_LINKNO, passenger.PassNo);
        setText(provPass, u"PASSNAME", passenger.Name);
        if (A) {
            setText(provPass, ResProvPassengersCols::SEATNO, A->SeatNo);
            setText(provPass, ResProvPassengersCols::FAREBASIS, A->FareBasis);
            setText(provPass, ResProvPassengersCols::CLASSOFSERVICE, A->ClassOfService);
            setText(provPass, ResProvPassengersCols::CLASSOFSVCCODE, A->ClassCode);
            setText(provPass, ResProvPassengersCols::STATUS, A->Status);
            setText(provPass, ResProvPassengersCols::SEATTYPE, A->SeatType);
            setText(provPass, ResProvPassengersCols::SEGMENTINFO, A->SegmentInfo);
            setCents(provPass, ResProvPassengersCols::SEGMENTFARE, A->SegFare);
        } else {
            for (ColumnName column :
                 {ResProvPassengersCols::SEATNO, ResProvPassengersCols::FAREBASIS, ResProvPassengersCols::SEATTYPE,
                  ResProvPassengersCols::SEGMENTINFO, ResProvPassengersCols::SEGMENTFARE})
                setEmpty(provPass, column);
            setText(provPass, ResProvPassengersCols::CLASSOFSERVICE, V.ClassOfService);
            setText(provPass, ResProvPassengersCols::CLASSOFSVCCODE, V.ClassCode);
            setText(provPass, ResProvPassengersCols::STATUS, V.Status);
        }
        provPass.post();
    };
    auto byPosition = [&] {
        // Pairs the lists by index and writes one row for each passenger. With three passengers
        // and two provider travelers, the third gets the provider's own class and status.
        for (qsizetype i = 0; i < P.count(); ++i)
            writeTraveler(P.at(i), i < V.ARPassengers.count() ? &V.ARPassengers.at(i) : nullptr);
    };
    if (DefResPass || V.ARPassengers.isEmpty()) {
        byPosition();
    } else {
        bool unnamed = false;
        for (const TPnrARProvPassenger &A : V.ARPassengers) {
            // Numbers come first, and both have to be at least 1. An entry with such numbers that
            // fit no passenger gets no row; it is not tried by name.
            if (A.FNameNo >= 1 && A.LNameNo >= 1) {
                for (const TPnrPassenger &passenger : P) {
                    if (passenger.LNameNo == A.LNameNo && passenger.FNameNo == A.FNameNo) {
                        writeTraveler(passenger, &A);
                        break;
                    }
                }
            } else if (!A.LName.isEmpty() && !A.FName.isEmpty()) {
                for (const TPnrPassenger &passenger : P) {
                    // Names are compared here without regard to case, unlike the exact comparison
                    // used for the reservation's travelers.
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
    DataSet &itin = m_card.cdsProvItin();
    // The segments go below the provider posted above, in the order in which the booking lists
    // them.
    for (const TPnrSegment &segment : V.Segments) {
        itin.append();
        setNumber(itin, RescardSegmentCols::SEGMENTNO, 0);
        setDateTime(itin, RescardSegmentCols::STARTDATETIME, segment.StartDateTime);
        setDateTime(itin, RescardSegmentCols::ENDDATETIME, segment.EndDateTime);
        setText(itin, RescardSegmentCols::STARTCITY, segment.StartCityCode);
        setText(itin, RescardSegmentCols::ENDCITY, segment.EndCityCode);
        setText(itin, RescardSegmentCols::STARTCITYNAME, segment.StartCityName);
        setText(itin, RescardSegmentCols::ENDCITYNAME, segment.EndCityName);
        setText(itin, RescardSegmentCols::DESCRIPTION, segment.Description);
        for (ColumnName column :
             {RescardSegmentCols::AIRFLIGHTNUMBER, RescardSegmentCols::AIRISCONNECTION, RescardSegmentCols::AIRCLASS,
              RescardSegmentCols::AIRFAREBASIS, RescardSegmentCols::SEATNUMBER})
            setEmpty(itin, column);
        setCents(itin, RescardSegmentCols::SEGMENTFARE, 0);
        itin.post();
    }
}

// Writes a cancelled reservation into the row the caller has open in cdsResvtn, as there is no
// append or edit here, and then posts it. The given reservation number also becomes the sort
// number.
void RescardPnrWriter::UpdateVAXStatus(qint64 RescardNo, qint64 ResvtnNo, qint64 VendorNo, const QString &VendorName,
                                       const QDateTime &ResDate)
{
    DataSet &res = m_card.cdsResvtn();
    setNumber(res, RescardReservationCols::RESERVATIONNO, ResvtnNo);
    setNumber(res, RescardReservationCols::SORTNO, ResvtnNo);
    setNumber(res, RescardReservationCols::RESCARD_LINKNO, RescardNo);
    setNumber(res, RescardReservationCols::VENDOR_LINKNO, VendorNo);
    setText(res, u"VENDORNAME", VendorName);
    setDateTime(res, RescardReservationCols::RESDATE, ResDate);
    // The status text and the status code are set together, so that both say cancelled; 3 is also
    // what WritePNRReservation stores for a cancelled booking.
    setText(res, RescardReservationCols::STATUS, pnrStatusCancelled());
    setNumber(res, RescardReservationCols::RESCONFSTATUS_LINKNO, 3);
    res.post();
}

// ---------------------------------------------------------------------------
// The default rate of tax on commission

int RescardPnrWriter::GetDefaultCommGSTRate()
{
    // A separate flag marks the rate as read, because 0 is a valid rate and could not tell "not
    // read yet" from "no tax". Without settings the rate is 0.
    if (!m_defaultCommGSTRateFetched) {
        m_defaultCommGSTRate = m_card.GlobalSettings() ? m_card.GlobalSettings()->GlobalGstRate() : 0;
        m_defaultCommGSTRateFetched = true;
    }
    return m_defaultCommGSTRate;
}

void RescardPnrWriter::CalcDefaultCommGSTRate(const TPnrReservation &R)
{
    // Called for its side effect: it sets the fetched flag. Otherwise the next
    // GetDefaultCommGSTRate would read the global rate and overwrite what is calculated here.
    GetDefaultCommGSTRate();
    // From here on each early return leaves the rate at 0, so a booking whose region cannot be
    // found does not keep the previous reservation's rate.
    m_defaultCommGSTRate = 0;
    if (R.ResType == 4)
        return;
    if (R.TravelDestType == QLatin1String("T")) {
        // Transborder travel carries the federal part only.
        m_defaultCommGSTRate = 500;
        return;
    }
    // These destinations and types end with the rate of 0 set above.
    if (R.TravelDestType == QLatin1String("I") || R.ResType > 9 || R.ResType == 5)
        return;

    const QString canada = QStringLiteral("CA");
    const QString hst = QStringLiteral("HST");
    double rate = 0;
    if (R.ResType == 2) {
        // A car is taxed by its departure city, taken from the first car provider in the booking.
        // Either the city's code or its name is enough; without both, or without a source of
        // region rates, the rate stays 0.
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
        const qint64 profile = R.ResType == 8 ? m_card.GetProfileNo() : R.VendorNo;
        QString country;
        QString state;
        m_gstRegionRates->GetProfileRegion(profile, country, state);
        // An empty country is taken as Canada, but the state is required. A profile with state
        // "ON" and no country gets a regional rate, while one in another country keeps 0.
        if ((country.isEmpty() || country == QLatin1String("CANADA") || country == canada) && !state.isEmpty())
            rate = m_gstRegionRates->GetRegionTaxRate(state, canada, hst);
    }
    // An answer of 0 or less leaves the rate at 0. The conversion to a whole number drops any
    // fraction.
    if (rate > 0)
        m_defaultCommGSTRate = int(rate);
}
