// Filling the loaded res card from other records: another res card, a reservation, a group inventory.

#include "features/rescards/client/rescardcopier.h"

#include "features/rescards/client/tdmrescardclient.h"

#include "data/dataset/dscopylist.h"
#include "data/dataset/field.h"
#include "data/itemizedamounts.h"
#include "features/reference/client/tdmnewrescarddefaultclient.h"
#include "features/rescards/client/groupinventorysource.h"
#include "features/rescards/client/rescardfieldwriter.h"
#include "features/rescards/model/rescardscolumns.h"
#include "platform/exception.h"

#include <QCoreApplication>
#include <QObject>

#include <initializer_list>

namespace ResProvPassengersCols = RescardsTables::ResProvPassengersCols;
namespace RescardAmountCols = RescardsTables::RescardAmountCols;
namespace RescardCols = RescardsTables::RescardCols;
namespace RescardDestinationCols = RescardsTables::RescardDestinationCols;
namespace RescardMoreFieldCols = RescardsTables::RescardMoreFieldCols;
namespace RescardProviderCols = RescardsTables::RescardProviderCols;
namespace RescardReservationCols = RescardsTables::RescardReservationCols;
namespace RescardSegmentCols = RescardsTables::RescardSegmentCols;
namespace ResrvtnPassengersCols = RescardsTables::ResrvtnPassengersCols;

using namespace RescardFieldWriter;

namespace {

QString copierText(const char *text)
{
    // The context is TdmRescardClient, not this class, so translations are looked up among that
    // module's texts; another context here would show them untranslated.
    return QCoreApplication::translate("TdmRescardClient", text);
}

/// The item of column `name` in the map of `dataSet`.
TDSCopyList &itemOf(const TDSCopyList &map, const DataSet &dataSet, QStringView name)
{
    // Items are found by the column position in `dataSet`, so it must have the layout of the
    // source the map was matched from. A position taken from the target could hit a different
    // column.
    return map.Items(dataSet.fieldByName(name).column());
}

/// `names` are the level's columns and nested levels.
void ignore(const TDSCopyList &map, const DataSet &dataSet, std::initializer_list<QStringView> names)
{
    // Naming a nested level leaves out that level as a whole, so its columns need no entries of
    // their own.
    for (QStringView name : names)
        itemOf(map, dataSet, name).Ignore();
}

/// A cursor over the nested rows of `field` of the current row, for reading column positions.
class NestedRows
{
public:
    // The cursor is bound to the nested field, which gives access to the level's columns without
    // moving the module's own datasets.
    explicit NestedRows(Field &field) { m_rows.setDataSetField(&field); }
    DataSet &rows() { return m_rows; }

private:
    // Held by value, so a reference from rows() is good only while this object lives.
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
    // Naming ResvtnPassQuery drops the traveler rows altogether. The columns named beside it are
    // those that tie the row to its old res card, inventory or payment.
    ignore(map, reservations,
           {RescardReservationCols::RESERVATIONNO, RescardReservationCols::RESCARD_LINKNO,
            RescardReservationCols::INVENTORYINSTANCE_LINKNO, RescardReservationCols::SORTNO,
            RescardReservationCols::TIDEWIRECREATED, RescardReservationCols::PAY1PAYMETHOD_LINKNO,
            RescardReservationCols::PAY1CHECKCCNO, u"ResvtnPassQuery"});

    NestedRows amounts(reservations.fieldByName(QStringLiteral("ResvtnAmtQuery")));
    // PASSENGER goes too, because the travelers are not copied and the amount would point at one
    // the copy does not have.
    ignore(itemOf(map, reservations, u"ResvtnAmtQuery"), amounts.rows(),
           {RescardAmountCols::AMOUNTNO, RescardAmountCols::RESERVATION_LINKNO, RescardAmountCols::PASSENGER});

    NestedRows values(reservations.fieldByName(QStringLiteral("ResvtnMFQuery")));
    ignore(itemOf(map, reservations, u"ResvtnMFQuery"), values.rows(),
           {RescardMoreFieldCols::RESCARDMOREFIELDNO, RescardMoreFieldCols::RESCARD_LINKNO,
            RescardMoreFieldCols::RESERVATION_LINKNO});

    // The map is nested like the data: the provider map hangs off the reservation map, and the
    // segment map below off the provider map. Asking the wrong level for an item would look up a
    // position in another table.
    const TDSCopyList &providerMap = itemOf(map, reservations, u"ResvtnProvQuery");
    NestedRows providers(reservations.fieldByName(QStringLiteral("ResvtnProvQuery")));
    ignore(providerMap, providers.rows(),
           {RescardProviderCols::PROVIDERNO, RescardProviderCols::RESERVATION_LINKNO, RescardProviderCols::SORTNO,
            u"ProvPassQuery"});

    // Opened through the provider cursor, which therefore has to stay alive until the segment
    // columns are marked.
    NestedRows segments(providers.rows().fieldByName(QStringLiteral("ProvItinQuery")));
    ignore(itemOf(providerMap, providers.rows(), u"ProvItinQuery"), segments.rows(),
           {RescardSegmentCols::RESCARDSEGMENTNO, RescardSegmentCols::PROVIDER_LINKNO, RescardSegmentCols::SORTNO});
}

/// Keeps a dataset's index and controls as they were around a copy.
class IndexAndControlsKept
{
public:
    // Both index settings are read in the initializer list, before the body clears them, so the
    // destructor has the original values whatever `clear` says.
    IndexAndControlsKept(DataSet &dataSet, bool clear)
        : m_dataSet(dataSet)
        , m_indexName(dataSet.indexName())
        , m_indexFieldNames(dataSet.indexFieldNames())
    {
        // With an index set, rows are ordered by their key values, so a row could change place
        // while its columns are being filled. A setting that is already empty is left alone.
        if (clear && !m_indexName.isEmpty())
            m_dataSet.setIndexName(QString());
        if (clear && !m_indexFieldNames.isEmpty())
            m_dataSet.setIndexFieldNames(QString());
        // Paired with enableControls() in the destructor, so attached controls do not follow each
        // cursor move and column write of the copy.
        m_dataSet.disableControls();
    }
    // Being a destructor, this also runs on an early return or an exception, which CopyReservation
    // depends on.
    ~IndexAndControlsKept()
    {
        // Runs even when nothing was cleared; the dataset is then given the name it already has.
        if (!m_indexName.isEmpty())
            m_dataSet.setIndexName(m_indexName);
        if (!m_indexFieldNames.isEmpty())
            m_dataSet.setIndexFieldNames(m_indexFieldNames);
        // Comes last, so controls wake up to the dataset in its restored order.
        m_dataSet.enableControls();
    }
    // A copy would run the destructor twice and enable the controls more often than they were
    // disabled.
    IndexAndControlsKept(const IndexAndControlsKept &) = delete;
    IndexAndControlsKept &operator=(const IndexAndControlsKept &) = delete;

private:
    // A reference, so the dataset has to outlive the guard.
    DataSet &m_dataSet;
    QString m_indexName;
    QString m_indexFieldNames;
};

} // namespace

// ---------------------------------------------------------------------------
// Copying a res card and a reservation

RescardCopier::RescardCopier(TdmRescardClient &card)
    : m_card(card)
{
}

// Loads the source into a second module, copies what the map does not ignore, and then lets the
// arguments overwrite the header. Reservations and destinations come along with new identities;
// travelers, user-defined fields and attachments do not. The changes stay in the module's dataset,
// since no apply is called here.
void RescardCopier::CopyFromRescardNo(qint64 SourceResCardNo, qint64 RescardNo, qint64 ProfileNo, int Status,
                                      qint64 BranchNo, const QString &BillTo, const QString &ShipTo,
                                      const QString &ResCycle)
{
    Q_UNUSED(RescardNo)
    DataSet &main = m_card.GetMainQueryDataset();
    {
        // The block ends before the header is edited, so index and controls are back in place by
        // then.
        IndexAndControlsKept kept(main, true);

        // A separate module keeps the source's rows and cursors apart from the target's. It shares
        // the application server client and is destroyed at the end of the block.
        std::unique_ptr<TdmRescardClient> source = CreateClientDM<TdmRescardClient>(&m_card.DMAppServerClient());
        source->LoadResCard(SourceResCardNo);
        DataSet &sourceMain = source->GetMainQueryDataset();

        // Declared before the map that is given it as owner, so it is destroyed after the map.
        QObject owner;
        TDSCopyList map(&owner);
        // Has to come before the ignore calls, which mark items of the map this builds.
        map.MatchFields(sourceMain, main);
        // The key, locator, creation date and client feedback belong to the source trip. The three
        // nested levels named here are left out whole.
        ignore(map, sourceMain,
               {RescardCols::RESCARDNO, RescardCols::TRIPLOCATOR, RescardCols::CREATEDATE, RescardCols::CLIENTFEEDBACK,
                u"RespassQuery", u"MoreFieldQuery", u"AttachmentQuery"});
        NestedRows destinations(sourceMain.fieldByName(QStringLiteral("DestQuery")));
        // The destinations themselves are copied, but without the key and the link that would tie
        // them to the source res card.
        ignore(itemOf(map, sourceMain, u"DestQuery"), destinations.rows(),
               {RescardDestinationCols::RESCARDDESTINATIONNO, RescardDestinationCols::RESCARD_LINKNO});
        // The source module's reservation cursor serves to read column positions; the marks apply
        // to all reservations copied.
        ignoreReservationLevel(itemOf(map, sourceMain, u"ResvtnQuery"), source->cdsResvtn());

        map.CopyRecord(sourceMain, main, true);
    }

    // Follows the copy on purpose: written earlier, these values would be overwritten by those of
    // the source.
    main.edit();
    setNumber(main, RescardCols::PROFILE_LINKNO, ProfileNo);
    setNumber(main, RescardCols::STATUS, Status);
    // A negative number keeps the branch copied from the source; 0 and above replace it. With -1,
    // a source of branch 3 gives a copy of branch 3.
    if (BranchNo >= 0)
        setNumber(main, RescardCols::BRANCH_LINKNO, BranchNo);
    // The addresses and the cycle replace the copied ones without a check, so passing an empty
    // text does not keep the source's value.
    setText(main, RescardCols::BILLTOADDRESS, BillTo);
    setText(main, RescardCols::SHIPTOADDRESS, ShipTo);
    setText(main, RescardCols::RESCYCLE, ResCycle);
    main.post();
}

// Copies one reservation, from this res card or another, and answers the number of the new one, or
// -1 when the source has no reservation `CopyFromNo`. It throws when the currency settings of the
// two res cards do not allow the copy. The origin module's cursor is moved to the source
// reservation.
qint64 RescardCopier::CopyReservation(TdmRescardClient &OriginRescard, qint64 CopyFromNo, bool ResTrackForeignCurr)
{
    // Set up first so that the return and the exceptions below restore the dataset too. For an
    // empty target the index stays, as there are no rows to reorder, but the controls are disabled
    // all the same.
    IndexAndControlsKept kept(m_card.cdsResvtn(), !m_card.cdsResvtn().isEmpty());

    if (!OriginRescard.ScrollToReservation(CopyFromNo))
        return -1;
    DataSet &source = OriginRescard.cdsResvtn();

    // Within one res card, source and target share the setting, so there is nothing to compare.
    if (&OriginRescard != &m_card) {
        // Just "Y" counts as tracking foreign currency; a blank value counts as not tracking.
        const bool sourceTracks
            = OriginRescard.GetMainQueryDataset().fieldByName(RescardCols::ALLOWTRACKFOREIGNCURR).asString()
              == QLatin1String("Y");
        // The settings matter only if they differ and the reservation is not marked "N". A source
        // with "Y", a target that does not track and a blank ALLOWMULTICURRENCY is examined; the
        // same reservation with "N" is copied straight away.
        if (sourceTracks != ResTrackForeignCurr
            && source.fieldByName(RescardReservationCols::ALLOWMULTICURRENCY).asString() != QLatin1String("N")) {
            // From tracking to not tracking, itemized amounts stop the copy. As the two settings
            // differ, just one of these two checks can apply.
            if (sourceTracks && !OriginRescard.cdsResvtnAmt().isEmpty())
                throw Exception(copierText("Source reservation record has Itemization."));
            // The opposite direction, where the target tracks foreign currency and the source does
            // not.
            if (ResTrackForeignCurr && OriginRescard.HasResvtnForCurrExpFare())
                throw Exception(copierText("Source reservation record has foreign currency and fare savings or "
                                   "markup/discounts."));
        }
    }

    QObject owner;
    TDSCopyList map(&owner);
    // Source and target can be the same dataset here, when a reservation is duplicated inside its
    // own res card.
    map.MatchFields(source, m_card.cdsResvtn());
    ignoreReservationLevel(map, source);
    map.CopyRecord(source, m_card.cdsResvtn(), false);
    // Relies on CopyRecord leaving the cursor on the new row. As the map ignores RESERVATIONNO,
    // this is not the number of the source.
    return m_card.cdsResvtn().fieldByName(RescardReservationCols::RESERVATIONNO).asLargeInt();
}

// ---------------------------------------------------------------------------
// Scratch copies of the current provider's travelers and itinerary

namespace {

/// Replaces the rows of the scratch set `copy` by those of `source`, every column of the copy by name.
void copyRowsByName(DataSet &copy, DataSet &source)
{
    // Emptying the copy first means a repeated call replaces the earlier snapshot instead of
    // adding to it.
    deleteAllRows(copy);
    for (source.first(); !source.eof(); source.next()) {
        copy.append();
        // The copy's columns lead the loop, so the source may have more of them, but it must have
        // each column the copy has.
        for (int i = 0; i < copy.fieldCount(); ++i) {
            Field &target = copy.field(i);
            target.setValue(source.fieldByName(target.fieldName()).value());
        }
        copy.post();
    }
}

} // namespace

// Goes one way, from the provider's travelers to the scratch set, and leaves the traveler cursor
// behind its last row.
void RescardCopier::CopyProvPassChanges()
{
    copyRowsByName(m_card.cdsTProvPass(), m_card.cdsProvPass());
}

// The same for the itinerary: the scratch set is the first argument and the one overwritten.
void RescardCopier::CopyProvItinChanges()
{
    copyRowsByName(m_card.cdsTProvItin(), m_card.cdsProvItin());
}

// ---------------------------------------------------------------------------
// Links to group inventory

void RescardCopier::UnlinkInventory()
{
    // Units are linked either on the reservation or on its travelers, depending on how the
    // category is priced, so both places are cleared. This does not give the shares back to the
    // inventory.
    if (!m_card.cdsResvtn().fieldByName(RescardReservationCols::INVENTORYINSTANCE_LINKNO).isNull()) {
        m_card.cdsResvtn().edit();
        m_card.cdsResvtn().fieldByName(RescardReservationCols::INVENTORYINSTANCE_LINKNO).clear();
        m_card.cdsResvtn().post();
        // Puts the row back in edit mode after the post. Without a link to clear, the row keeps
        // the state it came in.
        m_card.cdsResvtn().edit();
    }
    for (m_card.cdsResvtnPass().first(); !m_card.cdsResvtnPass().eof(); m_card.cdsResvtnPass().next()) {
        // Skipped rows are not edited, so they do not turn into changed records.
        if (m_card.cdsResvtnPass().fieldByName(ResrvtnPassengersCols::INVENTORYINSTANCE_LINKNO).isNull())
            continue;
        m_card.cdsResvtnPass().edit();
        m_card.cdsResvtnPass().fieldByName(ResrvtnPassengersCols::INVENTORYINSTANCE_LINKNO).clear();
        m_card.cdsResvtnPass().post();
    }
}

// Searches by moving the module's reservation cursor and does not put it back: on a match it stays
// on that reservation, otherwise it ends behind the last one.
bool RescardCopier::IsPassengerLinkInventory(qint64 ReservationNo)
{
    DataSet &res = m_card.cdsResvtn();
    for (res.first(); !res.eof(); res.next()) {
        if (res.fieldByName(RescardReservationCols::RESERVATIONNO).asLargeInt() != ReservationNo)
            continue;
        for (m_card.cdsResvtnPass().first(); !m_card.cdsResvtnPass().eof(); m_card.cdsResvtnPass().next()) {
            // Testing for more than 0 instead of for null means that -1, the answer of
            // takeInventoryShare when no share is free, does not count as a link.
            if (m_card.cdsResvtnPass().fieldByName(ResrvtnPassengersCols::INVENTORYINSTANCE_LINKNO).asLargeInt() > 0)
                return true;
        }
        // The reservation was found and none of its travelers is linked, so the search ends here.
        return false;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Pulling a reservation from group inventory

namespace {

/// The due date a rule gives: reference 1 today, 2 the reservation's date, 3 its start, 4 its end, 5 the vendor's date.
QDate dueDate(int reference, const QString &plusMinus, int days, const DataSet &reservation, const QDate &vendorDate)
{
    // Starts invalid, so an unknown reference or an empty source date leads to no due date at all.
    QDate base;
    // Cases 2 to 4 read the reservation row, so its dates have to be written before this is
    // called.
    switch (reference) {
    case 1:
        base = QDate::currentDate();
        break;
    case 2:
        // WriteInventoryToResDataSet has just set RESDATE to the current day, so for that caller
        // this normally gives the same base as reference 1.
        base = reservation.fieldByName(RescardReservationCols::RESDATE).asDateTime().date();
        break;
    case 3:
        base = reservation.fieldByName(RescardReservationCols::STARTDATE).asDateTime().date();
        break;
    case 4:
        base = reservation.fieldByName(RescardReservationCols::ENDDATE).asDateTime().date();
        break;
    case 5:
        base = vendorDate;
        break;
    default:
        break;
    }
    // An invalid result tells the caller to write neither a due date nor a reminder.
    if (!base.isValid())
        return {};
    // With a base on the 10th and 5 days, "+" gives the 15th and "-" gives the 5th.
    if (plusMinus == QLatin1String("+"))
        return base.addDays(days);
    if (plusMinus == QLatin1String("-"))
        return base.addDays(-days);
    // With any other sign the number of days is ignored and the base itself is the due date.
    return base;
}

// Carries base, tax and commission together, so the three totals are always built from the same
// prices and counts.
struct Amounts
{
    // Totals are summed up from a fresh Amounts, which counts on a new Currency being zero.
    Currency base;
    Currency tax;
    Currency comm;
};

Amounts pricesOf(const DataSet &detail, const char *prefix)
{
    // The prefix picks the price group by column name: "UNIT" reads UNITBASE, UNITTAX and
    // UNITCOMM. A new group needs all three columns.
    const QString p = QString::fromLatin1(prefix);
    return {detail.fieldByName(p + QStringLiteral("BASE")).asAmount(),
            detail.fieldByName(p + QStringLiteral("TAX")).asAmount(),
            detail.fieldByName(p + QStringLiteral("COMM")).asAmount()};
}

/// Takes the first free share of the database `SyncGuidNo` (any below 1) and answers its number; -1 when none is left.
qint64 takeInventoryShare(DataSet &shares, qint64 SyncGuidNo)
{
    // Each call starts from the top. Shares taken earlier are passed over because their quantity
    // is 0 by then.
    for (shares.first(); !shares.eof(); shares.next()) {
        if (shares.fieldByName(QStringLiteral("SHAREQTY")).asLargeInt() == 0)
            continue;
        // With SyncGuidNo 7, shares of database 7 are considered; with 0 or -1 the database is not
        // compared.
        if (SyncGuidNo >= 1 && shares.fieldByName(QStringLiteral("SYNCDBGUID_LINKNO")).asLargeInt() != SyncGuidNo)
            continue;
        shares.edit();
        // Marks the share as taken in the inventory's dataset, which is what keeps a second
        // traveler from getting the same one.
        shares.fieldByName(QStringLiteral("SHAREQTY")).setAsInteger(0);
        shares.post();
        return shares.fieldByName(QStringLiteral("INVENTORYINSTANCENO")).asLargeInt();
    }
    return -1;
}

} // namespace

// Fills the current reservation from the inventory record and its current detail row. The columns
// of the reservation are set without an edit() here, so the caller must have it in edit or insert
// mode, with its travelers already in place. The order matters: dates before due dates, prices
// before the post, the post before the provider, the provider before its segments and travelers.
// AdultCnt and ChildCnt affect prices in categories not priced by unit, and InvCount is used for
// categories 2 to 5.
void RescardCopier::WriteInventoryToResDataSet(int AdultCnt, int ChildCnt, int InvCount,
                                               GroupInventorySource &dmInventory,
                                               TdmNewRescardDefaultClient &dmNewRescardDefaults, qint64 SyncGuidNo)
{
    const TNewRescardDefaults &defaults = dmNewRescardDefaults.GetNewRescardDefaults();
    DataSet &inv = dmInventory.inventoryRecord();
    DataSet &detail = dmInventory.cdsInvDet();
    DataSet &items = dmInventory.cdsInvItem();
    DataSet &itin = dmInventory.cdsInvItin();
    DataSet &res = m_card.cdsResvtn();
    const int category = inv.fieldByName(RescardReservationCols::TRAVELCATEGORY_LINKNO).asInteger();
    // This choice runs through the whole method: where the shares are linked, how prices are
    // built, and which provider columns are filled.
    const bool perUnit = IsUnitPricedCategory(category);

    // 1. The reservation's own columns.
    for (QStringView column : {u"VENDOR_LINKNO", u"VENDORNAME", u"TRAVELCATEGORY_LINKNO", u"CONFIRMATIONNUMBER",
                               u"INVOICEREMARKS", u"AGENTREMARKS", u"STARTDATE", u"ENDDATE", u"GROUPID"})
        copyColumn(res, column, inv);
    copyColumn(res, RescardReservationCols::GROUPRATECODE, detail);
    // Needed before the due dates below, as one of their rules counts from this date.
    setDate(res, RescardReservationCols::RESDATE, QDate::currentDate());
    setEmpty(res, RescardReservationCols::RECORDLOCATOR);
    setText(res, RescardReservationCols::SOURCEOFBOOKING, copierText("Inventory"));
    setPositive(res, RescardReservationCols::DURATION, inv.fieldByName(RescardReservationCols::DURATION).asLargeInt());
    // Categories 2 to 5 record how many units were pulled; for others an old count is removed.
    if (category >= 2 && category <= 5)
        setNumber(res, RescardReservationCols::NOOFUNITS, InvCount);
    else
        setEmpty(res, RescardReservationCols::NOOFUNITS);
    // Counts the traveler rows, not AdultCnt plus ChildCnt, so the two can differ.
    setNumber(res, RescardReservationCols::NOOFPAX, m_card.cdsResvtnPass().recordCount());
    setNumber(res, RescardReservationCols::CHARGEDAS, perUnit ? 3 : 0);
    setNumber(res, RescardReservationCols::RESCONFSTATUS_LINKNO, 2);
    setText(res, RescardReservationCols::INVOICEOUTOFKSP, QStringLiteral("N"));
    // CopyReservation reads this "N" as well, and then skips its foreign currency checks for the
    // reservation.
    setText(res, RescardReservationCols::ALLOWMULTICURRENCY, QStringLiteral("N"));
    setNumber(res, RescardReservationCols::ITEMIZEPRINTOPTION, defaults.ItemPrintOption);
    // Zeroes TAX1 to TAX4; the amount of TAX1 is replaced by the total tax once the prices are
    // known.
    for (int i = 1; i <= 4; ++i) {
        setNumber(res, QStringLiteral("TAX%1AMT").arg(i), 0);
        setNumber(res, QStringLiteral("TAX%1RATE").arg(i), 0);
    }
    // Clears what an earlier state of the reservation may have left. Totals and due dates are in
    // the list because they are written again below, and a due date without a valid rule must end
    // up empty.
    for (ColumnName column : {RescardReservationCols::TOTALBASE,
                              RescardReservationCols::TOTALTAX,
                              RescardReservationCols::TOTALCOMMISSION,
                              RescardReservationCols::TOTALTAXPERCENT,
                              RescardReservationCols::TOTALCOMMPERCENT,
                              RescardReservationCols::INTER_LINKCODE,
                              RescardReservationCols::STATUS,
                              RescardReservationCols::DEPOSITDUEDATE,
                              RescardReservationCols::FINALPYMNTDUEDATE,
                              RescardReservationCols::TIDEWIRE_LINKNO,
                              RescardReservationCols::ISSUEDTHROUGHARC,
                              RescardReservationCols::VALIDAL,
                              RescardReservationCols::PRINTINDICATOR,
                              RescardReservationCols::INCLUDEGST,
                              RescardReservationCols::CLIENTGSTAMT,
                              RescardReservationCols::CLIENTGSTRATE,
                              RescardReservationCols::COMMGSTAMT,
                              RescardReservationCols::COMMGSTRATE,
                              RescardReservationCols::VENDORCURRENCY,
                              RescardReservationCols::VENDORBASEAMT,
                              RescardReservationCols::VENDORTAXAMT,
                              RescardReservationCols::VENDORTAXRATE,
                              RescardReservationCols::VENDORCOMMAMT,
                              RescardReservationCols::VENDORCOMMRATE,
                              RescardReservationCols::AGENCYCONVRATE,
                              RescardReservationCols::CLIENTCURRENCY,
                              RescardReservationCols::CLIENTCONVRATE,
                              RescardReservationCols::CLIENTBASEAMT,
                              RescardReservationCols::CLIENTTAXAMT,
                              RescardReservationCols::CLIENTTAXRATE,
                              RescardReservationCols::CLIENTCOMMAMT,
                              RescardReservationCols::CLIENTCOMMRATE})
        setEmpty(res, column);

    // 2. Due dates, each with its reminder.
    const QDate deposit = dueDate(inv.fieldByName(QStringLiteral("DEPOSITDUEREFERENCE")).asInteger(),
                                  inv.fieldByName(QStringLiteral("DEPOSITDUEPLUSMINUS")).asString(),
                                  inv.fieldByName(QStringLiteral("DEPOSITDUENOOFDAYS")).asInteger(), res,
                                  inv.fieldByName(QStringLiteral("VENDEPOSITPAYDATE")).asDateTime().date());
    // Without a valid date the column keeps the empty value it got above.
    if (deposit.isValid())
        setDate(res, RescardReservationCols::DEPOSITDUEDATE, deposit);
    const QDate finalPay = dueDate(inv.fieldByName(QStringLiteral("FINALPAYREFERENCE")).asInteger(),
                                   inv.fieldByName(QStringLiteral("FINALPAYPLUSMINUS")).asString(),
                                   inv.fieldByName(QStringLiteral("FINALPAYNOOFDAYS")).asInteger(), res,
                                   inv.fieldByName(QStringLiteral("VENFINALPAYDATE")).asDateTime().date());
    if (finalPay.isValid())
        setDate(res, RescardReservationCols::FINALPYMNTDUEDATE, finalPay);
    // The reminder is cached with the module's reminders for midnight of the due day; nothing is
    // created here.
    if (deposit.isValid())
        m_card.Reminders().CacheReminder(copierText("Deposit Due"), QDateTime(deposit, QTime(0, 0)));
    if (finalPay.isValid())
        m_card.Reminders().CacheReminder(copierText("Final Payment Due"), QDateTime(finalPay, QTime(0, 0)));

    // 3. Shares: one per traveler for unit pricing, one for the reservation otherwise.
    DataSet &shares = dmInventory.cdsInvInst();
    if (perUnit) {
        // Three travelers take three shares, and the link goes on the traveler row instead of the
        // reservation.
        for (m_card.cdsResvtnPass().first(); !m_card.cdsResvtnPass().eof(); m_card.cdsResvtnPass().next()) {
            const qint64 share = takeInventoryShare(shares, SyncGuidNo);
            m_card.cdsResvtnPass().edit();
            setNumber(m_card.cdsResvtnPass(), ResrvtnPassengersCols::INVENTORYINSTANCE_LINKNO, share);
            m_card.cdsResvtnPass().post();
        }
    } else {
        // One share covers the whole party, so the link sits on the reservation, which has not
        // been posted yet.
        setNumber(res, RescardReservationCols::INVENTORYINSTANCE_LINKNO, takeInventoryShare(shares, SyncGuidNo));
    }

    // 4. and 5. Itemized amounts and prices.
    DataSet &amounts = m_card.cdsResvtnAmt();
    // Old itemization is removed even if the inventory has none, so it cannot contradict the new
    // totals.
    deleteAllRows(amounts);
    // Read once before the loops; it also decides whether supplements get lines of their own.
    const bool hasItems = !items.isEmpty();
    auto copyItems = [&](int multiplier) {
        for (items.first(); !items.eof(); items.next()) {
            amounts.append();
            // Quantities are in hundredths, as the supplement lines show by writing 1 as 100. An
            // item of 100 with multiplier 2 becomes 200, while its base, tax and commission stay
            // per piece.
            setNumber(amounts, RescardAmountCols::QTY,
                      multiplier * items.fieldByName(QStringLiteral("QUANTITY")).asLargeInt());
            copyColumn(amounts, RescardAmountCols::DESCRIPTION, items);
            copyColumn(amounts, RescardAmountCols::PLUSMINUS, items);
            copyColumn(amounts, RescardAmountCols::TAXPERCENT, items);
            copyColumn(amounts, RescardAmountCols::COMMPERCENT, items);
            setMoney(amounts, RescardAmountCols::BASE, items.fieldByName(QStringLiteral("BASE")).asAmount());
            setMoney(amounts, RescardAmountCols::TAX, items.fieldByName(QStringLiteral("TAX")).asAmount());
            setMoney(amounts, RescardAmountCols::COMMISSION,
                     items.fieldByName(QStringLiteral("COMMISSION")).asAmount());
            // The line is for the party as a whole and names no traveler.
            setEmpty(amounts, RescardAmountCols::PASSENGER);
            setEmpty(amounts, RescardAmountCols::REMARKS);
            amounts.post();
        }
    };
    auto supplement = [&](const QString &description, qint64 count, const Amounts &a) {
        // Without items the reservation stays free of itemization; the supplement is still in the
        // totals, because add() runs separately.
        if (!hasItems)
            return;
        amounts.append();
        setText(amounts, RescardAmountCols::DESCRIPTION, description);
        // The count goes into the quantity and the amounts stay per person: two extra adults at
        // 300 give quantity 200 and base 300, while the total grows by 600.
        setNumber(amounts, RescardAmountCols::QTY, count * 100);
        setText(amounts, RescardAmountCols::PLUSMINUS, QStringLiteral("T"));
        setMoney(amounts, RescardAmountCols::BASE, a.base);
        setMoney(amounts, RescardAmountCols::TAX, a.tax);
        setMoney(amounts, RescardAmountCols::COMMISSION, a.comm);
        setNumber(amounts, RescardAmountCols::TAXPERCENT, 0);
        setNumber(amounts, RescardAmountCols::COMMPERCENT, 0);
        amounts.post();
    };

    Amounts total;
    if (perUnit) {
        // The unit price is taken once and is not multiplied by the number of travelers; the items
        // keep their own quantities for the same reason.
        total = pricesOf(detail, "UNIT");
        copyItems(1);
    } else {
        // Items are priced for one person and doubled from two adults on. Further adults are not
        // multiplied in, since they come as supplement lines.
        copyItems(AdultCnt < 2 ? 1 : 2);
        const Amounts perPerson = pricesOf(detail, "PERPERSON");
        // Adds to `total` by reference, so calls build on one another and their order does not
        // matter.
        auto add = [&total](const Amounts &a, qint64 times) {
            total.base += a.base * times;
            total.tax += a.tax * times;
            total.comm += a.comm * times;
        };
        // A single adult pays the per-person price plus the single supplement: 500 and 200 give a
        // base of 700.
        if (AdultCnt == 1) {
            const Amounts single = pricesOf(detail, "SINGLESUPP");
            add(perPerson, 1);
            add(single, 1);
            supplement(copierText("Single Supplement"), 1, single);
        } else if (AdultCnt == 2) {
            add(perPerson, 2);
        } else if (AdultCnt >= 3 && AdultCnt <= 5) {
            // The first two adults pay the per-person price, the rest the adult supplement. Four
            // adults at 500 and 300 give 2 x 500 + 2 x 300 = 1600.
            const Amounts adult = pricesOf(detail, "ADULTSUPP");
            add(perPerson, 2);
            add(adult, AdultCnt - 2);
            supplement(copierText("3rd/4th/5th Adult Supplement"), AdultCnt - 2, adult);
        }
        // Children come on top of whichever adult case applied: two at 150 add 300.
        if (ChildCnt > 0) {
            const Amounts child = pricesOf(detail, "CHILDSUPP");
            add(child, ChildCnt);
            supplement(copierText("Child Rate"), ChildCnt, child);
        }
    }
    setMoney(res, RescardReservationCols::TOTALBASE, total.base);
    setMoney(res, RescardReservationCols::TOTALTAX, total.tax);
    // The whole tax goes into the first slot. As the other three are 0, the four slots add up to
    // TOTALTAX.
    setMoney(res, RescardReservationCols::TAX1AMT, total.tax);
    setMoney(res, RescardReservationCols::TOTALCOMMISSION, total.comm);

    // 6. Post the reservation.
    res.post();

    // 7. The provider.
    DataSet &prov = m_card.cdsResvtnProv();
    // The reservation ends up with exactly one provider, whatever it had before.
    deleteAllRows(prov);
    prov.append();
    for (QStringView column :
         {RescardProviderCols::TRAVELCATEGORY_LINKNO, RescardProviderCols::STARTDATE, RescardProviderCols::ENDDATE,
          RescardProviderCols::SERVICEPROVIDERNAME, RescardProviderCols::SERVICEPROVIDERCODE})
        copyColumn(prov, column, inv);
    // The CALC columns are read from the posted reservation, so the provider carries the totals
    // just written.
    copyColumn(prov, RescardProviderCols::BASE, res, u"CALCTOTALBASE");
    copyColumn(prov, RescardProviderCols::TAX, res, u"CALCTOTALTAX");
    copyColumn(prov, RescardProviderCols::COMMISSION, res, u"CALCTOTALCOMM");
    copyColumn(prov, RescardProviderCols::AGENTREMARKS, detail);
    copyColumn(prov, RescardProviderCols::CLIENTFEEDBACK, detail, u"INVOICEREMARKS");
    setEmpty(prov, RescardProviderCols::DESCRIPTION);
    // Positions count here: writeAddress pairs this list with the inventory's column names by
    // index.
    const QStringView addressColumns[]
        = {u"ADDRLINE1", u"ADDRLINE2", u"ADDRCITY", u"ADDRSTATE", u"ADDRZIP", u"ADDRCOUNTRY", u"ADDRPHONE", u"ADDRFAX"};
    const QStringView flightColumns[]
        = {u"FLIGHTNO",       u"AIRCRAFTTYPE",    u"MEALSERVICE", u"FLIGHTLENGTH", u"CHECKINTIME",
           u"SEGMENTMILEAGE", u"AIRCRAFTLOCATOR", u"NOOFSTOPS",   u"MISCELLANEOUS"};
    // Everything that just some categories fill is emptied first, so the branches below need to
    // write no more than what applies to them.
    for (QStringView column : {RescardProviderCols::STARTTIME, RescardProviderCols::ENDTIME,
                               RescardProviderCols::TAXPERCENT, RescardProviderCols::COMMPERCENT,
                               RescardProviderCols::SORTITINBYDATE})
        setEmpty(prov, column);
    for (QStringView column : addressColumns)
        setEmpty(prov, column);
    for (QStringView column : flightColumns)
        setEmpty(prov, column);

    auto writeAddress = [&] {
        // Same order as addressColumns, though the inventory names most of these without the ADDR
        // prefix. Adding a column means changing both lists and the count of 8 in the loop.
        const QStringView from[]
            = {u"ADDRLINE1", u"ADDRLINE2", u"CITY", u"STATE", u"ZIP", u"COUNTRY", u"PHONE", u"FAX"};
        for (int i = 0; i < 8; ++i)
            copyColumn(prov, addressColumns[i], inv, from[i]);
    };
    // Puts the cursor on the first row, the one the unit-priced branch reads its times and cities
    // from.
    itin.first();
    const bool hasItinerary = !itin.isEmpty();
    if (perUnit) {
        // Among the unit-priced categories, this one alone takes the address; the others leave it
        // empty.
        if (category == 10)
            writeAddress();
        for (QStringView column : flightColumns)
            copyColumn(prov, column, inv);
        if (hasItinerary) {
            const QDateTime start = itin.fieldByName(QStringLiteral("STARTDATETIME")).asDateTime();
            const QDateTime end = itin.fieldByName(QStringLiteral("ENDDATETIME")).asDateTime();
            // A time alone sits on the first day of the calendar and gives no date.
            const QDate noDate(1899, 12, 30);
            // Replaces the date copied from the inventory only if the itinerary has a real one. A
            // start of 08:15 on that first calendar day leaves STARTDATE alone and still sets
            // STARTTIME below.
            if (start.isValid() && start.date() > noDate)
                setDate(prov, RescardProviderCols::STARTDATE, start.date());
            // Midnight is taken as "no time given", so STARTTIME stays empty for it.
            if (start.isValid() && start.time().msecsSinceStartOfDay() > 0)
                setDateTime(prov, RescardProviderCols::STARTTIME, start);
            if (end.isValid() && end.date() > noDate)
                setDate(prov, RescardProviderCols::ENDDATE, end.date());
            if (end.isValid() && end.time().msecsSinceStartOfDay() > 0)
                setDateTime(prov, RescardProviderCols::ENDTIME, end);
            // The first itinerary row stands for the provider as a whole; all rows, this one
            // included, become segments further down.
            copyColumn(prov, RescardProviderCols::DEPARTCITYCODE, itin, u"STARTCITYCODE");
            copyColumn(prov, RescardProviderCols::DEPARTCITYNAME, itin, u"STARTCITYNAME");
            copyColumn(prov, RescardProviderCols::CHECKINTERMINAL, itin, u"STARTTERMINAL");
            copyColumn(prov, RescardProviderCols::ARRIVECITYCODE, itin, u"ENDCITYCODE");
            copyColumn(prov, RescardProviderCols::ARRIVECITYNAME, itin, u"ENDCITYNAME");
            copyColumn(prov, RescardProviderCols::CHECKOUTTERMINAL, itin, u"ENDTERMINAL");
        }
        copyColumn(prov, RescardProviderCols::DESCRIPTION, detail);
    } else {
        writeAddress();
        // Categories 2 and 5 take their CATEGORY from the detail's MISC column, while category 4
        // has a CATEGORY column of its own.
        if (category == 2 || category == 5)
            copyColumn(prov, RescardProviderCols::CATEGORY, detail, u"MISC");
        if (category == 4) {
            copyColumn(prov, RescardProviderCols::CATEGORY, detail);
            copyColumn(prov, RescardProviderCols::SHIPDECK, detail, u"DECK");
            setText(prov, RescardProviderCols::SORTITINBYDATE,
                    defaults.CruiseItinByDate ? QStringLiteral("Y") : QStringLiteral("N"));
        }
        copyColumn(prov, RescardProviderCols::DESCRIPTION, detail);
        // Cities and terminals are a matter of the unit-priced branch, so here they are emptied
        // explicitly.
        for (QStringView column : {RescardProviderCols::DEPARTCITYCODE, RescardProviderCols::DEPARTCITYNAME,
                                   RescardProviderCols::CHECKINTERMINAL, RescardProviderCols::ARRIVECITYCODE,
                                   RescardProviderCols::ARRIVECITYNAME, RescardProviderCols::CHECKOUTTERMINAL})
            setEmpty(prov, column);
    }
    // Stays false for categories without a default in the switch, such as 4, which then print no
    // provider address.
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
    setText(prov, RescardProviderCols::PRINTPROVADDR, printAddress ? QStringLiteral("Y") : QStringLiteral("N"));
    // Segments and provider travelers hang below this row, so it is posted before any of them is
    // appended.
    prov.post();

    // 8. Segments.
    DataSet &segments = m_card.cdsProvItin();
    if (!hasItinerary) {
        // Even without an itinerary the provider gets one segment, spanning its own start and end
        // date.
        segments.append();
        copyColumn(segments, RescardSegmentCols::STARTDATETIME, prov, u"STARTDATE");
        copyColumn(segments, RescardSegmentCols::ENDDATETIME, prov, u"ENDDATE");
        for (QStringView column : {RescardSegmentCols::STARTCITY, RescardSegmentCols::STARTCITYNAME,
                                   RescardSegmentCols::ENDCITY, RescardSegmentCols::ENDCITYNAME,
                                   RescardSegmentCols::DESCRIPTION})
            setEmpty(segments, column);
        segments.post();
    } else {
        // Starts over from the first row, because the provider used it above without using it up.
        for (itin.first(); !itin.eof(); itin.next()) {
            segments.append();
            copyColumn(segments, RescardSegmentCols::STARTDATETIME, itin);
            copyColumn(segments, RescardSegmentCols::STARTCITY, itin, u"STARTCITYCODE");
            copyColumn(segments, RescardSegmentCols::STARTCITYNAME, itin);
            copyColumn(segments, RescardSegmentCols::ENDDATETIME, itin);
            copyColumn(segments, RescardSegmentCols::ENDCITY, itin, u"ENDCITYCODE");
            copyColumn(segments, RescardSegmentCols::ENDCITYNAME, itin);
            copyColumn(segments, RescardSegmentCols::DESCRIPTION, itin);
            segments.post();
        }
    }

    // 9. The provider's travelers.
    DataSet &provPass = m_card.cdsProvPass();
    // Links the provider to each traveler of the reservation, so the travelers must be complete
    // before this method is called.
    for (m_card.cdsResvtnPass().first(); !m_card.cdsResvtnPass().eof(); m_card.cdsResvtnPass().next()) {
        provPass.append();
        copyColumn(provPass, ResProvPassengersCols::RESCARDPASSENGER_LINKNO, m_card.cdsResvtnPass());
        // The detail's MISC value is the same for all travelers, whatever the category.
        copyColumn(provPass, ResProvPassengersCols::CLASSOFSERVICE, detail, u"MISC");
        for (ColumnName column :
             {ResProvPassengersCols::STATUS, ResProvPassengersCols::SEATNO, ResProvPassengersCols::SEATTYPE,
              ResProvPassengersCols::FAREBASIS, ResProvPassengersCols::SEGMENTFARE, ResProvPassengersCols::SEGMENTINFO,
              ResProvPassengersCols::CLASSOFSVCCODE})
            setEmpty(provPass, column);
        provPass.post();
    }
}
