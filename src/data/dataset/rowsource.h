#pragma once

#include <QVariantList>

#include <functional>
#include <vector>

/**
 * Where a dataset's rows come from when it fetches them on demand (a database
 * query's result). The dataset asks for packets as it needs them; see
 * DataSet::packetRecords() and DataSet::getNextPacket().
 */
class RowSource
{
public:
    virtual ~RowSource() = default;

    /**
     * Appends at most `maxRows` rows to `rows`, every remaining row when
     * `maxRows` is negative, and answers whether more rows remain. A row holds
     * one value per field definition, in definition order, in any form the
     * field's type converts from (see FieldValue::fromVariant); an invalid
     * QVariant is NULL and the value of a nested field is ignored. A source
     * that delivers no row for a packet of one or more is taken as finished.
     */
    virtual bool fetch(int maxRows, std::vector<QVariantList> &rows) = 0;

    /// True when fetch() would have to wait for rows the source is still
    /// reading elsewhere (a worker thread); a source that reads as it is
    /// asked never waits.
    virtual bool wouldWait() const { return false; }
    /**
     * Asks to be told, once, on the thread that uses the dataset, when
     * fetch() no longer waits. A source that never waits never calls it;
     * the handler is dropped with the source.
     */
    virtual void setReadyHandler(std::function<void()> handler) { Q_UNUSED(handler); }
};
