#pragma once

#include "data/columnname.h"
#include "data/firebird/fbcolumn.h"
#include "data/rijndaelcipher.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

class FbAttachment;
class FbStatement;
class FbTransaction;
class SessionConnectionHold;
class TBaseDatabaseDataModule;
struct TableDecl;

/**
 * The XML import's way into the agency database: look-ups, generator keys,
 * column definitions, next invoice numbers and the synchronisation checks,
 * run on the attachment the session's connection holds (no second login),
 * in the import's own transaction.
 *
 * No operation takes SQL or a condition from its caller: tables and columns
 * are declared ones, values are bound, and every statement on a table an
 * agency owns binds the session's agency. Keys the document names arrive as
 * text and are read strictly as whole numbers; a text that is no whole
 * number finds nothing and never reaches the database.
 *
 * The look-ups and lists answer nothing when their statement fails; the
 * generator operations, the column definitions and the synchronisation
 * checks let a failure through. Committing the import's work is the run's.
 */
class TdmXml
{
public:
    /// How a branch named by the document is found.
    enum class BranchMatch { BranchNo, BranchId, Name };
    /// How a profile named by the document is found.
    enum class ProfileMatch { ProfileNo, InterfaceId, WebId, Name };

    /// One line of a keyed list: the text shown and the key it stands for.
    struct ListItem
    {
        QString text;
        qint64 key = 0;
        bool operator==(const ListItem &) const = default;
    };

    explicit TdmXml(TBaseDatabaseDataModule &session);
    ~TdmXml();
    TdmXml(const TdmXml &) = delete;
    TdmXml &operator=(const TdmXml &) = delete;

    /// Whether the session's connection is open; while it is, the import holds it until DisconnectFromDB.
    bool ConnectToDB();
    /// Closes the cursors; the session stays connected, and held until the import ends.
    void DisconnectFromDB();

    /// The attachment the session holds; raises when it holds none.
    FbAttachment &Database() const;
    /// The import's transaction, started when it is not running.
    FbTransaction &Transaction();
    /// Commits the import's work (nothing when no transaction runs).
    void Commit();
    /// Rolls the import's work back (nothing when no transaction runs).
    void Rollback();
    qint64 AgencyNo() const;

    /// A strict whole number: digits with an optional sign, nothing around them.
    static std::optional<qint64> WholeNumber(const QString &text);

    /**
     * The text of `field` of the first row of `table` whose `key` holds
     * `value` (read as a whole number when `key` holds numbers); empty text
     * when no row matches or the value cannot be one of the key's.
     */
    QString GetValueFromTable(const TableDecl &table, ColumnName field, ColumnName key, const QString &value);

    /// The next value of a generator of the import's tables (by name, ignoring case); raises for any other name.
    qint64 GetNextId(const QString &generator);
    /// The highest key of the agency's rows of `table` (its generated key); 0 when it has none.
    qint64 GetHighestKey(const TableDecl &table);
    /// Sets a generator of the import's tables to `value`.
    void SetGeneratorId(const QString &generator, qint64 value);
    /// Generators are never reset by the import: true, and nothing is run.
    bool ResetGenerators(bool velorOnlyDatabase, const QString &databaseVersion, const QString &kspDatabaseVersion);

    /// "first=second" lines (both trimmed) of `table`'s rows, ordered by `orderBy`.
    QStringList PrepareList(const TableDecl &table, ColumnName first, ColumnName second, ColumnName orderBy);
    /// The trimmed `text` of `table`'s rows with their `key`, ordered by `orderBy`.
    QList<ListItem> PrepareList1(const TableDecl &table, ColumnName key, ColumnName text, ColumnName orderBy);
    /// "12={Golf}{GLF}" for each marketing code: its number, its category's description and its value.
    QStringList PrepareCodeList();
    /// The pair line of a list, "first=second", each trimmed.
    static QString PairLine(const QString &first, const QString &second);
    /// The code line of a list; "=" inside the texts becomes "-" so that the first "=" stays the separator.
    static QString CodeLine(qint64 code, const QString &description, const QString &value);

    /// The address types the profile has addresses of.
    QSet<qint64> GetAddrTypes(const QString &profileNo);
    /// Deletes the profile's address instances of the type; false when that failed or the keys are no numbers.
    bool DeleteAddrInstance(const QString &profileNo, const QString &addrTypeNo);
    /// The communication types of the profile's primary communications.
    QSet<qint64> GetCommTypes(const QString &profileNo);
    /// Makes the profile's primary communications of the type not primary; false when that failed.
    bool ReplaceCommType(const QString &profileNo, const QString &commType);

    /// The key of the agency's branch the document names, or empty text.
    QString FindBranch(BranchMatch match, const QString &value);
    /// The key of the agency's bank of that number, or empty text.
    QString FindBank(const QString &bankNo);
    /// The agency's ARC number of that number, or empty text.
    QString FindArc(const QString &arcNo);
    /// The key of the agency's profile the document names (of `profileType` when one is given), or empty text.
    QString FindProfile(ProfileMatch match, const QString &value, const QString &profileType = {});

    /// The agency's profile whose INTERFACEID and primary agent are those given (of `profileType` when given).
    QString FindProfileByAgent(const QString &interfaceId, const QString &agentNo, const QString &profileType = {});
    /// The agency's profile with that web login (of `profileType` when given); both parts are needed.
    QString FindProfileByWebLogin(const QString &webId, const QString &webPassword, const QString &profileType = {});
    /// The agency's profile with that primary e-mail (of `profileType` when given).
    QString FindProfileByPrimaryEmail(const QString &email, const QString &profileType = {});

    /// The stored row of `table` whose `key` holds the whole number `value`, by upper-case column name; none
    /// when there is no such row or the value is no whole number.
    std::optional<QHash<QString, QVariant>> GetRow(const TableDecl &table, ColumnName key, const QString &value);
    /// The key of the traveler of the profile whose upper-cased name is `name` upper-cased, or empty text.
    QString FindProfilePassenger(const QString &profileNo, const QString &name);
    /**
     * Whether the profile holds a communication of that value and primary
     * flag, of the traveler `passengerNo` (none: of no traveler).
     */
    bool HasCommunication(const QString &profileNo, const QString &value, const QString &isPrimary,
                          const QString &passengerNo);
    /// The key of the profile's address equal in each of the columns given (null counting as empty), or empty text.
    QString FindAddress(const QString &profileNo, const QList<std::pair<ColumnName, QString>> &values);
    /// The address of the profile's first instance of that address type, or empty text.
    QString FindAddrInstanceAddress(const QString &profileNo, const QString &addrTypeNo);
    /// The key of the profile's more-field row of that category, or empty text.
    QString FindProfMoreField(const QString &profileNo, const QString &moreFieldCatNo);

    /// The key of the first row of `table` whose `text` upper-cased equals `value` upper-cased, or empty text.
    QString FindKeyByUpperText(const TableDecl &table, ColumnName key, ColumnName text, const QString &value);
    /// Whether the profile has a group (MARKETING) row of that type whose value equals `value`, ignoring case.
    bool HasGroup(const QString &profileNo, const QString &typeNo, const QString &value);
    /// The marketing codes the profile has checked.
    QSet<qint64> CheckedCodes(const QString &profileNo);
    /// Sets `column` of the agency's row of `table` whose `key` is `keyValue`; false when that failed.
    bool UpdateColumn(const TableDecl &table, ColumnName column, const QVariant &value, ColumnName key,
                      qint64 keyValue);
    /// The agency key the session's settings hold, which enciphers card numbers.
    const CipherKey &AgencyCipherKey() const;
    /// The country edition the database stores (the ordinal of TCountryCodeType, setting 39); 0 when unknown.
    int CountryVersionNo();

    /// The columns of `table` as the database defines them (sizes, types); read once per run.
    const QList<FbColumn> &GetFieldDefs(const TableDecl &table);
    /// The definition of `column` after GetFieldDefs of its table; nullptr when it has none.
    const FbColumn *FieldDef(const TableDecl &table, const QString &column);
    /// A column value as import text: amounts as "0.##", dates as "yyyy-mm-ddThh:nn:ss.zzz", binary data in
    /// Base64, null as empty text.
    static QString FieldValueAsString(const FbColumn &column, const QVariant &value);

    /// Whether the database takes part in a synchronisation of copies (its copy generator is set).
    bool CheckSyncEnabled();
    /// Whether the database is the agency's active primary copy.
    bool CheckIsSyncPrimaryDatabase();
    /// The agency's identifier (setting 47).
    QString GetAgencyGUID();
    /// The agency's cipher test entry (setting 48).
    QString GetCipherTest();

    /// The branch's next invoice (or refund) number, read in a transaction of its own; 0 when it has none.
    qint64 GetInvoiceNum(qint64 branchNo, bool isRefund);
    /// Stores the branch's next invoice (or refund) number in a transaction of its own; false when that failed.
    bool UpdateInvoiceNo(qint64 invoiceNo, qint64 branchNo, bool isRefund);

    /// The date of the agency's latest period-closing journal entry (type 2); invalid when it has none.
    QDate LatestClosingEntryDate();
    /// The end of the agency's closed accounting period as its global settings keep it; invalid when unset.
    QDate GlobalEndOfPeriod();
    /// Rewrites each invoice's row unchanged, so that its triggers run again, in a committed transaction of its
    /// own; raises when that failed, and then nothing of it stays.
    void TouchInvoices(const QList<qint64> &invoiceNos);

private:
    /// The statement of `sql` prepared once on the import's transaction.
    FbStatement &statement(const QString &sql);
    /// Runs `sql` with `values` and the agency, and answers the first row's first column (invalid without one).
    /// Binds `values` and the session's agency to the statement of `sql` and executes it.
    FbStatement &executed(const QString &sql, const QList<std::pair<QString, QVariant>> &values);
    QVariant firstValue(const QString &sql, const QList<std::pair<QString, QVariant>> &values);
    /// Runs `sql` in a committed transaction of its own; the first column of its first row.
    QVariant privateValue(const QString &sql, const QList<std::pair<QString, QVariant>> &values);
    QString agencySetting(int fieldNo);
    /// The declared generator of the import's tables named `generator` (ignoring case); raises for any other.
    static QString declaredGenerator(const QString &generator);

    TBaseDatabaseDataModule &m_session;
    std::unique_ptr<SessionConnectionHold> m_hold;
    std::unique_ptr<FbTransaction> m_transaction;
    QHash<QString, std::shared_ptr<FbStatement>> m_statements;
    QHash<QString, QList<FbColumn>> m_fieldDefs;
};
