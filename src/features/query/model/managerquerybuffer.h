#pragma once

#include "features/query/model/managertypes.h"
#include "features/query/model/tabbuffer.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

/**
 * The whole filter of one query manager at one level: its tabs in a fixed
 * order. It writes and reads the filter as the level-3 stream (one Boolean
 * per tab class of the manager's order, then that tab's values) and as
 * CONTROL rows and words it as a summary; the SQL the manager builds from
 * it is the server's (ManagerSqlBuffer). The manager's buffer owns its tabs;
 * the list here only refers to them.
 */
class TManagerQueryBuffer
{
public:
    TManagerQueryBuffer() = default;
    virtual ~TManagerQueryBuffer() = default;
    TManagerQueryBuffer(const TManagerQueryBuffer &) = delete;
    TManagerQueryBuffer &operator=(const TManagerQueryBuffer &) = delete;

    /// Every tab back to its defaults, in list order.
    virtual void Reset();
    virtual void AddSummaryLines(SummaryLines &lines, bool isLevel3, bool flatSummary) const;
    virtual TOriginalManagerType GetMyManagerType() const = 0;
    /// The manager tab whose query this is: the query forms and their frames take it from here.
    virtual TManager GetManagerType() const { return ManagerOfRecordList(GetMyManagerType()); }
    virtual QString GetTitle() const = 0;
    /// The class names of the manager's tabs, in stream order.
    virtual void GetTabClassNames(QStringList &names) const = 0;
    virtual QString GetAllRecordsCaption() const = 0;
    /// Applies the user's restrictions after every load.
    virtual void ProcessMyLogin() {}
    virtual bool IsInitialState() const;
    virtual bool TopXInUse() const { return false; }

    int TabBufferCount() const { return static_cast<int>(m_tabs.size()); }
    TManagerTabBuffer *GetTabBuffer(int index) const { return m_tabs.at(static_cast<size_t>(index)); }
    /// The first tab of that class name (case-insensitive); nullptr when the manager has none.
    TManagerTabBuffer *GetTabBufferByClass(const QString &className) const;
    bool HasAnyExcludes() const;
    bool HasSetInvalidFieldOp() const;

    /// Writes over `stream` from its start (a longer stream keeps its tail).
    void SaveToStream(QByteArray &stream) const;
    QByteArray SaveToStream() const;
    /// Reads the filter from a stream; one that cannot be read raises and leaves the filter as it was.
    void LoadFromStream(const QByteArray &stream);
    void WriteControlsToDataset(DataSet &controls, qint64 dialogLinkNo) const;
    /// Reads the filter from CONTROL rows; rows that cannot be read raise and leave the filter as it was.
    void ReadControlsFromDataset(DataSet &controls);
    /// The summary in comment form.
    void GenComments(SummaryLines &lines, bool isLevel3) const;
    /// The flat summary as one line.
    QString SummarizeStr(bool isLevel3) const;

protected:
    /// A manager's tab getters add each tab once, on creation.
    void AddTab(TManagerTabBuffer *tab) { m_tabs.push_back(tab); }
    /// The tab `slot` holds; on first use it is made, handed to `prepare` and added.
    template<class Tab, class Prepare>
    Tab &EnsureTab(std::unique_ptr<Tab> &slot, Prepare &&prepare)
    {
        if (!slot) {
            slot = std::make_unique<Tab>(this);
            prepare(*slot);
            AddTab(slot.get());
        }
        return *slot;
    }
    template<class Tab>
    Tab &EnsureTab(std::unique_ptr<Tab> &slot)
    {
        return EnsureTab(slot, [](Tab &) {});
    }
    const QStringList &OrderList() const;

private:
    void KeepOnFailure(const std::function<void()> &load);
    void ReadTabs(const QByteArray &stream);
    void ReadControlRows(DataSet &controls);

    std::vector<TManagerTabBuffer *> m_tabs;
    mutable QStringList m_order;
    mutable bool m_orderBuilt = false;
};

/**
 * A rule that splits one filter into two whose SELECTs are joined by a
 * union, for criteria one SELECT cannot express.
 */
class TQueryFork
{
public:
    virtual ~TQueryFork() = default;
    /// Q1 (the filter as loaded) and Q2 (its copy) each keep one half.
    virtual void ForkBuffers(TManagerQueryBuffer &q1, TManagerQueryBuffer &q2) const
    {
        Q_UNUSED(q1);
        Q_UNUSED(q2);
    }
    virtual bool TabNeedsFork(const TManagerTabBuffer &tab) const
    {
        Q_UNUSED(tab);
        return false;
    }
    /// True when a tab of `q` needs this fork.
    bool AnyTabNeedsFork(const TManagerQueryBuffer &q) const;
    /// True when q1 must be split: q2 then holds the second half, q1 the first.
    bool UnionNeeded(TManagerQueryBuffer *q1, TManagerQueryBuffer *q2) const;
};

using QueryBufferFactory = std::function<std::unique_ptr<TManagerQueryBuffer>()>;

/// Applies the forks in order to the level's filter streams: a split stream
/// is written over with its first half and its second half appended, and
/// later forks look at the appended streams too (n forks, up to 2^n parts).
void ApplyQueryForks(const std::vector<const TQueryFork *> &forks, QList<QByteArray> &streams,
                     const QueryBufferFactory &makeBuffer);
