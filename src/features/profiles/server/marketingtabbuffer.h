#pragma once

#include "features/query/model/tabbuffer.h"

#include <QString>

class FbAttachment;
class TKSPlusSQLGenerator;
class TMarkCatList;
class TMarketingList;
class TTravelHistoryTabBuffer2;

/**
 * Counts the checked PROFILEMARKETING rows of one agency that meet a
 * condition, so the join optimizer can put the most selective marketing join
 * first. Firebird 3 has no statement timeout: a count that outlasts its limit
 * is cancelled from a timer thread and weighs FallbackWeight (unselective).
 */
class MarketingJoinWeight
{
public:
    static constexpr int DefaultTimeoutMs = 2500;
    /// The weight of a count that failed or outlasted its limit: the limit times 200.
    static constexpr qint64 FallbackWeight = qint64(DefaultTimeoutMs) * 200;

    MarketingJoinWeight(FbAttachment &attachment, qint64 agencyNo, int timeoutMs = DefaultTimeoutMs)
        : m_attachment(attachment), m_agencyNo(agencyNo), m_timeoutMs(timeoutMs)
    {
    }

    /// The count for `condition` (a text the marketing tab made); 0 for an empty one.
    qint64 Count(const QString &condition) const;

private:
    FbAttachment &m_attachment;
    qint64 m_agencyNo;
    int m_timeoutMs;
};

/// The marketing codes' level-3 stream form.
namespace MarketingListStreamFuncs {
/// N, then per code that is checked or excluded: state, code ID, category ID, code and category sort numbers, value, merge code.
void WriteMarketingList(TFilerWriter &writer, const TMarketingList &list);
/// Unchecks every code, then applies state and code ID of each entry; an unknown code ID goes to Missing.
void ReadMarketingList(TFilerReader &reader, TMarketingList &list);
}

/// The marketing codes as CONTROL rows "MARKETINGLIST.<category>.<index>;<state>" with the code value as text.
namespace MarketingListDataSetFuncs {
void SaveMarketingListToDataSet(DataSet &controls, const TMarketingList &list, qint64 dialogLinkNo, int controlId);
/// Unchecks every code and reads the group's rows; codes are matched by category and value.
void ReadMarketingListFromDataSet(DataSet &controls, TMarketingList &list, int groupBase);
}

/**
 * The "Marketing" filter tab of the profile manager: profiles that carry one
 * of the checked codes of every category ("Is Checked") and none of the
 * excluded codes ("Is NOT Checked"). The tab holds no values of its own: its
 * state is the check state of the codes of the list the profile query buffer
 * fills and hands to it.
 */
class TMarketingTabBuffer2 : public TManagerTabBuffer
{
public:
    static constexpr int GroupBase = 14000;

    explicit TMarketingTabBuffer2(TManagerQueryBuffer *owner);

    // Reset unchecks every code; the list keeps its codes.
    KV_MANAGER_TAB_CONTRACT(TMarketingTabBuffer2, GroupBase);
    /// The tab has no filter type and no filter-type line.
    bool AddFilterTypeLine(SummaryLines &lines, int &index) const override;
    bool HasExcludeFilters() const override;

    /// Empties the list.
    void Clear();
    /// The tab's list becomes a copy of `from`'s codes.
    void GetFromMarketingValues(const TMarketingList &from);
    /// `to` becomes a copy of the tab's codes.
    void SetToMarketingValues(TMarketingList &to) const;

    /**
     * The marketing joins and conditions on `profPrefix`'s PROFILE, the joins
     * aliased `markPrefix` + category ID. True when the query needs DISTINCT
     * (an excluded code, or a category of several codes).
     */
    bool BuildFromJoin(TKSPlusSQLGenerator &g, const QString &profPrefix, const QString &markPrefix, bool forceMark);
    /// Everything comes from BuildFromJoin; this only puts the list in category and code order.
    void BuildWhere(TKSPlusSQLGenerator &g, const QString &profPrefix);

    // Set by the owning query buffer; none of them is owned.
    TMarketingList *MarketingList = nullptr;
    TMarkCatList *MarketingCategories = nullptr;
    const TTravelHistoryTabBuffer2 *tabTravelHistory = nullptr;
    /// Weighs the joins; without one every join weighs 0.
    const MarketingJoinWeight *MiscQuery = nullptr;

private:
    qint64 weightOf(const QString &condition) const;
};
