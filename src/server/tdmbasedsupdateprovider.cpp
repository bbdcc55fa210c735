/*
 * Applies a client's delta to the database inside one transaction and builds and runs the insert,
 * update and delete statements for it. ApplyUpdates starts the transaction, walks the delta level
 * by level in applyLevel and hands each inserted, modified or deleted row through applyRow and
 * DoProcessUpdates to BeforeUpdateRecordHook, where a derived module usually calls ProcessDeltas
 * or WriteDeltaRow. A failure in a row is turned into a message and rolled back in
 * DoProcessUpdates, then wrapped by applyRow. fRollbackInProgress is the state shared by these
 * steps: it tells the later ones that the transaction is already gone. The statement texts have to
 * be set before the first row arrives, because ProcessDeltas skips a statement whose text is
 * empty.
 */
#include "server/tdmbasedsupdateprovider.h"

#include "platform/exception.h"

#include "data/dataset/fielddefs.h"
#include "data/firebird/evelordatabaseexception.h"
#include "data/firebird/fberrortext.h"
#include "data/formattabargs.h"
#include "data/json/appliedrows.h"
#include "data/json/deltaroutines.h"
#include "data/rijndaelcipher.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/tdmbasedatabaseconnection.h"
#include "data/textroutines.h"
#include "server/columntable.h"
#include "server/loadedrowcheck.h"
#include "server/parameterbinder.h"
#include "server/wherebuilder.h"

#include <QBuffer>
#include <QCoreApplication>

#include <memory>
#include <optional>
#include <vector>

namespace {

// Start, commit and rollback of an apply all pass this one name, so they speak of the same
// transaction.
const QString ApplyUpdatesAction = QStringLiteral("ApplyUpdates");
// The loops over key fields skip this column whatever its case: its value comes from the session
// through bindAgency and not from the delta.
const QString AgencyLinkNo = QStringLiteral("AGENCY_LINKNO");
// An update or delete by key that finds nothing: another agency's key, or a row removed meanwhile.
const QString RecordNotFound = QStringLiteral("Record not found or changed by another user");

// The text ends in a space because the row's description follows directly, as in "Error Deleting "
// + "CLIENT RECNO=12" + ": " + reason. Modify leaves the switch and takes the last return, which
// also gives the function a result for any other value.
QString kindText(UpdateKind kind)
{
    switch (kind) {
    case UpdateKind::Insert:
        return QStringLiteral("Error Inserting ");
    case UpdateKind::Delete:
        return QStringLiteral("Error Deleting ");
    case UpdateKind::Modify:
        break;
    }
    return QStringLiteral("Error Updating ");
}

// Only an invalid variant reads as NULL. A valid but empty string gives empty text, so a message
// can tell "NAME=NULL" from "NAME=".
QString valueText(const QVariant &value)
{
    return value.isValid() ? value.toString() : QStringLiteral("NULL");
}

} // namespace

// The original is kept as an exception_ptr so that its real type survives the wrapping;
// IsLockConflict depends on that.
EApplyUpdatesError::EApplyUpdatesError(const QString &message, const QString &detail, std::exception_ptr original)
    : Exception(message, detail)
    , m_original(std::move(original))
{
}

TdmBaseDSUpdateProvider::TdmBaseDSUpdateProvider()
{
    // The members point at statements that CreateQuery hands out by reference, and nothing in this
    // class deletes them. No text is set here: until a module gives one, ProcessDeltas writes
    // nothing and InternalDeleteRecord raises.
    m_insertQuery = &CreateQuery(QStringLiteral("InsertQuery"), ServerQuery::TransactionKind::ReadWrite);
    m_updateQuery = &CreateQuery(QStringLiteral("UpdateQuery"), ServerQuery::TransactionKind::ReadWrite);
    m_deleteQuery = &CreateQuery(QStringLiteral("DeleteQuery"), ServerQuery::TransactionKind::ReadWrite);
}

TdmBaseDSUpdateProvider::~TdmBaseDSUpdateProvider() = default;

void TdmBaseDSUpdateProvider::CreateParams(Params &params)
{
    TdmBaseDSProvider::CreateParams(params);
    // A 64-bit type, matching the qint64 record numbers that DeleteRecord and ApplyUpdates work
    // with.
    params.createParam(ftLargeint, QStringLiteral("RecNo"));
}

void TdmBaseDSUpdateProvider::CreateQueryParams(Params &params)
{
    TdmBaseDSProvider::CreateQueryParams(params);
    params.createParam(ftLargeint, QStringLiteral("RecNo"));
}

QString TdmBaseDSUpdateProvider::GetNonInsertFields() const
{
    return VelorFieldDefs().GetNonInsertFields();
}

QString TdmBaseDSUpdateProvider::GetNonUpdateFields() const
{
    return VelorFieldDefs().GetNonUpdateFields();
}

// ---------------------------------------------------------------------------
// One apply

qint64 TdmBaseDSUpdateProvider::ApplyUpdates(DataSet &delta)
{
    EnsureCreated();
    // Both answers are emptied before any row is touched, so a failed apply cannot hand back the
    // stored rows of the apply before it.
    m_appliedStamps = {};
    m_appliedRows = {};
    // The delta as sent, to tell afterwards what the apply stored otherwise.
    const AppliedRows::SentValues sent(delta);
    // This stands outside the try: if the transaction cannot be started there is nothing to roll
    // back, and the error reaches the caller as it was raised.
    MainDataSetProviderBeforeApplyUpdates();
    try {
        applyLevel(MainCDSQuery(), delta);
    } catch (const EApplyUpdatesError &) {
        // This error comes from applyRow, so DoProcessUpdates has already set the message and
        // rolled back.
        throw;
    } catch (const std::exception &error) {
        // A failure outside a row (walking the delta itself) ends the apply the same way.
        if (!fRollbackInProgress) {
            // A refusal from verifyUnchangedRow also arrives here, since that check does not run
            // through applyRow. The message is set before the rollback and is the one the new
            // error carries.
            SetExceptionMsg(messageOf(error));
            fRollbackInProgress = true;
            RollbackTransaction(ApplyUpdatesAction);
        }
        throw EApplyUpdatesError(GetExceptionMsg(), {}, std::current_exception());
    }
    qint64 ownerData = 0;
    // The commit happens in this call. The answer is collected only afterwards, so a failing
    // commit leaves m_appliedRows empty.
    MainDataSetProviderAfterApplyUpdates(ownerData);
    m_appliedRows = AppliedRows::collect(
        sent, delta, [this](const QString &level) { return AnsweredKeyField(level); }, UnansweredFields());
    return ownerData;
}

// Takes the first key field that is not the agency column: "AGENCY_LINKNO,RECNO" gives "RECNO".
// Further key fields are not named, and a key made of the agency column alone gives an empty name.
QString TdmBaseDSUpdateProvider::AnsweredKeyField(const QString &level) const
{
    if (!level.isEmpty())
        return {};
    for (const QString &key : SplitNameList(GetPrimaryKeyFields()))
        if (key.compare(AgencyLinkNo, Qt::CaseInsensitive) != 0)
            return key;
    return {};
}

// Calls itself for nested datasets, so one call handles one level and the depth follows the
// nesting of the delta. The rows are walked twice, deletions first and the rest afterwards.
void TdmBaseDSUpdateProvider::applyLevel(DataSet &sourceDS, DataSet &delta)
{
    // All four states must be visible. The first pass looks for deleted rows, and the second needs
    // the unmodified ones too, because a row that did not change may still carry changed nested
    // rows.
    delta.setStatusFilter(UpdateStatus::Unmodified | UpdateStatus::Modified | UpdateStatus::Inserted
                          | UpdateStatus::Deleted);
    // One cursor per nested dataset for all the level's rows, each following the current row. A delta
    // carries rows of few of a record's nested datasets, so a cursor is made only once a row has some:
    // a nested dataset without rows has nothing to apply.
    std::vector<int> nestedFields;
    // Runs parallel to nestedFields: slot n is the cursor for field nestedFields[n] and stays null
    // until some row has nested rows there. The cursors live until the level is finished and are
    // reused for its later rows.
    std::vector<std::unique_ptr<DataSet>> nestedLevels;
    bool nestedFound = false;
    auto applyNested = [&] {
        // The search for dataset fields runs once per level, at the first row that needs it. The
        // flag is separate from the list because a level without nested datasets leaves the list
        // empty and would otherwise be searched again at each row.
        if (!nestedFound) {
            nestedFound = true;
            for (int i = 0; i < delta.fieldCount(); ++i) {
                if (delta.field(i).dataType() == ftDataSet)
                    nestedFields.push_back(i);
            }
            nestedLevels.resize(nestedFields.size());
        }
        for (size_t n = 0; n < nestedFields.size(); ++n) {
            std::unique_ptr<DataSet> &nested = nestedLevels[n];
            if (!nested) {
                Field &field = delta.field(nestedFields[n]);
                // The slot stays null, so the next row asks again. Once a cursor exists this
                // question is no longer asked, and an empty nested dataset simply gives the
                // recursion no rows to walk.
                if (!delta.mayHaveNestedRows(field))
                    continue;
                nested = std::make_unique<DataSet>();
                nested->setName(field.fieldName());
                nested->setDataSetField(&field);
            }
            applyLevel(sourceDS, *nested);
        }
    };
    // The level's deletions go first, so that a row inserted in the same save may take a unique value
    // (a name) a deleted row held: a renamed group is its old row deleted and a new one inserted.
    for (delta.first(); !delta.eof(); delta.next()) {
        if (delta.updateStatus() == UpdateStatus::Deleted) {
            // Nested rows go before their parent, so that a row that refers to the parent is not
            // left behind, or does not block the delete, when the parent goes.
            applyNested();
            applyRow(sourceDS, delta, UpdateKind::Delete);
        }
    }
    for (delta.first(); !delta.eof(); delta.next()) {
        switch (delta.updateStatus()) {
        // Already written by the first pass; applying it again would find no row and fail the
        // whole save.
        case UpdateStatus::Deleted:
            break;
        case UpdateStatus::Inserted:
            // The parent is written first because its nested rows may need the key it is given
            // here, and because checks such as RequireOwnedParent must find it stored.
            applyRow(sourceDS, delta, UpdateKind::Insert);
            applyNested();
            break;
        case UpdateStatus::Modified:
            applyRow(sourceDS, delta, UpdateKind::Modify);
            applyNested();
            break;
        case UpdateStatus::Unmodified:
            // A top row the client left alone is the parent its nested rows are written under: it must be
            // the agency's, as the server reads it now, whatever the client sent.
            if (!delta.dataSetField())
                ApplyUnchangedTopRow(delta);
            applyNested();
            break;
        }
    }
}

void TdmBaseDSUpdateProvider::ApplyUnchangedTopRow(DataSet &delta)
{
    verifyUnchangedRow(delta);
}

// Works in two reads: the system tables tell whether the table has an agency column, then a count
// by key, with the agency where there is one, must give exactly one. Each way to fail raises the
// same text, so the client does not learn whether the key was absent, empty or another agency's.
void TdmBaseDSUpdateProvider::verifyUnchangedRow(DataSet &delta)
{
    const QString table = GetTableName();
    QStringList keys;
    for (const QString &key : GetPrimaryKeyFields().split(u',', Qt::SkipEmptyParts)) {
        if (key.trimmed().compare(AgencyLinkNo, Qt::CaseInsensitive) != 0)
            keys << key.trimmed();
    }
    const QString missing = QStringLiteral("The linked record does not exist.");
    // The table name is joined into the statement text, where a parameter cannot stand, so only a
    // plain identifier is let through. Without a key field besides the agency the row cannot be
    // told from others.
    if (!IsPlainSqlIdentifier(table) || keys.isEmpty())
        throw Exception(missing);
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    ServerQuery agencyColumn(QStringLiteral("AgencyColumn"), ServerQuery::TransactionKind::ReadWrite);
    agencyColumn.setSql(QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME=:TableName "
                                       "and RDB$FIELD_NAME='AGENCY_LINKNO'"));
    // Firebird stores unquoted names in upper case in its system tables, so a name in mixed case
    // would find nothing and the table would wrongly count as having no agency column.
    agencyColumn.paramByName(QStringLiteral("TableName")).setValue(table.toUpper());
    agencyColumn.open(session);
    // The count is 1 when the column exists and 0 when it does not.
    const bool agencyOwned = !agencyColumn.eof() && agencyColumn.result().field(0).asInteger() > 0;
    agencyColumn.close();
    ServerQuery read(QStringLiteral("VerifyUnchangedRow"), ServerQuery::TransactionKind::ReadWrite);
    read.setSql(QStringLiteral("select count(*) from ") + table + QStringLiteral(" where ")
                + WhereBuilder::keyCondition(keys.join(u','), agencyOwned));
    for (const QString &key : keys) {
        const Field *field = delta.findField(key);
        // A null key would never match in an SQL comparison, so it is refused before the read is
        // run.
        if (!field || field->isNull())
            throw Exception(missing);
        read.paramByName(key).setValue(field->value());
    }
    Binder().bindAgency(read.params());
    read.open(session);
    // Exactly one: a key condition that matched two rows would not identify the parent and is
    // refused like none.
    const bool found = !read.eof() && read.result().field(0).asLargeInt() == 1;
    read.close();
    if (!found)
        throw Exception(missing);
}

void TdmBaseDSUpdateProvider::applyRow(DataSet &sourceDS, DataSet &delta, UpdateKind updateKind)
{
    bool applied = false;
    try {
        MainDataSetProviderBeforeUpdateRecord(sourceDS, delta, updateKind, applied);
    } catch (const std::exception &error) {
        // Only the project's own Exception carries a detail; for any other standard exception it
        // stays empty.
        const QString detail = dynamic_cast<const Exception *>(&error) ? static_cast<const Exception &>(error).detail()
                                                                       : QString();
        // The message is the one DoProcessUpdates composed, with the row's name in it, and not the
        // bare text of the caught error, which stays available through original().
        throw EApplyUpdatesError(GetExceptionMsg(), detail, std::current_exception());
    }
}

void TdmBaseDSUpdateProvider::MainDataSetProviderBeforeApplyUpdates()
{
    BeforeApplyUpdates();
}

void TdmBaseDSUpdateProvider::BeforeApplyUpdates()
{
    // An override has to call this base. Without it no transaction is started, and the flag left
    // by an earlier failed apply would make AfterApplyUpdates skip its commit.
    StartTransaction(ApplyUpdatesAction);
    fRollbackInProgress = false;
}

void TdmBaseDSUpdateProvider::MainDataSetProviderBeforeUpdateRecord(DataSet &sourceDS, DataSet &deltaDS,
                                                                    UpdateKind updateKind, bool &applied)
{
    DoProcessUpdates(sourceDS, deltaDS, updateKind, applied);
    applied = true;
}

void TdmBaseDSUpdateProvider::DoProcessUpdates(DataSet &sourceDS, DataSet &deltaDS, UpdateKind updateKind,
                                               bool &applied)
{
    // Cleared for each row, so that a message found after a failure can only have been set while
    // this row was handled.
    ClearExceptionMsg();
    try {
        BeforeUpdateRecordHook(sourceDS, deltaDS, applied, updateKind);
    } catch (const std::exception &error) {
        // A message the hook kept itself wins over the exception's.
        QString reason = GetExceptionMsg();
        // Message and code belong together: if the hook kept its own message its code is used too,
        // otherwise both are taken from the exception below.
        int sqlCode = GetExceptionSQLCode();
        bool raisedByRule = false;
        if (reason.isEmpty()) {
            reason = messageOf(error);
            const auto *database = dynamic_cast<const EVelorDatabaseException *>(&error);
            // Errors that do not come from the database have no SQL code and report 0.
            sqlCode = database ? database->sqlCode() : 0;
            raisedByRule = database && FbErrorText::isRaisedByRule(database->gdsCodes());
        }
        // A refusal of the database's own rules is written for the user: it goes without the row it names.
        SetExceptionMsg(raisedByRule ? reason
                                     : kindText(updateKind) + DescribeDeltaRecord(deltaDS) + QStringLiteral(": ") + reason,
                        sqlCode);
        LogDebug(QStringLiteral("TdmBaseDSUpdateProvider.DoProcessUpdates Error: ") + GetExceptionMsg(), 0);
        // Set before the rollback, so that even if the rollback itself raises, ApplyUpdates does
        // not roll back a second time.
        fRollbackInProgress = true;
        RollbackTransaction(ApplyUpdatesAction);
        // Rethrown unchanged so that applyRow can store the failure with its own type, such as a
        // lock conflict.
        throw;
    }
}

void TdmBaseDSUpdateProvider::MainDataSetProviderAfterApplyUpdates(qint64 &ownerData)
{
    AfterApplyUpdates();
    ownerData = fProviderRecNo;
}

void TdmBaseDSUpdateProvider::AfterApplyUpdates()
{
    // When the flag is set the transaction has already been rolled back, and there is nothing left
    // to commit.
    if (!fRollbackInProgress)
        CommitTransaction(ApplyUpdatesAction);
}

void TdmBaseDSUpdateProvider::BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied,
                                                     UpdateKind updateKind)
{
    Q_UNUSED(sourceDS);
    Q_UNUSED(deltaDS);
    Q_UNUSED(updateKind);
    applied = true;
}

// Builds the middle part of an error message. A top row gives its table and keys, as in "CLIENT
// RECNO=12"; a nested row gives the name of its dataset field and a few values, as in "Notes A=1
// B=2 C=3".
QString TdmBaseDSUpdateProvider::DescribeDeltaRecord(const DataSet &delta) const
{
    QStringList values;
    QString table;
    if (delta.dataSetField()) {
        // A nested row: its dataset and the values that identify it (a member row holds little more).
        table = delta.dataSetField()->fieldName();
        // Stops after three values, not three fields: datasets and blobs are passed over without
        // counting. A memo followed by A, B, C and D therefore shows A, B and C.
        for (int i = 0; i < delta.fieldCount() && values.size() < 3; ++i) {
            const Field &field = delta.field(i);
            if (field.dataType() != ftDataSet && !isBlobType(field.dataType()))
                values << field.fieldName() + u'=' + valueText(ParameterBinder::deltaValue(field));
        }
    } else {
        table = GetTableName().toUpper();
        for (const QString &key : SplitNameList(GetPrimaryKeyFields())) {
            if (key.compare(AgencyLinkNo, Qt::CaseInsensitive) == 0)
                continue;
            // A key the delta does not carry is left out, so that describing a failed row does not
            // raise an error of its own.
            if (const Field *field = delta.findField(key))
                values << key.toUpper() + u'=' + valueText(ParameterBinder::deltaValue(*field));
        }
    }
    // Without a table name the text still reads as a sentence: "record RECNO=12", or just "record"
    // when there are no key values either.
    if (table.isEmpty())
        table = QStringLiteral("record");
    return values.isEmpty() ? table : table + u' ' + values.join(u' ');
}

// ---------------------------------------------------------------------------
// Single delete

void TdmBaseDSUpdateProvider::DeleteRecord(qint64 recNo)
{
    EnsureCreated();
    // A message left by an earlier operation must not be taken for this delete's.
    ClearExceptionMsg();
    InternalDeleteRecord(recNo);
}

// Only the first key field besides the agency is bound, since a single number comes in. Finding
// the statement, binding and running it all happen inside the try, so any failure there rolls the
// transaction back and keeps its message.
void TdmBaseDSUpdateProvider::InternalDeleteRecord(qint64 recNo)
{
    const QString action = QStringLiteral("InternalDeleteRecord");
    StartTransaction(action);
    try {
        QString keyName;
        for (const QString &key : SplitNameList(GetPrimaryKeyFields())) {
            if (key.compare(AgencyLinkNo, Qt::CaseInsensitive) != 0) {
                keyName = key;
                break;
            }
        }
        ServerQuery &query = DeleteQuery();
        // A module whose rows are not deleted by key says so, not which parameter it lacks.
        Param *found = keyName.isEmpty() || query.sql().isEmpty() ? nullptr : query.params().findParam(keyName);
        if (!found)
            throw Exception(QStringLiteral("Delete Query Not Defined for ") + ClassName());
        Param &key = *found;
        key.setDataType(ftLargeint);
        key.setValue(recNo);
        // The agency comes from the session, so a number belonging to another agency matches no
        // row and ends in the error below.
        Binder().bindAgency(query.params());
        LogQueryStart(query);
        LogQueryParams(query);
        query.execute(GetDatabaseDM());
        // A delete that matches nothing is not an error for the database, so the row count has to
        // be checked here.
        if (query.rowsAffected() < 1)
            throw Exception(QStringLiteral("Error Deleting ") + GetTableName().toUpper() + u' ' + keyName.toUpper()
                            + u'=' + QString::number(recNo) + QStringLiteral(": ") + RecordNotFound);
    } catch (const std::exception &error) {
        SetExceptionMsg(messageOf(error));
        RollbackTransaction(action);
        throw;
    }
    CommitTransaction(action);
}

// ---------------------------------------------------------------------------
// Generated statements

QString TdmBaseDSUpdateProvider::BuildInsertSQL(const FieldDefs &shape, const QString &tableName, bool byAgency,
                                                const QString &excludeFields)
{
    // Builds one comma-separated list of names to leave out. With byAgency the agency column stays
    // in the insert, and its value is bound from the session.
    const QString exclude = (byAgency ? QString() : QStringLiteral("AGENCY_LINKNO,")) + GetSyncColumns() + u','
        + excludeFields;
    const QString columns = GenerateChildFieldList(shape, exclude);
    // The same shape and the same exclusions give the same columns in the same order, so each
    // value stands under its column: "A,B" beside ":A,:B". Changing one of the two calls alone
    // would break the pairing.
    const QString values = GenerateChildFieldList(shape, exclude, {}, {}, QStringLiteral(":"));
    // The arguments are separated by tabs because the lists contain commas: T, "A,B" and ":A,:B"
    // become "Insert Into T (A,B) values (:A,:B)".
    return FormatTabArgs(QStringLiteral("Insert Into %1 (%2) values (%3)"),
                         tableName + u'\t' + columns + u'\t' + values);
}

QString TdmBaseDSUpdateProvider::BuildUpdateSQL(const FieldDefs &shape, const QString &tableName, bool byAgency,
                                                const QString &excludeFields, const QString &keyFields)
{
    // Keys and the agency column are left out even when byAgency is false, so a generated update
    // cannot move a row to another key or agency.
    const QString exclude = GetSyncColumns() + u',' + excludeFields + u',' + keyFields + QStringLiteral(",Agency_LinkNo");
    QStringList assignments;
    // Each remaining column becomes an assignment to a parameter of its own name, so "A,B" gives
    // "A=:A, B=:B". The binding code relies on parameters being named like the fields.
    for (const QString &column : GenerateChildFieldList(shape, exclude).split(u',', Qt::SkipEmptyParts))
        assignments << FormatTabArgs(QStringLiteral("%1=:%1"), column);
    return FormatTabArgs(QStringLiteral("Update %1 set %2 where %3"),
                         tableName + u'\t' + assignments.join(QStringLiteral(", ")) + u'\t'
                             + WhereBuilder::keyCondition(keyFields, byAgency));
}

QString TdmBaseDSUpdateProvider::BuildDeleteSQL(const QString &tableName, const QString &keyFields, bool byAgency)
{
    return FormatTabArgs(QStringLiteral("Delete from %1 where %2"),
                         tableName + u'\t' + WhereBuilder::keyCondition(keyFields, byAgency));
}

TdmBaseDSUpdateProvider::NestedStatements
TdmBaseDSUpdateProvider::PrepareNestedStatements(const QString &nestedField, const QString &tableName,
                                                 const QString &keyFields, const QString &insertExclude,
                                                 const QString &updateExclude, bool insert, bool update, bool remove)
{
    NestedStatements statements;
    if (insert)
        statements.insert = &CreateWriteQuery(QStringLiteral("Insert") + nestedField);
    if (update)
        statements.update = &CreateWriteQuery(QStringLiteral("Update") + nestedField);
    if (remove)
        statements.remove = &CreateWriteQuery(QStringLiteral("Delete") + nestedField);
    // The field must name a nested dataset within the main query's shape, since the definitions
    // found for it are dereferenced here. The fixed true means these statements are always built
    // by agency.
    PrepareUpdateQueries(*nestedDefs(MainCDSQuery().fieldDefs(), nestedField), statements.insert, statements.update,
                         statements.remove, tableName, keyFields, insertExclude, true, updateExclude);
    return statements;
}

void TdmBaseDSUpdateProvider::PrepareUpdateQueries(const FieldDefs &shape, ServerQuery *insertQuery,
                                                   ServerQuery *updateQuery, ServerQuery *deleteQuery,
                                                   const QString &tableName, const QString &keyFields,
                                                   const QString &insertExclude, bool byAgency,
                                                   const QString &updateExclude)
{
    if (insertQuery)
        insertQuery->setSql(BuildInsertSQL(shape, tableName, byAgency, insertExclude));
    // What the insert leaves out is left out of the update as well; updateExclude adds the columns
    // that may be inserted but not changed later.
    if (updateQuery)
        updateQuery->setSql(BuildUpdateSQL(shape, tableName, byAgency, insertExclude + u',' + updateExclude, keyFields));
    if (deleteQuery)
        deleteQuery->setSql(BuildDeleteSQL(tableName, keyFields, byAgency));
}

void TdmBaseDSUpdateProvider::StampRecordRow(DataSet &delta, const QString &column)
{
    // Taken once and used for both the row and the answer. A second reading of the clock could
    // differ by a millisecond, and the client's next save would then not match what is stored.
    const QDateTime now = LoadedRowCheck::stampNow();
    delta.edit();
    delta.fieldByName(column).setAsDateTime(now);
    delta.post();
    KeepAppliedStamp(column, now);
}

void TdmBaseDSUpdateProvider::KeepAppliedStamp(const QString &column, const QVariant &value)
{
    // The time is written in the zone it already has, without conversion, so the caller must pass
    // UTC.
    const QString text = value.typeId() == QMetaType::QDateTime ? value.toDateTime().toString(Qt::ISODateWithMs)
                                                                 : value.toString();
    // The upper-case name makes a second value for the same column replace the first, however the
    // caller spelled it.
    m_appliedStamps.insert(column.toUpper(), text);
}

void TdmBaseDSUpdateProvider::StampDeclaredRow(DataSet &delta, const TableDecl &table, UpdateKind kind,
                                               TypedCreation typed)
{
    const RecordStamps stamps(GetDatabaseDM().AppUserName());
    for (const RecordStamps::Written &stamp : stamps.write(delta, table, kind, typed)) {
        // The answer is keyed by column alone, so a nested row's stamp would overwrite the
        // record's own stamp of the same name.
        if (!delta.dataSetField())
            KeepAppliedStamp(stamp.column, stamp.value);
    }
}

// Errors are logged here and passed on unchanged; the row's name is added later by
// DoProcessUpdates. A missing or empty statement ends the call silently, which lets a module leave
// out a kind of write.
void TdmBaseDSUpdateProvider::ProcessDeltas(DataSet &delta, UpdateKind updateKind, const QString &updateExclude,
                                            bool byAgency, const QString &keyFields, const QString &tableName,
                                            ServerQuery *deleteQuery, ServerQuery *updateQuery,
                                            ServerQuery *insertQuery)
{
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    try {
        switch (updateKind) {
        case UpdateKind::Insert:
            if (!insertQuery || insertQuery->sql().isEmpty())
                return;
            Binder().bindAllFields(insertQuery->params(), delta);
            LogQueryStart(*insertQuery);
            LogQueryParams(*insertQuery);
            insertQuery->execute(session);
            return;
        case UpdateKind::Modify: {
            if (!updateQuery || updateQuery->sql().isEmpty())
                return;
            Binder().bindDeltaExcept(updateQuery->params(), delta, updateExclude);
            // The row is found as it was loaded: a changed key must not reach another record.
            for (const QString &key : SplitNameList(keyFields)) {
                // Must follow the general binding above, which it overrides. If the client changed
                // key 5 to 7, the parameter gets 5 and the loaded record is the one written. The
                // compare gives non-zero for a name other than the agency's, so the agency
                // parameter keeps its value.
                if (Param *param = updateQuery->findParam(key); param && key.compare(AgencyLinkNo, Qt::CaseInsensitive))
                    ParameterBinder::bindField(delta.fieldByName(key), *param, fvtOldValue);
            }
            // The row is written only as it was loaded: by the update itself where its text allows.
            std::optional<qint64> rows = LoadedRows().UpdateAsLoaded(delta, *updateQuery, tableName, keyFields,
                                                                     byAgency);
            // No value means the check could not be made part of the update itself. The row is
            // then checked first and the plain update run after it. A returned count, even 0,
            // means the update has already run and must not run again.
            if (!rows) {
                RequireRowAsLoaded(delta, *updateQuery, tableName, keyFields, byAgency);
                LogQueryStart(*updateQuery);
                LogQueryParams(*updateQuery);
                updateQuery->execute(session);
                rows = updateQuery->rowsAffected();
            }
            LogDebug(QStringLiteral("Rows Updated=") + QString::number(*rows), 0);
            if (*rows < 1)
                throw Exception(RecordNotFound);
            // Comes after the row count check, so large objects are written only once the row is
            // known to exist and to be as loaded.
            UpdateBlobColumns(delta, tableName, byAgency, keyFields);
            return;
        }
        case UpdateKind::Delete: {
            if (!deleteQuery || deleteQuery->sql().isEmpty())
                return;
            // A deleted row is found by the values it was loaded with.
            Binder().bindOldValues(deleteQuery->params(), delta);
            LogQueryStart(*deleteQuery);
            LogQueryParams(*deleteQuery);
            deleteQuery->execute(session);
            const qint64 rows = deleteQuery->rowsAffected();
            LogDebug(QStringLiteral("Rows Deleted=") + QString::number(rows), 0);
            if (rows < 1)
                throw Exception(RecordNotFound);
            return;
        }
        }
    } catch (const std::exception &error) {
        LogDebug(QStringLiteral("TdmBaseDSUpdateProvider.ProcessDeltas Error: ") + messageOf(error), 0);
        throw;
    }
}

void TdmBaseDSUpdateProvider::ExecuteOneRow(ServerQuery &query, UpdateKind kind)
{
    LogQueryStart(query);
    LogQueryParams(query);
    query.execute(GetDatabaseDM());
    // Stricter than ProcessDeltas, which accepts any count from 1 up: here 0 fails and so does 2,
    // which would mean the condition matched more than the intended row.
    if (query.rowsAffected() != 1)
        throw Exception(OneRowFailure(kind));
}

void TdmBaseDSUpdateProvider::WriteDeltaRow(ServerQuery &query, DataSet &delta, UpdateKind kind,
                                            const QString &keyField)
{
    Params &params = query.params();
    // An insert has only its current values, an update takes the effective ones, changed or not,
    // and a delete the loaded ones.
    const TFieldValueType values =
        kind == UpdateKind::Insert ? fvtValue : (kind == UpdateKind::Modify ? fvtDeltaValue : fvtOldValue);
    for (int i = 0; i < params.count(); ++i) {
        Param &param = params.at(i);
        if (param.name().compare(QLatin1String("AGENCY_LINKNO"), Qt::CaseInsensitive) == 0)
            continue;
        const bool isKey = !keyField.isEmpty() && param.name().compare(keyField, Qt::CaseInsensitive) == 0;
        // Binding goes by name, so each parameter except the agency's needs a field of the same
        // name in the delta.
        ParameterBinder::bindField(delta.fieldByName(param.name()), param, isKey ? fvtOldValue : values);
    }
    Binder().bindAgency(params);
    // Needs the bound parameters, so it comes after the binding and before the write. Without a
    // key field the update runs without this check.
    if (kind == UpdateKind::Modify && !keyField.isEmpty())
        RequireRowAsLoadedBy(delta, query, keyField);
    ExecuteOneRow(query, kind);
}

void TdmBaseDSUpdateProvider::RequireOwnedParent(const QString &sql, const QVariant &parentKey, UpdateKind kind)
{
    ServerQuery &owned = QueryForText(QStringLiteral("OwnedParent"), sql, ServerQuery::TransactionKind::ReadWrite);
    owned.paramByName(QStringLiteral("PARENTNO")).setValue(parentKey);
    Binder().bindAgency(owned.params());
    owned.open(GetDatabaseDM());
    const bool found = !owned.eof() && owned.result().field(0).asLargeInt() == 1;
    // Closed before the result is judged, so the statement, which is kept for reuse, is not left
    // open when the error is raised.
    owned.close();
    if (!found)
        throw Exception(OneRowFailure(kind));
}

// Names no row, because DoProcessUpdates puts the description in front: "Error Updating CLIENT
// RECNO=12: Error Updating record".
QString TdmBaseDSUpdateProvider::OneRowFailure(UpdateKind kind)
{
    switch (kind) {
    case UpdateKind::Insert:
        return QCoreApplication::translate("TdmBaseDSUpdateProvider", "Error Inserting record");
    case UpdateKind::Delete:
        return QCoreApplication::translate("TdmBaseDSUpdateProvider", "Error Deleting record");
    case UpdateKind::Modify:
        break;
    }
    return QCoreApplication::translate("TdmBaseDSUpdateProvider", "Error Updating record");
}

// Binds by the same rule as WriteDeltaRow does for an update, but neither checks the loaded row
// nor runs the statement; both are left to the caller.
void TdmBaseDSUpdateProvider::BindUpdateByLoadedKey(Params &params, const DataSet &delta, const QString &keyField)
{
    for (int i = 0; i < params.count(); ++i) {
        Param &param = params.at(i);
        if (param.name().compare(QLatin1String("AGENCY_LINKNO"), Qt::CaseInsensitive) == 0)
            continue;
        const bool key = param.name().compare(keyField, Qt::CaseInsensitive) == 0;
        ParameterBinder::bindField(delta.fieldByName(param.name()), param, key ? fvtOldValue : fvtDeltaValue);
    }
    Binder().bindAgency(params);
}

void TdmBaseDSUpdateProvider::UpdateBlobColumns(const DataSet &delta, const QString &tableName, bool byAgency,
                                                const QString &keyFields)
{
    for (int i = 0; i < delta.fieldCount(); ++i) {
        const Field &field = delta.field(i);
        // Selects by type only; unchanged fields are passed on as well.
        if (field.dataType() == ftBlob || field.dataType() == ftMemo || field.dataType() == ftWideMemo)
            UpdateBlobField(delta, field, byAgency, keyFields, tableName);
    }
}

// Returns false when nothing had to be written and true after exactly one row was updated;
// anything else raises.
bool TdmBaseDSUpdateProvider::UpdateEncryptedColumn(const DataSet &delta, const QString &tableName, bool force,
                                                    bool isCC, bool byAgency, const QString &maskedText,
                                                    const QString &keyFields, const QString &encryptedColumn,
                                                    const QString &column)
{
    if (!force && !DeltaFieldChanged(delta, column))
        return false;
    // These names become part of the statement text and cannot be bound as parameters, so anything
    // but a plain identifier is refused before the text is built.
    if (!IsPlainSqlIdentifier(tableName) || !IsPlainSqlIdentifier(column) || !IsPlainSqlIdentifier(encryptedColumn))
        throw Exception(QStringLiteral("UpdateEncryptedColumn: Invalid table or column name"));
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    const QString where = WhereBuilder::keyCondition(keyFields, byAgency);
    ServerQuery &query = Blobs().Query();
    // With isCC the statement writes the masked number, the enciphered one and the flag together,
    // so they cannot get out of step. Otherwise only the enciphered column is written and the
    // plain column is left as it is.
    if (isCC)
        query.setSql(FormatTabArgs(QStringLiteral("update %1 set %2=:%2, %3=:%3, CCDataMasked='N' where %4"),
                                   tableName + u'\t' + column + u'\t' + encryptedColumn + u'\t' + where));
    else
        query.setSql(FormatTabArgs(QStringLiteral("update %1 set %2=:%2 where %3"),
                                   tableName + u'\t' + encryptedColumn + u'\t' + where));
    Binder().bindAgency(query.params());

    const QString number = ParameterBinder::deltaValue(delta, column).toString();
    Param &encrypted = query.paramByName(encryptedColumn);
    encrypted.setDataType(ftBlob);
    // An empty number is stored as NULL and not as the cipher of an empty text.
    if (number.isEmpty()) {
        encrypted.clear();
    } else {
        QBuffer cipher;
        cipher.open(QIODevice::ReadWrite);
        EncryptStringToStream(number, session.CipherKey128(), cipher);
        // data() gives the buffer's whole content whatever its current position, so no rewind is
        // needed after writing.
        encrypted.setValue(cipher.data());
    }
    if (isCC) {
        Param &visible = query.paramByName(column);
        visible.setDataType(ftString);
        // A mask supplied by the caller wins; otherwise it is derived from the number.
        visible.setValue(maskedText.isEmpty() ? session.MaskNo(number, true) : maskedText);
    }
    for (const QString &key : SplitNameList(keyFields)) {
        if (key.compare(AgencyLinkNo, Qt::CaseInsensitive) != 0)
            ParameterBinder::bindField(delta.fieldByName(key), query.paramByName(key), fvtDeltaValue);
    }
    LogQueryStart(query);
    LogQueryParams(query, encryptedColumn);
    query.execute(session);
    if (query.rowsAffected() != 1)
        throw Exception(QStringLiteral("Error Updating ") + tableName + QStringLiteral(" Encrypted Fields"));
    return true;
}

// An apply error only wraps the real failure, so the function looks inside it and calls itself on
// what it finds, through as many wrappings as there are.
bool IsLockConflict(const std::exception &error)
{
    if (dynamic_cast<const DatabaseLockConflictError *>(&error))
        return true;
    const auto *apply = dynamic_cast<const EApplyUpdatesError *>(&error);
    if (!apply || !apply->original())
        return false;
    try {
        // An exception_ptr does not show its type; rethrowing and catching it is the way to
        // examine it. The exception does not leave this function.
        std::rethrow_exception(apply->original());
    } catch (const std::exception &cause) {
        // The address comparison keeps an error that holds itself as its original from recursing
        // without end.
        return &cause != &error && IsLockConflict(cause);
    } catch (...) {
        // Something not derived from std::exception cannot be the lock conflict type looked for
        // here.
        return false;
    }
}
