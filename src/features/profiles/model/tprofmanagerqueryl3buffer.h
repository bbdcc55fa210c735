#pragma once

#include "features/profiles/model/cardstabbuffer.h"
#include "features/profiles/model/communtabbuffer.h"
#include "features/profiles/model/lumrsegtabbuffer.h"
#include "features/query/model/lenttabs.h"
#include "features/query/model/managerquerybuffer.h"
#include "features/profiles/model/marketingtabbuffer.h"
#include "features/profiles/model/morefieldtabbuffer.h"
#include "features/profiles/model/profgeninfotabbuffer.h"
#include "features/profiles/model/travelertabbuffer.h"
#include "features/profiles/model/travelhistorytabbuffer.h"
#include "features/profiles/model/zrdfieldstabbuffer.h"

#include "data/cardnumbers.h"
#include "util/countrycodetype.h"

#include <QStringList>

#include <memory>
#include <optional>

class TKSUserPermissions;
class TMarkCatList;
class TMarketingList;

/// What a profile filter takes from the login and the agency's settings.
struct ProfileManagerSetup
{
    /// The login's rights and limits; without one, no limit applies.
    const TKSUserPermissions *login = nullptr;
    ActivityLogin activityLogin;
    TCountryCodeType edition = TCountryCodeType::Ver_US;
    QStringList travelCategories;
    QList<TProfGenInfoTabBuffer2::CheckItem> colors;
    QList<MoreFieldCategory> moreFieldCategories;
    QList<TabValues::MoreFieldRows::Category> resCardMoreFieldCategories;
    bool lumrSegAllowed = false;
    qint64 privateLabelNo = 0;
    QString partnerCaption;
    TabBufferFuncs::DateResolver resolveDate;
};

/**
 * The profile manager's filter: its eleven tabs, the login and the agency's
 * lists they read. The one profile SELECT they make together is built by the
 * server's ProfileManagerSqlBuffer.
 */
class TProfManagerQueryL3Buffer : public TManagerQueryBuffer
{
public:
    explicit TProfManagerQueryL3Buffer(const ProfileManagerSetup &setup = {});
    ~TProfManagerQueryL3Buffer() override;

    TProfGenInfoTabBuffer2 &tabGenInfo() { return *m_genInfo; }
    TCommunTabBuffer2 &tabCommunication() { return *m_communication; }
    TLumrSegTabBuffer2 &tabLumrSeg() { return *m_lumrSeg; }
    TMarketingTabBuffer2 &tabMarketing() { return *m_marketing; }
    /// The activities feature's tab, made by its registration (LentTabs).
    TManagerTabBuffer &tabActivity() { return *m_activity; }
    TTravelerTabBuffer2 &tabTravelers() { return *m_travelers; }
    TCardsTabBuffer2 &tabCards() { return *m_cards; }
    /// The res cards feature's tab, made by its registration (LentTabs).
    TManagerTabBuffer &tabResCards() { return *m_resCards; }
    TMoreFieldTabBuffer2 &tabMoreFields() { return *m_moreFields; }
    TTravelHistoryTabBuffer2 &tabTravelHistory() { return *m_travelHistory; }
    TZRDFieldsTabBuffer2 &tabZRDFields() { return *m_zrdFields; }

    TMarkCatList *MarketingCategories() const { return m_marketingCategories; }
    void SetMarketingCategories(TMarkCatList *categories);
    /// The buffer's own list of marketing codes: callers copy into it.
    TMarketingList &MarketingList() { return *m_marketingList; }
    void SetLumrSegNoItemList(const std::optional<QList<qint64>> &numbers);
    void SetCCCodeLookupList(const CardTypePrefixes &prefixes);
    const TKSUserPermissions *Login() const { return m_setup.login; }
    const ProfileManagerSetup &Setup() const { return m_setup; }

    TOriginalManagerType GetMyManagerType() const override { return omtProfile; }
    TManager GetManagerType() const override { return TManager::mProfile; }
    QString GetTitle() const override { return QStringLiteral("Profile"); }
    void GetTabClassNames(QStringList &names) const override;
    QString GetAllRecordsCaption() const override { return QStringLiteral("All Profiles"); }
    bool TopXInUse() const override;

private:
    LentTabs::Setup lentTabSetup() const;

    ProfileManagerSetup m_setup;
    QStringList m_branchesAllowed;
    std::unique_ptr<TMarketingList> m_marketingList;
    TMarkCatList *m_marketingCategories = nullptr;

    std::unique_ptr<TProfGenInfoTabBuffer2> m_genInfo;
    std::unique_ptr<TCommunTabBuffer2> m_communication;
    std::unique_ptr<TLumrSegTabBuffer2> m_lumrSeg;
    std::unique_ptr<TTravelHistoryTabBuffer2> m_travelHistory;
    std::unique_ptr<TMarketingTabBuffer2> m_marketing;
    std::unique_ptr<TManagerTabBuffer> m_activity;
    std::unique_ptr<TTravelerTabBuffer2> m_travelers;
    std::unique_ptr<TCardsTabBuffer2> m_cards;
    std::unique_ptr<TManagerTabBuffer> m_resCards;
    std::unique_ptr<TMoreFieldTabBuffer2> m_moreFields;
    std::unique_ptr<TZRDFieldsTabBuffer2> m_zrdFields;
};
