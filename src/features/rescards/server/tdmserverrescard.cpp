/*
 * Loads one res card with its nested rows and writes a client's changes back, row by row. A table
 * of rules is turned into prepared insert, update and delete statements, and each nested row of a
 * save is matched to its rule by the name of the dataset field it sits in. A load fills the res
 * card first, then its direct children, then the rows under reservations and providers, which need
 * their parents in place. A save remembers the new keys of res card travelers, so rows naming a
 * traveler by a temporary key can be relinked. Deposit numbers are kept twice, masked for showing
 * and enciphered in a column that a load leaves out.
 */
#include "features/rescards/server/tdmserverrescard.h"

#include "features/profiles/server/cardownership.h"
#include "features/rescards/server/rescardchecks.h"

#include "data/cardnumbers.h"
#include "data/dataset/datasetcopy.h"
#include "data/dataset/fielddefs.h"
#include "data/json/deltaroutines.h"
#include "data/parsestr.h"
#include "data/sessionidentity.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/textroutines.h"
#include "data/userpermissions.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/model/profilestables.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/rescards/model/rescardstables.h"
#include "server/columntable.h"
#include "server/encipheredparam.h"
#include "server/readrights.h"
#include "server/writerights.h"

#include <initializer_list>
#include <memory>
#include <optional>

namespace PassengerCols = ProfilesTables::PassengerCols;
namespace RescardCols = RescardsTables::RescardCols;
namespace RescardPassengersCols = RescardsTables::RescardPassengersCols;
namespace RescardReservationCols = RescardsTables::RescardReservationCols;

namespace {

/**
 * Adds the columns `names` of `table` as they are declared, each spelt as given: values the load
 * joins in from that table.
 */
/// Fields typed as their columns are declared, named in capitals as the level's other fields are.
void addColumnsOf(FieldDefs &defs, std::initializer_list<ColumnName> names)
{
    for (const ColumnName &name : names) {
        const ColumnDecl &column = name.declaration();
        // The unit comes from the declaration like the type and size do, so a joined-in money
        // column is treated as it is in its own table.
        defs.add(name.toString().toUpper(), column.fieldType(), column.size).moneyUnit = column.unit;
    }
}

/// How one nested dataset is written.
struct TableRule
{
    // Also the name under which stepFor finds the rule, and part of the names of the three
    // statements made from it. It has to match the nested field declared in CreateFieldDefs, apart
    // from upper and lower case.
    const char *nestedField;
    const TableDecl *table;
    // The column by which rows nested below this one name it, handed to AssignNewKey so that they
    // can follow a new key. It is empty for tables that have no rows nested below them.
    const char *childLink;
    const char *updateLeftOut; ///< columns the update leaves alone; empty: it writes the whole row
    const char *what;          ///< completes "Error Inserting …", "Error Updating …", "Error Deleting …"
    bool deleteMayFindNothing; ///< the row goes with the res card traveler deleted before it
    // True where the row names a res card traveler through RESCARDPASSENGER_LINKNO, which may
    // still hold the temporary key of a traveler inserted in the same save.
    bool relinksTraveler;
};

// RESCARDMOREFIELD appears twice because its rows arrive both directly under the res card and
// under a reservation; the rules differ in the nested field alone. Rules are found by name, so
// their order here does not decide the order of writing.
constexpr TableRule TableRules[] = {
    {"RespassQuery", &RescardsTables::RescardPassengers, "", "", "Res Card Traveler", false, false},
    // The deposit number's enciphered twin and its flag are written by the card rules alone.
    {"ResvtnQuery", &RescardsTables::RescardReservation, "RESERVATION_LINKNO", "PAY1CHECKCCNOENCRYPT,CCDATAMASKED",
     "Reservation", false, false},
    {"DestQuery", &RescardsTables::RescardDestination, "", "", "Res Card Destination", false, false},
    {"MoreFieldQuery", &RescardsTables::RescardMoreField, "", "", "Res Card More Field", false, false},
    {"ResvtnMFQuery", &RescardsTables::RescardMoreField, "", "", "Res Card More Field", false, false},
    {"ResvtnPassQuery", &RescardsTables::ResrvtnPassengers, "", "", "Reservation Traveler", true, true},
    {"ResvtnAmtQuery", &RescardsTables::RescardAmount, "", "", "Reservation Itemize", false, false},
    {"ResvtnProvQuery", &RescardsTables::RescardProvider, "PROVIDER_LINKNO", "", "Service Provider", false, false},
    {"ProvItinQuery", &RescardsTables::RescardSegment, "", "", "Provider Itin", false, false},
    {"ProvPassQuery", &RescardsTables::ResProvPassengers, "", "", "Provider Traveler", true, true},
};

const QString RecNoParam = QStringLiteral("RecNo");
const QString NoCCDataParam = QStringLiteral("NoCCData");
const QString AttachmentNested = QStringLiteral("AttachmentQuery");
const QString ReservationKey = RescardsTables::RescardReservationCols::RESERVATIONNO;
const QString ProviderKey = RescardsTables::RescardProviderCols::PROVIDERNO;
const QString ResPassLink = QStringLiteral("RESCARDPASSENGER_LINKNO");
/// The stored card (CC.CCNO) the deposit number was chosen from; travels with a save only, never stored.
const QString DepositCard = QStringLiteral("DEPOSITCARDNO");
// Never read: the enciphered deposit number stays on the server; the picked card's key only travels with a save.
const QString ReservationNotRead = QStringLiteral("VENDORNAME,PAY1CHECKCCNOENCRYPT,DEPOSITCARDNO");
// Neither the file (read on demand) nor the res card link travel with a load.
const QString AttachmentNotRead = QStringLiteral("Data,Rescard_LinkNo");

/// Deposit methods whose number is a card or an account: 3 card, 5 card merchant, 6 debit card, 7 account.
bool isCardMethod(qint64 method)
{
    return method == 3 || method == 5 || method == 6 || method == 7;
}

qint64 depositMethod(const QVariant &value)
{
    // A missing method becomes -1, which isCardMethod does not accept, so a number without a
    // method is kept as entered and not masked.
    return value.isValid() && !value.isNull() ? value.toLongLong() : -1;
}

/// What the number column keeps and shows: card and account numbers masked, anything else as entered.
QString shownNumber(const QString &number, qint64 method, const TBaseDatabaseDataModule &session)
{
    // A number that is already masked is returned untouched, so a value that was loaded masked and
    // comes back unchanged is not masked a second time.
    if (number.isEmpty() || !isCardMethod(method) || IsMaskedCardNumber(number))
        return number;
    // The second argument tells the two kinds apart: it is true for methods 3, 5 and 6 and false
    // for 7, the account.
    return session.MaskNo(number, method != 7);
}

/// The enciphered twin of a deposit number and its flag: a number that arrives masked is all it can hold.
void bindDepositCipher(ServerQuery &query, const QString &number, qint64 method, const TBaseDatabaseDataModule &session)
{
    // The flag depends on both the method and the number. Method 3 with a masked number gives Y,
    // because the full number is not known; method 3 with a full number gives N, and so does a
    // method that is no card or account, whatever the number looks like.
    bindEnciphered(query.paramByName(RescardReservationCols::PAY1CHECKCCNOENCRYPT), number, session);
    Param &masked = query.paramByName(RescardReservationCols::CCDATAMASKED);
    masked.setDataType(ftString);
    masked.setValue(isCardMethod(method) && IsMaskedCardNumber(number) ? QStringLiteral("Y") : QStringLiteral("N"));
}

// The cursor shows the rows under the parent's current row and follows the parent as it moves. The
// caller owns it, but it is tied to a field of the parent, so the parent has to outlive it.
std::unique_ptr<DataSet> nestedCursor(DataSet &parent, const QString &name)
{
    auto cursor = std::make_unique<DataSet>();
    cursor->setDataSetField(&parent.fieldByName(name));
    return cursor;
}

} // namespace

// The base class is told how attachments hang on a res card: the link table, its link column and
// the key that column refers to. The checks get a function that creates their statements through
// this object, so they run on its queries.
TdmServerRescard::TdmServerRescard()
    : AttachmentOwnerServer(QStringLiteral("Attachment"),
                            {&RescardsTables::AttachmentRescard, QStringLiteral("AttachmentRescard"),
                             QStringLiteral("Rescard_LinkNo"), QStringLiteral("RESCARDNO"), {}})
    , m_updateDepositCipher(CreateWriteQuery(QStringLiteral("UpdateDepositCipher")))
    , m_checks([this](const QString &name, ServerQuery::TransactionKind kind) -> ServerQuery & {
        return CreateQuery(name, kind);
    })
{
}

TdmServerRescard::~TdmServerRescard() = default;

// This generator numbers the res card row alone; each nested table takes its generator from the
// declaration of its key column.
QString TdmServerRescard::GetGeneratorName() const
{
    return QStringLiteral("RescardNo_Generator");
}

QString TdmServerRescard::GetTableName() const
{
    return QStringLiteral("Rescard");
}

QString TdmServerRescard::GetPrimaryKeyFields() const
{
    return QStringLiteral("RescardNo");
}

// The nesting declared here is the shape of both the load and the save: amounts, providers, priced
// travelers and more fields sit under a reservation, itinerary and travelers under a provider. The
// field names are used again as plain text by the load and by TableRules, so a renamed field must
// be changed in all three places.
void TdmServerRescard::CreateFieldDefs(FieldDefs &fieldDefs)
{
    using namespace RescardsTables;
    TdmServerBaseDSEditProvider::CreateFieldDefs(fieldDefs);
    addDeclaredFields(fieldDefs, Rescard);
    FieldDefs &attachments = addNested(fieldDefs, AttachmentNested);
    addDeclaredFields(attachments, ProfilesTables::Attachment);
    // Filled by the client for a new attachment; never loaded.
    attachments.add(QStringLiteral("Rescard_LinkNo"), AttachmentRescard.column(u"RESCARD_LINKNO").fieldType());
    FieldDefs &travelers = addNested(fieldDefs, QStringLiteral("RespassQuery"));
    addDeclaredFields(travelers, RescardPassengers);
    // These names belong to the traveler's own record in PASSENGER and are joined in by the load.
    // They are not columns of RESCARDPASSENGERS, so the select has to leave them out of that
    // table's own columns.
    addColumnsOf(travelers, {PassengerCols::FirstName, PassengerCols::MiddleInit, PassengerCols::LastName,
                             PassengerCols::CourtesyTitle});
    FieldDefs &reservation = addNested(fieldDefs, QStringLiteral("ResvtnQuery"));
    addDeclaredFields(reservation, RescardReservation);
    // The vendor profile's name.
    const ColumnDecl &vendorName = ProfilesTables::Profile.column(u"Name");
    reservation.add(QStringLiteral("VENDORNAME"), vendorName.fieldType(), vendorName.size);
    // No column stands behind this field. It therefore has to stay in the lists of fields that the
    // reservation load neither selects nor copies, or the statement would ask for a column that
    // does not exist.
    reservation.add(DepositCard, ftLargeint);
    FieldDefs &amounts = addNested(reservation, QStringLiteral("ResvtnAmtQuery"));
    addDeclaredFields(amounts, RescardAmount);
    // The travel category's name, joined in from a table no feature declares yet.
    amounts.add(QStringLiteral("TRAVELCATEGORY"), ftString, 40);
    FieldDefs &provider = addNested(reservation, QStringLiteral("ResvtnProvQuery"));
    addDeclaredFields(provider, RescardProvider);
    addDeclaredFields(addNested(provider, QStringLiteral("ProvItinQuery")), RescardSegment);
    FieldDefs &onBoard = addNested(provider, QStringLiteral("ProvPassQuery"));
    addDeclaredFields(onBoard, ResProvPassengers);
    addColumnsOf(onBoard, {RescardPassengersCols::PASSNAME});
    FieldDefs &priced = addNested(reservation, QStringLiteral("ResvtnPassQuery"));
    addDeclaredFields(priced, ResrvtnPassengers);
    // The three values come from the res card traveler a priced traveler points to, not from the
    // priced traveler's own row.
    addColumnsOf(priced, {RescardPassengersCols::PASSENGER_LINKNO, RescardPassengersCols::PASSNAME,
                          RescardPassengersCols::MIDDLENAME});
    addDeclaredFields(addNested(reservation, QStringLiteral("ResvtnMFQuery")), RescardMoreField);
    addDeclaredFields(addNested(fieldDefs, QStringLiteral("DestQuery")), RescardDestination);
    addDeclaredFields(addNested(fieldDefs, QStringLiteral("MoreFieldQuery")), RescardMoreField);
}

void TdmServerRescard::CreateParams(Params &params)
{
    TdmServerBaseDSEditProvider::CreateParams(params);
    params.createParam(ftBoolean, NoCCDataParam);
}

// ---------------------------------------------------------------------------
// Statements

void TdmServerRescard::AfterCreateHook()
{
    TdmServerBaseDSEditProvider::AfterCreateHook();
    const TableDecl &rescard = RescardsTables::Rescard;
    InsertQuery().setSql(TableStatements::insertStatement(rescard));
    // DATECHANGEFLAG is set by DoDummyRescardUpdate alone; a save keeps what it holds.
    UpdateQuery().setSql(BuildUpdateSQL(declaredFieldDefs(rescard), GetTableName(), true,
                                        QStringLiteral("DATECHANGEFLAG"), GetPrimaryKeyFields()));
    InsertQuery().setWrites(rescard);
    UpdateQuery().setWrites(rescard);
    DeleteQuery().setSql(TableStatements::deleteStatement(rescard));

    // The steps are built anew from the rules. stepFor hands out pointers into this list, so it
    // must not grow or shrink while a save is running.
    m_steps.clear();
    for (const TableRule &rule : TableRules) {
        const TableDecl &table = *rule.table;
        // The first key column stands for the whole key: it supplies the field that is numbered,
        // the generator, and the column by which the generated update finds its row.
        const ColumnDecl &key = *table.keyColumns().front();
        TableStep step;
        step.nestedField = QString::fromLatin1(rule.nestedField);
        step.table = &table;
        step.keyField = key.columnName();
        step.generator = QString::fromLatin1(key.generator);
        step.childLink = QString::fromLatin1(rule.childLink);
        const QString what = QString::fromLatin1(rule.what) + u'.';
        step.insertMessage = QStringLiteral("Error Inserting ") + what;
        step.updateMessage = QStringLiteral("Error Updating ") + what;
        // An empty delete message is the sign applyTableRow goes by to accept a delete that finds
        // no row. That happens for priced and provider travelers, whose rows may already have gone
        // with their res card traveler.
        if (!rule.deleteMayFindNothing)
            step.deleteMessage = QStringLiteral("Error Deleting ") + what;
        step.relinksTraveler = rule.relinksTraveler;
        step.insert = &CreateWriteQuery(QStringLiteral("Insert") + step.nestedField);
        step.insert->setSql(TableStatements::insertStatement(table));
        step.update = &CreateWriteQuery(QStringLiteral("Update") + step.nestedField);
        const QString leftOut = QString::fromLatin1(rule.updateLeftOut);
        // Leaving columns out needs a statement built from the field definitions. For reservations
        // this keeps the enciphered number and its flag out of the ordinary update, so a save that
        // changes something else, such as a date, cannot overwrite them.
        step.update->setSql(leftOut.isEmpty() ? TableStatements::updateStatement(table)
                                              : BuildUpdateSQL(declaredFieldDefs(table), table.tableName(), true,
                                                               leftOut, step.keyField));
        step.insert->setWrites(table);
        step.update->setWrites(table);
        step.remove = &CreateWriteQuery(QStringLiteral("Delete") + step.nestedField);
        step.remove->setSql(TableStatements::deleteStatement(table));
        m_steps.push_back(step);
    }

    prepareAttachmentWrites();
    // Only the enciphered twin and its flag, after the generated update left them alone.
    m_updateDepositCipher.setSql(
        QStringLiteral("update RESCARDRESERVATION set PAY1CHECKCCNOENCRYPT=:PAY1CHECKCCNOENCRYPT, "
                       "CCDATAMASKED=:CCDATAMASKED where RESERVATIONNO=:RESERVATIONNO and "
                       "AGENCY_LINKNO=:AGENCY_LINKNO"));
}

// ---------------------------------------------------------------------------
// Reading one res card

QString TdmServerRescard::detailSelect(const QString &nestedField, const QString &table, const QString &alias,
                                       const QString &join, const QString &keyColumn, const QString &param,
                                       const QString &leftOut, const QString &extraCols, const QString &orderBy)
{
    // Builds the select from the fields declared for the nested dataset, so a column added to the
    // table declaration is read without a change here. Fields that do not belong to the table go
    // into leftOut and, where a join supplies them, come back through extraCols: TRAVELCATEGORY is
    // left out of the RESCARDAMOUNT columns and returns as tc.travelcategory.
    SelectRequest select;
    select.tableName = table;
    select.alias = alias;
    select.join = join;
    select.keyField = keyColumn;
    select.paramName = param;
    select.excludeCols = leftOut;
    select.extraCols = extraCols;
    select.orderBy = orderBy;
    select.byAgency = true;
    return ExpandSQLMacros(BuildSelectSQL(select, *nestedDefs(MainCDSQuery().fieldDefs(), nestedField)));
}

void TdmServerRescard::loadNested(DataSet &parent, const QString &nestedField, const QString &sql,
                                  const QString &notCopied)
{
    // Fills a dataset directly under the res card. The parent must stand on its row, because the
    // nested cursor writes beneath the current one. Fields the statement does not return have to
    // be named in notCopied.
    auto cursor = nestedCursor(parent, nestedField);
    ProcessMasterQuery(DetailQuery(), *cursor, sql, notCopied, false);
}

void TdmServerRescard::loadUnderReservations(DataSet &reservations, const QString &nestedField, const QString &sql)
{
    // One statement fetches the rows of all reservations of the res card, and RESERVATION_LINKNO
    // tells which reservation each row goes under. This saves a query per reservation, but the
    // select has to return that column.
    SubQueryRequest sub;
    sub.sql = sql;
    sub.linkField = QStringLiteral("RESERVATION_LINKNO");
    sub.nestedFieldName = nestedField;
    ProcessSubQuery(DetailQuery(), reservations, sub);
}

void TdmServerRescard::loadUnderProviders(DataSet &reservations, const QString &nestedField, const QString &sql,
                                          const QString &notCopied)
{
    // Does for the third level what loadUnderReservations does for the second. It places the rows
    // itself because two parents must be found for each one: the reservation, then the provider
    // within it.
    ServerQuery &query = DetailQuery();
    query.setSql(sql);
    CopyQueryParams(query, true);
    LogQueryStart(query);
    LogQueryParams(query);
    auto providers = nestedCursor(reservations, QStringLiteral("ResvtnProvQuery"));
    // findKey searches by the index, so the providers have to be indexed by their key before the
    // first row is placed, just as GetData indexes the reservations.
    providers->setIndexFieldNames(ProviderKey);
    auto target = nestedCursor(*providers, nestedField);
    ParseStr exclude;
    exclude.Parse(notCopied.toUpper(), u',');
    std::vector<int> fieldMap;
    try {
        OpenRequestQuery(query, false);
        DataSet &rows = query.result();
        for (rows.first(); !rows.eof(); rows.next()) {
            // The reservation must be found first, since the provider cursor shows the providers
            // of the current reservation alone. A segment with reservation 12 and provider 40
            // moves to reservation 12, looks for 40 among its providers and is then added under
            // it. A parent that is not there stops the load rather than putting the row in the
            // wrong place.
            if (!reservations.findKey({rows.fieldByName(QStringLiteral("RESERVATION_LINKNO")).asLargeInt()}))
                throw Exception(QStringLiteral("ProcessSubQuery: Parent Key Not Found"));
            if (!providers->findKey({rows.fieldByName(QStringLiteral("PROVIDER_LINKNO")).asLargeInt()}))
                throw Exception(QStringLiteral("ProcessSubQuery: TargetCDS: Key Not Found"));
            CopyDatasetRecord(rows, *target, &exclude, {}, false, false, {}, &fieldMap);
        }
    } catch (...) {
        // The query is shared with the other loads, so it is closed on failure too before the
        // error goes on to the caller.
        query.close();
        throw;
    }
    query.close();
}

void TdmServerRescard::maskDepositNumbers(DataSet &reservations)
{
    const TBaseDatabaseDataModule &session = GetDatabaseDM();
    // The two field references are taken once and read the current row, so they stay right while
    // the loop moves through the reservations.
    Field &number = reservations.fieldByName(RescardReservationCols::PAY1CHECKCCNO);
    Field &method = reservations.fieldByName(RescardReservationCols::PAY1PAYMETHOD_LINKNO);
    for (reservations.first(); !reservations.eof(); reservations.next()) {
        // Stored masked already; a row written by other means is masked on its way out all the same.
        const QString shown = shownNumber(number.asString(), depositMethod(method.value()), session);
        // A row whose number is already as it should be shown is not edited, so masking touches
        // just the rows that need it.
        if (shown == number.asString())
            continue;
        reservations.edit();
        number.setAsString(shown);
        reservations.post();
    }
}

void TdmServerRescard::requireBranchAllowed(const DataSet &rescard)
{
    // Every caller that loads a res card meets the login's branch limit; a res card without a branch passes.
    const Field &branch = rescard.fieldByName(RescardCols::BRANCH_LINKNO);
    ReadRights::requireResCardBranch(GetDatabaseDM(),
                                     branch.isNull() ? std::nullopt : std::optional<qint64>(branch.asLargeInt()));
}

void TdmServerRescard::GetData(DataSet &dataSet, DataSet *sourceDataSet)
{
    // The base class goes first. Without a res card number the call ends right after it, before
    // any right is checked or any row is read.
    TdmServerBaseDSEditProvider::GetData(dataSet, sourceDataSet);
    if (ParamIsNull(RecNoParam))
        return;
    ReadRights::requireResCards(GetDatabaseDM());

    // Every statement orders by its key, so the rows reach the client in key order.
    SelectRequest master;
    master.tableName = GetTableName();
    master.keyField = GetPrimaryKeyFields();
    master.paramName = RecNoParam;
    master.byAgency = true;
    ProcessMasterQuery(DetailQuery(), dataSet, BuildSelectSQL(master, dataSet.fieldDefs()), {}, false);
    // An unknown number, or one of another agency, leaves the dataset empty; that is no error, and
    // no nested statement runs.
    if (dataSet.isEmpty())
        return;
    dataSet.first();
    // The branch is known only once the res card row has been read. Checking it here, before the
    // nested loads, means a refused login causes no reading of travelers, reservations or
    // attachments.
    requireBranchAllowed(dataSet);

    // Attachments are reached through their link table, since the attachment row itself does not
    // name the res card. The same list is left out of the select and of the copy, because the
    // result lacks those columns.
    loadNested(dataSet, AttachmentNested,
               detailSelect(AttachmentNested, QStringLiteral("Attachment"), QStringLiteral("A"),
                            QStringLiteral("AttachmentRescard AR on AR.Attachment_LinkNo=A.AttachNo"),
                            QStringLiteral("AR.Rescard_LinkNo"), RecNoParam, AttachmentNotRead, {},
                            QStringLiteral("A.AttachNo")),
               AttachmentNotRead);
    // Every value of the res card, those of its reservations included (RESERVATION_LINKNO tells them apart).
    loadNested(dataSet, QStringLiteral("MoreFieldQuery"),
               detailSelect(QStringLiteral("MoreFieldQuery"), QStringLiteral("RESCARDMOREFIELD"), {}, {},
                            QStringLiteral("Rescard_LinkNo"), RecNoParam, {}, {}, QStringLiteral("RESCARDMOREFIELDNO")),
               {});
    loadNested(dataSet, QStringLiteral("DestQuery"),
               detailSelect(QStringLiteral("DestQuery"), QStringLiteral("RESCARDDESTINATION"), {}, {},
                            QStringLiteral("Rescard_LinkNo"), RecNoParam, {}, {},
                            QStringLiteral("RESCARDDESTINATIONNO")),
               {});
    // The join to PASSENGER is a left join, so a res card traveler without a traveler record is
    // still loaded, with these four names empty.
    loadNested(dataSet, QStringLiteral("RespassQuery"),
               detailSelect(QStringLiteral("RespassQuery"), QStringLiteral("RESCARDPASSENGERS"), QStringLiteral("rp"),
                            QStringLiteral("rescard rc on rc.rescardno=rp.rescard_linkno and rc.agency_linkno=rp.agency_linkno "
                                           "left join passenger pas on rp.passenger_linkno=pas.passengerno and "
                                           "pas.agency_linkno=rp.agency_linkno"),
                            QStringLiteral("rp.RESCARD_LINKNO"), RecNoParam,
                            QStringLiteral("FIRSTNAME,MIDDLEINIT,LASTNAME,COURTESYTITLE"),
                            QStringLiteral("pas.FIRSTNAME, pas.MIDDLEINIT, pas.LASTNAME, pas.COURTESYTITLE"),
                            QStringLiteral("rp.RESCARDPASSENGERNO")),
               {});

    auto reservations = nestedCursor(dataSet, QStringLiteral("ResvtnQuery"));
    // The two lists differ on purpose. VENDORNAME is left out of the table's own columns but
    // supplied by the subselect, so it has to be copied; the enciphered number and the picked card
    // are in neither the statement nor the copy.
    ProcessMasterQuery(DetailQuery(), *reservations,
                       detailSelect(QStringLiteral("ResvtnQuery"), QStringLiteral("RESCARDRESERVATION"), {}, {},
                                    QStringLiteral("Rescard_LinkNo"), RecNoParam, ReservationNotRead,
                                    QStringLiteral("(SELECT P.NAME FROM PROFILE P WHERE "
                                                   "P.PROFILENO=RescardReservation.VENDOR_LINKNO AND "
                                                   "P.AGENCY_LINKNO=RescardReservation.AGENCY_LINKNO) VENDORNAME"),
                                    ReservationKey),
                       QStringLiteral("PAY1CHECKCCNOENCRYPT,DEPOSITCARDNO"), false);
    // Without reservations there is nothing to hang the deeper levels on and no deposit number to
    // mask, so the load is complete here.
    if (reservations->isEmpty())
        return;
    // Needed before the deeper loads, which look up each row's reservation by its key.
    reservations->setIndexFieldNames(ReservationKey);
    const QString ofReservations = QStringLiteral("rv.RESCARD_LINKNO");
    // Both joins are inner ones, so a priced traveler is read only where its reservation and its
    // res card traveler exist in the same agency.
    loadUnderReservations(
        *reservations, QStringLiteral("ResvtnPassQuery"),
        detailSelect(QStringLiteral("ResvtnPassQuery"), QStringLiteral("RESRVTNPASSENGERS"), QStringLiteral("rsvnpas"),
                     QStringLiteral("rescardreservation rv on rsvnpas.reservation_linkno=rv.reservationno and "
                                    "rv.agency_linkno=rsvnpas.agency_linkno join rescardpassengers rp on "
                                    "rsvnpas.rescardpassenger_linkno=rp.rescardpassengerno and "
                                    "rp.agency_linkno=rsvnpas.agency_linkno"),
                     ofReservations, RecNoParam, QStringLiteral("PASSENGER_LINKNO,PASSNAME,MIDDLENAME"),
                     QStringLiteral("rp.PASSENGER_LINKNO, rp.PASSNAME, rp.MIDDLENAME"),
                     QStringLiteral("rsvnpas.RESERVATION_LINKNO, rsvnpas.RESRVTNPASSENGERNO")));
    loadUnderReservations(
        *reservations, QStringLiteral("ResvtnAmtQuery"),
        detailSelect(QStringLiteral("ResvtnAmtQuery"), QStringLiteral("RESCARDAMOUNT"), QStringLiteral("ra"),
                     QStringLiteral("rescardreservation rv on ra.reservation_linkno=rv.reservationno and "
                                    "rv.agency_linkno=ra.agency_linkno left join "
                                    "travelcategory tc on ra.travelcategory_linkno = tc.travelcategoryno"),
                     ofReservations, RecNoParam, QStringLiteral("TRAVELCATEGORY"), QStringLiteral("tc.travelcategory"),
                     QStringLiteral("ra.RESERVATION_LINKNO, ra.AMOUNTNO")));
    loadUnderReservations(
        *reservations, QStringLiteral("ResvtnProvQuery"),
        detailSelect(QStringLiteral("ResvtnProvQuery"), QStringLiteral("RESCARDPROVIDER"), QStringLiteral("rp"),
                     QStringLiteral("rescardreservation rv on rp.reservation_linkno=rv.reservationno and "
                                    "rv.agency_linkno=rp.agency_linkno"),
                     ofReservations, RecNoParam, {}, {}, QStringLiteral("rp.RESERVATION_LINKNO, rp.PROVIDERNO")));
    loadUnderReservations(
        *reservations, QStringLiteral("ResvtnMFQuery"),
        detailSelect(QStringLiteral("ResvtnMFQuery"), QStringLiteral("RESCARDMOREFIELD"), QStringLiteral("rcmf"),
                     QStringLiteral("rescardreservation rv on rcmf.reservation_linkno=rv.reservationno and "
                                    "rv.agency_linkno=rcmf.agency_linkno"),
                     ofReservations, RecNoParam, {}, {},
                     QStringLiteral("rcmf.RESERVATION_LINKNO, rcmf.RESCARDMOREFIELDNO")));

    bool hasProviders = false;
    {
        auto providers = nestedCursor(*reservations, QStringLiteral("ResvtnProvQuery"));
        // The provider cursor follows the reservations, so each step of the loop tests another
        // reservation's providers. It stops at the first one found; with none at all, the two
        // provider statements are not sent.
        for (reservations->first(); !reservations->eof() && !hasProviders; reservations->next())
            hasProviders = !providers->isEmpty();
    }
    if (hasProviders) {
        // The marker %1 takes the alias of the table being read: with rs the join begins
        // "rescardprovider rp on rs.provider_linkno=rp.providerno". Both statements reach the res
        // card through provider and reservation, as their own tables are tied to the provider.
        const QString ofProviders = QStringLiteral("rescardprovider rp on %1.provider_linkno=rp.providerno and "
                                                   "rp.agency_linkno=%1.agency_linkno join rescardreservation rv on "
                                                   "rp.reservation_linkno=rv.reservationno and "
                                                   "rv.agency_linkno=rp.agency_linkno");
        // The reservation's number is selected from the provider as an extra column because the
        // itinerary row does not carry it, and loadUnderProviders needs it to find the first of
        // the two parents.
        loadUnderProviders(*reservations, QStringLiteral("ProvItinQuery"),
                           detailSelect(QStringLiteral("ProvItinQuery"), QStringLiteral("RESCARDSEGMENT"),
                                        QStringLiteral("rs"), ofProviders.arg(QStringLiteral("rs")), ofReservations,
                                        RecNoParam, {}, QStringLiteral("rp.reservation_linkno"),
                                        QStringLiteral("rp.reservation_linkno, rs.provider_linkno, "
                                                       "rs.RESCARDSEGMENTNO")),
                           {});
        loadUnderProviders(*reservations, QStringLiteral("ProvPassQuery"),
                           detailSelect(QStringLiteral("ProvPassQuery"), QStringLiteral("RESPROVPASSENGERS"),
                                        QStringLiteral("pp"), ofProviders.arg(QStringLiteral("pp")), ofReservations,
                                        RecNoParam, QStringLiteral("PASSNAME"), QStringLiteral("rp.reservation_linkno"),
                                        QStringLiteral("rp.reservation_linkno, pp.provider_linkno, "
                                                       "pp.PROVPASSENGERNO")),
                           QStringLiteral("PASSNAME"));
    }

    // Runs after the reservations are loaded and before the dataset is handed back, so what leaves
    // here has gone through the masking.
    maskDepositNumbers(*reservations);
    dataSet.first();
}

// ---------------------------------------------------------------------------
// Applying changes

void TdmServerRescard::BeforeApplyUpdates()
{
    // Refused before the transaction opens, as the field-defined module refuses.
    WriteRights::requireResCards(GetDatabaseDM());
    TdmServerBaseDSEditProvider::BeforeApplyUpdates();
    // The map holds temporary keys that mean something within one save only. Left over from an
    // earlier save, a key could point a new row at the wrong traveler.
    m_resPassNoList.clear();
    fProviderRecNo = 0;
}

TdmServerRescard::TableStep *TdmServerRescard::stepFor(const QString &nestedField)
{
    // Returns null for a name without a rule, which the caller has to test. The pointer refers to
    // an entry of m_steps and is not owned by the caller.
    for (TableStep &step : m_steps) {
        if (step.nestedField.compare(nestedField, Qt::CaseInsensitive) == 0)
            return &step;
    }
    return nullptr;
}

void TdmServerRescard::BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied,
                                              UpdateKind updateKind)
{
    Q_UNUSED(sourceDS);
    // Tells the update framework that the row is written here, so it does not write it again by
    // its own means.
    applied = true;
    // The res card's own rows sit in no dataset field, which tells them from nested rows. A nested
    // row is then sorted by its field name, so a new nested table is written only once TableRules
    // has an entry for it.
    if (!deltaDS.dataSetField()) {
        applyRescardRow(deltaDS, updateKind);
        return;
    }
    const QString name = deltaDS.dataSetField()->fieldName();
    if (name.compare(AttachmentNested, Qt::CaseInsensitive) == 0) {
        applyAttachmentRow(deltaDS, updateKind);
        return;
    }
    if (TableStep *step = stepFor(name))
        applyTableRow(deltaDS, updateKind, *step);
}

void TdmServerRescard::applyRescardRow(DataSet &delta, UpdateKind updateKind)
{
    qint64 key = 0;
    // Every nested table links to its res card by the same column name.
    if (updateKind != UpdateKind::Delete)
        AssignNewKey(delta, RescardCols::RESCARDNO, QStringLiteral("RESCARD_LINKNO"), key, GetGeneratorName());
    // For an insert or update this is the key AssignNewKey gave back; for a delete it stays 0, as
    // no key is assigned.
    fProviderRecNo = key;
    if (updateKind == UpdateKind::Delete) {
        // A deleted row is identified by the value it was loaded with. The check comes before
        // ProcessDeltas, so the delete statement is not reached when the check raises an error.
        checkRescardDeletable(delta.fieldByName(RescardCols::RESCARDNO).oldValue().toLongLong());
    } else {
        StampRecordRow(delta, RescardCols::ROWSTAMP);
        // The create date is the server's clock unless the user typed one in the res card's header.
        StampDeclaredRow(delta, RescardsTables::Rescard, updateKind, TypedCreation::Kept);
    }
    ProcessDeltas(delta, updateKind, {}, true, GetPrimaryKeyFields(), GetTableName(), &DeleteQuery(), &UpdateQuery(),
                  &InsertQuery());
}

void TdmServerRescard::InternalDeleteRecord(qint64 recNo)
{
    // A delete by key is the res card service's delete: the right, the rows that name it, all it owns.
    DeleteRescard(recNo);
}

void TdmServerRescard::checkRescardDeletable(qint64 rescardNo)
{
    // Nothing is returned, so an error raised by the check is the one way a delete is stopped
    // here. The function passed last does nothing, as this class has no statement to adjust.
    RescardChecks::requireDeletable(m_checks, GetDatabaseDM(), Binder(), rescardNo, [](ServerQuery &) {});
}

void TdmServerRescard::applyTableRow(DataSet &delta, UpdateKind updateKind, TableStep &step)
{
    Field &key = delta.fieldByName(step.keyField);
    StampDeclaredRow(delta, *step.table, updateKind);
    switch (updateKind) {
    case UpdateKind::Insert: {
        // Read before AssignNewKey replaces it. A traveler arriving with key 7 and numbered 5012
        // is remembered as 7 to 5012; a reservation traveler in the same save that names 7 is then
        // written with 5012. This works only if the traveler is inserted before the rows that name
        // it.
        const qint64 arrivedWith = key.isNull() ? 0 : key.asLargeInt();
        qint64 newKey = 0;
        AssignNewKey(delta, step.keyField, step.childLink, newKey, step.generator);
        if (step.nestedField == u"RespassQuery")
            m_resPassNoList.insert(arrivedWith, newKey);
        if (step.relinksTraveler) {
            Field &link = delta.fieldByName(ResPassLink);
            // A link that is not in the map names a traveler stored earlier and stays as it is; an
            // empty link stays empty.
            if (!link.isNull() && m_resPassNoList.contains(link.asLargeInt())) {
                delta.edit();
                link.setAsLargeInt(m_resPassNoList.value(link.asLargeInt()));
                delta.post();
            }
        }
        // Binding all fields comes first and puts the number in as it arrived. The deposit step
        // then replaces it with its masked form and sets the cipher and flag; the other way round,
        // the full number would end up in the column that is shown.
        Binder().bindAllFields(step.insert->params(), delta);
        if (step.table == &RescardsTables::RescardReservation)
            bindDepositNumber(*step.insert, delta, true);
        if (ExecuteWrite(*step.insert, RescardReservationCols::PAY1CHECKCCNOENCRYPT) != 1)
            throw Exception(step.insertMessage);
        // The copy is an update of the reservation row, so it has to wait for the insert. The key
        // field holds the new number by now, and the card's cipher replaces the one just inserted.
        if (step.table == &RescardsTables::RescardReservation)
            copyDepositCardCipher(delta, key.asLargeInt());
        return;
    }
    case UpdateKind::Modify: {
        qint64 keptKey = 0;
        AssignNewKey(delta, step.keyField, step.childLink, keptKey, step.generator);
        Binder().bindDeltaExcept(step.update->params(), delta, step.keyField);
        // The row is found as it was loaded.
        ParameterBinder::bindField(key, step.update->paramByName(step.keyField), fvtOldValue);
        // No cipher is bound here: the reservation's update leaves both columns out, so it has no
        // such parameters.
        if (step.table == &RescardsTables::RescardReservation)
            bindDepositNumber(*step.update, delta, false);
        // The row is written only as it was loaded: by the update itself where its text allows.
        std::optional<qint64> rows
            = LoadedRows().UpdateAsLoaded(delta, *step.update, step.table->tableName(), step.keyField, true,
                                          RescardReservationCols::PAY1CHECKCCNOENCRYPT);
        // An empty result means the update could not compare the loaded values itself. The row is
        // then checked in a separate step before the plain update runs, so both paths refuse a row
        // that is no longer as it was loaded.
        if (!rows) {
            RequireRowAsLoaded(delta, *step.update, step.table->tableName(), step.keyField);
            rows = ExecuteWrite(*step.update, RescardReservationCols::PAY1CHECKCCNOENCRYPT);
        }
        LogDebug(QStringLiteral("Rows Updated=") + QString::number(*rows), 0);
        if (*rows != 1)
            throw Exception(step.updateMessage);
        // The cipher is rewritten only when the number itself was changed. The client holds just
        // the masked number, so writing it on each save would replace a full stored number with a
        // masked one.
        if (step.table == &RescardsTables::RescardReservation
            && DeltaFieldChanged(delta, RescardReservationCols::PAY1CHECKCCNO))
            writeDepositCipher(delta);
        // Comes after writeDepositCipher so that the picked card wins. When a card is picked and
        // its masked number arrives with it, the first step stores that masked text with flag Y,
        // and this one puts the card's own cipher in its place and sets the flag to N.
        if (step.table == &RescardsTables::RescardReservation && DeltaFieldChanged(delta, DepositCard))
            copyDepositCardCipher(delta, key.oldValue().toLongLong());
        return;
    }
    case UpdateKind::Delete: {
        Binder().bindOldValues(step.remove->params(), delta);
        const qint64 rows = ExecuteWrite(*step.remove, RescardReservationCols::PAY1CHECKCCNOENCRYPT);
        LogDebug(QStringLiteral("Rows Deleted=") + QString::number(rows), 0);
        // Rules for travelers that may already be gone have an empty message and let a count of 0
        // pass; for the other tables, a count other than 1 ends the save with an error.
        if (rows != 1 && !step.deleteMessage.isEmpty())
            throw Exception(step.deleteMessage);
        return;
    }
    }
}

void TdmServerRescard::bindDepositNumber(ServerQuery &query, DataSet &delta, bool withCipher)
{
    const TBaseDatabaseDataModule &session = GetDatabaseDM();
    const QString number = GetDeltaValueAsString(delta, RescardReservationCols::PAY1CHECKCCNO);
    const qint64 method
        = depositMethod(ParameterBinder::deltaValue(delta, RescardReservationCols::PAY1PAYMETHOD_LINKNO));
    Param &shown = query.paramByName(RescardReservationCols::PAY1CHECKCCNO);
    shown.setDataType(ftString);
    // An empty number is stored as null, not as empty text. Otherwise the method decides: a card
    // or account number is masked here even if the client sent it in full.
    if (number.isEmpty())
        shown.clear();
    else
        shown.setValue(shownNumber(number, method, session));
    if (withCipher)
        bindDepositCipher(query, number, method, session);
}

void TdmServerRescard::copyDepositCardCipher(DataSet &delta, qint64 reservationNo)
{
    const QVariant card = ParameterBinder::deltaValue(delta, DepositCard);
    // No card was picked when the value is missing, null, 0 or negative; the cipher written from
    // the number itself then stands.
    if (!card.isValid() || card.isNull() || card.toLongLong() <= 0)
        return;
    // Created when a card is first picked and kept for later rows, so saves without a picked card
    // do not prepare it.
    if (!m_copyCardCipher) {
        m_copyCardCipher = &CreateWriteQuery(QStringLiteral("CopyDepositCardCipher"));
        // Only a card of the res card's profile or of one of its travelers, in the same agency.
        m_copyCardCipher->setSql(QStringLiteral(
            "update RESCARDRESERVATION V set PAY1CHECKCCNOENCRYPT=(select C.NUMBERENCRYPT from CC C where "
            "C.CCNO=:CCNO and C.AGENCY_LINKNO=:AGENCY_LINKNO), CCDATAMASKED='N' where V.RESERVATIONNO=:RESERVATIONNO "
            "and V.AGENCY_LINKNO=:AGENCY_LINKNO and exists (select 1 from CC C join RESCARD R on "
            "R.RESCARDNO=V.RESCARD_LINKNO and R.AGENCY_LINKNO=:AGENCY_LINKNO where C.CCNO=:CCNO and "
            "C.AGENCY_LINKNO=:AGENCY_LINKNO and C.NUMBERENCRYPT is not null and ")
            + CardOfProfileOrTravelersCondition(QStringLiteral("R.PROFILE_LINKNO")) + QStringLiteral(")"));
    }
    ServerQuery &query = *m_copyCardCipher;
    query.paramByName(QStringLiteral("CCNO")).setAsLargeInt(card.toLongLong());
    query.paramByName(ReservationKey).setAsLargeInt(reservationNo);
    Binder().bindAgency(query.params());
    // The statement changes no row when the card is in another agency, has no enciphered number,
    // or belongs neither to the res card's profile nor to one of its travelers. All these cases
    // end in the same error, which breaks off the save.
    if (ExecuteWrite(query, RescardReservationCols::PAY1CHECKCCNOENCRYPT) != 1)
        throw Exception(QStringLiteral("The card does not belong to this profile."));
}

void TdmServerRescard::writeDepositCipher(DataSet &delta)
{
    const TBaseDatabaseDataModule &session = GetDatabaseDM();
    const QString number = GetDeltaValueAsString(delta, RescardReservationCols::PAY1CHECKCCNO);
    const qint64 method
        = depositMethod(ParameterBinder::deltaValue(delta, RescardReservationCols::PAY1PAYMETHOD_LINKNO));
    ServerQuery &query = m_updateDepositCipher;
    bindDepositCipher(query, number, method, session);
    // The row is found by its loaded key, the same one the generated update used just before.
    ParameterBinder::bindField(delta.fieldByName(ReservationKey), query.paramByName(ReservationKey), fvtOldValue);
    if (ExecuteWrite(query, RescardReservationCols::PAY1CHECKCCNOENCRYPT) != 1)
        throw Exception(QStringLiteral("Error Updating RESCARDRESERVATION Encrypted Fields"));
}
