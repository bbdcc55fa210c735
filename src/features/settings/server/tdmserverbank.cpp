/*
 * Serves the bank accounts and keeps a second table, the check-number rows, in step with them.
 * Reads pass through ExecuteMainQuery, which switches the costly balance column on or off before
 * the record is loaded. Writes pass through ProcessUpdates, after which a callback registered with
 * the field definitions adds or removes the check-number row. Every write entry tests the login's
 * rights before it touches the database. GetNewCheckNo and FirstAvailBankNo share one read query,
 * so each sets its own text first.
 */
#include "features/settings/server/tdmserverbank.h"

#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "features/settings/model/settingscolumns.h"
#include "features/settings/model/settingstables.h"
#include "server/sessionrights.h"

namespace BankCols = SettingsTables::BankCols;
namespace BankCheckNoCols = SettingsTables::BankCheckNoCols;

namespace {

// Shared by the definition of the column and by ExecuteMainQuery, which finds the column again by
// this name.
const QString BookBalance = QStringLiteral("BookBalance");
const QString BankRefusal = QStringLiteral("No permission to change bank accounts.");

/// The back-office levels that insert and update records.
bool writesAt(int level)
{
    return level == 1 || level == 2;
}

bool mayChangeBankAccounts(TBaseDatabaseDataModule &session)
{
    // An administrator passes whatever the ledger level; for other logins the level decides, so 1
    // and 2 pass while 0 and 3 do not.
    return SessionRights::IsAdministrator(session) || writesAt(session.VQZUserPermissions().GLPermissions());
}

} // namespace

TdmServerBank::TdmServerBank()
    : m_insertBankCheckNo(CreateQuery(QStringLiteral("InsertBankCheckNo"), ServerQuery::TransactionKind::ReadWrite))
    , m_deleteBankCheckNo(CreateQuery(QStringLiteral("DeleteBankCheckNo"), ServerQuery::TransactionKind::ReadWrite))
    , m_updateBankCheckNo(CreateQuery(QStringLiteral("UpdateBankCheckNo"), ServerQuery::TransactionKind::ReadWrite))
    , m_readQuery(CreateQuery(QStringLiteral("CheckNoQuery"), ServerQuery::TransactionKind::ReadOnly))
{
}

void TdmServerBank::CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs)
{
    TdmServerBaseUpdateDataset::CreateVelorFieldDefs(fieldDefs);
    addDeclaredFields(fieldDefs, SettingsTables::Bank);
    // The computed columns below refer to the bank row as B, so this alias and their texts have to
    // change together.
    fieldDefs.SetTableAlias(QStringLiteral("B"));
    // Null when the bank has no check-number row. A subselect used as a column may return one row
    // at most, so a second row for the same bank would make the whole read fail.
    fieldDefs.Add(BankCheckNoCols::CheckNo, ftLargeint, QString(),
                  QStringLiteral("(select CheckNo from Bank_CheckNo where BankNo=B.BankNo and "
                                 "Agency_LinkNo=B.Agency_LinkNo)"));
    // Gives 1 when a payment names the bank and null, not 0, when none does. The outer select
    // needs a source of a single row to stay a single value.
    fieldDefs.Add(QStringLiteral("HasPay"), ftInteger, QString(),
                  QStringLiteral("(select 1 from %GenericTableName% where exists (select 1 from Payment P where "
                                 "P.Bank_LinkNo=B.BankNo and P.Agency_LinkNo=B.Agency_LinkNo))"));
    // Payment amounts are kept in hundredths, and so is their sum.
    fieldDefs
        .Add(BookBalance, ftCurrency, QString(),
             QStringLiteral("(select sum(P.Amount) from Payment P join BankRecReportCode R on "
                            "R.PayType_LinkNo=P.PayType_LinkNo and R.PayMethod_LinkNo=P.PayMethod_LinkNo "
                            "where P.Bank_LinkNo=B.BankNo and P.Agency_LinkNo=B.Agency_LinkNo and "
                            "P.DateCleared is null)"))
        .setMoneyUnit(MoneyUnit::Cents);
    // The callback captures this module, so the definitions must not be used after the module is
    // gone.
    fieldDefs.SetOnAfterProcessUpdates(
        [this](DataSet &delta, UpdateKind updateKind, TVelorFieldDefs &, bool &) { SyncBankCheckNoRow(delta, updateKind); });
}

void TdmServerBank::AddParamDefs(TVelorParamDefs &paramDefs, bool noChildDefs)
{
    TdmServerBaseUpdateDataset::AddParamDefs(paramDefs, noChildDefs);
    paramDefs.AddBoolean(QStringLiteral("IncludeBookBal"));
}

void TdmServerBank::AfterCreateHook()
{
    TdmServerBaseUpdateDataset::AfterCreateHook();
    m_insertBankCheckNo.setSql(TableStatements::insertStatement(SettingsTables::BankCheckNo));
    m_updateBankCheckNo.setSql(TableStatements::updateStatement(SettingsTables::BankCheckNo));
    m_deleteBankCheckNo.setSql(TableStatements::deleteStatement(SettingsTables::BankCheckNo));
}

void TdmServerBank::ExecuteMainQuery()
{
    PrepareQuery();
    // A parameter that was not given counts as "no"; the null test comes first so that its value
    // is not read.
    const bool includeBookBalance =
        !ParamIsNull(QStringLiteral("IncludeBookBal")) && GetParamAsBoolean(QStringLiteral("IncludeBookBal"));
    // Without it the sum over the payments is not run and the column stays null.
    TVelorFieldDef *bookBalance = VelorFieldDefs().FindField(BookBalance);
    // Both cases write the flag, so a choice left by an earlier request does not carry over. The
    // other flags are kept: the first case clears just this bit, the second just adds it.
    bookBalance->SetFlags(includeBookBalance ? bookBalance->Flags() & ~TVelorFieldFlagsSet(tffNoSelect)
                                             : bookBalance->Flags() | tffNoSelect);
    // Loads after the flag is set, since the flag decides whether the column is selected.
    LoadRecordByKey();
}

void TdmServerBank::ProcessUpdates(DataSet &delta, UpdateKind updateKind, bool &applied, const QString &datasetName)
{
    // Tested before the base writes anything, so a refused login changes neither the bank nor its
    // check-number row.
    if (!mayChangeBankAccounts(GetDatabaseDM()))
        throw EInsertUpdatePermissionException(BankRefusal);
    TdmServerBaseUpdateDataset::ProcessUpdates(delta, updateKind, applied, datasetName);
}

QString TdmServerBank::DoDeleteRecord(qint64 recNo)
{
    // A delete by number enters here and not with a delta, so the right is tested again.
    if (!mayChangeBankAccounts(GetDatabaseDM()))
        throw EInsertUpdatePermissionException(BankRefusal);
    return TdmServerBaseUpdateDataset::DoDeleteRecord(recNo);
}

void TdmServerBank::SyncBankCheckNoRow(DataSet &delta, UpdateKind updateKind)
{
    // A modified bank selects no query: its check-number row stays as it is, and UpdateCheckNo is
    // what changes the number.
    ServerQuery *query = updateKind == UpdateKind::Insert ? &m_insertBankCheckNo
        : updateKind == UpdateKind::Delete                ? &m_deleteBankCheckNo
                                                          : nullptr;
    if (!query)
        return;
    const Field &bankNo = delta.fieldByName(BankCols::BankNo);
    // A deleted row has just its loaded number; an inserted one has the number in its new values.
    query->paramByName(BankCols::BankNo)
        .setValue(updateKind == UpdateKind::Delete ? bankNo.oldValue() : ParameterBinder::deltaValue(bankNo));
    SetQueryParams(*query, nullptr, true);
    LogQueryStart(*query);
    LogQueryParams(*query);
    query->execute(GetDatabaseDM());
}

qint64 TdmServerBank::GetNewCheckNo(qint64 bankNo)
{
    ConnectionHold hold(*this, Name() + QStringLiteral(":GetNewCheckNo"));
    m_readQuery.setSql(
        QStringLiteral("Select CheckNo from Bank_CheckNo Where BankNo=:BankNo and Agency_LinkNo=:AgencyNo"));
    // The bank number is set by hand; filling AgencyNo is left to SetQueryParams, as no line here
    // sets it.
    m_readQuery.paramByName(BankCols::BankNo).setValue(bankNo);
    SetQueryParams(m_readQuery, nullptr, true);
    LogQueryStart(m_readQuery);
    LogQueryParams(m_readQuery);
    m_readQuery.open(GetDatabaseDM());
    LogQueryTime(m_readQuery);
    qint64 checkNo = -1;
    // The end-of-data test has to come first, as without a row there is no field to read. Both a
    // missing row and a null number give -1.
    if (!m_readQuery.eof() && !m_readQuery.result().field(0).isNull())
        checkNo = m_readQuery.result().field(0).asLargeInt();
    m_readQuery.close();
    hold.release();
    return checkNo;
}

void TdmServerBank::UpdateCheckNo(qint64 bankNo, qint64 checkNo)
{
    const QString action = QStringLiteral("UpdateCheckNo");
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    // Either right is enough: a login with payment level 1 or 2 may store a check number even if
    // its ledger level would not let it change the bank. The test stands before the transaction,
    // so a refusal leaves none open.
    if (!mayChangeBankAccounts(session) && !writesAt(session.VQZUserPermissions().PaymentPermissions()))
        throw EInsertUpdatePermissionException(BankRefusal);
    StartTransaction(action);
    try {
        // Sets the statement texts again, so it has to come before the parameters are filled.
        AfterCreateHook();
        m_updateBankCheckNo.paramByName(BankCheckNoCols::CheckNo).setValue(checkNo);
        m_updateBankCheckNo.paramByName(BankCols::BankNo).setValue(bankNo);
        SetQueryParams(m_updateBankCheckNo, nullptr, true);
        LogQueryStart(m_updateBankCheckNo);
        LogQueryParams(m_updateBankCheckNo);
        m_updateBankCheckNo.execute(GetDatabaseDM());
        // A check number that was not stored must not look stored.
        if (m_updateBankCheckNo.rowsAffected() != 1)
            throw Exception(QStringLiteral("Error Updating Bank_CheckNo (BankNo=") + QString::number(bankNo) + u')');
    } catch (const std::exception &error) {
        // The module's own exceptions carry a QString message; for others the plain what() text is
        // converted. The bare throw below passes on the original exception with its type, after
        // the rollback.
        const auto *own = dynamic_cast<const Exception *>(&error);
        const QString message = own ? own->message() : QString::fromLocal8Bit(error.what());
        SetExceptionMsg(message);
        LogDebug(ClassName() + QStringLiteral(".UpdateCheckNo Error: ") + message, 2);
        RollbackTransaction(action);
        throw;
    }
    CommitTransaction(action);
}

qint64 TdmServerBank::FirstAvailBankNo()
{
    ConnectionHold hold(*this, Name() + QStringLiteral(":FirstAvailBankNo"));
    m_readQuery.setSql(QStringLiteral("Select count(*) from Bank Where Agency_LinkNo=:AgencyNo"));
    SetQueryParams(m_readQuery, nullptr, true);
    m_readQuery.open(GetDatabaseDM());
    // Among count + 1 candidates one is free: the search ends.
    const qint64 used = m_readQuery.result().field(0).asLargeInt();
    m_readQuery.setSql(QStringLiteral("Select BankNo From Bank Where BankNo=:BankNo and Agency_LinkNo=:AgencyNo"));
    qint64 candidate = 0;
    // With 0, 1 and 3 in use the count is 3: 0 and 1 are found, 2 is not, and 2 is returned. With
    // 0, 1 and 2 in use the last candidate, 3, is the free one; with no banks the answer is 0.
    for (; candidate <= used; ++candidate) {
        m_readQuery.paramByName(BankCols::BankNo).setValue(candidate);
        SetQueryParams(m_readQuery, nullptr, true);
        m_readQuery.open(GetDatabaseDM());
        if (m_readQuery.eof())
            break;
    }
    m_readQuery.close();
    hold.release();
    return candidate;
}
