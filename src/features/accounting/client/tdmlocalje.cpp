/*
 * Keeps one journal entry and its lines in client datasets and asks the server module to post or
 * void entries. LoadJE binds the line dataset to the entry row it has just loaded, so it must run
 * before SaveJEDtl or CopyJE. Amounts travel as whole hundredths, and a negative amount is moved
 * to the opposite side before a line is posted. InsertJE and InsertJEDtl write to datasets handed
 * in by the caller instead. VoidJE asks the user before the server voids anything, while
 * InvokeRESTMethod reaches the same server calls without questions.
 */
#include "features/accounting/client/tdmlocalje.h"

#include "data/currency.h"
#include "data/dataset/field.h"
#include "data/json/jsonutils.h"
#include "features/accounting/model/accountingcolumns.h"
#include "features/accounting/server/journalmethods.h"
#include "remote/remotewire.h"
#include "util/iconfirm.h"
#include "util/stringfuncs.h"

#include <QCoreApplication>
#include <QLocale>

#include <functional>
#include <utility>

namespace GLCols = AccountingTables::GLCols;
namespace JECols = AccountingTables::JECols;
namespace JEDtlCols = AccountingTables::JEDtlCols;
namespace PayableCols = AccountingTables::PayableCols;
namespace PaymentCols = AccountingTables::PaymentCols;

namespace {

const QString JELinesField = QStringLiteral("JEDtlQuery");
// The line's link to its entry. SaveJEDtlToCDS takes an empty value here as the sign that a line
// still needs its keys.
const QString JELinkField = QStringLiteral("JERecord_LinkNo");
const int EndOfPeriodType = 2;
// Stands for an empty branch in both directions: CopyJEDtls turns an empty field into -1, and
// jeSetKeyOrEmpty turns -1 back into an empty field.
const qint64 NoBranch = -1;

QString journalText(const char *text)
{
    return QCoreApplication::translate("TDMLocalJE", text);
}

/// An amount in whole hundredths, however the column is declared.
void jeSetCents(Field &field, qint64 cents)
{
    field.setAsAmount(Currency::fromCents(cents));
}

/// An amount in whole hundredths; an empty field is 0.
qint64 jeCentsOf(const Field &field)
{
    return field.isNull() ? 0 : field.asAmount().toCents();
}

// Writes a key, or clears the field when the key equals `emptyFor`. The marker differs by column:
// -1 for branches, 0 for payment and payable numbers, so a branch key of 0 is stored as 0.
void jeSetKeyOrEmpty(Field &field, qint64 key, qint64 emptyFor)
{
    if (key == emptyFor)
        field.clear();
    else
        field.setAsLargeInt(key);
}

/// Starts an edit of the current row unless one is under way.
void jeEditRow(DataSet &rows)
{
    // A row in insert state is left alone, since a new entry or line can reach this point before
    // its first post.
    if (rows.state() == DataSetState::Browse)
        rows.edit();
}

QString jeShortDate(const QDate &date)
{
    return QLocale().toString(date, StringFuncs::ShortDateFormat());
}

/// The wire name of argument `index` of a declared method: the key both the JSON path and the dispatcher use.
template <typename Method>
QString journalKeyOf(const Method &method, std::size_t index)
{
    return QLatin1String(method.args[index].name());
}

/// Argument `index` as the JSON path sends it; a missing key reads as the type's empty value.
template <typename T, typename Method>
T journalArg(const JsonObject &params, const Method &method, std::size_t index)
{
    const JsonValue *value = GetJSONPairValue(params, journalKeyOf(method, index));
    return RemoteWire<T>::fromJson(value ? *value : JsonValue());
}

} // namespace

TDMLocalJE::TDMLocalJE(TDMAppServerClient *ParamDMAppServerClient, IConfirm &confirm)
    : TDMBaseLocalDSEditProvider(ParamDMAppServerClient)
    , m_confirm(confirm)
{
    m_jeDtlCDS.setName(QStringLiteral("JEDtlCDS"));
    m_copyJEDtlCDS.setName(QStringLiteral("CopyJEDtlCDS"));
}

TDMLocalJE::~TDMLocalJE() = default;

std::unique_ptr<TdmBaseDataSnap> TDMLocalJE::CreateLocalAppServer() const
{
    return std::make_unique<TdmServerJE>();
}

QString TDMLocalJE::voidQuestion(int JeTypeNo, const QDate &FromDate, const QDate &ToDate)
{
    if (JeTypeNo == EndOfPeriodType)
        return journalText("Void End-Of-Period %1 - %2?").arg(jeShortDate(FromDate), jeShortDate(ToDate));
    return journalText("Void Year-End %1?").arg(jeShortDate(ToDate));
}

QString TDMLocalJE::postedQuestion()
{
    return journalText("Items Have Been Posted, Continue?");
}

// Supplies the link for new lines. It reads the entry row at the moment a line is written, so the
// key must already be there; with no open dataset the answer is 0.
qint64 TDMLocalJE::jeKey()
{
    DataSet &main = GetMainQueryDataset();
    return main.isActive() ? main.fieldByName(JECols::JERecordNo).asLargeInt() : 0;
}

// ---------------------------------------------------------------------------
// Loading and copying

qint64 TDMLocalJE::LoadJE(qint64 RecNo)
{
    // The load comes first because the lines are a field of the loaded dataset; binding, sort
    // order and cursor depend on it.
    const qint64 key = LoadRecord(RecNo, QStringLiteral("RecNo"), false);
    m_jeDtlCDS.setDataSetField(&GetMainQueryDataset().fieldByName(JELinesField));
    m_jeDtlCDS.setIndexFieldNames(JEDtlCols::IndexNo);
    m_jeDtlCDS.first();
    return key;
}

qint64 TDMLocalJE::NewJE(int JEType, const QDateTime &JEDate, bool UseDummyRecNo)
{
    const qint64 key = LoadJE(UseDummyRecNo ? NewTempRecNo : NewGeneratorRecNo);
    DataSet &main = GetMainQueryDataset();
    main.fieldByName(JECols::JERecordNo).setAsLargeInt(key);
    main.fieldByName(JECols::JEType_LinkNo).setAsLargeInt(JEType);
    main.fieldByName(JECols::CreationDate).setValue(JEDate.date());
    main.fieldByName(JECols::PostedByBranch).setAsString(QStringLiteral("N"));
    main.post();
    return key;
}

void TDMLocalJE::CopyJE(qint64 JENo, bool ReverseCopy, qint64 BankGLNo, qint64 PromptAmount)
{
    CopyRecord(JENo, QStringLiteral("RecNo"));
    DataSet &source = CopyDataset();
    // Checked before the current entry is touched, so an unknown number leaves that entry
    // unchanged.
    if (source.isEmpty())
        throw Exception(journalText("Record Not Found."));
    m_copyJEDtlCDS.setDataSetField(&source.fieldByName(JELinesField));
    m_copyJEDtlCDS.setIndexFieldNames(JEDtlCols::IndexNo);

    DataSet &main = GetMainQueryDataset();
    jeEditRow(main);
    // The creation date and the posted-by-branch flag are left out, so the current entry keeps its
    // own.
    for (const ColumnName name : {JECols::JEType_LinkNo, JECols::Code, JECols::Remarks})
        main.fieldByName(name).setValue(source.fieldByName(name).value());
    main.post();
    CopyJEDtls(m_copyJEDtlCDS, ReverseCopy, BankGLNo, PromptAmount);
}

// Hands each source line to SaveJEDtl, which appends it to the loaded entry. Reversing does not
// swap columns here: the amounts are negated, and SaveJEDtlToCDS moves a negative amount across. A
// debit of 5000 becomes -5000 and is stored as a credit of 5000.
void TDMLocalJE::CopyJEDtls(DataSet &CopyFromJEDtlCDS, bool ReverseCopy, qint64 BankGLNo, qint64 PromptAmount)
{
    const qint64 sign = ReverseCopy ? -1 : 1;
    const qint64 prompt = PromptAmount < 0 ? -PromptAmount : PromptAmount;
    const bool twoLines = CopyFromJEDtlCDS.recordCount() == 2;
    bool bankLineMet = false;
    for (CopyFromJEDtlCDS.first(); !CopyFromJEDtlCDS.eof(); CopyFromJEDtlCDS.next()) {
        const qint64 glNo = CopyFromJEDtlCDS.fieldByName(JEDtlCols::GL_LinkNo).asLargeInt();
        const qint64 sourceDebit = jeCentsOf(CopyFromJEDtlCDS.fieldByName(JEDtlCols::DebitAmount));
        const qint64 sourceCredit = jeCentsOf(CopyFromJEDtlCDS.fieldByName(JEDtlCols::CreditAmount));
        // The bank line takes the amount the user was asked for; in a two-line entry so does its other side.
        bool takesPrompt = false;
        // The flag limits this branch to the first line on the bank account; in a source of more
        // than two lines, later lines on that account keep their own amounts.
        if (BankGLNo != 0 && !bankLineMet && glNo == BankGLNo) {
            takesPrompt = true;
            bankLineMet = true;
        } else if (bankLineMet && twoLines) {
            takesPrompt = true;
        }
        qint64 debit = sourceDebit * sign;
        qint64 credit = sourceCredit * sign;
        if (takesPrompt) {
            // With a prompt of 2500, a source debit of 10000 becomes a debit of 2500, or -2500
            // when reversing, which is then stored as a credit of 2500.
            debit = sourceDebit > 0 ? prompt * sign : 0;
            credit = sourceDebit > 0 ? 0 : prompt * sign;
        }
        const Field &branch = CopyFromJEDtlCDS.fieldByName(JEDtlCols::Branch_LinkNo);
        // The two amounts go by reference and may come back changed, so they are locals worked out
        // afresh for each line. Passing the source IndexNo keeps the copies in the source's order.
        SaveJEDtl(glNo, CopyFromJEDtlCDS.fieldByName(GLCols::GLName).asString(),
                  branch.isNull() ? NoBranch : branch.asLargeInt(), debit, credit,
                  CopyFromJEDtlCDS.fieldByName(JEDtlCols::Remarks).asString(),
                  CopyFromJEDtlCDS.fieldByName(JEDtlCols::JEDtlGroup).asString(), true,
                  CopyFromJEDtlCDS.fieldByName(JEDtlCols::IndexNo).asLargeInt());
    }
}

// ---------------------------------------------------------------------------
// Lines

void TDMLocalJE::SaveJEDtl(qint64 GLNo, const QString &GLName, qint64 BranchNo, qint64 &DebitAmt, qint64 &CreditAmt,
                           const QString &Remarks, const QString &JEDtlGroup, bool IsNew, qint64 IndexNo)
{
    SaveJEDtlToCDS(m_jeDtlCDS, GLNo, GLName, BranchNo, DebitAmt, CreditAmt, Remarks, JEDtlGroup, IsNew, IndexNo);
}

void TDMLocalJE::SaveJEDtlToCDS(DataSet &CDS, qint64 GLNo, const QString &GLName, qint64 BranchNo, qint64 &DebitAmt,
                                qint64 &CreditAmt, const QString &Remarks, const QString &JEDtlGroup, bool IsNew,
                                qint64 IndexNo)
{
    // When the caller has already started an insert, that row is filled instead of appending
    // another.
    if (IsNew && CDS.state() != DataSetState::Insert)
        CDS.append();
    else
        jeEditRow(CDS);

    // Gives a new line its link and detail key. A line that already has a link skips this block
    // and keeps both.
    if (CDS.fieldByName(JELinkField).isNull()) {
        CDS.fieldByName(JELinkField).setAsLargeInt(jeKey());
        const qint64 lineKey = GetRecNoIndex();
        CDS.fieldByName(JEDtlCols::JEDetailNo).setAsLargeInt(lineKey);
        // The index is the negated line key: a key of -12 would give IndexNo 12.
        if (IndexNo == -1)
            CDS.fieldByName(JEDtlCols::IndexNo).setAsLargeInt(-lineKey);
    }
    if (IndexNo != -1)
        CDS.fieldByName(JEDtlCols::IndexNo).setAsLargeInt(IndexNo);
    CDS.fieldByName(JEDtlCols::GL_LinkNo).setAsLargeInt(GLNo);
    CDS.fieldByName(GLCols::GLName).setAsString(GLName);

    // A debit of -700 becomes a credit of 700 and a debit of 0, replacing whatever the credit
    // held. The changed values go back through the reference parameters.
    if (DebitAmt < 0) {
        CreditAmt = -DebitAmt;
        DebitAmt = 0;
    } else if (CreditAmt < 0) {
        DebitAmt = -CreditAmt;
        CreditAmt = 0;
    }
    // The unused side is cleared, not set to 0. When both amounts are 0 the else branch runs,
    // leaving a credit of 0 and an empty debit.
    if (DebitAmt > 0) {
        jeSetCents(CDS.fieldByName(JEDtlCols::DebitAmount), DebitAmt);
        CDS.fieldByName(JEDtlCols::CreditAmount).clear();
    } else {
        jeSetCents(CDS.fieldByName(JEDtlCols::CreditAmount), CreditAmt);
        CDS.fieldByName(JEDtlCols::DebitAmount).clear();
    }
    // The signed figure posting adds; the server keeps it so on save.
    jeSetCents(CDS.fieldByName(JEDtlCols::Amount), DebitAmt > 0 ? DebitAmt : -CreditAmt);

    jeSetKeyOrEmpty(CDS.fieldByName(JEDtlCols::Branch_LinkNo), BranchNo, NoBranch);
    if (Remarks.isEmpty())
        CDS.fieldByName(JECols::Remarks).clear();
    else
        CDS.fieldByName(JECols::Remarks).setAsString(Remarks);
    CDS.fieldByName(JEDtlCols::JEDtlGroup).setAsString(JEDtlGroup);
    CDS.post();
}

qint64 TDMLocalJE::InsertJE(DataSet &JECDS, int JEType, const QDateTime &CreateDate, const QString &Remarks,
                            bool PostByBranch, qint64 PaymentNo, qint64 PayableNo)
{
    // The key is returned so that the caller can pass it to InsertJEDtl as `JENo` and tie the
    // lines to this entry.
    const qint64 key = GetRecNoIndex();
    JECDS.append();
    JECDS.fieldByName(JECols::JERecordNo).setAsLargeInt(key);
    JECDS.fieldByName(JECols::JEType_LinkNo).setAsLargeInt(JEType);
    JECDS.fieldByName(JECols::CreationDate).setValue(CreateDate.date());
    JECDS.fieldByName(JECols::Remarks).setAsString(Remarks);
    JECDS.fieldByName(JECols::Code).clear();
    JECDS.fieldByName(JECols::PostDate).clear();
    JECDS.fieldByName(JECols::PostedByBranch).setAsString(PostByBranch ? QStringLiteral("Y")
                                                                                  : QStringLiteral("N"));
    jeSetKeyOrEmpty(JECDS.fieldByName(PaymentCols::PaymentNo), PaymentNo, 0);
    jeSetKeyOrEmpty(JECDS.fieldByName(PayableCols::PayableNo), PayableNo, 0);
    JECDS.post();
    return key;
}

void TDMLocalJE::InsertJEDtl(DataSet &JEDtlCDS, qint64 JENo, qint64 GL_No, qint64 BranchNo, qint64 DebitAmt,
                             qint64 CreditAmt)
{
    // Leaves before a row is started or a key is drawn.
    if (DebitAmt == 0 && CreditAmt == 0)
        return;
    JEDtlCDS.append();
    JEDtlCDS.fieldByName(JELinkField).setAsLargeInt(JENo);
    const qint64 lineKey = GetRecNoIndex();
    JEDtlCDS.fieldByName(JEDtlCols::JEDetailNo).setAsLargeInt(lineKey);
    JEDtlCDS.fieldByName(JEDtlCols::IndexNo).setAsLargeInt(-lineKey);
    jeSetKeyOrEmpty(JEDtlCDS.fieldByName(JEDtlCols::Branch_LinkNo), BranchNo, NoBranch);
    JEDtlCDS.fieldByName(JEDtlCols::GL_LinkNo).setAsLargeInt(GL_No);
    // The credit is tested first here, the debit first in SaveJEDtlToCDS. This matters only when
    // both are negative: debit -200 with credit -500 gives a debit of 500 here and a credit of 200
    // there.
    if (CreditAmt < 0) {
        DebitAmt = -CreditAmt;
        CreditAmt = 0;
    } else if (DebitAmt < 0) {
        CreditAmt = -DebitAmt;
        DebitAmt = 0;
    }
    // Both sides are written, the unused one as 0. Amount is debit minus credit, so a credit of
    // 500 gives -500.
    jeSetCents(JEDtlCDS.fieldByName(JEDtlCols::CreditAmount), CreditAmt);
    jeSetCents(JEDtlCDS.fieldByName(JEDtlCols::DebitAmount), DebitAmt);
    jeSetCents(JEDtlCDS.fieldByName(JEDtlCols::Amount), DebitAmt - CreditAmt);
    JEDtlCDS.post();
}

// ---------------------------------------------------------------------------
// The server module's operations

qint64 TDMLocalJE::PostJournalEntries(const QDateTime &AsOfDate, bool CountOnly, qint64 JERecNo)
{
    // Counting again after a lost connection answers the same; posting again would find nothing left to post.
    return RunDSMethod(
        QStringLiteral("TDMLocalJE.PostJournalEntries"),
        [&] { return callOnce(JournalMethods::PostJournalEntries, AsOfDate, CountOnly, JERecNo); },
        CountOnly ? Repeat::Safe : Repeat::Never);
}

void TDMLocalJE::checkVoidJE(int JeTypeNo, QDateTime &FromDate, QDateTime &ToDate, bool &IsPosted)
{
    RunDSMethod(QStringLiteral("TDMLocalJE.VoidJE"),
                [&] { callOnce(JournalMethods::CheckVoidJE, JeTypeNo, FromDate, ToDate, IsPosted); });
}

void TDMLocalJE::serverVoidJE(int JeTypeNo)
{
    // Never sent twice: a second void would void the next older entry.
    RunDSMethod(
        QStringLiteral("TDMLocalJE.VoidJE"), [&] { callOnce(JournalMethods::VoidJE, JeTypeNo); }, Repeat::Never);
}

// The check runs first because the questions need its dates and its posted flag. Either refusal
// returns before the void is sent.
void TDMLocalJE::VoidJE(int JeTypeNo)
{
    QDateTime fromDate;
    QDateTime toDate;
    bool isPosted = false;
    checkVoidJE(JeTypeNo, fromDate, toDate, isPosted);
    if (!m_confirm.askYesNo(voidQuestion(JeTypeNo, fromDate.date(), toDate.date())))
        return;
    if (isPosted && !m_confirm.askYesNo(postedQuestion()))
        return;
    serverVoidJE(JeTypeNo);
}

// ---------------------------------------------------------------------------
// JSON requests

std::optional<JsonObject> TDMLocalJE::InvokeRESTMethod(const QString &MethodName, const JsonObject &RESTParams,
                                                       QString &ResultParamName, bool &Handled,
                                                       const QString &PathInfo)
{
    Q_UNUSED(ResultParamName);
    Q_UNUSED(PathInfo);
    namespace JM = JournalMethods;
    const JsonObject &p = RESTParams;
    using Request = std::function<std::optional<JsonObject>()>;
    // Building the table runs none of the handlers. They capture locals and parameters by
    // reference, which holds because the chosen one runs before this method returns.
    const std::pair<const char *, Request> requests[] = {
        {JM::PostJournalEntries.requestName(),
         [&]() -> std::optional<JsonObject> {
             // Without an entry named, every pending entry.
             const qint64 jeRecNo = GetJSONPairValue(p, journalKeyOf(JM::PostJournalEntries, 2))
                                        ? journalArg<qint64>(p, JM::PostJournalEntries, 2)
                                        : -1;
             const qint64 count = PostJournalEntries(journalArg<QDateTime>(p, JM::PostJournalEntries, 0),
                                                     journalArg<bool>(p, JM::PostJournalEntries, 1), jeRecNo);
             JsonObject answer;
             answer.append(QLatin1String(JM::PostJournalEntries.jsonResult), RemoteWire<qint64>::toJson(count));
             return answer;
         }},
        {JM::CheckVoidJE.requestName(),
         [&]() -> std::optional<JsonObject> {
             // The dates are read from the request, passed by reference to checkVoidJE and
             // returned under the keys they came in with.
             QDateTime fromDate = journalArg<QDateTime>(p, JM::CheckVoidJE, 1);
             QDateTime toDate = journalArg<QDateTime>(p, JM::CheckVoidJE, 2);
             bool isPosted = false;
             checkVoidJE(int(journalArg<qint64>(p, JM::CheckVoidJE, 0)), fromDate, toDate, isPosted);
             JsonObject answer;
             answer.append(journalKeyOf(JM::CheckVoidJE, 1), RemoteWire<QDateTime>::toJson(fromDate));
             answer.append(journalKeyOf(JM::CheckVoidJE, 2), RemoteWire<QDateTime>::toJson(toDate));
             answer.append(journalKeyOf(JM::CheckVoidJE, 3), RemoteWire<bool>::toJson(isPosted));
             return answer;
         }},
        {JM::VoidJE.requestName(),
         [&]() -> std::optional<JsonObject> {
             // Goes straight to the server call, past the questions in VoidJE. The empty answer
             // differs from that of an unknown name by `Handled` being true.
             serverVoidJE(int(journalArg<qint64>(p, JM::VoidJE, 0)));
             return std::nullopt;
         }},
    };
    for (const auto &[name, request] : requests) {
        if (MethodName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
            Handled = true;
            return request();
        }
    }
    Handled = false;
    return std::nullopt;
}
