// Loading and saving one invoice through the invoice server module, against the same statements
// run through the bare Firebird OO API. The invoice has 10 bookings, each with 4 segments, 2 agent
// rows, 3 user-defined values and 3 tax details. The save changes one column of every booking,
// segment, agent row, user-defined value and tax detail (the invoice row stays as it is), so that
// the city pairs of every booking are rebuilt and the invoice row is touched as after any save.
//
// The statements of the baseline are those the module ran: one load and one save run first with
// the debug log keeping information lines, which name each statement's text and its values. The
// baseline replays them, every value sent as text for the server to convert, reading every row
// the way the module reads them, prepared once before the timing (the least the bare API needs).
// Timed runs of the module keep the log at priority 1, as a workstation does. Ends with the lines
//   "ratio invoice_load: <module/bare API, statements prepared once>"
//   "ratio invoice_save: <module/bare API, statements prepared once>"
//
// The database is made anew in a temporary folder on each run.

#include "bareattachment.h"
#include "benchreport.h"
#include "benchsession.h"

#include "data/currency.h"
#include "data/databasecreator.h"
#include "data/dataset/dataset.h"
#include "data/dataset/params.h"
#include "data/debuglog.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbnamedparameters.h"
#include "data/firebird/fbscript.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/tdatabaseinfo.h"
#include "data/tibdatabasedatamodule.h"
#include "data/userpermissions.h"
#include "features/accounting/server/tdmserverinvoice.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QTemporaryDir>

#include <firebird/Interface.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr qint64 Agency = 1;
constexpr int Bookings = 10;
constexpr int Segments = 4;
constexpr int Agents = 2;
constexpr int UDIDs = 3;
constexpr int Taxes = 3;

QString &databasePath()
{
    static QString path;
    return path;
}

// ---------------------------------------------------------------------------
// The module side

/// A logged-in session of the agency.
struct Session : BenchSession
{
    Session()
        : BenchSession(QStringLiteral("invoiceloadsave"), databasePath(), Agency)
    {
    }
};

/// A cursor on the nested rows `name` of `parent`'s current row.
std::unique_ptr<DataSet> nested(DataSet &parent, const char *name)
{
    auto cursor = std::make_unique<DataSet>();
    cursor->setDataSetField(&parent.fieldByName(QLatin1String(name)));
    return cursor;
}

void set(DataSet &rows, const char *field, const QVariant &value)
{
    rows.fieldByName(QLatin1String(field)).setValue(value);
}

void appendRow(DataSet &rows, std::initializer_list<std::pair<const char *, QVariant>> values)
{
    rows.append();
    for (const auto &[field, value] : values)
        set(rows, field, value);
    rows.post();
}

void load(TdmServerInvoice &module, DataSet &packet, qint64 invoiceNo)
{
    Params params = module.GetProviderParams();
    params.paramByName(QStringLiteral("RecNo")).setValue(invoiceNo);
    module.GetRecords(params, packet);
}

QVariant cents(qint64 value)
{
    return QVariant::fromValue(Currency::fromCents(value));
}

/// The invoice of the benchmark, saved through the module as a new record; answers its key.
qint64 createInvoice(TdmServerInvoice &module)
{
    DataSet rows;
    Params params = module.GetProviderParams();
    module.GetRecords(params, rows);
    appendRow(rows, {{"InvoiceNo", -1},
                     {"IssueDate", QDate(2026, 3, 1)},
                     {"InvoiceNumber", 1001},
                     {"Branch_LinkNo", 1},
                     {"InvoiceType_LinkCode", "S"},
                     {"Client_LinkNo", 101},
                     {"PayStatus_LinkCode", "O"}});
    qint64 temporary = -2;
    auto bookings = nested(rows, "BookingQuery");
    for (int b = 1; b <= Bookings; ++b) {
        const qint64 bookingNo = temporary--;
        appendRow(*bookings, {{"BookingNo", bookingNo},
                              {"Invoice_LinkNo", -1},
                              {"Vendor_LinkNo", 102},
                              {"IndexNo", b},
                              {"SubmitTo_LinkCode", "A"},
                              {"StartingTicketNo", QString::number(1000000000 + b)},
                              {"ClientPayStatus_LinkCode", "O"},
                              {"VendorPayStatus_LinkCode", "O"},
                              {"TotalFare", cents(100000 + b)},
                              {"PassengerName", QStringLiteral("TRAVELER/NUMBER%1").arg(b)}});
        auto segments = nested(*bookings, "SegmentQuery");
        for (int s = 1; s <= Segments; ++s)
            appendRow(*segments, {{"SegmentNo", temporary--},
                                  {"Booking_LinkNo", bookingNo},
                                  {"IndexNo", s},
                                  {"Airline", "SK"},
                                  {"FlightNo", QString::number(100 + s)},
                                  {"DepartCity", s % 2 ? "OSL" : "LIS"},
                                  {"ArriveCity", s % 2 ? "LIS" : "OSL"},
                                  {"Fare", cents(25000)}});
        auto agents = nested(*bookings, "AgentBkgQuery");
        for (int a = 1; a <= Agents; ++a)
            appendRow(*agents, {{"AgentBkgNo", temporary--},
                                {"Booking_LinkNo", bookingNo},
                                {"Agent_LinkNo", 103},
                                {"AgentStatus_LinkCode", a == 1 ? "I" : "O"},
                                {"IndexNo", a},
                                {"Amount", cents(1500)},
                                {"Rate", 500}});
        auto udids = nested(*bookings, "UDIDQuery");
        for (int u = 1; u <= UDIDs; ++u)
            appendRow(*udids, {{"UDIDNo", u}, {"Booking_LinkNo", bookingNo}, {"UDID", QStringLiteral("VALUE %1").arg(u)}});
        auto taxes = nested(*bookings, "TaxDetailQuery");
        const char *codes[Taxes] = {"US", "XF", "ZP"};
        for (int t = 0; t < Taxes; ++t)
            appendRow(*taxes,
                      {{"RecNo", temporary--}, {"Booking_LinkNo", bookingNo}, {"Code", codes[t]}, {"Amount", cents(560)}});
    }
    DataSet delta;
    delta.loadDelta(rows);
    return module.ApplyUpdates(delta);
}

/// Changes one column of every booking, segment, agent row, user-defined value and tax detail.
void changeEveryRow(DataSet &packet, int round)
{
    const QString mark = round % 2 ? QStringLiteral("A") : QStringLiteral("B");
    packet.first();
    auto bookings = nested(packet, "BookingQuery");
    const std::pair<const char *, const char *> columns[] = {
        {"SegmentQuery", "FareBasis"},
        {"AgentBkgQuery", "Remarks"},
        {"UDIDQuery", "UDID"},
        {"TaxDetailQuery", "Code"},
    };
    for (bookings->first(); !bookings->eof(); bookings->next()) {
        bookings->edit();
        set(*bookings, "PassengerDept", QStringLiteral("Dept ") + mark);
        bookings->post();
        for (const auto &[name, column] : columns) {
            auto rows = nested(*bookings, name);
            for (rows->first(); !rows->eof(); rows->next()) {
                rows->edit();
                set(*rows, column, QStringLiteral("X") + mark);
                rows->post();
            }
        }
    }
}

// ---------------------------------------------------------------------------
// The statements the module ran, read from its log lines

struct Statement
{
    std::string sql;                 ///< positional form
    std::vector<std::string> values; ///< by marker, as text
    std::vector<bool> nulls;
};

struct Capture
{
    bool active = false;
    std::vector<Statement> *target = nullptr;
    QString sql;      ///< the named form of the statement being collected
    QString params;   ///< its values line
};

Capture &capture()
{
    static Capture state;
    return state;
}

std::vector<Statement> &loadStatements()
{
    static std::vector<Statement> list;
    return list;
}

std::vector<Statement> &saveStatements()
{
    static std::vector<Statement> list;
    return list;
}

/// A logged date or time (the C locale's short form) in the form the server reads; other text as it is.
QString serverText(const QString &logged)
{
    const QLocale c = QLocale::c();
    const QDateTime dateTime = c.toDateTime(logged, QLocale::ShortFormat);
    if (dateTime.isValid())
        return dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QDate date = c.toDate(logged, QLocale::ShortFormat);
    if (date.isValid())
        return date.toString(Qt::ISODate);
    return logged;
}

/// The value of each parameter name in a "Name [Params] A=1, B=x" line, in the order of `names`.
QMap<QString, QString> parseValues(const QString &line, const QStringList &names)
{
    QMap<QString, QString> values;
    const qsizetype start = line.indexOf(QStringLiteral(" [Params] "));
    if (start < 0)
        return values;
    const QString text = line.mid(start + 10);
    qsizetype position = 0;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString head = names.at(i) + u'=';
        if (!text.mid(position).startsWith(head, Qt::CaseInsensitive))
            throw std::runtime_error("unexpected values line: " + line.toStdString());
        position += head.size();
        qsizetype end = text.size();
        if (i + 1 < names.size()) {
            end = text.indexOf(QStringLiteral(", ") + names.at(i + 1) + u'=', position, Qt::CaseInsensitive);
            if (end < 0)
                throw std::runtime_error("unexpected values line: " + line.toStdString());
        }
        values.insert(names.at(i).toUpper(), text.mid(position, end - position));
        position = end + 2;
    }
    return values;
}

void finishStatement()
{
    Capture &state = capture();
    if (state.sql.isEmpty() || !state.target)
        return;
    const FbNamedParameters parsed = FbNamedParameters::parse(state.sql);
    const QMap<QString, QString> values = parseValues(state.params, parsed.names());
    Statement statement;
    statement.sql = parsed.sql().toStdString();
    for (const QString &name : parsed.markerNames()) {
        const QString value = values.value(name.toUpper(), QStringLiteral("<NULL>"));
        if (value.startsWith(QStringLiteral("BlobSize")))
            throw std::runtime_error("a blob value cannot be replayed: " + statement.sql);
        // The values the log hides: the benchmark's invoice stores none in the columns the statements write.
        const bool isNull = value == u"<NULL>" || value == u"<XXXX>";
        statement.nulls.push_back(isNull);
        statement.values.push_back(isNull ? std::string() : serverText(value).toStdString());
    }
    state.target->push_back(std::move(statement));
    state.sql.clear();
    state.params.clear();
}

void listen(const QString &line)
{
    Capture &state = capture();
    if (!state.active)
        return;
    if (const qsizetype sql = line.indexOf(QStringLiteral("\n[SQL] ")); sql >= 0) {
        finishStatement();
        state.sql = line.mid(sql + 7);
    } else if (line.contains(QStringLiteral(" [Params] ")) && !state.sql.isEmpty() && state.params.isEmpty()) {
        state.params = line;
    }
}

/// One load and one save with the log keeping every statement, collected for the baseline.
void captureStatements(qint64 invoiceNo)
{
    Session session;
    TdmServerInvoice module;
    module.SetDatabaseDM(&session.module);
    DebugLog().SetLogPriority(0);
    DebugLog().RegisterListener(&listen);
    Capture &state = capture();
    state.active = true;
    DataSet packet;
    state.target = &loadStatements();
    load(module, packet, invoiceNo);
    finishStatement();
    changeEveryRow(packet, 0);
    DataSet delta;
    delta.loadDelta(packet);
    state.target = &saveStatements();
    module.ApplyUpdates(delta);
    finishStatement();
    state.active = false;
    DebugLog().RegisterListener(&listen, true);
    DebugLog().SetLogPriority(1);
    std::printf("Captured %zu load and %zu save statements\n", loadStatements().size(), saveStatements().size());
}

qint64 &invoiceNo()
{
    static qint64 key = 0;
    return key;
}

void BM_ModuleLoad(benchmark::State &state)
{
    Session session;
    TdmServerInvoice module;
    module.SetDatabaseDM(&session.module);
    int rows = 0;
    for (auto _ : state) {
        DataSet packet;
        load(module, packet, invoiceNo());
        rows = nested(packet, "BookingQuery")->recordCount();
        benchmark::DoNotOptimize(&packet);
    }
    state.counters["bookings"] = rows;
}

void BM_ModuleSave(benchmark::State &state)
{
    Session session;
    TdmServerInvoice module;
    module.SetDatabaseDM(&session.module);
    DataSet packet;
    load(module, packet, invoiceNo());
    int round = 1;
    for (auto _ : state) {
        state.PauseTiming();
        changeEveryRow(packet, round++);
        DataSet delta;
        delta.loadDelta(packet);
        state.ResumeTiming();
        module.ApplyUpdates(delta);
        state.PauseTiming();
        packet.mergeChangeLog();
        state.ResumeTiming();
    }
}

// ---------------------------------------------------------------------------
// The baseline: the client library's interfaces and nothing of ours

struct Bare
{
    Firebird::IMaster *master = Firebird::fb_get_master_interface();
    Firebird::IStatus *rawStatus = master->getStatus();
    Firebird::ThrowStatusWrapper status{rawStatus};
    Firebird::IAttachment *attachment = nullptr;

    Bare()
        : attachment(bareAttach(status, databasePath()))
    {
    }
    ~Bare()
    {
        attachment->detach(&status);
        rawStatus->dispose();
    }

    Firebird::ITransaction *start(bool readOnly)
    {
        using namespace Firebird;
        IXpbBuilder *tpb = master->getUtilInterface()->getXpbBuilder(&status, IXpbBuilder::TPB, nullptr, 0);
        tpb->insertTag(&status, readOnly ? isc_tpb_read : isc_tpb_write);
        tpb->insertTag(&status, isc_tpb_read_committed);
        tpb->insertTag(&status, isc_tpb_rec_version);
        if (!readOnly)
            tpb->insertTag(&status, isc_tpb_nowait);
        ITransaction *transaction =
            attachment->startTransaction(&status, tpb->getBufferLength(&status), tpb->getBuffer(&status));
        tpb->dispose();
        return transaction;
    }

    /// One statement prepared with its values bound, ready to run again and again.
    struct Prepared
    {
        Firebird::IStatement *statement = nullptr;
        Firebird::IMessageMetadata *inMeta = nullptr;
        Firebird::IMessageMetadata *outMeta = nullptr;
        std::vector<unsigned char> input;
        std::vector<unsigned char> buffer;
        std::vector<unsigned> offsets, nullOffsets, types, lengths;
        bool isSelect = false;
    };

    /// Prepares `statement` once, as a module that keeps its connection keeps its statements prepared.
    Prepared prepare(Firebird::ITransaction *transaction, const Statement &statement)
    {
        using namespace Firebird;
        Prepared prepared;
        prepared.statement = attachment->prepare(&status, transaction, 0, statement.sql.c_str(), 3,
                                                 IStatement::PREPARE_PREFETCH_METADATA);
        // Every value goes as text; the server converts it to the parameter's type.
        IMessageMetadata *described = prepared.statement->getInputMetadata(&status);
        IMetadataBuilder *builder = described->getBuilder(&status);
        const unsigned inputs = described->getCount(&status);
        for (unsigned i = 0; i < inputs; ++i) {
            builder->setType(&status, i, SQL_VARYING + 1);
            builder->setLength(&status, i, unsigned(std::max<size_t>(statement.values[i].size(), 1)));
            if (described->getType(&status, i) != SQL_VARYING && described->getType(&status, i) != SQL_TEXT)
                builder->setCharSet(&status, i, 0);
        }
        prepared.inMeta = builder->getMetadata(&status);
        builder->release();
        described->release();
        prepared.input.resize(prepared.inMeta->getMessageLength(&status));
        for (unsigned i = 0; i < inputs; ++i) {
            auto *value = reinterpret_cast<paramvary *>(prepared.input.data() + prepared.inMeta->getOffset(&status, i));
            value->vary_length = ISC_USHORT(statement.values[i].size());
            std::memcpy(value->vary_string, statement.values[i].data(), statement.values[i].size());
            *reinterpret_cast<short *>(prepared.input.data() + prepared.inMeta->getNullOffset(&status, i)) =
                statement.nulls[i] ? -1 : 0;
        }
        prepared.isSelect = prepared.statement->getType(&status) == isc_info_sql_stmt_select;
        if (prepared.isSelect) {
            IMessageMetadata *meta = prepared.statement->getOutputMetadata(&status);
            prepared.outMeta = meta;
            prepared.buffer.resize(meta->getMessageLength(&status));
            const unsigned columns = meta->getCount(&status);
            for (unsigned i = 0; i < columns; ++i) {
                prepared.offsets.push_back(meta->getOffset(&status, i));
                prepared.nullOffsets.push_back(meta->getNullOffset(&status, i));
                prepared.types.push_back(meta->getType(&status, i) & ~1u);
                prepared.lengths.push_back(meta->getLength(&status, i));
            }
        }
        return prepared;
    }

    void release(Prepared &prepared)
    {
        if (prepared.outMeta)
            prepared.outMeta->release();
        prepared.inMeta->release();
        prepared.statement->free(&status);
    }

    std::vector<Prepared> prepareAll(const std::vector<Statement> &statements)
    {
        Firebird::ITransaction *transaction = start(true);
        std::vector<Prepared> prepared;
        for (const Statement &statement : statements)
            prepared.push_back(prepare(transaction, statement));
        transaction->commit(&status);
        return prepared;
    }

    /// Runs one prepared statement, reading every row and every blob it answers; answers the rows.
    size_t run(Firebird::ITransaction *transaction, Prepared &prepared)
    {
        using namespace Firebird;
        if (!prepared.isSelect) {
            prepared.statement->execute(&status, transaction, prepared.inMeta, prepared.input.data(), nullptr,
                                        nullptr);
            return 0;
        }
        const size_t columns = prepared.types.size();
        IResultSet *cursor = prepared.statement->openCursor(&status, transaction, prepared.inMeta,
                                                            prepared.input.data(), prepared.outMeta, 0);
        std::vector<std::vector<std::string>> values;
        const unsigned char *data = prepared.buffer.data();
        while (cursor->fetchNext(&status, prepared.buffer.data()) == IStatus::RESULT_OK) {
            std::vector<std::string> row(columns);
            for (size_t i = 0; i < columns; ++i) {
                if (*reinterpret_cast<const short *>(data + prepared.nullOffsets[i]) != 0)
                    continue;
                if (prepared.types[i] == SQL_VARYING) {
                    const auto *text = reinterpret_cast<const paramvary *>(data + prepared.offsets[i]);
                    row[i].assign(reinterpret_cast<const char *>(text->vary_string), text->vary_length);
                } else if (prepared.types[i] == SQL_BLOB) {
                    ISC_QUAD id;
                    std::memcpy(&id, data + prepared.offsets[i], sizeof id);
                    IBlob *blob = attachment->openBlob(&status, transaction, &id, 0, nullptr);
                    char chunk[16384];
                    unsigned got = 0;
                    int result;
                    while ((result = blob->getSegment(&status, sizeof chunk, chunk, &got)) == IStatus::RESULT_OK
                           || result == IStatus::RESULT_SEGMENT)
                        row[i].append(chunk, got);
                    blob->close(&status);
                } else {
                    row[i].assign(reinterpret_cast<const char *>(data + prepared.offsets[i]), prepared.lengths[i]);
                }
            }
            values.push_back(std::move(row));
        }
        cursor->close(&status);
        benchmark::DoNotOptimize(values.data());
        return values.size();
    }
};

/// Runs `statements` in one transaction per iteration: prepared once before the timing (`preparedOnce`),
/// or prepared, run and freed in every iteration, as a request that starts from the statements' text.
void runBare(benchmark::State &state, const std::vector<Statement> &statements, bool readOnly, bool preparedOnce)
{
    Bare bare;
    std::vector<Bare::Prepared> kept;
    if (preparedOnce)
        kept = bare.prepareAll(statements);
    size_t rows = 0;
    for (auto _ : state) {
        Firebird::ITransaction *transaction = bare.start(readOnly);
        rows = 0;
        if (preparedOnce) {
            for (Bare::Prepared &statement : kept)
                rows += bare.run(transaction, statement);
        } else {
            for (const Statement &statement : statements) {
                Bare::Prepared prepared = bare.prepare(transaction, statement);
                rows += bare.run(transaction, prepared);
                bare.release(prepared);
            }
        }
        transaction->commit(&bare.status);
    }
    for (Bare::Prepared &statement : kept)
        bare.release(statement);
    state.counters["statements"] = double(statements.size());
    state.counters["rows"] = double(rows);
}

void BM_BareLoadPrepared(benchmark::State &state)
{
    runBare(state, loadStatements(), true, true);
}

void BM_BareSavePrepared(benchmark::State &state)
{
    runBare(state, saveStatements(), false, true);
}

BENCHMARK(BM_ModuleLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLoadPrepared)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModuleSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSavePrepared)->Unit(benchmark::kMillisecond);

/// A new database from the schema scripts with the client, vendor and agent the invoice names.
void prepareDatabase(const QString &folder)
{
    const QStringList scripts = DatabaseCreator::schemaScripts(DatabaseCreator::defaultSchemaFolder());
    if (scripts.isEmpty())
        throw std::runtime_error("no schema scripts found");
    databasePath() = folder + QStringLiteral("/invoiceloadsave.fdb");
    FbConnectOptions options;
    options.user = QStringLiteral("SYSDBA");
    options.forcedWrites = false;
    FbAttachment attachment;
    attachment.create(databasePath(), options);
    for (const QString &script : scripts)
        FbScript::run(attachment, script);
    FbScript::run(attachment,
                  QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values "
                                 "(101, 'C', 'Northwind Travel Group', 1);\n"
                                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values "
                                 "(102, 'V', 'Sky Air', 1);\n"
                                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values "
                                 "(103, 'A', 'Bob Agent', 1);\ncommit;\n"));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Dates in the log lines the baseline is read from are in the C locale's short form.
    QLocale::setDefault(QLocale::c());
    if (!BenchReport::start(argc, argv))
        return 1;
    QTemporaryDir folder;
    try {
        if (!folder.isValid())
            throw std::runtime_error("cannot make a temporary folder");
        prepareDatabase(folder.path());
        {
            Session session;
            TdmServerInvoice module;
            module.SetDatabaseDM(&session.module);
            invoiceNo() = createInvoice(module);
        }
        captureStatements(invoiceNo());
    } catch (const std::exception &error) {
        const auto *own = dynamic_cast<const Exception *>(&error);
        std::fprintf(stderr, "Cannot prepare the benchmark: %s\n",
                     own ? qPrintable(own->message()) : error.what());
        return 1;
    }
    BenchReport::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printRatio("invoice_load", "BM_ModuleLoad", "BM_BareLoadPrepared");
    reporter.printRatio("invoice_save", "BM_ModuleSave", "BM_BareSavePrepared");
    return 0;
}
