#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <exception>
#include <memory>
#include <optional>

class ServerQuery;
class TdmBaseDataSnap;

/**
 * The accounting rules of journal entries, shared by both journal-entry
 * server modules: the opening end-of-period entry, posting to the ledger
 * balances, voiding, line amounts and the delete refusal. Every statement
 * binds the session's agency, so one agency's posting or end of period never
 * reads or changes another's entries or balances.
 */
class JournalRules
{
public:
    /// One line as stored: at most one side set, Amount the signed figure posting adds.
    struct Line
    {
        qint64 debit = 0;
        qint64 credit = 0;
        qint64 amount() const { return debit - credit; }
    };

    /// An entry written directly (reversing entries, posted inserts of the provider module).
    struct Entry
    {
        int type = 1;
        QDate creationDate;
        QString code;
        QString remarks;
        QString group;
        qint64 paymentNo = 0;
        qint64 payableNo = 0;
    };

    explicit JournalRules(TdmBaseDataSnap &module);
    ~JournalRules();
    JournalRules(const JournalRules &) = delete;
    JournalRules &operator=(const JournalRules &) = delete;

    /**
     * A negative side turns into the other side; nothing when both are 0
     * (such a line is not stored).
     */
    static std::optional<Line> normalizedLine(qint64 debit, qint64 credit);

    /// "Y" when the agency posts entries by branch, else "N", whatever a client sent.
    QString postedByBranchFlag() const;

    /**
     * Before the agency's first end-of-period entry (type 2) is written: the
     * opening end-of-period entry, dated the day before.
     */
    void writeOpeningEndOfPeriod(int type, const QDate &creationDate);
    /// The user's text for a second end-of-period entry on one date; nullopt for another failure.
    static std::optional<QString> endOfPeriodClash(const std::exception &error);
    /// Points the payment (or else the payable) at the entry; one of another agency, or of none, raises
    /// ERecordNotExist "The linked record does not exist.".
    void linkOwner(qint64 jeNo, qint64 paymentNo, qint64 payableNo);

    /// Writes an entry (opening end of period and owner link included) and answers its key.
    qint64 insertEntry(const Entry &entry);
    /// Writes line `indexNo` of entry `jeNo`; a line of two zero sides is not stored (false).
    bool insertLine(qint64 jeNo, int indexNo, qint64 glNo, qint64 branchNo, qint64 debit, qint64 credit,
                    const QString &remarks);

    /// Refuses an entry with a reconciled line, else deletes it with its lines.
    void deleteEntry(qint64 jeNo);

    /**
     * Posts the unposted entries of types 1 to 3 created on or before `asOf`
     * (`jeRecNo` -1), or the one entry `jeRecNo`; answers how many were
     * stamped, or with `countOnly` (and -1) how many are pending.
     */
    qint64 postJournalEntries(const QDate &asOf, bool countOnly, qint64 jeRecNo);
    void checkVoidJE(int jeType, QDate &fromDate, QDate &toDate, bool &isPosted);
    /// Voids the newest entry of `jeType`: a posted one by a reversing entry, an unposted one by deleting it.
    void voidJE(int jeType);

private:
    struct Newest
    {
        qint64 jeNo = 0;
        QDate creationDate;
        bool posted = false;
        QDate olderDate;
    };
    Newest newestOfType(int jeType);
    void requirePriorYearEndVoided(int jeType, const QDate &toDate);
    void requireNoPseudoEndOfPeriod(const QDate &asOf);
    void addPendingToBalances(ServerQuery &pending);
    qint64 stamp(ServerQuery &post);
    void removeEntry(qint64 jeNo);
    void run(ServerQuery &query);
    void open(ServerQuery &query);

    TdmBaseDataSnap &m_module;
    struct Statements;
    std::unique_ptr<Statements> m_sql;
};
