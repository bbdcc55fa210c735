/*
 * Starts a Firebird transaction in the constructor from a parameter block built out of the
 * options, and ends it through one shared path used by commit, rollback and the destructor. The
 * handle is non-null just while the transaction is active, so a second commit or rollback throws
 * instead of reaching the client library.
 */
#include "data/firebird/fbtransaction.h"

#include "data/firebird/evelordatabaseexception.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbclient.h"
#include "data/firebird/fbstatus.h"

#include <QCoreApplication>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("FbTransaction", text);
}

} // namespace

FbTransaction::FbTransaction(FbAttachment &attachment, const FbTransactionOptions &options)
    : m_attachment(attachment)
    , m_status(std::make_unique<FbStatus>())
{
    if (!attachment.isAttached())
        throw EVelorDatabaseException(tr("The database connection is not open."));
    FbStatus &status = *m_status;
    Firebird::IXpbBuilder *tpb = status([&](auto *s) {
        return FbClient::util()->getXpbBuilder(s, Firebird::IXpbBuilder::TPB, nullptr, 0);
    });
    try {
        const auto addTag = [&](unsigned char tag) { status([&](auto *s) { tpb->insertTag(s, tag); }); };
        addTag(isc_tpb_read_committed);
        addTag(isc_tpb_rec_version);
        addTag(options.readOnly ? isc_tpb_read : isc_tpb_write);
        if (options.wait) {
            addTag(isc_tpb_wait);
            // A negative value adds no tag either, so it waits without limit just as 0 does.
            if (options.lockTimeout > 0)
                status([&](auto *s) { tpb->insertInt(s, isc_tpb_lock_timeout, options.lockTimeout); });
        } else {
            addTag(isc_tpb_nowait);
        }
        if (options.noAutoUndo)
            addTag(isc_tpb_no_auto_undo);
        const unsigned length = status([&](auto *s) { return tpb->getBufferLength(s); });
        const unsigned char *buffer = status([&](auto *s) { return tpb->getBuffer(s); });
        m_transaction = status([&](auto *s) { return attachment.handle()->startTransaction(s, length, buffer); });
    } catch (...) {
        // The builder has no owning object here, so it must be disposed on the failure path too.
        tpb->dispose();
        throw;
    }
    // The buffer belongs to the builder, so the builder has to live until startTransaction has
    // read it.
    tpb->dispose();
}

FbTransaction::~FbTransaction()
{
    if (!m_transaction)
        return;
    // An exception leaving a destructor would terminate the program, so a failed rollback is
    // absorbed here.
    try {
        end(false);
    } catch (const EVelorDatabaseException &) {
        // The attachment is gone or broken: the engine rolls back by itself.
        m_transaction->release();
        m_transaction = nullptr;
    }
}

void FbTransaction::commit()
{
    end(true);
}

void FbTransaction::rollback()
{
    end(false);
}

void FbTransaction::end(bool commit)
{
    if (!m_transaction)
        throw EVelorDatabaseException(tr("The transaction is not active."));
    // On success the call releases the handle.
    if (commit)
        (*m_status)([&](auto *s) { m_transaction->commit(s); });
    else
        (*m_status)([&](auto *s) { m_transaction->rollback(s); });
    // Reached only when the call did not throw; that is how a failed commit keeps its handle.
    m_transaction = nullptr;
}
