/*
 * Loads, inserts, changes and deletes an activity as one record that spans Activity, its
 * ActDateTime row and its ActivityInvoice link. AfterCreateHook sets the SQL of the inherited
 * queries for Activity and of four more for the other two tables. Changed records come through
 * BeforeUpdateRecordHook, which checks the write right before it calls the insert or update
 * method; deletions are checked in DeleteActivity. On insert and update the Activity row is
 * written first, since the other rows carry its key, and fProviderRecNo keeps that key.
 */
#include "features/activities/server/tdmserveractivity.h"

#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "features/activities/model/activitiescolumns.h"
#include "features/activities/model/activitiestables.h"
#include "features/activities/server/activitylinks.h"
#include "server/readrights.h"

namespace ActivityCols = ActivitiesTables::ActivityCols;
namespace ActDateTimeCols = ActivitiesTables::ActDateTimeCols;
namespace ActivityInvoiceCols = ActivitiesTables::ActivityInvoiceCols;

namespace {

const QString ActivityKey = ActivityCols::ActivityNo;
const QString ActDateTimeKey = ActDateTimeCols::ActDateTimeNo;
const QString Generator = ActivitiesTables::Activity.generatorName();
const QString ActDateTimeGenerator = ActivitiesTables::ActDateTime.generatorName();
const QString InvoiceLink = ActivityInvoiceCols::Invoice_LinkNo;

// These are the parameters of the update statement in AfterCreateHook except the agency's, so a
// column added to one has to be added to the other.
const QString UpdateFields = QStringLiteral("ActivityNo,Profile_LinkNo,ResCard_LinkNo,ActType_LinkNo,UserName,Status,"
                                            "Subject,Priority,Private,SubCategory,Duration,IsToDo,MailerID,"
                                            "LinkDetails,ICalUID,RowStamp");
const QString StampColumn = ActivityCols::RowStamp;
// One list serves four uses: it declares the fields, keeps them out of the select on Activity, and
// binds the date row's insert and its update. GetData's extraCols spells out the same six columns
// and has to change with it.
const QString ActDateTimeFields =
    QStringLiteral("ActDateTimeNo,ActDateTime,CompleteAgent,CompletionDate,AlarmDateTime,AlarmMinOffset");

/// Adds the ActDateTime column `name` as it is declared: the date-time row is read with its activity.
TVelorFieldDef &addActDateTimeField(TVelorFieldDefs &defs, const QString &name)
{
    const ColumnDecl &column = ActivitiesTables::ActDateTime.column(name);
    return column.size > 0 ? defs.AddString(name, column.size) : defs.Add(name, column.fieldType());
}

} // namespace

TdmServerActivity::TdmServerActivity()
    : m_updateActDateTime(CreateQuery(QStringLiteral("UpdateActDateTime"), ServerQuery::TransactionKind::ReadWrite))
    , m_insertActDateTime(CreateQuery(QStringLiteral("InsertActDateTime"), ServerQuery::TransactionKind::ReadWrite))
    , m_insertActInv(CreateQuery(QStringLiteral("InsertActInv"), ServerQuery::TransactionKind::ReadWrite))
    , m_deleteActInv(CreateQuery(QStringLiteral("DeleteActInv"), ServerQuery::TransactionKind::ReadWrite))
{
}

TdmServerActivity::~TdmServerActivity() = default;

QString TdmServerActivity::GetGeneratorName() const
{
    return Generator;
}

QString TdmServerActivity::GetTableName() const
{
    return QStringLiteral("Activity");
}

QString TdmServerActivity::GetPrimaryKeyFields() const
{
    return ActivityKey;
}

void TdmServerActivity::CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs)
{
    TdmBaseDSUpdateProvider::CreateVelorFieldDefs(fieldDefs);
    fieldDefs.SetFlags(tdfInsert | tdfUpdate | tdfDelete);
    addDeclaredFields(fieldDefs, ActivitiesTables::Activity);
    for (ColumnName insertOnly : {ActivityCols::ActType_LinkNo, ActivityCols::CreateDate}) {
        TVelorFieldDef &def = *fieldDefs.FindField(insertOnly);
        def.SetFlags(def.Flags() | tffInsertOnly);
    }
    const struct
    {
        ColumnName link;
        const char *table, *key;
    } relations[] = {{ActivityCols::Profile_LinkNo, "Profile", "ProfileNo"},
                     {ActivityCols::ResCard_LinkNo, "ResCard", "ResCardNo"}};
    for (const auto &relation : relations) {
        TVelorFieldDef &def = *fieldDefs.FindField(relation.link);
        def.SetFlags(def.Flags() | tffFKField);
        def.SetParentTableName(QString::fromLatin1(relation.table));
        def.SetParentFieldName(QString::fromLatin1(relation.key));
    }
    fieldDefs.AddRelation(InvoiceLink, QStringLiteral("ActivityInvoice"), InvoiceLink);
    for (const QString &name : ActDateTimeFields.split(u',')) {
        TVelorFieldDef &def = addActDateTimeField(fieldDefs, name);
        if (name == ActDateTimeKey)
            def.SetFlags(def.Flags() | tffInsertOnly);
    }
}

void TdmServerActivity::AfterCreateHook()
{
    TdmBaseDSUpdateProvider::AfterCreateHook();
    InsertQuery().setSql(TableStatements::insertStatement(ActivitiesTables::Activity));
    // The creation date and user stay as inserted, the remarks are written as a blob afterwards, the
    // database keeps SubjectUpper and the recurrence columns are not the module's to change.
    UpdateQuery().setSql(QStringLiteral(
        "update Activity set Profile_LinkNo=:Profile_LinkNo, ResCard_LinkNo=:ResCard_LinkNo, "
        "ActType_LinkNo=:ActType_LinkNo, UserName=:UserName, Status=:Status, Subject=:Subject, Priority=:Priority, "
        "Private=:Private, SubCategory=:SubCategory, Duration=:Duration, IsToDo=:IsToDo, MailerID=:MailerID, "
        "LinkDetails=:LinkDetails, ICalUID=:ICalUID, RowStamp=:RowStamp where ActivityNo=:ActivityNo and Agency_LinkNo=:Agency_LinkNo"));
    InsertQuery().setWrites(ActivitiesTables::Activity);
    UpdateQuery().setWrites(ActivitiesTables::Activity);
    DeleteQuery().setSql(TableStatements::deleteStatement(ActivitiesTables::Activity));
    m_insertActDateTime.setSql(TableStatements::insertStatement(ActivitiesTables::ActDateTime));
    m_updateActDateTime.setSql(TableStatements::updateStatement(ActivitiesTables::ActDateTime));
    m_insertActInv.setSql(TableStatements::insertStatement(ActivitiesTables::ActivityInvoice));
    m_deleteActInv.setSql(TableStatements::deleteStatement(ActivitiesTables::ActivityInvoice));
}

void TdmServerActivity::GetData(DataSet &dataSet, DataSet *sourceDataSet)
{
    TdmBaseDSUpdateProvider::GetData(dataSet, sourceDataSet);
    // No record asked for: a new activity.
    if (ParamIsNull(QStringLiteral("RecNo")))
        return;
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    // This first check needs no row; the right on the activity's own type can be tested only after
    // the read, once that type is known.
    ReadRights::requireActivities(session);
    SelectRequest select;
    select.tableName = QStringLiteral("Activity");
    select.alias = QStringLiteral("A");
    select.keyField = ActivityKey;
    select.paramName = QStringLiteral("RecNo");
    // The dataset declares these fields, but they are not columns of Activity, so a select built
    // from its field definitions would ask alias A for them.
    select.excludeCols = ActDateTimeFields + u',' + InvoiceLink;
    select.extraCols = QStringLiteral("AD.ActDateTimeNo, AD.ActDateTime, AD.CompleteAgent, AD.CompletionDate, "
                                      "AD.AlarmDateTime, AD.AlarmMinOffset, AI.Invoice_LinkNo");
    // The first join keyword is left to BuildSelectSQL and the second is written out; being a left
    // join, it lets an activity without an invoice load too.
    select.join = QStringLiteral("ActDateTime AD on AD.Activity_LinkNo=A.ActivityNo and "
                                 "AD.Agency_LinkNo=A.Agency_LinkNo left join ActivityInvoice AI on "
                                 "AI.Activity_LinkNo=A.ActivityNo and AI.Agency_LinkNo=A.Agency_LinkNo");
    select.byAgency = true;
    ProcessMasterQuery(DetailQuery(), dataSet, BuildSelectSQL(select, dataSet.fieldDefs()), {}, false);
    if (dataSet.isEmpty())
        return;
    dataSet.first();
    const Field &type = dataSet.fieldByName(ActivityCols::ActType_LinkNo);
    try {
        ReadRights::requireActivity(session, type.isNull() ? -1 : type.asLargeInt());
    } catch (...) {
        // The row has already been read, so it is removed before the exception goes on; otherwise
        // the caller's dataset would still hold an activity the login may not see.
        emptyDataSet(dataSet);
        throw;
    }
}

void TdmServerActivity::runLogged(ServerQuery &query, bool logRows)
{
    // Logged before execution, so a statement that fails is in the log with its parameters.
    LogQueryStart(query);
    LogQueryParams(query);
    query.execute(GetDatabaseDM());
    if (logRows)
        LogDebug(QStringLiteral("Rows Updated=") + QString::number(query.rowsAffected()), 0);
}

void TdmServerActivity::BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied,
                                               UpdateKind updateKind)
{
    TdmBaseDSUpdateProvider::BeforeUpdateRecordHook(sourceDS, deltaDS, applied, updateKind);
    if (updateKind != UpdateKind::Delete) {
        requireWriteRight(deltaDS, updateKind);
        // Only reminders and notes can be private.
        const qint64 type = ParameterBinder::deltaValue(deltaDS, ActivityCols::ActType_LinkNo).toLongLong();
        const QString isPrivate = ParameterBinder::deltaValue(deltaDS, ActivityCols::Private).toString();
        // Type 2 with '1' becomes '0', and so does an empty or odd value on type 0 or 1, while
        // type 1 with '1' stays. A null type converts to 0 and passes as a reminder. The inner
        // test leaves a row that already has '0' unedited.
        if ((type != 0 && type != 1) || (isPrivate != u'0' && isPrivate != u'1')) {
            if (isPrivate != u'0') {
                deltaDS.edit();
                deltaDS.fieldByName(ActivityCols::Private).setAsString(QStringLiteral("0"));
                deltaDS.post();
            }
        }
    }
    switch (updateKind) {
    case UpdateKind::Insert:
        insertActivities(deltaDS);
        return;
    case UpdateKind::Delete:
        // The old value is the key as loaded, so it names the stored row. The -1 tells
        // DeleteActivity to judge the right by the stored type.
        fProviderRecNo = deltaDS.fieldByName(ActivityKey).oldValue().toLongLong();
        DeleteActivity(-1, fProviderRecNo);
        return;
    case UpdateKind::Modify:
        updateActivity(deltaDS);
        return;
    }
}

void TdmServerActivity::insertActivities(DataSet &delta)
{
    StampRecordRow(delta, StampColumn);
    StampDeclaredRow(delta, ActivitiesTables::Activity, UpdateKind::Insert);
    // USER1,USER2 gives two activities that differ only in user and keys. An empty field still
    // splits into one empty name, so one unassigned activity is written; an empty name between two
    // commas does the same.
    const QStringList names = delta.fieldByName(ActivityCols::UserName).asString().split(u',');
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (i > 0) {
            // The next user's activity gets keys of its own.
            delta.edit();
            delta.fieldByName(ActivityKey).setAsLargeInt(0);
            delta.fieldByName(ActDateTimeKey).setAsLargeInt(0);
            delta.post();
        }
        // fProviderRecNo is passed again on each turn, so after three users it holds the third
        // activity's key.
        AssignNewKey(delta, ActivityKey, {}, fProviderRecNo, Generator);
        qint64 actDateTimeNo = 0;
        AssignNewKey(delta, ActDateTimeKey, {}, actDateTimeNo, ActDateTimeGenerator);

        ServerQuery &insert = InsertQuery();
        // This binds the whole comma-separated list to UserName, so the single name has to be set
        // after it. The type is set first so that a cleared value still has one.
        Binder().bindAllFields(insert.params(), delta);
        Param &user = insert.paramByName(ActivityCols::UserName);
        user.setDataType(ftString);
        // An activity assigned to nobody keeps no login name.
        if (names.at(i).isEmpty())
            user.clear();
        else
            user.setValue(names.at(i));
        runLogged(insert, false);

        // The list has no Activity_LinkNo, so the link is bound separately from the key just
        // assigned. The row is written even when its dates are null, because updateActivity only
        // changes a date row and never adds one.
        Binder().bindFields(m_insertActDateTime.params(), delta, ActDateTimeFields);
        ParameterBinder::bindField(delta.fieldByName(ActivityKey),
                                   m_insertActDateTime.paramByName(ActDateTimeCols::Activity_LinkNo), fvtValue);
        runLogged(m_insertActDateTime, false);

        const Field &invoice = delta.fieldByName(InvoiceLink);
        if (!invoice.isNull()) {
            ParameterBinder::bindField(delta.fieldByName(ActivityKey),
                                       m_insertActInv.paramByName(ActivityInvoiceCols::Activity_LinkNo), fvtValue);
            ParameterBinder::bindField(invoice, m_insertActInv.paramByName(InvoiceLink), fvtValue);
            Binder().bindAgency(m_insertActInv.params());
            runLogged(m_insertActInv, false);
        }
    }
}

void TdmServerActivity::updateActivity(DataSet &delta)
{
    const Field &key = delta.fieldByName(ActivityKey);
    // The loaded key wins over the current one, so an edited key field cannot point the update at
    // another row. A delta without an old value falls back to the current key.
    const qint64 activityNo = key.oldValue().isValid() ? key.oldValue().toLongLong() : key.asLargeInt();
    fProviderRecNo = activityNo;

    // UpdateFields includes RowStamp, so the new stamp has to be in the delta before the fields
    // are bound.
    StampRecordRow(delta, StampColumn);
    ServerQuery &update = UpdateQuery();
    RequireRowAsLoaded(delta, update, QStringLiteral("ACTIVITY"), ActivityKey);
    Binder().bindDeltaFields(update.params(), delta, UpdateFields);
    // Set after bindDeltaFields, which binds ActivityNo from the delta, so that the key worked out
    // above is the one used.
    update.paramByName(ActivityKey).setValue(activityNo);
    runLogged(update, true);
    // Stops before the remarks, the date row and the invoice link are touched when no Activity row
    // matched.
    if (update.rowsAffected() < 1)
        throw Exception(QStringLiteral("Record not found or changed by another user"));
    UpdateBlobColumns(delta, QStringLiteral("Activity"), true, ActivityKey);

    Binder().bindDeltaFields(m_updateActDateTime.params(), delta, ActDateTimeFields);
    Param &owner = m_updateActDateTime.paramByName(ActDateTimeCols::Activity_LinkNo);
    owner.setDataType(ftLargeint);
    owner.setValue(activityNo);
    runLogged(m_updateActDateTime, true);

    // The class has an insert and a delete for ActivityInvoice but no update, so both go along for
    // changing the link. The callback sends them through runLogged like the other statements.
    ActivityLinks::relinkInvoice(delta.fieldByName(InvoiceLink), activityNo, Binder(), m_deleteActInv, m_insertActInv,
                                 [this](ServerQuery &query) { runLogged(query, false); });
}

bool TdmServerActivity::mayOnType(int type, TSecAccessType access)
{
    const TKSUserPermissions &rights = GetDatabaseDM().KSUserPermissions();
    // A type that cannot be read is allowed only to a user who has the right on every kind of activity.
    if (type == -1)
        return rights.CheckPermittedOnActivity(0, access) && rights.CheckPermittedOnActivity(1, access)
               && rights.CheckPermittedOnActivity(2, access);
    // Only 0, 1 and 2 are known types; 3 or -2 is refused without asking the permissions.
    return type >= 0 && type <= 2 && rights.CheckPermittedOnActivity(type, access);
}

void TdmServerActivity::requireWriteRight(const DataSet &delta, UpdateKind updateKind)
{
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    if (session.AppType() == LoginProgram::BackOffice)
        return;
    const QVariant written = ParameterBinder::deltaValue(delta, ActivityCols::ActType_LinkNo);
    // A null type becomes -1, so it needs the write right on all three types.
    bool allowed = mayOnType(written.isNull() ? -1 : int(written.toLongLong()), TSecAccessType::atWrite);
    // Turning a type 2 activity into type 0 thus needs the right on both. The stored type is not
    // looked up once the first check has failed.
    if (allowed && updateKind == UpdateKind::Modify) {
        // An update also needs the right on the type the stored row has, whatever the delta says.
        const Field &key = delta.fieldByName(ActivityKey);
        const qint64 activityNo = key.oldValue().isValid() ? key.oldValue().toLongLong() : key.asLargeInt();
        allowed = mayOnType(ActivityLinks::storedType(session, Binder(), activityNo), TSecAccessType::atWrite);
    }
    if (!allowed)
        throw EInsertUpdatePermissionException(QStringLiteral("ACTIVITY insert/update permissions denied"));
}

// This opens no transaction itself, so a caller outside the update path has to do it, as
// InternalDeleteRecord does.
void TdmServerActivity::DeleteActivity(int actTypeNo, qint64 activityNo)
{
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    if (session.AppType() != LoginProgram::BackOffice) {
        int type = actTypeNo;
        // If the lookup gives -1 as well, mayOnType asks for the delete right on all three types.
        if (type == -1)
            type = ActivityLinks::storedType(session, Binder(), activityNo);
        if (!mayOnType(type, TSecAccessType::atDelete))
            throw EDeletePermissionException(QStringLiteral("ACTIVITY delete permissions denied"));
    }
    ServerQuery &remove = DeleteQuery();
    Param &key = remove.paramByName(ActivityCols::ActivityNo);
    key.setDataType(ftLargeint);
    key.setValue(activityNo);
    // With the agency bound, another agency's activity matches no row and ends in the exception
    // below, as an already deleted one does.
    Binder().bindAgency(remove.params());
    runLogged(remove, true);
    if (remove.rowsAffected() < 1)
        throw Exception(QStringLiteral("Record not found or changed by another user"));
}

void TdmServerActivity::InternalDeleteRecord(qint64 recNo)
{
    const QString action = QStringLiteral("InternalDeleteRecord");
    StartTransaction(action);
    try {
        DeleteActivity(-1, recNo);
    } catch (const std::exception &error) {
        const auto *own = dynamic_cast<const Exception *>(&error);
        SetExceptionMsg(own ? own->message() : QString::fromLocal8Bit(error.what()));
        // Rolled back only after the message has been kept, then rethrown with its original type
        // so that the caller sees the same error.
        RollbackTransaction(action);
        throw;
    }
    CommitTransaction(action);
}
