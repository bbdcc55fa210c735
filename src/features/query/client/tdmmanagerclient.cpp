/*
 * Gives the manager windows access to the query module that runs in this process, and prepares the
 * datasets it delivers for display. Calls are forwarded to that module: most accessors do nothing
 * or return an empty answer without it, while the calls that run queries or return SQL insist on
 * it through servedModule(). The level datasets get their events when they are asked for, and
 * these events also fetch the remaining rows as they arrive. The text methods at the end put
 * display handlers on fields, which turn stored keys, amounts and memos into what a grid shows.
 */
#include "features/query/client/tdmmanagerclient.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/rowsource.h"
#include "features/query/sql/sqlgenerator.h"
#include "features/query/sql/tcollist.h"
#include "platform/exception.h"
#include "remote/remotemethodcatalogue.h"
#include "util/lookuplist.h"
#include "util/stringfuncs.h"

#include <QCoreApplication>

namespace {

/// The busy cursor the windows registered; used on the user-interface thread only.
TdmManagerClient::BusyCursor &scrollCursor()
{
    // Shared by all managers, since the scroll handlers on the datasets capture no client.
    static TdmManagerClient::BusyCursor cursor;
    return cursor;
}

void showScrollCursor(bool busy)
{
    // Without a registered cursor, scrolling goes on with no sign of being busy.
    if (scrollCursor())
        scrollCursor()(busy);
}

/// The bytes of a stored memo, as the converter reads them.
QByteArray storedMemoBytes(const Field &field)
{
    // Bytes are passed on as stored; a memo held as text is turned into UTF-8 first.
    const QVariant value = field.value();
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray();
    return value.toString().toUtf8();
}

} // namespace

TdmManagerClient::TdmManagerClient(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDSProvider(ParamDMAppServerClient)
{
}

TdmManagerClient::~TdmManagerClient() = default;

void TdmManagerClient::SetColumnCatalogue(const ColCatalogueSettings &settings, bool lumrSegVisible)
{
    m_catalogue = settings;
    m_lumrSegVisible = lumrSegVisible;
}

// --- the server module -----------------------------------------------------------

TdmManagerServer *TdmManagerClient::ManagerServer() const
{
    // The cast gives null both when there is no local server and when the local one is of another
    // class. The callers have to handle null.
    return dynamic_cast<TdmManagerServer *>(LocalAppServer());
}

// Used by operations that can't be left out silently. A local manager server is taken first; with
// a remote connection the call is reported as not served, under the class and method name. The
// remaining case is left to localAppServerAs.
TdmManagerServer &TdmManagerClient::servedModule(const char *method)
{
    if (TdmManagerServer *server = ManagerServer())
        return *server;
    if (RemoteAppServer() || !RemoteWebAppServer().isEmpty())
        RemoteMethodCatalogue::raiseNotServed(LocalAppServerClientClass() + u'.' + QLatin1String(method));
    return localAppServerAs<TdmManagerServer>(QLatin1String(method), "TdmManagerServer");
}

TdmManagerServer::TRunningQueryEvent TdmManagerClient::OnQueryAfterOpen() const
{
    const TdmManagerServer *server = ManagerServer();
    return server ? server->OnQueryAfterOpen() : TdmManagerServer::TRunningQueryEvent{};
}

void TdmManagerClient::SetOnQueryAfterOpen(TdmManagerServer::TRunningQueryEvent handler)
{
    // A handler set while there is no local module is dropped and not kept for later, so it has to
    // be set once the module exists.
    if (TdmManagerServer *server = ManagerServer())
        server->SetOnQueryAfterOpen(std::move(handler));
}

void TdmManagerClient::SetOnQueryDone(TdmManagerServer::TRunningQueryEvent handler)
{
    if (TdmManagerServer *server = ManagerServer())
        server->SetOnQueryDone(std::move(handler));
}

bool TdmManagerClient::IsQueryDone() const
{
    const TdmManagerServer *server = ManagerServer();
    // No module counts as done, so a caller waiting for the query has nothing to wait for.
    return !server || server->IsQueryDone();
}

void TdmManagerClient::SetIsQueryDone(bool done)
{
    if (TdmManagerServer *server = ManagerServer())
        server->SetIsQueryDone(done);
}

QString TdmManagerClient::Level1Filter() const
{
    const TdmManagerServer *server = ManagerServer();
    return server ? server->Level1Filter() : QString();
}

void TdmManagerClient::SetLevel1Filter(const QString &text)
{
    if (TdmManagerServer *server = ManagerServer())
        server->SetLevel1Filter(text);
}

QByteArray *TdmManagerClient::FilesLevel1() const
{
    TdmManagerServer *server = ManagerServer();
    // Hands out the module's own buffer, not a copy. Changes through the pointer reach the module
    // directly, and the pointer is good only as long as the module lives. The same holds for the
    // other pointers returned by these accessors.
    return server ? &server->FilesLevel1() : nullptr;
}

QByteArray *TdmManagerClient::FilesLevel2() const
{
    TdmManagerServer *server = ManagerServer();
    return server ? &server->FilesLevel2() : nullptr;
}

QList<QByteArray> *TdmManagerClient::FilesLevel3() const
{
    TdmManagerServer *server = ManagerServer();
    return server ? &server->FilesLevel3() : nullptr;
}

QStringList *TdmManagerClient::MergeToQuery() const
{
    TdmManagerServer *server = ManagerServer();
    return server ? &server->MergeToQuery() : nullptr;
}

std::unique_ptr<ManagerSqlBuffer> TdmManagerClient::SqlBufferOf(TManagerQueryBuffer &filter) const
{
    Q_UNUSED(filter);
    // With null from here, AppendToMergeQuery throws for a filter that isn't a ManagerSqlBuffer
    // itself.
    return nullptr;
}

bool TdmManagerClient::AppendToMergeQuery(TManagerQueryBuffer &filter, const TColList *columns) const
{
    auto *sqlFilter = dynamic_cast<ManagerSqlBuffer *>(&filter);
    // A builder is asked for only when the filter can't build SQL itself. It is owned here, as
    // sqlFilter points into it until BuildSQL has finished.
    const std::unique_ptr<ManagerSqlBuffer> builder = sqlFilter ? nullptr : SqlBufferOf(filter);
    if (builder)
        sqlFilter = builder.get();
    if (!sqlFilter)
        throw Exception(QStringLiteral("The manager's filter builds no SQL"));
    TKSPlusSQLGenerator g;
    g.OriginalManagerType = filter.GetMyManagerType();
    QStringList sql;
    sqlFilter->BuildSQL(g, &sql, false, columns, false);
    // Can be judged only after BuildSQL has worked with the generator, which starts out fresh. A
    // nonzero TopXClientSales keeps the SQL out of the merge list and makes the answer false.
    const bool mergeable = g.TopXClientSales == 0;
    QStringList *merge = MergeToQuery();
    if (mergeable && merge)
        merge->append(sql);
    // Tells whether the SQL may be merged, not whether it was added: without a local module the
    // answer can be true although there is no list to append to.
    return mergeable;
}

TColList *TdmManagerClient::ColumnList() const
{
    TdmManagerServer *server = ManagerServer();
    return server ? &server->ColumnList() : nullptr;
}

DataSet &TdmManagerClient::dsLevel1()
{
    TdmManagerServer *server = ManagerServer();
    // Without a local module, all three levels answer with the main query dataset.
    DataSet &dataset = server ? server->qLevel1().Rows() : GetMainQueryDataset();
    // Done at each access because the dataset behind a level can change. Attaching again does no
    // harm, as events that are already set are left alone.
    AttachQueryEvents(dataset);
    return dataset;
}

DataSet &TdmManagerClient::dsLevel2()
{
    TdmManagerServer *server = ManagerServer();
    DataSet &dataset = server ? server->CurrentL2Dataset() : GetMainQueryDataset();
    AttachQueryEvents(dataset);
    return dataset;
}

DataSet &TdmManagerClient::dsLevel3()
{
    TdmManagerServer *server = ManagerServer();
    DataSet &dataset = server ? server->CurrentL3Dataset() : GetMainQueryDataset();
    AttachQueryEvents(dataset);
    return dataset;
}

// --- operations ------------------------------------------------------------------

QString TdmManagerClient::GetSQL(const DataSet &dataset)
{
    // Goes through servedModule(), so a missing module is reported; CancelQuery below has nothing
    // to cancel then and just returns.
    return servedModule("GetSQL").GetSQL(dataset);
}

void TdmManagerClient::CancelQuery()
{
    if (TdmManagerServer *server = ManagerServer())
        server->CancelQuery();
}

void TdmManagerClient::GenComments(QStringList *lines)
{
    if (TdmManagerServer *server = ManagerServer())
        server->GenComments(lines);
}

void TdmManagerClient::LoadStreams(const QList<QByteArray> &streams)
{
    if (TdmManagerServer *server = ManagerServer())
        server->LoadStreams(streams);
}

void TdmManagerClient::UpdateCurrentL2DatasetFromFilter()
{
    if (TdmManagerServer *server = ManagerServer())
        server->UpdateCurrentL2DatasetFromFilter();
}

void TdmManagerClient::UpdateCurrentL3DatasetFromFilter()
{
    if (TdmManagerServer *server = ManagerServer())
        server->UpdateCurrentL3DatasetFromFilter();
}

void TdmManagerClient::ProcessCount(DataSet &dataset, TTabLevel tabLevel)
{
    servedModule("ProcessCount").ProcessCount(dataset, tabLevel);
}

void TdmManagerClient::ReinitializeColumnList()
{
    if (TdmManagerServer *server = ManagerServer())
        server->ReinitializeColumnList();
}

void TdmManagerClient::RunLevel1Query()
{
    // Cleared before the run, so that a query that throws doesn't leave the flag of an earlier one
    // standing.
    m_isTopXInUse = false;
    servedModule("RunLevel1Query").RunLevel1Query();
    m_isTopXInUse = false;
}

void TdmManagerClient::RunLevel2Query()
{
    m_isTopXInUse = false;
    TdmManagerServer &server = servedModule("RunLevel2Query");
    server.RunLevel2Query();
    // Read after the run, so that the flag belongs to the query just executed. Level 1 and
    // BuildAndRunDataset leave it false instead of asking the module.
    m_isTopXInUse = server.IsTopXInUse();
}

void TdmManagerClient::RunLevel3Query()
{
    m_isTopXInUse = false;
    TdmManagerServer &server = servedModule("RunLevel3Query");
    server.RunLevel3Query();
    m_isTopXInUse = server.IsTopXInUse();
}

void TdmManagerClient::BuildAndRunDataset(DataSet &dataset, TColList *columns)
{
    m_isTopXInUse = false;
    servedModule("BuildAndRunDataset").BuildAndRunDataset(dataset, columns);
    m_isTopXInUse = false;
}

// --- dataset events ------------------------------------------------------------------

void TdmManagerClient::SetScrollCursor(BusyCursor cursor)
{
    scrollCursor() = std::move(cursor);
}

const TdmManagerClient::BusyCursor &TdmManagerClient::ScrollCursor()
{
    return scrollCursor();
}

void TdmManagerClient::AttachQueryEvents(DataSet &dataset)
{
    // The after-open event stands for both open events: if a dataset already has one, its
    // before-open event isn't touched either. The scroll events are tested one by one.
    if (!dataset.afterOpen()) {
        dataset.setBeforeOpen([this](DataSet &opening) { BeforeQueryOpen(opening); });
        dataset.setAfterOpen([this](DataSet &opened) {
            // The query is marked as done before the hook runs, so the hook already sees the
            // finished state. Fetching the remaining rows starts last.
            SetIsQueryDone(true);
            AfterQueryOpen(opened);
            ReadRestAsItComes(opened);
        });
    }
    if (!dataset.beforeScroll()) {
        dataset.setBeforeScroll([](DataSet &moving) {
            // The busy cursor isn't shown when the move starts while bof or eof is set, or while
            // controls are disabled, as in loops that walk through the rows without display.
            if (!moving.eof() && !moving.bof() && !moving.controlsDisabled())
                showScrollCursor(true);
        });
    }
    if (!dataset.afterScroll()) {
        dataset.setAfterScroll([](DataSet &moved) {
            if (!moved.controlsDisabled())
                showScrollCursor(false);
        });
    }
}

// Fetches the rest of a result packet by packet, without making the user wait. Each time the
// source reports that it is ready, one packet is read and the handler is set again, until the
// dataset has no pending source.
void TdmManagerClient::ReadRestAsItComes(DataSet &dataset)
{
    RowSource *source = dataset.pendingRowSource();
    if (!source)
        return;
    // The handler may be called after this object is gone, so it holds only a weak reference to
    // m_alive and tests that before it touches the dataset. Comparing the source keeps a handler
    // of an earlier opening from reading into a newer one.
    source->setReadyHandler([this, alive = std::weak_ptr<int>(m_alive), &dataset, source] {
        // The handler lives in the source: it runs only while the source feeds the dataset.
        if (alive.expired() || dataset.pendingRowSource() != source)
            return;
        // During an edit, or after a failure (raised again where the rest is asked for), the rest waits.
        if (dataset.state() != DataSetState::Browse)
            return;
        try {
            dataset.getNextPacket();
        } catch (const std::exception &) {
            return;
        }
        // Asks the dataset for its source again, because the packet just read may have been the
        // last one.
        ReadRestAsItComes(dataset);
    });
}

void TdmManagerClient::AfterQueryOpen(DataSet &dataset)
{
    Q_UNUSED(dataset);
}

void TdmManagerClient::BeforeQueryOpen(DataSet &dataset)
{
    Q_UNUSED(dataset);
}

// --- display texts -------------------------------------------------------------------

bool TdmManagerClient::IsEmptyValue(const Field &field)
{
    // A zero is not empty: its text is "0", so a field holding it still goes through its display
    // handler.
    return field.isNull() || field.asString().isEmpty();
}

void TdmManagerClient::SetTextOf(DataSet &dataset, const QString &fieldName, Field::GetTextHandler handler)
{
    // A column missing from the dataset is passed over, so one set of calls can serve queries that
    // deliver different columns.
    if (Field *field = dataset.findField(fieldName))
        field->setOnGetText(std::move(handler));
}

QString TdmManagerClient::Word(const char *text)
{
    return QCoreApplication::translate("TdmManagerClient", text);
}

QString TdmManagerClient::MemoLine(const QString &text)
{
    // The lines (ending at CR LF, LF or CR) trimmed and joined by two spaces, empty ones left out; no line
    // is read once the joined text with its trailing two spaces is longer than shown. A longer text ends in "...".
    QString line;
    // Leaves room for the two spaces that follow the last part.
    line.reserve(MemoLength + 2);
    const QStringView all(text);
    qsizetype start = 0;
    // With the lines "a", an empty one, " b " and "c", the line grows to "a", two spaces, "b", two
    // spaces, "c" and two more spaces, which are cut off after the loop.
    while (line.size() <= MemoLength) {
        qsizetype end = start;
        while (end < all.size() && all.at(end) != u'\n' && all.at(end) != u'\r')
            ++end;
        const QStringView part = all.sliced(start, end - start).trimmed();
        if (!part.isEmpty()) {
            line += part;
            line += QLatin1String("  ");
        }
        if (end >= all.size())
            break;
        // Steps over one line break, taking CR LF as one. If the text ends with a break, start
        // equals its length; the next pass then finds an empty part and leaves the loop.
        start = end + (all.at(end) == u'\r' && end + 1 < all.size() && all.at(end + 1) == u'\n' ? 2 : 1);
    }
    line.chop(line.isEmpty() ? 0 : 2);
    // The cut keeps the total at exactly MemoLength characters, dots included.
    if (line.size() > MemoLength)
        return line.left(MemoLength - 3) + QStringLiteral("...");
    return line;
}

void TdmManagerClient::BranchText(DataSet &dataset, const QString &fieldName)
{
    Field *field = dataset.findField(fieldName);
    if (!field)
        return;
    field->setOnGetText([this](const Field &sender, QString &text, bool) {
        // The text is cleared first, so an empty field, a missing list or an unknown number shows
        // as blank. Number 12 with the list text "Centre" shows as "[12] Centre". The list is
        // looked up at display time, so one set later takes effect without attaching again.
        text.clear();
        if (IsEmptyValue(sender) || !m_branches)
            return;
        const qint64 number = sender.asLargeInt();
        const qsizetype i = m_branches->indexOfObject(number);
        if (i >= 0)
            text = u'[' + QString::number(number) + QStringLiteral("] ") + m_branches->text(i);
    });
}

void TdmManagerClient::PartnerSegmentText(DataSet &dataset, const QString &fieldName)
{
    Field *field = dataset.findField(fieldName);
    if (!field)
        return;
    field->setOnGetText([this](const Field &sender, QString &text, bool) {
        text.clear();
        const LookupList *numbers = GetLumrSegNoItemList();
        if (IsEmptyValue(sender) || !numbers)
            return;
        // Two lists run in parallel: the key is found in the number list, and the same position
        // gives the name in the other. They must therefore be kept in the same order.
        const qsizetype i = numbers->indexOfObject(sender.asLargeInt());
        if (i < 0)
            return;
        // The name list may be absent or shorter. The number is then shown in its brackets with no
        // name behind it.
        const QString name = m_lumrSegItemList && i < m_lumrSegItemList->count() ? m_lumrSegItemList->text(i) : QString();
        text = u'[' + numbers->text(i) + QStringLiteral("]  ") + name;
    });
}

void TdmManagerClient::AmountText(DataSet &dataset, const QString &fieldName)
{
    Field *field = dataset.findField(fieldName);
    if (!field)
        return;
    field->setOnGetText([](const Field &sender, QString &text, bool) {
        // An empty field stays blank, while a stored zero is formatted as an amount.
        text = IsEmptyValue(sender) ? QString() : StringFuncs::FormatCents(sender.asAmount().toCents());
    });
}

void TdmManagerClient::RegionText(DataSet &dataset, const QString &fieldName)
{
    Field *field = dataset.findField(fieldName);
    if (!field)
        return;
    field->setOnGetText([this](const Field &sender, QString &text, bool) {
        text.clear();
        if (IsEmptyValue(sender) || !m_regionsList)
            return;
        // A key that isn't in the list leaves the text blank, so the bare number is never shown.
        const qsizetype i = m_regionsList->indexOfObject(sender.asLargeInt());
        if (i >= 0)
            text = m_regionsList->text(i);
    });
}

// Goes through the fields present at the time of the call, so it has to run once the dataset has
// its fields. Only blob fields get the handler; a null memo shows as blank.
void TdmManagerClient::MemoTexts(DataSet &dataset)
{
    for (int i = 0; i < dataset.fieldCount(); ++i) {
        Field &field = dataset.field(i);
        if (!isBlobType(field.dataType()))
            continue;
        field.setOnGetText([](const Field &sender, QString &text, bool) {
            text = sender.isNull() ? QString() : MemoLine(sender.asString());
        });
    }
}

void TdmManagerClient::RichTextMemoTexts(DataSet &dataset)
{
    // The converter is chosen now and copied into each handler. Setting another one later has no
    // effect on these fields until this method is called again.
    const ManagerMemoText::Converter converter =
        m_memoConverter ? m_memoConverter : ManagerMemoText::DefaultConverter();
    for (int i = 0; i < dataset.fieldCount(); ++i) {
        Field &field = dataset.field(i);
        if (!isBlobType(field.dataType()))
            continue;
        field.setOnGetText([converter](const Field &sender, QString &text, bool) {
            // Converts the stored bytes to plain text before MemoLine joins and shortens it;
            // cutting first could split the markup. A null memo doesn't reach the converter.
            text = sender.isNull() ? QString() : MemoLine(converter(storedMemoBytes(sender)));
        });
    }
}
