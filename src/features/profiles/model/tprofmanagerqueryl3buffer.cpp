/*
 * Assembles the profile filter from eleven tabs and links them, so that they can read the login,
 * the settings and each other. The constructor copies the setup, works out the branch limits,
 * creates the tabs and then registers them with the base class. Marketing categories, item numbers
 * and card prefixes come later, through setters that pass them on to the tab concerned. Several
 * tabs hold plain pointers to their neighbours or to members of this object, so creation order
 * matters and those targets must stay in place.
 */
#include "features/profiles/model/tprofmanagerqueryl3buffer.h"

#include "data/userpermissions.h"
#include "features/reference/model/tmarketinglist.h"

TProfManagerQueryL3Buffer::TProfManagerQueryL3Buffer(const ProfileManagerSetup &setup)
    : m_setup(setup), m_marketingList(std::make_unique<TMarketingList>())
{
    // Without a login, or with one that does not restrict branches, the list stays empty.
    if (m_setup.login)
        for (qint64 branch : m_setup.login->AllowedBranches())
            if (m_setup.login->UseBranchRestrictions())
                m_branchesAllowed << QString::number(branch);

    m_genInfo = std::make_unique<TProfGenInfoTabBuffer2>(this);
    m_genInfo->SetAlwaysInclude(true);
    m_genInfo->MyLogin = m_setup.login;
    m_genInfo->Edition = m_setup.edition;
    m_genInfo->ResolveDate = m_setup.resolveDate;
    m_genInfo->SetTravelCategories(m_setup.travelCategories);
    m_genInfo->SetColors(m_setup.colors);
    m_genInfo->Reset();
    m_communication = std::make_unique<TCommunTabBuffer2>(this);
    m_lumrSeg = std::make_unique<TLumrSegTabBuffer2>(this);
    // A plain pointer, so the general tab must exist by now; the marketing tab depends on the
    // travel history tab in the same way.
    m_lumrSeg->GenInfoTab = m_genInfo.get();
    m_lumrSeg->LumrSegAllowed = m_setup.lumrSegAllowed;
    m_lumrSeg->MyPrivateLabelNo = m_setup.privateLabelNo;
    m_lumrSeg->PartnerCaption = m_setup.partnerCaption;
    m_travelHistory = std::make_unique<TTravelHistoryTabBuffer2>(this);
    m_travelHistory->tabGenInfo = m_genInfo.get();
    m_marketing = std::make_unique<TMarketingTabBuffer2>(this);
    m_marketing->tabTravelHistory = m_travelHistory.get();
    m_activity = LentTabs::Make(QStringLiteral("TActivityTabBuffer2"), this, lentTabSetup());
    m_travelers = std::make_unique<TTravelerTabBuffer2>(this);
    m_travelers->DBCountryCode = m_setup.edition;
    m_cards = std::make_unique<TCardsTabBuffer2>(this);
    m_resCards = LentTabs::Make(QStringLiteral("TResCardTabBuffer2"), this, lentTabSetup());
    m_moreFields = std::make_unique<TMoreFieldTabBuffer2>(this);
    m_moreFields->SetCategories(m_setup.moreFieldCategories);
    m_zrdFields = std::make_unique<TZRDFieldsTabBuffer2>(this);

    // The tab list order: CONTROL rows, Reset and the forks walk it.
    for (TManagerTabBuffer *tab : std::initializer_list<TManagerTabBuffer *>{
             m_genInfo.get(), m_communication.get(), m_lumrSeg.get(), m_travelHistory.get(), m_marketing.get(),
             m_activity.get(), m_travelers.get(), m_cards.get(), m_resCards.get(), m_moreFields.get(),
             m_zrdFields.get()})
        AddTab(tab);
    m_marketing->MarketingList = m_marketingList.get();
}

// Defaulted here because the header only forward-declares TMarketingList, and its unique_ptr needs
// the complete type to delete it.
TProfManagerQueryL3Buffer::~TProfManagerQueryL3Buffer() = default;

LentTabs::Setup TProfManagerQueryL3Buffer::lentTabSetup() const
{
    LentTabs::Setup lent;
    lent.login = m_setup.login;
    lent.activityLogin = m_setup.activityLogin;
    // Passed by address: the list is a member declared before the tabs, so it is destroyed after
    // them.
    lent.branchesAllowed = &m_branchesAllowed;
    lent.moreFieldCategories = m_setup.resCardMoreFieldCategories;
    return lent;
}

void TProfManagerQueryL3Buffer::SetMarketingCategories(TMarkCatList *categories)
{
    m_marketingCategories = categories;
    m_marketing->MarketingCategories = categories;
}

void TProfManagerQueryL3Buffer::SetLumrSegNoItemList(const std::optional<QList<qint64>> &numbers)
{
    m_lumrSeg->LumrSegNoItemList = numbers;
}

void TProfManagerQueryL3Buffer::SetCCCodeLookupList(const CardTypePrefixes &prefixes)
{
    m_cards->CCCodeLookupList = prefixes;
}

void TProfManagerQueryL3Buffer::GetTabClassNames(QStringList &names) const
{
    names << m_genInfo->ClassName() << m_communication->ClassName() << m_lumrSeg->ClassName()
          << m_activity->ClassName() << m_cards->ClassName() << m_marketing->ClassName() << m_moreFields->ClassName()
          << m_resCards->ClassName() << m_travelers->ClassName() << m_travelHistory->ClassName()
          << m_zrdFields->ClassName();
}

bool TProfManagerQueryL3Buffer::TopXInUse() const
{
    // Both conditions must hold: an amount of 10 with filter type 0 gives false, and so does type
    // 1 with amount 0.
    return m_travelHistory->cbMainFilterType.value >= 1 && m_travelHistory->neTopX.Amount() > 0;
}
