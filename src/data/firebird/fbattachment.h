#pragma once

#include "data/firebird/fbdatabasepath.h"

#include <QString>

#include <memory>
#include <mutex>
#include <optional>

namespace Firebird {
class IAttachment;
class IStatement;
} // namespace Firebird

class FbStatus;
class FbTransaction;

/// Who opens a database, and how.
struct FbConnectOptions
{
    QString user;
    QString password;
    QString role;
    /// The character set texts travel in; the program always uses UTF8.
    QString charset = QStringLiteral("UTF8");
    /**
     * Sets whether the database writes its pages synchronously, on create or
     * attach; unset leaves the setting as it is (a new database writes
     * synchronously). Only the database's owner may change it.
     */
    std::optional<bool> forcedWrites;
};

/**
 * One attachment to a Firebird database. A local path opens the file with the
 * embedded engine (no server, the user name is taken as given, the password is
 * not checked) as its own security database, so that its logins (CREATE USER,
 * SEC$USERS) live in it and the machine's shared security database is never
 * opened; "host:path" and "host/port:path" reach a server. Transactions
 * and statements made on an attachment must end before it does.
 *
 * Failures to open or create raise EVelorDatabaseConnectException (or its
 * subclass for a refused login); failures in use raise EVelorDatabaseException.
 * Only cancelOperation() may be called from another thread.
 */
class FbAttachment
{
public:
    static constexpr int DefaultPageSize = 8192;

    FbAttachment();
    /// Detaches; a failure here is ignored (nothing can be reported any more).
    ~FbAttachment();
    FbAttachment(const FbAttachment &) = delete;
    FbAttachment &operator=(const FbAttachment &) = delete;

    void attach(const QString &path, const FbConnectOptions &options);
    /**
     * Creates a new database (SQL dialect 3, character set UTF8) and stays
     * attached to it. An existing file is never overwritten, and a failed
     * create leaves no file behind.
     */
    void create(const QString &path, const FbConnectOptions &options, int pageSize = DefaultPageSize);
    void detach();
    /// Deletes the attached database and detaches.
    void drop();

    bool isAttached() const { return m_attachment != nullptr; }
    /**
     * A number no other attach or create of this process had: what was
     * prepared on an attachment knows by it whether it is still the same
     * one, even when a new object takes the freed one's address.
     */
    quint64 serial() const { return m_serial; }
    /**
     * Asks the database whether the attachment still works (a round trip to
     * a server). False when it is not attached or the database no longer
     * answers it (network failure, server restart, shutdown).
     */
    bool ping();
    /// The path of the attached (or last attached) database.
    const FbDatabasePath &path() const { return m_path; }

    /**
     * Stops the operation running on this attachment, from any thread: the
     * thread running it gets DatabaseCancelledError. False when nothing ran.
     */
    bool cancelOperation();

    /// The first line of the server's version, e.g. "LI-V3.0.11.33637 Firebird 3.0".
    QString serverVersion();
    int odsMajorVersion();
    int odsMinorVersion();
    bool forcedWrites();
    int sweepInterval();
    int pageSize();

    /// The client library's interface, for code that calls it directly.
    Firebird::IAttachment *handle() const { return m_attachment; }

    /// Prepares `text` (markers as '?') in `transaction`, in the program's dialect, its metadata fetched with it;
    /// the statement is the caller's to release. Raises through `status` when it does not prepare.
    Firebird::IStatement *prepare(FbStatus &status, FbTransaction &transaction, const QByteArray &text);

private:
    void open(const QString &path, const FbConnectOptions &options, bool create, int pageSize);
    void end(bool drop);
    QByteArray info(unsigned char item);
    qint64 infoNumber(unsigned char item);

    std::unique_ptr<FbStatus> m_status;
    // Guards the handle against a cancel from another thread while it is released.
    std::mutex m_handleMutex;
    Firebird::IAttachment *m_attachment = nullptr;
    quint64 m_serial = 0;
    FbDatabasePath m_path;
};
