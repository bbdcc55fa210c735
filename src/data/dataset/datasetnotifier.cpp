/*
 * Registers the observers of one dataset and sends them its notices. The link is kept on both
 * sides: m_observers here and m_observed in each observer, so whichever is destroyed first can
 * remove itself from the other. Every change to the observer list or to the disable count must
 * also update m_heard, which the inline notice methods test before sending.
 */
#include "data/dataset/datasetnotifier.h"

#include "data/dataset/datasetobserver.h"

#include <algorithm>

DataSetNotifier::~DataSetNotifier()
{
    for (DataSetObserver *observer : m_observers) {
        auto &observed = observer->m_observed;
        observed.erase(std::remove(observed.begin(), observed.end(), &m_dataSet), observed.end());
    }
}

void DataSetNotifier::add(DataSetObserver *observer)
{
    // A repeated registration is ignored, which keeps one entry on each side and one call per
    // notice.
    if (!observer || std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end())
        return;
    m_observers.push_back(observer);
    noteHeard();
    observer->m_observed.push_back(&m_dataSet);
}

void DataSetNotifier::remove(DataSetObserver *observer)
{
    const auto it = std::find(m_observers.begin(), m_observers.end(), observer);
    if (it == m_observers.end())
        return;
    m_observers.erase(it);
    noteHeard();
    auto &observed = observer->m_observed;
    observed.erase(std::remove(observed.begin(), observed.end(), &m_dataSet), observed.end());
}

void DataSetNotifier::enable()
{
    // A surplus enable() is ignored, so the count never goes below zero. After two disable() calls
    // the first enable() leaves the count at 1 and sends nothing; the second sends dataChanged().
    if (m_disableCount == 0)
        return;
    if (--m_disableCount == 0) {
        // m_heard has to be refreshed first, or dataChanged() would still find it false and send
        // nothing.
        noteHeard();
        dataChanged();
    }
}

// Calls `notice` on each observer still registered when its turn comes.
template<typename Notice>
void DataSetNotifier::notifyEach(Notice notice)
{
    if (m_disableCount > 0 || m_observers.empty())
        return;
    // Observers may unregister during a notice, which would invalidate an iteration over
    // m_observers itself. The lookup skips those that have left, as they may already be destroyed;
    // observers added meanwhile wait for the next notice.
    const std::vector<DataSetObserver *> copy = m_observers;
    for (DataSetObserver *observer : copy) {
        if (std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end())
            notice(observer);
    }
}

void DataSetNotifier::sendDataChanged()
{
    notifyEach([this](DataSetObserver *o) { o->dataChanged(m_dataSet); });
}

void DataSetNotifier::sendCursorMoved()
{
    notifyEach([this](DataSetObserver *o) { o->cursorMoved(m_dataSet); });
}

void DataSetNotifier::sendStateChanged()
{
    notifyEach([this](DataSetObserver *o) { o->stateChanged(m_dataSet); });
}

void DataSetNotifier::sendRowEdited(const Field *field)
{
    notifyEach([this, field](DataSetObserver *o) { o->rowEdited(m_dataSet, field); });
}

void DataSetNotifier::sendRowsInserted(int first, int last)
{
    notifyEach([&](DataSetObserver *o) { o->rowsInserted(m_dataSet, first, last); });
}

void DataSetNotifier::sendRowsRemoved(int first, int last)
{
    notifyEach([&](DataSetObserver *o) { o->rowsRemoved(m_dataSet, first, last); });
}

void DataSetNotifier::sendRowMoved(int from, int to)
{
    notifyEach([&](DataSetObserver *o) { o->rowMoved(m_dataSet, from, to); });
}

void DataSetNotifier::sendPendingRowChanged()
{
    notifyEach([this](DataSetObserver *o) { o->pendingRowChanged(m_dataSet); });
}
