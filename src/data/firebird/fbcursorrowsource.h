#pragma once

#include "data/dataset/rowsource.h"

#include <QString>
#include <QVariantMap>

#include <memory>

class FbAttachment;

/**
 * A row source that reads a SELECT on a worker thread, in batches, while the
 * dataset it feeds shows the rows read so far: a long list opens on its first
 * rows. The worker prepares and runs the statement in its own read-only
 * transaction, and closes the cursor and ends the transaction itself, when
 * the rows run out or when the source goes (the dataset closes or is
 * destroyed). It stops between batches, and the destructor waits for it, so
 * nothing it uses is freed under it.
 *
 * fetch() hands out the rows read so far (waiting only while none is); a
 * failure of the statement is raised there, as EVelorDatabaseException. The
 * ready handler runs on the thread that created the source.
 *
 * The attachment must outlive the source.
 */
class FbCursorRowSource final : public RowSource
{
public:
    /// Starts reading `sql`, with its named parameters bound from `params`, at once.
    FbCursorRowSource(FbAttachment &attachment, const QString &sql, const QVariantMap &params = {},
                      int batchRows = 500);
    ~FbCursorRowSource() override;
    FbCursorRowSource(const FbCursorRowSource &) = delete;
    FbCursorRowSource &operator=(const FbCursorRowSource &) = delete;

    bool fetch(int maxRows, std::vector<QVariantList> &rows) override;
    bool wouldWait() const override;
    void setReadyHandler(std::function<void()> handler) override;

    /// Asks the worker to stop after its current batch; the rows already read stay.
    void stop();

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};
