#include "features/accounting/server/tdmserverpayment.h"

#include "data/cardnumbers.h"
#include "data/currency.h"
#include "data/dataset/fielddefs.h"
#include "data/firebird/evelordatabaseexception.h"
#include "data/json/deltaroutines.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/accounting/server/accountingtables.h"
#include "features/profiles/server/profilestables.h"
#include "server/columntable.h"
#include "server/encipheredparam.h"

#include <QCoreApplication>

#include <memory>

namespace {

const QString PayRecNoParam = QStringLiteral("RecNo");
const QString PaymentKey = QStringLiteral("PaymentNo");
const QString PaymentLink = QStringLiteral("Payment_LinkNo");
const QString PayApplicationsNested = QStringLiteral("PayDtlQuery");
const QString PayDepositNested = QStringLiteral("DepositDtlQuery");
const QString PayAttachmentNested = QStringLiteral("AttachmentQuery");
const QString PayJournalEntryNested = QStringLiteral("JEQuery");
const QString PayNumber = QStringLiteral("CkCCNo");
const QString PayCipher = QStringLiteral("CkCCNoEncrypt");
const QString PayMasked = QStringLiteral("CCDataMasked");
const QString PayPayeeType = QStringLiteral("ProfileType_LinkCode");
// Fields of the record that are no PAYMENT columns: a voucher request, the payee type, the deposit.
const QString PayNotColumns = QStringLiteral(
    "CkCCNoDecrypt,Deposit_LinkNo,Voucher_Type,Voucher_InvoiceNo,Voucher_InvoiceNumber,Voucher_BranchNo,"
    "Voucher_BookingNo,Voucher_ClientNo,Voucher_AgentNo,Voucher_Remarks,Voucher_InvoiceGroup,Voucher_Amount,"
    "Voucher_TravelType,Voucher_TotalFare,Voucher_HomeNo,Voucher_HostNo,Voucher_ConfirmNo,ProfileType_LinkCode");
// Of the record's fields, those the payment's read leaves out (the payee type and deposit are read apart).
const QString PayNotRead = QStringLiteral(
    "CkCCNoEncrypt,CkCCNoDecrypt,Voucher_Type,Voucher_InvoiceNo,Voucher_InvoiceNumber,Voucher_BranchNo,"
    "Voucher_BookingNo,Voucher_ClientNo,Voucher_AgentNo,Voucher_Remarks,Voucher_InvoiceGroup,Voucher_Amount,"
    "Voucher_TravelType,Voucher_TotalFare,Voucher_HomeNo,Voucher_HostNo,Voucher_ConfirmNo");
// Fixed once inserted, written by the number rule alone, or by the void and the journal entry.
const QString PayNotUpdated = QStringLiteral(
    "PayType_LinkNo,AppExCr,Voucher_LinkNo,CCDataMasked,SubmitTo_LinkCode,Voided,CkCCNo,CkCCNoEncrypt,"
    "JERecord_LinkNo,Agency_LinkNo");

QString paymentModuleText(const char *text)
{
    return QCoreApplication::translate("TdmServerPayment", text);
}

std::unique_ptr<DataSet> nestedPaymentRows(DataSet &parent, const QString &name)
{
    auto cursor = std::make_unique<DataSet>();
    cursor->setDataSetField(&parent.fieldByName(name));
    return cursor;
}

void bindPaymentParam(Param &param, const QVariant &value, FieldType type = ftLargeint)
{
    param.setDataType(type);
    if (value.isNull())
        param.clear();
    else
        param.setValue(value);
}

qint64 effectiveNumber(const DataSet &delta, const QString &name)
{
    const QVariant value = ParameterBinder::deltaValue(delta, name);
    return value.isNull() ? 0 : value.toLongLong();
}

} // namespace

TdmServerPayment::TdmServerPayment()
    : AttachmentOwnerServer(QStringLiteral("AttachmentRow"),
                            {&AccountingTables::AttachmentPayment, QStringLiteral("Attachment"), PaymentLink,
                             PaymentKey, QStringLiteral("Error Deleting Attachment.")})
    , m_rules(*this)
    , m_readPayment(CreateQuery(QStringLiteral("PaymentRead"), ServerQuery::TransactionKind::ReadOnly))
    , m_readApplications(CreateQuery(QStringLiteral("PayDtlRead"), ServerQuery::TransactionKind::ReadOnly))
    , m_readDepositLines(CreateQuery(QStringLiteral("DepositDtlRead"), ServerQuery::TransactionKind::ReadOnly))
    , m_readAttachments(CreateQuery(QStringLiteral("AttachmentRead"), ServerQuery::TransactionKind::ReadOnly))
    , m_insertPayDtl(CreateWriteQuery(QStringLiteral("InsertPayDtl")))
    , m_insertDepositDtl(CreateWriteQuery(QStringLiteral("InsertDepositDtl")))
    , m_updateNumber(CreateWriteQuery(QStringLiteral("UpdatePaymentNumber")))
{
}

TdmServerPayment::~TdmServerPayment() = default;

QString TdmServerPayment::GetGeneratorName() const
{
    return QStringLiteral("PaymentNo_Generator");
}

QString TdmServerPayment::GetTableName() const
{
    return QStringLiteral("Payment");
}

QString TdmServerPayment::GetPrimaryKeyFields() const
{
    return PaymentKey;
}

bool TdmServerPayment::FindCheckNo(qint64 bankNo, qint64 checkNo)
{
    ConnectionHold hold(*this, Name() + QStringLiteral(":FindCheckNo"));
    const bool found = m_rules.FindCheckNo(bankNo, checkNo);
    hold.release();
    return found;
}

bool TdmServerPayment::CheckDupeInvoiceRef(qint64 paymentNo, const QString &invoiceRef, qint64 profileNo)
{
    ConnectionHold hold(*this, Name() + QStringLiteral(":CheckDupeInvoiceRef"));
    const bool found = m_rules.CheckDupeInvoiceRef(paymentNo, invoiceRef, profileNo);
    hold.release();
    return found;
}

// ---------------------------------------------------------------------------
// Shape and statements

void TdmServerPayment::CreateFieldDefs(FieldDefs &fieldDefs)
{
    using namespace AccountingTables;
    TdmServerBaseDSEditProvider::CreateFieldDefs(fieldDefs);
    addDeclaredFields(fieldDefs, Payment);
    addDeclaredFields(addNested(fieldDefs, PayApplicationsNested), PayDtl);
    FieldDefs &deposits = addNested(fieldDefs, PayDepositNested);
    addDeclaredFields(deposits, DepositDtl);
    // The deposited receipt's amount, read with the line.
    deposits.add(QStringLiteral("Amount"), ftCurrency).moneyUnit = MoneyUnit::Cents;
    FieldDefs &attachments = addNested(fieldDefs, PayAttachmentNested);
    addDeclaredFields(attachments, ProfilesTables::Attachment);
    attachments.add(PaymentLink, ftLargeint);

    fieldDefs.add(QStringLiteral("CkCCNoDecrypt"), ftString, 30);
    fieldDefs.add(QStringLiteral("Deposit_LinkNo"), ftLargeint);
    for (const char *name : {"Voucher_Type", "Voucher_BranchNo", "Voucher_TravelType", "Voucher_InvoiceNo",
                             "Voucher_InvoiceNumber", "Voucher_BookingNo", "Voucher_ClientNo", "Voucher_AgentNo",
                             "Voucher_Amount", "Voucher_TotalFare", "Voucher_HomeNo", "Voucher_HostNo"})
        fieldDefs.add(QLatin1String(name), ftLargeint);
    fieldDefs.add(QStringLiteral("Voucher_Remarks"), ftString, 512);
    fieldDefs.add(QStringLiteral("Voucher_InvoiceGroup"), ftString, 128);
    fieldDefs.add(QStringLiteral("Voucher_ConfirmNo"), ftString, 40);
    fieldDefs.add(PayPayeeType, ftString, 1);
}

void TdmServerPayment::AfterCreateHook()
{
    using namespace AccountingTables;
    TdmServerBaseDSEditProvider::AfterCreateHook();
    InsertQuery().setSql(TableStatements::insertStatement(Payment));
    InsertQuery().setWrites(Payment);
    UpdateQuery().setSql(BuildUpdateSQL(declaredFieldDefs(Payment), GetTableName(), true, PayNotUpdated, PaymentKey));
    UpdateQuery().setWrites(Payment);
    m_insertPayDtl.setSql(TableStatements::insertStatement(PayDtl));
    m_insertPayDtl.setWrites(PayDtl);
    m_insertDepositDtl.setSql(TableStatements::insertStatement(DepositDtl));
    m_insertDepositDtl.setWrites(DepositDtl);
    m_updateNumber.setSql(QStringLiteral(
        "update Payment set CkCCNo=:CkCCNo, CkCCNoEncrypt=:CkCCNoEncrypt, CCDataMasked=:CCDataMasked "
        "where PaymentNo=:PaymentNo and Agency_LinkNo=:AGENCY_LINKNO"));
    prepareAttachmentWrites();
}

void TdmServerPayment::prepareReads()
{
    if (m_readsPrepared)
        return;
    const FieldDefs &shape = MainCDSQuery().fieldDefs();
    SelectRequest payment;
    payment.tableName = GetTableName();
    payment.alias = QStringLiteral("P");
    payment.keyField = PaymentKey;
    payment.paramName = PayRecNoParam;
    // The cipher never leaves the server; the whole number comes from DecryptCCNo.
    payment.excludeCols = PayNotColumns + QStringLiteral(",CkCCNoEncrypt");
    payment.extraCols = QStringLiteral(
        "(select PR.ProfileType_LinkCode from Profile PR where PR.ProfileNo=P.Profile_LinkNo and "
        "PR.Agency_LinkNo=P.Agency_LinkNo) ProfileType_LinkCode, (select DD.Deposit_LinkNo from DepositDtl DD "
        "where DD.Receipt_LinkNo=P.PaymentNo and DD.Agency_LinkNo=P.Agency_LinkNo) Deposit_LinkNo");
    payment.byAgency = true;
    m_readPayment.setSql(ExpandSQLMacros(BuildSelectSQL(payment, shape)));

    const auto detail = [&](const QString &nested, const QString &table, const QString &alias,
                            const QString &keyColumn, const QString &leftOut, const QString &extraCols,
                            const QString &join, const QString &orderBy) {
        SelectRequest select;
        select.tableName = table;
        select.alias = alias;
        select.join = join;
        select.keyField = keyColumn;
        select.paramName = PayRecNoParam;
        select.excludeCols = leftOut;
        select.extraCols = extraCols;
        select.orderBy = orderBy;
        select.byAgency = true;
        return ExpandSQLMacros(BuildSelectSQL(select, *nestedDefs(shape, nested)));
    };
    m_readApplications.setSql(detail(PayApplicationsNested, QStringLiteral("PayDtl"), QStringLiteral("PD"),
                                     QStringLiteral("PD.Payment_LinkNo"), {}, {}, {},
                                     QStringLiteral("PD.PayDetailNo")));
    m_readDepositLines.setSql(detail(
        PayDepositNested, QStringLiteral("DepositDtl"), QStringLiteral("DD"), QStringLiteral("DD.Deposit_LinkNo"),
        QStringLiteral("Amount"),
        QStringLiteral("(select R.Amount from Payment R where R.PaymentNo=DD.Receipt_LinkNo and "
                       "R.Agency_LinkNo=DD.Agency_LinkNo) Amount"),
        {}, QStringLiteral("DD.Receipt_LinkNo")));
    m_readAttachments.setSql(detail(
        PayAttachmentNested, QStringLiteral("Attachment"), QStringLiteral("A"), QStringLiteral("AP.Payment_LinkNo"),
        QStringLiteral("Data,Payment_LinkNo"), {},
        QStringLiteral("AttachmentPayment AP on AP.Attachment_LinkNo=A.AttachNo and AP.Agency_LinkNo=A.Agency_LinkNo"),
        QStringLiteral("A.AttachNo")));
    m_readsPrepared = true;
}

// ---------------------------------------------------------------------------
// Reading one payment

void TdmServerPayment::GetData(DataSet &dataSet, DataSet *sourceDataSet)
{
    TdmServerBaseDSEditProvider::GetData(dataSet, sourceDataSet);
    if (ParamIsNull(PayRecNoParam))
        return;
    PaymentRules::requireView(GetDatabaseDM());
    prepareReads();
    ProcessMasterQuery(m_readPayment, dataSet, {}, PayNotRead, false);
    if (dataSet.isEmpty())
        return;
    dataSet.first();
    const qint64 payType = dataSet.fieldByName(QStringLiteral("PayType_LinkNo")).asLargeInt();
    if (PaymentRules::carriesApplications(payType)) {
        auto applications = nestedPaymentRows(dataSet, PayApplicationsNested);
        ProcessMasterQuery(m_readApplications, *applications, {}, {}, false);
    } else if (payType == PaymentCodes::Deposit) {
        auto lines = nestedPaymentRows(dataSet, PayDepositNested);
        ProcessMasterQuery(m_readDepositLines, *lines, {}, {}, false);
    }
    auto attachments = nestedPaymentRows(dataSet, PayAttachmentNested);
    ProcessMasterQuery(m_readAttachments, *attachments, {}, QStringLiteral("Data,Payment_LinkNo"), false);
    dataSet.first();
}

QString TdmServerPayment::DecryptCCNo(qint64 paymentNo)
{
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    if (!MayViewFullCardNumbers(session))
        throw Exception(QStringLiteral("No Permission To View Full CC Number"));
    ConnectionHold hold(*this, Name() + QStringLiteral(":DecryptCCNo"));
    ServerQuery query(QStringLiteral("PaymentCardQuery"));
    query.setSql(QStringLiteral("select P.CkCCNo, P.CkCCNoEncrypt, P.PayMethod_LinkNo from Payment P where "
                                "P.PaymentNo=:PaymentNo and P.Agency_LinkNo=:AGENCY_LINKNO"));
    bindPaymentParam(query.paramByName(PaymentKey), paymentNo);
    Binder().bindAgency(query.params());
    LogQueryStart(query);
    query.open(session);
    if (query.eof()) {
        query.close();
        throw Exception(paymentModuleText("The payment does not exist."));
    }
    const Field &cipher = query.result().fieldByName(PayCipher);
    const bool deciphers = PaymentRules::masksNumber(query.result().fieldByName(QStringLiteral("PayMethod_LinkNo")).asLargeInt());
    const QString number = deciphers && !cipher.isNull() ? session.DecryptField(cipher)
                                                         : query.result().fieldByName(PayNumber).asString();
    query.close();
    hold.release();
    session.LogMsg(QStringLiteral("PAYMENT"), QStringLiteral("View Encrypted Field"), paymentNo, {},
                   QStringLiteral("CK/CC No"), {}, {});
    return number;
}

// ---------------------------------------------------------------------------
// Applying changes

void TdmServerPayment::BeforeApplyUpdates()
{
    PaymentRules::requireWrite(GetDatabaseDM());
    TdmServerBaseDSEditProvider::BeforeApplyUpdates();
    m_rules.beginApply();
    m_clientPaidByCard = false;
    fProviderRecNo = 0;
}

void TdmServerPayment::AfterApplyUpdates()
{
    if (!fRollbackInProgress) {
        try {
            m_rules.touchInvoices();
        } catch (const std::exception &error) {
            SetExceptionMsg(messageOf(error));
            fRollbackInProgress = true;
            TdmBaseDataSnap::RollbackTransaction(QStringLiteral("ApplyUpdates"));
            throw EApplyUpdatesError(GetExceptionMsg(), {}, std::current_exception());
        }
    }
    TdmServerBaseDSEditProvider::AfterApplyUpdates();
}

void TdmServerPayment::BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied,
                                              UpdateKind updateKind)
{
    Q_UNUSED(sourceDS);
    applied = true;
    if (!deltaDS.dataSetField()) {
        applyPaymentRow(deltaDS, updateKind);
        return;
    }
    const QString name = deltaDS.dataSetField()->fieldName();
    if (name.compare(PayApplicationsNested, Qt::CaseInsensitive) == 0) {
        applyApplicationRow(deltaDS, updateKind);
    } else if (name.compare(PayDepositNested, Qt::CaseInsensitive) == 0) {
        applyDepositRow(deltaDS, updateKind);
    } else if (name.compare(PayAttachmentNested, Qt::CaseInsensitive) == 0) {
        applyAttachmentRow(deltaDS, updateKind);
    } else if (name.compare(PayJournalEntryNested, Qt::CaseInsensitive) == 0 && m_journalEntries) {
        m_journalEntries->applyJournalEntryRow(deltaDS, static_cast<int>(updateKind), parentPaymentNo(deltaDS));
    } else {
        throw Exception(paymentModuleText("A journal entry cannot be saved with the payment in this version."));
    }
}

qint64 TdmServerPayment::parentPaymentNo(DataSet &delta)
{
    return effectiveNumber(delta.dataSetField()->dataSet(), PaymentKey);
}

void TdmServerPayment::applyPaymentRow(DataSet &delta, UpdateKind updateKind)
{
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    if (updateKind == UpdateKind::Delete)
        throw Exception(paymentModuleText("A payment is removed only by voiding it."));
    const qint64 payType = effectiveNumber(delta, QStringLiteral("PayType_LinkNo"));
    const qint64 payMethod = effectiveNumber(delta, QStringLiteral("PayMethod_LinkNo"));
    const bool voucherRequest = !ParameterBinder::deltaValue(delta, QStringLiteral("Voucher_Type")).isNull();
    const bool voucherPayment =
        voucherRequest || effectiveNumber(delta, QStringLiteral("Voucher_LinkNo")) > 0
        || effectiveNumber(delta, QStringLiteral("Voucher_InvoiceNo")) > 0;
    PaymentRules::requireRowWrite(session, payType, voucherPayment);
    if (updateKind == UpdateKind::Insert && voucherRequest)
        throw Exception(paymentModuleText("A payment that asks for a voucher invoice cannot be saved in this version."));

    qint64 key = 0;
    AssignNewKey(delta, PaymentKey, PaymentLink, key, GetGeneratorName());
    if (fProviderRecNo == 0)
        fProviderRecNo = key;
    m_rules.requireUniqueCode(key, GetDeltaValueAsString(delta, QStringLiteral("Code")));

    const QString entered = GetDeltaValueAsString(delta, PayNumber);
    const std::optional<qint64> checkNo = PaymentRules::checkNumber(payType, payMethod, entered);
    m_clientPaidByCard = PaymentRules::clientPaidByCard(GetDeltaValueAsString(delta, PayPayeeType), payMethod);
    const auto bindNumber = [&](ServerQuery &query) {
        const QString shown = PaymentRules::shownNumber(session, payMethod, entered);
        bindPaymentParam(query.paramByName(PayNumber), shown.isEmpty() ? QVariant() : QVariant(shown), ftString);
        // Only a number shown masked is kept enciphered, and a masked entry leaves no whole number to keep.
        const bool keepsCipher = PaymentRules::masksNumber(payMethod) && !IsMaskedCardNumber(entered);
        bindEnciphered(query.paramByName(PayCipher), keepsCipher ? entered : QString(), session);
        bindPaymentParam(query.paramByName(PayMasked), PaymentRules::maskedFlag(payMethod, entered), ftString);
    };
    const QVariant checkValue = checkNo ? QVariant(*checkNo) : QVariant();

    try {
        if (updateKind == UpdateKind::Insert) {
            Binder().bindAllFields(InsertQuery().params(), delta);
            bindNumber(InsertQuery());
            bindPaymentParam(InsertQuery().paramByName(QStringLiteral("CheckNo")), checkValue);
            bindPaymentParam(InsertQuery().paramByName(QStringLiteral("JERecord_LinkNo")), {});
            const QVariant voucher = ParameterBinder::deltaValue(delta, QStringLiteral("Voucher_InvoiceNo"));
            bindPaymentParam(InsertQuery().paramByName(QStringLiteral("Voucher_LinkNo")), voucher);
            bindPaymentParam(InsertQuery().paramByName(QStringLiteral("ConvRate")),
                             PaymentRules::newRate(ParameterBinder::deltaValue(delta, QStringLiteral("ConvRate"))),
                             ftInteger);
            const QVariant unapplied = ParameterBinder::deltaValue(delta, QStringLiteral("AppExCr"));
            if (unapplied.isNull())
                bindPaymentParam(InsertQuery().paramByName(QStringLiteral("AppExCr")), 0);
            if (ExecuteWrite(InsertQuery(), PayCipher) != 1)
                throw Exception(QStringLiteral("Error Inserting Payment"));
        } else {
            BindUpdateByLoadedKey(UpdateQuery().params(), delta, PaymentKey);
            bindPaymentParam(UpdateQuery().paramByName(QStringLiteral("CheckNo")), checkValue);
            if (ExecuteWrite(UpdateQuery()) != 1)
                throw Exception(QStringLiteral("Error Updating Payment"));
            if (DeltaFieldChanged(delta, PayNumber)) {
                bindNumber(m_updateNumber);
                ParameterBinder::bindField(delta.fieldByName(PaymentKey), m_updateNumber.paramByName(PaymentKey),
                                           fvtOldValue);
                if (ExecuteWrite(m_updateNumber, PayCipher) != 1)
                    throw Exception(QStringLiteral("Error Updating Payment Encrypted Fields"));
            }
        }
    } catch (const std::exception &error) {
        const QString own = PaymentRules::paymentWriteFailure(error, false);
        if (!own.isEmpty())
            throw Exception(own);
        throw;
    }
    // The bank's number follows the check written, not an edit that leaves the number alone.
    if (checkNo && (updateKind == UpdateKind::Insert || DeltaFieldChanged(delta, PayNumber)))
        m_rules.storeBankCheckNo(effectiveNumber(delta, QStringLiteral("Bank_LinkNo")), *checkNo);
}

void TdmServerPayment::applyApplicationRow(DataSet &delta, UpdateKind updateKind)
{
    if (updateKind != UpdateKind::Insert)
        throw Exception(paymentModuleText("An application of a payment is changed or removed only by voiding the payment."));
    DataSet &payment = delta.dataSetField()->dataSet();
    const QString payeeType = GetDeltaValueAsString(payment, PayPayeeType);
    if (payeeType.isEmpty())
        throw Exception(QStringLiteral("Payment ProfileType_LinkCode Not Specified"));
    const QVariant bookingNo = ParameterBinder::deltaValue(delta, QStringLiteral("Booking_LinkNo"));
    const qint64 invoiceNo = effectiveNumber(delta, QStringLiteral("Invoice_LinkNo"));
    try {
        qint64 newKey = 0;
        AssignNewKey(delta, QStringLiteral("PayDetailNo"), {}, newKey, QStringLiteral("PayDetailNo_Generator"));
        m_rules.noteApplication(payeeType, m_clientPaidByCard, bookingNo, invoiceNo);
        Binder().bindAllFields(m_insertPayDtl.params(), delta);
        bindPaymentParam(m_insertPayDtl.paramByName(PaymentLink), parentPaymentNo(delta));
        bindPaymentParam(m_insertPayDtl.paramByName(PayPayeeType), payeeType, ftString);
        if (ExecuteWrite(m_insertPayDtl) != 1)
            throw Exception(QStringLiteral("Error Inserting PayDtl"));
    } catch (const std::exception &error) {
        throw Exception(messageOf(error)
                        + QStringLiteral(" BookingNo=%1, InvoiceNo=%2")
                              .arg(bookingNo.isNull() ? QString() : QString::number(bookingNo.toLongLong()))
                              .arg(invoiceNo));
    }
}

void TdmServerPayment::applyDepositRow(DataSet &delta, UpdateKind updateKind)
{
    if (updateKind != UpdateKind::Insert)
        throw Exception(paymentModuleText("A deposit line is changed or removed only by voiding the deposit."));
    try {
        Binder().bindAllFields(m_insertDepositDtl.params(), delta);
        bindPaymentParam(m_insertDepositDtl.paramByName(QStringLiteral("Deposit_LinkNo")), parentPaymentNo(delta));
        if (ExecuteWrite(m_insertDepositDtl) != 1)
            throw Exception(QStringLiteral("Error Inserting DepositDtl"));
    } catch (const EVelorDatabaseException &error) {
        if (error.hasGdsCode(335544665))
            throw Exception(QStringLiteral("Receipt Is Already Linked To A Deposit"));
        throw;
    }
}

// ---------------------------------------------------------------------------
// A payment made by another module

qint64 TdmServerPayment::InsertPay(qint64 payType, qint64 amount, qint64 bankNo, const QDateTime &payDate,
                                   qint64 payMethod, qint64 profileNo, const QString &remarks, const QString &ccCkNo,
                                   const QString &submitTo, const QString &payGroup, qint64 branchNo)
{
    DataSet rows;
    GetRecords(GetProviderParams(), rows);
    rows.append();
    const auto put = [&](const char *field, const QVariant &value) {
        if (!value.isNull())
            rows.fieldByName(QLatin1String(field)).setValue(value);
    };
    put("PaymentNo", -1);
    put("PayType_LinkNo", payType);
    put("Amount", QVariant::fromValue(Currency::fromCents(amount)));
    put("EquivAmount", QVariant::fromValue(Currency::fromCents(amount)));
    put("AppExCr", QVariant::fromValue(Currency::fromCents(0)));
    put("Bank_LinkNo", bankNo);
    put("ConvRate", 10000);
    put("PaymentDate", payDate);
    put("PayMethod_LinkNo", payMethod);
    put("Profile_LinkNo", profileNo);
    put("CCDataMasked", QStringLiteral("N"));
    put("Remarks", remarks.isEmpty() ? QVariant() : QVariant(remarks));
    put("CkCCNo", ccCkNo.isEmpty() ? QVariant() : QVariant(ccCkNo));
    put("SubmitTo_LinkCode", submitTo.isEmpty() ? QVariant() : QVariant(submitTo));
    put("PaymentGroup", payGroup.isEmpty() ? QVariant() : QVariant(payGroup));
    put("Branch_LinkNo", branchNo == -1 ? QVariant() : QVariant(branchNo));
    rows.post();
    DataSet delta;
    delta.loadDelta(rows);
    return ApplyUpdates(delta);
}
