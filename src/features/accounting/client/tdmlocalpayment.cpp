/*
 * Holds one payment on the client as a main row plus five cursors over its applications, deposit
 * lines, attachments, journal entry and entry lines. Those cursors show nested fields of the main
 * row, so they are bound again after the main dataset is opened, and the row builders then write
 * through them. CommitTransaction sends the gathered rows to the server together, while look-ups,
 * voids and the InsertPay overload without a dataset call the server at once. InvokeRESTMethod
 * offers four of these calls by name and runs the same methods that direct callers use.
 */
#include "features/accounting/client/tdmlocalpayment.h"

#include "data/currency.h"
#include "data/dataset/field.h"
#include "data/json/jsonutils.h"
#include "features/accounting/model/accountingcolumns.h"
#include "features/accounting/server/paymentmethods.h"
#include "features/accounting/server/paymentrules.h"
#include "features/accounting/server/tdmserverpayment.h"
#include "features/profiles/model/profilescolumns.h"

#include <QCoreApplication>

#include <functional>
#include <utility>

namespace BookingCols = AccountingTables::BookingCols;
namespace PayDtlCols = AccountingTables::PayDtlCols;
namespace PaymentCols = AccountingTables::PaymentCols;
namespace JECols = AccountingTables::JECols;
namespace JEDtlCols = AccountingTables::JEDtlCols;
namespace AttachmentCols = ProfilesTables::AttachmentCols;

namespace {

// Names of nested dataset fields: the entry sits in a field of the payment row, and its lines sit
// in a field of the entry. A payment record may lack them, so they are looked up with findField
// and tested for null.
const QString JournalNested = QStringLiteral("JEQuery");
const QString JournalLinesNested = QStringLiteral("JEDtlQuery");
// Passed to ApplyUpdates as the kind of record saved; it shows up in the error text when a save
// fails.
const QString SavedKind = QStringLiteral("Payment/JE");

// A new payment: cash received from the agency's walk-in profile.
const qint64 NewPayType = 1;
const qint64 NewPayMethod = 1;
const qint64 NewPayProfile = 3;
// Rates are in ten-thousandths: 10000 is one to one.
const qint64 OneToOneRate = 10000;

/// The requests of the JSON path: the names and keys the module sends and its dispatcher reads.
namespace PaymentRequest {
const QString CheckDupeInvoiceRef = QStringLiteral("CheckDupeInvoiceRef");
const QString FindCheckNo = QStringLiteral("FindCheckNo");
const QString CheckVoidPayment = QStringLiteral("CheckVoidPayment");
const QString VoidPayment = QStringLiteral("VoidPayment");
const QString PaymentNo = QStringLiteral("PaymentNo");
const QString ProfileNo = QStringLiteral("ProfileNo");
const QString InvoiceRef = QStringLiteral("InvoiceRef");
const QString BankNo = QStringLiteral("BankNo");
const QString CheckNo = QStringLiteral("CheckNo");
const QString TrackVoid = QStringLiteral("TrackVoid");
const QString Result = QStringLiteral("result");
const QString Msg = QStringLiteral("Msg");
} // namespace PaymentRequest

// Looks the text up under the translation context "TDMLocalPayment"; Qt hands back the source text
// when no translation is found.
QString paymentClientText(const char *text)
{
    return QCoreApplication::translate("TDMLocalPayment", text);
}

// Writes null as a cleared field. A QVariant holding an empty string is not null, so callers that
// want an empty text stored as null pass a default QVariant() themselves.
void setOrClear(Field &field, const QVariant &value)
{
    if (value.isNull())
        field.clear();
    else
        field.setValue(value);
}

// Amounts travel through this module as whole hundredths and become Currency only here, so 12345
// is stored as 123.45. Passing an amount already in whole units would store a hundredth of it.
void putAmount(DataSet &row, ColumnName name, qint64 cents)
{
    row.fieldByName(name).setAsCurrency(Currency::fromCents(cents));
}

} // namespace

// Names the cursors and installs their handlers, but binds nothing yet: the nested fields can be
// reached only once the main dataset has been opened.
TDMLocalPayment::TDMLocalPayment(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDSEditProvider(ParamDMAppServerClient)
{
    const std::pair<DataSet *, const char *> names[] = {{&m_payDtlCDS, "PayDtlCDS"},
                                                        {&m_depositDtlCDS, "DepositDtlCDS"},
                                                        {&m_attachmentsCDS, "AttachmentsCDS"},
                                                        {&m_jeCDS, "JECDS"},
                                                        {&m_jeDtlCDS, "JEDtlCDS"}};
    for (const auto &[dataSet, name] : names)
        dataSet->setName(QString::fromLatin1(name));
    installHandlers();
}

TDMLocalPayment::~TDMLocalPayment() = default;

std::unique_ptr<TdmBaseDataSnap> TDMLocalPayment::CreateLocalAppServer() const
{
    return std::make_unique<TdmServerPayment>();
}

// An inserted attachment gets its own key and the key of the payment at that moment. The payment's
// key therefore has to be in the main row before attachments are added; without an open payment
// the link is 0.
void TDMLocalPayment::installHandlers()
{
    m_attachmentsCDS.setAfterInsert([this](DataSet &row) {
        row.fieldByName(AttachmentCols::AttachNo).setAsLargeInt(GetRecNoIndex());
        row.fieldByName(PayDtlCols::Payment_LinkNo).setAsLargeInt(paymentKey());
    });
}

// Points the cursors at the nested fields of the main dataset as it is now. Needed after each
// opening of that dataset, which is why LoadPayment, StartTransaction and openForInsert call it
// last.
void TDMLocalPayment::bindCursors()
{
    DataSet &main = GetMainQueryDataset();
    const std::pair<DataSet *, const char *> bindings[] = {{&m_payDtlCDS, "PayDtlQuery"},
                                                           {&m_depositDtlCDS, "DepositDtlQuery"},
                                                           {&m_attachmentsCDS, "AttachmentQuery"}};
    for (const auto &[dataSet, nestedField] : bindings)
        dataSet->setDataSetField(&main.fieldByName(QString::fromLatin1(nestedField)));
    // The journal entry travels with the payment where the record carries it.
    if (Field *journal = main.findField(JournalNested)) {
        m_jeCDS.setDataSetField(journal);
        // The lines are a field of the entry's dataset, so the entry has to be bound first.
        if (Field *lines = m_jeCDS.findField(JournalLinesNested))
            m_jeDtlCDS.setDataSetField(lines);
    }
}

// Key of the payment in the main row, or 0 when no payment is open.
qint64 TDMLocalPayment::paymentKey()
{
    DataSet &main = GetMainQueryDataset();
    return main.isActive() ? main.fieldByName(PaymentCols::PaymentNo).asLargeInt() : 0;
}

// ---------------------------------------------------------------------------
// Loading

qint64 TDMLocalPayment::LoadPayment(qint64 RecNo, bool LogView)
{
    const qint64 key = LoadRecord(RecNo, QStringLiteral("RecNo"), LogView);
    bindCursors();
    return key;
}

// Loads an empty row under a generator key and fills in the starting values. There is no edit()
// because LoadPayment leaves a new row in insert state, and the row is not posted here, so the
// screen can go on filling it.
qint64 TDMLocalPayment::NewPayment()
{
    const qint64 key = LoadPayment(NewGeneratorRecNo);
    DataSet &main = GetMainQueryDataset();
    const std::pair<ColumnName, qint64> numbers[] = {{PaymentCols::PaymentNo, key},
                                                       {PaymentCols::PayType_LinkNo, NewPayType},
                                                       {PaymentCols::PayMethod_LinkNo, NewPayMethod},
                                                       {PaymentCols::Profile_LinkNo, NewPayProfile},
                                                       {PaymentCols::ConvRate, OneToOneRate}};
    for (const auto &[name, value] : numbers)
        main.fieldByName(name).setAsLargeInt(value);
    for (const ColumnName amount : {PaymentCols::AppExCr, PaymentCols::Amount, PaymentCols::EquivAmount})
        putAmount(main, amount, 0);
    main.fieldByName(PaymentCols::CCDataMasked).setAsString(QStringLiteral("N"));
    return key;
}

// Copies field by field into the current row, which keeps its own PaymentNo; applications, deposit
// lines and attachments are not taken over. The row is left unposted. An empty source changes
// nothing, but a closed main dataset fails before that is checked.
void TDMLocalPayment::CopyPayment(qint64 RecNo, bool IsReapply)
{
    CopyRecord(RecNo);
    DataSet &source = CopyDataset();
    DataSet &main = GetMainQueryDataset();
    main.checkActive();
    if (source.isEmpty())
        return;
    // A row already being inserted or edited stays in that state; only a browsed one has to be
    // opened for editing.
    if (main.state() == DataSetState::Browse)
        main.edit();
    // A null in the source clears the target, so no older value survives in a copied field.
    const auto copy = [&](QStringView name) { setOrClear(main.fieldByName(name), source.fieldByName(name).value()); };
    for (const ColumnName name : {PaymentCols::PayType_LinkNo, PaymentCols::Bank_LinkNo})
        copy(name);
    // Branch is the exception to copying nulls: when the source has none, the current row keeps
    // the branch it already has.
    if (!source.fieldByName(PaymentCols::Branch_LinkNo).isNull())
        copy(PaymentCols::Branch_LinkNo);
    for (const QStringView name : std::initializer_list<QStringView>{
             PaymentCols::Amount, PaymentCols::ConvRate, PaymentCols::EquivAmount, PaymentCols::PayMethod_LinkNo,
             u"ProfileType_LinkCode", PaymentCols::Profile_LinkNo, PaymentCols::Remarks, PaymentCols::PaymentGroup,
             PaymentCols::PayeeName, PaymentCols::PayeeAddr, u"CkCCNoDecrypt", PaymentCols::CkCCNo})
        copy(name);
    // Otherwise the current row's own date stands.
    if (IsReapply)
        copy(PaymentCols::PaymentDate);
}

QString TDMLocalPayment::SealCardNumber(const QString &Number)
{
    return call(PaymentMethods::SealCardNumber, Number);
}

// Both arguments are ignored: the server is asked by the key of the loaded payment, which is 0
// when none is open. Use DecryptPaymentCard for a payment that is not loaded here.
QString TDMLocalPayment::DecryptCCNo(qint64 CCRecNo, qint64 ParentRecNo)
{
    Q_UNUSED(CCRecNo);
    Q_UNUSED(ParentRecNo);
    return call(PaymentMethods::DecryptCCNo, paymentKey());
}

QString TDMLocalPayment::DecryptPaymentCard(qint64 PaymentNo)
{
    return call(PaymentMethods::DecryptCCNo, PaymentNo);
}

// ---------------------------------------------------------------------------
// The server module's look-ups and void

bool TDMLocalPayment::CheckDupeInvoiceRef(qint64 PaymentNo, qint64 ProfileNo, const QString &InvoiceRef)
{
    return RunDSMethod(QStringLiteral("TdmLocalPayment.CheckDupeInvoiceRef"),
                       [&] { return callOnce(PaymentMethods::CheckDupeInvoiceRef, PaymentNo, InvoiceRef, ProfileNo); });
}

bool TDMLocalPayment::FindCheckNo(qint64 BankNo, qint64 CheckNo)
{
    return RunDSMethod(QStringLiteral("TdmLocalPayment.FindCheckNo"),
                       [&] { return callOnce(PaymentMethods::FindCheckNo, BankNo, CheckNo); });
}

// The answer comes back in two parts: the return value says whether voiding is allowed, and Msg is
// an output that the call fills.
bool TDMLocalPayment::CheckVoidPayment(qint64 PaymentNo, QString &Msg)
{
    return call(PaymentMethods::CheckVoidPayment, PaymentNo, Msg);
}

bool TDMLocalPayment::VoidPayment(qint64 PaymentNo, bool TrackVoid)
{
    // Declared not to be sent twice: a repeated void would find the payment gone or zeroed.
    return call(PaymentMethods::VoidPayment, PaymentNo, TrackVoid);
}

// Goes straight to the server and leaves the local datasets untouched, so RollbackTransaction
// cannot undo it. The overload that takes a DataSet only builds a local row, to be saved later.
qint64 TDMLocalPayment::InsertPay(qint64 PayType, qint64 Amount, qint64 BankNo, const QDateTime &PayDate,
                                  qint64 PayMethod, qint64 ProfileNo, const QString &Remarks, const QString &CCCkNo,
                                  const QString &SubmitTo, const QString &PayGroup, qint64 BranchNo)
{
    return call(PaymentMethods::InsertPay, PayType, Amount, BankNo, PayDate, PayMethod, ProfileNo, Remarks, CCCkNo,
                SubmitTo, PayGroup, BranchNo);
}

// ---------------------------------------------------------------------------
// The edit session

void TDMLocalPayment::StartTransaction()
{
    DataSet &main = GetMainQueryDataset();
    if (main.isActive()) {
        main.edit();
        for (int i = 0; i < main.fieldCount(); ++i) {
            Field &field = main.field(i);
            // Nested dataset fields are skipped, so the rows below the payment are not cleared
            // with it. The payment's key is cleared like other writable fields, so it has to be
            // set again.
            if (field.dataType() != ftDataSet && !field.isReadOnly())
                field.clear();
        }
    } else {
        RunQuery();
        bindCursors();
    }
    // Set last, so an exception while opening does not leave the module marked as in a
    // transaction.
    InTrans = true;
}

// The flag drops only after ApplyUpdates has succeeded. On failure the payment is closed and the
// same exception is passed on, so the caller has to load or start again before a retry.
void TDMLocalPayment::CommitTransaction()
{
    try {
        ApplyUpdates(SavedKind);
        InTrans = false;
    } catch (...) {
        RollbackTransaction();
        throw;
    }
}

// Closing the dataset discards its unsaved rows. Afterwards paymentKey() answers 0 and
// StartTransaction takes its query branch.
void TDMLocalPayment::RollbackTransaction()
{
    GetMainQueryDataset().close();
    InTrans = false;
}

// ---------------------------------------------------------------------------
// Building rows

void TDMLocalPayment::openForInsert(DataSet &PayCDS)
{
    DataSet &main = GetMainQueryDataset();
    if (!main.isActive()) {
        PrepareQuery();
        RunQuery();
        bindCursors();
    }
    if (&PayCDS == &main || PayCDS.isActive())
        return;
    PayCDS.setFieldDefs(main.fieldDefs());
    PayCDS.createDataSet();
}

// The shared rules fill the row first; edit() then makes it writable for what is added on this
// side: the temporary key, the payee type and the check number. The returned key is what
// InsertPayDtl needs to link applications to this payment.
qint64 TDMLocalPayment::InsertPay(DataSet &PayCDS, qint64 PayType, qint64 Amount, qint64 BankNo,
                                  const QDateTime &PayDate, qint64 PayMethod, qint64 ProfileNo, const QString &Remarks,
                                  const QString &CCCkNo, const QString &SubmitTo, const QString &ProfileType,
                                  const QString &PayGroup, qint64 BranchNo)
{
    openForInsert(PayCDS);
    // The values are the server's own InsertPay's, so a payment made here and there look alike.
    PaymentRules::appendInsertPayRow(PayCDS, {PayType, Amount, BankNo, PayDate, PayMethod, ProfileNo, Remarks, CCCkNo,
                                              SubmitTo, PayGroup, BranchNo});
    const qint64 key = GetRecNoIndex();
    PayCDS.edit();
    PayCDS.fieldByName(PaymentCols::PaymentNo).setAsLargeInt(key);
    setOrClear(PayCDS.fieldByName(PayDtlCols::ProfileType_LinkCode),
               ProfileType.isEmpty() ? QVariant() : QVariant(ProfileType));
    bool whole = false;
    // Only a text that is a whole number becomes a check number: " 1042 " gives 1042, while "A-17"
    // or an empty text leaves whole false and CheckNo as the rules set it.
    const qint64 checkNo = CCCkNo.trimmed().toLongLong(&whole);
    if (PayMethod == PaymentCodes::CheckMethod && whole)
        PayCDS.fieldByName(PaymentCols::CheckNo).setAsLargeInt(checkNo);
    PayCDS.post();
    return key;
}

// PayDtlCDS must already be open; unlike InsertPay, this does not open it. PaymentNo is written as
// given, so pass the key that InsertPay or NewPayment answered.
void TDMLocalPayment::InsertPayDtl(DataSet &PayDtlCDS, qint64 PaymentNo, qint64 InvoiceNo, qint64 BookingNo,
                                   qint64 Amount, const QString &ProfileType)
{
    Q_UNUSED(ProfileType);
    PayDtlCDS.append();
    PayDtlCDS.fieldByName(PayDtlCols::PayDetailNo).setAsLargeInt(GetRecNoIndex());
    PayDtlCDS.fieldByName(PayDtlCols::Payment_LinkNo).setAsLargeInt(PaymentNo);
    PayDtlCDS.fieldByName(PayDtlCols::Invoice_LinkNo).setAsLargeInt(InvoiceNo);
    Field &booking = PayDtlCDS.fieldByName(PayDtlCols::Booking_LinkNo);
    if (BookingNo == -1)
        booking.clear();
    else
        booking.setAsLargeInt(BookingNo);
    putAmount(PayDtlCDS, PayDtlCols::Amount, Amount);
    PayDtlCDS.post();
}

// Posts the entry first, then stores its key in the payment row and posts that too. After the call
// the payment is no longer in insert or edit state, so further changes to it need another edit().
// Nothing reaches the server until CommitTransaction.
qint64 TDMLocalPayment::InsertJE(int JEType, const QDateTime &CreateDate, const QString &Remarks, bool PostByBranch,
                                 qint64 PaymentNo, qint64 PayableNo)
{
    Q_UNUSED(PaymentNo);
    Q_UNUSED(PayableNo);
    DataSet &main = GetMainQueryDataset();
    main.checkActive();
    if (!main.findField(JournalNested))
        throw Exception(paymentClientText("The journal entry of a payment is not available in this version."));
    // The cursor may still be unbound or point at another field; bind it before appending, or the
    // entry would not land in this payment.
    if (m_jeCDS.dataSetField() != &main.fieldByName(JournalNested))
        bindCursors();

    const qint64 key = GetRecNoIndex();
    m_jeCDS.append();
    m_jeCDS.fieldByName(JECols::JERecordNo).setAsLargeInt(key);
    m_jeCDS.fieldByName(JECols::JEType_LinkNo).setAsLargeInt(JEType);
    m_jeCDS.fieldByName(JECols::CreationDate).setValue(CreateDate);
    setOrClear(m_jeCDS.fieldByName(JECols::Remarks), Remarks.isEmpty() ? QVariant() : QVariant(Remarks));
    m_jeCDS.fieldByName(JECols::Code).clear();
    m_jeCDS.fieldByName(JECols::PostDate).clear();
    m_jeCDS.fieldByName(JECols::PostedByBranch).setAsString(PostByBranch ? QStringLiteral("Y")
                                                                                   : QStringLiteral("N"));
    m_jeCDS.post();
    // Attaches the lines cursor again now that the entry exists, so InsertJEDtl adds its lines
    // beneath this entry.
    if (Field *lines = m_jeCDS.findField(JournalLinesNested))
        m_jeDtlCDS.setDataSetField(lines);

    // A new payment is still in insert state here and must stay so; only a browsed row is switched
    // to edit.
    if (main.state() == DataSetState::Browse)
        main.edit();
    main.fieldByName(PaymentCols::JERecord_LinkNo).setAsLargeInt(key);
    main.post();
    return key;
}

// Needs the lines cursor open, so InsertJE normally comes first. A line with two zero amounts
// returns before that check and so raises nothing, even when there is no entry.
void TDMLocalPayment::InsertJEDtl(qint64 JENo, qint64 GL_No, qint64 BranchNo, qint64 DebitAmt, qint64 CreditAmt)
{
    if (DebitAmt == 0 && CreditAmt == 0)
        return;
    // A line keeps one side: a negative amount belongs on the other side.
    if (CreditAmt < 0) {
        // Subtracting the negative amount adds it to the other side: debit 0 and credit -500
        // become debit 500 and credit 0. Likewise debit -300 and credit 200 become debit 0 and
        // credit 500.
        DebitAmt -= CreditAmt;
        CreditAmt = 0;
    } else if (DebitAmt < 0) {
        CreditAmt -= DebitAmt;
        DebitAmt = 0;
    }
    if (!m_jeDtlCDS.isActive())
        throw Exception(paymentClientText("The journal entry of a payment is not available in this version."));
    const qint64 key = GetRecNoIndex();
    m_jeDtlCDS.append();
    m_jeDtlCDS.fieldByName(JEDtlCols::JERecord_LinkNo).setAsLargeInt(JENo);
    m_jeDtlCDS.fieldByName(JEDtlCols::JEDetailNo).setAsLargeInt(key);
    // Derived from the line's key, so two lines with different keys also get different index
    // numbers.
    m_jeDtlCDS.fieldByName(JEDtlCols::IndexNo).setAsLargeInt(-key);
    Field &branch = m_jeDtlCDS.fieldByName(JEDtlCols::Branch_LinkNo);
    if (BranchNo == -1)
        branch.clear();
    else
        branch.setAsLargeInt(BranchNo);
    m_jeDtlCDS.fieldByName(JEDtlCols::GL_LinkNo).setAsLargeInt(GL_No);
    putAmount(m_jeDtlCDS, JEDtlCols::CreditAmount, CreditAmt);
    putAmount(m_jeDtlCDS, JEDtlCols::DebitAmount, DebitAmt);
    m_jeDtlCDS.post();
}

// ---------------------------------------------------------------------------
// JSON requests

std::optional<JsonObject> TDMLocalPayment::InvokeRESTMethod(const QString &MethodName, const JsonObject &RESTParams,
                                                            QString &ResultParamName, bool &Handled,
                                                            const QString &PathInfo)
{
    Q_UNUSED(ResultParamName);
    Q_UNUSED(PathInfo);
    namespace R = PaymentRequest;
    const JsonObject &p = RESTParams;
    // A missing key reads as 0, so a request without PaymentNo asks about payment 0 instead of
    // being refused.
    const auto number = [&p](const QString &key) { return GetJSONPairValueAsInteger(p, key, true); };
    const auto result = [](bool value) {
        JsonObject answer;
        answer.append(R::Result, value);
        return answer;
    };
    using Request = std::function<JsonObject()>;
    const std::pair<const QString &, Request> requests[] = {
        {R::CheckDupeInvoiceRef,
         [&] {
             return result(CheckDupeInvoiceRef(number(R::PaymentNo), number(R::ProfileNo),
                                               GetJSONPairValueAsString(p, R::InvoiceRef, true)));
         }},
        {R::FindCheckNo, [&] { return result(FindCheckNo(number(R::BankNo), number(R::CheckNo))); }},
        {R::CheckVoidPayment,
         [&] {
             QString msg;
             // The check has to run before the message is appended, because it is what fills msg.
             JsonObject answer = result(CheckVoidPayment(number(R::PaymentNo), msg));
             // The message goes with every answer, empty or not.
             answer.append(R::Msg, msg);
             return answer;
         }},
        {R::VoidPayment,
         [&] {
             return result(VoidPayment(number(R::PaymentNo), GetJSONPairValueAsBoolean(p, R::TrackVoid, true)));
         }},
    };
    for (const auto &[name, request] : requests) {
        if (MethodName.compare(name, Qt::CaseInsensitive) == 0) {
            // Set before the request runs, so a request that throws still counts as recognised.
            Handled = true;
            return request();
        }
    }
    Handled = false;
    return std::nullopt;
}
