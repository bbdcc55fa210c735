/*
 * Keeps at most one open attachment in a process-wide slot, guarded by one mutex, until a matching
 * connection request takes it. Offer fills the slot, Take empties it by moving ownership out, and
 * Drop discards it. Take and Holds share one match test, so they agree on what counts as the same
 * database and login.
 */
#include "data/firebird/fbspareattachment.h"

#include "data/firebird/fbdatabasepath.h"

#include <QFileInfo>

#include <mutex>

namespace {

struct Spare
{
    std::mutex lock;
    std::unique_ptr<FbAttachment> attachment;
    FbConnectOptions options;
};

Spare &spare()
{
    static Spare kept;
    return kept;
}

// The form FbAttachment keeps its path in: a local file by its absolute path.
QString normalised(const QString &pathText)
{
    FbDatabasePath path = FbDatabasePath::parse(pathText);
    // Remote and unparsable paths stay as parsed; only a local file can be resolved against this
    // machine's working directory.
    if (path.isValid() && !path.isRemote())
        path = FbDatabasePath({}, {}, QFileInfo(path.file()).absoluteFilePath());
    return path.connectionString();
}

bool sameLogin(const FbConnectOptions &a, const FbConnectOptions &b)
{
    return a.user.compare(b.user, Qt::CaseInsensitive) == 0 && a.password == b.password && a.role == b.role
        && a.charset.compare(b.charset, Qt::CaseInsensitive) == 0 && a.forcedWrites == b.forcedWrites;
}

// Called with the lock held.
bool keptFor(const QString &path, const FbConnectOptions &options)
{
    // Must not lock by itself: std::mutex is not recursive, and the callers already hold it.
    const Spare &kept = spare();
    return kept.attachment && kept.attachment->isAttached() && sameLogin(kept.options, options)
        && kept.attachment->path().connectionString() == normalised(path);
}

} // namespace

namespace FbSpareAttachment {

void Offer(std::unique_ptr<FbAttachment> attachment, const FbConnectOptions &options)
{
    std::unique_ptr<FbAttachment> previous;
    {
        const std::lock_guard guard(spare().lock);
        previous = std::move(spare().attachment);
        // An attachment that is null or already detached leaves the slot empty, as the previous
        // one was moved out above.
        if (attachment && attachment->isAttached()) {
            spare().attachment = std::move(attachment);
            spare().options = options;
        }
    }
    // Detached outside the lock: the engine may take a moment.
}

std::unique_ptr<FbAttachment> Take(const QString &path, const FbConnectOptions &options)
{
    const std::lock_guard guard(spare().lock);
    if (!keptFor(path, options))
        return nullptr;
    return std::move(spare().attachment);
}

bool Holds(const QString &path, const FbConnectOptions &options)
{
    const std::lock_guard guard(spare().lock);
    return keptFor(path, options);
}

void Drop()
{
    // Declared before the guard so that it is destroyed after it: the mutex is free again when the
    // attachment goes.
    std::unique_ptr<FbAttachment> dropped;
    const std::lock_guard guard(spare().lock);
    dropped = std::move(spare().attachment);
}

} // namespace FbSpareAttachment
