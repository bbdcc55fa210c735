// Filling the loaded res card from other records: another res card, a reservation, a group inventory.

#include "features/rescards/client/tdmrescardclient.h"

#include "features/rescards/client/groupinventorysource.h"
#include "features/rescards/client/rescardfieldwriter.h"
#include "features/reference/client/tdmnewrescarddefaultclient.h"
#include "data/dataset/dscopylist.h"
#include "data/dataset/field.h"
#include "platform/exception.h"

#include <QCoreApplication>
#include <QObject>

#include <initializer_list>

using namespace RescardFieldWriter;

namespace {

QString tr(const char *text)
{
    // The context is spelled out because a free function has no class to take it from. Changing
    // the string would detach these texts from their translations.
    return QCoreApplication::translate("TdmRescardClient", text);
}

/// The item of column `name` in the map of `dataSet`.
TDSCopyList &itemOf(const TDSCopyList &map, const DataSet &dataSet, const char *name)
{
    // The map addresses its items by column position, so the name is first turned into the
    // position it has in `dataSet`. Map and dataset must describe the same level: a nested map
    // goes with a cursor over the nested rows.
    return map.Items(dataSet.fieldByName(QString::fromLatin1(name)).column());
}

// Leaves the named columns out of a copy. It has to run between MatchFields, which builds the
// pairs, and CopyRecord, which uses them. A name that stands for a nested dataset, such as
// RespassQuery, drops that whole branch.
void ignore(const TDSCopyList &map, const DataSet &dataSet, std::initializer_list<const char *> names)
{
    for (const char *name : names)
        itemOf(map, dataSet, name).Ignore();
}

/// A cursor over the nested rows of `field` of the current row, for reading column positions.
class NestedRows
{
public:
    // Nested columns have positions of their own, so a cursor on the dataset field is needed
    // before their names can be turned into map items.
    explicit NestedRows(Field &field) { m_rows.setDataSetField(&field); }
    DataSet &rows() { return m_rows; }

private:
    DataSet m_rows;
};

/**
 * Marks what a copied reservation leaves behind: its keys, links, sort
 * numbers, inventory link, supplier mark and deposit method and number, and
 * every traveler link below it. `reservations` is a reservation-level cursor
 * of the source.
 */
void ignoreReservationLevel(const TDSCopyList &map, DataSet &reservations)
{
    // ResvtnPassQuery is ignored as a whole, so the copy starts without travelers. The other
    // nested sets are copied, and the calls below take out their keys and links.
    ignore(map, reservations,
           {"RESERVATIONNO", "RESCARD_LINKNO", "INVENTORYINSTANCE_LINKNO", "SORTNO", "TIDEWIRECREATED",
            "PAY1PAYMETHOD_LINKNO", "PAY1CHECKCCNO", "ResvtnPassQuery"});

    NestedRows amounts(reservations.fieldByName(QStringLiteral("ResvtnAmtQuery")));
    // RESERVATION_LINKNO is left out along with the row's own number, because the source's value
    // would tie the copied amount to the reservation it came from. PASSENGER goes too, since the
    // travelers are not copied.
    ignore(itemOf(map, reservations, "ResvtnAmtQuery"), amounts.rows(), {"AMOUNTNO", "RESERVATION_LINKNO", "PASSENGER"});

    NestedRows values(reservations.fieldByName(QStringLiteral("ResvtnMFQuery")));
    ignore(itemOf(map, reservations, "ResvtnMFQuery"), values.rows(),
           {"RESCARDMOREFIELDNO", "RESCARD_LINKNO", "RESERVATION_LINKNO"});

    // Providers are the branch handled here with a second level below it. `providerMap` is kept to
    // reach the item of ProvItinQuery, and `providers` must stay open because the segment cursor
    // takes its field from it.
    const TDSCopyList &providerMap = itemOf(map, reservations, "ResvtnProvQuery");
    NestedRows providers(reservations.fieldByName(QStringLiteral("ResvtnProvQuery")));
    ignore(providerMap, providers.rows(), {"PROVIDERNO", "RESERVATION_LINKNO", "SORTNO", "ProvPassQuery"});

    // Segments are copied while ProvPassQuery above is dropped whole, so a copied provider has its
    // itinerary but no travelers.
    NestedRows segments(providers.rows().fieldByName(QStringLiteral("ProvItinQuery")));
    ignore(itemOf(providerMap, providers.rows(), "ProvItinQuery"), segments.rows(),
           {"RESCARDSEGMENTNO", "PROVIDER_LINKNO", "SORTNO"});
}

/// Keeps a dataset's index and controls as they were around a copy.
class IndexAndControlsKept
{
public:
    // Saves the index before changing anything. With `clear` the active index is dropped for as
    // long as the object lives, so that writing columns during the copy cannot move rows within
    // its order. Without `clear` the index stays and just the controls are switched off.
    IndexAndControlsKept(DataSet &dataSet, bool clear)
        : m_dataSet(dataSet)
        , m_indexName(dataSet.indexName())
        , m_indexFieldNames(dataSet.indexFieldNames())
    {
        if (clear && !m_indexName.isEmpty())
            m_dataSet.setIndexName(QString());
        if (clear && !m_indexFieldNames.isEmpty())
            m_dataSet.setIndexFieldNames(QString());
        m_dataSet.disableControls();
    }
    // Runs on every way out of the enclosing block, including the early return and the exceptions
    // in CopyReservation. The index goes back first and the controls come on last, so bound
    // controls see the rows in their usual order.
    ~IndexAndControlsKept()
    {
        // An empty name means there was no index to put back.
        if (!m_indexName.isEmpty())
            m_dataSet.setIndexName(m_indexName);
        if (!m_indexFieldNames.isEmpty())
            m_dataSet.setIndexFieldNames(m_indexFieldNames);
        m_dataSet.enableControls();
    }
    // A copy of the guard would restore the index and enable the controls a second time for a
    // single disableControls call.
    IndexAndControlsKept(const IndexAndControlsKept &) = delete;
    IndexAndControlsKept &operator=(const IndexAndControlsKept &) = delete;

private:
    // Held by reference, so the dataset has to outlive the guard.
    DataSet &m_dataSet;
    QString m_indexName;
    QString m_indexFieldNames;
};

} // namespace

// ---------------------------------------------------------------------------
// Copying a res card and a reservation

void TdmRescardClient::CopyFromRescardNo(qint64 SourceResCardNo, qint64 RescardNo, qint64 ProfileNo, int Status,
                                         qint64 BranchNo, const QString &BillTo, const QString &ShipTo,
                                         const QString &ResCycle)
{
    // The caller's values win over the source card: the copy comes first, and profile, status,
    // branch, addresses and cycle are written over it afterwards. The rows of RespassQuery,
    // MoreFieldQuery and AttachmentQuery are not brought along.
    Q_UNUSED(RescardNo)
    DataSet &main = GetMainQueryDataset();
    {
        // The inner block ends the guard before the edit below, so the index and the controls are
        // back by the time the final values are written.
        IndexAndControlsKept kept(main, true);

        // The source card is loaded into a client of its own, because loading it into this one
        // would replace the card being filled.
        std::unique_ptr<TdmRescardClient> source = CreateClientDM<TdmRescardClient>(&DMAppServerClient());
        source->LoadResCard(SourceResCardNo);
        DataSet &sourceMain = source->GetMainQueryDataset();

        // Declared before the map and therefore destroyed after it, so the map does not outlive
        // its owner.
        QObject owner;
        TDSCopyList map(&owner);
        map.MatchFields(sourceMain, main);
        // The nested sets named here are left behind entirely, while DestQuery and ResvtnQuery are
        // copied and have their keys taken out below.
        ignore(map, sourceMain,
               {"RESCARDNO", "TRIPLOCATOR", "CREATEDATE", "CLIENTFEEDBACK", "RespassQuery", "MoreFieldQuery",
                "AttachmentQuery"});
        NestedRows destinations(sourceMain.fieldByName(QStringLiteral("DestQuery")));
        ignore(itemOf(map, sourceMain, "DestQuery"), destinations.rows(), {"RESCARDDESTINATIONNO", "RESCARD_LINKNO"});
        // The column positions are read through the source client's own reservation cursor, which
        // has to match the nested ResvtnQuery that the map item stands for.
        ignoreReservationLevel(itemOf(map, sourceMain, "ResvtnQuery"), source->cdsResvtn());

        map.CopyRecord(sourceMain, main, true);
    }

    // These writes must follow the copy, which would otherwise overwrite them with the source
    // card's profile, status and addresses.
    main.edit();
    setNumber(main, "PROFILE_LINKNO", ProfileNo);
    setNumber(main, "STATUS", Status);
    // A negative number means that no branch was given, and the one copied from the source stays.
    // Zero passes the test and is written.
    if (BranchNo >= 0)
        setNumber(main, "BRANCH_LINKNO", BranchNo);
    setText(main, "BILLTOADDRESS", BillTo);
    setText(main, "SHIPTOADDRESS", ShipTo);
    setText(main, "RESCYCLE", ResCycle);
    main.post();
}

// Adds a copy of one reservation, taken from another card or from this same one, and returns its
// new number, or -1 when the source cannot be moved to CopyFromNo. The source card's cursor is
// moved by this. The currency check comes before the first write, so a refused copy leaves no
// partial row.
qint64 TdmRescardClient::CopyReservation(TdmRescardClient &OriginRescard, qint64 CopyFromNo, bool ResTrackForeignCurr)
{
    // The guard stands before the search so that the early return and both exceptions restore the
    // index. The index is dropped when there are reservations already; an empty set keeps it
    // during the copy.
    IndexAndControlsKept kept(m_cdsResvtn, !m_cdsResvtn.isEmpty());

    if (!OriginRescard.ScrollToReservation(CopyFromNo))
        return -1;
    DataSet &source = OriginRescard.cdsResvtn();

    // Within one card the source's currency setting is also the target's, so the check applies to
    // copies between two cards.
    if (&OriginRescard != this) {
        const bool sourceTracks = OriginRescard.GetMainQueryDataset()
                                      .fieldByName(QStringLiteral("ALLOWTRACKFOREIGNCURR"))
                                      .asString()
            == QLatin1String("Y");
        // The cards conflict when one tracks foreign currency and the other does not, unless the
        // reservation says N to several currencies. A blank value does not lift the conflict,
        // because the test is for anything other than N.
        if (sourceTracks != ResTrackForeignCurr
            && source.fieldByName(QStringLiteral("ALLOWMULTICURRENCY")).asString() != QLatin1String("N")) {
            // From a tracking card to a plain one, itemized amounts stop the copy. In the other
            // direction it is the reservation's currency and fare figures that do, as
            // HasResvtnForCurrExpFare reports them.
            if (sourceTracks && !OriginRescard.cdsResvtnAmt().isEmpty())
                throw Exception(tr("Source reservation record has Itemization."));
            if (ResTrackForeignCurr && OriginRescard.HasResvtnForCurrExpFare())
                throw Exception(tr("Source reservation record has foreign currency and fare savings or "
                                   "markup/discounts."));
        }
    }

    QObject owner;
    TDSCopyList map(&owner);
    map.MatchFields(source, m_cdsResvtn);
    ignoreReservationLevel(map, source);
    map.CopyRecord(source, m_cdsResvtn, false);
    // RESERVATIONNO was left out of the map, and the cursor is on the new row after the copy, so
    // this is the copy's own number and not CopyFromNo.
    return m_cdsResvtn.fieldByName(QStringLiteral("RESERVATIONNO")).asLargeInt();
}

// ---------------------------------------------------------------------------
// Scratch copies of the current provider's travelers and itinerary

namespace {

/// Replaces the rows of the scratch set `copy` by those of `source`, every column of the copy by name.
void copyRowsByName(DataSet &copy, DataSet &source)
{
    // The old scratch rows go first, so repeated calls do not pile up rows, and an empty source
    // leaves the copy empty. The loop moves the source's cursor and ends past its last row.
    deleteAllRows(copy);
    for (source.first(); !source.eof(); source.next()) {
        copy.append();
        // The copy's columns drive the loop: the source may have more columns, but it must have
        // each of these under the same name.
        for (int i = 0; i < copy.fieldCount(); ++i) {
            Field &target = copy.field(i);
            target.setValue(source.fieldByName(target.fieldName()).value());
        }
        copy.post();
    }
}

} // namespace

// Refreshes the scratch set in one direction, from m_cdsProvPass to m_cdsTProvPass. What the
// scratch set held before is gone afterwards.
void TdmRescardClient::CopyProvPassChanges()
{
    copyRowsByName(m_cdsTProvPass, m_cdsProvPass);
}

// Works like CopyProvPassChanges for the itinerary rows, and likewise leaves the cursor of
// m_cdsProvItin at the end.
void TdmRescardClient::CopyProvItinChanges()
{
    copyRowsByName(m_cdsTProvItin, m_cdsProvItin);
}

// ---------------------------------------------------------------------------
// Links to group inventory

void TdmRescardClient::UnlinkInventory()
{
    // Links are cleared on the reservation and on its travelers, because
    // WriteInventoryToResDataSet stores them per traveler for unit-priced categories and on the
    // reservation for the others. The shares themselves are not given back to the inventory here.
    const QString link = QStringLiteral("INVENTORYINSTANCE_LINKNO");
    if (!m_cdsResvtn.fieldByName(link).isNull()) {
        m_cdsResvtn.edit();
        m_cdsResvtn.fieldByName(link).clear();
        m_cdsResvtn.post();
        // The post above ends the edit, so the row is put back into edit mode and a caller can go
        // on writing to it. Without a link the row's state is not touched.
        m_cdsResvtn.edit();
    }
    for (m_cdsResvtnPass.first(); !m_cdsResvtnPass.eof(); m_cdsResvtnPass.next()) {
        // Rows without a link skip edit and post, so they are not marked as changed for nothing.
        if (m_cdsResvtnPass.fieldByName(link).isNull())
            continue;
        m_cdsResvtnPass.edit();
        m_cdsResvtnPass.fieldByName(link).clear();
        m_cdsResvtnPass.post();
    }
}

// Walks the reservations to find the number, which leaves the cursor on the match, or at the end
// when there is none. The traveler rows are those of the current reservation, so the walk has to
// reach it before they are read. The link on the reservation itself is not looked at.
bool TdmRescardClient::IsPassengerLinkInventory(qint64 ReservationNo)
{
    DataSet &res = m_cdsResvtn;
    for (res.first(); !res.eof(); res.next()) {
        if (res.fieldByName(QStringLiteral("RESERVATIONNO")).asLargeInt() != ReservationNo)
            continue;
        for (m_cdsResvtnPass.first(); !m_cdsResvtnPass.eof(); m_cdsResvtnPass.next()) {
            // A link is a number above zero. WriteInventoryToResDataSet stores -1 when no share
            // was left, and that must not count as linked.
            if (m_cdsResvtnPass.fieldByName(QStringLiteral("INVENTORYINSTANCE_LINKNO")).asLargeInt() > 0)
                return true;
        }
        return false;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Pulling a reservation from group inventory

namespace {

/// Unit pricing (one share per traveler) serves air, rail and miscellaneous; the rest is priced per cabin.
bool pricedPerUnit(int category)
{
    // This one test decides four things in WriteInventoryToResDataSet: the CHARGEDAS code, where
    // the shares are linked, which prices are totalled and how the provider is filled.
    return category == 1 || category == 6 || category == 10;
}

/// The due date a rule gives: reference 1 today, 2 the reservation's date, 3 its start, 4 its end, 5 the vendor's date.
QDate dueDate(int reference, const QString &plusMinus, int days, const DataSet &reservation, const QDate &vendorDate)
{
    // Reference 3 with a start of 10 June, a minus sign and 45 days gives 26 April. References 2
    // to 4 read the reservation's row, so its dates must have been written before the call.
    QDate base;
    switch (reference) {
    case 1:
        base = QDate::currentDate();
        break;
    case 2:
        base = reservation.fieldByName(QStringLiteral("RESDATE")).asDateTime().date();
        break;
    case 3:
        base = reservation.fieldByName(QStringLiteral("STARTDATE")).asDateTime().date();
        break;
    case 4:
        base = reservation.fieldByName(QStringLiteral("ENDDATE")).asDateTime().date();
        break;
    case 5:
        base = vendorDate;
        break;
    // An unknown reference, 0 included, leaves the date invalid, which is the answer for no rule.
    default:
        break;
    }
    // A missing reservation or vendor date ends here too. The caller then leaves the due date
    // empty and caches no reminder.
    if (!base.isValid())
        return {};
    if (plusMinus == QLatin1String("+"))
        return base.addDays(days);
    if (plusMinus == QLatin1String("-"))
        return base.addDays(-days);
    // Without a plus or minus sign the number of days is ignored and the base date itself is due.
    return base;
}

// The three figures of one price, kept together so that they are multiplied, summed and written as
// a set.
struct Amounts
{
    Currency base;
    Currency tax;
    Currency comm;
};

// The column names are put together from the prefix: PERPERSON reads PERPERSONBASE, PERPERSONTAX
// and PERPERSONCOMM. The detail must have all three columns for a prefix used here.
Amounts pricesOf(const DataSet &detail, const char *prefix)
{
    const QString p = QString::fromLatin1(prefix);
    return {detail.fieldByName(p + QStringLiteral("BASE")).asAmount(),
            detail.fieldByName(p + QStringLiteral("TAX")).asAmount(),
            detail.fieldByName(p + QStringLiteral("COMM")).asAmount()};
}

/// Takes the first free share of the database `SyncGuidNo` (any below 1) and answers its number; -1 when none is left.
qint64 takeInventoryShare(DataSet &shares, qint64 SyncGuidNo)
{
    // The search starts from the top on each call. Calls in a row still find different shares,
    // because those taken before have a quantity of zero and are skipped.
    for (shares.first(); !shares.eof(); shares.next()) {
        if (shares.fieldByName(QStringLiteral("SHAREQTY")).asLargeInt() == 0)
            continue;
        if (SyncGuidNo >= 1 && shares.fieldByName(QStringLiteral("SYNCDBGUID_LINKNO")).asLargeInt() != SyncGuidNo)
            continue;
        shares.edit();
        // Zero is what marks the share as used, so it has to be posted before the next call looks
        // for a free one.
        shares.fieldByName(QStringLiteral("SHAREQTY")).setAsInteger(0);
        shares.post();
        // The number is read from the row just posted, on which the cursor still stands.
        return shares.fieldByName(QStringLiteral("INVENTORYINSTANCENO")).asLargeInt();
    }
    return -1;
}

} // namespace

// Fills the current reservation from group inventory, working down from the reservation to its
// amounts, provider, segments and the provider's travelers. Nothing here opens the reservation's
// row: it must already be in edit or insert mode, with its travelers entered, since they are
// counted, may be given shares and are repeated under the provider. The reservation is posted
// before the provider is built, because the provider takes its totals from the reservation's
// CALCTOTAL columns.
void TdmRescardClient::WriteInventoryToResDataSet(int AdultCnt, int ChildCnt, int InvCount,
                                                  GroupInventorySource &dmInventory,
                                                  TdmNewRescardDefaultClient &dmNewRescardDefaults, qint64 SyncGuidNo)
{
    const TNewRescardDefaults &defaults = dmNewRescardDefaults.GetNewRescardDefaults();
    DataSet &inv = dmInventory.inventoryRecord();
    DataSet &detail = dmInventory.cdsInvDet();
    DataSet &items = dmInventory.cdsInvItem();
    DataSet &itin = dmInventory.cdsInvItin();
    DataSet &res = m_cdsResvtn;
    const int category = inv.fieldByName(QStringLiteral("TRAVELCATEGORY_LINKNO")).asInteger();
    const bool perUnit = pricedPerUnit(category);

    // 1. The reservation's own columns.
    for (const char *column : {"VENDOR_LINKNO", "VENDORNAME", "TRAVELCATEGORY_LINKNO", "CONFIRMATIONNUMBER",
                               "INVOICEREMARKS", "AGENTREMARKS", "STARTDATE", "ENDDATE", "GROUPID"})
        copyColumn(res, column, inv);
    copyColumn(res, "GROUPRATECODE", detail);
    // This booking date and the start and end copied above must be in the row before step 2, which
    // works out the due dates from them.
    setDate(res, "RESDATE", QDate::currentDate());
    setEmpty(res, "RECORDLOCATOR");
    setText(res, "SOURCEOFBOOKING", tr("Inventory"));
    setPositive(res, "DURATION", inv.fieldByName(QStringLiteral("DURATION")).asLargeInt());
    // Units are counted for categories 2 to 5. For the others the column is emptied, so that an
    // older count does not remain.
    if (category >= 2 && category <= 5)
        setNumber(res, "NOOFUNITS", InvCount);
    else
        setEmpty(res, "NOOFUNITS");
    // The traveler count comes from the rows entered and not from AdultCnt and ChildCnt, which
    // serve the pricing.
    setNumber(res, "NOOFPAX", m_cdsResvtnPass.recordCount());
    setNumber(res, "CHARGEDAS", perUnit ? 3 : 0);
    setNumber(res, "RESCONFSTATUS_LINKNO", 2);
    setText(res, "INVOICEOUTOFKSP", QStringLiteral("N"));
    setText(res, "ALLOWMULTICURRENCY", QStringLiteral("N"));
    setNumber(res, "ITEMIZEPRINTOPTION", defaults.ItemPrintOption);
    // All four taxes start at zero; step 5 then puts the whole tax total into the first.
    for (int i = 1; i <= 4; ++i) {
        setNumber(res, QStringLiteral("TAX%1AMT").arg(i), 0);
        setNumber(res, QStringLiteral("TAX%1RATE").arg(i), 0);
    }
    // Several of these columns, such as the totals and the two due dates, are filled again further
    // down, so the clearing has to stay ahead of steps 2 and 5.
    for (const char *column :
         {"TOTALBASE",      "TOTALTAX",       "TOTALCOMMISSION", "TOTALTAXPERCENT", "TOTALCOMMPERCENT", "INTER_LINKCODE",
          "STATUS",         "DEPOSITDUEDATE", "FINALPYMNTDUEDATE", "TIDEWIRE_LINKNO", "ISSUEDTHROUGHARC", "VALIDAL",
          "PRINTINDICATOR", "INCLUDEGST",     "CLIENTGSTAMT",    "CLIENTGSTRATE",   "COMMGSTAMT",       "COMMGSTRATE",
          "VENDORCURRENCY", "VENDORBASEAMT",  "VENDORTAXAMT",    "VENDORTAXRATE",   "VENDORCOMMAMT",    "VENDORCOMMRATE",
          "AGENCYCONVRATE", "CLIENTCURRENCY", "CLIENTCONVRATE",  "CLIENTBASEAMT",   "CLIENTTAXAMT",     "CLIENTTAXRATE",
          "CLIENTCOMMAMT",  "CLIENTCOMMRATE"})
        setEmpty(res, column);

    // 2. Due dates, each with its reminder.
    const QDate deposit = dueDate(inv.fieldByName(QStringLiteral("DEPOSITDUEREFERENCE")).asInteger(),
                                  inv.fieldByName(QStringLiteral("DEPOSITDUEPLUSMINUS")).asString(),
                                  inv.fieldByName(QStringLiteral("DEPOSITDUENOOFDAYS")).asInteger(), res,
                                  inv.fieldByName(QStringLiteral("VENDEPOSITPAYDATE")).asDateTime().date());
    // Step 1 emptied the column, and it stays empty when the rule gives no date.
    if (deposit.isValid())
        setDate(res, "DEPOSITDUEDATE", deposit);
    const QDate finalPay = dueDate(inv.fieldByName(QStringLiteral("FINALPAYREFERENCE")).asInteger(),
                                   inv.fieldByName(QStringLiteral("FINALPAYPLUSMINUS")).asString(),
                                   inv.fieldByName(QStringLiteral("FINALPAYNOOFDAYS")).asInteger(), res,
                                   inv.fieldByName(QStringLiteral("VENFINALPAYDATE")).asDateTime().date());
    if (finalPay.isValid())
        setDate(res, "FINALPYMNTDUEDATE", finalPay);
    // A reminder carries a time as well as a day, so it is set to midnight of the due date.
    if (deposit.isValid())
        CacheReminder(tr("Deposit Due"), QDateTime(deposit, QTime(0, 0)));
    if (finalPay.isValid())
        CacheReminder(tr("Final Payment Due"), QDateTime(finalPay, QTime(0, 0)));

    // 3. Shares: one per traveler for unit pricing, one for the reservation otherwise.
    DataSet &shares = dmInventory.cdsInvInst();
    // Three travelers use up three shares. When the shares run out the remaining travelers get -1,
    // which the tests for a link do not count.
    if (perUnit) {
        for (m_cdsResvtnPass.first(); !m_cdsResvtnPass.eof(); m_cdsResvtnPass.next()) {
            const qint64 share = takeInventoryShare(shares, SyncGuidNo);
            m_cdsResvtnPass.edit();
            setNumber(m_cdsResvtnPass, "INVENTORYINSTANCE_LINKNO", share);
            m_cdsResvtnPass.post();
        }
    } else {
        // One share covers the whole reservation, however many travelers it has.
        setNumber(res, "INVENTORYINSTANCE_LINKNO", takeInventoryShare(shares, SyncGuidNo));
    }

    // 4. and 5. Itemized amounts and prices.
    DataSet &amounts = m_cdsResvtnAmt;
    // The rows are rebuilt by appending, so those of an earlier fill have to go first.
    deleteAllRows(amounts);
    // Supplements are itemized when the inventory has items of its own. Otherwise they go into the
    // totals alone, and the reservation stays without itemized rows.
    const bool hasItems = !items.isEmpty();
    // The multiplier changes the quantity and leaves the prices alone: an item with quantity 100
    // and multiplier 2 is written as 200 at the same base, tax and commission.
    auto copyItems = [&](int multiplier) {
        for (items.first(); !items.eof(); items.next()) {
            amounts.append();
            setNumber(amounts, "QTY", multiplier * items.fieldByName(QStringLiteral("QUANTITY")).asLargeInt());
            copyColumn(amounts, "DESCRIPTION", items);
            copyColumn(amounts, "PLUSMINUS", items);
            copyColumn(amounts, "TAXPERCENT", items);
            copyColumn(amounts, "COMMPERCENT", items);
            setMoney(amounts, "BASE", items.fieldByName(QStringLiteral("BASE")).asAmount());
            setMoney(amounts, "TAX", items.fieldByName(QStringLiteral("TAX")).asAmount());
            setMoney(amounts, "COMMISSION", items.fieldByName(QStringLiteral("COMMISSION")).asAmount());
            setEmpty(amounts, "PASSENGER");
            setEmpty(amounts, "REMARKS");
            amounts.post();
        }
    };
    auto supplement = [&](const QString &description, qint64 count, const Amounts &a) {
        if (!hasItems)
            return;
        amounts.append();
        setText(amounts, "DESCRIPTION", description);
        // Quantities are written times one hundred, so two extra adults become 200.
        setNumber(amounts, "QTY", count * 100);
        setText(amounts, "PLUSMINUS", QStringLiteral("T"));
        setMoney(amounts, "BASE", a.base);
        setMoney(amounts, "TAX", a.tax);
        setMoney(amounts, "COMMISSION", a.comm);
        setNumber(amounts, "TAXPERCENT", 0);
        setNumber(amounts, "COMMPERCENT", 0);
        amounts.post();
    };

    Amounts total;
    if (perUnit) {
        total = pricesOf(detail, "UNIT");
        copyItems(1);
    } else {
        // The items count once for a single adult and twice from two adults on. Further adults and
        // the children come in through supplement rows instead, so the multiplier does not go
        // above 2.
        copyItems(AdultCnt < 2 ? 1 : 2);
        const Amounts perPerson = pricesOf(detail, "PERPERSON");
        auto add = [&total](const Amounts &a, qint64 times) {
            total.base += a.base * times;
            total.tax += a.tax * times;
            total.comm += a.comm * times;
        };
        // Four adults and one child at 500 per person, 300 adult supplement and 200 child rate
        // total 2 × 500 + 2 × 300 + 1 × 200 = 1800. One adult alone pays the per-person price plus
        // the single supplement.
        if (AdultCnt == 1) {
            const Amounts single = pricesOf(detail, "SINGLESUPP");
            add(perPerson, 1);
            add(single, 1);
            supplement(tr("Single Supplement"), 1, single);
        } else if (AdultCnt == 2) {
            add(perPerson, 2);
        } else if (AdultCnt >= 3 && AdultCnt <= 5) {
            const Amounts adult = pricesOf(detail, "ADULTSUPP");
            add(perPerson, 2);
            add(adult, AdultCnt - 2);
            supplement(tr("3rd/4th/5th Adult Supplement"), AdultCnt - 2, adult);
        }
        // Children are priced independently of the adult count, so their rate is added after
        // whichever adult case applied.
        if (ChildCnt > 0) {
            const Amounts child = pricesOf(detail, "CHILDSUPP");
            add(child, ChildCnt);
            supplement(tr("Child Rate"), ChildCnt, child);
        }
    }
    // The tax is written both as the total and as the first of the four taxes, which keeps the
    // split equal to the total.
    setMoney(res, "TOTALBASE", total.base);
    setMoney(res, "TOTALTAX", total.tax);
    setMoney(res, "TAX1AMT", total.tax);
    setMoney(res, "TOTALCOMMISSION", total.comm);

    // 6. Post the reservation.
    res.post();

    // 7. The provider.
    DataSet &prov = m_cdsResvtnProv;
    // The fill produces one provider, so existing ones are removed and a second fill does not add
    // another.
    deleteAllRows(prov);
    prov.append();
    for (const char *column :
         {"TRAVELCATEGORY_LINKNO", "STARTDATE", "ENDDATE", "SERVICEPROVIDERNAME", "SERVICEPROVIDERCODE"})
        copyColumn(prov, column, inv);
    // Read back from the reservation after its post and not taken from `total`, so the provider
    // carries the figures the row itself works out.
    copyColumn(prov, "BASE", res, "CALCTOTALBASE");
    copyColumn(prov, "TAX", res, "CALCTOTALTAX");
    copyColumn(prov, "COMMISSION", res, "CALCTOTALCOMM");
    copyColumn(prov, "AGENTREMARKS", detail);
    copyColumn(prov, "CLIENTFEEDBACK", detail, "INVOICEREMARKS");
    setEmpty(prov, "DESCRIPTION");
    const char *const addressColumns[] = {"ADDRLINE1", "ADDRLINE2", "ADDRCITY", "ADDRSTATE",
                                          "ADDRZIP",   "ADDRCOUNTRY", "ADDRPHONE", "ADDRFAX"};
    // This list serves twice, to clear the columns here and to fill them for unit-priced
    // categories below. A column added to it needs the same name in the inventory record.
    const char *const flightColumns[] = {"FLIGHTNO",       "AIRCRAFTTYPE",    "MEALSERVICE", "FLIGHTLENGTH", "CHECKINTIME",
                                         "SEGMENTMILEAGE", "AIRCRAFTLOCATOR", "NOOFSTOPS",   "MISCELLANEOUS"};
    // Emptied first, because the branches below fill some of these columns depending on the
    // category and on whether there is an itinerary.
    for (const char *column : {"STARTTIME", "ENDTIME", "TAXPERCENT", "COMMPERCENT", "SORTITINBYDATE"})
        setEmpty(prov, column);
    for (const char *column : addressColumns)
        setEmpty(prov, column);
    for (const char *column : flightColumns)
        setEmpty(prov, column);

    auto writeAddress = [&] {
        // Paired by position with addressColumns, so both lists must keep the same order and their
        // eight entries.
        const char *const from[] = {"ADDRLINE1", "ADDRLINE2", "CITY", "STATE", "ZIP", "COUNTRY", "PHONE", "FAX"};
        for (int i = 0; i < 8; ++i)
            copyColumn(prov, addressColumns[i], inv, from[i]);
    };
    // For unit-priced categories the first itinerary row gives the provider its dates, times,
    // cities and terminals. The full itinerary becomes segments in step 8.
    itin.first();
    const bool hasItinerary = !itin.isEmpty();
    if (perUnit) {
        if (category == 10)
            writeAddress();
        for (const char *column : flightColumns)
            copyColumn(prov, column, inv);
        if (hasItinerary) {
            const QDateTime start = itin.fieldByName(QStringLiteral("STARTDATETIME")).asDateTime();
            const QDateTime end = itin.fieldByName(QStringLiteral("ENDDATETIME")).asDateTime();
            // A time alone sits on the first day of the calendar and gives no date.
            const QDate noDate(1899, 12, 30);
            // A start of 30 December 1899 08:15 sets the time and keeps the date taken from the
            // inventory, while 3 May 00:00 sets the date and leaves the time empty.
            if (start.isValid() && start.date() > noDate)
                setDate(prov, "STARTDATE", start.date());
            if (start.isValid() && start.time().msecsSinceStartOfDay() > 0)
                setDateTime(prov, "STARTTIME", start);
            if (end.isValid() && end.date() > noDate)
                setDate(prov, "ENDDATE", end.date());
            if (end.isValid() && end.time().msecsSinceStartOfDay() > 0)
                setDateTime(prov, "ENDTIME", end);
            copyColumn(prov, "DEPARTCITYCODE", itin, "STARTCITYCODE");
            copyColumn(prov, "DEPARTCITYNAME", itin, "STARTCITYNAME");
            copyColumn(prov, "CHECKINTERMINAL", itin, "STARTTERMINAL");
            copyColumn(prov, "ARRIVECITYCODE", itin, "ENDCITYCODE");
            copyColumn(prov, "ARRIVECITYNAME", itin, "ENDCITYNAME");
            copyColumn(prov, "CHECKOUTTERMINAL", itin, "ENDTERMINAL");
        }
        copyColumn(prov, "DESCRIPTION", detail);
    } else {
        writeAddress();
        // These two categories take their CATEGORY from the detail's MISC column, while category 4
        // below takes it from the column of the same name.
        if (category == 2 || category == 5)
            copyColumn(prov, "CATEGORY", detail, "MISC");
        if (category == 4) {
            copyColumn(prov, "CATEGORY", detail);
            copyColumn(prov, "SHIPDECK", detail, "DECK");
            setText(prov, "SORTITINBYDATE", defaults.CruiseItinByDate ? QStringLiteral("Y") : QStringLiteral("N"));
        }
        copyColumn(prov, "DESCRIPTION", detail);
        for (const char *column : {"DEPARTCITYCODE", "DEPARTCITYNAME", "CHECKINTERMINAL", "ARRIVECITYCODE",
                                   "ARRIVECITYNAME", "CHECKOUTTERMINAL"})
            setEmpty(prov, column);
    }
    // A category without a setting of its own here, such as 4, gets N.
    bool printAddress = false;
    switch (category) {
    case 2:
        printAddress = defaults.PrintItinAddrHotel;
        break;
    case 3:
        printAddress = defaults.PrintItinAddrCar;
        break;
    case 8:
        printAddress = defaults.PrintItinAddrIns;
        break;
    case 10:
        printAddress = defaults.PrintItinAddrMisc;
        break;
    case 5:
        printAddress = defaults.PrintItinAddrTour;
        break;
    case 7:
        printAddress = defaults.PrintItinAddrTrans;
        break;
    default:
        break;
    }
    setText(prov, "PRINTPROVADDR", printAddress ? QStringLiteral("Y") : QStringLiteral("N"));
    prov.post();

    // 8. Segments.
    DataSet &segments = m_cdsProvItin;
    // Without an itinerary one segment is made from the provider's dates, so a provider filled
    // here has at least one segment either way.
    if (!hasItinerary) {
        segments.append();
        copyColumn(segments, "STARTDATETIME", prov, "STARTDATE");
        copyColumn(segments, "ENDDATETIME", prov, "ENDDATE");
        for (const char *column : {"STARTCITY", "STARTCITYNAME", "ENDCITY", "ENDCITYNAME", "DESCRIPTION"})
            setEmpty(segments, column);
        segments.post();
    } else {
        for (itin.first(); !itin.eof(); itin.next()) {
            segments.append();
            copyColumn(segments, "STARTDATETIME", itin);
            copyColumn(segments, "STARTCITY", itin, "STARTCITYCODE");
            copyColumn(segments, "STARTCITYNAME", itin);
            copyColumn(segments, "ENDDATETIME", itin);
            copyColumn(segments, "ENDCITY", itin, "ENDCITYCODE");
            copyColumn(segments, "ENDCITYNAME", itin);
            copyColumn(segments, "DESCRIPTION", itin);
            segments.post();
        }
    }

    // 9. The provider's travelers.
    DataSet &provPass = m_cdsProvPass;
    // Repeats the reservation's travelers under the provider, tied to the same travelers of the
    // card by RESCARDPASSENGER_LINKNO. The class of service comes from the inventory detail and is
    // the same for all of them.
    for (m_cdsResvtnPass.first(); !m_cdsResvtnPass.eof(); m_cdsResvtnPass.next()) {
        provPass.append();
        copyColumn(provPass, "RESCARDPASSENGER_LINKNO", m_cdsResvtnPass);
        copyColumn(provPass, "CLASSOFSERVICE", detail, "MISC");
        for (const char *column :
             {"STATUS", "SEATNO", "SEATTYPE", "FAREBASIS", "SEGMENTFARE", "SEGMENTINFO", "CLASSOFSVCCODE"})
            setEmpty(provPass, column);
        provPass.post();
    }
}
