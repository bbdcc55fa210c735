#pragma once

#include <vector>

class DataSet;
class DataSetObserver;
class Field;

/**
 * The observers of one cursor and what they are told. Nothing is sent while
 * controls are disabled; lifting the last level sends one dataChanged. An
 * observer may unregister itself or others from inside a notice.
 */
class DataSetNotifier
{
public:
    explicit DataSetNotifier(DataSet &dataSet)
        : m_dataSet(dataSet)
    {
    }
    /// Makes every observer forget the dataset.
    ~DataSetNotifier();
    DataSetNotifier(const DataSetNotifier &) = delete;
    DataSetNotifier &operator=(const DataSetNotifier &) = delete;

    void add(DataSetObserver *observer);
    void remove(DataSetObserver *observer);
    bool hasObservers() const { return !m_observers.empty(); }
    /// True when a notice sent now reaches an observer: there is one, and controls are not disabled.
    bool isHeard() const { return m_heard; }

    void disable()
    {
        ++m_disableCount;
        m_heard = false;
    }
    void enable();
    bool disabled() const { return m_disableCount > 0; }

    void dataChanged()
    {
        if (isHeard())
            sendDataChanged();
    }
    void cursorMoved()
    {
        if (isHeard())
            sendCursorMoved();
    }
    void stateChanged()
    {
        if (isHeard())
            sendStateChanged();
    }
    void rowEdited(const Field *field)
    {
        if (isHeard())
            sendRowEdited(field);
    }
    void rowsInserted(int first, int last)
    {
        if (isHeard())
            sendRowsInserted(first, last);
    }
    void rowsRemoved(int first, int last)
    {
        if (isHeard())
            sendRowsRemoved(first, last);
    }
    void rowMoved(int from, int to)
    {
        if (isHeard())
            sendRowMoved(from, to);
    }
    void pendingRowChanged()
    {
        if (isHeard())
            sendPendingRowChanged();
    }

private:
    void noteHeard() { m_heard = m_disableCount == 0 && !m_observers.empty(); }
    void sendDataChanged();
    void sendCursorMoved();
    void sendStateChanged();
    void sendRowEdited(const Field *field);
    void sendRowsInserted(int first, int last);
    void sendRowsRemoved(int first, int last);
    void sendRowMoved(int from, int to);
    void sendPendingRowChanged();
    template<typename Notice>
    void notifyEach(Notice notice);

    DataSet &m_dataSet;
    std::vector<DataSetObserver *> m_observers;
    int m_disableCount = 0;
    // Every step of an append and post asks whether a notice would be heard; most datasets have no
    // observer, and the answer is kept rather than worked out each time.
    bool m_heard = false;
};
