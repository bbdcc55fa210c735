#pragma once

#include <functional>

class DataSet;

/**
 * The handlers a dataset calls around opening, moving and editing its rows. They are plain handlers
 * that may be swapped at any time and belong to the cursor: a clone has its own.
 */
class DataSetEvents
{
public:
    using Handler = std::function<void(DataSet &dataSet)>;

    /// Before the dataset opens on its rows, still closed; a failure it raises keeps it closed.
    const Handler &beforeOpen() const { return m_beforeOpen; }
    void setBeforeOpen(Handler handler) { m_beforeOpen = std::move(handler); }
    const Handler &afterOpen() const { return m_afterOpen; }
    void setAfterOpen(Handler handler) { m_afterOpen = std::move(handler); }
    /**
     * Around a move of the cursor (first, last, next, prior, setRecNo,
     * gotoBookmark, findKey, findNearest, locate): before it, with the
     * dataset still where it was, and after it, wherever it came to rest,
     * also when the move raised. The after-scroll handler must not raise.
     */
    const Handler &beforeScroll() const { return m_beforeScroll; }
    void setBeforeScroll(Handler handler) { m_beforeScroll = std::move(handler); }
    const Handler &afterScroll() const { return m_afterScroll; }
    void setAfterScroll(Handler handler) { m_afterScroll = std::move(handler); }
    /// After insert() or append(), for defaults and temporary keys.
    const Handler &afterInsert() const { return m_afterInsert; }
    void setAfterInsert(Handler handler) { m_afterInsert = std::move(handler); }

    /// Runs once a browsed row enters edit state (not for an edit that starts a new row).
    const Handler &afterEdit() const { return m_afterEdit; }
    void setAfterEdit(Handler handler) { m_afterEdit = std::move(handler); }
    /// After a successful post(); a failure it raises leaves the row posted.
    const Handler &afterPost() const { return m_afterPost; }
    void setAfterPost(Handler handler) { m_afterPost = std::move(handler); }
    /// Before deleteRow(); a failure it raises keeps the row.
    const Handler &beforeDelete() const { return m_beforeDelete; }
    void setBeforeDelete(Handler handler) { m_beforeDelete = std::move(handler); }

protected:
    DataSetEvents() = default;
    ~DataSetEvents() = default;
    DataSetEvents(const DataSetEvents &) = delete;
    DataSetEvents &operator=(const DataSetEvents &) = delete;

    /// Calls the before-scroll handler of `dataSet` now and its after-scroll handler when it ends.
    class ScrollScope
    {
    public:
        ScrollScope(const DataSetEvents &events, DataSet &dataSet) : m_events(events), m_dataSet(dataSet)
        {
            if (m_events.m_beforeScroll)
                m_events.m_beforeScroll(m_dataSet);
        }
        ~ScrollScope()
        {
            if (m_events.m_afterScroll)
                m_events.m_afterScroll(m_dataSet);
        }
        ScrollScope(const ScrollScope &) = delete;
        ScrollScope &operator=(const ScrollScope &) = delete;

    private:
        const DataSetEvents &m_events;
        DataSet &m_dataSet;
    };

    Handler m_beforeOpen;
    Handler m_afterOpen;
    Handler m_beforeScroll;
    Handler m_afterScroll;
    Handler m_afterInsert;
    Handler m_afterEdit;
    Handler m_afterPost;
    Handler m_beforeDelete;
};
