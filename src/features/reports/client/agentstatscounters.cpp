/*
 * Counts an agent's res cards by one kind of key at a time and keeps the agents in a list of their
 * own. The GetItemBy methods look a counter up and add it when absent, so a caller can count up
 * the reference it gets; the GetTotalBy methods only read and answer 0 for an unknown key. Both go
 * through find, while new counters enter through Add, which checks their class, refuses equal keys
 * and places them by display key. The state number ties a list to one counter class, and the
 * static casts here rely on that.
 */
#include "features/reports/client/agentstatscounters.h"

#include "platform/exception.h"

#include <QCoreApplication>

using StatsCounterTexts::Duplicate;

namespace {

// Cycle and provider names are compared in this form, so " ab1 " and "AB1" are one key. The
// counter itself keeps the case of the text that created it.
QString folded(const QString &text)
{
    return text.trimmed().toUpper();
}

} // namespace

TResAgentStats::TResAgentStats(qint64 profileNo, const QString &agentName)
    : m_agentName(agentName.trimmed()), m_profileNo(profileNo)
{
}

void TResAgentStats::SetStatsState(int state)
{
    // A filled list keeps its state, because its counters are cast according to it.
    if (Count() > 0)
        throw Exception(QCoreApplication::translate("StatsCounters", "State cannot be change when items exist."));
    if (state < ResCycle || state > ResStatus)
        throw Exception(QCoreApplication::translate("StatsCounters", "\"%1\" is an invalid state.").arg(state));
    m_statsState = state;
}

QString TResAgentStats::ResStatusCaption(int resStatus)
{
    switch (resStatus) {
    case 0:
        return QCoreApplication::translate("StatsCounters", "Active");
    case 1:
        return QCoreApplication::translate("StatsCounters", "Departed");
    case 2:
        return QCoreApplication::translate("StatsCounters", "Cancelled");
    default:
        return {};
    }
}

void TResAgentStats::checkClass(const TBaseCounter &item) const
{
    // Tested before the state comparison so that a plain TBaseCounter, whose state is -1, is
    // reported as an invalid class and not as a mismatch.
    if (item.State() < 0)
        throw Exception(QCoreApplication::translate("StatsCounters", "\"%1\" is an invalid class.").arg(item.ClassName()));
    if (item.State() != m_statsState)
        throw Exception(QCoreApplication::translate("StatsCounters",
                                                    "\"%1\" is not allowed because the current state is \"%2\".")
                            .arg(item.ClassName())
                            .arg(m_statsState));
}

// Casts by the item's own state without a further check, so it may be called only after checkClass
// has refused state -1.
QString TResAgentStats::displayKey(const TBaseCounter &item)
{
    switch (item.State()) {
    case ResCycle:
        return static_cast<const TResCycleCounter &>(item).ResCycle();
    case ResvtnVendor:
        return static_cast<const TResvtnVendorCounter &>(item).VendorName();
    case SPName:
        return static_cast<const TSPNameCounter &>(item).SPName();
    default:
        return ResStatusCaption(static_cast<const TResStatusCounter &>(item).ResStatus());
    }
}

// The dynamic cast skips counters of another class, so asking a list for a key it does not count
// gives nullptr and no error. A provider total read from a list of cycles is therefore 0.
template <class Counter, class Match>
Counter *TResAgentStats::find(Match match) const
{
    for (const auto &counter : m_items)
        if (auto *typed = dynamic_cast<Counter *>(counter.get()); typed && match(*typed))
            return typed;
    return nullptr;
}

TBaseCounter *TResAgentStats::findEqual(const TBaseCounter &item) const
{
    if (const auto *cycle = dynamic_cast<const TResCycleCounter *>(&item))
        return find<TResCycleCounter>(
            [&](const TResCycleCounter &c) { return folded(c.ResCycle()) == folded(cycle->ResCycle()); });
    // Vendors are equal by profile number alone; two vendors that share a name but not a number
    // stay separate counters.
    if (const auto *vendor = dynamic_cast<const TResvtnVendorCounter *>(&item))
        return find<TResvtnVendorCounter>(
            [&](const TResvtnVendorCounter &c) { return c.ProfileNo() == vendor->ProfileNo(); });
    if (const auto *provider = dynamic_cast<const TSPNameCounter *>(&item))
        return find<TSPNameCounter>([&](const TSPNameCounter &c) { return folded(c.SPName()) == folded(provider->SPName()); });
    // The last remaining class. The cast holds because Add runs checkClass first.
    const auto &status = static_cast<const TResStatusCounter &>(item);
    return find<TResStatusCounter>([&](const TResStatusCounter &c) { return c.ResStatus() == status.ResStatus(); });
}

int TResAgentStats::Add(std::unique_ptr<TBaseCounter> item)
{
    // The first counter decides the state, even over one set through SetStatsState. A negative
    // state is not taken over, which leaves checkClass to raise for it.
    if (item->State() >= 0 && Count() == 0)
        m_statsState = item->State();
    checkClass(*item);
    if (findEqual(*item)) {
        switch (m_statsState) {
        case ResCycle:
            throw Exception(Duplicate(QT_TRANSLATE_NOOP("StatsCounters", "of ResCycle"),
                                      static_cast<const TResCycleCounter &>(*item).ResCycle()));
        case ResvtnVendor:
            throw Exception(Duplicate(QT_TRANSLATE_NOOP("StatsCounters", "of Vendor Profile No"),
                                      QString::number(static_cast<const TResvtnVendorCounter &>(*item).ProfileNo())));
        case SPName:
            throw Exception(Duplicate(QT_TRANSLATE_NOOP("StatsCounters", "of Service Provider"),
                                      static_cast<const TSPNameCounter &>(*item).SPName()));
        default:
            throw Exception(Duplicate(QT_TRANSLATE_NOOP("StatsCounters", "of Res Card Status"),
                                      QString::number(static_cast<const TResStatusCounter &>(*item).ResStatus())));
        }
    }
    // Read before the move, since the item is gone from the pointer once Place has taken it.
    const QString key = displayKey(*item);
    return m_items.Place(std::move(item), key);
}

void TResAgentStats::SetItem(int index, std::unique_ptr<TBaseCounter> item)
{
    // Unlike in Add, the state is not taken from the item: the counter must already match the
    // list's current state.
    checkClass(*item);
    m_items.SetItem(index, std::move(item));
}

TResCycleCounter &TResAgentStats::GetItemByResCycle(const QString &resCycle)
{
    const QString key = folded(resCycle);
    if (auto *counter = find<TResCycleCounter>([&](const TResCycleCounter &c) { return folded(c.ResCycle()) == key; }))
        return *counter;
    // Add gives the index of the new counter, which the list now owns. On an empty list this also
    // switches the state to ResCycle; on a list of another class checkClass raises instead.
    return static_cast<TResCycleCounter &>(*Items(Add(std::make_unique<TResCycleCounter>(resCycle))));
}

TSPNameCounter &TResAgentStats::GetItemBySPName(const QString &spName)
{
    const QString key = folded(spName);
    if (auto *counter = find<TSPNameCounter>([&](const TSPNameCounter &c) { return folded(c.SPName()) == key; }))
        return *counter;
    return static_cast<TSPNameCounter &>(*Items(Add(std::make_unique<TSPNameCounter>(spName))));
}

TResvtnVendorCounter &TResAgentStats::GetItemByResvtnVendor(qint64 profileNo, const QString &vendorName)
{
    // The name plays no part in the search: when the number is already present, the counter keeps
    // the name it was created with.
    if (auto *counter = find<TResvtnVendorCounter>([&](const TResvtnVendorCounter &c) { return c.ProfileNo() == profileNo; }))
        return *counter;
    return static_cast<TResvtnVendorCounter &>(*Items(Add(std::make_unique<TResvtnVendorCounter>(profileNo, vendorName))));
}

TResStatusCounter &TResAgentStats::GetItemByResStatus(int resStatus)
{
    if (auto *counter = find<TResStatusCounter>([&](const TResStatusCounter &c) { return c.ResStatus() == resStatus; }))
        return *counter;
    return static_cast<TResStatusCounter &>(*Items(Add(std::make_unique<TResStatusCounter>(resStatus))));
}

int TResAgentStats::GetTotal() const
{
    // Adds up the counts and not the number of counters: two counters at 3 and 2 give 5. An empty
    // list gives 0.
    int total = 0;
    for (const auto &counter : m_items)
        total += counter->Count();
    return total;
}

int TResAgentStats::GetTotalByResCycle(const QString &resCycle) const
{
    const QString key = folded(resCycle);
    // Uses find and not GetItemByResCycle, so asking for a total does not leave an empty counter
    // behind.
    const auto *counter = find<TResCycleCounter>([&](const TResCycleCounter &c) { return folded(c.ResCycle()) == key; });
    return counter ? counter->Count() : 0;
}

int TResAgentStats::GetTotalBySPName(const QString &spName) const
{
    const QString key = folded(spName);
    const auto *counter = find<TSPNameCounter>([&](const TSPNameCounter &c) { return folded(c.SPName()) == key; });
    return counter ? counter->Count() : 0;
}

int TResAgentStats::GetTotalByResvtnVendor(qint64 profileNo) const
{
    const auto *counter = find<TResvtnVendorCounter>([&](const TResvtnVendorCounter &c) { return c.ProfileNo() == profileNo; });
    return counter ? counter->Count() : 0;
}

int TResAgentStats::GetTotalByResStatus(int resStatus) const
{
    const auto *counter = find<TResStatusCounter>([&](const TResStatusCounter &c) { return c.ResStatus() == resStatus; });
    return counter ? counter->Count() : 0;
}

int TResAgentStatsList::Add(std::unique_ptr<TResAgentStats> item)
{
    // An agent is identified by profile number, so agents with the same name can stand side by
    // side; the name only sets the position.
    for (const auto &agent : m_items)
        if (agent->ProfileNo() == item->ProfileNo())
            throw Exception(Duplicate(QT_TRANSLATE_NOOP("StatsCounters", "with ProfileNo"), QString::number(item->ProfileNo())));
    const QString name = item->AgentName();
    return m_items.Place(std::move(item), name);
}

TResAgentStats &TResAgentStatsList::GetItemByProfileNoUserName(qint64 profileNo, const QString &agentName)
{
    // A known number returns the agent as stored and ignores `agentName`, even when the name
    // differs.
    for (const auto &agent : m_items)
        if (agent->ProfileNo() == profileNo)
            return *agent;
    return *Items(Add(std::make_unique<TResAgentStats>(profileNo, agentName)));
}
