/*
 * Serves interface records with their messages as a nested dataset, and keeps their text zipped
 * and enciphered in the database. A fetch picks its filter from the parameters, can first claim a
 * single record, and can decipher the texts after the query. On saving, the claim is released
 * before the base class starts, and the text of each inserted row is enciphered as the row is
 * written. The claim is shared state: m_claimOwner identifies this object in LockOwner, and
 * m_claimedRecNo holds the one record claimed, or 0 for none.
 */
#include "features/pnrimport/server/tdmserverinterfacerecord.h"

#include "data/dataset/dataset.h"
#include "data/rijndaelcipher.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "features/pnrimport/model/pnrimportcolumns.h"
#include "features/pnrimport/model/pnrimporttables.h"
#include "platform/exception.h"
#include "server/sqlmacros.h"
#include "util/zipblob.h"

#include <QBuffer>
#include <QDateTime>
#include <QUuid>

namespace InterfaceTextCols = PnrImportTables::InterfaceTextCols;
namespace InterfaceMsgCols = PnrImportTables::InterfaceMsgCols;

namespace {

// ZipText and UnzipText must agree on this entry name; texts already stored were zipped under it,
// so it cannot change freely.
const QString TextEntry = QStringLiteral("Text2");
const QString MessagesName = QStringLiteral("InterfaceMsg");
const QString ClaimAction = QStringLiteral("LockInterfaceRecord");

// Test and claim are one statement, so two owners cannot both find the record free and then both
// take it. An owner may claim its own record again, which renews LockTime, and a claim older than
// StaleTime may be taken over.
const QString ClaimSql = QStringLiteral(
    "update Interface_Text set LockOwner=:LockOwner, LockTime=current_timestamp where RecNo=:RecNo and "
    "Agency_LinkNo=:Agency_LinkNo and (LockOwner is null or LockOwner=:LockOwner or LockTime<:StaleTime)");
// The owner condition protects a successor: if this claim lapsed and another owner took the
// record, the update matches no row and leaves the new claim alone.
const QString ReleaseSql = QStringLiteral(
    "update Interface_Text set LockOwner=null, LockTime=null where RecNo=:RecNo and Agency_LinkNo=:Agency_LinkNo "
    "and LockOwner=:LockOwner");
const QString DeletePendingSql =
    QStringLiteral("delete from Interface_Text where IF_Type=1 and Agency_LinkNo=:Agency_LinkNo");
const QString CheckPendingSql =
    QStringLiteral("select RecNo from Interface_Text where IF_Type=1 and Agency_LinkNo=:Agency_LinkNo");

/// Adds column `name` of `table` with its declared type.
TVelorFieldDef &addInterfaceColumn(TVelorFieldDefs &defs, const TableDecl &table, ColumnName name)
{
    const ColumnDecl &column = table.column(name);
    // A sized column that is no number becomes a string field of its declared length, as RecLoc
    // with 6; the others, such as IF_Type, take the field type of their declaration.
    return column.size > 0 && column.kind != ColumnKind::Number ? defs.AddString(column.columnName(), column.size)
                                                                : defs.Add(column.columnName(), column.fieldType());
}

void bindInterfaceKey(ServerQuery &query, const QString &name, qint64 value)
{
    Param &param = query.paramByName(name);
    param.setDataType(ftLargeint);
    param.setValue(value);
}

} // namespace

// The owner is a new UUID for each object, so two objects compete for a record even within one
// server process. Without braces it has 36 characters, which fits the 40 of the LockOwner column.
// The queries get their SQL later, in the methods that run them.
TdmServerInterfaceRecord::TdmServerInterfaceRecord()
    : m_claimQuery(CreateWriteQuery(QStringLiteral("LockQuery")))
    , m_releaseQuery(CreateWriteQuery(QStringLiteral("ReleaseLockQuery")))
    , m_deletePendingQuery(CreateWriteQuery(QStringLiteral("DeletePendingQuery")))
    , m_checkPendingQuery(CreateQuery(QStringLiteral("CheckPendingQuery"), ServerQuery::TransactionKind::ReadOnly))
    , m_claimOwner(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

// A claim still held is given up here, provided the database module still exists. The error is
// caught because an exception leaving a destructor would end the process.
TdmServerInterfaceRecord::~TdmServerInterfaceRecord()
{
    if (m_claimedRecNo == 0 || !DatabaseDM())
        return;
    try {
        ReleaseClaim();
    } catch (const std::exception &error) {
        // The claim lapses after ClaimLifetimeSecs; say why it is still there.
        LogDebug(QStringLiteral("TdmServerInterfaceRecord: claim of record %1 not released: %2")
                     .arg(m_claimedRecNo)
                     .arg(messageOf(error)),
                 1);
    }
}

// The text is stored as UTF-8, and UnzipText reads it back the same way; both must change
// together.
QByteArray TdmServerInterfaceRecord::ZipText(const QString &text)
{
    return ZipBytes(TextEntry, text.toUtf8());
}

QString TdmServerInterfaceRecord::UnzipText(const QByteArray &zipped)
{
    return QString::fromUtf8(UnzipEntry(zipped, TextEntry));
}

// RecLoc, StartDate and EndDate choose the rows in ExecuteMainQuery; LockRecord and DecryptRecord
// switch on its claiming and deciphering steps.
void TdmServerInterfaceRecord::AddParamDefs(TVelorParamDefs &paramDefs, bool noChildDefs)
{
    TdmServerBaseUpdateDataset::AddParamDefs(paramDefs, noChildDefs);
    paramDefs.AddDate(QStringLiteral("Time_Stamp"));
    paramDefs.AddString(QStringLiteral("RecLoc"));
    paramDefs.AddDate(QStringLiteral("StartDate"));
    paramDefs.AddDate(QStringLiteral("EndDate"));
    paramDefs.AddBoolean(QStringLiteral("LockRecord"));
    paramDefs.AddBoolean(QStringLiteral("DecryptRecord"));
}

void TdmServerInterfaceRecord::CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs)
{
    using namespace PnrImportTables;
    TdmServerBaseUpdateDataset::CreateVelorFieldDefs(fieldDefs);
    fieldDefs.SetTableName(InterfaceText.tableName());
    fieldDefs.SetDeclaredTable(&InterfaceText);
    fieldDefs.SetTableAlias(QStringLiteral("I"));
    fieldDefs.SetFlags(tdfInsert | tdfUpdate | tdfDelete);
    // The reference is kept because the relation of the messages below points to this key.
    TVelorFieldDef &recNo = fieldDefs.AddGeneratorField(InterfaceText.generatedKey().columnName(), InterfaceText.generatorName());
    for (const ColumnName name : {InterfaceTextCols::InvoiceNo, InterfaceTextCols::RecLoc, InterfaceTextCols::IndexNo,
                                  InterfaceTextCols::ARCNo, InterfaceTextCols::InvoiceType, InterfaceTextCols::CRS})
        addInterfaceColumn(fieldDefs, InterfaceText, name);
    // Three fields serve one text: Text_Encrypt is the stored column, while Text2 and Text are
    // calculated and have no column in the table. Text carries the readable form in both
    // directions, filled by decryptTexts and read by encipherInsertedText.
    fieldDefs.AddEncryptedField(InterfaceTextCols::Text_Encrypt);
    fieldDefs.Add(QStringLiteral("Text2"), ftBlob, tffHidden | tffCalculated);
    fieldDefs.Add(QStringLiteral("Text"), ftMemo, tffCalculated);
    for (const ColumnName name : {InterfaceTextCols::IF_Type, InterfaceTextCols::Process_ErrorMsg,
                                  InterfaceTextCols::Process_TimeStamp, InterfaceTextCols::Time_Stamp,
                                  InterfaceTextCols::Source_RecNo, InterfaceTextCols::AgentID,
                                  InterfaceTextCols::SeqNo, InterfaceTextCols::GDSSeqNo})
        addInterfaceColumn(fieldDefs, InterfaceText, name);
    fieldDefs.AddAgencyLinkNo();
    // The handler captures this object, so the field definitions must not call it after the object
    // is gone.
    fieldDefs.SetOnBeforeUpdateDataRow([this](DataSet &delta) { encipherInsertedText(delta); });

    TVelorFieldDefs &messages = fieldDefs.AddChild(MessagesName);
    messages.SetTableName(InterfaceMsg.tableName());
    messages.SetDeclaredTable(&InterfaceMsg);
    messages.SetTableAlias(QStringLiteral("IM"));
    // Record and message both have InvoiceNo, RecLoc and Time_Stamp, and ExecuteMainQuery selects
    // the columns of both tables in one statement.
    messages.SetUseUniqueNames(true);
    // Messages are only added: changed or deleted message rows of a delta are not written.
    messages.SetFlags(tdfInsert);
    for (const ColumnName name : {InterfaceMsgCols::InvoiceNo, InterfaceMsgCols::Msg, InterfaceMsgCols::Msg_Source,
                                  InterfaceMsgCols::Msg_Type, InterfaceMsgCols::Msg_Category})
        addInterfaceColumn(messages, InterfaceMsg, name);
    // Ties each message to its record through the same pair of columns that the join in
    // ExecuteMainQuery uses.
    messages.AddRelation(QStringLiteral("Interface_LinkNo"), recNo);
    for (const ColumnName name : {InterfaceMsgCols::Time_Stamp, InterfaceMsgCols::RecLoc})
        addInterfaceColumn(messages, InterfaceMsg, name);
    messages.AddAgencyLinkNo();
}

bool TdmServerInterfaceRecord::requestFlag(const QString &name)
{
    // A parameter that was not given counts as false.
    return !ParamIsNull(name) && GetParamAsBoolean(name);
}

// The first parameter that applies decides the filter: RecNo, then RecLoc, then the date range.
// The agency condition is added in all three cases.
void TdmServerInterfaceRecord::ExecuteMainQuery()
{
    ResetFilters();
    const QString recNoName = QStringLiteral("RecNo");
    // A RecNo of 0 or below counts as not given, and the search falls through to the locator or
    // the dates.
    const bool byRecNo = !ParamIsNull(recNoName) && GetParamAsLargeInt(recNoName) >= 1;
    if (byRecNo) {
        // The claim comes before the select, so the row is read only once it belongs to this
        // object. When another owner holds it, the method ends without running the query.
        if (requestFlag(QStringLiteral("LockRecord")) && !claimRecord(GetParamAsLargeInt(recNoName)))
            return;
        Where().addIntParam(QStringLiteral("I.RecNo"), recNoName, 1);
    } else if (!ParamIsNull(InterfaceTextCols::RecLoc)) {
        // No stored locator is longer than its column.
        if (GetParamAsString(InterfaceTextCols::RecLoc).size() > PnrImportTables::InterfaceText.column(u"RecLoc").size)
            return;
        Where().addParamCompare(QStringLiteral("I.RecLoc"), QStringLiteral("RecLoc"), QStringLiteral("="), false);
    } else {
        Where().add(BuildDateRangeCondition(QStringLiteral("I.Time_Stamp"), GetParams(), QStringLiteral("StartDate"),
                                            QStringLiteral("EndDate"), true));
        // Only the date range leaves out other record types; a search by RecNo or RecLoc also
        // finds records still waiting with IF_Type 1.
        Where().add(QStringLiteral("I.IF_Type=0"));
    }
    Where().add(QStringLiteral("I.Agency_LinkNo=:Agency_LinkNo"));

    // The left join keeps records without messages, and for that the agency of the message must be
    // tested in the join: in the where clause it would drop them. A record with three messages
    // comes back as three rows, and the order by RecNo keeps these together.
    const QString sql = QStringLiteral("select %1, %2 from Interface_Text I left join Interface_Msg IM on "
                                       "IM.Interface_LinkNo=I.RecNo and IM.Agency_LinkNo=I.Agency_LinkNo where %3 "
                                       "order by I.RecNo")
                            .arg(GenerateColumnList(), GenerateColumnList(MessagesName),
                                 Where().conditions().join(QStringLiteral(" and ")));
    const TVelorFieldDefs &messages = *VelorFieldDefs().FindField(MessagesName)->ChildDefs();
    RunNestedQuery(sql, recNoName, false, requestFlag(QStringLiteral("allowCancel")),
                   VelorFieldDefs().GetNonSelectFields() + u',' + messages.GetNonSelectFields(), {MessagesName});
    if (requestFlag(QStringLiteral("DecryptRecord")))
        decryptTexts(byRecNo);
    // decryptTexts leaves the cursor past the last row, so it is set back to the first.
    MainCDSQuery().first();
}

// Fills the calculated Text field of the fetched rows. Both user rights are required, and they are
// checked before anything is deciphered. The steps undo encipherInsertedText in reverse order:
// decipher first, then unzip.
void TdmServerInterfaceRecord::decryptTexts(bool singleRecord)
{
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    const TVQZUserPermissions &rights = session.VQZUserPermissions();
    if (!rights.EnableViewFullCCNo() || !rights.EnableCCReportGenerator())
        throw Exception(QStringLiteral("Access Denied, User Permission Setting"));
    DataSet &rows = MainCDSQuery();
    Field &stored = rows.fieldByName(InterfaceTextCols::Text_Encrypt);
    Field &text = rows.fieldByName(QStringLiteral("Text"));
    for (rows.first(); !rows.eof(); rows.next()) {
        // A record stored without a text keeps an empty Text field and is no error.
        if (stored.isNull())
            continue;
        QString plain;
        try {
            QByteArray zipped;
            QBuffer target(&zipped);
            target.open(QIODevice::WriteOnly);
            session.DecryptFieldToStream(stored, target);
            plain = UnzipText(zipped);
        } catch (const std::exception &error) {
            // A caller that asked for one record by its RecNo gets the error itself. A search by
            // RecLoc counts as a list, even if it finds a single row.
            if (singleRecord)
                throw;
            // One damaged text of a list leaves that row without its text; the others are still read.
            LogDebug(QStringLiteral("Interface record %1 not readable: %2")
                         .arg(rows.fieldByName(InterfaceTextCols::RecNo).asLargeInt())
                         .arg(messageOf(error)),
                     1);
            continue;
        }
        rows.edit();
        text.setAsString(plain);
        rows.post();
    }
}

// Runs for each row of a delta before it is written. Only inserted rows are handled, so changing
// Text in an existing record does not alter the stored cipher.
void TdmServerInterfaceRecord::encipherInsertedText(DataSet &delta)
{
    if (delta.updateStatus() != UpdateStatus::Inserted)
        return;
    Field *text = delta.findField(QStringLiteral("Text"));
    Field &stored = delta.fieldByName(InterfaceTextCols::Text_Encrypt);
    delta.edit();
    // The delta may lack the Text field altogether; this is treated like a null text, and the
    // stored column becomes null.
    if (!text || text->isNull()) {
        stored.clear();
    } else {
        // Zipping has to come before enciphering, since enciphered bytes hardly compress, and
        // decryptTexts relies on this order.
        QByteArray zipped = ZipText(text->asString());
        QBuffer source(&zipped);
        source.open(QIODevice::ReadOnly);
        QBuffer cipher;
        cipher.open(QIODevice::ReadWrite);
        EncryptStreamToStream(source, GetDatabaseDM().CipherKey128(), cipher);
        stored.setValue(cipher.data());
    }
    delta.post();
}

// Takes the record for this object and tells whether that worked. The claim is committed in its
// own short transaction, so other connections see it while the record is being processed.
bool TdmServerInterfaceRecord::claimRecord(qint64 recNo)
{
    // An object holds at most one claim, so an earlier one on a different record is given up
    // first. Claiming the same record again skips this and just renews its time.
    if (m_claimedRecNo != 0 && m_claimedRecNo != recNo)
        ReleaseClaim();
    m_claimQuery.setSql(ClaimSql);
    bindInterfaceKey(m_claimQuery, InterfaceTextCols::RecNo, recNo);
    m_claimQuery.paramByName(InterfaceTextCols::LockOwner).setAsString(m_claimOwner);
    Param &stale = m_claimQuery.paramByName(QStringLiteral("StaleTime"));
    stale.setDataType(ftDateTime);
    // Claims made before this moment have outlived ClaimLifetimeSecs and may be taken over.
    stale.setValue(QDateTime::currentDateTime().addSecs(-ClaimLifetimeSecs));
    StartTransaction(ClaimAction);
    qint64 claimed = 0;
    try {
        claimed = ExecuteWrite(m_claimQuery);
    } catch (...) {
        RollbackTransaction(ClaimAction);
        throw;
    }
    CommitTransaction(ClaimAction);
    // RecNo is the key, so the count is 1 or 0. With 0, another owner holds a claim that has not
    // lapsed, or this agency has no such record.
    if (claimed != 1)
        return false;
    // Set only after the commit, so a failed claim is never remembered as held.
    m_claimedRecNo = recNo;
    return true;
}

// Without a claim this does nothing, so callers need not check first. The number of rows changed
// is not looked at: a claim that lapsed and went to another owner counts as released too.
void TdmServerInterfaceRecord::ReleaseClaim()
{
    if (m_claimedRecNo == 0)
        return;
    ConnectionHold hold(*this, ClaimAction);
    m_releaseQuery.setSql(ReleaseSql);
    bindInterfaceKey(m_releaseQuery, InterfaceTextCols::RecNo, m_claimedRecNo);
    m_releaseQuery.paramByName(InterfaceTextCols::LockOwner).setAsString(m_claimOwner);
    StartTransaction(ClaimAction);
    try {
        ExecuteWrite(m_releaseQuery);
    } catch (...) {
        RollbackTransaction(ClaimAction);
        throw;
    }
    CommitTransaction(ClaimAction);
    // Cleared only after the commit; if the release fails, the number stays and the destructor
    // tries once more.
    m_claimedRecNo = 0;
    hold.release();
}

void TdmServerInterfaceRecord::BeginApplyUpdates()
{
    // Saving ends the processing the claim was for; it is given up even when the save then fails.
    ReleaseClaim();
    TdmServerBaseUpdateDataset::BeginApplyUpdates();
}

// Removes all waiting records of the agency in one transaction, whether or not one of them is
// claimed. An error is logged, rolled back and passed on to the caller, so either all of them go
// or none.
void TdmServerInterfaceRecord::Delete_Pending()
{
    const QString action = QStringLiteral("Delete_Pending");
    ConnectionHold hold(*this, action);
    m_deletePendingQuery.setSql(DeletePendingSql);
    StartTransaction(action);
    try {
        ExecuteWrite(m_deletePendingQuery);
    } catch (const std::exception &error) {
        LogDebug(QStringLiteral("TdmServerInterfaceRecord.Delete_Pending Error: ") + messageOf(error), 2);
        RollbackTransaction(action);
        throw;
    }
    CommitTransaction(action);
    hold.release();
}

// Tells whether the agency has a record waiting, by the same condition that Delete_Pending deletes
// with. It only reads, so it needs no write transaction.
bool TdmServerInterfaceRecord::Check_Pending()
{
    ConnectionHold hold(*this, QStringLiteral("Check_Pending"));
    m_checkPendingQuery.setSql(CheckPendingSql);
    const bool found = FindsRow(m_checkPendingQuery);
    hold.release();
    return found;
}
