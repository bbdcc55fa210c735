#pragma once

#include <QString>

class FbAttachment;
class TKSPlusSQLGenerator;
class TMarketingTabBuffer2;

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

/**
 * The marketing tab's joins on PROFILEMARKETING: one per category of checked
 * codes, the most selective first, and a NOT EXISTS for the excluded codes.
 * It puts the tab's list in category and code order.
 */
class MarketingTabSql
{
public:
    /// `weights` weighs the joins; without one every join weighs 0.
    explicit MarketingTabSql(const TMarketingTabBuffer2 &tab, const MarketingJoinWeight *weights = nullptr)
        : m_tab(tab), m_weights(weights)
    {
    }

    /**
     * The marketing joins and conditions on `profPrefix`'s PROFILE, the joins
     * aliased `markPrefix` + category ID. True when the query needs DISTINCT
     * (an excluded code, or a category of several codes).
     */
    bool BuildFromJoin(TKSPlusSQLGenerator &g, const QString &profPrefix, const QString &markPrefix,
                       bool forceMark) const;
    /// Everything comes from BuildFromJoin; this only puts the list in category and code order.
    void BuildWhere(TKSPlusSQLGenerator &g, const QString &profPrefix) const;

private:
    qint64 weightOf(const QString &condition) const;

    const TMarketingTabBuffer2 &m_tab;
    const MarketingJoinWeight *m_weights;
};
