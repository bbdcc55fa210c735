/*
 * Loads, saves and deletes one res card together with its tree of nested rows, all driven by the
 * field definitions built in CreateVelorFieldDefs. ExecuteMainQuery reads the res card row first
 * and then one nested set per statement, parents before children. On a save, hooks hung on the
 * definitions stamp rows, give passengers their keys before the links to them are written,
 * encipher payment numbers and keep the attachment links. m_applyingRescard carries the res card's
 * key from a reservation to its user-defined values. A delete arriving in a delta and one asked
 * for by number both end in InternalDeleteRecord.
 */
#include "features/rescards/server/tdmservernewrescard.h"

#include "platform/exception.h"

#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/model/profilestables.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/rescards/model/rescardstables.h"
#include "features/rescards/server/rescardchecks.h"
#include "server/parameterbinder.h"
#include "server/readrights.h"
#include "server/recordstamps.h"
#include "server/writerights.h"

namespace AttachmentCols = ProfilesTables::AttachmentCols;
namespace AttachmentRescardCols = RescardsTables::AttachmentRescardCols;
namespace PassengerCols = ProfilesTables::PassengerCols;

namespace {

const QString RescardKey = RescardsTables::RescardCols::RESCARDNO;
const QString ReservationKey = RescardsTables::RescardReservationCols::RESERVATIONNO;
const QString ResPassKey = RescardsTables::RescardPassengersCols::RESCARDPASSENGERNO;
// The same column name occurs in both passenger link tables, under reservations and under
// providers, so rekeyNewPassengers can treat the two alike.
const QString ResPassLink = RescardsTables::ResrvtnPassengersCols::RESCARDPASSENGER_LINKNO;
const QString PaymentNumber = RescardsTables::RescardReservationCols::PAY1CHECKCCNO;
const QString PaymentMethod = RescardsTables::RescardReservationCols::PAY1PAYMETHOD_LINKNO;
// Rows read by a traveler's or a res card's key; names from the traveler record when there is one.
const QString PassengerJoin = QStringLiteral("left join Passenger P on P.PassengerNo=RPa.Passenger_LinkNo and "
                                             "P.Agency_LinkNo=RPa.Agency_LinkNo");
// Expects the statement to call ResCardReservation RR; loads that do not start from reservations
// spell out their own condition.
const QString RescardWhere =
    QStringLiteral("RR.ResCard_LinkNo=:RecNo and RR.Agency_LinkNo=:Agency_LinkNo");

// Adds to the flags a field already has, so what addTable set stays in force. The field must have
// been declared before, because the result of FindField is used without a test.
void addFlags(TVelorFieldDefs &defs, const QString &name, TVelorFieldFlagsSet flags)
{
    TVelorFieldDef &def = *defs.FindField(name);
    def.SetFlags(def.Flags() | flags);
}

/**
 * Declares the columns of `table` in `defs` as the update framework knows
 * them; `linkColumn` names the parent's key and is filled from it. Columns
 * in `leftOut` are not the record's.
 */
void addTable(TVelorFieldDefs &defs, const TableDecl &table, const QString &alias, const QString &linkColumn = {},
              TVelorFieldDef *parentKey = nullptr, const QStringList &leftOut = {})
{
    // The alias must be the one the load statement gives the table, since the generated column
    // list is placed in that statement.
    defs.SetTableName(table.tableName());
    defs.SetDeclaredTable(&table);
    defs.SetTableAlias(alias);
    for (const ColumnDecl &column : table.columns) {
        const QString name = column.columnName();
        if (leftOut.contains(name, Qt::CaseInsensitive))
            continue;
        // The link to the parent becomes a relation, so a child of a newly inserted parent takes
        // over the key the parent was given. It is handled before the switch, so the column is not
        // declared a second time as a plain number.
        if (parentKey && name.compare(linkColumn, Qt::CaseInsensitive) == 0) {
            defs.AddRelation(name, *parentKey);
            continue;
        }
        switch (column.kind) {
        case ColumnKind::Key:
            // A key with a generator gets its number from there; one without is declared as a
            // plain 64-bit primary key.
            if (column.generator)
                defs.AddGeneratorField(name, QString::fromLatin1(column.generator));
            else
                defs.Add(name, ftLargeint, tffPKField);
            break;
        case ColumnKind::Agency:
            // The agency is written when the row is inserted and not changed later; being hidden,
            // it is also among the columns that loadLevels excludes from the result.
            defs.Add(name, ftLargeint, tffInsertOnly | tffHidden);
            break;
        case ColumnKind::Flag:
            defs.AddYNField(name);
            break;
        case ColumnKind::Text:
        case ColumnKind::Code:
            defs.AddString(name, column.size);
            break;
        default:
            // Remaining kinds keep their declared type; the money unit is passed on with them.
            defs.Add(name, column.fieldType()).setMoneyUnit(column.unit);
            break;
        }
    }
}

/// A column filled by the load statement from another table; never written.
void addReadOnly(TVelorFieldDefs &defs, const QString &name, FieldType type, qint32 size, const QString &sql)
{
    // A positive size declares a text and `type` is then ignored: VENDORNAME with 150 becomes a
    // string, while PASSENGER_LINKNO with 0 is declared by its type, ftLargeint.
    TVelorFieldDef &def = size > 0 ? defs.AddString(name, size, QString(), sql) : defs.Add(name, type, QString(), sql);
    def.SetFlags(def.Flags() | tffSelectOnly);
}

} // namespace

// Creates the write queries up front. The attachment statements get their SQL in AfterCreateHook,
// the dummy update gets its own here.
TdmServerNewRescard::TdmServerNewRescard()
    : m_dummyUpdateQuery(CreateWriteQuery(QStringLiteral("DummyUpdateQuery")))
    , m_insertAttachmentRescard(CreateWriteQuery(QStringLiteral("InsertAttachmentRescard")))
    , m_deleteAttachmentRescard(CreateWriteQuery(QStringLiteral("DeleteAttachmentRescard")))
    , m_deleteUnlinkedAttachment(CreateWriteQuery(QStringLiteral("DeleteUnlinkedAttachment")))
    , m_checks([this](const QString &name, ServerQuery::TransactionKind kind) -> ServerQuery & {
        // The checks create their queries through this module, so they run on its connection
        // handling and not on one of their own.
        return CreateQuery(name, kind);
    })
{
    // The dummy update marks the row and nothing else; limited to the session's agency like every statement.
    m_dummyUpdateQuery.setSql(QStringLiteral(
        "UPDATE RESCARD SET DATECHANGEFLAG=1 WHERE RESCARDNO=:RESCARDNO AND AGENCY_LINKNO=:AGENCY_LINKNO"));
}

TdmServerNewRescard::~TdmServerNewRescard() = default;

// Builds the tree from the top down, because a child's relation needs the key field of a parent
// that is already declared. The names given to the child sets are also the dataset field names
// that the load and save code looks up, so renaming one means changing it there too.
void TdmServerNewRescard::CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs)
{
    using namespace RescardsTables;
    TdmServerBaseUpdateDataset::CreateVelorFieldDefs(fieldDefs);
    fieldDefs.SetName(QStringLiteral("resCard"));
    fieldDefs.SetFlags(tdfInsert | tdfUpdate | tdfDelete);
    // DATECHANGEFLAG is the dummy update's alone.
    addTable(fieldDefs, Rescard, QStringLiteral("R"), {}, nullptr, {QStringLiteral("DATECHANGEFLAG")});
    addFlags(fieldDefs, RescardCols::PROFILE_LINKNO, tffRequired);
    // Held as a reference because the attachments, passengers, reservations, destinations and
    // user-defined values below all take their link from this key.
    TVelorFieldDef &rescardKey = *fieldDefs.FindField(RescardKey);

    TVelorFieldDefs &attachment = fieldDefs.AddChild(QStringLiteral("attachment"));
    addTable(attachment, ProfilesTables::Attachment, QStringLiteral("A"));
    // The file itself is never read with the record.
    addFlags(attachment, AttachmentCols::Data, tffNoSelect);
    // The link lives in ATTACHMENTRESCARD and not in ATTACHMENT itself. It is read under the alias
    // AR, which the attachment load gives that table, and written by processAttachment with
    // statements of its own.
    TVelorFieldDef &attachmentLink = attachment.AddRelation(AttachmentRescardCols::RESCARD_LINKNO, rescardKey);
    attachmentLink.SetTableAlias(QStringLiteral("AR"));
    attachmentLink.SetFlags(attachmentLink.Flags() | tffCustom);
    // The owning product is stamped once, by the insert.
    addFlags(attachment, AttachmentCols::AppType_Owner, tffInsertOnly);
    // Takes over inserts, changes and deletes of attachments, since a save here touches two
    // tables.
    attachment.SetOnProcessUpdates([this](DataSet &delta, UpdateKind updateKind, TVelorFieldDefs &defs, bool &) {
        processAttachment(delta, updateKind, defs);
    });

    TVelorFieldDefs &resPass = fieldDefs.AddChild(QStringLiteral("resPass"));
    addTable(resPass, RescardPassengers, QStringLiteral("RPa"), RescardPassengersCols::RESCARD_LINKNO, &rescardKey);
    // The linked traveler's name, typed as the traveler table declares it; the fields keep upper-case names.
    for (ColumnName column :
         {PassengerCols::FirstName, PassengerCols::MiddleInit, PassengerCols::LastName, PassengerCols::CourtesyTitle}) {
        const ColumnDecl &declared = column.declaration();
        const QString name = column.toString().toUpper();
        // The "P." columns exist only in a statement that contains PassengerJoin, as the resPass
        // load does. A passenger without a traveler record has nulls here.
        addReadOnly(resPass, name, declared.fieldType(), declared.size, QStringLiteral("P.") + name);
    }
    // Kept for rekeyNewPassengers, which needs these definitions to assign passenger keys.
    m_resPassDefs = &resPass;

    TVelorFieldDefs &resvtn = fieldDefs.AddChild(QStringLiteral("resvtn"));
    addTable(resvtn, RescardReservation, QStringLiteral("RR"), RescardReservationCols::RESCARD_LINKNO, &rescardKey);
    addFlags(resvtn, RescardReservationCols::VENDOR_LINKNO, tffRequired);
    addFlags(resvtn, RescardReservationCols::TRAVELCATEGORY_LINKNO, tffRequired);
    // Only an insert writes the shown number; a change reaches the database through its cipher.
    addFlags(resvtn, PaymentNumber, tffUpdateCustom);
    addFlags(resvtn, RescardReservationCols::PAY1CHECKCCNOENCRYPT, tffHidden | tffEncrypted);
    for (ColumnName name :
         {RescardReservationCols::TOTALBASE, RescardReservationCols::TOTALTAX, RescardReservationCols::TOTALCOMMISSION})
        resvtn.FindField(name)->SetDefaultValue(QStringLiteral("0"));
    resvtn.FindField(RescardReservationCols::RESCONFSTATUS_LINKNO)->SetDefaultValue(QStringLiteral("2"));
    // A subselect instead of a join lets the reservation load read from RR alone; a reservation
    // whose vendor is not found still appears, with a null name.
    addReadOnly(resvtn, QStringLiteral("VENDORNAME"), ftString, 150,
                QStringLiteral("(SELECT NAME FROM PROFILE WHERE PROFILENO=RR.VENDOR_LINKNO AND "
                               "AGENCY_LINKNO=RR.AGENCY_LINKNO)"));
    // The parent key for the amounts, providers, passengers and user-defined values of a
    // reservation.
    TVelorFieldDef &reservationKey = *resvtn.FindField(ReservationKey);
    m_resvtnDefs = &resvtn;

    TVelorFieldDefs &amounts = resvtn.AddChild(QStringLiteral("resvtnAmt"));
    addTable(amounts, RescardAmount, QStringLiteral("RA"), RescardAmountCols::RESERVATION_LINKNO, &reservationKey);
    // One list of travel categories serves every agency.
    addReadOnly(amounts, QStringLiteral("TRAVELCATEGORY"), ftString, 40,
                QStringLiteral("(select TravelCategory from TravelCategory where "
                               "TravelCategoryNo = RA.TravelCategory_LinkNo)"));

    TVelorFieldDefs &providers = resvtn.AddChild(QStringLiteral("resvtnProv"));
    addTable(providers, RescardProvider, QStringLiteral("RPr"), RescardProviderCols::RESERVATION_LINKNO,
             &reservationKey);
    // Segments and provider passengers hang on the provider, one level below the reservation, and
    // so take their link from this key.
    TVelorFieldDef &providerKey = *providers.FindField(RescardProviderCols::PROVIDERNO);
    m_resvtnProvDefs = &providers;
    TVelorFieldDefs &segments = providers.AddChild(QStringLiteral("provItin"));
    addTable(segments, RescardSegment, QStringLiteral("RS"), RescardSegmentCols::PROVIDER_LINKNO, &providerKey);
    TVelorFieldDefs &provPass = providers.AddChild(QStringLiteral("provPass"));
    addTable(provPass, ResProvPassengers, QStringLiteral("RPP"), ResProvPassengersCols::PROVIDER_LINKNO, &providerKey);
    // The linked traveler's current name wins over the name stored with the res card's passenger.
    // Both aliases come from left joins, so the load of this set must include them.
    addReadOnly(provPass, QStringLiteral("PASSNAME"), ftString, 150, QStringLiteral("Coalesce(P.Name, RPa.PassName)"));
    m_provPassDefs = &provPass;

    TVelorFieldDefs &resvtnPass = resvtn.AddChild(QStringLiteral("resvtnPass"));
    addTable(resvtnPass, ResrvtnPassengers, QStringLiteral("RRP"), ResrvtnPassengersCols::RESERVATION_LINKNO,
             &reservationKey);
    // The link row names just the res card's passenger; the traveler's number is fetched through
    // that passenger for display.
    addReadOnly(resvtnPass, RescardPassengersCols::PASSENGER_LINKNO, ftLargeint, 0,
                QStringLiteral("RPa.Passenger_LinkNo"));
    addReadOnly(resvtnPass, QStringLiteral("PASSNAME"), ftString, 150,
                QStringLiteral("Coalesce(P.Name, RPa.PassName)"));
    addReadOnly(resvtnPass, QStringLiteral("MIDDLENAME"), ftString, 50,
                QStringLiteral("Coalesce(P.MiddleInit, RPa.MiddleName)"));
    m_resvtnPassDefs = &resvtnPass;

    // Shares its table with "moreField" below. The two differ in the parent they are linked to:
    // the reservation here, the res card there.
    TVelorFieldDefs &resvtnMF = resvtn.AddChild(QStringLiteral("resvtnMF"));
    addTable(resvtnMF, RescardMoreField, QStringLiteral("RMF"), RescardMoreFieldCols::RESERVATION_LINKNO,
             &reservationKey);

    TVelorFieldDefs &dest = fieldDefs.AddChild(QStringLiteral("dest"));
    addTable(dest, RescardDestination, QStringLiteral("RD"), RescardDestinationCols::RESCARD_LINKNO, &rescardKey);
    TVelorFieldDefs &moreField = fieldDefs.AddChild(QStringLiteral("moreField"));
    addTable(moreField, RescardMoreField, QStringLiteral("RMF"), RescardMoreFieldCols::RESCARD_LINKNO, &rescardKey);

    // Runs before the res card's row is written, while the nested rows can still be changed;
    // afterwards the passenger links would go out with the keys they arrived with.
    fieldDefs.SetOnBeforeUpdateDataRow([this](DataSet &rescard) { rekeyNewPassengers(rescard); });
    resvtn.SetOnAfterUpdateDataRow([this](DataSet &reservation) { encipherPaymentNumber(reservation); });
    fieldDefs.SetOnProcessUpdates([this](DataSet &delta, UpdateKind updateKind, TVelorFieldDefs &defs, bool &) {
        if (updateKind == UpdateKind::Delete) {
            // A deleted row is identified by its old value. The branch returns before any
            // stamping, as there is no row left to stamp.
            InternalDeleteRecord(delta.fieldByName(RescardKey).oldValue().toLongLong());
            return;
        }
        // The create date is the server's clock unless the user typed one.
        RecordStamps(GetDatabaseDM().AppUserName()).write(delta, Rescard, updateKind, TypedCreation::Kept);
        // Comes after the stamps, so that they are part of the row being written.
        ProcessDeltasFromFieldDefs(delta, updateKind, defs);
    });
    // Remembers the res card of the reservation being saved. The hook on its user-defined values
    // below reads it, because their own parent link names the reservation and not the res card.
    resvtn.SetOnBeforeProcessUpdates([this](DataSet &delta, UpdateKind updateKind, TVelorFieldDefs &, bool &) {
        m_applyingRescard = ParameterBinder::deltaValue(delta, RescardReservationCols::RESCARD_LINKNO);
        // A reservation's change stamp is the server's, whatever the workstation sent.
        RecordStamps(GetDatabaseDM().AppUserName()).write(delta, RescardReservation, updateKind);
    });
    // A reservation's user-defined value also names the reservation's res card.
    resvtnMF.SetOnBeforeProcessUpdates([this](DataSet &delta, UpdateKind updateKind, TVelorFieldDefs &, bool &) {
        // An existing row already has its link, so this concerns inserts; without a known res card
        // the field is left as it came.
        if (updateKind != UpdateKind::Insert || m_applyingRescard.isNull())
            return;
        delta.edit();
        delta.fieldByName(RescardMoreFieldCols::RESCARD_LINKNO).setValue(m_applyingRescard);
        delta.post();
    });
}

void TdmServerNewRescard::AfterCreateHook()
{
    TdmServerBaseUpdateDataset::AfterCreateHook();
    // Removes the tie between one file and this res card; ties of the same file to other records
    // stay.
    m_deleteAttachmentRescard.setSql(QStringLiteral(
        "delete from ATTACHMENTRESCARD where ATTACHMENT_LINKNO=:ATTACHNO and RESCARD_LINKNO=:RESCARD_LINKNO and "
        "AGENCY_LINKNO=:AGENCY_LINKNO"));
    // Deletes the file when none of the four link tables, for profiles, res cards, invoices and
    // payments, still names it. A new kind of link has to be added here, or its files would be
    // deleted while in use.
    m_deleteUnlinkedAttachment.setSql(QStringLiteral(
        "delete from ATTACHMENT A where A.ATTACHNO=:ATTACHNO and A.AGENCY_LINKNO=:AGENCY_LINKNO and not exists "
        "(select 1 from ATTACHMENTPROFILE L where L.ATTACHMENT_LINKNO=A.ATTACHNO) and not exists (select 1 from "
        "ATTACHMENTRESCARD L where L.ATTACHMENT_LINKNO=A.ATTACHNO) and not exists (select 1 from ATTACHMENTINVOICE "
        "L where L.ATTACHMENT_LINKNO=A.ATTACHNO) and not exists (select 1 from ATTACHMENTPAYMENT L where "
        "L.ATTACHMENT_LINKNO=A.ATTACHNO)"));
    m_insertAttachmentRescard.setSql(QStringLiteral(
        "insert into ATTACHMENTRESCARD (ATTACHMENT_LINKNO, RESCARD_LINKNO, AGENCY_LINKNO) values "
        "(:ATTACHMENT_LINKNO, :RESCARD_LINKNO, :AGENCY_LINKNO)"));
}

// ---------------------------------------------------------------------------
// Loading

void TdmServerNewRescard::loadLevels(const QString &sql, const QStringList &levels)
{
    // Each entry of `levels` is "nested field,key column", outermost first. For
    // {"resvtn,RESERVATIONNO", "resvtnProv,PROVIDERNO"} the statement is ordered by
    // RESERVATIONNO,PROVIDERNO, and the rows land in resvtnProv inside resvtn. An empty list loads
    // the res card row itself, without an order.
    MasterDetailRequest request;
    // Hidden columns (the agency, the payment number's cipher) never leave the server.
    QStringList hidden{VelorFieldDefs().GetHiddenFields()};
    // The first entry belongs to the res card; the loop appends one per level, so position in this
    // list follows position in `levels`.
    request.levelExcludeFields << VelorFieldDefs().GetNonSelectFields();
    // Nested rows come in key order, level by level.
    QStringList order;
    for (const QString &level : levels) {
        // A level is looked up from the top by its bare name, however deep it lies, so the names
        // of nested sets have to differ throughout the tree.
        const TVelorFieldDefs &defs = *VelorFieldDefs().FindField(level.section(u',', 0, 0))->ChildDefs();
        hidden << defs.GetHiddenFields();
        request.levelExcludeFields << defs.GetNonSelectFields();
        order << level.section(u',', 1, 1);
    }
    request.sql = ExpandSQLMacros(order.isEmpty() ? sql : sql + QStringLiteral(" order by ") + order.join(u','));
    // Ties nested rows to their res card, which is why the nested selects begin with the link
    // column renamed RESCARDNO.
    request.parentKeyFields = RescardKey;
    request.detailLevels = levels;
    request.excludeFields = hidden.join(u',');
    // A request that does not set the parameter cannot be cancelled.
    request.allowCancel =
        !ParamIsNull(QStringLiteral("allowCancel")) && GetParamAsBoolean(QStringLiteral("allowCancel"));
    request.params = &GetParams();
    request.requireAgency = true;
    // One statement per level, so that each stays prepared from one load to the next.
    const QString name = levels.isEmpty() ? QStringLiteral("resCard") : levels.last().section(u',', 0, 0);
    // The reference points into the hash, so the query created below is stored by the assignment.
    // The innermost level gives the name: the provider load uses "Load_resvtnProv". Two loads
    // ending in the same level would share one query and replace each other's statement.
    ServerQuery *&query = m_loadQueries[name];
    if (!query)
        query = &CreateQuery(QStringLiteral("Load_") + name, ServerQuery::TransactionKind::ReadOnly);
    ProcessMasterDetailQuery(*query, MainCDSQuery(), request);
}

// Valid only after the res card row and its "resvtn" level are loaded. The nested set belongs to
// the current row, hence the move to the first one.
bool TdmServerNewRescard::recordHasReservations()
{
    DataSet &record = MainCDSQuery();
    record.first();
    DataSet reservations;
    reservations.setDataSetField(&record.fieldByName(QStringLiteral("resvtn")));
    return !reservations.isEmpty();
}

void TdmServerNewRescard::ExecuteMainQuery()
{
    // Without a record number nothing is read, and the right to view is not asked for either.
    if (ParamIsNull(QStringLiteral("recNo")))
        return;
    ReadRights::requireResCards(GetDatabaseDM());
    PrepareQuery();
    auto columns = [this](const char *nested) { return GenerateColumnList(QLatin1String(nested)); };
    // The res card's own row comes first because the later loads attach their rows to it.
    loadLevels(QStringLiteral("select ") + GenerateColumnList()
                   + QStringLiteral(" from ResCard R where R.ResCardNo=:RecNo and R.Agency_LinkNo=:Agency_LinkNo"),
               {});
    // A number that does not exist, or belongs to another agency, ends the load here: there is no
    // row to nest anything in.
    if (MainCDSQuery().isEmpty())
        return;

    // The part after the comma has to match a column name in the select, as it is used both as the
    // level's key and in the ORDER BY.
    const QString reservationLevel = QStringLiteral("resvtn,") + ReservationKey;
    const QString providerLevel = QStringLiteral("resvtnProv,PROVIDERNO");
    loadLevels(QStringLiteral("select RR.ResCard_LinkNo RESCARDNO, ") + columns("resvtn")
                   + QStringLiteral(" from ResCardReservation RR where ") + RescardWhere,
               {reservationLevel});
    // Asked once and reused further down: a res card without reservations skips the two loads here
    // and the four at the end.
    const bool hasReservations = recordHasReservations();
    if (hasReservations) {
        // A nested select lists the keys of its ancestors first, here RESCARDNO and RESERVATIONNO,
        // so that a row can be placed under the right parent. The inner join returns nothing for a
        // reservation without providers, which is why reservations have a load of their own.
        loadLevels(QStringLiteral("select RR.ResCard_LinkNo RESCARDNO, RR.ReservationNo RESERVATIONNO, ")
                       + columns("resvtnProv")
                       + QStringLiteral(" from ResCardReservation RR join ResCardProvider RPr on "
                                        "RPr.Reservation_LinkNo=RR.ReservationNo and "
                                        "RPr.Agency_LinkNo=RR.Agency_LinkNo where ")
                       + RescardWhere,
                   {reservationLevel, providerLevel});
        // Three levels deep: the provider's key joins the two above it, and the providers must be
        // loaded already.
        loadLevels(QStringLiteral("select RR.ResCard_LinkNo RESCARDNO, RR.ReservationNo RESERVATIONNO, "
                                  "RPr.ProviderNo PROVIDERNO, ")
                       + columns("provItin")
                       + QStringLiteral(" from ResCardReservation RR join ResCardProvider RPr on "
                                        "RPr.Reservation_LinkNo=RR.ReservationNo and "
                                        "RPr.Agency_LinkNo=RR.Agency_LinkNo join ResCardSegment RS on "
                                        "RS.Provider_LinkNo=RPr.ProviderNo and RS.Agency_LinkNo=RPr.Agency_LinkNo "
                                        "where ")
                       + RescardWhere,
                   {reservationLevel, providerLevel, QStringLiteral("provItin,RESCARDSEGMENTNO")});
    }

    // Starts from the link table, as that is where the res card is named; the alias AR is the one
    // set on the relation in CreateVelorFieldDefs.
    loadLevels(QStringLiteral("select AR.ResCard_LinkNo RESCARDNO, ") + columns("attachment")
                   + QStringLiteral(" from AttachmentResCard AR join Attachment A on A.AttachNo=AR.Attachment_LinkNo "
                                    "and A.Agency_LinkNo=AR.Agency_LinkNo where AR.ResCard_LinkNo=:RecNo and "
                                    "AR.Agency_LinkNo=:Agency_LinkNo"),
               {QStringLiteral("attachment,ATTACHNO")});
    // Every user-defined value that names the res card, its reservations' values included.
    loadLevels(QStringLiteral("select RMF.ResCard_LinkNo RESCARDNO, ") + columns("moreField")
                   + QStringLiteral(" from ResCardMoreField RMF where RMF.ResCard_LinkNo=:RecNo and "
                                    "RMF.Agency_LinkNo=:Agency_LinkNo"),
               {QStringLiteral("moreField,RESCARDMOREFIELDNO")});
    loadLevels(QStringLiteral("select RD.ResCard_LinkNo RESCARDNO, ") + columns("dest")
                   + QStringLiteral(" from ResCardDestination RD where RD.ResCard_LinkNo=:RecNo and "
                                    "RD.Agency_LinkNo=:Agency_LinkNo"),
               {QStringLiteral("dest,RESCARDDESTINATIONNO")});
    // PassengerJoin is a left join, so a passenger typed in without a traveler record is listed as
    // well.
    loadLevels(QStringLiteral("select RPa.ResCard_LinkNo RESCARDNO, ") + columns("resPass")
                   + QStringLiteral(" from ResCardPassengers RPa ") + PassengerJoin
                   + QStringLiteral(" where RPa.ResCard_LinkNo=:RecNo and RPa.Agency_LinkNo=:Agency_LinkNo"),
               {QStringLiteral("resPass,") + ResPassKey});
    if (!hasReservations)
        return;
    // Pattern for sets hanging directly on a reservation: %1 is the column list, %2 the table with
    // its alias, %3 the alias alone, %4 further joins. For the amounts %2 is "ResCardAmount RA"
    // and %3 is "RA". The four are filled in one arg() call, so text put in for one is not
    // searched for the next marker.
    const QString reservationRows =
        QStringLiteral("select RR.ResCard_LinkNo RESCARDNO, RR.ReservationNo RESERVATIONNO, %1 from "
                       "ResCardReservation RR join %2 on %3.Reservation_LinkNo=RR.ReservationNo and "
                       "%3.Agency_LinkNo=RR.Agency_LinkNo %4 where ")
        + RescardWhere;
    // The traveler is reached in two steps, from the link row to the res card's passenger and from
    // there to the traveler. Both are left joins, so a link row still shows when either is
    // missing.
    loadLevels(reservationRows.arg(columns("resvtnPass"), QStringLiteral("ResrvtnPassengers RRP"),
                                   QStringLiteral("RRP"),
                                   QStringLiteral("left join ResCardPassengers RPa on "
                                                  "RPa.ResCardPassengerNo=RRP.ResCardPassenger_LinkNo and "
                                                  "RPa.Agency_LinkNo=RRP.Agency_LinkNo ")
                                       + PassengerJoin),
               {reservationLevel, QStringLiteral("resvtnPass,RESRVTNPASSENGERNO")});
    loadLevels(reservationRows.arg(columns("resvtnAmt"), QStringLiteral("ResCardAmount RA"), QStringLiteral("RA"),
                                   QString()),
               {reservationLevel, QStringLiteral("resvtnAmt,AMOUNTNO")});
    loadLevels(reservationRows.arg(columns("resvtnMF"), QStringLiteral("ResCardMoreField RMF"),
                                   QStringLiteral("RMF"), QString()),
               {reservationLevel, QStringLiteral("resvtnMF,RESCARDMOREFIELDNO")});
    // Written out in full because these rows hang on a provider; the pattern above joins by
    // Reservation_LinkNo.
    loadLevels(QStringLiteral("select RR.ResCard_LinkNo RESCARDNO, RR.ReservationNo RESERVATIONNO, "
                              "RPr.ProviderNo PROVIDERNO, ")
                   + columns("provPass")
                   + QStringLiteral(" from ResCardReservation RR join ResCardProvider RPr on "
                                    "RPr.Reservation_LinkNo=RR.ReservationNo and RPr.Agency_LinkNo=RR.Agency_LinkNo "
                                    "join ResProvPassengers RPP on RPP.Provider_LinkNo=RPr.ProviderNo and "
                                    "RPP.Agency_LinkNo=RPr.Agency_LinkNo left join ResCardPassengers RPa on "
                                    "RPa.ResCardPassengerNo=RPP.ResCardPassenger_LinkNo and "
                                    "RPa.Agency_LinkNo=RPP.Agency_LinkNo ")
                   + PassengerJoin + QStringLiteral(" where ") + RescardWhere,
               {reservationLevel, providerLevel, QStringLiteral("provPass,PROVPASSENGERNO")});
}

// ---------------------------------------------------------------------------
// Saving

void TdmServerNewRescard::BeginApplyUpdates()
{
    // Refused before anything opens, so a refusal leaves no transaction behind.
    WriteRights::requireResCards(GetDatabaseDM());
    TdmServerBaseUpdateDataset::BeginApplyUpdates();
    // Forgets the res card of an earlier save, so its key cannot reach the user-defined values of
    // this one.
    m_applyingRescard = QVariant();
}

// Gives the passengers their final keys and carries these over to the link rows that name them.
// Say a passenger arrives with key -1 and is assigned 501: link rows under reservations and
// providers that say -1 are changed to 501 before they are written.
void TdmServerNewRescard::rekeyNewPassengers(DataSet &rescard)
{
    QHash<qint64, qint64> newKeys;
    DataSet passengers;
    passengers.setDataSetField(&rescard.fieldByName(QStringLiteral("resPass")));
    for (passengers.first(); !passengers.eof(); passengers.next()) {
        // A deleted passenger needs no key and stays out of the map, so links to it are not
        // rewritten.
        if (passengers.updateStatus() == UpdateStatus::Deleted)
            continue;
        const Field &key = passengers.fieldByName(ResPassKey);
        const qint64 arrivedWith = key.isNull() ? 0 : key.asLargeInt();
        // The key it arrived with is read before this call, which may replace it in the row.
        newKeys.insert(arrivedWith, AssignGeneratorKey(passengers, ResPassKey, *m_resPassDefs));
    }
    auto relink = [&](DataSet &rows) {
        for (rows.first(); !rows.eof(); rows.next()) {
            Field &link = rows.fieldByName(ResPassLink);
            // A link without a passenger has nothing to translate, and a deleted link row must
            // keep the values it is found by.
            if (link.isNull() || rows.updateStatus() == UpdateStatus::Deleted)
                continue;
            const auto found = newKeys.constFind(link.asLargeInt());
            // Links to passengers outside this delta are left alone, as are those whose key did
            // not change; editing them would record a change where there is none.
            if (found == newKeys.cend() || *found == link.asLargeInt())
                continue;
            rows.edit();
            link.setAsLargeInt(*found);
            rows.post();
        }
    };
    DataSet reservations;
    reservations.setDataSetField(&rescard.fieldByName(QStringLiteral("resvtn")));
    // Passengers are linked in two places, directly under the reservation and under its providers,
    // so both are walked.
    for (reservations.first(); !reservations.eof(); reservations.next()) {
        DataSet resvtnPass;
        resvtnPass.setDataSetField(&reservations.fieldByName(QStringLiteral("resvtnPass")));
        relink(resvtnPass);
        DataSet providers;
        providers.setDataSetField(&reservations.fieldByName(QStringLiteral("resvtnProv")));
        for (providers.first(); !providers.eof(); providers.next()) {
            DataSet provPass;
            provPass.setDataSetField(&providers.fieldByName(QStringLiteral("provPass")));
            relink(provPass);
        }
    }
}

void TdmServerNewRescard::encipherPaymentNumber(DataSet &reservation)
{
    if (reservation.updateStatus() == UpdateStatus::Deleted)
        return;
    const QVariant method = ParameterBinder::deltaValue(reservation, PaymentMethod);
    // A reservation without a payment method counts as 0 and so falls under the methods whose text
    // stays as entered.
    const qint64 payMethod = method.isNull() ? 0 : method.toLongLong();
    // Method 7 holds an account or check number rather than a card; 3, 5 and 7 are shown masked, any other
    // method's text (a voucher, a reference) is kept as entered beside its cipher.
    const bool masked = payMethod == 3 || payMethod == 5 || payMethod == 7;
    // Read before the call below, which may replace the shown text; afterwards the entry could not
    // be recovered from the field.
    const QString entered = reservation.fieldByName(PaymentNumber).asString();
    EncryptCardField(reservation, PaymentNumber, false, payMethod != 7, masked, QStringLiteral("PAY1CHECKCCNOENCRYPT"));
    // For an unmasked method the entry is put back beside its cipher, and only if it was altered,
    // so an untouched row is not edited again. For 3, 5 and 7 the text left by EncryptCardField
    // stays.
    if (!masked && reservation.fieldByName(PaymentNumber).asString() != entered) {
        reservation.edit();
        reservation.fieldByName(PaymentNumber).setAsString(entered);
        reservation.post();
    }
}

void TdmServerNewRescard::processAttachment(DataSet &delta, UpdateKind updateKind, TVelorFieldDefs &defs)
{
    // Stamps the row before any branch writes it, so the stamp goes out with the same statement.
    RecordStamps(GetDatabaseDM().AppUserName()).write(delta, ProfilesTables::Attachment, updateKind);
    switch (updateKind) {
    case UpdateKind::Insert: {
        delta.edit();
        delta.fieldByName(AttachmentCols::AppType_Owner).setAsInteger(GetDatabaseDM().AppType());
        Field &type = delta.fieldByName(AttachmentCols::AttachType);
        // An attachment sent without a type is stored with type 1; a type that was sent is kept.
        if (type.isNull())
            type.setAsInteger(1);
        delta.post();
        // The file's row has to be written before its link, because the link statement below binds
        // the attachment's number from this row.
        ProcessDeltasFromFieldDefs(delta, updateKind, defs);
        ServerQuery &link = m_insertAttachmentRescard;
        ParameterBinder::bindField(delta.fieldByName(AttachmentCols::AttachNo),
                                   link.paramByName(AttachmentRescardCols::ATTACHMENT_LINKNO), fvtValue);
        ParameterBinder::bindField(delta.fieldByName(AttachmentRescardCols::RESCARD_LINKNO),
                                   link.paramByName(AttachmentRescardCols::RESCARD_LINKNO), fvtValue);
        ExecuteWrite(link);
        return;
    }
    case UpdateKind::Modify:
        // A change concerns the file's own columns; the link to the res card is neither added nor
        // removed.
        ProcessDeltasFromFieldDefs(delta, updateKind, defs);
        return;
    case UpdateKind::Delete:
        // The res card lets go of the file; the file itself goes once no record of any kind names it.
        for (ServerQuery *query : {&m_deleteAttachmentRescard, &m_deleteUnlinkedAttachment}) {
            // The row is being deleted, so its number is taken from the old value. The order of
            // the two queries matters: while the link still exists, the second statement finds it
            // and keeps the file.
            ParameterBinder::bindField(delta.fieldByName(AttachmentCols::AttachNo),
                                       query->paramByName(AttachmentCols::AttachNo), fvtOldValue);
            // Just the link statement has a res card parameter; the other one looks for links from
            // any record.
            if (query == &m_deleteAttachmentRescard)
                ParameterBinder::bindField(delta.fieldByName(AttachmentRescardCols::RESCARD_LINKNO),
                                           query->paramByName(AttachmentRescardCols::RESCARD_LINKNO), fvtDeltaValue);
            ExecuteWrite(*query);
        }
        return;
    }
}

// ---------------------------------------------------------------------------
// Deleting

void TdmServerNewRescard::InternalDeleteRecord(qint64 rescardNo)
{
    // The right is asked for before the res card's state is examined, so a user without it learns
    // nothing about the record.
    WriteRights::requireResCardDelete(GetDatabaseDM());
    // No result is tested here, so a res card that may not be deleted has to be refused by an
    // exception from this call. The callback logs the queries the check runs.
    RescardChecks::requireDeletable(m_checks, GetDatabaseDM(), Binder(), rescardNo, [this](ServerQuery &query) {
        LogQueryStart(query);
        LogQueryParams(query);
    });
    ServerQuery &remove = DeleteQuery();
    Param &key = remove.paramByName(RescardKey);
    key.setDataType(ftLargeint);
    key.setValue(rescardNo);
    // The agency is bound beside the key, as in the load statements.
    Binder().bindAgency(remove.params());
    // The database takes every row the res card owns with it.
    ExecDeleteQuery(remove);
}

QString TdmServerNewRescard::DoDeleteRecord(qint64 recNo)
{
    // Refusals leave as exceptions; the returned text is always empty.
    InternalDeleteRecord(recNo);
    return {};
}

void TdmServerNewRescard::DeleteRescard(qint64 rescardNo)
{
    // Goes through the base class's DeleteRecord instead of calling InternalDeleteRecord directly.
    DeleteRecord(rescardNo);
}

// ---------------------------------------------------------------------------
// Services

void TdmServerNewRescard::DoDummyRescardUpdate(qint64 rescardNo)
{
    // Names the transaction; start, commit and rollback have to be given the same text.
    const QString action = QStringLiteral("DoDummyRescardUpdate");
    Param &key = m_dummyUpdateQuery.paramByName(RescardKey);
    key.setDataType(ftLargeint);
    key.setValue(rescardNo);
    StartTransaction(action);
    try {
        ExecuteWrite(m_dummyUpdateQuery);
    } catch (const std::exception &error) {
        // Stored before logging, because the log line reads the message back through
        // GetExceptionMsg.
        SetExceptionMsg(messageOf(error));
        LogDebug(ClassName() + QStringLiteral(".DoDummyRescardUpdate Error: ") + GetExceptionMsg(), 2);
        RollbackTransaction(action);
        // Passes on the original exception after the rollback, so the caller learns that the row
        // was not marked.
        throw;
    }
    CommitTransaction(action);
}

qint64 TdmServerNewRescard::GetRescardLinkNoFromReservation(qint64 reservationNo)
{
    // Keeps the connection for the length of the lookup; the result is in a local variable before
    // the hold is released.
    ConnectionHold hold(*this, Name() + QStringLiteral(":GetRescardLinkNoFromReservation"));
    const qint64 rescardNo = RescardChecks::rescardOfReservation(m_checks, GetDatabaseDM(), Binder(),
                                                                 reservationNo, [this](ServerQuery &query) {
                                                                     LogQueryStart(query);
                                                                     LogQueryParams(query);
                                                                 });
    hold.release();
    return rescardNo;
}

bool TdmServerNewRescard::IsReservationInvoiced(qint64 reservationNo)
{
    ConnectionHold hold(*this, Name() + QStringLiteral(":IsReservationInvoiced"));
    // Follows the same steps as GetRescardLinkNoFromReservation: hold the connection, let the
    // shared check run and log its query, release, return. It reads and changes nothing, so no
    // transaction is started here.
    const bool invoiced = RescardChecks::reservationInvoiced(m_checks, GetDatabaseDM(), Binder(), reservationNo,
                                                             [this](ServerQuery &query) {
                                                                 LogQueryStart(query);
                                                                 LogQueryParams(query);
                                                             });
    hold.release();
    return invoiced;
}
