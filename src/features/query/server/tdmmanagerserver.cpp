/*
 * Turns a manager's saved filters into SQL, opens the result and counts its rows. A run loads the
 * level's filter streams, lets the builder fill a generator, and has BuildDatasetSQL write the
 * final text from that generator into a ManagerQuery. OpenManagedQuery then reads the rows, either
 * directly or on another thread while OnQueryAfterOpen waits. A top-X filter takes a further step:
 * its rows are copied into a client dataset, and the query behind it is closed. Row counts travel
 * in the datasets' tags. The loaded streams, the level-1 flag and the running-fetch pointers are
 * shared state, so runs must follow one another.
 */
#include "features/query/server/tdmmanagerserver.h"

#include "features/query/server/managerqueryparams.h"

#include "data/databasequery.h"
#include "data/dataset/bookmark.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "data/firebird/evelordatabaseexception.h"
#include "data/firebird/fbattachment.h"
#include "data/preparedstatementshelf.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/tdmbasedatabaseconnection.h"
#include "features/query/server/keyonlycount.h"
#include "features/query/server/managersqlbuild.h"
#include "features/query/server/topkeycopy.h"
#include "features/query/sql/tcollist.h"
#include "platform/exception.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

// The name serves twice, as ":AGENCY" in the count conditions and as the key in the parameter map,
// and both must stay the same.
const QString AgencyParam = QStringLiteral("AGENCY");

// The statement as the debug log shows it. A statement that deciphers card numbers compares them with the
// digits typed into the filter: then no quoted value of it is written.
QString loggedSQL(const QString &sql)
{
    // Only a statement that names the card key parameter is masked; the others are logged as they
    // are.
    if (!sql.contains(u':' + ManagerQueryParams::CardKey))
        return sql;
    // A doubled quote belongs to the literal, so 'O''Neil' is matched as one value and becomes
    // '***' as a whole.
    static const QRegularExpression literal(QStringLiteral("'(?:[^']|'')*'"));
    QString shown = sql;
    return shown.replace(literal, QStringLiteral("'***'"));
}

// Keeps the dataset's position and its controls quiet while it is walked.
class WalkGuard
{
public:
    // The bookmark is taken while the dataset still stands on the caller's row, so the guard must
    // be created before the first move.
    explicit WalkGuard(DataSet &dataset) : m_dataset(dataset), m_mark(dataset.bookmark())
    {
        m_dataset.disableControls();
    }
    ~WalkGuard()
    {
        // The position is restored while the controls are still disabled, so they wake up on the
        // old row and not on the last one walked.
        if (m_dataset.bookmarkValid(m_mark))
            m_dataset.gotoBookmark(m_mark);
        m_dataset.enableControls();
    }
    // A copy would move the dataset back and enable its controls a second time.
    WalkGuard(const WalkGuard &) = delete;
    WalkGuard &operator=(const WalkGuard &) = delete;

private:
    DataSet &m_dataset;
    Bookmark m_mark;
};

// Matches a line that holds nothing but the word, whatever its case and outer blanks; a line
// "UNION ALL" does not match.
bool isUnionLine(const QString &line)
{
    return line.trimmed().compare(QStringLiteral("UNION"), Qt::CaseInsensitive) == 0;
}

} // namespace

namespace ManagerResults {

// Steps forward at most `rows` times and then asks whether the end was reached, so a huge result
// costs no more than that many moves. With rows = 2 and two rows left, the second step passes the
// last row and the answer is true; with three left, it lands on the last row and the answer is
// false.
bool DataSetHasAtMost(DataSet &dataset, int rows)
{
    // A closed dataset answers false, unlike an open empty one.
    if (!dataset.isActive())
        return false;
    if (dataset.isEmpty())
        return true;
    WalkGuard guard(dataset);
    for (int moved = 0; moved < rows && !dataset.eof(); ++moved)
        dataset.next();
    return dataset.eof();
}

// Depth first, a parent ahead of its nested sets. The search in the list also ends the recursion
// when a dataset turns up twice, and a dataset with disabled controls hides everything nested
// below it.
void DataSetWithNested(std::vector<DataSet *> &list, DataSet &dataset)
{
    if (dataset.controlsDisabled() || std::find(list.cbegin(), list.cend(), &dataset) != list.cend())
        return;
    list.push_back(&dataset);
    for (DataSet *nested : dataset.nestedDataSets())
        DataSetWithNested(list, *nested);
}

} // namespace ManagerResults

// Both current pointers start on the plain query rows; the queries are declared ahead of the
// pointers in the class, so they already exist here.
TdmManagerServer::TdmManagerServer()
    : m_currentL2(&m_qLevel2.Rows()), m_currentL3(&m_qLevel3.Rows())
{
    m_cdsLevel2.setName(QStringLiteral("cdsLevel2"));
    m_cdsLevel3.setName(QStringLiteral("cdsLevel3"));
}

TdmManagerServer::~TdmManagerServer()
{
    // Order matters: no new background run can begin without this handler, CancelQuery then waits
    // for a running fetch, and only after that is the done handler dropped, because the fetch
    // calls it as it ends.
    m_onQueryAfterOpen = nullptr;
    CancelQuery();
    m_onQueryDone = nullptr;
    // A level-1 result still being read gives its connection hold back while the module is whole.
    m_qLevel1.Close();
    CleanUpTempFiles();
}

// --- state ---------------------------------------------------------------------

TColList &TdmManagerServer::ColumnList()
{
    // Created on first use, since CreateColumnList is pure virtual here and cannot be called from
    // this class's constructor.
    if (!m_columnList)
        m_columnList = CreateColumnList();
    return *m_columnList;
}

ManagerSqlBuffer &TdmManagerServer::QueryBuffer()
{
    if (!m_queryBuffer)
        m_queryBuffer = CreateQueryBuffer();
    return *m_queryBuffer;
}

// Passing false changes nothing. Passing true only makes IsQueryDone answer true; it neither stops
// the fetch nor clears the pointers that CancelQuery uses.
void TdmManagerServer::SetIsQueryDone(bool done)
{
    if (done)
        m_runningQuery.store(nullptr);
}

void TdmManagerServer::CleanUpTempFiles()
{
    m_filesLevel1.clear();
    m_filesLevel2.clear();
    m_filesLevel3.clear();
    m_mergeToQuery.clear();
}

QString TdmManagerServer::MainAlias()
{
    return ColumnList().GetPrefixForTable(GetMainTableName());
}

// The forks are created once. A flag records this because an empty list is a valid answer and
// would otherwise be asked for again. m_forkOrder holds plain pointers into m_queryForks, which
// owns the forks and must not change afterwards.
const std::vector<const TQueryFork *> &TdmManagerServer::QueryForks()
{
    if (!m_forksCreated) {
        CreateQueryForks(m_queryForks);
        m_forkOrder.clear();
        for (const auto &fork : m_queryForks)
            m_forkOrder.push_back(fork.get());
        m_forksCreated = true;
    }
    return m_forkOrder;
}

// Compares addresses, not names. Null for the client datasets, which is how the callers tell a
// top-X copy from a dataset with a statement of its own.
ManagerQuery *TdmManagerServer::QueryOf(const DataSet &dataset)
{
    for (ManagerQuery *query : {&m_qLevel1, &m_qLevel2, &m_qLevel3, &m_fetchCountQuery, &m_countQuery}) {
        if (&query->Rows() == &dataset)
            return query;
    }
    return nullptr;
}

QString TdmManagerServer::GetSQL(const DataSet &dataset) const
{
    for (const ManagerQuery *query : {&m_qLevel1, &m_qLevel2, &m_qLevel3, &m_fetchCountQuery, &m_countQuery}) {
        if (&query->Rows() == &dataset)
            return query->SQL().join(u'\n');
    }
    return {};
}

// --- streams -----------------------------------------------------------------

void TdmManagerServer::AddDialogStream(const QByteArray &stream)
{
    m_dialogStreams.append(stream);
    // Read once now, so that a stream that cannot be read fails before any SQL is built.
    CreateQueryBuffer()->LoadFromStream(stream);
}

void TdmManagerServer::LoadStreams(const QList<QByteArray> &streams)
{
    m_dialogStreams.clear();
    for (const QByteArray &stream : streams)
        AddDialogStream(stream);
}

// Each stream is read again into a fresh buffer, so nothing of one filter reaches the summary of
// the next.
void TdmManagerServer::GenComments(QStringList *lines)
{
    if (lines)
        lines->clear();
    for (const QByteArray &stream : std::as_const(m_dialogStreams)) {
        const std::unique_ptr<ManagerSqlBuffer> buffer = CreateQueryBuffer();
        buffer->LoadFromStream(stream);
        // The number comes from the lines already there: an empty list gives "1. ", a list of one
        // gives "2. ".
        if (lines)
            lines->append(QString::number(lines->size() + 1) + QStringLiteral(". ") + buffer->SummarizeStr(true));
    }
}

// The answer is also stored, so IsTopXInUse describes the buffer examined last.
bool TdmManagerServer::UsesClientDataSet(TManagerQueryBuffer &buffer)
{
    m_isTopXInUse = buffer.TopXInUse();
    return m_isTopXInUse;
}

// A top-X filter is shown from the client copy, any other from the query itself. Run this before
// opening level 2, because the opening code chooses its path by the dataset it is handed.
void TdmManagerServer::UpdateCurrentL2DatasetFromFilter()
{
    const std::unique_ptr<ManagerSqlBuffer> buffer = CreateQueryBuffer();
    buffer->LoadFromStream(m_filesLevel2);
    m_currentL2 = UsesClientDataSet(*buffer) ? &m_cdsLevel2 : &m_qLevel2.Rows();
}

void TdmManagerServer::UpdateCurrentL3DatasetFromFilter()
{
    m_currentL3 = &m_qLevel3.Rows();
    // Only a single filter can use the top-X copy; with none or several, the query's own rows are
    // current.
    if (m_filesLevel3.size() != 1)
        return;
    const std::unique_ptr<ManagerSqlBuffer> buffer = CreateQueryBuffer();
    buffer->LoadFromStream(m_filesLevel3.constFirst());
    if (UsesClientDataSet(*buffer))
        m_currentL3 = &m_cdsLevel3;
}

// --- building ----------------------------------------------------------------

void TdmManagerServer::BuildSQLFromStreams(TKSPlusSQLGenerator &g, QStringList &sql, TColList *columns)
{
    // With no stream loaded, neither the generator nor `sql` is touched.
    if (m_dialogStreams.isEmpty())
        return;
    ManagerSQL::LevelBuild build;
    build.makeBuffer = [this] { return CreateQueryBuffer(); };
    build.forks = QueryForks();
    build.mainAlias = MainAlias();
    build.columns = columns;
    build.isLevel1 = m_isLevel1;
    {
        // UseUnionAll is asked with a fresh buffer into which no filter was loaded; the buffer and
        // the lines are dropped right after the answer.
        const std::unique_ptr<ManagerSqlBuffer> buffer = CreateQueryBuffer();
        QStringList lines;
        build.unionAll = UseUnionAll(*buffer, lines);
    }
    build.prepareGenerator = [this](TManagerQueryBuffer &buffer, TKSPlusSQLGenerator &generator) {
        PrepareGenerator(buffer, generator);
    };
    ManagerSQL::BuildSQLFromStreams(g, sql, m_dialogStreams, build);
}

// Replaces whatever streams were loaded with this single one, which stays loaded afterwards.
void TdmManagerServer::BuildLevelSQL(TKSPlusSQLGenerator &g, QStringList &sql, const QByteArray &stream,
                                     TColList *columns)
{
    m_dialogStreams.clear();
    AddDialogStream(stream);
    BuildSQLFromStreams(g, sql, columns);
}

// Uses the module's shared buffer and empties the loaded streams. With the alias P the added
// condition reads "P.AGENCY_LINKNO=:AGENCY", whose value OpenManagedQuery binds.
void TdmManagerServer::BuildLevelCountSQL(QStringList &sql, const QByteArray &stream)
{
    m_dialogStreams.clear();
    QueryBuffer().LoadFromStream(stream);
    QueryBuffer().BuildCountSQL(sql, MainAlias() + QStringLiteral(".AGENCY_LINKNO=:") + AgencyParam);
}

// Follows the steps of a run without opening anything. `sql` is cleared only once the level has
// been built, so a failure before that leaves the caller's text alone.
void TdmManagerServer::BuildLevelStatement(TTabLevel level, QStringList &sql)
{
    TKSPlusSQLGenerator g;
    PrepareRun(g);
    TColList *columns = &ColumnList();
    PrepareColumnList(columns);
    if (PassColumnsToGenerator())
        g.ColListPreview = columns;
    // Receives the text of the level build, but the result is written from the generator that the
    // same build has filled.
    QStringList levelSQL;
    switch (level) {
    case ptLevel1:
        // BuildSQLFromStreams copies this flag into the build, so it must be set during the call
        // and reset on both ways out; left set, it would mark a later level-2 or level-3 build as
        // level 1.
        m_isLevel1 = true;
        try {
            BuildLevelSQL(g, levelSQL, m_filesLevel1, columns);
        } catch (...) {
            m_isLevel1 = false;
            throw;
        }
        m_isLevel1 = false;
        break;
    case ptLevel2:
        BuildLevelSQL(g, levelSQL, m_filesLevel2, columns);
        break;
    case ptLevel3:
        // The default filter is stored in the list, so after this call level 3 holds one filter
        // and later runs use it.
        if (m_filesLevel3.isEmpty()) {
            const std::unique_ptr<ManagerSqlBuffer> buffer = CreateQueryBuffer();
            buffer->Reset();
            buffer->ProcessMyLogin();
            m_filesLevel3.append(buffer->SaveToStream());
        }
        LoadStreams(m_filesLevel3);
        try {
            BuildSQLFromStreams(g, levelSQL, columns);
        } catch (...) {
            m_dialogStreams.clear();
            throw;
        }
        m_dialogStreams.clear();
        break;
    default:
        throw Exception(QStringLiteral("No statement belongs to this query level."));
    }
    sql.clear();
    BuildDatasetSQL(g, columns, sql);
}

void TdmManagerServer::PrepareRun(TKSPlusSQLGenerator &g)
{
    g.OriginalManagerType = GetOriginalManagerType();
    g.ManagerOverride = GetManagerOverride();
}

// Must come after the level build, because the final text is written from what that build left in
// `g`. The text the build put into the query is replaced, and the tag is reset so that an earlier
// count does not outlive its rows.
void TdmManagerServer::PrepareDatasetSQL(ManagerQuery &query, TKSPlusSQLGenerator &g, TColList *columns)
{
    if (PassColumnsToGenerator())
        g.ColListPreview = columns;
    query.Close();
    query.Rows().setTag(0);
    query.SQL().clear();
    BuildDatasetSQL(g, columns, query.SQL());
}

// --- running -----------------------------------------------------------------

void TdmManagerServer::RunLevel1Query()
{
    BuildAndRunDataset(m_qLevel1.Rows(), &ColumnList());
}

void TdmManagerServer::RunLevel2Query()
{
    UpdateCurrentL2DatasetFromFilter();
    BuildAndRunDataset(CurrentL2Dataset(), &ColumnList());
}

void TdmManagerServer::RunLevel3Query()
{
    if (m_filesLevel3.isEmpty()) {
        // An empty list runs the manager's default filter.
        const std::unique_ptr<ManagerSqlBuffer> buffer = CreateQueryBuffer();
        buffer->Reset();
        buffer->ProcessMyLogin();
        m_filesLevel3.append(buffer->SaveToStream());
    }
    LoadStreams(m_filesLevel3);
    UpdateCurrentL3DatasetFromFilter();
    try {
        // The loaded streams are dropped after the run, whether it succeeds or throws.
        BuildAndRunL3Dataset(CurrentL3Dataset(), &ColumnList());
    } catch (...) {
        m_dialogStreams.clear();
        throw;
    }
    m_dialogStreams.clear();
}

// Recognises the target by its address. The level-1 rows take the level-1 filter, while the client
// dataset and the other queries take the level-2 filter.
void TdmManagerServer::BuildAndRunDataset(DataSet &dataset, TColList *columns)
{
    TKSPlusSQLGenerator g;
    PrepareRun(g);
    PrepareColumnList(columns);
    if (&dataset == &m_qLevel1.Rows()) {
        m_isLevel1 = true;
        try {
            BuildLevelSQL(g, m_qLevel1.SQL(), m_filesLevel1, columns);
        } catch (...) {
            m_isLevel1 = false;
            throw;
        }
        m_isLevel1 = false;
    } else if (&dataset == &m_cdsLevel2) {
        // The index of the previous result goes before the new rows come, as it may name columns
        // that the new result lacks.
        m_cdsLevel2.close();
        m_cdsLevel2.clearIndexDefs();
        m_cdsLevel2.setIndexFieldNames({});
        // The client dataset has no statement of its own; the text goes to the level-2 query that
        // feeds it.
        BuildLevelSQL(g, m_qLevel2.SQL(), m_filesLevel2, columns);
        // packetRecords carries the top-X limit to OpenIntoClientDataSet: a limit of 10 is passed
        // on as 10, and 0 becomes -1, which means no limit there.
        m_cdsLevel2.setPacketRecords(g.TopXClientSales > 0 ? g.TopXClientSales : -1);
    } else if (ManagerQuery *query = QueryOf(dataset)) {
        BuildLevelSQL(g, query->SQL(), m_filesLevel2, columns);
    }
    OpenDataset(dataset, g, columns);
    // Only possible after opening, since RebuildSortIndex adds no index to a closed dataset.
    if (&dataset == &m_cdsLevel2 && columns)
        RebuildSortIndex(m_cdsLevel2, *columns);
}

// Expects the level-3 streams to be loaded already, which RunLevel3Query does before choosing the
// dataset.
void TdmManagerServer::BuildAndRunL3Dataset(DataSet &dataset, TColList *columns)
{
    TKSPlusSQLGenerator g;
    if (PassColumnsToGenerator())
        g.ColListPreview = columns;
    PrepareRun(g);
    PrepareColumnList(columns);
    if (&dataset == &m_cdsLevel3) {
        m_cdsLevel3.close();
        m_cdsLevel3.clearIndexDefs();
        m_cdsLevel3.setIndexFieldNames({});
        BuildSQLFromStreams(g, m_qLevel3.SQL(), columns);
        m_cdsLevel3.setPacketRecords(g.TopXClientSales > 0 ? g.TopXClientSales : -1);
    } else {
        BuildSQLFromStreams(g, m_qLevel3.SQL(), columns);
    }
    OpenDataset(dataset, g, columns);
    if (&dataset == &m_cdsLevel3 && columns)
        RebuildSortIndex(m_cdsLevel3, *columns);
}

// A dataset that is neither one of the queries nor one of the two client copies is left alone.
void TdmManagerServer::OpenDataset(DataSet &dataset, TKSPlusSQLGenerator &g, TColList *columns)
{
    if (ManagerQuery *query = QueryOf(dataset)) {
        PrepareDatasetSQL(*query, g, columns);
        ManagerFetch::Options options;
        // A level-1 result shows its first rows while the rest is read.
        options.stream = query == &m_qLevel1;
        OpenManagedQuery(*query, options);
    } else if (&dataset == &m_cdsLevel2) {
        PrepareDatasetSQL(m_qLevel2, g, columns);
        OpenIntoClientDataSet(m_qLevel2, m_cdsLevel2);
    } else if (&dataset == &m_cdsLevel3) {
        PrepareDatasetSQL(m_qLevel3, g, columns);
        OpenIntoClientDataSet(m_qLevel3, m_cdsLevel3);
    }
}

// Reads the query, copies its rows into `cds` and closes the query on every way out, so the copy
// is all that remains open.
void TdmManagerServer::OpenIntoClientDataSet(ManagerQuery &query, DataSet &cds)
{
    const int topKeys = cds.packetRecords();
    try {
        // Only the rows of the first keys are read: the copy keeps no more.
        // The top clients' sales column (SUM(B.TOTALFARE), which Firebird names SUM): clients
        // whose sales equal the last one's are ties and stay in the result.
        const QString salesColumn = QStringLiteral("SUM");
        ManagerFetch::Options options;
        if (topKeys > 0) {
            options.keyColumn = GetKeyFieldName();
            options.keyLimit = topKeys;
            options.tieColumn = salesColumn;
        }
        OpenManagedQuery(query, options);
        qint64 count = 0;
        // A cancelled read leaves the query closed: nothing is copied and the tag becomes 0.
        if (query.IsOpen()) {
            ManagerResults::CopyTopKeys(query.Rows(), cds, GetKeyFieldName(), topKeys,
                                        [this](FieldDef &def) { AdjustCopyFieldDef(def); }, salesColumn);
            count = cds.recordCount();
        }
        cds.setTag(count);
    } catch (...) {
        query.Close();
        throw;
    }
    query.Close();
}

// Sorts the client copy by up to four chosen columns. For A ascending and B descending, the index
// fields are "A;B", the descending ones "B" and the case-insensitive ones "A;B". Without a first
// sort column no index is made.
void TdmManagerServer::RebuildSortIndex(DataSet &cds, TColList &columns)
{
    cds.clearIndexDefs();
    cds.setIndexFieldNames({});
    if (!columns.GetSortByColItem(0) || !cds.isActive())
        return;
    QStringList fields;
    QStringList caseInsensitive;
    QStringList descending;
    for (int i = 0; i < 4; ++i) {
        const TColItem *item = columns.GetSortByColItem(i);
        // An empty sort position is skipped, and the later ones move up.
        if (!item)
            continue;
        fields << item->FieldAlias;
        caseInsensitive << item->FieldAlias;
        if (!columns.GetSortColItemAsc(i))
            descending << item->FieldAlias;
    }
    cds.addIndex(QStringLiteral("IDX"), fields.join(u';'), {}, descending.join(u';'), caseInsensitive.join(u';'));
    cds.setIndexName(QStringLiteral("IDX"));
}

void TdmManagerServer::OpenManagedQuery(ManagerQuery &query)
{
    OpenManagedQuery(query, {});
}

// All reading passes through here. The query is closed first and opens again only if the read
// succeeds, so callers check IsOpen to notice a cancelled run.
void TdmManagerServer::OpenManagedQuery(ManagerQuery &query, const ManagerFetch::Options &options)
{
    query.Close();
    // Lasts until this method returns; a streamed result needs a second hold, taken below.
    ConnectionHold hold(*this, Name() + QStringLiteral(":") + query.Name());
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    FbAttachment *attachment = session.DBConnection();
    if (!attachment)
        throw EVelorDatabaseException(QStringLiteral("Database Connection Not Assigned"));
    QVariantMap params;
    params.insert(AgencyParam, session.AgencyNo());
    // Bound only where a card-number condition names it; as bytes, so a log of the
    // statement's parameters shows its size alone.
    params.insert(ManagerQueryParams::CardKey, session.CipherKeyString().toLatin1());
    const QString sql = query.SQL().join(u'\n');
    // Asked first, so that the log text is not put together when the log would not keep it.
    if (LogKeeps(0)) {
        // The card key is never written to the log; the agency is the one value worth reading there.
        LogDebug(QStringLiteral("Running ") + Name() + u' ' + query.Name() + QStringLiteral("\r\n[SQL] ")
                     + loggedSQL(sql),
                 0);
        LogDebug(query.Name() + QStringLiteral(" [Params] ") + AgencyParam + u'='
                     + QString::number(session.AgencyNo()),
                 0);
    }
    ManagerFetch::Options read = options;
    read.centsColumns = CentsColumns(ColumnList());
    if (options.stream) {
        auto stream = std::make_unique<ManagerStream>(*attachment, sql, params, read.centsColumns);
        // Must precede RunRead, because the stream needs its statement before it starts.
        KeepStreamStatement(*stream, session, *attachment, sql);
        // The reference stays valid after the pointer is moved into the row source, as the stream
        // object itself does not move.
        ManagerStream &started = *stream;
        if (!RunRead(started, query, *attachment, [&started] {
                started.start();
                started.waitUntilOver(-1);
            }))
            return;
        // The rest is read on this module's connection: it stays held while the rows come.
        started.keepWhileReading(std::make_unique<ConnectionHold>(*this, Name() + QStringLiteral(":") + query.Name()));
        DataSet &rows = query.Rows();
        rows.setFieldDefs(started.structure());
        rows.setRowSource(std::move(stream));
        rows.open();
        return;
    }
    ManagerFetch fetch(*attachment, sql, params, read);
    if (!RunRead(fetch, query, *attachment, [&fetch] { fetch.runHere(); }))
        return;
    // A count brings no rows. The number is put in the tag of an empty dataset with one column,
    // created so that the query counts as open and a finished count can be told from a cancelled
    // one.
    if (options.countOnly) {
        FieldDefs defs;
        defs.add(QStringLiteral("ROWCOUNT"), ftLargeint);
        query.Rows().setFieldDefs(defs);
        query.Rows().createDataSet();
        query.Rows().setTag(fetch.rowCount());
    } else if (fetch.rows()) {
        query.Rows().adoptStructureAndRows(std::move(*fetch.rows()));
    }
}

// Lends the stream a statement already prepared for the same text and arranges its return to the
// shelf. Without a database connection object the stream is left as it was.
void TdmManagerServer::KeepStreamStatement(ManagerStream &stream, TBaseDatabaseDataModule &session,
                                           FbAttachment &attachment, const QString &sql)
{
    TDMBaseDatabaseConnection *connection = session.DatabaseConnection();
    if (!connection)
        return;
    std::unique_ptr<DatabaseQuery> prepared = connection->TakeKeptStatement(sql);
    // Only the last statement is kept: the one of another search is let go, so a run of searches does
    // not crowd the other modules' statements off the connection's shelf.
    if (!m_keptStreamSql.isEmpty() && m_keptStreamSql != sql)
        connection->TakeKeptStatement(m_keptStreamSql).reset();
    m_keptStreamSql = sql;
    const std::shared_ptr<PreparedStatementShelf> &shelf = connection->StatementShelf();
    // The return may happen after the connection has gone, so the shelf is held weakly and the
    // statement is simply destroyed if the shelf no longer exists. Serial and generation are those
    // of the moment of lending, not of the return.
    stream.reuseStatement(std::move(prepared),
                          [kept = std::weak_ptr<PreparedStatementShelf>(shelf), serial = attachment.serial(),
                           generation = shelf->generation()](std::unique_ptr<DatabaseQuery> statement) {
                              if (const std::shared_ptr<PreparedStatementShelf> into = kept.lock())
                                  into->put(serial, generation, std::move(statement));
                          });
}

// With a handler, the read is started in the background and the handler runs on the calling
// thread; without one, readHere does the work at once. Both ways meet at the failure check, so
// errors always surface on the calling thread.
bool TdmManagerServer::RunRead(ManagerRead &read, ManagerQuery &query, FbAttachment &attachment,
                               const std::function<void()> &readHere)
{
    if (m_onQueryAfterOpen) {
        {
            // Set before the read starts, so a cancel from another thread finds the fetch from its
            // first moment.
            std::lock_guard lock(m_runMutex);
            m_runningFetch = &read;
            m_runningAttachment = &attachment;
            m_cancelled = false;
        }
        m_runningQuery.store(&query);
        // Runs on the reading thread and must not lock m_runMutex: endRun and CancelQuery hold
        // that mutex while they wait for the read.
        read.setFinishedHandler([this, &query] {
            ManagerQuery *running = &query;
            // Clears the pointer only if it still names this query. The local copy is needed
            // because a failed exchange overwrites the expected value.
            m_runningQuery.compare_exchange_strong(running, nullptr);
            if (m_onQueryDone)
                m_onQueryDone();
        });
        // Waits for the read and forgets it under the mutex. CancelQuery holds the same mutex
        // during its whole loop, so the fetch and attachment it uses cannot vanish meanwhile.
        const auto endRun = [&] {
            std::lock_guard lock(m_runMutex);
            read.waitUntilOver(-1);
            m_runningFetch = nullptr;
            m_runningAttachment = nullptr;
            m_runningQuery.store(nullptr);
        };
        read.start();
        try {
            m_onQueryAfterOpen();
        } catch (...) {
            // The read belongs to the caller and is destroyed when the exception unwinds, so it
            // must have ended first.
            endRun();
            throw;
        }
        endRun();
    } else {
        readHere();
    }

    if (const std::exception_ptr failure = read.failure()) {
        bool cancelled = false;
        {
            std::lock_guard lock(m_runMutex);
            cancelled = m_cancelled;
        }
        // Only a cancellation requested through CancelQuery ends quietly with false; a
        // cancellation from elsewhere, like any other error, goes on to the caller.
        try {
            std::rethrow_exception(failure);
        } catch (const DatabaseCancelledError &) {
            // A cancelled query stays closed; the caller asked for it.
            if (!cancelled)
                throw;
            return false;
        }
    }
    return true;
}

// Lists the aliases, since these are the names the columns bear in the result.
QStringList TdmManagerServer::CentsColumns(const TColList &columns)
{
    QStringList names;
    for (int i = 0; i < columns.Count(); ++i) {
        const TColItem *item = columns.GetColItems(i);
        if (item->IsIncludedInSql() && item->Unit == MoneyUnit::Cents)
            names << item->FieldAlias;
    }
    return names;
}

void TdmManagerServer::CancelQuery()
{
    std::lock_guard lock(m_runMutex);
    if (!m_runningFetch)
        return;
    // Set before the server is asked, so that the error this causes is recognised as a requested
    // cancel.
    m_cancelled = true;
    // A cancel that finds the statement between two calls to the server does
    // nothing: it is asked again until the fetch has ended.
    while (!m_runningFetch->waitOver()) {
        m_runningAttachment->cancelOperation();
        m_runningFetch->waitUntilOver(20);
    }
    m_runningQuery.store(nullptr);
}

// --- counting ------------------------------------------------------------------

bool TdmManagerServer::DetailColumnIncluded()
{
    TColList &columns = ColumnList();
    for (int i = 0; i < columns.Count(); ++i) {
        const TColItem *item = columns.GetColItems(i);
        if (item->IsIncludedInSql() && IsDetailTable(item->TableName))
            return true;
    }
    return false;
}

// A plain count statement covers one filter. Several filters, or a UNION in the text, can return
// the same key in more than one part, so the keys of the whole query have to be counted.
bool TdmManagerServer::NeedsKeyRowCount(DataSet &dataset)
{
    if (&dataset == &m_qLevel3.Rows() && m_filesLevel3.size() > 1)
        return true;
    const ManagerQuery *query = QueryOf(dataset);
    if (!query)
        return false;
    for (const QString &line : query->SQL()) {
        if (isUnionLine(line))
            return true;
    }
    return false;
}

// Picks the cheapest way that is still right. Detail columns force a walk over the keys whatever
// the size. Otherwise up to 2500 remaining rows are counted locally, while 3000 rows of a query go
// to the server, by its keys or by a count statement. A client copy knows its own number of rows.
void TdmManagerServer::ProcessCount(DataSet &dataset, TTabLevel tabLevel)
{
    if (!dataset.isActive())
        return;
    const bool detail = DetailColumnIncluded();
    if (detail || ManagerResults::DataSetHasAtMost(dataset, CountByIterationLimit)) {
        CountByIteration(dataset, !detail);
        return;
    }
    ManagerQuery *query = QueryOf(dataset);
    if (!query)
        dataset.setTag(dataset.recordCount());
    else if (NeedsKeyRowCount(dataset))
        CountByKeyRows(dataset);
    else if (CanUseCountQuery(dataset))
        CountWithCountQuery(dataset, tabLevel);
    else
        throw Exception(UnableToCount);
}

// Walks the rows only when detail columns are included; otherwise the dataset's record count is
// enough.
void TdmManagerServer::CountByIteration(DataSet &dataset, bool plain)
{
    if (plain && !QueryOf(dataset)) {
        dataset.setTag(dataset.recordCount());
        return;
    }
    if (!DetailColumnIncluded()) {
        dataset.setTag(dataset.recordCount());
        return;
    }
    // Detail columns repeat a main row: the distinct keys are counted.
    QSet<qint64> keys;
    {
        WalkGuard guard(dataset);
        const Field &key = dataset.fieldByName(GetKeyFieldName());
        // Three rows with the keys 7, 7 and 9 give a count of 2.
        for (dataset.first(); !dataset.eof(); dataset.next())
            keys.insert(key.asLargeInt());
    }
    dataset.setTag(keys.size());
}

// Rewrites the dataset's own statement to deliver keys only and counts what it returns, without
// keeping rows.
void TdmManagerServer::CountByKeyRows(DataSet &dataset)
{
    const ManagerQuery *source = QueryOf(dataset);
    if (!source)
        throw Exception(UnableToCount);
    const QString keyColumn = MainAlias() + u'.' + GetKeyFieldName();
    m_fetchCountQuery.SQL() = ManagerResults::KeyOnlyCountSQL(source->SQL(), keyColumn);
    try {
        ManagerFetch::Options options;
        options.countOnly = true;
        OpenManagedQuery(m_fetchCountQuery, options);
        // After a cancel the count query is closed, and the dataset keeps the tag it had.
        if (m_fetchCountQuery.IsOpen())
            dataset.setTag(m_fetchCountQuery.Rows().tag());
    } catch (...) {
        m_fetchCountQuery.Close();
        throw;
    }
    m_fetchCountQuery.Close();
}

// Builds a separate count statement from the level's filter and stores its result in the dataset's
// tag.
void TdmManagerServer::CountWithCountQuery(DataSet &dataset, TTabLevel tabLevel)
{
    QStringList &sql = m_countQuery.SQL();
    sql.clear();
    switch (tabLevel) {
    case ptLevel1:
        BuildLevelCountSQL(sql, m_filesLevel1);
        break;
    case ptLevel2:
        BuildLevelCountSQL(sql, m_filesLevel2);
        break;
    case ptLevel3:
        // Only the first filter is used, because NeedsKeyRowCount sends a list of several to
        // CountByKeyRows. An empty list leaves `sql` empty and takes the fallback below.
        if (!m_filesLevel3.isEmpty()) {
            const std::unique_ptr<ManagerSqlBuffer> buffer = CreateQueryBuffer();
            buffer->LoadFromStream(m_filesLevel3.constFirst());
            buffer->BuildCountSQL(sql, MainAlias() + QStringLiteral(".AGENCY_LINKNO=:") + AgencyParam);
        }
        break;
    default:
        break;
    }
    if (sql.isEmpty()) {
        // No count statement for this level: the keys of the query itself are counted.
        CountByKeyRows(dataset);
        return;
    }
    try {
        OpenManagedQuery(m_countQuery);
        if (m_countQuery.IsOpen()) {
            // The tag stays 0 if the count statement returns no row; otherwise the first column of
            // its first row is added.
            dataset.setTag(0);
            DataSet &rows = m_countQuery.Rows();
            if (!rows.isEmpty()) {
                rows.first();
                dataset.setTag(dataset.tag() + rows.field(0).asLargeInt());
            }
        }
    } catch (...) {
        m_countQuery.Close();
        throw;
    }
    m_countQuery.Close();
}
