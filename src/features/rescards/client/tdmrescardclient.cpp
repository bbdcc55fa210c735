/*
 * Holds a res card and its nested rows in a tree of cursors: travelers, destinations, attachments
 * and reservations under the card, then amounts, providers and travelers under each reservation,
 * and itinerary and travelers under each provider. Loading binds the first level, and the
 * after-open handlers bind the levels below. Insert handlers give new rows a temporary key, a link
 * to the current parent row and, where rows are ordered, the next sort number. Detail cursors
 * follow their parent's position, so code must stand on the right reservation and provider before
 * it reads or inserts.
 */
#include "features/rescards/client/tdmrescardclient.h"

#include "data/currency.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/profiles/client/tdmlocalattachmentdata.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/rescards/model/rescardstables.h"
#include "features/rescards/server/rescardmethods.h"
#include "features/settings/client/ksglobalsettings.h"
#include "platform/exception.h"

#include <QCoreApplication>

#include <algorithm>

// The attachment rows are the shared attachment table joined with the res card link.
namespace AttachmentCols = ProfilesTables::AttachmentCols;
namespace AttachmentRescardCols = RescardsTables::AttachmentRescardCols;
namespace ResProvPassengersCols = RescardsTables::ResProvPassengersCols;
namespace RescardAmountCols = RescardsTables::RescardAmountCols;
namespace RescardCols = RescardsTables::RescardCols;
namespace RescardDestinationCols = RescardsTables::RescardDestinationCols;
namespace RescardMoreFieldCols = RescardsTables::RescardMoreFieldCols;
namespace RescardPassengersCols = RescardsTables::RescardPassengersCols;
namespace RescardProviderCols = RescardsTables::RescardProviderCols;
namespace RescardReservationCols = RescardsTables::RescardReservationCols;
namespace RescardSegmentCols = RescardsTables::RescardSegmentCols;
namespace ResrvtnPassengersCols = RescardsTables::ResrvtnPassengersCols;

namespace {

/// Keeps the reservations' controls disabled for a walk.
class ControlsDisabled
{
public:
    explicit ControlsDisabled(DataSet &dataSet)
        : m_dataSet(dataSet)
    {
        // The destructor enables the controls again on every way out of the scope, including a
        // return from inside a loop or an exception.
        m_dataSet.disableControls();
    }
    ~ControlsDisabled() { m_dataSet.enableControls(); }
    ControlsDisabled(const ControlsDisabled &) = delete;
    ControlsDisabled &operator=(const ControlsDisabled &) = delete;

private:
    DataSet &m_dataSet;
};

/// The highest SORTNO of every row of `dataSet`, at least `max`.
int raiseToMaxSortNo(DataSet &dataSet, int max)
{
    // The walk leaves the cursor past the last row, so the caller has to position it again.
    // Starting from 4 with rows 2, 7 and 5 it returns 7; an empty dataset returns 4.
    for (dataSet.first(); !dataSet.eof(); dataSet.next())
        max = std::max(max, dataSet.fieldByName(QStringLiteral("SORTNO")).asInteger());
    return max;
}

void buildStructure(DataSet &dataSet, const char *name, const FieldDefs &defs)
{
    dataSet.setName(QString::fromLatin1(name));
    // The dataset is closed before its field definitions are replaced, and createDataSet then
    // builds it from the new ones.
    dataSet.close();
    dataSet.setFieldDefs(defs);
    dataSet.createDataSet();
}

} // namespace

TdmRescardClient::TdmRescardClient(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDSEditProvider(ParamDMAppServerClient)
{
    m_cdsResPass.setName(QStringLiteral("cdsResPass"));
    m_cdsMoreField.setName(QStringLiteral("cdsMoreField"));
    m_cdsDest.setName(QStringLiteral("cdsDest"));
    m_cdsAttach.setName(QStringLiteral("cdsAttach"));
    m_cdsResvtn.setName(QStringLiteral("cdsResvtn"));
    m_cdsResvtnPass.setName(QStringLiteral("cdsResvtnPass"));
    m_cdsResvtnAmt.setName(QStringLiteral("cdsResvtnAmt"));
    m_cdsResvtnMF.setName(QStringLiteral("cdsResvtnMF"));
    m_cdsResvtnProv.setName(QStringLiteral("cdsResvtnProv"));
    m_cdsProvItin.setName(QStringLiteral("cdsProvItin"));
    m_cdsProvPass.setName(QStringLiteral("cdsProvPass"));
    m_cdsRescardTot.setName(QStringLiteral("cdsRescardTot"));

    // The second column of each of these indexes breaks ties, so rows with the same SORTNO still
    // keep a fixed order.
    m_cdsResvtn.setIndexFieldNames(QStringLiteral("SORTNO;RESERVATIONNO"));
    m_cdsResvtnAmt.setIndexFieldNames(QStringLiteral("SORTNO;AMOUNTNO"));
    m_cdsResvtnProv.setIndexFieldNames(QStringLiteral("SORTNO;PROVIDERNO"));
    m_cdsProvItin.setIndexFieldNames(QStringLiteral("SORTNO;SEGMENTNO"));
    m_cdsRescardTot.setIndexFieldNames(QStringLiteral("SORT"));

    // Structures and handlers are in place before any dataset is bound, so the first load already
    // runs the after-open handlers.
    buildStructures();
    installHandlers();

    // The helpers receive this module by reference and are made last, when the cursors have their
    // names, indexes and handlers.
    m_totals = std::make_unique<RescardTotals>(*this);
    m_travelers = std::make_unique<RescardTravelers>(*this);
    m_reminders = std::make_unique<RescardReminders>(*this);
    m_attachments = std::make_unique<RescardAttachments>(*this);
    m_printRemarks = std::make_unique<RescardPrintRemarks>(*this);
    m_pnrWriter = std::make_unique<RescardPnrWriter>(*this);
    m_copier = std::make_unique<RescardCopier>(*this);
}

QStringList TdmRescardClient::TakePnrCutTexts()
{
    return m_pnrWriter->TakeCutTexts();
}

QString TdmRescardClient::TakePnrCutNotice()
{
    // Nothing cut gives an empty string, so a caller can test the result before showing it.
    // Otherwise the heading is followed by one cut text per line.
    const QStringList cut = TakePnrCutTexts();
    if (cut.isEmpty())
        return {};
    return QCoreApplication::translate("TdmRescardClient", "Some texts of the imported booking were longer than their "
                                                           "fields and were cut:")
           + u'\n' + cut.join(u'\n');
}

TdmRescardClient::~TdmRescardClient() = default;

RescardClientServices &TdmRescardClient::RequiredServices() const
{
    // Code that cannot work without the services calls this and gets an exception instead of a
    // null pointer.
    if (!m_services)
        throw Exception(QStringLiteral("TdmRescardClient: no services were handed in"));
    return *m_services;
}

std::unique_ptr<TdmBaseDataSnap> TdmRescardClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmServerRescard>();
}

void TdmRescardClient::PrepareQuery()
{
    // The base class prepares the query first and the parameter is set on the result, so every
    // prepared query carries it.
    TDMBaseLocalDSEditProvider::PrepareQuery();
    SetBooleanParam(QStringLiteral("logView"), true);
}

void TdmRescardClient::buildStructures()
{
    // This scratch dataset is not bound to a nested field, so its columns are declared here: three
    // whole-number keys and two one-character flags.
    FieldDefs invoiceUpdates;
    for (const char *key : {"RESVTNNO", "INVOICENO", "BOOKNO"})
        invoiceUpdates.add(QString::fromLatin1(key), ftLargeint);
    for (const char *flag : {"HASVENDORPAY", "ISCANCELLED"})
        invoiceUpdates.add(QString::fromLatin1(flag), ftString, 1);
    buildStructure(m_cdsInvUpdate, "cdsInvUpdate", invoiceUpdates);

    // The scratch copies hold what the provider-level cursors hold, the traveler's name included.
    FieldDefs travelers = declaredFieldDefs(RescardsTables::ResProvPassengers);
    const ColumnDecl &name = RescardsTables::RescardPassengers.column(u"PASSNAME");
    travelers.add(name.columnName(), name.fieldType(), name.size);
    buildStructure(m_cdsTProvPass, "cdsTProvPass", travelers);
    buildStructure(m_cdsTProvItin, "cdsTProvItin", declaredFieldDefs(RescardsTables::RescardSegment));
}

void TdmRescardClient::installHandlers()
{
    // A new row carries a temporary key until the server gives it a generator key, and the
    // key of the row it belongs to, so the server can link it on save.
    auto keyAndLink = [](DataSet &row, ColumnName keyColumn, ColumnName linkColumn, qint64 link) {
        row.fieldByName(keyColumn).setAsLargeInt(GetNextTempRecNo());
        row.fieldByName(linkColumn).setAsLargeInt(link);
    };
    // Both keys are read when a row is inserted, not when the handlers are installed, so a new
    // detail row links to whichever reservation or provider the cursor stands on at that moment.
    auto reservationKey
        = [this] { return m_cdsResvtn.fieldByName(RescardReservationCols::RESERVATIONNO).asLargeInt(); };
    auto providerKey = [this] { return m_cdsResvtnProv.fieldByName(RescardProviderCols::PROVIDERNO).asLargeInt(); };
    auto flag = [](DataSet &row, ColumnName column, const char *value) {
        row.fieldByName(column).setAsString(QString::fromLatin1(value));
    };

    m_cdsResPass.setAfterInsert([this, keyAndLink](DataSet &row) {
        keyAndLink(row, RescardPassengersCols::RESCARDPASSENGERNO, RescardPassengersCols::RESCARD_LINKNO,
                   GetRescardNo());
    });
    m_cdsMoreField.setAfterInsert([this, keyAndLink](DataSet &row) {
        keyAndLink(row, RescardMoreFieldCols::RESCARDMOREFIELDNO, RescardMoreFieldCols::RESCARD_LINKNO, GetRescardNo());
    });
    m_cdsDest.setAfterInsert([this, keyAndLink](DataSet &row) {
        keyAndLink(row, RescardDestinationCols::RESCARDDESTINATIONNO, RescardDestinationCols::RESCARD_LINKNO,
                   GetRescardNo());
    });
    m_cdsAttach.setAfterInsert([this, keyAndLink](DataSet &row) {
        keyAndLink(row, AttachmentCols::AttachNo, AttachmentRescardCols::RESCARD_LINKNO, GetRescardNo());
        // Without a database session the agency link is left as it is and the insert still goes
        // through.
        if (TBaseDatabaseDataModule *session = GetLocalDBConnection())
            row.fieldByName(AttachmentRescardCols::AGENCY_LINKNO).setAsLargeInt(session->AgencyNo());
    });
    m_cdsResvtn.setAfterInsert([this, keyAndLink, flag](DataSet &row) {
        keyAndLink(row, RescardReservationCols::RESERVATIONNO, RescardReservationCols::RESCARD_LINKNO, GetRescardNo());
        row.fieldByName(RescardReservationCols::RESCONFSTATUS_LINKNO).setAsInteger(2);
        flag(row, RescardReservationCols::TIDEWIRECREATED, "N");
        flag(row, RescardReservationCols::CCDATAMASKED, "N");
        Field &category = row.fieldByName(RescardReservationCols::TRAVELCATEGORY_LINKNO);
        // The category becomes -1 only when it is still null, so a value the row already has is
        // kept.
        if (category.isNull())
            category.setAsInteger(-1);
        // The counter is raised before it is used: with a highest number of 7 the new reservation
        // gets 8. A cancelled insert does not give its number back, so gaps can occur.
        row.fieldByName(RescardReservationCols::SORTNO).setAsInteger(++m_maxReservationSortNo);
    });
    m_cdsResvtnPass.setAfterInsert([keyAndLink, reservationKey](DataSet &row) {
        keyAndLink(row, ResrvtnPassengersCols::RESRVTNPASSENGERNO, ResrvtnPassengersCols::RESERVATION_LINKNO,
                   reservationKey());
    });
    m_cdsResvtnAmt.setAfterInsert([this, keyAndLink, reservationKey, flag](DataSet &row) {
        keyAndLink(row, RescardAmountCols::AMOUNTNO, RescardAmountCols::RESERVATION_LINKNO, reservationKey());
        flag(row, RescardAmountCols::PRINTREMONINV, "N");
        // This counter is shared by the amounts of all reservations, so numbers within one
        // reservation rise but need not be consecutive.
        row.fieldByName(RescardAmountCols::SORTNO).setAsInteger(++m_maxItemizeSortNo);
    });
    m_cdsResvtnMF.setAfterInsert([keyAndLink, reservationKey](DataSet &row) {
        keyAndLink(row, RescardMoreFieldCols::RESCARDMOREFIELDNO, RescardMoreFieldCols::RESERVATION_LINKNO,
                   reservationKey());
    });
    m_cdsResvtnProv.setAfterInsert([this, keyAndLink, reservationKey, flag](DataSet &row) {
        keyAndLink(row, RescardProviderCols::PROVIDERNO, RescardProviderCols::RESERVATION_LINKNO, reservationKey());
        // "0" marks a departure city that was never entered.
        flag(row, RescardProviderCols::DEPARTCITYCODE, "0");
        flag(row, RescardProviderCols::PRINTPROVADDR, "N");
        flag(row, RescardProviderCols::SORTITINBYDATE, "N");
        // Base and tax start at zero instead of null.
        row.fieldByName(RescardProviderCols::BASE).setAsCurrency(Currency());
        row.fieldByName(RescardProviderCols::TAX).setAsCurrency(Currency());
        row.fieldByName(RescardProviderCols::SORTNO).setAsInteger(++m_maxProviderSortNo);
    });
    m_cdsProvItin.setAfterInsert([this, keyAndLink, providerKey](DataSet &row) {
        keyAndLink(row, RescardSegmentCols::RESCARDSEGMENTNO, RescardSegmentCols::PROVIDER_LINKNO, providerKey());
        row.fieldByName(RescardSegmentCols::SORTNO).setAsInteger(++m_maxItinerarySortNo);
    });
    m_cdsProvPass.setAfterInsert([keyAndLink, providerKey](DataSet &row) {
        keyAndLink(row, ResProvPassengersCols::PROVPASSENGERNO, ResProvPassengersCols::PROVIDER_LINKNO, providerKey());
    });

    // The nested datasets are bound again whenever their parent opens, because their fields belong
    // to the parent's current structure.
    m_cdsResvtn.setAfterOpen([this](DataSet &) { reservationsOpened(); });
    m_cdsResvtnProv.setAfterOpen([this](DataSet &) { providersOpened(); });
    // This runs before the delete, while the reservation's number can still be read from the row.
    m_cdsResvtn.setBeforeDelete([this](DataSet &) { reservationDeleting(); });
}

// ---------------------------------------------------------------------------
// Loading

qint64 TdmRescardClient::LoadResCard(qint64 RecNo)
{
    // The record is loaded before the cursors are bound, since the nested fields belong to the
    // main dataset. Binding the reservations opens them, which runs reservationsOpened and so
    // binds the deeper levels too.
    const qint64 key = LoadRecord(RecNo, QStringLiteral("RecNo"), true);
    DataSet &main = GetMainQueryDataset();
    const std::pair<DataSet *, const char *> bindings[] = {
        {&m_cdsResPass, "RespassQuery"}, {&m_cdsMoreField, "MoreFieldQuery"}, {&m_cdsDest, "DestQuery"},
        {&m_cdsAttach, "AttachmentQuery"}, {&m_cdsResvtn, "ResvtnQuery"}};
    for (const auto &[dataSet, nestedField] : bindings)
        dataSet->setDataSetField(&main.fieldByName(QString::fromLatin1(nestedField)));
    return key;
}

qint64 TdmRescardClient::NewResCard()
{
    // The same load as for an existing card is used, so a new card has all its cursors bound. The
    // returned key is then written into the row, and GetRescardNo gives it to the rows inserted
    // below.
    const qint64 key = LoadResCard(NewGeneratorRecNo);
    DataSet &main = GetMainQueryDataset();
    main.fieldByName(RescardCols::RESCARDNO).setAsLargeInt(key);
    // Its create date is the server's, written when it is saved.
    main.fieldByName(RescardCols::USEPROFBILLTO).setAsString(QStringLiteral("N"));
    main.fieldByName(RescardCols::USEPROFSHIPTO).setAsString(QStringLiteral("N"));
    main.fieldByName(RescardCols::STATUS).setAsInteger(0);
    main.fieldByName(RescardCols::ALLOWTRACKFOREIGNCURR).setAsString(QStringLiteral("N"));
    return key;
}

qint64 TdmRescardClient::mainKey(QStringView column) const
{
    // The main dataset is the server module's while connected; a closed one has no res card.
    auto *self = const_cast<TdmRescardClient *>(this);
    DataSet &main = self->GetMainQueryDataset();
    // A result of 0 therefore means that no res card is open; callers need no check of their own
    // before asking.
    if (!main.isActive())
        return 0;
    return main.fieldByName(column).asLargeInt();
}

qint64 TdmRescardClient::GetRescardNo() const
{
    return mainKey(RescardCols::RESCARDNO);
}

qint64 TdmRescardClient::GetProfileNo() const
{
    return mainKey(RescardCols::PROFILE_LINKNO);
}

void TdmRescardClient::providersOpened()
{
    // The itinerary and the provider's travelers are nested in the provider row, so they can be
    // bound only once the providers are open.
    m_cdsProvItin.setDataSetField(&m_cdsResvtnProv.fieldByName(QStringLiteral("ProvItinQuery")));
    m_cdsProvPass.setDataSetField(&m_cdsResvtnProv.fieldByName(QStringLiteral("ProvPassQuery")));
}

void TdmRescardClient::reservationsOpened()
{
    // The details are bound before the walk below, which reads the amounts, providers and
    // itineraries through them.
    const std::pair<DataSet *, const char *> bindings[] = {{&m_cdsResvtnPass, "ResvtnPassQuery"},
                                                           {&m_cdsResvtnAmt, "ResvtnAmtQuery"},
                                                           {&m_cdsResvtnProv, "ResvtnProvQuery"},
                                                           {&m_cdsResvtnMF, "ResvtnMFQuery"}};
    for (const auto &[dataSet, nestedField] : bindings)
        dataSet->setDataSetField(&m_cdsResvtn.fieldByName(QString::fromLatin1(nestedField)));

    // The counters start again at 0 for each opened card, so numbers from the card shown before do
    // not carry over.
    m_maxReservationSortNo = 0;
    m_maxProviderSortNo = 0;
    m_maxItinerarySortNo = 0;
    m_maxItemizeSortNo = 0;
    m_resvnSavePointBeforeAddInsurance = 0;

    // The counters are maxima over the whole res card, so new rows under any reservation or
    // provider sort after every existing one.
    {
        // The inner scope ends after the cursors are back on their first rows, so the controls are
        // enabled only then and do not follow the walk.
        ControlsDisabled quiet(m_cdsResvtn);
        for (m_cdsResvtn.first(); !m_cdsResvtn.eof(); m_cdsResvtn.next()) {
            m_maxReservationSortNo
                = std::max(m_maxReservationSortNo, m_cdsResvtn.fieldByName(RescardReservationCols::SORTNO).asInteger());
            m_maxItemizeSortNo = raiseToMaxSortNo(m_cdsResvtnAmt, m_maxItemizeSortNo);
            // The providers shown are those of the reservation the outer loop stands on, and the
            // itinerary rows those of the current provider. If one reservation has providers 1 and
            // 2 and another has 5, the counter ends at 5 and the next provider gets 6 under
            // either.
            for (m_cdsResvtnProv.first(); !m_cdsResvtnProv.eof(); m_cdsResvtnProv.next()) {
                m_maxProviderSortNo = std::max(m_maxProviderSortNo,
                                               m_cdsResvtnProv.fieldByName(RescardProviderCols::SORTNO).asInteger());
                m_maxItinerarySortNo = raiseToMaxSortNo(m_cdsProvItin, m_maxItinerarySortNo);
            }
        }
        m_cdsResvtn.first();
        // With one reservation first() does not move, so the detail cursors would stay where
        // the walk left them.
        for (DataSet *detail : {&m_cdsResvtnPass, &m_cdsResvtnAmt, &m_cdsResvtnMF, &m_cdsResvtnProv,
                                &m_cdsProvItin, &m_cdsProvPass})
            detail->first();
    }
}

void TdmRescardClient::reservationDeleting()
{
    // Without global settings there is no copy mark to clear.
    if (!m_globalSettings)
        return;
    // When the deleted reservation is the one marked for copying, the mark is cleared so that a
    // later paste does not look for a row that is gone. A mark on another table or reservation
    // stays.
    if (m_globalSettings->CopyTable == TCopyTable::ctResCardReservation
        && m_globalSettings->CopyRecNo == m_cdsResvtn.fieldByName(RescardReservationCols::RESERVATIONNO).asLargeInt()) {
        m_globalSettings->CopyTable = TCopyTable::ctNone;
        m_globalSettings->CopyRecNo = -1;
    }
}

// ---------------------------------------------------------------------------
// Sort numbers

bool TdmRescardClient::moveRow(DataSet &dataSet, bool up)
{
    // A closed dataset or a single row has nothing to swap with, so false is returned and no row
    // is edited.
    if (!dataSet.isActive() || dataSet.recordCount() <= 1)
        return false;
    if (up ? dataSet.bof() : dataSet.eof())
        return false;

    const QString sortNo = QStringLiteral("SORTNO");
    // The bookmark finds the moved row again after the cursor has gone to its neighbour. Both
    // numbers are read before either is written; otherwise one would be lost.
    const Bookmark moved = dataSet.bookmark();
    const int a = dataSet.fieldByName(sortNo).asInteger();
    if (up)
        dataSet.prior();
    else
        dataSet.next();
    // On the first (last) row the step stays put: both writes then give the row its own number.
    const int b = dataSet.fieldByName(sortNo).asInteger();
    // The neighbour takes the moved row's number first. Moving the row numbered 4 up past 3 gives
    // the neighbour 4, and after the jump back the moved row gets 3. Because the datasets are
    // indexed on SORTNO, posting also changes the display order.
    dataSet.edit();
    dataSet.fieldByName(sortNo).setAsInteger(a);
    dataSet.post();
    dataSet.gotoBookmark(moved);
    dataSet.edit();
    dataSet.fieldByName(sortNo).setAsInteger(b);
    dataSet.post();
    return true;
}

bool TdmRescardClient::MoveUpSegment()
{
    const bool moved = moveRow(m_cdsProvItin, true);
    // The flag is set only when moveRow reports a move, and it is not cleared here when the move
    // is refused.
    if (moved)
        ItinerarySorted = true;
    return moved;
}

bool TdmRescardClient::MoveDownSegment()
{
    const bool moved = moveRow(m_cdsProvItin, false);
    if (moved)
        ItinerarySorted = true;
    return moved;
}

bool TdmRescardClient::MoveUpProvider()
{
    return moveRow(m_cdsResvtnProv, true);
}

bool TdmRescardClient::MoveDownProvider()
{
    return moveRow(m_cdsResvtnProv, false);
}

bool TdmRescardClient::MoveAmount(bool moveup)
{
    return moveRow(m_cdsResvtnAmt, moveup);
}

void TdmRescardClient::RenumberSort(DataSet &DataSet, const QString &SortNoName)
{
    // Renumbering in an index on the sort column moves each posted row; walk a fixed list instead.
    std::vector<Bookmark> rows;
    // The bookmarks are taken in the current order, and that order decides the new numbers: rows
    // numbered 2, 2 and 9 become 1, 2 and 3.
    for (DataSet.first(); !DataSet.eof(); DataSet.next())
        rows.push_back(DataSet.bookmark());
    int number = 0;
    for (const Bookmark &row : rows) {
        DataSet.gotoBookmark(row);
        DataSet.edit();
        DataSet.fieldByName(SortNoName).setAsInteger(++number);
        DataSet.post();
    }
    // The cursor ends past the last row, as after a plain walk, so callers must position it before
    // they read a row.
    DataSet.last();
    DataSet.next();
}

bool TdmRescardClient::ScrollToReservation(qint64 reservationno)
{
    // When the cursor is already on the reservation nothing moves, so the detail cursors keep
    // their places.
    if (!m_cdsResvtn.isEmpty() && m_cdsResvtn.fieldByName(RescardReservationCols::RESERVATIONNO).asLargeInt()
        == reservationno)
        return true;
    // A hit returns from inside the loop and leaves the cursor on the found row, with the controls
    // enabled again by the guard. Without a hit the cursor stands past the last row and the result
    // is false, so the former position is lost.
    ControlsDisabled quiet(m_cdsResvtn);
    for (m_cdsResvtn.first(); !m_cdsResvtn.eof(); m_cdsResvtn.next()) {
        if (m_cdsResvtn.fieldByName(RescardReservationCols::RESERVATIONNO).asLargeInt() == reservationno)
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// The save point taken before insurance is added

void TdmRescardClient::UpdateResvnSavePointBeforeAddInsurance()
{
    // A later call replaces the earlier save point; only the latest one is kept.
    m_resvnSavePointBeforeAddInsurance = m_cdsResvtn.savePoint();
}

void TdmRescardClient::RestoreResvnSavePointBeforeAddInsurance()
{
    // Restoring undoes the reservation changes made since the save point. The value then becomes
    // -1, so a second restore does nothing until a new save point is taken.
    if (m_resvnSavePointBeforeAddInsurance >= 0)
        m_cdsResvtn.restoreSavePoint(m_resvnSavePointBeforeAddInsurance);
    m_resvnSavePointBeforeAddInsurance = -1;
}

// ---------------------------------------------------------------------------
// The res card services of the server module

void TdmRescardClient::DeleteRescard(qint64 RescardNo)
{
    // The number goes to the server as it is given. This method does not itself close or
    // reposition the loaded cursors.
    call(RescardMethods::DeleteRescard, RescardNo);
}

bool TdmRescardClient::IsReservationInvoiced(qint64 ReservationNo)
{
    return call(RescardMethods::IsReservationInvoiced, ReservationNo);
}

qint64 TdmRescardClient::GetRescardLinkNoFromReservation(qint64 ReservationNo)
{
    // The reservation is looked up by the server, so it need not belong to the res card that is
    // loaded here.
    return call(RescardMethods::GetRescardLinkNoFromReservation, ReservationNo);
}

void TdmRescardClient::DoDummyRescardUpdate(qint64 RescardNo)
{
    call(RescardMethods::DoDummyRescardUpdate, RescardNo);
}

qint64 TdmRescardClient::CountDepartedRescards()
{
    // This call and the next take no key and read no cursor here, so they do not depend on the
    // loaded res card.
    return call(RescardMethods::CountDepartedRescards);
}

qint64 TdmRescardClient::UpdateDepartedRescards()
{
    return call(RescardMethods::UpdateDepartedRescards);
}

QString TdmRescardClient::ViewDepositCardNumber(qint64 ReservationNo, qint64 CardNo)
{
    // Both numbers have the same type, so the compiler would not notice a swap: the reservation
    // comes first, then the card.
    return call(RescardMethods::ViewDepositCardNumber, ReservationNo, CardNo);
}
