// Totals, currency conversion, ticket checks and trip dates of the loaded res card.
// Everything here works on the module's cursors only; nothing reaches the server.

#include "features/rescards/client/rescardtotals.h"

#include "features/rescards/model/reservationadjustment.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "data/currency.h"
#include "data/dataset/fieldhandle.h"

#include "features/rescards/model/rescardscolumns.h"
#include "features/settings/client/ksglobalsettings.h"
#include "platform/exception.h"

#include <QLocale>

#include <optional>

namespace RescardProviderCols = RescardsTables::RescardProviderCols;
namespace RescardReservationCols = RescardsTables::RescardReservationCols;
namespace RescardSegmentCols = RescardsTables::RescardSegmentCols;
namespace ResrvtnPassengersCols = RescardsTables::ResrvtnPassengersCols;

namespace {

qint64 whole(const DataSet &row, QStringView column)
{
    return row.fieldByName(column).asLargeInt();
}

QString text(const DataSet &row, QStringView column)
{
    return row.fieldByName(column).asString();
}

/// A part as a rate in hundredths of a percent of `base`; 0 when there is no base to divide by.
qint64 rateOf(qint64 part, qint64 base)
{
    // Example: a part of 1250 cents on a base of 10000 cents gives 1250, which is 12.50 percent.
    // The product is formed in 128 bits so that a large amount cannot overflow before the
    // division.
    return base == 0 ? 0 : DivideRoundedHalfEven(__int128(part) * 10000, base);
}

/// Walks a dataset with its controls disabled and puts the cursor back on its row afterwards.
class BookmarkedWalk
{
public:
    explicit BookmarkedWalk(DataSet &dataSet)
        : m_dataSet(dataSet)
    {
        // An empty dataset has no row to mark; the destructor then only enables the controls
        // again.
        if (!m_dataSet.isEmpty())
            m_bookmark = m_dataSet.bookmark();
        m_dataSet.disableControls();
    }
    ~BookmarkedWalk()
    {
        // The row may have been deleted during the walk, hence the validity check. The cursor
        // moves before the controls are enabled, so they see only the final row.
        if (m_bookmark && m_dataSet.bookmarkValid(*m_bookmark))
            m_dataSet.gotoBookmark(*m_bookmark);
        m_dataSet.enableControls();
    }
    // A copy would move the cursor and enable the controls a second time.
    BookmarkedWalk(const BookmarkedWalk &) = delete;
    BookmarkedWalk &operator=(const BookmarkedWalk &) = delete;

private:
    DataSet &m_dataSet;
    std::optional<Bookmark> m_bookmark;
};

bool isConfirmed(const DataSet &reservation)
{
    // GetRescardTotals makes the same test through its own field handle, so the two must change
    // together.
    return reservation.fieldByName(RescardReservationCols::RESCONFSTATUS_LINKNO).asInteger() == 2;
}

bool isValidTicketNumber(const QString &ticket)
{
    bool ok = false;
    ticket.toLongLong(&ok);
    // Length and number are both required: "0012345678" passes, while "12345" and an empty text
    // fail.
    return ticket.size() == 10 && ok;
}

/// The date part of a date-time column; null for an empty one.
QDate datePart(const DataSet &row, QStringView column)
{
    const QDateTime value = row.fieldByName(column).asDateTime();
    return value.isValid() ? value.date() : QDate();
}

QString shortDateText(const QDate &date)
{
    // A null date gives an empty text, which is how a trip without dates is shown.
    return date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : QString();
}

/// The amounts and rates of a traveler row, in the agency's currency and as the vendor quoted them.
struct PassengerAmounts
{
    // The handles belong to the dataset and not to a row, so one object made before a walk serves
    // each row the walk reaches. The row must be in edit state before values are set.
    explicit PassengerAmounts(const DataSet &pass)
        : base(pass.fieldHandle(ResrvtnPassengersCols::BASE))
        , tax(pass.fieldHandle(ResrvtnPassengersCols::TAX))
        , commission(pass.fieldHandle(ResrvtnPassengersCols::COMMISSION))
        , taxRate(pass.fieldHandle(ResrvtnPassengersCols::TAXPERCENT))
        , commissionRate(pass.fieldHandle(ResrvtnPassengersCols::COMMPERCENT))
        , vendorBase(pass.fieldHandle(ResrvtnPassengersCols::VENDORBASE))
        , vendorTax(pass.fieldHandle(ResrvtnPassengersCols::VENDORTAX))
        , vendorCommission(pass.fieldHandle(ResrvtnPassengersCols::VENDORCOMM))
        , vendorTaxRate(pass.fieldHandle(ResrvtnPassengersCols::VENDORTAXRATE))
        , vendorCommissionRate(pass.fieldHandle(ResrvtnPassengersCols::VENDORCOMMRATE))
    {
    }

    /// The agency's amounts, and their rates in hundredths of a percent of the base.
    void setAgencyAmounts(Currency newBase, Currency newTax, Currency newCommission) const
    {
        base.field().setAsAmount(newBase);
        tax.field().setAsAmount(newTax);
        commission.field().setAsAmount(newCommission);
        // The rates are worked out again from the new amounts, so they stay in step with them; a
        // base of zero gives a rate of 0.
        taxRate.field().setAsLargeInt(rateOf(newTax.toCents(), newBase.toCents()));
        commissionRate.field().setAsLargeInt(rateOf(newCommission.toCents(), newBase.toCents()));
    }

    FieldHandle base, tax, commission, taxRate, commissionRate;
    FieldHandle vendorBase, vendorTax, vendorCommission, vendorTaxRate, vendorCommissionRate;
};

} // namespace

// ---------------------------------------------------------------------------
// Totals per currency

RescardTotals::RescardTotals(TdmRescardClient &card)
    : m_card(card)
{
}

// Rebuilds cdsRescardTot from nothing, then walks the reservations. For each it works out total,
// commission and tax on commission, finds or adds the row of its currency and adds them there.
// Without `ResShowForeignCurr` the reservations share one row and the agency's amounts are used
// throughout. The reservations' cursor ends where it was.
void RescardTotals::GetRescardTotals(bool ResShowForeignCurr, bool &HasInvOutOfKSP)
{
    // Closed first, because the field definitions below are set for a dataset that is created
    // anew.
    m_card.cdsRescardTot().close();
    FieldDefs defs;
    defs.add(QStringLiteral("CURRCODE"), ftString, 80);
    for (const char *column : {"RESTOT", "RESCOMMTOT", "RESCOMMGSTTOT", "NETTOT", "INVTOT", "INVOUTTOT", "TOTALINV",
                               "BALANCE", "INVLESSCOMMT", "PAIDINV", "VAVIREZEZINV", "OPENINV"})
        defs.add(QString::fromLatin1(column), ftLargeint);
    defs.add(QStringLiteral("SORT"), ftInteger);
    m_card.cdsRescardTot().setFieldDefs(defs);
    m_card.cdsRescardTot().createDataSet();
    HasInvOutOfKSP = false;

    const QString agencyCurrency = m_card.GlobalSettings() ? m_card.GlobalSettings()->AgencyCurrCode() : QString();
    DataSet &res = m_card.cdsResvtn();
    DataSet &tot = m_card.cdsRescardTot();
    auto resField = [&res](ColumnName column) { return res.fieldHandle(column); };
    namespace Res = RescardReservationCols;
    // The fields are resolved once here, so the loop does no look-up by name for each reservation.
    const FieldHandle chargedAs = resField(Res::CHARGEDAS), duration = resField(Res::DURATION),
                      units = resField(Res::NOOFUNITS), travelers = resField(Res::NOOFPAX),
                      multiCurrency = resField(Res::ALLOWMULTICURRENCY),
                      vendorCurrency = resField(Res::VENDORCURRENCY), vendorBase = resField(Res::VENDORBASEAMT),
                      vendorTax = resField(Res::VENDORTAXAMT), vendorCommission = resField(Res::VENDORCOMMAMT),
                      reservationNo = resField(Res::RESERVATIONNO),
                      totalAfterAdjust = resField(Res::CALCTOTALAFTERADJUST),
                      adjustmentType = resField(Res::ADJUSTMENTTYPE), adjustmentAmount = resField(Res::ADJUSTMENTAMT),
                      totalTax = resField(Res::TOTALTAX), totalBase = resField(Res::TOTALBASE),
                      clientTax = resField(Res::CLIENTGSTAMT), totalCommission = resField(Res::TOTALCOMMISSION),
                      commissionTaxAmount = resField(Res::COMMGSTAMT), outsideKsp = resField(Res::INVOICEOUTOFKSP),
                      status = resField(Res::RESCONFSTATUS_LINKNO), sortNo = resField(Res::SORTNO);
    // The totals hold whole hundredths; each is added up as money.
    auto totField = [&tot](const char *column) -> Field & { return tot.fieldByName(QString::fromLatin1(column)); };
    // These references are taken after createDataSet, since the fields belong to the dataset as
    // just created.
    Field &currencyCode = totField("CURRCODE");
    Field &resTot = totField("RESTOT");
    Field &resCommTot = totField("RESCOMMTOT");
    Field &resCommTaxTot = totField("RESCOMMGSTTOT");
    Field &invOutTot = totField("INVOUTTOT");
    BookmarkedWalk walk(res);
    for (res.first(); !res.eof(); res.next()) {
        // How often the amounts count. With CHARGEDAS 1 and DURATION 7, a base of 100.00 and a tax
        // of 20.00 come to 840.00.
        qint64 multiplier = 1;
        switch (chargedAs.asLargeInt()) {
        case 1:
            multiplier = duration.asLargeInt();
            break;
        case 2:
            multiplier = units.asLargeInt();
            break;
        case 3:
            multiplier = travelers.asLargeInt();
            break;
        default: // 0, and any value the editors do not offer, count once
            break;
        }

        QString currency;
        bool foreign = false;
        // `currency` is the key of the totals row, and `foreign` chooses the vendor's amounts.
        // Both depend on the flag, so foreign amounts are never mixed into a row of agency amounts
        // by this choice.
        if (ResShowForeignCurr) {
            foreign = multiCurrency.asString() == QLatin1String("Y");
            currency = foreign ? vendorCurrency.asString() : agencyCurrency;
        }

        Currency total;
        Currency commission;
        Currency commissionTax;
        // A reservation that is not confirmed adds zeros, yet it still gets its currency a row and
        // can still set HasInvOutOfKSP below.
        if (status.asInteger() == 2) {
            if (foreign) {
                // In the vendor's currency no adjustment, client tax or tax on commission is
                // added, so the commission tax stays zero.
                total = (vendorBase.asAmount() + vendorTax.asAmount()) * multiplier;
                commission = vendorCommission.asAmount() * multiplier;
            } else {
                if (reservationNo.asLargeInt() > 0) {
                    // This stored total is taken as it stands, without the multiplier. The
                    // commission below is multiplied in both cases.
                    total = totalAfterAdjust.asAmount();
                } else {
                    const qint64 type = adjustmentType.asLargeInt();
                    // An unknown adjustment type raises instead of being counted as nothing. No
                    // totals row is in edit at this point, and `walk` still restores the
                    // reservation's row.
                    if (type != ReservationAdjustment::None && !ReservationAdjustment::Counts(type))
                        throw Exception(QString::number(type) + QStringLiteral(" is not a valid ADJUSTMENTTYPE value"));
                    const Currency adjustment = Currency::fromCents(
                        ReservationAdjustment::Signed(type, adjustmentAmount.asAmount().toCents()));
                    // The signed adjustment lies inside the brackets, so it is multiplied too:
                    // base 100.00, tax 20.00 and an adjustment of -10.00 over 2 units give 220.00.
                    total = (totalTax.asAmount() + totalBase.asAmount() + clientTax.asAmount() + adjustment)
                            * multiplier;
                }
                commission = totalCommission.asAmount() * multiplier;
                commissionTax = commissionTaxAmount.asAmount() * multiplier;
            }
        }
        const bool outside = outsideKsp.asString() == QLatin1String("Y");
        if (outside)
            HasInvOutOfKSP = true;

        // A plain search is used, and on a match the cursor stays on the row that edit() below
        // then changes.
        bool found = false;
        for (tot.first(); !tot.eof(); tot.next()) {
            if (currencyCode.asString() == currency) {
                found = true;
                break;
            }
        }
        auto add = [](Field &field, Currency amount) { field.setAsAmount(field.asAmount() + amount); };
        auto set = [&totField](const char *column, Currency amount) { totField(column).setAsAmount(amount); };
        if (found) {
            tot.edit();
        } else {
            // The summed columns must start at zero because the additions below read them first.
            // NETTOT, TOTALINV and BALANCE are left out, since they are set anew for each
            // reservation. INVTOT, INVLESSCOMMT, PAIDINV, VAVIREZEZINV and OPENINV stay zero in
            // this method.
            tot.append();
            currencyCode.setAsString(currency);
            for (const char *column : {"RESTOT", "RESCOMMTOT", "RESCOMMGSTTOT", "INVTOT", "INVOUTTOT",
                                       "INVLESSCOMMT", "PAIDINV", "VAVIREZEZINV", "OPENINV"})
                set(column, Currency());
            // The agency's currency sorts as 0; another currency takes the SORTNO of the first
            // reservation that brought it in.
            totField("SORT").setAsInteger(currency == agencyCurrency ? 0 : sortNo.asInteger());
        }
        // The sums come before the columns derived from them. With RESTOT 1000.00, RESCOMMTOT
        // 100.00, RESCOMMGSTTOT 5.00 and INVOUTTOT 400.00, BALANCE is 600.00 and NETTOT 895.00.
        add(resTot, total);
        add(resCommTot, commission);
        add(resCommTaxTot, commissionTax);
        if (outside)
            add(invOutTot, total);
        set("TOTALINV", invOutTot.asAmount());
        set("BALANCE", resTot.asAmount() - invOutTot.asAmount());
        set("NETTOT", resTot.asAmount() - resCommTot.asAmount() - resCommTaxTot.asAmount());
        tot.post();
    }
}

// ---------------------------------------------------------------------------
// Foreign currency of the current reservation's travelers

void RescardTotals::UpdatePassengerAgencyCurrAmts(qint64 ConvRate)
{
    // Works on the travelers of the current reservation and always converts from the vendor's
    // figures. A second call with another rate therefore replaces the first conversion instead of
    // adding to it. The traveler cursor ends after the last row.
    DataSet &pass = m_card.cdsResvtnPass();
    const PassengerAmounts amounts(pass);
    // Rounded to the hundredth, halves to even.
    auto convert = [ConvRate](Currency amount) {
        // `ConvRate` is in ten-thousandths, so 10000 leaves an amount as it is. At 13000, 100.00
        // becomes 130.00, and 5 cents give 6.5, which rounds to 6.
        return Currency::fromCents(DivideRoundedHalfEven(__int128(amount.toCents()) * ConvRate, 10000));
    };
    for (pass.first(); !pass.eof(); pass.next()) {
        pass.edit();
        // The first conversion keeps the figures as quoted by the vendor; later ones start from those.
        if (amounts.vendorBase.asAmount() == Currency() && amounts.vendorTax.asAmount() == Currency()
            && amounts.vendorCommission.asAmount() == Currency()) {
            amounts.vendorBase.field().setAsAmount(amounts.base.asAmount());
            amounts.vendorTax.field().setAsAmount(amounts.tax.asAmount());
            amounts.vendorCommission.field().setAsAmount(amounts.commission.asAmount());
            // The quoted rates must be saved here, because setAgencyAmounts below overwrites the
            // agency's rates.
            amounts.vendorTaxRate.field().setAsLargeInt(amounts.taxRate.asLargeInt());
            amounts.vendorCommissionRate.field().setAsLargeInt(amounts.commissionRate.asLargeInt());
        }
        amounts.setAgencyAmounts(convert(amounts.vendorBase.asAmount()), convert(amounts.vendorTax.asAmount()),
                                 convert(amounts.vendorCommission.asAmount()));
        pass.post();
    }
}

// Undoes a conversion by copying the vendor's figures back as the agency's amounts; the vendor's
// columns keep their values. It belongs after UpdatePassengerAgencyCurrAmts, since a traveler with
// no vendor figures would get zero amounts.
void RescardTotals::ResetPassengerAgencyCurrAmts()
{
    DataSet &pass = m_card.cdsResvtnPass();
    const PassengerAmounts amounts(pass);
    for (pass.first(); !pass.eof(); pass.next()) {
        pass.edit();
        amounts.setAgencyAmounts(amounts.vendorBase.asAmount(), amounts.vendorTax.asAmount(),
                                 amounts.vendorCommission.asAmount());
        pass.post();
    }
}

// Drops the figures as quoted and leaves the agency's amounts alone. The next
// UpdatePassengerAgencyCurrAmts then takes the agency's amounts of that time as the new quote.
void RescardTotals::ClearPassengerForeignCurrAmts()
{
    DataSet &pass = m_card.cdsResvtnPass();
    for (pass.first(); !pass.eof(); pass.next()) {
        pass.edit();
        for (ColumnName column :
             {ResrvtnPassengersCols::VENDORBASE, ResrvtnPassengersCols::VENDORTAX, ResrvtnPassengersCols::VENDORTAXRATE,
              ResrvtnPassengersCols::VENDORCOMM, ResrvtnPassengersCols::VENDORCOMMRATE})
            pass.fieldByName(column).clear();
        pass.post();
    }
}

// ---------------------------------------------------------------------------
// Checks and dates

QString RescardTotals::ValidateResARCTickets()
{
    // Stays empty when no ticket fails, so an empty answer means that the check passed.
    QString vendor;
    DataSet &res = m_card.cdsResvtn();
    BookmarkedWalk walk(res);
    for (res.first(); !res.eof(); res.next()) {
        // Only reservations issued through ARC and not invoiced outside are checked.
        if (text(res, RescardReservationCols::ISSUEDTHROUGHARC) != QLatin1String("Y")
            || text(res, RescardReservationCols::INVOICEOUTOFKSP) == QLatin1String("Y"))
            continue;
        // The traveler rows are taken to be those of the reservation the outer walk stands on.
        for (m_card.cdsResvtnPass().first(); !m_card.cdsResvtnPass().eof(); m_card.cdsResvtnPass().next()) {
            const QString start = text(m_card.cdsResvtnPass(), ResrvtnPassengersCols::STARTTICKETNUMBER);
            const QString end = text(m_card.cdsResvtnPass(), ResrvtnPassengersCols::ENDTICKETNUMBER);
            // The start number is required, while the end number is checked only when it is filled
            // in.
            if (!isValidTicketNumber(start) || (!end.isEmpty() && !isValidTicketNumber(end))) {
                // A later failing reservation names its vendor instead.
                vendor = text(res, u"VENDORNAME");
                // One failing traveler settles this reservation, but the walk over the
                // reservations goes on.
                break;
            }
        }
    }
    return vendor;
}

// Takes the earliest start and the latest end of the confirmed reservations, each on its own, so
// they may come from different reservations: the 3rd to the 10th and the 5th to the 20th give the
// 3rd to the 20th. Without a usable date the date is null and its text empty.
void RescardTotals::CalculateTripStartEndDate(QString &TripStartDate, QString &TripEndDate, QDate &dStartDate,
                                              QDate &dEndDate)
{
    dStartDate = QDate();
    dEndDate = QDate();
    {
        DataSet &res = m_card.cdsResvtn();
        // Scoped to the block, so the cursor is back on its row before the texts are made.
        BookmarkedWalk walk(res);
        for (res.first(); !res.eof(); res.next()) {
            if (!isConfirmed(res))
                continue;
            const QDate start = datePart(res, RescardReservationCols::STARTDATE);
            const QDate end = datePart(res, RescardReservationCols::ENDDATE);
            // Empty dates are skipped, so a reservation with only one of the two dates still
            // counts for that one.
            if (start.isValid() && (!dStartDate.isValid() || start < dStartDate))
                dStartDate = start;
            if (end.isValid() && (!dEndDate.isValid() || end > dEndDate))
                dEndDate = end;
        }
    }
    TripStartDate = shortDateText(dStartDate);
    TripEndDate = shortDateText(dEndDate);
}

// The same search over a dataset and columns of the caller's choice, with no test for
// confirmation. It keeps no bookmark: the cursor of `ds` ends after the last row, and a caller
// that needs its row must return to it.
void RescardTotals::CalculateStartEndDates(DataSet &ds, const QString &StartDateField,
                                           const QString &EndDateField, QDate &dStartDate, QDate &dEndDate)
{
    dStartDate = QDate();
    dEndDate = QDate();
    ds.first();
    if (ds.eof())
        return;
    // The first row gives the starting values and is then visited again by the loop, which changes
    // nothing.
    dStartDate = datePart(ds, StartDateField);
    dEndDate = datePart(ds, EndDateField);
    for (; !ds.eof(); ds.next()) {
        const QDate start = datePart(ds, StartDateField);
        const QDate end = datePart(ds, EndDateField);
        // While no start has been found the row's date is taken even if it is null, so a first row
        // without a date does not block later ones.
        if (!dStartDate.isValid())
            dStartDate = start;
        else if (start.isValid() && start < dStartDate)
            dStartDate = start;
        if (end.isValid() && (!dEndDate.isValid() || end > dEndDate))
            dEndDate = end;
    }
}

QDateTime RescardTotals::GetEarliestFinalPayDueDate()
{
    QDateTime earliest;
    DataSet &res = m_card.cdsResvtn();
    BookmarkedWalk walk(res);
    for (res.first(); !res.eof(); res.next()) {
        const QDateTime due = res.fieldByName(RescardReservationCols::FINALPYMNTDUEDATE).asDateTime();
        // The comparison uses the full date-time, so the earlier hour wins on the same day. The
        // answer is invalid when no confirmed reservation has a due date.
        if (isConfirmed(res) && due.isValid() && (!earliest.isValid() || due < earliest))
            earliest = due;
    }
    return earliest;
}

// Moves to the reservation, then reads its providers and their segments to build both texts. An
// unknown `ReservationNo` leaves both empty. The reservation's cursor goes back at the end, but
// the provider and segment cursors are not restored here.
void RescardTotals::GetReservationItinCarrierList(qint64 ReservationNo, QString &Itinerary, QString &Carrier)
{
    Itinerary.clear();
    Carrier.clear();
    DataSet &res = m_card.cdsResvtn();
    // Must live until the method returns: the provider and segment rows are read while the cursor
    // stands on the reservation found.
    BookmarkedWalk walk(res);
    bool found = false;
    for (res.first(); !res.eof(); res.next()) {
        if (whole(res, RescardReservationCols::RESERVATIONNO) == ReservationNo) {
            found = true;
            break;
        }
    }
    if (!found)
        return;

    // A provider city of "0" was never entered.
    auto providerCity = [this](QStringView column) {
        // Reads the provider row the loop below stands on, so it must be called inside that loop.
        const QString city = text(m_card.cdsResvtnProv(), column).trimmed();
        return city == QLatin1String("0") ? QString() : city;
    };
    QString lastCity;
    auto appendCity = [&](const QString &city) {
        // A city equal to the one before is left out, so connecting segments join up: JFK to LHR
        // and LHR to CDG give "JFKLHRCDG". `lastCity` is kept from one provider to the next, so
        // the rule holds across them too.
        if (!city.isEmpty() && city != lastCity) {
            Itinerary += city;
            lastCity = city;
        }
    };
    DataSet &prov = m_card.cdsResvtnProv();
    DataSet &itin = m_card.cdsProvItin();
    for (prov.first(); !prov.eof(); prov.next()) {
        // Each provider takes exactly three characters, cut or padded with blanks, so the codes
        // can be told apart by position: "AA" and "UAL" give "AA UAL".
        Carrier += text(prov, RescardProviderCols::SERVICEPROVIDERCODE).left(3).leftJustified(3, u' ');
        for (itin.first(); !itin.eof(); itin.next()) {
            const QString start = text(itin, RescardSegmentCols::STARTCITY).trimmed();
            const QString end = text(itin, RescardSegmentCols::ENDCITY).trimmed();
            // A segment without its own city falls back on the provider's departure or arrival
            // city; if that is missing too, nothing is added.
            appendCity(start.isEmpty() ? providerCity(RescardProviderCols::DEPARTCITYCODE) : start);
            appendCity(end.isEmpty() ? providerCity(RescardProviderCols::ARRIVECITYCODE) : end);
        }
    }
}

// ---------------------------------------------------------------------------
// Fare details and itemized amounts

namespace {

bool isMultiCurrency(const DataSet &reservation)
{
    return text(reservation, RescardReservationCols::ALLOWMULTICURRENCY) == QLatin1String("Y");
}

/// Adjustment, highest and lowest fare and fare code of the current row back to nothing.
void clearExpandedFare(DataSet &row)
{
    // The columns are named by text because this serves both reservation and traveler rows. The
    // row is edited and posted here, so the caller must stand on an existing row.
    row.edit();
    row.fieldByName(QStringLiteral("ADJUSTMENTTYPE")).clear();
    for (const char *column : {"ADJUSTMENTAMT", "ADJUSTMENTRATE", "HIGHFARE", "LOWFARE"})
        row.fieldByName(QString::fromLatin1(column)).setAsLargeInt(0);
    row.fieldByName(QStringLiteral("FARECODE")).clear();
    row.post();
}

Currency amount(const DataSet &row, QStringView column)
{
    return row.fieldByName(column).asAmount();
}

bool hasExpandedFare(const DataSet &row)
{
    // Any one of these is enough. The adjustment's type and rate are not looked at, so they alone
    // do not count as fare details.
    return amount(row, u"ADJUSTMENTAMT") != Currency() || amount(row, u"HIGHFARE") != Currency()
           || amount(row, u"LOWFARE") != Currency() || !text(row, u"FARECODE").isEmpty();
}

void deleteAllRows(DataSet &dataSet)
{
    dataSet.first();
    // Deleting shrinks the dataset, so the loop goes by emptiness and returns to the first row
    // each time instead of stepping on.
    while (!dataSet.isEmpty()) {
        dataSet.first();
        dataSet.deleteRow();
    }
}

/// Leaves the reservations on their first row whichever way a walk ends.
class EndOnFirst
{
public:
    // Unlike BookmarkedWalk it does not keep the caller's row, and it leaves the controls enabled
    // during the walk.
    explicit EndOnFirst(DataSet &dataSet)
        : m_dataSet(dataSet)
    {
    }
    // Runs on the early returns as well, which is why the checks below can answer from inside
    // their loops.
    ~EndOnFirst() { m_dataSet.first(); }
    EndOnFirst(const EndOnFirst &) = delete;
    EndOnFirst &operator=(const EndOnFirst &) = delete;

private:
    DataSet &m_dataSet;
};

} // namespace

// Clears the fare details of all reservations and leaves the cursor after the last one.
void RescardTotals::ClearResExpandedFare()
{
    for (m_card.cdsResvtn().first(); !m_card.cdsResvtn().eof(); m_card.cdsResvtn().next())
        clearExpandedFare(m_card.cdsResvtn());
}

void RescardTotals::ClearResvtnExpandedFare()
{
    // Only the current reservation is changed; the test is needed because an empty dataset has no
    // row to edit.
    if (!m_card.cdsResvtn().isEmpty())
        clearExpandedFare(m_card.cdsResvtn());
}

// Covers the travelers of the current reservation and leaves their cursor after the last one.
void RescardTotals::ClearPassengerExpandedFare()
{
    for (m_card.cdsResvtnPass().first(); !m_card.cdsResvtnPass().eof(); m_card.cdsResvtnPass().next())
        clearExpandedFare(m_card.cdsResvtnPass());
}

bool RescardTotals::HasForeignCurrExpandedFare()
{
    EndOnFirst end(m_card.cdsResvtn());
    for (m_card.cdsResvtn().first(); !m_card.cdsResvtn().eof(); m_card.cdsResvtn().next()) {
        // Both must hold for the same reservation; fare details on a reservation in the agency's
        // currency do not count.
        if (isMultiCurrency(m_card.cdsResvtn()) && hasExpandedFare(m_card.cdsResvtn()))
            return true;
    }
    return false;
}

// The same test for the current reservation only, without moving the cursor; no reservation gives
// false.
bool RescardTotals::HasResvtnForCurrExpFare()
{
    return !m_card.cdsResvtn().isEmpty() && isMultiCurrency(m_card.cdsResvtn()) && hasExpandedFare(m_card.cdsResvtn());
}

bool RescardTotals::HasForeignCurrItemization()
{
    EndOnFirst end(m_card.cdsResvtn());
    for (m_card.cdsResvtn().first(); !m_card.cdsResvtn().eof(); m_card.cdsResvtn().next()) {
        // The itemized amounts are taken to be those of the reservation the walk stands on, so a
        // single row is enough.
        if (isMultiCurrency(m_card.cdsResvtn()) && !m_card.cdsResvtnAmt().isEmpty())
            return true;
    }
    return false;
}

// Looks at the travelers of the current reservation and stops at the first amount that is not
// zero. The traveler cursor stays on that row, or after the last one when the answer is false.
bool RescardTotals::HasResPassengerAmounts()
{
    DataSet &pass = m_card.cdsResvtnPass();
    for (pass.first(); !pass.eof(); pass.next()) {
        for (ColumnName column :
             {ResrvtnPassengersCols::BASE, ResrvtnPassengersCols::CLIENTGSTAMT, ResrvtnPassengersCols::COMMGSTAMT,
              ResrvtnPassengersCols::TAX, ResrvtnPassengersCols::COMMISSION}) {
            if (amount(pass, column) != Currency())
                return true;
        }
    }
    return false;
}

bool RescardTotals::HasForeignCurrPassPricing()
{
    EndOnFirst end(m_card.cdsResvtn());
    for (m_card.cdsResvtn().first(); !m_card.cdsResvtn().eof(); m_card.cdsResvtn().next()) {
        // The currency is tested first, so the travelers are walked only for reservations that
        // allow several currencies.
        if (isMultiCurrency(m_card.cdsResvtn()) && HasResPassengerAmounts())
            return true;
    }
    return false;
}

void RescardTotals::ClearResvtnItemizeAmounts()
{
    deleteAllRows(m_card.cdsResvtnAmt());
}

void RescardTotals::ClearARCFields()
{
    namespace Pass = ResrvtnPassengersCols;
    // Ticket numbers, amounts, taxes and rates are listed together with the vendor's figures. If
    // those were left out, a later ResetPassengerAgencyCurrAmts would bring the old amounts back.
    static constexpr ColumnName columns[]
        = {Pass::STARTTICKETNUMBER, Pass::ENDTICKETNUMBER, Pass::BASE,       Pass::TAX,           Pass::TAXPERCENT,
           Pass::COMMISSION,        Pass::COMMPERCENT,     Pass::TAX1AMT,    Pass::TAX2AMT,       Pass::TAX3AMT,
           Pass::TAX4AMT,           Pass::TAX1RATE,        Pass::TAX2RATE,   Pass::TAX3RATE,      Pass::TAX4RATE,
           Pass::CLIENTGSTAMT,      Pass::CLIENTGSTRATE,   Pass::COMMGSTAMT, Pass::COMMGSTRATE,   Pass::VENDORBASE,
           Pass::VENDORTAX,         Pass::VENDORTAXRATE,   Pass::VENDORCOMM, Pass::VENDORCOMMRATE};
    DataSet &pass = m_card.cdsResvtnPass();
    for (pass.first(); !pass.eof(); pass.next()) {
        pass.edit();
        // The fields are cleared, not set to 0, so they count as not entered.
        for (ColumnName column : columns)
            pass.fieldByName(column).clear();
        pass.post();
    }
    // Leaves the travelers on their first row, not after the last.
    pass.first();
}

void RescardTotals::ClearResItemizePassAmounts()
{
    // The two calls work on the rows of the current reservation, so the walk has to move to each
    // one. The reservation cursor ends after the last row.
    for (m_card.cdsResvtn().first(); !m_card.cdsResvtn().eof(); m_card.cdsResvtn().next()) {
        ClearResvtnItemizeAmounts();
        ClearARCFields();
    }
}
