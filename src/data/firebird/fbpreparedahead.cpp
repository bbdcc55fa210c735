/*
 * Keeps one process-wide store of statements prepared early and one recording of SQL texts, both
 * behind a single mutex. Expected texts are consumed by a preparing pass, which files each
 * resulting statement under its attachment's serial and its parsed text. A later lookup with the
 * same pair removes the statement from the store and hands it over. Two atomic flags let the
 * frequent calls return without touching the mutex when there is nothing to do.
 */
#include "data/firebird/fbpreparedahead.h"

#include "data/firebird/fbattachment.h"
#include "data/firebird/fbnamedparameters.h"
#include "data/firebird/fbstatus.h"
#include "data/firebird/fbtransaction.h"

#include <firebird/Interface.h>

#include <QHash>
#include <QSet>

#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

namespace {

// A recording that nobody stops (a process serving many sessions) stays small.
constexpr qsizetype MaxRecordedTexts = 400;

// Every field is read and written with `lock` held. The store owns the statements in `prepared`
// until they are taken or released.
struct State
{
    std::mutex lock;
    QStringList expected;
    // By attachment serial, then parsed text.
    QHash<quint64, QHash<QByteArray, Firebird::IStatement *>> prepared;
    bool recording = false;
    std::thread::id recordingThread;
    QStringList recorded;
    QSet<QString> recordedSet;
};

State &state()
{
    static State shared;
    return shared;
}

// Lets statements skip the lock while nothing is prepared ahead, as almost always.
std::atomic<bool> g_anyPrepared{false};
// Mirrors State::recording for a check without the lock; Recorded() checks again once it holds the
// lock.
std::atomic<bool> g_recording{false};

// The caller holds the lock. Clearing the hash leaves no pointer to a released statement behind.
void releaseAll(QHash<QByteArray, Firebird::IStatement *> &statements)
{
    for (Firebird::IStatement *statement : std::as_const(statements))
        statement->release();
    statements.clear();
}

} // namespace

namespace FbPreparedAhead {

void SetExpected(const QStringList &texts)
{
    State &shared = state();
    std::lock_guard guard(shared.lock);
    shared.expected = texts;
}

void PrepareExpected(FbAttachment &attachment, FbTransaction &transaction)
{
    State &shared = state();
    QStringList texts;
    QSet<QString> preparedAlready;
    {
        std::lock_guard guard(shared.lock);
        // The list is used up even if the checks below return early. Working on copies lets the
        // lock go before the slow prepare calls.
        texts = std::exchange(shared.expected, {});
        preparedAlready = shared.recordedSet;
    }
    if (texts.isEmpty() || !attachment.isAttached() || !transaction.isActive())
        return;
    for (const QString &sql : std::as_const(texts)) {
        if (preparedAlready.contains(sql))
            continue;
        // Recorded texts still have their named parameters, but Take() is given parsed SQL, so the
        // key must be the parsed form: "ID = :id" is stored as "ID = ?".
        const QByteArray text = FbNamedParameters::parse(sql).sql().toUtf8();
        FbStatus status;
        Firebird::IStatement *statement = nullptr;
        try {
            statement = attachment.prepare(status, transaction, text);
        } catch (const std::exception &) {
            // The statement that needs this text prepares it and reports its own error.
            continue;
        }
        std::lock_guard guard(shared.lock);
        // A new slot starts as null. Two texts can share one key, such as "ID = :a" and "ID = :b";
        // the first statement is kept and the second released, so none leaks.
        Firebird::IStatement *&held = shared.prepared[attachment.serial()][text];
        if (held)
            statement->release();
        else
            held = statement;
        g_anyPrepared = true;
    }
}

Firebird::IStatement *Take(const FbAttachment &attachment, const QByteArray &text)
{
    if (!g_anyPrepared)
        return nullptr;
    State &shared = state();
    std::lock_guard guard(shared.lock);
    const auto found = shared.prepared.find(attachment.serial());
    if (found == shared.prepared.end())
        return nullptr;
    // Removes the entry, so a statement is handed out only once, and gives null when the text is
    // not there.
    return found->take(text);
}

void DropFor(const FbAttachment &attachment)
{
    if (!g_anyPrepared)
        return;
    State &shared = state();
    std::lock_guard guard(shared.lock);
    const auto found = shared.prepared.find(attachment.serial());
    if (found == shared.prepared.end())
        return;
    releaseAll(*found);
    shared.prepared.erase(found);
    // Other attachments may still have entries, so the flag falls only when the last one goes.
    g_anyPrepared = !shared.prepared.isEmpty();
}

void Drop()
{
    State &shared = state();
    std::lock_guard guard(shared.lock);
    for (auto &statements : shared.prepared)
        releaseAll(statements);
    shared.prepared.clear();
    shared.expected.clear();
    g_anyPrepared = false;
}

void StartRecording()
{
    State &shared = state();
    std::lock_guard guard(shared.lock);
    shared.recording = true;
    shared.recordingThread = std::this_thread::get_id();
    g_recording = true;
    shared.recorded.clear();
    shared.recordedSet.clear();
}

QStringList StopRecording()
{
    State &shared = state();
    std::lock_guard guard(shared.lock);
    shared.recording = false;
    g_recording = false;
    // With the set empty, a later PrepareExpected() skips nothing as already prepared.
    shared.recordedSet.clear();
    return std::exchange(shared.recorded, {});
}

void Recorded(const QString &sql)
{
    if (!g_recording)
        return;
    State &shared = state();
    std::lock_guard guard(shared.lock);
    // The flag was read without the lock, so the recording may have ended since. Texts from other
    // threads, repeats and anything past the limit are ignored.
    if (!shared.recording || shared.recordingThread != std::this_thread::get_id()
        || shared.recorded.size() >= MaxRecordedTexts || shared.recordedSet.contains(sql))
        return;
    shared.recordedSet.insert(sql);
    shared.recorded << sql;
}

} // namespace FbPreparedAhead
