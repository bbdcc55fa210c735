/*
 * Writes a client's changed rows to the database in one apply: keys and defaults are filled in,
 * then the rows are written level by level, parents before the rows nested in them.
 * ApplyUpdatesJSON turns JSON into a delta and hands it to ApplyUpdates, which runs OnUpdateData
 * and then ProcessDeltaDataset inside RunInApplyTransaction. The field definitions steer the work:
 * they carry the statements, flags, key generators and hooks of each level. BeginApplyUpdates and
 * EndApplyUpdates must bracket all writing, and share fRollbackInProgress, which decides between
 * commit and rollback. Card number helpers and a small edit session that ends in ApplyUpdates
 * complete the module.
 */
#include "server/tdmserverbaseupdatedataset.h"

#include "platform/exception.h"

#include "server/encipheredparam.h"
#include "server/nesteddeltarows.h"
#include "server/writestatements.h"

#include "data/agencysettingscache.h"
#include "data/cardnumbers.h"
#include "data/dataset/datasetcopy.h"
#include "data/dataset/fielddefs.h"
#include "data/firebird/evelordatabaseexception.h"
#include "data/firebird/fberrortext.h"
#include "data/json/datasetjsonconverter.h"
#include "data/json/deltaroutines.h"
#include "data/json/jsonvalue.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/tdatabaseinfo.h"
#include "data/tdmbasedatabaseconnection.h"
#include "data/textroutines.h"

#include <QSet>

#include <optional>

namespace {

const QString ApplyUpdatesAction = QStringLiteral("ApplyUpdates");
const QString UpdateAgencyColumn = QStringLiteral("AGENCY_LINKNO");
const char ParentRowMissingText[] = "The linked record does not exist.";

/// The key fields of `defs`' table but the agency's, trimmed, in their declared order.
QStringList keysWithoutAgency(const TVelorFieldDefs &defs)
{
    // With the key fields "RECNO, AGENCY_LINKNO" the result is the single entry RECNO. The agency
    // column is left out because its value comes from the session through bindAgency, not from the
    // row the client sent.
    QStringList keys;
    for (const QString &key : defs.GetPrimaryKeyFields().split(u',', Qt::SkipEmptyParts)) {
        if (key.trimmed().compare(UpdateAgencyColumn, Qt::CaseInsensitive) != 0)
            keys << key.trimmed();
    }
    return keys;
}

QString operationText(UpdateKind kind)
{
    switch (kind) {
    case UpdateKind::Insert:
        return QStringLiteral("Error Inserting ");
    case UpdateKind::Modify:
        return QStringLiteral("Error Updating ");
    case UpdateKind::Delete:
        return QStringLiteral("Error Deleting ");
    }
    // Reached only by a value outside the three enumerators; the message then simply has no
    // operation in front.
    return {};
}

/**
 * Raises the exception being handled again with `prefix` before its message,
 * keeping its class where callers react to it (a duplicate key, a lock
 * conflict) and its codes. A refusal the database's own rules raised goes on
 * as it is: its text is written for the user, and the row it names is the
 * one the user is changing. Only for use inside a catch block.
 */
[[noreturn]] void rethrowWithPrefix(const QString &prefix)
{
    // Throwing again inside a try lets the handlers below sort the current exception by its class.
    // With no exception being handled, this throw would end the program through std::terminate.
    try {
        throw;
    } catch (const DatabaseUniqueKeyError &error) {
        // Handlers are tried from top to bottom, so the specific database classes have to stand
        // before EVelorDatabaseException, and that one before Exception. Moved below a base class,
        // a handler would no longer be reached and callers would lose the class they react to.
        throw DatabaseUniqueKeyError(prefix + error.message(), error.sqlCode(), error.gdsCodes());
    } catch (const DatabaseLockConflictError &error) {
        throw DatabaseLockConflictError(prefix + error.message(), error.sqlCode(), error.gdsCodes());
    } catch (const DatabaseCancelledError &error) {
        throw DatabaseCancelledError(prefix + error.message(), error.sqlCode(), error.gdsCodes());
    } catch (const DatabaseConnectionLostError &error) {
        throw DatabaseConnectionLostError(prefix + error.message(), error.sqlCode(), error.gdsCodes());
    } catch (const EVelorDatabaseException &error) {
        // The bare throw passes on the same exception object, so neither its text nor its codes
        // change; the line after it builds a new one with the prefix.
        if (FbErrorText::isRaisedByRule(error.gdsCodes()))
            throw;
        throw EVelorDatabaseException(prefix + error.message(), error.sqlCode(), error.gdsCodes());
    } catch (const Exception &error) {
        throw Exception(prefix + error.message(), error.detail());
    } catch (const std::exception &error) {
        // A standard exception carries only bytes, read here in the local 8-bit encoding. What
        // leaves is an Exception, so the original class is not kept in this case.
        throw Exception(prefix + QString::fromLocal8Bit(error.what()));
    }
}

/// The column of `defs` itself (not of a nested table) named `name`.
const TVelorFieldDef *ownField(const TVelorFieldDefs &defs, const QString &name)
{
    for (int i = 0; i < defs.count(); ++i) {
        // A nested table with the same name is passed over, so a caller that wants a column value
        // does not receive a dataset field. The pointer returned refers into `defs`.
        if (SameNameIgnoringCase(defs.at(i).Name(), name) && defs.at(i).DataType() != ftDataSet)
            return &defs.at(i);
    }
    return nullptr;
}

} // namespace

TdmServerBaseUpdateDataset::TdmServerBaseUpdateDataset()
{
    // The members keep plain pointers to statements made by CreateQuery. CreateVelorFieldDefs
    // lends these same three to the definitions, and statementOf finds them again when their SQL
    // is set or run.
    m_insertQuery = &CreateQuery(QStringLiteral("InsertQuery"), ServerQuery::TransactionKind::ReadWrite);
    m_updateQuery = &CreateQuery(QStringLiteral("UpdateQuery"), ServerQuery::TransactionKind::ReadWrite);
    m_deleteQuery = &CreateQuery(QStringLiteral("DeleteQuery"), ServerQuery::TransactionKind::ReadWrite);
}

TdmServerBaseUpdateDataset::~TdmServerBaseUpdateDataset() = default;

void TdmServerBaseUpdateDataset::CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs)
{
    // The base fills in the definitions first; the flags and statements set afterwards are this
    // class's additions. A flag that is not set has two effects: PrepareQueries makes no text for
    // that kind of change, and ProcessDeltasFromFieldDefs runs nothing for it.
    TdmServerBaseDataset::CreateVelorFieldDefs(fieldDefs);
    fieldDefs.SetFlags(tdfInsert | tdfUpdate | tdfDelete);
    fieldDefs.SetInsertQuery(m_insertQuery);
    fieldDefs.SetUpdateQuery(m_updateQuery);
    fieldDefs.SetDeleteQuery(m_deleteQuery);
}

void TdmServerBaseUpdateDataset::AfterCreateHook()
{
    // The definitions must be built before the statements, since the SQL texts are derived from
    // them. BeginApplyUpdates calls this again for each apply, so it has to bear being repeated.
    BuildVelorFieldDefs();
    PrepareQueries(VelorFieldDefs());
}

// ---------------------------------------------------------------------------
// Statements

QString TdmServerBaseUpdateDataset::BuildInsertSQLFromFieldDefs(const TVelorFieldDefs *fieldDefs) const
{
    // A null `fieldDefs` stands for the module's own definitions, here and in the two methods that
    // follow; a nested level is passed explicitly.
    return GeneratedWrites::Insert(fieldDefs ? *fieldDefs : VelorFieldDefs(), ClassName());
}

QString TdmServerBaseUpdateDataset::BuildUpdateSQLFromFieldDefs(const TVelorFieldDefs *fieldDefs,
                                                                const DataSet *delta) const
{
    return GeneratedWrites::Update(fieldDefs ? *fieldDefs : VelorFieldDefs(), delta, ClassName());
}

QString TdmServerBaseUpdateDataset::BuildDeleteSQLFromFieldDefs(const TVelorFieldDefs *fieldDefs) const
{
    return GeneratedWrites::Delete(fieldDefs ? *fieldDefs : VelorFieldDefs(), ClassName());
}

void TdmServerBaseUpdateDataset::PrepareQueries(TVelorFieldDefs &fieldDefs)
{
    if (fieldDefs.OnPrepareQueries()) {
        // A hook takes over the whole preparation of its own level, so no text is generated for
        // it. The nested levels are still visited below, each with its own hook or generated
        // texts.
        fieldDefs.OnPrepareQueries()(fieldDefs);
    } else {
        // Every save prepares the statements again: the texts are made once per shape of the definitions.
        if (m_writeTexts.size() > MaxWriteTexts)
            m_writeTexts.clear();
        // The texts are kept by the address of the definitions, and refresh brings the entry up to
        // date before it is used. The reference must not be used after the recursion below:
        // preparing a child can add entries to the map or clear it.
        GeneratedWriteTexts &texts = m_writeTexts[&fieldDefs];
        texts.refresh(fieldDefs, ClassName());
        const TVelorDatasetFlagsSet flags = fieldDefs.Flags();
        if (flags & tdfInsert)
            statementOf(fieldDefs, UpdateKind::Insert).setSql(texts.insert());
        if (flags & tdfUpdate)
            statementOf(fieldDefs, UpdateKind::Modify).setSql(texts.update());
        if (flags & tdfDelete)
            statementOf(fieldDefs, UpdateKind::Delete).setSql(texts.remove());
    }
    for (int i = 0; i < fieldDefs.count(); ++i) {
        // Definitions nested in definitions are prepared too, so one call on the root readies the
        // statements of every level.
        if (TVelorFieldDefs *child = fieldDefs.at(i).ChildDefs())
            PrepareQueries(*child);
    }
}

ServerQuery &TdmServerBaseUpdateDataset::statementOf(TVelorFieldDefs &fieldDefs, UpdateKind kind)
{
    // 1. the statement of the update module that declared the definitions
    if (auto *owner = dynamic_cast<TdmServerBaseUpdateDataset *>(fieldDefs.ServerDM());
        owner && &owner->VelorFieldDefs() == &fieldDefs) {
        switch (kind) {
        case UpdateKind::Insert:
            return owner->InsertQuery();
        case UpdateKind::Modify:
            return owner->UpdateQuery();
        case UpdateKind::Delete:
            return owner->DeleteQuery();
        }
    }
    // 2. the definitions' own statement, 3. else a new one they own
    UpdateStatement *held = kind == UpdateKind::Insert ? fieldDefs.InsertQuery()
        : kind == UpdateKind::Modify                   ? fieldDefs.UpdateQuery()
                                                       : fieldDefs.DeleteQuery();
    // A statement handed in from elsewhere may have been made for reading, so its transaction kind
    // is set before it is used to write. A held statement that is not a ServerQuery fails the cast
    // and is replaced below.
    if (auto *query = dynamic_cast<ServerQuery *>(held)) {
        query->setTransactionKind(ServerQuery::TransactionKind::ReadWrite);
        return *query;
    }
    // Definitions named ITEMS, for example, get a statement called ITEMSInsertQuery for an
    // insertion.
    const QString name = fieldDefs.Name() + (kind == UpdateKind::Insert ? QStringLiteral("InsertQuery")
                                             : kind == UpdateKind::Modify ? QStringLiteral("UpdateQuery")
                                                                          : QStringLiteral("DeleteQuery"));
    auto query = std::make_unique<ServerQuery>(name, ServerQuery::TransactionKind::ReadWrite);
    // The reference is taken before the pointer is moved away. The definitions own the statement
    // from then on, so the next call finds it as their held statement instead of creating another.
    ServerQuery &result = *query;
    if (kind == UpdateKind::Insert)
        fieldDefs.SetInsertQuery(std::move(query));
    else if (kind == UpdateKind::Modify)
        fieldDefs.SetUpdateQuery(std::move(query));
    else
        fieldDefs.SetDeleteQuery(std::move(query));
    return result;
}

// ---------------------------------------------------------------------------
// Applying

void TdmServerBaseUpdateDataset::forEachLinkedModule(const std::function<void(TdmServerBaseUpdateDataset &)> &action)
{
    // Several nested levels can name the same module. The set lets `action` run once for each,
    // which matters because the actions open and close transactions.
    QSet<TdmServerBaseUpdateDataset *> done;
    std::function<void(TVelorFieldDefs &)> walk = [&](TVelorFieldDefs &defs) {
        for (int i = 0; i < defs.count(); ++i) {
            TVelorFieldDefs *child = defs.at(i).ChildDefs();
            if (!child)
                continue;
            // This module is left out because the caller deals with itself; otherwise
            // BeginApplyUpdates would call itself without end.
            auto *module = dynamic_cast<TdmServerBaseUpdateDataset *>(child->ServerDM());
            if (module && module != this && !done.contains(module)) {
                done.insert(module);
                action(*module);
            }
            // The walk goes on below a level whether or not a module stood behind it, so modules
            // linked further down are found as well.
            walk(*child);
        }
    };
    walk(VelorFieldDefs());
}

void TdmServerBaseUpdateDataset::BeginApplyUpdates()
{
    ClearExceptionMsg();
    // The transaction is started outside the try block: if starting fails, there is nothing for
    // this method to roll back.
    StartTransaction(ApplyUpdatesAction);
    try {
        fRollbackInProgress = false;
        // The statements are prepared again for each apply, so definitions changed since the last
        // one are reflected in the SQL. The linked modules follow, and by default each starts its
        // own apply through DoBeforeApplyUpdates.
        AfterCreateHook();
        forEachLinkedModule([](TdmServerBaseUpdateDataset &module) { module.DoBeforeApplyUpdates(); });
    } catch (...) {
        RollbackTransaction(ApplyUpdatesAction);
        throw;
    }
    // Set only once every step has succeeded. The record number is cleared here as well, since
    // OnUpdateData stores a key only while the number is still 0.
    m_applyOpen = true;
    fProviderRecNo = 0;
}

void TdmServerBaseUpdateDataset::EndApplyUpdates()
{
    // Cleared before anything below can throw, so the apply no longer counts as open however it
    // ends.
    m_applyOpen = false;
    std::exception_ptr linkedFailure;
    forEachLinkedModule([&](TdmServerBaseUpdateDataset &module) {
        // Each linked module learns the outcome so far before it ends its own part, so after a
        // failed apply it rolls back instead of committing.
        module.fRollbackInProgress = fRollbackInProgress;
        try {
            module.DoAfterApplyUpdates();
        } catch (...) {
            // Only the first failure is kept to be raised later. The loop goes on so that the
            // remaining modules end their transactions too, and the flag makes them and this
            // module roll back.
            if (!linkedFailure)
                linkedFailure = std::current_exception();
            fRollbackInProgress = true;
        }
    });
    if (fRollbackInProgress) {
        RollbackTransaction(ApplyUpdatesAction);
    } else {
        // The refresh of the cached list comes after the commit; asked for earlier, other sessions
        // could read the old rows and keep them.
        CommitTransaction(ApplyUpdatesAction);
        // Every session of this database reads the saved list from the database again.
        if (!CachedDatasetName().isEmpty())
            AgencySettingsPool().ForceAgencyCachedDataRefresh(GetDatabaseDM().AgencyCacheTag(), CachedDatasetName());
    }
    // Raised last, when this module's transaction has already been rolled back, so the caller
    // learns of the failure with no transaction left open here.
    if (linkedFailure)
        std::rethrow_exception(linkedFailure);
}

void TdmServerBaseUpdateDataset::DoBeforeApplyUpdates()
{
    BeginApplyUpdates();
}

void TdmServerBaseUpdateDataset::DoAfterApplyUpdates()
{
    EndApplyUpdates();
}

void TdmServerBaseUpdateDataset::HandleUpdateError(const QString &msg, const QString &operation)
{
    // The first message is kept: later errors are often consequences of it, and the user should
    // see the cause. Each one still goes to the log.
    if (GetExceptionMsg().isEmpty())
        SetExceptionMsg(msg, 0);
    LogDebug(ClassName() + u'.' + operation + QStringLiteral(": ") + msg, 2);
    // This flag is what turns the following EndApplyUpdates into a rollback, so this method has to
    // be called before it on the failing path.
    fRollbackInProgress = true;
}

void TdmServerBaseUpdateDataset::RunInApplyTransaction(const QString &operation, const std::function<void()> &work)
{
    // Called outside the try block because it rolls back its own transaction when it fails;
    // EndApplyUpdates must not follow a begin that did not complete.
    BeginApplyUpdates();
    try {
        work();
    } catch (const std::exception &error) {
        // Whatever failed, nothing of the apply is kept.
        HandleUpdateError(messageOf(error), operation);
        try {
            EndApplyUpdates();
        } catch (const std::exception &endError) {
            // A failure of the rollback is only logged. It must not replace the error that caused
            // it, which is the one the caller needs.
            LogDebug(ClassName() + u'.' + operation + QStringLiteral(" Rollback Error: ") + messageOf(endError), 2);
        }
        // The inner handler has ended by now, so this raises the failure of `work` again with its
        // class unchanged, not the one from the rollback.
        throw;
    }
    // Placed after the handler, so an error while committing goes straight to the caller and does
    // not run EndApplyUpdates a second time.
    EndApplyUpdates();
}

qint64 TdmServerBaseUpdateDataset::ApplyUpdates(DataSet &delta)
{
    // An empty delta opens no transaction and triggers no refresh of cached lists; the caller gets
    // 0.
    if (!delta.isActive() || delta.changeCount() == 0)
        return 0;
    RunInApplyTransaction(QStringLiteral("ApplyUpdates"), [&] {
        // Two full passes are made over the delta. The first settles keys, defaults and links on
        // all levels; only then does the second write, so a child row already holds the new key of
        // its parent when its statement is bound.
        OnUpdateData(delta);
        ProcessDeltaDataset(delta, VelorFieldDefs());
    });
    // The first positive key met in the outer rows. If a delta has two new rows that receive the
    // keys 15 and 16, the result is 15.
    return fProviderRecNo;
}

qint64 TdmServerBaseUpdateDataset::ApplyUpdatesJSON(const QString &deltaDatasetJSONStr)
{
    JsonValue parsed;
    QString reason;
    if (!parseJson(deltaDatasetJSONStr, parsed, &reason))
        throw Exception(ClassName() + QStringLiteral(".ApplyUpdatesJSON: Error Parsing JSON: ") + reason);
    // Valid JSON can also be a list or a plain value; these are refused here because the delta is
    // looked up as a member of an object.
    if (!parsed.isObject())
        throw Exception(ClassName() + QStringLiteral(".ApplyUpdatesJSON: Error Parsing JSON: ")
                        + jsonExcerpt(deltaDatasetJSONStr, 0));
    // The structure of the receiving dataset is taken from the definitions, not from the client's
    // text, so they must be built before PopulateFieldDefs reads them.
    BuildVelorFieldDefs();
    const bool oracle = DatabaseDM() && DatabaseDM()->DBType() == TDatabaseInfo::DBTypeOracle;
    FieldDefs structure;
    TVelorFieldDefs::PopulateFieldDefs(VelorFieldDefs(), structure, oracle);
    DataSet delta;
    delta.setFieldDefs(structure);
    delta.createDataSet();
    const JsonValue *deltaValue = parsed.object().value(u"deltaDataset");
    const JsonObject *deltaObject =
        TDatasetJSONConverter::CheckIsJsonObject(deltaValue, ClassName() + QStringLiteral(".ApplyUpdatesJSON"));
    // When the converter reports no delta, the result is 0 and no transaction is started.
    if (!TDatasetJSONConverter::JSONObjectToDeltaDataset(deltaObject, delta, &VelorFieldDefs()))
        return 0;
    return ApplyUpdates(delta);
}

void TdmServerBaseUpdateDataset::OnUpdateData(DataSet &dataSet)
{
    BuildVelorFieldDefs();
    const qint64 key = UpdateDataRows(dataSet, VelorFieldDefs());
    // A key already recorded is left alone, for instance one set by a hook while the rows were
    // being prepared.
    if (fProviderRecNo == 0)
        fProviderRecNo = key;
}

qint64 TdmServerBaseUpdateDataset::UpdateDataRows(DataSet &dataSet, TVelorFieldDefs &fieldDefs)
{
    qint64 result = 0;
    for (dataSet.first(); !dataSet.eof(); dataSet.next()) {
        // This hook replaces the whole preparation of a row: no keys, defaults or nested rows are
        // handled here for it, and the before and after hooks of the definitions do not run.
        if (fOnUpdateDataRow) {
            fOnUpdateDataRow(dataSet);
            continue;
        }
        if (fieldDefs.OnBeforeUpdateDataRow())
            fieldDefs.OnBeforeUpdateDataRow()(dataSet);
        for (int i = 0; i < fieldDefs.count(); ++i) {
            const TVelorFieldDef &def = fieldDefs.at(i);
            // A key without a generator is left as the client sent it, and a key field absent from
            // the delta is skipped, as fieldByName in AssignGeneratorKey expects it to exist.
            if (!(def.Flags() & tffPKField) || def.GeneratorName().isEmpty() || !dataSet.findField(def.Name()))
                continue;
            const qint64 key = AssignGeneratorKey(dataSet, def.Name(), fieldDefs);
            // Keeps the first positive key of this level. Returned keys of 0, 15 and 16 give 15.
            if (result == 0 && key > 0)
                result = key;
        }
        // Defaults fill only empty fields of new rows. In a changed row an empty field may be
        // exactly what the user wanted, so it stays empty.
        if (dataSet.updateStatus() == UpdateStatus::Inserted) {
            for (int i = 0; i < fieldDefs.count(); ++i) {
                const TVelorFieldDef &def = fieldDefs.at(i);
                Field *field = def.DefaultValue().isEmpty() ? nullptr : dataSet.findField(def.Name());
                if (field && field->isNull()) {
                    dataSet.edit();
                    field->setAsString(def.DefaultValue());
                    dataSet.post();
                }
            }
        }
        for (int i = 0; i < dataSet.fieldCount(); ++i) {
            Field &nestedField = dataSet.field(i);
            if (nestedField.dataType() != ftDataSet || !dataSet.mayHaveNestedRows(nestedField))
                continue;
            const TVelorFieldDef *nestedDef = fieldDefs.FindField(nestedField.fieldName());
            if (!nestedDef || !nestedDef->ChildDefs())
                continue;
            DataSet nested;
            nested.setDataSetField(&nestedField);
            // The key returned for nested rows is dropped: the number reported to the client is
            // that of an outer row. The recursion comes after this row's keys were assigned, so
            // the nested rows are prepared with the parent's final key in place.
            UpdateDataRows(nested, *nestedDef->ChildDefs());
        }
        if (fieldDefs.OnAfterUpdateDataRow())
            fieldDefs.OnAfterUpdateDataRow()(dataSet);
    }
    // Leaves the delta on its first row, so whoever reads it next does not start at the end.
    dataSet.first();
    return result;
}

qint64 TdmServerBaseUpdateDataset::AssignGeneratorKey(DataSet &dataSet, const QString &fieldName,
                                                      TVelorFieldDefs &fieldDefs)
{
    const TVelorFieldDef *def = fieldDefs.FindField(fieldName);
    if (!def || !(def->Flags() & tffAutoAssign) || def->GeneratorName().isEmpty())
        throw Exception(QStringLiteral("Error Message"));
    Field &key = dataSet.fieldByName(fieldName);
    // Read before the row is edited, and used for all decisions below, so they rest on the row as
    // the client sent it.
    const UpdateStatus status = dataSet.updateStatus();
    qint64 value = 0;
    // Three cases follow. A new row with a temporary key draws a value from the generator. A row
    // not deleted that already has a real key reports that key, so its new children can still be
    // linked to it. The rest, such as a deleted row, give 0 and touch nothing.
    if (status == UpdateStatus::Inserted && NestedDeltaRows::KeyIsTemporary(key)) {
        // Keys are 64-bit end to end: the generator's value is never narrowed.
        value = GetDatabaseDM().GetGeneratorValue(def->GeneratorName(), 1);
        dataSet.edit();
        key.setAsLargeInt(value);
        dataSet.post();
    } else if (status != UpdateStatus::Deleted && !NestedDeltaRows::KeyIsTemporary(key)) {
        value = key.asLargeInt();
    } else {
        return 0;
    }
    // Fields of the same row that refer to this key.
    for (int i = 0; i < fieldDefs.count(); ++i) {
        const TVelorFieldDef &other = fieldDefs.at(i);
        // Only a new row has its own references filled. A reference that already holds a real key
        // is left as it is, because it may point to another record on purpose.
        if (&other == def || other.ParentField() != def || status != UpdateStatus::Inserted)
            continue;
        Field *link = dataSet.findField(other.Name());
        if (link && NestedDeltaRows::KeyIsTemporary(*link)) {
            dataSet.edit();
            link->setAsLargeInt(value);
            dataSet.post();
        }
    }
    // A new parent's key reaches all its new children before any row is written.
    NestedDeltaRows::FillLinks(dataSet, fieldDefs, *def, value);
    return value;
}

void TdmServerBaseUpdateDataset::verifyParentRow(DataSet &delta, TVelorFieldDefs &fieldDefs)
{
    // The table name is joined into the SQL text, where no parameter can stand for it, so anything
    // but a plain identifier is refused first.
    if (!IsPlainSqlIdentifier(fieldDefs.TableName()))
        throw Exception(ClassName() + QStringLiteral(".verifyParentRow error: Invalid table name ")
                        + fieldDefs.TableName());
    const QStringList keys = keysWithoutAgency(fieldDefs);
    // Without a key of its own the condition could at most select by agency, which would not
    // identify one parent row.
    if (keys.isEmpty())
        throw Exception(ClassName() + QStringLiteral(".verifyParentRow error: No PK fields defined for ")
                        + fieldDefs.Name());
    // Decides whether the condition also restricts the row to the session's agency; a table
    // without that column is checked by its keys alone.
    const bool agencyOwned = ownField(fieldDefs, UpdateAgencyColumn) != nullptr;
    // The row check of its update took the row in this transaction: it is there, checked as this one is, and held.
    if (LoadedRows().Took(delta, fieldDefs.TableName(), keys, agencyOwned))
        return;
    ServerQuery &read = QueryForText(QStringLiteral("VerifyParentRow"),
                                     QStringLiteral("select count(*) from ") + fieldDefs.TableName()
                                         + QStringLiteral(" where ")
                                         + WhereBuilder::keyCondition(keys.join(u','), agencyOwned),
                                     ServerQuery::TransactionKind::ReadWrite);
    for (const QString &key : keys) {
        const Field *field = delta.findField(key);
        // A key missing from the delta is reported like a row that does not exist, since the
        // parent cannot be identified either way.
        if (!field)
            throw Exception(QString::fromLatin1(ParentRowMissingText));
        read.paramByName(key).setValue(ParameterBinder::deltaValue(*field));
    }
    Binder().bindAgency(read.params());
    read.open(GetDatabaseDM());
    // Exactly one row must match. The same message covers a row that is gone and one that belongs
    // to another agency, so the client cannot tell them apart.
    const bool found = !read.eof() && read.result().field(0).asLargeInt() == 1;
    read.close();
    if (!found)
        throw Exception(QString::fromLatin1(ParentRowMissingText));
}

QList<QPair<QString, QVariant>> TdmServerBaseUpdateDataset::parentLinksOf(DataSet &parent, TVelorFieldDefs &parentDefs,
                                                                          TVelorFieldDefs &childDefs)
{
    QList<QPair<QString, QVariant>> links;
    for (int d = 0; d < childDefs.count(); ++d) {
        const TVelorFieldDef &def = childDefs.at(d);
        const TVelorFieldDef *parentField = nullptr;
        if (def.ParentField()) {
            // The pointers are compared, not just the names: the child may refer to a column of a
            // table further up that has the same name as one here. Such a link does not belong to
            // this parent and is skipped.
            if (ownField(parentDefs, def.ParentField()->Name()) == def.ParentField())
                parentField = def.ParentField();
        } else if (!def.ParentFieldName().isEmpty()
                   && (def.ParentTableName().isEmpty()
                       || def.ParentTableName().compare(parentDefs.TableName(), Qt::CaseInsensitive) == 0
                       || def.ParentTableName().compare(parentDefs.Name(), Qt::CaseInsensitive) == 0)) {
            parentField = ownField(parentDefs, def.ParentFieldName());
        }
        const Field *value = parentField ? parent.findField(parentField->Name()) : nullptr;
        // A child column whose parent field is not in the delta gets no entry, so the value it
        // came with is left alone.
        if (value)
            links.append({def.Name(), ParameterBinder::deltaValue(*value)});
    }
    return links;
}

void TdmServerBaseUpdateDataset::ProcessDeltaDataset(DataSet &delta, TVelorFieldDefs &fieldDefs)
{
    // The root is passed on as an empty name, which ProcessUpdates takes to mean the module's own
    // definitions. A nested level is looked up by its name.
    const QString datasetName = &fieldDefs == &VelorFieldDefs() ? QString() : fieldDefs.Name();
    bool applied = false;
    // Deletions first: a new row may take the unique value a deleted one frees.
    if (delta.hasDeletedRows()) {
        DataSet deleted;
        // The clone has its own position and status filter, so walking the deleted rows does not
        // move or narrow the cursor of `delta` used by the loop below.
        deleted.cloneCursor(delta, true);
        deleted.setStatusFilter(UpdateStatus::Deleted);
        for (deleted.first(); !deleted.eof(); deleted.next()) {
            applied = false;
            ProcessUpdates(deleted, UpdateKind::Delete, applied, datasetName);
        }
    }
    for (delta.first(); !delta.eof(); delta.next()) {
        const UpdateStatus status = delta.updateStatus();
        applied = false;
        // Asked before the row is written, and used afterwards to decide whether to go down into
        // its nested tables.
        const bool parentOfChanges = delta.hasNestedChanges();
        if (status == UpdateStatus::Modified) {
            ProcessUpdates(delta, UpdateKind::Modify, applied, datasetName);
        } else if (status == UpdateStatus::Inserted) {
            ProcessUpdates(delta, UpdateKind::Insert, applied, datasetName);
        } else if (parentOfChanges) {
            // A row the client left alone is still checked as the parent of its changed rows: it must be a
            // row of the agency, and the rules of its kind of record run as for a change of it.
            if (fieldDefs.OnBeforeProcessUpdates())
                fieldDefs.OnBeforeProcessUpdates()(delta, UpdateKind::Modify, fieldDefs, applied);
        }
        // A row with no nested changes ends here, which spares it the parent check and the walk
        // through its fields.
        if (!parentOfChanges)
            continue;
        // The parent's key as the server knows it: an inserted row was written just now; any other is read again.
        if (status != UpdateStatus::Inserted)
            verifyParentRow(delta, fieldDefs);
        for (int i = 0; i < delta.fieldCount(); ++i) {
            Field &nestedField = delta.field(i);
            if (nestedField.dataType() != ftDataSet || !delta.mayHaveNestedRows(nestedField))
                continue;
            const TVelorFieldDef *nestedDef = fieldDefs.FindField(nestedField.fieldName());
            if (!nestedDef || !nestedDef->ChildDefs())
                continue;
            DataSet nested;
            nested.setDataSetField(&nestedField);
            TVelorFieldDefs &childDefs = *nestedDef->ChildDefs();
            const QList<QPair<QString, QVariant>> links = parentLinksOf(delta, fieldDefs, childDefs);
            // Every nested row names its parent by the parent's key, whatever it was sent with.
            for (nested.first(); !nested.eof(); nested.next()) {
                for (const auto &[name, value] : links) {
                    Field *link = nested.findField(name);
                    // The row is edited only if its link differs from the parent's key, so a link
                    // that is already right causes no further change.
                    if (!link || ParameterBinder::deltaValue(*link) == value)
                        continue;
                    nested.edit();
                    link->setValue(value);
                    nested.post();
                }
            }
            // The links are kept in a member so that bindParentLinks can reach them from any
            // statement run below. Each level saves those of the level above and puts them back,
            // also on failure; otherwise the next outer row would be bound with the keys of the
            // inner parent.
            const QList<QPair<QString, QVariant>> outer = m_parentLinks;
            m_parentLinks = links;
            try {
                ProcessDeltaDataset(nested, childDefs);
            } catch (...) {
                m_parentLinks = outer;
                throw;
            }
            m_parentLinks = outer;
        }
    }
}

void TdmServerBaseUpdateDataset::bindParentLinks(Params &params) const
{
    for (const auto &[name, value] : m_parentLinks) {
        // A statement that does not mention a link column has no such parameter, and the link is
        // passed over. Values bound here replace those bound from the row, so this must run after
        // the row's own values are bound.
        if (Param *param = params.findParam(name))
            param->setValue(value);
    }
}

void TdmServerBaseUpdateDataset::ProcessUpdates(DataSet &delta, UpdateKind updateKind, bool &applied,
                                                const QString &datasetName)
{
    TVelorFieldDefs *defs = &VelorFieldDefs();
    if (!datasetName.isEmpty() && datasetName.compare(defs->Name(), Qt::CaseInsensitive) != 0) {
        defs = nestedDefs(datasetName);
        if (!defs)
            throw Exception(ClassName() + QStringLiteral(".ProcessUpdates: Dataset Not Found: ") + datasetName);
    }
    if (defs->OnBeforeProcessUpdates())
        defs->OnBeforeProcessUpdates()(delta, updateKind, *defs, applied);
    // This hook takes the place of the generated statement, while the hooks before and after it
    // run in both cases. An exception from any of the three goes up and makes
    // RunInApplyTransaction roll back.
    if (defs->OnProcessUpdates())
        defs->OnProcessUpdates()(delta, updateKind, *defs, applied);
    else
        ProcessDeltasFromFieldDefs(delta, updateKind, *defs);
    if (defs->OnAfterProcessUpdates())
        defs->OnAfterProcessUpdates()(delta, updateKind, *defs, applied);
}

TVelorFieldDefs *TdmServerBaseUpdateDataset::nestedDefs(const QString &datasetName)
{
    // A save asks for every delta row: the search through all levels runs once per name while no
    // definitions were added, cleared or reflagged. A field renamed since is looked for again.
    const TVelorFieldDefs &root = VelorFieldDefs();
    const quint64 shape = TVelorFieldDefs::ShapeChanges();
    // Both are compared, as a different root or a change in shape can leave the stored pointers
    // aimed at definitions that no longer exist. They must be dropped before the lookup below
    // follows one.
    if (m_nestedDefsRoot != &root || m_nestedDefsShape != shape) {
        m_nestedDefs.clear();
        m_nestedDefsRoot = &root;
        m_nestedDefsShape = shape;
    }
    const TVelorFieldDef *nested = m_nestedDefs.value(datasetName);
    // A missing entry comes back as null and leads to the search. The name is compared again
    // because renaming a field does not change the shape count.
    if (!nested || nested->Name().compare(datasetName, Qt::CaseInsensitive) != 0 || !nested->ChildDefs()) {
        nested = root.FindField(datasetName);
        if (!nested || !nested->ChildDefs())
            return nullptr;
        m_nestedDefs.insert(datasetName, nested);
    }
    return nested->ChildDefs();
}

QString TdmServerBaseUpdateDataset::recordText(const DataSet &delta, const TVelorFieldDefs &fieldDefs) const
{
    QStringList keys;
    for (const QString &key : fieldDefs.GetPrimaryKeyFields().split(u',', Qt::SkipEmptyParts)) {
        const Field *field = delta.findField(key.trimmed());
        if (!field || key.trimmed().compare(UpdateAgencyColumn, Qt::CaseInsensitive) == 0)
            continue;
        // A deleted row is named by its stored values, which are the ones its statement looks for.
        // Row 15 of a table ORDERS keyed by RECNO gives "ORDERS (RECNO=15)"; an empty key is shown
        // as NULL.
        const QVariant value = delta.updateStatus() == UpdateStatus::Deleted ? field->oldValue()
                                                                             : ParameterBinder::deltaValue(*field);
        keys << field->fieldName() + u'=' + (value.isValid() ? value.toString() : QStringLiteral("NULL"));
    }
    return fieldDefs.TableName() + (keys.isEmpty() ? QString() : QStringLiteral(" (") + keys.join(QStringLiteral(", ")) + u')');
}

void TdmServerBaseUpdateDataset::ProcessDeltasFromFieldDefs(DataSet &delta, UpdateKind updateKind,
                                                            TVelorFieldDefs &fieldDefs)
{
    // A kind of change whose flag is missing matches none of the branches below, so the row passes
    // without a statement and without an error.
    const TVelorDatasetFlagsSet flags = fieldDefs.Flags();
    try {
        try {
            if (updateKind == UpdateKind::Insert && (flags & tdfInsert)) {
                ServerQuery &query = statementOf(fieldDefs, UpdateKind::Insert);
                if (query.sql().isEmpty())
                    throw Exception(QStringLiteral("Insert Query Not Defined for ") + fieldDefs.Name());
                Binder().bindAllFields(query.params(), delta);
                // The order matters: the row's values come first, the parent's key then replaces
                // whatever the row held for it, and defaults are considered last, when it is known
                // which parameters are still null.
                bindParentLinks(query.params());
                for (int i = 0; i < fieldDefs.count(); ++i) {
                    const TVelorFieldDef &def = fieldDefs.at(i);
                    Param *param = (def.Flags() & tffCustom) ? nullptr : query.findParam(def.Name());
                    if (!param)
                        continue;
                    // A field flagged tffDefault gets its default even if the client sent a value;
                    // any other field gets one only if it has a default and is still null. With
                    // default "N", a sent "Y" is replaced in the first case and kept in the
                    // second.
                    if ((def.Flags() & tffDefault) || (!def.DefaultValue().isEmpty() && param->isNull()))
                        param->setValue(def.DefaultValue());
                }
                LogQueryStart(query);
                LogQueryParams(query);
                if (const TableDecl *table = fieldDefs.DeclaredTable())
                    query.setWrites(*table);
                query.execute(GetDatabaseDM());
                // This is a plain Exception, so the inner handler for database errors does not
                // catch it and the record is not named twice in the message.
                if (query.rowsAffected() != 1)
                    throw Exception(QStringLiteral("Error Inserting ") + recordText(delta, fieldDefs));
            } else if (updateKind == UpdateKind::Modify && (flags & tdfUpdate)) {
                ServerQuery &query = statementOf(fieldDefs, UpdateKind::Modify);
                if (query.sql().isEmpty())
                    throw Exception(QStringLiteral("Update Query Not Defined for ") + fieldDefs.Name());
                Binder().bindDeltaExcept(query.params(), delta, {});
                bindParentLinks(query.params());
                // Needs the bound parameters and must come before the execution: it compares with
                // the row as the client loaded it, which the update is about to change.
                RequireRowAsLoaded(delta, query, fieldDefs.TableName(), fieldDefs.GetPrimaryKeyFields());
                LogQueryStart(query);
                LogQueryParams(query);
                if (const TableDecl *table = fieldDefs.DeclaredTable())
                    query.setWrites(*table);
                query.execute(GetDatabaseDM());
                // No row: changed or deleted by someone else, or not this agency's.
                if (query.rowsAffected() != 1)
                    throw Exception(QStringLiteral("Error Updating ") + recordText(delta, fieldDefs));
                // The keys without the agency's, named only for a large object to write.
                std::optional<QString> keys;
                for (int i = 0; i < delta.fieldCount(); ++i) {
                    const Field &field = delta.field(i);
                    // Large objects are written one by one after the row's update has succeeded,
                    // and only those the client changed, so unchanged contents are not sent again.
                    if (!isBlobType(field.dataType()) || !DeltaFieldChanged(field))
                        continue;
                    const TVelorFieldDef *def = fieldDefs.FindField(field.fieldName());
                    // A column that belongs to another table, or is calculated or only selected,
                    // has no place in this table to be written to.
                    if (!def || def->ParentTable() != &fieldDefs || (def->Flags() & (tffCalculated | tffSelectOnly)))
                        continue;
                    if (!keys)
                        keys = keysWithoutAgency(fieldDefs).join(u',');
                    UpdateBlobField(delta, field, true, *keys, fieldDefs.TableName());
                }
            } else if (updateKind == UpdateKind::Delete && (flags & tdfDelete)) {
                ServerQuery &query = statementOf(fieldDefs, UpdateKind::Delete);
                if (query.sql().isEmpty())
                    throw Exception(QStringLiteral("Delete Query Not Defined for ") + fieldDefs.Name());
                // A deletion is bound with the old values, because the row in the database still
                // carries those and not what the client may have entered before deleting it.
                Binder().bindOldValues(query.params(), delta);
                bindParentLinks(query.params());
                ExecDeleteQuery(query);
            }
        } catch (const EVelorDatabaseException &) {
            // The database's reason, prefixed with the record it concerns.
            rethrowWithPrefix(operationText(updateKind) + recordText(delta, fieldDefs) + QStringLiteral(": "));
        }
    } catch (const std::exception &error) {
        LogDebug(ClassName() + QStringLiteral(".ProcessDeltasFromFieldDefs Error: ") + messageOf(error), 2);
        throw;
    }
}

void TdmServerBaseUpdateDataset::ExecDeleteQuery(ServerQuery &query)
{
    LogQueryStart(query);
    LogQueryParams(query);
    query.execute(GetDatabaseDM());
    // The number of rows is logged but not judged here. DoDeleteRecord refuses a count below one,
    // while a deletion from a delta is accepted even when no row matched.
    LogDebug(QStringLiteral("Rows Deleted=") + QString::number(query.rowsAffected()), 0);
}

QString TdmServerBaseUpdateDataset::DeleteRecord(qint64 recNo)
{
    ClearExceptionMsg();
    // Runs in the same frame as ApplyUpdates, so the delete statement is prepared again first, and
    // a missing record rolls the transaction back and reaches the caller as an exception. The text
    // returned on success is empty.
    RunInApplyTransaction(QStringLiteral("DeleteRecord"), [&] { DoDeleteRecord(recNo); });
    return {};
}

QString TdmServerBaseUpdateDataset::DoDeleteRecord(qint64 recNo)
{
    ServerQuery &query = DeleteQuery();
    if (query.sql().isEmpty())
        throw Exception(QStringLiteral("Delete Query Not Defined for ") + VelorFieldDefs().Name());
    // recNo goes to the first key field listed, so the record's number must come first. With
    // "RECNO,AGENCY_LINKNO" it is bound to RECNO, and bindAgency supplies the agency from the
    // session.
    const QString key = GetPrimaryKeyFields().section(u',', 0, 0).trimmed();
    query.paramByName(key).setValue(recNo);
    Binder().bindAgency(query.params());
    ExecDeleteQuery(query);
    // A key of no row of the session's agency deletes nothing: the caller is told so.
    if (query.rowsAffected() < 1)
        throw Exception(QStringLiteral("Record Not Found."));
    return {};
}

// ---------------------------------------------------------------------------
// Card numbers

void TdmServerBaseUpdateDataset::EncryptCardField(DataSet &delta, const QString &fieldName, bool force, bool isCC,
                                                  bool mask, const QString &encryptedFieldName)
{
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    Field &field = delta.fieldByName(fieldName);
    // The flag column is optional: if the delta has none, masking works the same and nothing is
    // recorded about it.
    Field *maskedFlag = delta.findField(QStringLiteral("CCDataMasked"));
    const bool numberChanged =
        force || delta.updateStatus() == UpdateStatus::Inserted || DeltaFieldChanged(field);
    const bool changed = numberChanged || (mask && maskedFlag && DeltaFieldChanged(*maskedFlag));
    // A row whose number and mask the client left alone is not edited at all.
    if (!changed)
        return;
    // An edit the caller has already begun is left open for the caller to post; only one begun
    // here is posted at the end.
    const bool startedEdit = delta.state() == DataSetState::Browse;
    if (startedEdit)
        delta.edit();
    // The full number is taken before the field is overwritten with its masked form, because
    // EncryptField below still needs it.
    const QString text = field.asString();
    const bool alreadyMasked = IsMaskedCardNumber(text);
    // A text that is already masked stays as it is and the flag becomes "Y". In all other cases
    // the field receives what MaskNo returns and the flag becomes "N".
    if (mask && alreadyMasked) {
        if (maskedFlag)
            maskedFlag->setAsString(QStringLiteral("Y"));
    } else {
        field.setAsString(session.MaskNo(text, isCC));
        if (maskedFlag)
            maskedFlag->setAsString(QStringLiteral("N"));
    }
    // Only a number the client changed is enciphered: an unchanged or masked
    // text is not the number, and enciphering it would lose the one stored.
    if (numberChanged && !alreadyMasked)
        session.EncryptField(text, delta.fieldByName(encryptedFieldName));
    if (startedEdit)
        delta.post();
}

QString TdmServerBaseUpdateDataset::ViewEncryptedField(const QString &tableName, const QString &encryptedField,
                                                       qint64 recNo, qint64 parentRecNo, const QString &description,
                                                       const QString &caption)
{
    Q_UNUSED(parentRecNo);
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    // The right is checked first, before the record is looked up, so a user without it learns
    // nothing about whether the record exists.
    if (!MayViewFullCardNumbers(session))
        throw Exception(QStringLiteral("No Permission To View Full CC Number"));
    // The change-log row names a record of the module's table: only one of the session's agency.
    if (!ownsRecord(recNo))
        throw Exception(QStringLiteral("Record Not Found."));
    const QString shownCaption = caption.isEmpty() ? QStringLiteral("CC No") : caption;
    QString text;
    // The value is read from the row MainCDSQuery stands on; recNo serves the ownership check and
    // the log. A caller that passes a field name must have loaded that record beforehand. With no
    // field name the text stays empty.
    if (!encryptedField.isEmpty())
        text = session.DecryptField(MainCDSQuery().fieldByName(encryptedField));
    // Written after the deciphering, so the log shows a view only when the text was obtained, and
    // before the return, so no text is handed out if logging fails.
    session.LogMsg((tableName.isEmpty() ? GetTableName() : tableName).toUpper(), QStringLiteral("View Encrypted Field"),
                   recNo, {}, shownCaption, description, {});
    return text;
}

bool TdmServerBaseUpdateDataset::ownsRecord(qint64 recNo)
{
    const TVelorFieldDefs &defs = VelorFieldDefs();
    QString key;
    // The loop stops at the first key field of an integer type; text keys are passed over, because
    // recNo could not be compared with them.
    for (int i = 0; i < defs.count() && key.isEmpty(); ++i) {
        const TVelorFieldDef &def = defs.at(i);
        const bool number = def.DataType() == ftSmallint || def.DataType() == ftInteger || def.DataType() == ftLargeint;
        if ((def.Flags() & tffPKField) && number)
            key = def.Name();
    }
    // A table keyed by no number has no record a number names.
    if (key.isEmpty() || defs.TableName().isEmpty())
        return false;
    QString sql = QStringLiteral("select 1 from ") + defs.TableName() + QStringLiteral(" where ") + key
        + QStringLiteral("=:RECNO");
    // Where the table has an agency column, a record of another agency gives no row, and the
    // caller treats it like one that does not exist.
    if (defs.FindField(QStringLiteral("Agency_LinkNo")))
        sql += QStringLiteral(" and AGENCY_LINKNO=:AGENCY_LINKNO");
    ConnectionHold hold(*this, Name() + QStringLiteral(":ViewEncryptedField"));
    ServerQuery query(QStringLiteral("OwnedRecord"));
    query.setSql(sql);
    Param &param = query.paramByName(QStringLiteral("RECNO"));
    param.setDataType(ftLargeint);
    param.setValue(recNo);
    Binder().bindAgency(query.params());
    query.open(GetDatabaseDM());
    const bool found = !query.eof();
    query.close();
    // The connection is held from before the query opens until the result has been read and
    // closed; `found` is a plain copy and outlives both.
    hold.release();
    return found;
}

QString TdmServerBaseUpdateDataset::DecryptCCNo(qint64 ccRecNo, qint64 parentRecNo)
{
    // A module that keeps card numbers deciphers one in its ViewEncryptedField; the base has none and
    // answers empty text after the right check and the change-log row.
    return ViewEncryptedField({}, {}, ccRecNo, parentRecNo, {}, {});
}

DataSet &TdmServerBaseUpdateDataset::GetDataForRecNo(qint64 recNo)
{
    // The parameter has to be set before GetData, which is handed the same parameter list.
    GetParams().paramByName(QStringLiteral("RecNo")).setAsLargeInt(recNo);
    return GetData(&GetParams());
}

// ---------------------------------------------------------------------------
// Edit session

void TdmServerBaseUpdateDataset::StartEditTransaction(const QString &paramName)
{
    Q_UNUSED(paramName);
    CreateMainDataset();
    DataSet &data = MainCDSQuery();
    if (data.isActive()) {
        CopyToClientDataset(data, data);
        // The log kept from here on is what CommitEditTransaction later turns into the delta to
        // apply.
        data.setLogChanges(true);
    }
}

void TdmServerBaseUpdateDataset::CommitEditTransaction()
{
    DataSet &data = MainCDSQuery();
    // Without an open dataset there is no edit session, and nothing is applied.
    if (!data.isActive())
        return;
    // A row still being edited is posted first; otherwise its last changes would not be part of
    // the delta.
    if (data.state() == DataSetState::Edit || data.state() == DataSetState::Insert)
        data.post();
    DataSet delta;
    delta.loadDelta(data);
    // If this throws, the close below is not reached: the dataset stays open with the user's
    // changes, which can be corrected and committed again.
    ApplyUpdates(delta);
    data.close();
}

void TdmServerBaseUpdateDataset::RollbackEditTransaction()
{
    // No database transaction has to be undone: the session's changes live in the dataset until
    // CommitEditTransaction applies them, so closing it discards them.
    MainCDSQuery().close();
}
