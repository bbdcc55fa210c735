/*
 * Loads, saves and voids a single payment together with its applications, deposit lines,
 * attachments and nested journal entry. A load runs agency-bound selects and hangs the detail rows
 * on the one payment row. A save arrives as delta rows that pass one at a time through
 * ApplyNestedRow, which picks the writer from the nested field a row sits in. That path serves
 * both this module's own apply and an apply run by another module, and both keep the same order:
 * begin the rules and the journal entries, write the rows, end the journal entries, touch the
 * invoices.
 */
#include "features/accounting/server/tdmserverpayment.h"

#include "features/accounting/model/accountingcolumns.h"
#include "features/accounting/server/paymentcardentry.h"

#include "features/accounting/server/paymentvoid.h"

#include "data/cardnumbers.h"
#include "data/dataset/fielddefs.h"
#include "data/firebird/evelordatabaseexception.h"
#include "data/json/deltaroutines.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/accounting/model/accountingtables.h"
#include "features/accounting/server/paymentjournalentries.h"
#include "features/accounting/server/tdmserverje.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/model/profilestables.h"
#include "server/columntable.h"
#include "server/encipheredparam.h"

#include <QCoreApplication>

#include <memory>

namespace AttachmentPaymentCols = AccountingTables::AttachmentPaymentCols;
namespace PaymentCols = AccountingTables::PaymentCols;
namespace ProfileCols = ProfilesTables::ProfileCols;

namespace {

// This name goes into all four selects, so one record number picks the payment and its detail rows
// alike.
const QString PayRecNoParam = QStringLiteral("RecNo");
// The nested names do two jobs: they name the fields of the record's shape, and ApplyNestedRow
// compares them, ignoring case, to route delta rows. A renamed field therefore changes what
// callers must send as well as what they receive.
const QString PayApplicationsNested = QStringLiteral("PayDtlQuery");
const QString PayDepositNested = QStringLiteral("DepositDtlQuery");
const QString PayAttachmentNested = QStringLiteral("AttachmentQuery");
const QString PayJournalEntryNested = QStringLiteral("JEQuery");
const QString PayJournalLinesNested = QStringLiteral("JEDtlQuery");
// The payment rows of an invoice's delta.
const QString PayInvoiceNested = QStringLiteral("PaymentQuery");
// Fields of the record that are no PAYMENT columns: a voucher request, the payee type, the deposit.
const QString PayNotColumns = QStringLiteral(
    "CkCCNoDecrypt,Card_LinkNo,CkCCNoSealed,Deposit_LinkNo,Voucher_Type,Voucher_InvoiceNo,Voucher_InvoiceNumber,Voucher_BranchNo,"
    "Voucher_BookingNo,Voucher_ClientNo,Voucher_AgentNo,Voucher_Remarks,Voucher_InvoiceGroup,Voucher_Amount,"
    "Voucher_TravelType,Voucher_TotalFare,Voucher_HomeNo,Voucher_HostNo,Voucher_ConfirmNo,ProfileType_LinkCode");
// Of the record's fields, those the payment's read leaves out (the payee type and deposit are read apart).
const QString PayNotRead = QStringLiteral(
    "CkCCNoEncrypt,CkCCNoDecrypt,Card_LinkNo,CkCCNoSealed,Voucher_Type,Voucher_InvoiceNo,Voucher_InvoiceNumber,Voucher_BranchNo,"
    "Voucher_BookingNo,Voucher_ClientNo,Voucher_AgentNo,Voucher_Remarks,Voucher_InvoiceGroup,Voucher_Amount,"
    "Voucher_TravelType,Voucher_TotalFare,Voucher_HomeNo,Voucher_HostNo,Voucher_ConfirmNo");

// The context is part of Qt's translation lookup. With another context string these texts would no
// longer find their translations and would appear as written here.
QString paymentModuleText(const char *text)
{
    return QCoreApplication::translate("TdmServerPayment", text);
}

std::unique_ptr<DataSet> nestedPaymentRows(DataSet &parent, const QString &name)
{
    // The cursor works on the nested rows of the parent's current row and keeps a pointer to the
    // parent's field, so the parent must stand on the right row and outlive the cursor.
    auto cursor = std::make_unique<DataSet>();
    cursor->setDataSetField(&parent.fieldByName(name));
    return cursor;
}

void bindPaymentParam(Param &param, const QVariant &value, FieldType type = ftLargeint)
{
    // The type is set before the value so that a null parameter is typed too.
    param.setDataType(type);
    if (value.isNull())
        param.clear();
    else
        param.setValue(value);
}

qint64 effectiveNumber(const DataSet &delta, const QString &name)
{
    // A null answers 0, so a caller cannot tell a missing key from a stored 0.
    const QVariant value = ParameterBinder::deltaValue(delta, name);
    return value.isNull() ? 0 : value.toLongLong();
}

} // namespace

// Members are initialised in the order the header declares them, so m_ownJournalEntries must stay
// declared ahead of m_journalEntries, which takes its raw pointer. The four reads are references
// to queries made by CreateQuery; they get their SQL later, in prepareReads.
TdmServerPayment::TdmServerPayment()
    : AttachmentOwnerServer(QStringLiteral("AttachmentRow"),
                            {&AccountingTables::AttachmentPayment, QStringLiteral("Attachment"),
                             AttachmentPaymentCols::Payment_LinkNo, PaymentCols::PaymentNo,
                             QStringLiteral("Error Deleting Attachment.")})
    , m_rules(*this)
    , m_ownJournalEntries(std::make_unique<ProviderPaymentJournalEntries>())
    , m_journalEntries(m_ownJournalEntries.get())
    , m_readPayment(CreateQuery(QStringLiteral("PaymentRead"), ServerQuery::TransactionKind::ReadOnly))
    , m_readApplications(CreateQuery(QStringLiteral("PayDtlRead"), ServerQuery::TransactionKind::ReadOnly))
    , m_readDepositLines(CreateQuery(QStringLiteral("DepositDtlRead"), ServerQuery::TransactionKind::ReadOnly))
    , m_readAttachments(CreateQuery(QStringLiteral("AttachmentRead"), ServerQuery::TransactionKind::ReadOnly))
{
    m_rules.setVoucherInvoice(&VoucherInvoice::providerStyleSession);
}

TdmServerPayment::~TdmServerPayment() = default;

QString TdmServerPayment::GetGeneratorName() const
{
    return AccountingTables::Payment.generatorName();
}

QString TdmServerPayment::GetTableName() const
{
    return QStringLiteral("Payment");
}

QString TdmServerPayment::GetPrimaryKeyFields() const
{
    return PaymentCols::PaymentNo;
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
    TdmServerBaseDSEditProvider::CreateFieldDefs(fieldDefs);
    DeclarePaymentShape(fieldDefs);
}

// Table columns come from the shared table declarations, and the fields that are no columns are
// added by hand. A new field of the second kind must also be named in PayNotColumns, or the select
// would ask the PAYMENT table for it, and in PayNotRead unless the select supplies it by other
// means, as it does for Deposit_LinkNo.
void TdmServerPayment::DeclarePaymentShape(FieldDefs &fieldDefs)
{
    using namespace AccountingTables;
    addDeclaredFields(fieldDefs, Payment);
    addDeclaredFields(addNested(fieldDefs, PayApplicationsNested), PayDtl);
    FieldDefs &deposits = addNested(fieldDefs, PayDepositNested);
    addDeclaredFields(deposits, DepositDtl);
    // The deposited receipt's amount, read with the line.
    deposits.add(QStringLiteral("Amount"), ftCurrency).moneyUnit = MoneyUnit::Cents;
    FieldDefs &attachments = addNested(fieldDefs, PayAttachmentNested);
    addDeclaredFields(attachments, ProfilesTables::Attachment);
    // This column belongs to the link table AttachmentPayment and not to Attachment, so the
    // attachment select and its load both leave it out.
    attachments.add(AttachmentPaymentCols::Payment_LinkNo, ftLargeint);
    TdmServerJE::DeclareEntryShape(addNested(fieldDefs, PayJournalEntryNested));

    fieldDefs.add(QStringLiteral("CkCCNoDecrypt"), ftString, 30);
    // How a new payment names its card without the whole number: a stored card of the payee, or a typed
    // number the server sealed (SealCardNumber). Never stored, never read.
    fieldDefs.add(QStringLiteral("Card_LinkNo"), ftLargeint);
    fieldDefs.add(QStringLiteral("CkCCNoSealed"), ftString, 512);
    fieldDefs.add(QStringLiteral("Deposit_LinkNo"), ftLargeint);
    for (const char *name : {"Voucher_Type", "Voucher_BranchNo", "Voucher_TravelType", "Voucher_InvoiceNo",
                             "Voucher_InvoiceNumber", "Voucher_BookingNo", "Voucher_ClientNo", "Voucher_AgentNo",
                             "Voucher_Amount", "Voucher_TotalFare", "Voucher_HomeNo", "Voucher_HostNo"})
        fieldDefs.add(QLatin1String(name), ftLargeint);
    fieldDefs.add(QStringLiteral("Voucher_Remarks"), ftString, 512);
    fieldDefs.add(QStringLiteral("Voucher_InvoiceGroup"), ftString, 128);
    fieldDefs.add(QStringLiteral("Voucher_ConfirmNo"), ftString, 40);
    fieldDefs.add(ProfileCols::ProfileType_LinkCode, ftString, 1);
}

void TdmServerPayment::AfterCreateHook()
{
    using namespace AccountingTables;
    TdmServerBaseDSEditProvider::AfterCreateHook();
    // The payment rows, applications and deposit lines are written by PaymentRules.
    prepareAttachmentWrites();
}

void TdmServerPayment::prepareReads()
{
    // The SQL is built once, from the field definitions of the main dataset, so those must exist
    // before the first load. The flag is set at the very end: a build that throws is tried again
    // on the next load.
    if (m_readsPrepared)
        return;
    const FieldDefs &shape = MainCDSQuery().fieldDefs();
    SelectRequest payment;
    payment.tableName = GetTableName();
    payment.alias = QStringLiteral("P");
    payment.keyField = PaymentCols::PaymentNo;
    payment.paramName = PayRecNoParam;
    // The cipher never leaves the server; the whole number comes from DecryptCCNo.
    payment.excludeCols = PayNotColumns + QStringLiteral(",CkCCNoEncrypt");
    // Both values are scalar subselects. They give null when nothing matches, but they may match
    // one row at most: a receipt listed in two deposits would make the database fail the whole
    // read.
    payment.extraCols = QStringLiteral(
        "(select PR.ProfileType_LinkCode from Profile PR where PR.ProfileNo=P.Profile_LinkNo and "
        "PR.Agency_LinkNo=P.Agency_LinkNo) ProfileType_LinkCode, (select DD.Deposit_LinkNo from DepositDtl DD "
        "where DD.Receipt_LinkNo=P.PaymentNo and DD.Agency_LinkNo=P.Agency_LinkNo) Deposit_LinkNo");
    payment.byAgency = true;
    m_readPayment.setSql(ExpandSQLMacros(BuildSelectSQL(payment, shape)));

    // Here keyColumn is the column that holds the payment's number, not the detail table's own
    // key. It may belong to the joined table, as AP.Payment_LinkNo does for attachments. The
    // nested field must be declared in the shape, because its definitions supply the column list.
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
    // The loaded payment is the deposit itself, so its lines are found by Deposit_LinkNo.
    // DepositDtl has no Amount column: the name is taken out of the column list and comes back as
    // a subselect on the receipt's own payment row.
    m_readDepositLines.setSql(detail(
        PayDepositNested, QStringLiteral("DepositDtl"), QStringLiteral("DD"), QStringLiteral("DD.Deposit_LinkNo"),
        QStringLiteral("Amount"),
        QStringLiteral("(select R.Amount from Payment R where R.PaymentNo=DD.Receipt_LinkNo and "
                       "R.Agency_LinkNo=DD.Agency_LinkNo) Amount"),
        {}, QStringLiteral("DD.Receipt_LinkNo")));
    // Attachments are reached through their link table. Data is left out, so a load lists the
    // attachments without their contents.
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
    // Without a record number the caller gets the record's shape and no row. This exit comes
    // before the view check, so an empty record needs no view right.
    if (ParamIsNull(PayRecNoParam))
        return;
    PaymentRules::requireView(GetDatabaseDM());
    prepareReads();
    ProcessMasterQuery(m_readPayment, dataSet, {}, PayNotRead, false);
    // An unknown number and a payment of another agency end alike here, with an empty record and
    // no error.
    if (dataSet.isEmpty())
        return;
    // The nested cursors below hang on the current row, so the dataset must stand on the payment
    // before they are made.
    dataSet.first();
    const qint64 payType = dataSet.fieldByName(PaymentCols::PayType_LinkNo).asLargeInt();
    // The pay type decides which details are read: applications for types 1 and 2, deposit lines
    // for a deposit. A payment of another type gets neither, while attachments are read for
    // whichever type it is.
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

QString TdmServerPayment::SealCardNumber(const QString &number)
{
    return PaymentCardEntry::seal(GetDatabaseDM(), number);
}

QString TdmServerPayment::DecryptCCNo(qint64 paymentNo)
{
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    // Two rights are needed, the one for full card numbers and the one to view payments. Both are
    // checked before the connection is taken.
    if (!MayViewFullCardNumbers(session))
        throw Exception(QStringLiteral("No Permission To View Full CC Number"));
    // The change-log row names the payment: only one the login may read.
    PaymentRules::requireView(session);
    ConnectionHold hold(*this, Name() + QStringLiteral(":DecryptCCNo"));
    ServerQuery query(QStringLiteral("PaymentCardQuery"));
    query.setSql(QStringLiteral("select P.CkCCNo, P.CkCCNoEncrypt, P.PayMethod_LinkNo from Payment P where "
                                "P.PaymentNo=:PaymentNo and P.Agency_LinkNo=:AGENCY_LINKNO"));
    bindPaymentParam(query.paramByName(PaymentCols::PaymentNo), paymentNo);
    Binder().bindAgency(query.params());
    LogQueryStart(query);
    query.open(session);
    if (query.eof()) {
        query.close();
        throw Exception(paymentModuleText("The payment does not exist."));
    }
    // This is a reference into the query's result, so the number has to be worked out before the
    // query is closed.
    const Field &cipher = query.result().fieldByName(PaymentCols::CkCCNoEncrypt);
    // The cipher is used when the pay method is one that masks its number and a cipher is stored.
    // Otherwise the answer is the plain CkCCNo column, which for a masking method without a cipher
    // is whatever text that column holds.
    const bool deciphers = PaymentRules::masksNumber(query.result().fieldByName(PaymentCols::PayMethod_LinkNo).asLargeInt());
    const QString number = deciphers && !cipher.isNull() ? session.DecryptField(cipher)
                                                         : query.result().fieldByName(PaymentCols::CkCCNo).asString();
    query.close();
    hold.release();
    // The log row is written before the number is returned: if logging raises, the caller gets no
    // number.
    session.LogMsg(QStringLiteral("PAYMENT"), QStringLiteral("View Encrypted Field"), paymentNo, {},
                   QStringLiteral("CK/CC No"), {}, {});
    return number;
}

// ---------------------------------------------------------------------------
// Applying changes

void TdmServerPayment::InternalDeleteRecord(qint64 recNo)
{
    // A payment deleted by key is gone as a voided one is: the void right decides.
    PaymentVoider::requireVoid(GetDatabaseDM(), false);
    TdmServerBaseDSEditProvider::InternalDeleteRecord(recNo);
}

void TdmServerPayment::BeforeApplyUpdates()
{
    // The write right is checked before the base begins its part, so a refused user leaves nothing
    // to undo.
    PaymentRules::requireWrite(GetDatabaseDM());
    TdmServerBaseDSEditProvider::BeforeApplyUpdates();
    m_rules.beginApply();
    if (m_journalEntries)
        m_journalEntries->beginApply(GetDatabaseDM());
    // Zero means that no payment row has been written yet in this apply; applyPaymentRow relies on
    // it to recognise the first one.
    fProviderRecNo = 0;
}

void TdmServerPayment::endJournalEntries(bool rollback)
{
    if (m_journalEntries)
        m_journalEntries->endApply(rollback);
}

void TdmServerPayment::AfterApplyUpdates()
{
    // Two ways lead on from here. In a rollback the journal entries are told to drop their part.
    // Otherwise they finish first and the invoices are touched after them, both before the base
    // ends the apply, so that a failure in either can still undo the rows.
    if (fRollbackInProgress)
        endJournalEntries(true);
    if (!fRollbackInProgress) {
        try {
            endJournalEntries(false);
            m_rules.touchInvoices();
        } catch (const std::exception &error) {
            // The throw below skips the base's AfterApplyUpdates, so the message, the flag and the
            // rollback are all dealt with here. The new exception carries the first one along,
            // which std::current_exception can supply only inside this handler.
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
    // Tells the provider that the row is taken care of, so that it writes none of its own for it.
    applied = true;
    try {
        ApplyNestedRow(deltaDS, updateKind);
    } catch (...) {
        // The apply rolls back without reaching AfterApplyUpdates.
        endJournalEntries(true);
        throw;
    }
}

void TdmServerPayment::ApplyNestedRow(DataSet &deltaDS, UpdateKind updateKind)
{
    // Deletes are looked at first, because a deleted payment is voided as a whole and its lines
    // must not reach the writers below, which refuse deleted applications and deposit lines.
    if (applyVoidByDelete(deltaDS, updateKind))
        return;
    // A row without a dataset field is the top row of this module's own delta; one under
    // "PaymentQuery" is a payment nested in an invoice. Both are payment rows and are written
    // alike.
    if (!deltaDS.dataSetField()
        || deltaDS.dataSetField()->fieldName().compare(PayInvoiceNested, Qt::CaseInsensitive) == 0) {
        applyPaymentRow(deltaDS, updateKind);
        return;
    }
    const QString name = deltaDS.dataSetField()->fieldName();
    const bool journal = name.compare(PayJournalEntryNested, Qt::CaseInsensitive) == 0
        || name.compare(PayJournalLinesNested, Qt::CaseInsensitive) == 0;
    if (name.compare(PayApplicationsNested, Qt::CaseInsensitive) == 0) {
        applyApplicationRow(deltaDS, updateKind);
    } else if (name.compare(PayDepositNested, Qt::CaseInsensitive) == 0) {
        applyDepositRow(deltaDS, updateKind);
    } else if (name.compare(PayAttachmentNested, Qt::CaseInsensitive) == 0) {
        applyAttachmentRow(deltaDS, updateKind);
    } else if (journal && m_journalEntries) {
        m_journalEntries->applyJournalEntryRow(deltaDS, static_cast<int>(updateKind), parentPaymentNo(deltaDS));
    } else if (journal) {
        // Reached when the applier has been set to null. Raising makes the whole save fail instead
        // of storing the payment without its entry.
        throw Exception(paymentModuleText("A journal entry cannot be saved with the payment in this version."));
    } else {
        throw Exception(paymentModuleText("These rows cannot be saved with the payment: ") + name);
    }
}

qint64 TdmServerPayment::parentPaymentNo(DataSet &delta)
{
    // Works for nested rows alone, since a top row has no dataset field to follow. It reads the
    // parent's current row, so the parent must have been written, and its key assigned, before its
    // lines.
    return effectiveNumber(delta.dataSetField()->dataSet(), PaymentCols::PaymentNo);
}

void TdmServerPayment::applyPaymentRow(DataSet &delta, UpdateKind updateKind)
{
    const qint64 key = m_rules.writePaymentRow(delta, updateKind);
    // The first key is kept: an apply that starts from 0 and writes payments 501 and 502 leaves
    // 501 here.
    if (fProviderRecNo == 0)
        fProviderRecNo = key;
}

void TdmServerPayment::applyApplicationRow(DataSet &delta, UpdateKind updateKind)
{
    m_rules.writeApplicationRow(delta, updateKind, delta.dataSetField()->dataSet());
}

void TdmServerPayment::applyDepositRow(DataSet &delta, UpdateKind updateKind)
{
    m_rules.writeDepositRow(delta, updateKind, parentPaymentNo(delta));
}

bool TdmServerPayment::applyVoidByDelete(DataSet &delta, UpdateKind updateKind)
{
    // True means that the row needs no further work. Deleting payment 501 voids it and answers
    // true, and its deleted applications then answer true without being written. A deleted
    // application of a payment that stays answers false and goes on to its writer.
    if (updateKind != UpdateKind::Delete)
        return false;
    if (!delta.dataSetField()
        || delta.dataSetField()->fieldName().compare(PayInvoiceNested, Qt::CaseInsensitive) == 0) {
        PaymentVoider::requireVoid(GetDatabaseDM(), false);
        PaymentVoider(*this).voidWithin(effectiveNumber(delta, PaymentCols::PaymentNo), false);
        return true;
    }
    // Attachment links are removed as any other; applications, deposit lines and the entry leave with the void.
    return PaymentVoider::belongsToDeletedPayment(delta, PayInvoiceNested)
        && delta.dataSetField()->fieldName().compare(PayAttachmentNested, Qt::CaseInsensitive) != 0;
}

// ---------------------------------------------------------------------------
// Voiding

bool TdmServerPayment::CheckVoidPayment(qint64 paymentNo, QString &msg)
{
    // A new PaymentVoider serves this call and another serves VoidPayment, so nothing found here
    // is held in this object for the void that may follow.
    return PaymentVoider(*this).CheckVoidPayment(paymentNo, msg);
}

bool TdmServerPayment::VoidPayment(qint64 paymentNo, bool trackVoid)
{
    return PaymentVoider(*this).VoidPayment(paymentNo, trackVoid);
}

// ---------------------------------------------------------------------------
// Payments nested in another module's apply

void TdmServerPayment::BeginNestedApply(TBaseDatabaseDataModule &session)
{
    // The right is checked on the caller's session before this module switches to it or takes a
    // hold.
    PaymentRules::requireWrite(session);
    if (DatabaseDM() != &session)
        SetDatabaseDM(&session);
    // A hold, not a transaction of its own: the rows are written in the other module's transaction.
    GrabDatabaseConnection(QStringLiteral("ApplyUpdates"));
    m_rules.beginApply();
    try {
        if (m_journalEntries)
            m_journalEntries->beginApply(session);
    } catch (...) {
        // A begin that fails gives its own hold back, so the caller need not pair it with
        // EndNestedApply.
        ReleaseDatabaseConnection(QStringLiteral("ApplyUpdates"));
        throw;
    }
}

void TdmServerPayment::EndNestedApply(bool rollback)
{
    // Both ways out release the hold exactly once. An error is passed on after the release, so
    // that the other module, which owns the transaction, learns of it and can roll back. With
    // `rollback` set no invoice is touched.
    try {
        endJournalEntries(rollback);
        if (!rollback)
            m_rules.touchInvoices();
    } catch (...) {
        ReleaseDatabaseConnection(QStringLiteral("ApplyUpdates"));
        throw;
    }
    ReleaseDatabaseConnection(QStringLiteral("ApplyUpdates"));
}

// ---------------------------------------------------------------------------
// A payment made by another module

qint64 TdmServerPayment::InsertPay(qint64 payType, qint64 amount, qint64 bankNo, const QDateTime &payDate,
                                   qint64 payMethod, qint64 profileNo, const QString &remarks, const QString &ccCkNo,
                                   const QString &submitTo, const QString &payGroup, qint64 branchNo)
{
    DataSet rows;
    // Fetching with the module's current parameters gives `rows` the record's shape to append to.
    // The appended row then becomes a delta and goes through the ordinary ApplyUpdates, so the
    // write right, the payment rules and the invoice touch apply to it as to a payment sent by a
    // client.
    GetRecords(GetProviderParams(), rows);
    PaymentRules::appendInsertPayRow(rows, {payType, amount, bankNo, payDate, payMethod, profileNo, remarks, ccCkNo,
                                            submitTo, payGroup, branchNo});
    DataSet delta;
    delta.loadDelta(rows);
    return ApplyUpdates(delta);
}
