#pragma once

#include "features/profiles/model/tprofmanagerqueryl3buffer.h"
#include "features/query/server/managersqlbuffer.h"

#include <memory>

class MarketingJoinWeight;

/**
 * The one profile SELECT the profile manager's tabs make together (the same
 * for all three levels; only the general-information tab reads the level-1
 * flag). The login's limits (own profiles, allowed branches, no profile of
 * type Other when the login may not see them) are part of every statement,
 * whatever the tabs hold. Its tabs are those of its filter: loading, saving
 * and summaries act on the filter.
 */
class ProfileManagerSqlBuffer : public ManagerSqlBuffer
{
public:
    /// Builds from a filter of its own, made from `setup`.
    explicit ProfileManagerSqlBuffer(const ProfileManagerSetup &setup = {});
    /// Builds from `filter`, held by the caller, which outlives this.
    explicit ProfileManagerSqlBuffer(TProfManagerQueryL3Buffer &filter);
    ~ProfileManagerSqlBuffer() override;

    TProfManagerQueryL3Buffer &Filter() { return m_filter; }
    /// Weighs the marketing joins; without one every join weighs 0.
    void SetMiscQuery(std::unique_ptr<const MarketingJoinWeight> query);

    void BuildSQL(TKSPlusSQLGenerator &g, QStringList *sql, bool countOnly, const TColList *manColumns,
                  bool isLevel1) override;
    void SetSelectCountClause(TKSPlusSQLGenerator &g) override;
    TOriginalManagerType GetMyManagerType() const override { return m_filter.GetMyManagerType(); }
    TManager GetManagerType() const override { return m_filter.GetManagerType(); }
    QString GetTitle() const override { return m_filter.GetTitle(); }
    void GetTabClassNames(QStringList &names) const override { m_filter.GetTabClassNames(names); }
    QString GetAllRecordsCaption() const override { return m_filter.GetAllRecordsCaption(); }
    void ProcessMyLogin() override { m_filter.ProcessMyLogin(); }
    bool TopXInUse() const override { return m_filter.TopXInUse(); }

private:
    explicit ProfileManagerSqlBuffer(std::unique_ptr<TProfManagerQueryL3Buffer> owned);
    void addFilterTabs();

    struct Build;
    void buildProfileSQL(Build &b);
    void buildTravelHistory(Build &b);
    void buildResCards(Build &b);
    void buildActivities(Build &b);
    void addTravelerJoins(Build &b, bool travelerLink);
    void addSelectList(Build &b);
    bool canUseInvoiceExists() const;

    std::unique_ptr<TProfManagerQueryL3Buffer> m_owned;
    TProfManagerQueryL3Buffer &m_filter;
    std::unique_ptr<const MarketingJoinWeight> m_miscQuery;
};
