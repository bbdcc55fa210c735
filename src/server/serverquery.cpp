/*
 * Runs one SQL text again and again against a session while preparing it as rarely as possible.
 * Each run closes the last one, prepares or reuses the statement, binds the parameters and then
 * executes it or reads its rows, either into the query's own result or straight into a caller's
 * dataset. The statement, its field definitions and the marker map belong together and are dropped
 * together when the text or the attachment changes. Writes to a declared table also have their
 * links checked around the statement. The session's transaction must already be active, since
 * nothing here starts one.
 */
#include "server/serverquery.h"

#include "data/databasequery.h"
#include "data/dataset/datasetcopy.h"
#include "data/dataset/fielddefs.h"
#include "data/dataset/loadedrows.h"
#include "data/dataset/rowappender.h"
#include "data/firebird/evelordatabaseexception.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbnamedparameters.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "data/preparedstatementshelf.h"
#include "data/rijndaelcipher.h"
#include "data/tabledeclaration.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/tdmbasedatabaseconnection.h"
#include "server/linkedrows.h"

#include <QHash>

#include <mutex>
#include <utility>

namespace {

FbTransaction &transactionOf(TBaseDatabaseDataModule &session, ServerQuery::TransactionKind kind)
{
    FbTransaction *transaction = kind == ServerQuery::TransactionKind::ReadWrite ? session.ReadWriteTransaction()
                                                                                 : session.ReadOnlyTransaction();
    if (!transaction || !transaction->isActive()) {
        throw EVelorDatabaseException(kind == ServerQuery::TransactionKind::ReadWrite
                                          ? QStringLiteral("DB transaction not started")
                                          : QStringLiteral("Database Connection Not Assigned"));
    }
    return *transaction;
}

/// What a text's parse answers, kept per text: modules made again and again set the same texts.
template<typename Key, typename Value>
class ParsedTexts
{
public:
    // The lock is not held while make runs, so a slow parse does not block lookups of other texts.
    // Two threads that miss the same text may both parse it; the later insert replaces the earlier
    // value.
    template<typename Make>
    Value valueOf(const Key &key, const Make &make)
    {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            const auto found = m_values.constFind(key);
            if (found != m_values.cend())
                return *found;
        }
        Value value = make();
        std::lock_guard<std::mutex> guard(m_lock);
        // Texts made up at run time (a search's own conditions) must not pile up.
        if (m_values.size() >= MaxTexts)
            m_values.clear();
        m_values.insert(key, value);
        return value;
    }

private:
    // With 4096 texts held, the next insert empties the whole table and starts again with that one
    // text.
    static constexpr qsizetype MaxTexts = 4096;
    std::mutex m_lock;
    QHash<Key, Value> m_values;
};

QStringList parameterNamesOf(const QString &sql)
{
    static ParsedTexts<QString, QStringList> names;
    return names.valueOf(sql, [&] { return FbNamedParameters::parse(sql).names(); });
}

QStringList linksFoundByOf(const TableDecl &table, const QString &sql)
{
    // The table's address is part of the key, so the same SQL used for two declarations keeps two
    // separate answers.
    static ParsedTexts<std::pair<const TableDecl *, QString>, QStringList> links;
    return links.valueOf({&table, sql}, [&] { return LinkedRows::linksFoundBy(table, sql); });
}

} // namespace

ServerQuery::ServerQuery(const QString &name, TransactionKind kind)
    : m_name(name)
    , m_kind(kind)
{
    // The trim flag set below also rules openInto and openGroupsInto, which pass it on although
    // their rows bypass m_result.
    m_result.setLogChanges(false);
    m_result.setTrimTrailingBlanks(true);
}

ServerQuery::~ServerQuery() = default;

void ServerQuery::setSql(const QString &sql)
{
    // The same text keeps its statement, fields and write declaration; only the parameter values
    // go, so a caller must set them anew for each run.
    if (sql == m_sql) {
        m_params.clearValues();
        return;
    }
    // Whatever was derived from the old text goes before the new one stands. The write declaration
    // goes too, so setWrites, which reads m_sql, has to be called after setSql.
    unbind();
    m_sql = sql;
    m_sqlHash.clear();
    m_writes = nullptr;
    m_linksFoundBy.clear();
    m_params.clear();
    for (const QString &name : parameterNamesOf(sql))
        m_params.createParam(ftUnknown, name);
}

const QString &ServerQuery::sqlHash() const
{
    // An empty hash means not yet computed; setSql clears it so that the next request hashes the
    // new text.
    if (m_sqlHash.isEmpty())
        m_sqlHash = MD5Hex(m_sql);
    return m_sqlHash;
}

// Returns the statement ready to run with the current parameter values bound, but does not open
// it. The reference stays good only until the statement is shelved, by a changed text or
// attachment.
DatabaseQuery &ServerQuery::prepare(TBaseDatabaseDataModule &session)
{
    FbAttachment *attachment = session.DBConnection();
    if (!attachment)
        throw EVelorDatabaseException(QStringLiteral("Database Connection Not Assigned"));
    FbTransaction &transaction = transactionOf(session, m_kind);
    // The address alone does not prove that the attachment is the same, so its serial must match
    // as well. Otherwise the old statement and what was learned from it are dropped before a new
    // one is made; if preparing raises, m_statement is still null and the next call starts over.
    if (!m_statement || m_preparedOn != attachment || m_preparedSerial != attachment->serial()) {
        shelveStatement();
        m_preparedOn = nullptr;
        m_resultDefs.reset();
        m_resultShaped = false;
        m_markerParams.clear();
        m_markerParamsVersion.reset();
        m_linkChecks.clear();
        if (TDMBaseDatabaseConnection *connection = session.DatabaseConnection()) {
            // Taken first: the take reads the schema generation the statement is then prepared at.
            m_statement = connection->TakeKeptStatement(m_sql);
            m_shelf = connection->StatementShelf();
            m_preparedGeneration = connection->StatementShelf()->generation();
        }
        if (!m_statement)
            m_statement = std::make_unique<DatabaseQuery>(*attachment, transaction, m_sql);
        m_preparedOn = attachment;
        m_preparedSerial = attachment->serial();
    }
    FbStatement &statement = m_statement->statement();
    const QStringList &markers = statement.markerNames();
    // A changed parameter list moves indexes, so the map is rebuilt whenever the layout version
    // differs, even on a reused statement.
    if (!m_markerParamsVersion || *m_markerParamsVersion != m_params.layoutVersion())
        mapMarkersToParams(statement);
    if (m_bindByPosition) {
        // Every marker gets its value: nothing of the last run stays bound.
        for (qsizetype j = 0; j < markers.size(); ++j)
            statement.bindValue(int(j), m_params.at(m_markerParams[size_t(j)]).value());
    } else {
        // Binding by name reaches only the markers that have a parameter, so values of the last
        // run are cleared first.
        statement.clearBindings();
        for (int i = 0; i < m_params.count(); ++i) {
            const Param &param = m_params.at(i);
            statement.bindValue(param.name(), param.value());
        }
    }
    return *m_statement;
}

void ServerQuery::mapMarkersToParams(const FbStatement &statement)
{
    // Each marker is bound by position from the parameter of its name, found once per prepare and
    // parameter list; a list that lacks a marker's name, or names a parameter the text lacks, is bound
    // by name, which raises for the parameter the text lacks.
    const QStringList &markers = statement.markerNames();
    m_markerParams.clear();
    // A text without markers takes the path by name, so that a stray parameter is still noticed
    // there.
    bool allFound = !markers.isEmpty();
    for (const QString &marker : markers) {
        int found = -1;
        for (int i = 0; i < m_params.count() && found < 0; ++i) {
            if (m_params.at(i).name().compare(marker, Qt::CaseInsensitive) == 0)
                found = i;
        }
        allFound = allFound && found >= 0;
        // A marker without a parameter stores -1, which is never used as an index because allFound
        // is then false and binding goes by name.
        m_markerParams.push_back(found);
    }
    // The count catches parameters that no marker uses. Markers ID, NAME, ID with parameters Name,
    // Id give the map 1, 0, 1 and two names for two parameters, so binding goes by position; a
    // third parameter X makes it three against two, and binding goes by name.
    m_bindByPosition = allFound && m_params.count() == statement.parameterNames().size();
    m_markerParamsVersion = m_params.layoutVersion();
}

FieldDefs ServerQuery::resultFieldDefs(TBaseDatabaseDataModule &session)
{
    DatabaseQuery &query = prepare(session);
    // The definitions are kept until the statement is replaced, so later runs do not ask for them
    // again.
    if (!m_resultDefs)
        m_resultDefs = query.resultFieldDefs();
    return *m_resultDefs;
}

void ServerQuery::open(TBaseDatabaseDataModule &session)
{
    close();
    DatabaseQuery &query = prepare(session);
    FbTransaction &transaction = transactionOf(session, m_kind);
    query.open(transaction);
    try {
        // close() above removed the rows but left the fields, so they can be filled again as long
        // as the statement has not changed. prepare() clears m_resultShaped when it replaces the
        // statement, which forces the other branch.
        if (m_resultShaped && m_result.isActive()) {
            // The same prepared statement: its rows go into the fields of the last run.
            const std::shared_ptr<const FieldDefs> structure = m_result.sharedFieldDefs();
            refillDataSet(m_result,
                          [&](Table &rows) { query.fetchInto(rows, structure, false, m_result.trimTrailingBlanks()); });
        } else {
            if (!m_resultDefs)
                m_resultDefs = query.resultFieldDefs();
            LoadedRows rows(*m_resultDefs);
            query.fetchInto(rows.rows(), false, m_result.trimTrailingBlanks());
            m_result.adoptStructureAndRows(std::move(rows));
            m_resultShaped = true;
        }
    } catch (...) {
        // A failed read may leave part of the rows, so the result is closed and its shape
        // forgotten; the next open builds both anew.
        query.close();
        m_result.close();
        m_resultShaped = false;
        throw;
    }
    m_open = true;
    m_rowsAffected = m_result.recordCount();
    // The rows are now held in m_result, so the cursor need not stay open while the caller reads
    // them.
    query.close();
}

namespace {

/// Opens `query` in `transaction`, lets `readRows` read its rows, and closes it again, whether or not the
/// reading raises; answers what `readRows` answered.
template <typename ReadRows>
int readOpened(DatabaseQuery &query, FbTransaction &transaction, ReadRows readRows)
{
    // Opening stands outside the try, since a cursor that failed to open has nothing to close.
    query.open(transaction);
    try {
        const int read = readRows();
        query.close();
        return read;
    } catch (...) {
        query.close();
        throw;
    }
}

} // namespace

// Reads the rows straight into target and leaves m_result without them. False means the columns
// cannot be copied directly; that is decided before the cursor opens, so target is untouched and
// the caller can take another way.
bool ServerQuery::openInto(TBaseDatabaseDataModule &session, DataSet &target, const CopiedColumns &columns)
{
    close();
    DatabaseQuery &query = prepare(session);
    if (!m_resultDefs)
        m_resultDefs = query.resultFieldDefs();
    const std::vector<std::pair<int, int>> *copied = columns(*m_resultDefs);
    if (!copied || !RowAppender::canAppend(target, *copied)
        || !query.mapsStraight(*m_resultDefs, target.fieldDefs(), *copied))
        return false;
    const int read = readOpened(query, transactionOf(session, m_kind), [&] {
        RowAppender rows(target);
        return query.fetchMappedInto(rows, *m_resultDefs, *copied, m_result.trimTrailingBlanks());
    });
    m_open = true;
    m_rowsReadInto = read;
    m_rowsAffected = read;
    return true;
}

// Shares the rows of one result among several targets, one per run of neighbouring rows with equal
// keys. A key that comes back later in the result asks targetOf again, so the query should order
// its rows by the key columns. As in openInto, false comes before any row is read.
bool ServerQuery::openGroupsInto(TBaseDatabaseDataModule &session, const QStringList &keyColumns,
                                 const FieldDefs &targetDefs, const GroupTarget &targetOf, const CopiedColumns &columns,
                                 RowsPerKey rowsPerKey)
{
    close();
    DatabaseQuery &query = prepare(session);
    if (!m_resultDefs)
        m_resultDefs = query.resultFieldDefs();
    const FieldDefs &resultDefs = *m_resultDefs;
    const std::vector<std::pair<int, int>> *copied = columns(resultDefs);
    if (!copied || !query.mapsStraight(resultDefs, targetDefs, *copied))
        return false;
    std::vector<int> keys;
    for (const QString &name : keyColumns) {
        const int column = resultDefs.indexOf(name);
        if (column < 0 || isTextType(resultDefs.at(column).type) || resultDefs.at(column).type == ftDataSet)
            return false;
        keys.push_back(column);
    }
    const auto keyOfRow = [&](QVariantList &key) {
        key.clear();
        for (const int column : keys)
            key << query.heldValue(resultDefs, column);
    };
    const int read = readOpened(query, transactionOf(session, m_kind), [&] {
        int rowsRead = 0;
        QVariantList key;
        QVariantList next;
        // Compares the row the cursor stands on with the key the group began with; key must
        // therefore stay unchanged until the group ends.
        const std::function<bool()> sameKey = [&]() {
            keyOfRow(next);
            return next == key;
        };
        // The next row of the same key, if any, asks targetOf() again, which finds the row written before it.
        const std::function<bool()> firstOnly = [] { return false; };
        const std::function<bool()> &writtenWhile = rowsPerKey == RowsPerKey::First ? firstOnly : sameKey;
        // With keys 5, 5, 8 and no target for 5, the inner loop counts two rows, stops on 8, and
        // the outer loop asks for a target for 8. Each pass must leave the cursor on the first
        // unread row, or rows would be skipped or read twice.
        while (!query.eof()) {
            keyOfRow(key);
            std::optional<RowAppender> rows;
            if (targetOf(key, rows)) {
                rowsRead += query.fetchMappedInto(*rows, resultDefs, *copied, m_result.trimTrailingBlanks(), writtenWhile);
                continue;
            }
            // The rows of a key without a target are only counted.
            do {
                ++rowsRead;
                query.next();
            } while (!query.eof() && sameKey());
        }
        return rowsRead;
    });
    m_open = true;
    m_rowsReadInto = read;
    m_rowsAffected = read;
    return true;
}

void ServerQuery::setWrites(const TableDecl &table)
{
    // The word up to the first space decides. Anything but insert or update leaves m_writes null,
    // and execute then checks no links.
    const QString verb = m_sql.trimmed().section(u' ', 0, 0);
    const bool insert = verb.compare(QStringLiteral("insert"), Qt::CaseInsensitive) == 0;
    m_writesUpdate = verb.compare(QStringLiteral("update"), Qt::CaseInsensitive) == 0;
    m_writes = insert || m_writesUpdate ? &table : nullptr;
    m_linksFoundBy = m_writesUpdate ? linksFoundByOf(table, m_sql) : QStringList();
}

// Takes over the other query's declaration whatever the verb of this text. The table is only
// pointed at, so it must outlive this query, and the next new text drops it again.
void ServerQuery::setWritesAs(const ServerQuery &update)
{
    m_writes = update.m_writes;
    m_writesUpdate = update.m_writesUpdate;
    m_linksFoundBy = update.m_linksFoundBy;
}

// False when there is no declared table, no agency column, no parameter of its name, or a null
// value, so that execute then checks the links beforehand.
bool ServerQuery::findsByOwnAgency(qint64 agencyNo) const
{
    const ColumnDecl *agency = m_writes ? m_writes->agencyColumn() : nullptr;
    const Param *param = agency ? m_params.findParam(agency->columnName()) : nullptr;
    return param && !param->isNull() && param->value().toLongLong() == agencyNo;
}

void ServerQuery::execute(TBaseDatabaseDataModule &session)
{
    close();
    // A link the update only finds its row by is checked after it, and only when it found no row.
    const bool checkFoundByAfter = !m_linksFoundBy.isEmpty() && findsByOwnAgency(session.AgencyNo());
    if (m_writes) {
        FbAttachment *attachment = session.DBConnection();
        if (!attachment)
            throw EVelorDatabaseException(QStringLiteral("Database Connection Not Assigned"));
        // Runs before the statement and in the same transaction, so a check that raises keeps the
        // write from being executed. Links left for later are named in the last argument.
        LinkedRows::check(*attachment, transactionOf(session, m_kind), *m_writes, m_writesUpdate, m_params,
                          session.AgencyNo(), &m_linkChecks, checkFoundByAfter ? m_linksFoundBy : QStringList());
    }
    DatabaseQuery &query = prepare(session);
    query.execute(transactionOf(session, m_kind));
    m_rowsAffected = query.statement().rowsAffected();
    // An update that touched a row needs no further check of the links it was found by. With no
    // row touched, those deferred links are checked now.
    if (checkFoundByAfter && m_rowsAffected == 0)
        LinkedRows::checkOnly(*session.DBConnection(), transactionOf(session, m_kind), *m_writes, m_params,
                              session.AgencyNo(), &m_linkChecks, m_linksFoundBy);
}

void ServerQuery::close()
{
    // The result keeps its fields for the next run of the same statement, without rows.
    if (m_open && m_resultShaped && m_result.isActive() && !m_result.isEmpty())
        emptyDataSet(m_result);
    else if (!m_resultShaped)
        m_result.close();
    // The counts go with the run, so a caller must read them before the next open, execute or
    // close.
    m_open = false;
    m_rowsReadInto = 0;
    m_rowsAffected = 0;
}

void ServerQuery::unbind()
{
    // close() may keep the fields for another run; here the statement itself goes, so the result
    // is closed as well and its shape forgotten.
    close();
    m_result.close();
    m_resultShaped = false;
    m_linkChecks.clear();
    shelveStatement();
    m_preparedOn = nullptr;
    m_resultDefs.reset();
    m_markerParams.clear();
    m_markerParamsVersion.reset();
}

void ServerQuery::shelveStatement()
{
    if (!m_statement)
        return;
    // The shelf is held weakly and may be gone. The statement goes back with the serial and schema
    // generation it was prepared under, so these must be read before they are reset below; without
    // a shelf the statement is simply destroyed.
    if (const std::shared_ptr<PreparedStatementShelf> shelf = m_shelf.lock())
        shelf->put(m_preparedSerial, m_preparedGeneration, std::move(m_statement));
    m_statement.reset();
    m_shelf.reset();
    m_preparedGeneration.reset();
}
