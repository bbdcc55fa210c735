#pragma once

#include "features/reports/client/sortedcounterlist.h"

#include <QString>

#include <memory>

/// A count of one key of an agent's statistics; its class tells which key (its state number).
class TBaseCounter
{
public:
    virtual ~TBaseCounter() = default;

    int Count() const { return m_count; }
    void IncCount() { ++m_count; }

    virtual QString ClassName() const { return QStringLiteral("TBaseCounter"); }
    /// The state of the lists that hold counters of this class; -1: no list holds it.
    virtual int State() const { return -1; }

private:
    int m_count = 0;
};

class TResCycleCounter : public TBaseCounter
{
public:
    /// `resCycle` trimmed, its case kept.
    explicit TResCycleCounter(const QString &resCycle) : m_resCycle(resCycle.trimmed()) {}
    QString ResCycle() const { return m_resCycle; }
    QString ClassName() const override { return QStringLiteral("TResCycleCounter"); }
    int State() const override { return 0; }

private:
    QString m_resCycle;
};

class TResvtnVendorCounter : public TBaseCounter
{
public:
    TResvtnVendorCounter(qint64 profileNo, const QString &vendorName)
        : m_profileNo(profileNo), m_vendorName(vendorName.trimmed())
    {
    }
    qint64 ProfileNo() const { return m_profileNo; }
    QString VendorName() const { return m_vendorName; }
    QString ClassName() const override { return QStringLiteral("TResvtnVendorCounter"); }
    int State() const override { return 1; }

private:
    qint64 m_profileNo;
    QString m_vendorName;
};

class TSPNameCounter : public TBaseCounter
{
public:
    explicit TSPNameCounter(const QString &spName) : m_spName(spName.trimmed()) {}
    QString SPName() const { return m_spName; }
    QString ClassName() const override { return QStringLiteral("TSPNameCounter"); }
    int State() const override { return 2; }

private:
    QString m_spName;
};

class TResStatusCounter : public TBaseCounter
{
public:
    /// `resStatus`: 0 active, 1 departed, 2 cancelled.
    explicit TResStatusCounter(int resStatus) : m_resStatus(resStatus) {}
    int ResStatus() const { return m_resStatus; }
    QString ClassName() const override { return QStringLiteral("TResStatusCounter"); }
    int State() const override { return 3; }

private:
    int m_resStatus;
};

/**
 * One agent's counters, all of the one class its state names (0 res card
 * cycles, 1 vendors, 2 service providers, 3 res card statuses), in the order
 * of their display keys. The state follows the first counter added and can
 * change only while the list is empty.
 */
class TResAgentStats
{
public:
    TResAgentStats(qint64 profileNo, const QString &agentName);

    enum State { ResCycle = 0, ResvtnVendor = 1, SPName = 2, ResStatus = 3 };

    QString AgentName() const { return m_agentName; }
    qint64 ProfileNo() const { return m_profileNo; }
    int StatsState() const { return m_statsState; }
    void SetStatsState(int state);

    int Count() const { return m_items.Count(); }
    TBaseCounter *Items(int index) const { return m_items.Items(index); }
    /// Replaces the counter at `index` with one of the list's class.
    void SetItem(int index, std::unique_ptr<TBaseCounter> item);
    void Clear() { m_items.Clear(); }
    int Add(std::unique_ptr<TBaseCounter> item);

    TResCycleCounter &GetItemByResCycle(const QString &resCycle);
    TSPNameCounter &GetItemBySPName(const QString &spName);
    TResvtnVendorCounter &GetItemByResvtnVendor(qint64 profileNo, const QString &vendorName);
    TResStatusCounter &GetItemByResStatus(int resStatus);

    int GetTotal() const;
    int GetTotalByResCycle(const QString &resCycle) const;
    int GetTotalBySPName(const QString &spName) const;
    int GetTotalByResvtnVendor(qint64 profileNo) const;
    int GetTotalByResStatus(int resStatus) const;

    /// "Active", "Departed", "Cancelled"; empty for any other number.
    static QString ResStatusCaption(int resStatus);

private:
    /// A counter of the kind the list holds, checked before it enters.
    void checkClass(const TBaseCounter &item) const;
    TBaseCounter *findEqual(const TBaseCounter &item) const;
    static QString displayKey(const TBaseCounter &item);
    template <class Counter, class Match>
    Counter *find(Match match) const;

    QString m_agentName;
    qint64 m_profileNo;
    int m_statsState = ResCycle;
    SortedCounterList<TBaseCounter> m_items;
};

/// Every agent's counters, in the order of the agents' names.
class TResAgentStatsList
{
public:
    int Count() const { return m_items.Count(); }
    TResAgentStats *Items(int index) const { return m_items.Items(index); }
    void SetItem(int index, std::unique_ptr<TResAgentStats> item) { m_items.SetItem(index, std::move(item)); }
    void Clear() { m_items.Clear(); }
    int Add(std::unique_ptr<TResAgentStats> item);
    /// The agent of `profileNo`, added with `agentName` when absent.
    TResAgentStats &GetItemByProfileNoUserName(qint64 profileNo, const QString &agentName);

private:
    SortedCounterList<TResAgentStats> m_items;
};
