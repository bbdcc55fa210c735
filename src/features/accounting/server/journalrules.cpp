/*
 * Writes, posts, voids and deletes journal entries while keeping the ledger balances equal to what
 * has been posted. Posting sums the lines of unstamped entries, adds the sums to the balances and
 * then stamps the entries, so no entry is counted twice. Voiding builds on the same steps: a
 * posted entry gets a mirrored copy that is posted at once, an unposted one is removed. One set of
 * statement objects is shared by the methods, so parameters are bound anew before a run and a
 * result is closed before its statement is used again. Posting, the void check and the void open
 * their own transaction; the insert, link and delete methods open none, so their caller must hold
 * one that covers all their steps.
 */
#include "features/accounting/server/journalrules.h"

#include "data/firebird/evelordatabaseexception.h"
#include "data/sessionconnection.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/accounting/model/accountingcolumns.h"
#include "features/accounting/model/accountingtables.h"
#include "features/settings/model/settingscolumns.h"
#include "platform/exception.h"
#include "remote/serverexceptions.h"
#include "server/linkedrows.h"
#include "server/serverquery.h"
#include "server/tdmbasedatasnap.h"

namespace JEDtlCols = AccountingTables::JEDtlCols;
namespace PayableCols = AccountingTables::PayableCols;
namespace PaymentCols = AccountingTables::PaymentCols;
namespace GLCols = AccountingTables::GLCols;
namespace JECols = AccountingTables::JECols;
namespace AgencyCols = SettingsTables::AgencyCols;

namespace {

const QString EndOfPeriodExists = QStringLiteral("An End Of Period already exists for this date range.");
const QString LinesCleared =
    QStringLiteral("One or more detail lines have been reconciled.  Journal Entry cannot be voided.");
const QString PseudoEndOfPeriod = QStringLiteral("Pseudo EOP entries exist. You must void these entries before posting.");
const QString RecordNotFound = QStringLiteral("Record Not Found.");
const QString PriorYearEnd = QStringLiteral("Must Void Prior Year-End Entry First.");
const QString PostAction = QStringLiteral("PostJournalEntries");
const QString VoidAction = QStringLiteral("VoidJE");

// Posting reaches the entries of these types only.
const QString PostedTypes = QStringLiteral("J.JEType_LinkNo in (1, 2, 3) and J.PostDate is null");

// One row per account, line branch and by-branch flag. The flag is part of the grouping because it
// decides which balance row takes the sum. The text ends in "and " so that a filter has to follow,
// and the alias J must stay, as the shared filter uses it.
const QString PendingSums = QStringLiteral(
    "select JD.GL_LinkNo, sum(JD.Amount), JD.Branch_LinkNo, J.PostedByBranch from JE J "
    "join JEDtl JD on JD.JERecord_LinkNo=J.JERecordNo and JD.Agency_LinkNo=J.Agency_LinkNo "
    "where J.Agency_LinkNo=:AgencyNo and ");
const QString PendingGroup = QStringLiteral(" group by JD.GL_LinkNo, JD.Branch_LinkNo, J.PostedByBranch");

// Binds any 64-bit number, also entry types, index numbers and amounts. A 0 is bound as 0 here,
// not as empty.
void bindJournalKey(ServerQuery &query, QStringView name, qint64 value)
{
    Param &param = query.paramByName(name.toString());
    param.setDataType(ftLargeint);
    param.setValue(value);
}

/// A key that `absent` (0 or -1) leaves empty.
void bindJournalOptionalKey(ServerQuery &query, QStringView name, qint64 value, qint64 absent)
{
    Param &param = query.paramByName(name.toString());
    param.setDataType(ftLargeint);
    param.setValue(value == absent ? QVariant() : QVariant(value));
}

/// An amount of hundredths; 0 is stored empty.
void bindJournalSide(ServerQuery &query, QStringView name, qint64 value)
{
    bindJournalOptionalKey(query, name, value, 0);
}

// An invalid date is bound as null.
void bindJournalDate(ServerQuery &query, QStringView name, const QDate &value)
{
    Param &param = query.paramByName(name.toString());
    param.setDataType(ftDate);
    param.setValue(value.isValid() ? QVariant(value) : QVariant());
}

// Empty text is bound as null, so an entry without a code or remarks holds no empty strings.
void bindJournalText(ServerQuery &query, QStringView name, const QString &value)
{
    Param &param = query.paramByName(name.toString());
    param.setDataType(ftString);
    param.setValue(value.isEmpty() ? QVariant() : QVariant(value));
}

} // namespace

// Holds the SQL of each statement, set once and reused for the life of the rules object. Each one
// has an :AgencyNo parameter, which run() and open() fill; a new statement needs it too, both for
// that binding and to stay within the agency.
struct JournalRules::Statements
{
    ServerQuery latestEndOfPeriod{QStringLiteral("LatestEOPQuery"), ServerQuery::TransactionKind::ReadWrite};
    ServerQuery insertOpening{QStringLiteral("InsertOpeningEOP"), ServerQuery::TransactionKind::ReadWrite};
    ServerQuery insertEntry{QStringLiteral("InsertJE"), ServerQuery::TransactionKind::ReadWrite};
    ServerQuery insertLine{QStringLiteral("InsertJEDtl"), ServerQuery::TransactionKind::ReadWrite};
    ServerQuery updatePayment{QStringLiteral("UpdatePayment"), ServerQuery::TransactionKind::ReadWrite};
    ServerQuery updatePayable{QStringLiteral("UpdatePayable"), ServerQuery::TransactionKind::ReadWrite};
    ServerQuery clearedLines{QStringLiteral("CheckClearedJEDtls"), ServerQuery::TransactionKind::ReadWrite};
    ServerQuery deleteLines{QStringLiteral("DeleteJEDtls"), ServerQuery::TransactionKind::ReadWrite};
    ServerQuery deleteEntry{QStringLiteral("DeleteJE"), ServerQuery::TransactionKind::ReadWrite};
    ServerQuery pseudoEndOfPeriod{QStringLiteral("CheckPseudoEOPQuery"), ServerQuery::TransactionKind::ReadWrite};
    ServerQuery pendingByDate{QStringLiteral("PendingJEByDateQuery"), ServerQuery::TransactionKind::ReadWrite};
    ServerQuery pendingByRecNo{QStringLiteral("PendingJEByRecNoQuery"), ServerQuery::TransactionKind::ReadWrite};
    ServerQuery postByDate{QStringLiteral("PostJEByDate"), ServerQuery::TransactionKind::ReadWrite};
    ServerQuery postByRecNo{QStringLiteral("PostJEByRecNo"), ServerQuery::TransactionKind::ReadWrite};
    ServerQuery countPending{QStringLiteral("CountPendingJEQuery"), ServerQuery::TransactionKind::ReadWrite};
    ServerQuery balanceBranch{QStringLiteral("UpdateGLBalancesBranch"), ServerQuery::TransactionKind::ReadWrite};
    ServerQuery balanceNoBranch{QStringLiteral("UpdateGLBalancesNoBranch"), ServerQuery::TransactionKind::ReadWrite};
    ServerQuery latestYearEnd{QStringLiteral("MaxYearEndQuery"), ServerQuery::TransactionKind::ReadWrite};
    ServerQuery entriesOfType{QStringLiteral("JEByTypeQuery"), ServerQuery::TransactionKind::ReadWrite};
    ServerQuery readEntry{QStringLiteral("JEQuery"), ServerQuery::TransactionKind::ReadWrite};
    ServerQuery readLines{QStringLiteral("JEDtlQuery"), ServerQuery::TransactionKind::ReadWrite};
    ServerQuery makeOrdinary{QStringLiteral("UpdateJEType"), ServerQuery::TransactionKind::ReadWrite};
    ServerQuery countEndOfPeriod{QStringLiteral("CheckEOPQuery"), ServerQuery::TransactionKind::ReadWrite};

    Statements()
    {
        latestEndOfPeriod.setSql(QStringLiteral(
            "select max(CreationDate) from JE where Agency_LinkNo=:AgencyNo and JEType_LinkNo=2"));
        insertOpening.setSql(QStringLiteral(
            "insert into JE (JERecordNo, JEType_LinkNo, CreationDate, PostedByBranch, Agency_LinkNo) "
            "values (:JERecordNo, 2, :CreationDate, 'N', :AgencyNo)"));
        insertEntry.setSql(QStringLiteral(
            "insert into JE (JERecordNo, JEType_LinkNo, Code, CreationDate, Remarks, PostedByBranch, JEGroup, "
            "Agency_LinkNo) values (:JERecordNo, :JEType_LinkNo, :Code, :CreationDate, :Remarks, :PostedByBranch, "
            ":JEGroup, :AgencyNo)"));
        insertLine.setSql(QStringLiteral(
            "insert into JEDtl (JEDetailNo, IndexNo, JERecord_LinkNo, GL_LinkNo, Branch_LinkNo, Amount, CreditAmount, "
            "DebitAmount, Remarks, Agency_LinkNo) values (:JEDetailNo, :IndexNo, :JERecord_LinkNo, :GL_LinkNo, "
            ":Branch_LinkNo, :Amount, :CreditAmount, :DebitAmount, :Remarks, :AgencyNo)"));
        updatePayment.setSql(QStringLiteral(
            "Update Payment Set JERecord_LinkNo=:JERecord_LinkNo Where PaymentNo=:PaymentNo and Agency_LinkNo=:AgencyNo"));
        updatePayable.setSql(QStringLiteral(
            "Update Payable Set JERecord_LinkNo=:JERecord_LinkNo Where PayableNo=:PayableNo and Agency_LinkNo=:AgencyNo"));
        // One reconciled line is enough to refuse, so the search stops at the first.
        clearedLines.setSql(QStringLiteral("select first 1 JEDetailNo from JEDtl where JERecord_LinkNo=:JERecordNo and "
                                           "Agency_LinkNo=:AgencyNo and Cleared='Y'"));
        deleteLines.setSql(
            QStringLiteral("delete from JEDtl where JERecord_LinkNo=:JERecordNo and Agency_LinkNo=:AgencyNo"));
        deleteEntry.setSql(QStringLiteral("delete from JE where JERecordNo=:JERecordNo and Agency_LinkNo=:AgencyNo"));
        // Finds only unposted entries of type 1 whose remarks begin with this text; once such an
        // entry is posted or removed it no longer blocks posting.
        pseudoEndOfPeriod.setSql(QStringLiteral(
            "select first 1 J.JERecordNo from JE J where J.Agency_LinkNo=:AgencyNo and J.JEType_LinkNo=1 and "
            "J.Remarks starting with 'Pseudo EOP' and J.PostDate is null and J.CreationDate<=:AsOfDate"));
        // The pending sums and the stamping update must select the same entries, which is why both
        // are built from the same type filter and date limit. If they differed, an entry could be
        // stamped without reaching the balances, or reach them without being stamped and be added
        // again next time.
        pendingByDate.setSql(PendingSums + PostedTypes + QStringLiteral(" and J.CreationDate<=:AsOfDate") +
                             PendingGroup);
        pendingByRecNo.setSql(PendingSums + PostedTypes + QStringLiteral(" and J.JERecordNo=:JERecNo") + PendingGroup);
        // The stamp is the database's current day, not the as-of date, which only limits the
        // entries chosen.
        postByDate.setSql(QStringLiteral("update JE J set J.PostDate=CURRENT_DATE where J.Agency_LinkNo=:AgencyNo and ") +
                          PostedTypes + QStringLiteral(" and J.CreationDate<=:AsOfDate"));
        postByRecNo.setSql(QStringLiteral("update JE J set J.PostDate=CURRENT_DATE where J.Agency_LinkNo=:AgencyNo and ") +
                           PostedTypes + QStringLiteral(" and J.JERecordNo=:JERecNo"));
        countPending.setSql(QStringLiteral("select count(*) from JE J where J.Agency_LinkNo=:AgencyNo and ") +
                            PostedTypes + QStringLiteral(" and J.CreationDate<=:AsOfDate"));
        balanceBranch.setSql(QStringLiteral("update GLDetail set Balance=Balance+:Amount where GL_LinkNo=:GLNo and "
                                            "GLBranch_LinkNo=:Branch and Agency_LinkNo=:AgencyNo"));
        // A separate statement is needed because "GLBranch_LinkNo = null" matches no row in SQL;
        // the balance kept without a branch is found with "is null".
        balanceNoBranch.setSql(QStringLiteral("update GLDetail set Balance=Balance+:Amount where GL_LinkNo=:GLNo and "
                                              "GLBranch_LinkNo is null and Agency_LinkNo=:AgencyNo"));
        latestYearEnd.setSql(
            QStringLiteral("select max(CreationDate) from JE where Agency_LinkNo=:AgencyNo and JEType_LinkNo=3"));
        // The second row is fetched only for its date, which marks where the previous period
        // ended.
        entriesOfType.setSql(QStringLiteral("select first 2 JERecordNo, CreationDate, PostDate from JE where "
                                            "JEType_LinkNo=:JEType and Agency_LinkNo=:AgencyNo order by CreationDate desc"));
        readEntry.setSql(QStringLiteral("select Code, CreationDate, Remarks, JEGroup from JE where JERecordNo=:JERecordNo "
                                        "and Agency_LinkNo=:AgencyNo"));
        // Read in index order, so that a reversing copy keeps the order of the lines.
        readLines.setSql(QStringLiteral("select GL_LinkNo, Branch_LinkNo, DebitAmount, CreditAmount, Remarks from JEDtl "
                                        "where JERecord_LinkNo=:JERecordNo and Agency_LinkNo=:AgencyNo order by IndexNo, "
                                        "JEDetailNo"));
        makeOrdinary.setSql(QStringLiteral(
            "update JE set JEType_LinkNo=1 where JERecordNo=:JERecordNo and Agency_LinkNo=:AgencyNo"));
        countEndOfPeriod.setSql(QStringLiteral(
            "select count(*), min(JERecordNo) from JE where JEType_LinkNo=2 and Agency_LinkNo=:AgencyNo"));
    }
};

JournalRules::JournalRules(TdmBaseDataSnap &module)
    : m_module(module)
    , m_sql(std::make_unique<Statements>())
{
}

// Defined here because the unique_ptr can only destroy Statements where that type is complete; the
// header merely declares it.
JournalRules::~JournalRules() = default;

// For statements that return no rows. The agency is bound here from the session, after the
// caller's own parameters, so no caller can forget it or choose another.
void JournalRules::run(ServerQuery &query)
{
    bindJournalKey(query, AgencyCols::AGENCYNO, m_module.GetDatabaseDM().AgencyNo());
    m_module.LogQueryStart(query);
    m_module.LogQueryParams(query);
    query.execute(m_module.GetDatabaseDM());
}

// The counterpart of run() for selects. The caller reads the result and must close it.
void JournalRules::open(ServerQuery &query)
{
    bindJournalKey(query, AgencyCols::AGENCYNO, m_module.GetDatabaseDM().AgencyNo());
    m_module.LogQueryStart(query);
    m_module.LogQueryParams(query);
    query.open(m_module.GetDatabaseDM());
}

// Example: debit 0 with credit -500 becomes debit 500, Amount 500; debit -300 with credit 0
// becomes credit 300, Amount -300.
std::optional<JournalRules::Line> JournalRules::normalizedLine(qint64 debit, qint64 credit)
{
    if (debit == 0 && credit == 0)
        return std::nullopt;
    if (credit < 0) {
        debit = -credit;
        credit = 0;
    } else if (debit < 0) {
        credit = -debit;
        debit = 0;
    }
    return Line{debit, credit};
}

// The flag is stored with the entry, and posting reads it from there, so a later change of the
// agency's setting does not alter how an entry already written is posted.
QString JournalRules::postedByBranchFlag() const
{
    return m_module.GetDatabaseDM().AllowBranch() == 3 ? QStringLiteral("Y") : QStringLiteral("N");
}

// Gives the first real period a lower bound. Example: a first end of period dated 31 March gets an
// opening entry dated 30 March, and checkVoidJE then answers 31 March as the period's first day.
// It has to run before the real entry is inserted, or that entry would be found and no opening one
// written.
void JournalRules::writeOpeningEndOfPeriod(int type, const QDate &creationDate)
{
    if (type != 2)
        return;
    ServerQuery &latest = m_sql->latestEndOfPeriod;
    open(latest);
    // max() answers one row even when no entry matches, with a null in it, so testing eof alone
    // would miss the first entry.
    const bool first = latest.eof() || latest.result().field(0).isNull();
    latest.close();
    if (!first)
        return;
    ServerQuery &insert = m_sql->insertOpening;
    // The opening entry takes a key of its own, drawn before the key of the entry it precedes.
    bindJournalKey(insert, JECols::JERecordNo, m_module.GetDatabaseDM().NextKey(AccountingTables::JE));
    bindJournalDate(insert, JECols::CreationDate, creationDate.addDays(-1));
    run(insert);
}

// Both the error code and the constraint name in the message have to match. Other failures with
// the same code, on another constraint, give nullopt and keep their own text.
std::optional<QString> JournalRules::endOfPeriodClash(const std::exception &error)
{
    const auto *database = dynamic_cast<const EVelorDatabaseException *>(&error);
    if (database && (database->hasGdsCode(335544665) || database->hasGdsCode(335544349)) &&
        messageOf(error).contains(QLatin1String("JETYPEUNIQUE"), Qt::CaseInsensitive))
        return EndOfPeriodExists;
    return std::nullopt;
}

// The payment wins when both keys are given; with neither above 0 the entry has no owner and
// nothing is run. The row must already exist as an entry, so this follows the insert. When it
// throws, that insert has already run, and only a rollback by the caller's transaction takes it
// back.
void JournalRules::linkOwner(qint64 jeNo, qint64 paymentNo, qint64 payableNo)
{
    // An entry belongs to one payment, or else to one payable.
    ServerQuery *update = nullptr;
    if (paymentNo > 0) {
        update = &m_sql->updatePayment;
        bindJournalKey(*update, PaymentCols::PaymentNo, paymentNo);
    } else if (payableNo > 0) {
        update = &m_sql->updatePayable;
        bindJournalKey(*update, PayableCols::PayableNo, payableNo);
    }
    if (!update)
        return;
    bindJournalKey(*update, u"JERecord_LinkNo", jeNo);
    run(*update);
    // The owner is a row of the session's agency, or the entry is not written.
    if (update->rowsAffected() != 1)
        throw ERecordNotExist(LinkedRows::refusal());
}

qint64 JournalRules::insertEntry(const Entry &entry)
{
    // Does nothing unless the entry is of type 2.
    writeOpeningEndOfPeriod(entry.type, entry.creationDate);
    const qint64 jeNo = m_module.GetDatabaseDM().NextKey(AccountingTables::JE);
    ServerQuery &insert = m_sql->insertEntry;
    bindJournalKey(insert, JECols::JERecordNo, jeNo);
    bindJournalKey(insert, JECols::JEType_LinkNo, entry.type);
    bindJournalText(insert, JECols::Code, entry.code);
    bindJournalDate(insert, JECols::CreationDate, entry.creationDate);
    bindJournalText(insert, JECols::Remarks, entry.remarks);
    bindJournalText(insert, JECols::PostedByBranch, postedByBranchFlag());
    bindJournalText(insert, JECols::JEGroup, entry.group);
    try {
        run(insert);
    } catch (const std::exception &error) {
        // Only the end-of-period clash gets a text for the user; anything else is rethrown
        // unchanged, with its original type.
        if (const auto clash = endOfPeriodClash(error))
            throw Exception(*clash);
        throw;
    }
    linkOwner(jeNo, entry.paymentNo, entry.payableNo);
    return jeNo;
}

// Example: debit 0 and credit 2500 is stored with Amount -2500, CreditAmount 2500 and an empty
// DebitAmount. A branch of -1 is stored empty. No key is drawn for a line that is not stored, and
// the result tells the caller whether the index number was used.
bool JournalRules::insertLine(qint64 jeNo, int indexNo, qint64 glNo, qint64 branchNo, qint64 debit, qint64 credit,
                              const QString &remarks)
{
    const std::optional<Line> line = normalizedLine(debit, credit);
    if (!line)
        return false;
    ServerQuery &insert = m_sql->insertLine;
    bindJournalKey(insert, JEDtlCols::JEDetailNo, m_module.GetDatabaseDM().NextKey(AccountingTables::JEDtl));
    bindJournalKey(insert, JEDtlCols::IndexNo, indexNo);
    bindJournalKey(insert, JEDtlCols::JERecord_LinkNo, jeNo);
    bindJournalKey(insert, JEDtlCols::GL_LinkNo, glNo);
    bindJournalOptionalKey(insert, JEDtlCols::Branch_LinkNo, branchNo, -1);
    bindJournalKey(insert, JEDtlCols::Amount, line->amount());
    bindJournalSide(insert, JEDtlCols::CreditAmount, line->credit);
    bindJournalSide(insert, JEDtlCols::DebitAmount, line->debit);
    bindJournalText(insert, JEDtlCols::Remarks, remarks);
    run(insert);
    return true;
}

// The reconciled check comes before any delete, so a refusal for that reason leaves the entry and
// its lines untouched.
void JournalRules::deleteEntry(qint64 jeNo)
{
    ServerQuery &cleared = m_sql->clearedLines;
    bindJournalKey(cleared, JECols::JERecordNo, jeNo);
    open(cleared);
    const bool reconciled = !cleared.eof();
    cleared.close();
    if (reconciled)
        throw Exception(LinesCleared);
    // The check after this call reads the affected rows of the entry's own delete, the last
    // statement run inside it; the number of lines deleted does not count.
    removeEntry(jeNo);
    // A key of no entry of the session's agency deletes nothing: the caller is told so.
    if (m_sql->deleteEntry.rowsAffected() < 1)
        throw Exception(QStringLiteral("Record Not Found."));
}

// Lines go first, so that none is left pointing at a missing entry. The reconciled check belongs
// to deleteEntry and is not made here.
void JournalRules::removeEntry(qint64 jeNo)
{
    bindJournalKey(m_sql->deleteLines, JECols::JERecordNo, jeNo);
    run(m_sql->deleteLines);
    bindJournalKey(m_sql->deleteEntry, JECols::JERecordNo, jeNo);
    run(m_sql->deleteEntry);
}

// Stops both posting and counting by date. Posting a single entry by its key does not come through
// here.
void JournalRules::requireNoPseudoEndOfPeriod(const QDate &asOf)
{
    ServerQuery &check = m_sql->pseudoEndOfPeriod;
    bindJournalDate(check, u"AsOfDate", asOf);
    open(check);
    const bool found = !check.eof();
    check.close();
    if (found)
        throw Exception(PseudoEndOfPeriod);
}

// Adds each pending sum to one balance row. Example: account 10, branch 3 has 500 from entries
// flagged "Y" and 200 from entries flagged "N"; the row of branch 3 rises by 500 and the row
// without a branch by 200. The caller binds the date or key first and stamps the entries
// afterwards.
void JournalRules::addPendingToBalances(ServerQuery &pending)
{
    open(pending);
    struct Sum
    {
        qint64 glNo;
        qint64 amount;
        QVariant branch;
        bool byBranch;
    };
    // The sums are copied and the query closed before the first update, so no result is open while
    // the balances change.
    std::vector<Sum> sums;
    DataSet &rows = pending.result();
    for (rows.first(); !rows.eof(); rows.next())
        sums.push_back({rows.field(0).asLargeInt(), rows.field(1).asLargeInt(),
                        rows.field(2).isNull() ? QVariant() : QVariant(rows.field(2).asLargeInt()),
                        rows.field(3).asString() == QLatin1String("Y")});
    pending.close();
    for (const Sum &sum : sums) {
        // A sum flagged by branch whose lines have no branch also goes to the row without one.
        const bool branchRow = sum.byBranch && sum.branch.isValid();
        ServerQuery &update = branchRow ? m_sql->balanceBranch : m_sql->balanceNoBranch;
        // Balances move by the signed amount, so a negative sum lowers them.
        bindJournalKey(update, u"Amount", sum.amount);
        bindJournalKey(update, GLCols::GLNo, sum.glNo);
        if (branchRow)
            bindJournalKey(update, u"Branch", sum.branch.toLongLong());
        run(update);
        // Exactly one balance row must take the sum. With none the amount would be lost, with
        // several it would be added more than once; the exception leaves before the entries are
        // stamped and before the commit.
        if (update.rowsAffected() != 1)
            throw Exception((branchRow ? QStringLiteral("UpdateGLBalancesBranch affected %1 rows for GL No %2")
                                       : QStringLiteral("UpdateGLBalancesNoBranch affected %1 rows for GL No %2"))
                                .arg(update.rowsAffected())
                                .arg(sum.glNo));
    }
}

// One JE row is one entry, so the rows affected are the number of entries posted. Entries already
// stamped do not match the filter and are not counted.
qint64 JournalRules::stamp(ServerQuery &post)
{
    run(post);
    return post.rowsAffected();
}

qint64 JournalRules::postJournalEntries(const QDate &asOf, bool countOnly, qint64 jeRecNo)
{
    TBaseDatabaseDataModule &session = m_module.GetDatabaseDM();
    // countOnly has effect only together with -1; with an entry key the call goes on below and
    // posts.
    if (jeRecNo == -1 && countOnly) {
        SessionTransaction reading(session.Connection(), PostAction);
        requireNoPseudoEndOfPeriod(asOf);
        ServerQuery &count = m_sql->countPending;
        bindJournalDate(count, u"AsOfDate", asOf);
        open(count);
        const qint64 pending = count.eof() ? 0 : count.result().field(0).asLargeInt();
        count.close();
        reading.commit();
        return pending;
    }
    SessionTransaction transaction(session.Connection(), PostAction);
    qint64 posted = 0;
    if (jeRecNo == -1) {
        requireNoPseudoEndOfPeriod(asOf);
        bindJournalDate(m_sql->pendingByDate, u"AsOfDate", asOf);
        // The balances have to be updated before the stamp: the sums are taken from entries whose
        // PostDate is null, and after stamping there would be none left to add.
        addPendingToBalances(m_sql->pendingByDate);
        bindJournalDate(m_sql->postByDate, u"AsOfDate", asOf);
        posted = stamp(m_sql->postByDate);
    } else {
        // An entry that is already posted, or of a type outside 1 to 3, gives no sums and no
        // stamp, and the answer is 0.
        bindJournalKey(m_sql->pendingByRecNo, u"JERecNo", jeRecNo);
        addPendingToBalances(m_sql->pendingByRecNo);
        bindJournalKey(m_sql->postByRecNo, u"JERecNo", jeRecNo);
        posted = stamp(m_sql->postByRecNo);
    }
    transaction.commit();
    return posted;
}

// The older date stays invalid when the type has a single entry. No entry at all raises "Record
// Not Found.", after the query is closed.
JournalRules::Newest JournalRules::newestOfType(int jeType)
{
    ServerQuery &entries = m_sql->entriesOfType;
    bindJournalKey(entries, u"JEType", jeType);
    open(entries);
    DataSet &rows = entries.result();
    if (entries.eof()) {
        entries.close();
        throw Exception(RecordNotFound);
    }
    rows.first();
    Newest newest;
    newest.jeNo = rows.field(0).asLargeInt();
    newest.creationDate = rows.field(1).value().toDate();
    newest.posted = !rows.field(2).isNull();
    rows.next();
    if (!rows.eof())
        newest.olderDate = rows.field(1).value().toDate();
    entries.close();
    return newest;
}

// Matters only when an end of period (type 2) is voided. A year-end entry of the same day or later
// blocks it: with an end of period on 31 December 2020, a year end of that day refuses the void,
// one of 31 December 2019 does not.
void JournalRules::requirePriorYearEndVoided(int jeType, const QDate &toDate)
{
    if (jeType != 2)
        return;
    ServerQuery &yearEnd = m_sql->latestYearEnd;
    open(yearEnd);
    const QDate latest = yearEnd.eof() ? QDate() : yearEnd.result().field(0).value().toDate();
    yearEnd.close();
    if (latest.isValid() && latest >= toDate)
        throw Exception(PriorYearEnd);
}

// Runs the same checks as voidJE without changing anything. fromDate is set for type 2 only and
// otherwise keeps the caller's value.
void JournalRules::checkVoidJE(int jeType, QDate &fromDate, QDate &toDate, bool &isPosted)
{
    SessionTransaction reading(m_module.GetDatabaseDM().Connection(), QStringLiteral("CheckVoidJE"));
    const Newest newest = newestOfType(jeType);
    isPosted = newest.posted;
    toDate = newest.creationDate;
    requirePriorYearEndVoided(jeType, toDate);
    // The period starts the day after the previous end of period: entries of 30 April and 31 May
    // give 1 May to 31 May.
    if (jeType == 2)
        fromDate = (newest.olderDate.isValid() ? newest.olderDate : newest.creationDate).addDays(1);
    reading.commit();
}

void JournalRules::voidJE(int jeType)
{
    SessionTransaction transaction(m_module.GetDatabaseDM().Connection(), VoidAction);
    // Looked up and checked again inside the writing transaction, since entries may have changed
    // after an earlier checkVoidJE.
    const Newest newest = newestOfType(jeType);
    requirePriorYearEndVoided(jeType, newest.creationDate);

    // The entry becomes type 1 before anything else. A voided end of period or year end thus stops
    // counting as one: it no longer bounds a period, and the count further down does not include
    // it.
    bindJournalKey(m_sql->makeOrdinary, JECols::JERecordNo, newest.jeNo);
    run(m_sql->makeOrdinary);
    if (newest.posted) {
        ServerQuery &read = m_sql->readEntry;
        bindJournalKey(read, JECols::JERecordNo, newest.jeNo);
        open(read);
        // The type stays at its default of 1 and no owner is set, so insertEntry writes neither an
        // opening entry nor a link.
        Entry reversing;
        reversing.creationDate = newest.creationDate;
        reversing.code = read.result().field(0).asString();
        reversing.remarks = QStringLiteral("Rev ") + read.result().field(2).asString();
        read.close();
        struct Copied
        {
            qint64 glNo;
            qint64 branchNo;
            qint64 debit;
            qint64 credit;
            QString remarks;
        };
        std::vector<Copied> lines;
        ServerQuery &readLines = m_sql->readLines;
        bindJournalKey(readLines, JECols::JERecordNo, newest.jeNo);
        open(readLines);
        DataSet &rows = readLines.result();
        for (rows.first(); !rows.eof(); rows.next())
            lines.push_back({rows.field(0).asLargeInt(), rows.field(1).isNull() ? -1 : rows.field(1).asLargeInt(),
                             rows.field(2).asLargeInt(), rows.field(3).asLargeInt(), rows.field(4).asString()});
        readLines.close();
        const qint64 reversingNo = insertEntry(reversing);
        // Counts stored lines only, so the copy is numbered from 0 without gaps even when a line
        // with two zero sides is skipped.
        int indexNo = 0;
        // Debit and credit exchanged: posting the copy takes the amounts back out of the balances.
        for (const Copied &line : lines) {
            // Example: an original debit of 1000 added 1000 to the balance; the copy holds a
            // credit of 1000, Amount -1000, and posting it brings the effect to 0.
            if (insertLine(reversingNo, indexNo, line.glNo, line.branchNo, line.credit, line.debit, line.remarks))
                ++indexNo;
        }
        // The date is left empty because posting by key does not use it.
        postJournalEntries({}, false, reversingNo);
    } else {
        // An unposted entry never reached the balances, so there is nothing to reverse.
        removeEntry(newest.jeNo);
    }
    if (jeType == 2) {
        ServerQuery &left = m_sql->countEndOfPeriod;
        open(left);
        const qint64 count = left.result().field(0).asLargeInt();
        // With a count of 1, min(JERecordNo) is the key of that one entry; with any other count it
        // is not used.
        const qint64 opening = count == 1 ? left.result().field(1).asLargeInt() : 0;
        left.close();
        // Only the opening entry is left: it opened nothing any more.
        if (count == 1)
            removeEntry(opening);
    }
    transaction.commit();
}
