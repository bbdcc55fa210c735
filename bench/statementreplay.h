#pragma once

// A server module's load and save measured against the same statements
// through the bare Firebird OO API. One load and one save run first with the
// debug log keeping information lines, which name each statement's text and
// its values (StatementCapture). The baseline replays them (runBare), every
// value sent as text for the server to convert, reading every row (blob
// contents included) the way a module reads them: prepared once before the
// timing, or prepared, run and freed in every iteration.

#include "bareattachment.h"

#include "data/dataset/dataset.h"
#include "data/dataset/params.h"
#include "data/debuglog.h"
#include "data/firebird/fbnamedparameters.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QLocale>
#include <QMap>
#include <QStringList>

#include <functional>

#include <firebird/Interface.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace StatementReplay {

// ---------------------------------------------------------------------------
// The packets a module loads and saves

/// A cursor on the nested rows `name` of `parent`'s current row.
inline std::unique_ptr<DataSet> nested(DataSet &parent, const char *name)
{
    auto cursor = std::make_unique<DataSet>();
    cursor->setDataSetField(&parent.fieldByName(QLatin1String(name)));
    return cursor;
}

inline void set(DataSet &rows, const char *field, const QVariant &value)
{
    rows.fieldByName(QLatin1String(field)).setValue(value);
}

inline void appendRow(DataSet &rows, std::initializer_list<std::pair<const char *, QVariant>> values)
{
    rows.append();
    for (const auto &[field, value] : values)
        set(rows, field, value);
    rows.post();
}

/// A server module of type `Module` on a new logged-in session of type `Session` (a BenchSession).
template <typename Session, typename Module>
struct SessionModule
{
    SessionModule() { module.SetDatabaseDM(&session.module); }

    /// Loads the record `recNo` into `packet`, as a request for one record does.
    void load(DataSet &packet, qint64 recNo)
    {
        Params params = module.GetProviderParams();
        params.paramByName(QStringLiteral("RecNo")).setValue(recNo);
        module.GetRecords(params, packet);
    }

    void save(DataSet &delta) { module.ApplyUpdates(delta); }

    Session session;
    Module module;
};

/// Times the saves of the record `recNo` through `subject` (a SessionModule), each of the changes
/// `change(packet, round)` makes; the record is then read again, as a window does after its save, so
/// that the next save starts from what is stored (a save stamps its row). Only the save is timed.
/// Two saves run before the timing: they prepare the module's statements, which the module then keeps
/// while it holds its connection, as the baseline's are prepared before its timing. Two, because the
/// record may already hold what the first one writes (left so by an earlier run); the second then
/// changes every row, and the timed saves go on from there.
template <typename Subject, typename Change>
void timeSaves(benchmark::State &state, Subject &subject, qint64 recNo, Change change)
{
    DataSet packet;
    subject.load(packet, recNo);
    int round = 1;
    const auto changeInto = [&](DataSet &delta) {
        change(packet, round++);
        delta.loadDelta(packet);
    };
    const auto reload = [&] {
        packet.close();
        subject.load(packet, recNo);
    };
    for (int warmUp = 0; warmUp < 2; ++warmUp) {
        DataSet delta;
        changeInto(delta);
        subject.save(delta);
        reload();
    }
    for (auto _ : state) {
        state.PauseTiming();
        DataSet delta;
        changeInto(delta);
        state.ResumeTiming();
        subject.save(delta);
        state.PauseTiming();
        reload();
        state.ResumeTiming();
    }
}

// ---------------------------------------------------------------------------
// The statements a module ran, read from its log lines

struct Statement
{
    std::string sql;                 ///< positional form
    std::vector<std::string> values; ///< by marker, as text
    std::vector<bool> nulls;
};

namespace Detail {

struct CaptureState
{
    bool active = false;
    std::vector<Statement> *target = nullptr;
    QString sql;      ///< the named form of the statement being collected
    QString params;   ///< its values line
};

inline CaptureState &captureState()
{
    static CaptureState state;
    return state;
}

/// A logged date or time (the C locale's short form) in the form the server reads; other text as it is.
inline QString serverText(const QString &logged)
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

/// Reads the value of each parameter name in a "Name [Params] A=1, B=x" line, in the order of `names`;
/// false when the line names other parameters.
inline bool readValues(const QString &line, const QStringList &names, QMap<QString, QString> &values)
{
    const qsizetype start = line.indexOf(QStringLiteral(" [Params] "));
    if (start < 0)
        return true;
    const QString text = line.mid(start + 10);
    qsizetype position = 0;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString head = names.at(i) + u'=';
        if (!text.mid(position).startsWith(head, Qt::CaseInsensitive))
            return false;
        position += head.size();
        qsizetype end = text.size();
        if (i + 1 < names.size()) {
            end = text.indexOf(QStringLiteral(", ") + names.at(i + 1) + u'=', position, Qt::CaseInsensitive);
            if (end < 0)
                return false;
        }
        values.insert(names.at(i).toUpper(), text.mid(position, end - position));
        position = end + 2;
    }
    return true;
}

/// The value of each parameter name in a "Name [Params] A=1, B=x" line, in the order of `names`.
inline QMap<QString, QString> parseValues(const QString &line, const QStringList &names)
{
    QMap<QString, QString> values;
    if (!readValues(line, names, values))
        throw std::runtime_error("unexpected values line: " + line.toStdString());
    return values;
}

inline void finishStatement()
{
    CaptureState &state = captureState();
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
        // The values the log hides: the benchmarks' records store none in the columns the statements write.
        const bool isNull = value == u"<NULL>" || value == u"<XXXX>";
        statement.nulls.push_back(isNull);
        statement.values.push_back(isNull ? std::string() : serverText(value).toStdString());
    }
    state.target->push_back(std::move(statement));
    state.sql.clear();
    state.params.clear();
}

inline void listen(const QString &line)
{
    CaptureState &state = captureState();
    if (!state.active)
        return;
    // A statement slower than the log's limit is told again at its end, with its values and its time: the
    // log kept it when it started already.
    if (line.contains(QStringLiteral("\r\n[Execution Time] ")))
        return;
    if (const qsizetype sql = line.indexOf(QStringLiteral("\n[SQL] ")); sql >= 0) {
        finishStatement();
        state.sql = line.mid(sql + 7);
    } else if (line.contains(QStringLiteral(" [Params] ")) && !state.sql.isEmpty() && state.params.isEmpty()) {
        // A request's parameters logged after a statement without values of its own belong to the next one.
        QMap<QString, QString> values;
        if (readValues(line, FbNamedParameters::parse(state.sql).names(), values))
            state.params = line;
    }
}

} // namespace Detail

/**
 * While it lives, the debug log keeps information lines and the statements
 * they name are collected into the list given to collectInto(); at its end
 * the log goes back to priority 1, as on a workstation. Dates are read in the
 * C locale's short form: main() sets the C locale as the default first.
 */
class StatementCapture
{
public:
    StatementCapture()
    {
        DebugLog().SetLogPriority(0);
        DebugLog().RegisterListener(&Detail::listen);
        Detail::captureState().active = true;
    }
    ~StatementCapture()
    {
        Detail::captureState().active = false;
        Detail::captureState().target = nullptr;
        DebugLog().RegisterListener(&Detail::listen, true);
        DebugLog().SetLogPriority(1);
    }
    StatementCapture(const StatementCapture &) = delete;
    StatementCapture &operator=(const StatementCapture &) = delete;

    /// The statements logged from now on go to `target`.
    void collectInto(std::vector<Statement> &target) { Detail::captureState().target = &target; }

    /// Adds the statement still being collected to its list.
    void finish() { Detail::finishStatement(); }
};

/// The statements of one load and one save of the benchmark's record.
struct LoadAndSave
{
    std::vector<Statement> load;
    std::vector<Statement> save;
};

inline LoadAndSave &captured()
{
    static LoadAndSave statements;
    return statements;
}

/// One load of the record `recNo` through `subject` (a SessionModule), the changes `change(packet, 0)` and
/// their save with the log keeping every statement, collected into captured() for the baseline.
template <typename Subject, typename Change>
void captureLoadAndSave(Subject &subject, qint64 recNo, Change change)
{
    {
        StatementCapture capture;
        DataSet packet;
        capture.collectInto(captured().load);
        subject.load(packet, recNo);
        capture.finish();
        change(packet, 0);
        DataSet delta;
        delta.loadDelta(packet);
        capture.collectInto(captured().save);
        subject.save(delta);
        capture.finish();
    }
    std::printf("Captured %zu load and %zu save statements\n", captured().load.size(), captured().save.size());
}

/**
 * The statements of two saves in a row that bring the record back to where
 * the first started, for a baseline that does each save's work again and
 * again: every check of a row as loaded finds its row, and every write
 * changes it, as the module's saves do. Replaying one save over and over
 * would check for values the record no longer holds after its first round.
 */
inline std::vector<std::vector<Statement>> &capturedSaveCycle()
{
    static std::vector<std::vector<Statement>> rounds;
    return rounds;
}

namespace Detail {

/// Every date and time among the values set to one moment, so that the stamp a round writes is the one the
/// next round checks (a logged time keeps whole seconds, never the stored milliseconds).
inline void pinTimes(std::vector<std::vector<Statement>> &rounds)
{
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    std::string moment;
    for (std::vector<Statement> &round : rounds) {
        for (Statement &statement : round) {
            for (std::string &value : statement.values) {
                if (!QDateTime::fromString(QString::fromStdString(value), format).isValid())
                    continue;
                if (moment.empty())
                    moment = value;
                value = moment;
            }
        }
    }
}

} // namespace Detail

/// After captureLoadAndSave (which saved `change(packet, 0)`): the saves of `change(packet, 1)` and of
/// `change(packet, 2)`, each from a new load, collected into capturedSaveCycle(). `change` must make round 2
/// write what round 0 wrote.
template <typename Subject, typename Change>
void captureSaveCycle(Subject &subject, qint64 recNo, Change change)
{
    {
        StatementCapture capture;
        std::vector<Statement> loads; // what each round's load runs is not part of the cycle
        for (int round = 1; round <= 2; ++round) {
            capture.collectInto(loads);
            DataSet packet;
            subject.load(packet, recNo);
            capture.finish();
            change(packet, round);
            DataSet delta;
            delta.loadDelta(packet);
            capturedSaveCycle().emplace_back();
            capture.collectInto(capturedSaveCycle().back());
            subject.save(delta);
            capture.finish();
        }
    }
    Detail::pinTimes(capturedSaveCycle());
    std::printf("Captured a cycle of %zu saves\n", capturedSaveCycle().size());
}

// ---------------------------------------------------------------------------
// The baseline: the client library's interfaces and nothing of ours

struct Bare
{
    Firebird::IMaster *master = Firebird::fb_get_master_interface();
    Firebird::IStatus *rawStatus = master->getStatus();
    Firebird::ThrowStatusWrapper status{rawStatus};
    Firebird::IAttachment *attachment = nullptr;

    explicit Bare(const QString &path)
        : attachment(bareAttach(status, path))
    {
    }
    ~Bare()
    {
        attachment->detach(&status);
        rawStatus->dispose();
    }
    Bare(const Bare &) = delete;
    Bare &operator=(const Bare &) = delete;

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

/// Runs `rounds` on the database at `path` in one transaction per iteration, the rounds taking turns
/// (one round: the same statements every iteration): prepared once before the timing (`preparedOnce`), or
/// prepared, run and freed in every iteration, as a request that starts from the statements' text.
/// `afterEach` adds the baseline's own work on the rows to every iteration.
inline void runBareRounds(benchmark::State &state, const QString &path,
                          const std::vector<std::vector<Statement>> &rounds, bool readOnly, bool preparedOnce,
                          const std::function<void()> &afterEach = {})
{
    Bare bare(path);
    std::vector<std::vector<Bare::Prepared>> kept;
    if (preparedOnce) {
        for (const std::vector<Statement> &round : rounds)
            kept.push_back(bare.prepareAll(round));
    }
    size_t rows = 0;
    size_t turn = 0;
    for (auto _ : state) {
        Firebird::ITransaction *transaction = bare.start(readOnly);
        rows = 0;
        if (preparedOnce) {
            for (Bare::Prepared &statement : kept[turn])
                rows += bare.run(transaction, statement);
        } else {
            for (const Statement &statement : rounds[turn]) {
                Bare::Prepared prepared = bare.prepare(transaction, statement);
                rows += bare.run(transaction, prepared);
                bare.release(prepared);
            }
        }
        transaction->commit(&bare.status);
        turn = (turn + 1) % rounds.size();
        if (afterEach)
            afterEach();
    }
    for (std::vector<Bare::Prepared> &round : kept) {
        for (Bare::Prepared &statement : round)
            bare.release(statement);
    }
    state.counters["statements"] = double(rounds.front().size());
    state.counters["rows"] = double(rows);
}

/// runBareRounds with one round: the same statements every iteration.
inline void runBare(benchmark::State &state, const QString &path, const std::vector<Statement> &statements,
                    bool readOnly, bool preparedOnce, const std::function<void()> &afterEach = {})
{
    runBareRounds(state, path, {statements}, readOnly, preparedOnce, afterEach);
}

/// The baseline of the captured load: its statements run read-only on the database at `path`.
/// `afterEach` adds the baseline's own work to every iteration.
inline void runCapturedLoad(benchmark::State &state, const QString &path, bool preparedOnce,
                            const std::function<void()> &afterEach = {})
{
    runBare(state, path, captured().load, true, preparedOnce, afterEach);
}

/// The baseline of the captured save: its statements run on the database at `path`.
inline void runCapturedSave(benchmark::State &state, const QString &path, bool preparedOnce)
{
    runBare(state, path, captured().save, false, preparedOnce);
}

/// The baseline of the captured cycle of saves: its rounds take turns on the database at `path`.
inline void runCapturedSaveCycle(benchmark::State &state, const QString &path, bool preparedOnce)
{
    runBareRounds(state, path, capturedSaveCycle(), false, preparedOnce);
}

} // namespace StatementReplay
