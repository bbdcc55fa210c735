/*
 * Reads one activity by its number through a single joined select and writes it back as separate
 * statements on Activity, ActDateTime and ActivityInvoice. AfterCreateHook sets the text of the
 * write statements, so it has to run before the first save. A saved row enters through the
 * callback set in CreateVelorFieldDefs, passes the write check in ProcessActivityDelta and goes on
 * to an insert, an update or a delete. Deleting by record number joins that last path in
 * CheckAndDeleteActivity. The write queries are kept between rows, so each step binds its
 * parameters anew before it runs.
 */
#include "features/activities/server/tdmservernewactivity.h"

#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "features/activities/model/activitiescolumns.h"
#include "features/activities/model/activitiestables.h"
#include "features/activities/server/activitylinks.h"
#include "server/loadedrowcheck.h"
#include "server/parameterbinder.h"
#include "server/readrights.h"
#include "server/recordstamps.h"

namespace ActivityCols = ActivitiesTables::ActivityCols;
namespace ActDateTimeCols = ActivitiesTables::ActDateTimeCols;
namespace ActivityInvoiceCols = ActivitiesTables::ActivityInvoiceCols;

namespace {

const QString NewActivityKey = QStringLiteral("activityNo");
const QString NewActDateTimeKey = QStringLiteral("actDateTimeNo");
// Also used to look up the parameter written ":Invoice_LinkNo" in the link statements, so it
// relies on parameter names matching without regard to case.
const QString NewInvoiceLink = QStringLiteral("invoice_LinkNo");
const QString NewActType = QStringLiteral("actType_LinkNo");

// The fields updateActivity binds from the delta in one call. Key, agency and row stamp are bound
// one by one there, and the remarks have their own write. A column added to the update statement
// has to be added here too, or its parameter is left unbound.
const QString ActivityUpdateFields = QStringLiteral("Profile_LinkNo,ResCard_LinkNo,ActType_LinkNo,UserName,Status,"
                                                    "Subject,Priority,Private,SubCategory,Duration,IsToDo,MailerID,"
                                                    "LinkDetails,ICalUID");
// Shared by the insert and the update of the date-time row. The update needs ActDateTimeNo for its
// where clause, the insert as the new key; Activity_LinkNo is absent because only the insert sets
// it.
const QString DateTimeFields =
    QStringLiteral("ActDateTimeNo,ActDateTime,CompleteAgent,CompletionDate,AlarmDateTime,AlarmMinOffset");

/// Adds column `name` of `table` with its declared type, under the alias of the table it is read from.
TVelorFieldDef &addColumn(TVelorFieldDefs &defs, const TableDecl &table, const QString &name,
                          const QString &alias = {})
{
    // A declared size above 0 makes a string field of that length; a column without one takes the
    // field type of its declaration.
    const ColumnDecl &column = table.column(name);
    return column.size > 0 ? defs.AddString(name, column.size, alias) : defs.Add(name, column.fieldType(), alias);
}

void addFlag(TVelorFieldDef &def, TVelorFieldFlagsSet flag)
{
    // Combined with the flags already present, since setting the new flag alone would drop them.
    def.SetFlags(def.Flags() | flag);
}

// Prefers the key the row was loaded with, so an edited key still addresses the stored row: old
// value 120 and new value 125 give 120. Without an old value the current one is used.
qint64 activityNoOf(const DataSet &delta)
{
    const Field &key = delta.fieldByName(NewActivityKey);
    return key.oldValue().isValid() && !key.oldValue().isNull() ? key.oldValue().toLongLong() : key.asLargeInt();
}

} // namespace

// The four members are references bound here to named write queries; they have no SQL until
// AfterCreateHook.
TdmServerNewActivity::TdmServerNewActivity()
    : m_updateActDateTime(CreateWriteQuery(QStringLiteral("UpdateActDateTimeQuery")))
    , m_insertActDateTime(CreateWriteQuery(QStringLiteral("InsertActDateTimeQuery")))
    , m_insertActInv(CreateWriteQuery(QStringLiteral("InsertActInvQuery")))
    , m_deleteActInv(CreateWriteQuery(QStringLiteral("DeleteActInvQuery")))
{
}

TdmServerNewActivity::~TdmServerNewActivity() = default;

void TdmServerNewActivity::CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs)
{
    using namespace ActivitiesTables;
    TdmServerBaseUpdateDataset::CreateVelorFieldDefs(fieldDefs);
    fieldDefs.SetName(QStringLiteral("activity"));
    fieldDefs.SetTableName(Activity.tableName());
    fieldDefs.SetTableAlias(QStringLiteral("A"));
    fieldDefs.SetFlags(tdfInsert | tdfUpdate | tdfDelete);
    fieldDefs.AddGeneratorField(NewActivityKey, Activity.generatorName());
    addFlag(addColumn(fieldDefs, Activity, NewActType), tffInsertOnly);
    // Insert only, in step with the update statement, which has no CreateDate.
    addFlag(fieldDefs.Add(QStringLiteral("createDate"), ftDateTime), tffInsertOnly);
    fieldDefs.AddRelation(QStringLiteral("profile_LinkNo"), QStringLiteral("Profile"), QStringLiteral("ProfileNo"));
    fieldDefs.AddRelation(QStringLiteral("resCard_LinkNo"), QStringLiteral("ResCard"), QStringLiteral("ResCardNo"));
    // Read from the left-joined link table, so it is null for an activity without an invoice;
    // insertActivity and updateActivity write it to that table, not to Activity.
    fieldDefs.AddRelation(NewInvoiceLink, QStringLiteral("ActivityInvoice"), NewInvoiceLink)
        .SetTableAlias(QStringLiteral("AI"));
    for (const char *name : {"userName", "status", "subject"})
        addColumn(fieldDefs, Activity, QLatin1String(name));
    TVelorFieldDef &priority = addColumn(fieldDefs, Activity, QStringLiteral("priority"));
    priority.SetDefaultValue(QStringLiteral("0"));
    priority.SetCheckValueList(QStringLiteral("0,1,2"));
    for (const char *name : {"private", "subCategory", "duration"})
        addColumn(fieldDefs, Activity, QLatin1String(name));
    fieldDefs.AddYNField(QStringLiteral("isToDo"));
    for (const char *name : {"remarks", "mailerID", "createUser", "linkDetails", "iCalUID"})
        addColumn(fieldDefs, Activity, QLatin1String(name));
    // The date-time row has a generated key of its own beside the activity's. It has to travel
    // with the record, because the update finds the date-time row by this number.
    TVelorFieldDef &dateTimeKey = fieldDefs.AddGeneratorField(NewActDateTimeKey, ActDateTime.generatorName());
    dateTimeKey.SetTableAlias(QStringLiteral("AD"));
    for (const char *name : {"actDateTime", "completeAgent", "completionDate", "alarmDateTime", "alarmMinOffset"})
        addColumn(fieldDefs, ActDateTime, QLatin1String(name), QStringLiteral("AD"));
    // One delta row spans several tables, so the module writes it itself and then reports it as
    // applied. An exception from the processing skips that report. The callback keeps a pointer to
    // this module and must not be called after the module is gone.
    fieldDefs.SetOnProcessUpdates([this](DataSet &delta, UpdateKind updateKind, TVelorFieldDefs &, bool &applied) {
        ProcessActivityDelta(delta, updateKind);
        applied = true;
    });
}

void TdmServerNewActivity::AfterCreateHook()
{
    TdmServerBaseUpdateDataset::AfterCreateHook();
    // Every statement is limited to the session's agency, so another agency's key changes nothing.
    InsertQuery().setSql(QStringLiteral(
        "insert into Activity (ActivityNo, Profile_LinkNo, ResCard_LinkNo, ActType_LinkNo, CreateDate, UserName, "
        "Status, Subject, Priority, Private, SubCategory, Duration, IsToDo, Remarks, MailerID, CreateUser, "
        "LinkDetails, ICalUID, Agency_LinkNo) values (:ActivityNo, :Profile_LinkNo, :ResCard_LinkNo, "
        ":ActType_LinkNo, :CreateDate, :UserName, :Status, :Subject, :Priority, :Private, :SubCategory, :Duration, "
        ":IsToDo, :Remarks, :MailerID, :CreateUser, :LinkDetails, :ICalUID, :Agency_LinkNo)"));
    // The creation date and user stay as inserted; the remarks are written apart, only when changed. The row's
    // stamp is renewed by every save, so that the activity window's check sees this one too.
    UpdateQuery().setSql(QStringLiteral(
        "update Activity set Profile_LinkNo=:Profile_LinkNo, ResCard_LinkNo=:ResCard_LinkNo, "
        "ActType_LinkNo=:ActType_LinkNo, UserName=:UserName, Status=:Status, Subject=:Subject, Priority=:Priority, "
        "Private=:Private, SubCategory=:SubCategory, Duration=:Duration, IsToDo=:IsToDo, MailerID=:MailerID, "
        "LinkDetails=:LinkDetails, ICalUID=:ICalUID, RowStamp=:RowStamp where ActivityNo=:ActivityNo and "
        "Agency_LinkNo=:Agency_LinkNo"));
    DeleteQuery().setSql(
        QStringLiteral("delete from Activity where ActivityNo=:ActivityNo and Agency_LinkNo=:Agency_LinkNo"));
    m_insertActDateTime.setSql(QStringLiteral(
        "insert into ActDateTime (ActDateTimeNo, Activity_LinkNo, ActDateTime, CompleteAgent, CompletionDate, "
        "AlarmDateTime, AlarmMinOffset, Agency_LinkNo) values (:ActDateTimeNo, :Activity_LinkNo, :ActDateTime, "
        ":CompleteAgent, :CompletionDate, :AlarmDateTime, :AlarmMinOffset, :Agency_LinkNo)"));
    // Activity_LinkNo is not among the columns set, so saving a date can't move the row to another
    // activity.
    m_updateActDateTime.setSql(QStringLiteral(
        "update ActDateTime set ActDateTime=:ActDateTime, CompleteAgent=:CompleteAgent, "
        "CompletionDate=:CompletionDate, AlarmDateTime=:AlarmDateTime, AlarmMinOffset=:AlarmMinOffset "
        "where ActDateTimeNo=:ActDateTimeNo and Agency_LinkNo=:Agency_LinkNo"));
    m_insertActInv.setSql(QStringLiteral("insert into ActivityInvoice (Activity_LinkNo, Invoice_LinkNo, "
                                         "Agency_LinkNo) values (:Activity_LinkNo, :Invoice_LinkNo, :Agency_LinkNo)"));
    // Names both activity and invoice, so it removes one link and leaves the activity's links to
    // other invoices alone.
    m_deleteActInv.setSql(QStringLiteral("delete from ActivityInvoice where Activity_LinkNo=:Activity_LinkNo and "
                                         "Invoice_LinkNo=:Invoice_LinkNo and Agency_LinkNo=:Agency_LinkNo"));
}

QString TdmServerNewActivity::PrepareQuery()
{
    TdmServerBaseUpdateDataset::PrepareQuery();
    // Checked before the statement is handed out. The activity's type is not known yet, so the
    // check on the type follows in ExecuteMainQuery once the row is read.
    ReadRights::requireActivities(GetDatabaseDM());
    // The date-time row is an inner join: an activity without one yields no record. The invoice
    // link is a left join and may be missing.
    return QStringLiteral("select ") + GenerateColumnList()
        + QStringLiteral(" from Activity A join ActDateTime AD on AD.Activity_LinkNo=A.ActivityNo and "
                         "AD.Agency_LinkNo=A.Agency_LinkNo left join ActivityInvoice AI on "
                         "AI.Activity_LinkNo=A.ActivityNo and AI.Agency_LinkNo=A.Agency_LinkNo "
                         "where A.ActivityNo=:recNo and A.Agency_LinkNo=:AgencyNo");
}

void TdmServerNewActivity::ExecuteMainQuery()
{
    // A null record number returns before the base class runs the query, so there is no row whose
    // type would need checking.
    if (ParamIsNull(QStringLiteral("recNo")))
        return;
    TdmServerBaseUpdateDataset::ExecuteMainQuery();
    DataSet &record = MainCDSQuery();
    if (record.isEmpty())
        return;
    record.first();
    const Field &type = record.fieldByName(NewActType);
    try {
        // A null type is passed as -1, which keeps it apart from type 0.
        ReadRights::requireActivity(GetDatabaseDM(), type.isNull() ? -1 : type.asLargeInt());
    } catch (...) {
        // What the user may not read does not leave the server.
        CreateMainDataset();
        // Rethrows the original exception with its type intact, after the rows already read have
        // been replaced by a new main dataset.
        throw;
    }
}

void TdmServerNewActivity::runLogged(ServerQuery &query, bool logRows)
{
    // Text and parameters are logged before the execution, so a statement that fails still leaves
    // both in the log.
    LogQueryStart(query);
    LogQueryParams(query);
    query.execute(GetDatabaseDM());
    if (logRows)
        LogDebug(QStringLiteral("Rows Updated=") + QString::number(query.rowsAffected()), 0);
}

void TdmServerNewActivity::bindStamp(ServerQuery &query)
{
    // RowStamp is not in ActivityUpdateFields, so the field binding does not fill it; the time
    // comes from the server, not from the delta.
    Param &stamp = query.paramByName(ActivityCols::RowStamp);
    stamp.setDataType(ftDateTime);
    stamp.setValue(LoadedRowCheck::stampNow());
}

void TdmServerNewActivity::requireWriteRight(const DataSet &delta)
{
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    // Logins of other programs pass here without a check on the type.
    if (session.AppType() != LoginProgram::ThisProgram)
        return;
    const QVariant type = ParameterBinder::deltaValue(delta, NewActType);
    const qint64 actType = type.isNull() ? -1 : type.toLongLong();
    // The range is tested before the cast to int and the permission look-up. Type 4 is refused
    // without asking for permissions, a null type becomes -1 and is refused too, and 4294967297
    // can't wrap round to 1 in the cast.
    if (actType < 0 || actType > 2
        || !session.KSUserPermissions().CheckPermittedOnActivity(int(actType), TSecAccessType::atWrite))
        throw EInsertUpdatePermissionException(QStringLiteral("No permission to insert/update activities."));
}

void TdmServerNewActivity::ProcessActivityDelta(DataSet &delta, UpdateKind updateKind)
{
    // Runs ahead of every kind of change, so a deletion in a delta passes the write check here and
    // then the delete check in CheckAndDeleteActivity.
    requireWriteRight(delta);
    switch (updateKind) {
    case UpdateKind::Insert:
        insertActivity(delta);
        return;
    case UpdateKind::Modify:
        updateActivity(delta);
        return;
    case UpdateKind::Delete:
        // A deleted row is identified by its old key value.
        CheckAndDeleteActivity(-1, delta.fieldByName(NewActivityKey).oldValue().toLongLong());
        return;
    }
}

void TdmServerNewActivity::insertActivity(DataSet &delta)
{
    // Stamps the delta itself, so it has to come before the binding below, which copies the
    // delta's values into the parameters.
    RecordStamps(GetDatabaseDM().AppUserName()).write(delta, ActivitiesTables::Activity, UpdateKind::Insert);
    ServerQuery &insert = InsertQuery();
    Binder().bindAllFields(insert.params(), delta);
    runLogged(insert, false);

    Binder().bindFields(m_insertActDateTime.params(), delta, DateTimeFields);
    // The delta has no Activity_LinkNo field; the link takes the new activity's number. The
    // Activity row is inserted first so that this number exists when the dependent rows refer to
    // it.
    ParameterBinder::bindField(delta.fieldByName(NewActivityKey),
                               m_insertActDateTime.paramByName(ActDateTimeCols::Activity_LinkNo), fvtValue);
    Binder().bindAgency(m_insertActDateTime.params());
    runLogged(m_insertActDateTime, false);

    const Field &invoice = delta.fieldByName(NewInvoiceLink);
    // No invoice means no link row, and the select's left join then reads the link back as null.
    if (invoice.isNull())
        return;
    ParameterBinder::bindField(delta.fieldByName(NewActivityKey),
                               m_insertActInv.paramByName(ActivityInvoiceCols::Activity_LinkNo), fvtValue);
    ParameterBinder::bindField(invoice, m_insertActInv.paramByName(NewInvoiceLink), fvtValue);
    Binder().bindAgency(m_insertActInv.params());
    runLogged(m_insertActInv, false);
}

void TdmServerNewActivity::updateActivity(DataSet &delta)
{
    const qint64 activityNo = activityNoOf(delta);
    ServerQuery &update = UpdateQuery();
    Binder().bindDeltaFields(update.params(), delta, ActivityUpdateFields);
    Param &key = update.paramByName(ActivityCols::ActivityNo);
    key.setDataType(ftLargeint);
    key.setValue(activityNo);
    Binder().bindAgency(update.params());
    bindStamp(update);
    // Comes after the key and agency are bound and before the update runs, because the update
    // renews the very stamp that tells whether the row has changed.
    RequireRowAsLoadedBy(delta, update, NewActivityKey);
    runLogged(update, true);
    // Only this agency's row is written, also for the remarks.
    if (update.rowsAffected() > 0) {
        const Field &remarks = delta.fieldByName(ActivityCols::Remarks);
        if (remarks.isAssigned())
            UpdateBlobField(delta, remarks, true, NewActivityKey, QStringLiteral("Activity"));
    }

    Binder().bindDeltaFields(m_updateActDateTime.params(), delta, DateTimeFields);
    Binder().bindAgency(m_updateActDateTime.params());
    // The date-time row is checked against its own key, apart from the check on the Activity row.
    RequireRowAsLoadedBy(delta, m_updateActDateTime, NewActDateTimeKey);
    runLogged(m_updateActDateTime, true);

    // Zero rows means that this agency has no such activity, and then no invoice link may be
    // written for its number. The relinking gets both link statements and runs them through
    // runLogged, so they are logged like the others.
    if (update.rowsAffected() > 0)
        ActivityLinks::relinkInvoice(delta.fieldByName(NewInvoiceLink), activityNo, Binder(), m_deleteActInv,
                                     m_insertActInv, [this](ServerQuery &query) { runLogged(query, false); });
}

void TdmServerNewActivity::CheckAndDeleteActivity(int actTypeNo, qint64 activityNo)
{
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    if (session.AppType() == LoginProgram::ThisProgram) {
        int type = actTypeNo;
        // Both calls in this module pass -1, so the right is judged by the type stored in the
        // database and not by one sent in a delta.
        if (type == -1)
            type = ActivityLinks::storedType(session, Binder(), activityNo);
        if (type != -1
            && (type < 0 || type > 2
                || !session.KSUserPermissions().CheckPermittedOnActivity(type, TSecAccessType::atDelete)))
            throw EDeletePermissionException(QStringLiteral("No permission to delete activities."));
    }
    ServerQuery &remove = DeleteQuery();
    Param &key = remove.paramByName(ActivityCols::ActivityNo);
    key.setDataType(ftLargeint);
    key.setValue(activityNo);
    Binder().bindAgency(remove.params());
    ExecDeleteQuery(remove);
}

QString TdmServerNewActivity::DoDeleteRecord(qint64 recNo)
{
    // The only right checked on this path is the one to delete; requireWriteRight is not called. A
    // refusal reaches the caller as an exception, not through the returned text.
    CheckAndDeleteActivity(-1, recNo);
    return {};
}
