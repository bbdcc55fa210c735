#pragma once

#include <memory>

namespace Firebird {
class ITransaction;
} // namespace Firebird

class FbAttachment;
class FbStatus;

/// How a transaction reads and waits. Every transaction reads committed data.
struct FbTransactionOptions
{
    bool readOnly = false;
    /// Wait for a row another transaction holds; without it a conflict fails at once.
    bool wait = true;
    /// When waiting: seconds before a lock time-out; 0 waits as long as it takes.
    int lockTimeout = 0;
    /// Keeps no undo log for the whole transaction (long batch changes).
    bool noAutoUndo = false;
};

/**
 * A transaction on one attachment, started when constructed. Unless commit()
 * ran, the destructor rolls it back. A failed commit leaves it active, so it
 * can still be rolled back.
 */
class FbTransaction
{
public:
    explicit FbTransaction(FbAttachment &attachment, const FbTransactionOptions &options = {});
    ~FbTransaction();
    FbTransaction(const FbTransaction &) = delete;
    FbTransaction &operator=(const FbTransaction &) = delete;

    void commit();
    void rollback();
    bool isActive() const { return m_transaction != nullptr; }

    FbAttachment &attachment() const { return m_attachment; }
    /// The client library's interface; nullptr once the transaction has ended.
    Firebird::ITransaction *handle() const { return m_transaction; }

private:
    void end(bool commit);

    FbAttachment &m_attachment;
    std::unique_ptr<FbStatus> m_status;
    Firebird::ITransaction *m_transaction = nullptr;
};
