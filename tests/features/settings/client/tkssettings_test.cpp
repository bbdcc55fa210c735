/*
 * Checks how TKSSettings answers from three sources: the logged-in user's defaults, the
 * workstation's settings and the agency's settings. A non-empty user value wins over the agency's,
 * and a workstation mode wins unless it is set to use the agency's. The sources are linked by
 * pointer and asked at each question, so a change shows without touching the facade. Agency rows
 * changed in the database count only after loadAgency.
 */
#include "features/settings/client/tkssettings.h"

#include "client/tdmappserverclient.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "data/tbasedatabasedatamodule.h"
#include "util/ksenvironment.h"
#include "features/settings/client/ksglobalsettings.h"

#include "common/failureof.h"
#include "common/qtprinters.h"
#include "client/clientmodulefixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const qint64 Agency = 1;

/// The logged-in user's own contact defaults.
struct UserDefaults : LoginSettingsSource
{
    // Strings start out empty, so a new UserDefaults leaves each answer to the agency.
    QString countryCode, areaCode, phone, fax, email, web, socialMedia;

    QString CountryCode() const override { return countryCode; }
    QString AreaCode() const override { return areaCode; }
    QString DefPhoneDesc() const override { return phone; }
    QString DefFaxDesc() const override { return fax; }
    QString DefEmailDesc() const override { return email; }
    QString DefWebDesc() const override { return web; }
    QString DefSocialMediaDesc() const override { return socialMedia; }
};

} // namespace

class TKSSettingsTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // Starts from an empty table, so that a test knows every agency setting it reads, and an
        // update without a condition touches only its own rows.
        run("delete from VELOR_SETTINGS");
        connectClient(Agency);
        // The module needs the manager, which connectClient has to set up first.
        m_agencyModule = CreateClientDM<TdmVelorSettingsClient>(m_manager.get());
        // The settings object only points at the module; m_agencyModule remains its owner.
        m_agency.dmVelorSettings = m_agencyModule.get();
        m_facade.LocalMachineSettings = &m_workstation;
        m_facade.AgencySettings = &m_agency;
    }

    void TearDown() override
    {
        // The module goes before the connection it was created on.
        m_agencyModule.reset();
        disconnectClient();
    }

    // Inserts a row and never replaces one, so a second call for the same field adds a second row;
    // the tests change a stored value with an update instead. The text is not escaped and must not
    // contain a quote.
    static void store(int fieldNo, const QString &text)
    {
        run(QStringLiteral("insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, AGENCY_LINKNO) "
                           "values (%1, 'X', '%2', %3)")
                .arg(fieldNo)
                .arg(text)
                .arg(Agency));
    }

    /// The agency's settings as the database holds them now.
    void loadAgency() { m_agencyModule->LoadVelorSettings(); }

    std::unique_ptr<TdmVelorSettingsClient> m_agencyModule;
    TKSEnvironment m_workstation;
    TKSGlobalSettings m_agency;
    // Declared last and so destroyed first, before the workstation and agency settings it points
    // at.
    TKSSettings m_facade;
};

TEST_F(TKSSettingsTest, TheUsersOwnContactDefaultsWinAndEmptyOnesFallBackToTheAgencys)
{
    // Each number is the agency field behind one of the cases below, and its text is repeated
    // there as agencyText.
    store(33, "1");
    store(32, "416");
    store(2025, "Agency phone");
    store(2018, "Agency fax");
    store(2016, "Agency e-mail");
    store(2029, "Agency web");
    store(2055, "Agency social");
    loadAgency();

    using Read = QString (TKSSettings::*)() const;
    // Pairs a field of the user's defaults with the facade's question about it, as member
    // pointers, so one loop covers all seven.
    struct Case
    {
        const char *name;
        QString UserDefaults::*userValue;
        Read read;
        QString userText;
        QString agencyText;
    };
    const Case cases[] = {
        {"country code", &UserDefaults::countryCode, &TKSSettings::DefCountryCode, "44", "1"},
        {"area code", &UserDefaults::areaCode, &TKSSettings::DefAreaCode, "020", "416"},
        {"phone description", &UserDefaults::phone, &TKSSettings::DefPhoneDesc, "Mobile", "Agency phone"},
        {"fax description", &UserDefaults::fax, &TKSSettings::DefFAXDesc, "Desk fax", "Agency fax"},
        {"e-mail description", &UserDefaults::email, &TKSSettings::DefEmailDesc, "Work", "Agency e-mail"},
        {"web description", &UserDefaults::web, &TKSSettings::DefWebDesc, "Blog", "Agency web"},
        {"social media description", &UserDefaults::socialMedia, &TKSSettings::DefSocialMediaDesc, "Feed",
         "Agency social"},
    };

    UserDefaults user;
    // The facade keeps the pointer, so later changes to user show in its answers without another
    // assignment.
    m_facade.CurrentUserSettings = &user;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs from empty to filled: the area code first answers "416" from the agency,
        // then "020" once the user has one.
        user.*c.userValue = QString();
        EXPECT_EQ((m_facade.*c.read)(), c.agencyText);
        user.*c.userValue = c.userText;
        EXPECT_EQ((m_facade.*c.read)(), c.userText);
    }

    // With nobody logged in, the agency answers.
    m_facade.CurrentUserSettings = nullptr;
    // The user object still holds "020" at this point, so "416" shows that the facade no longer
    // asks it.
    EXPECT_EQ(m_facade.DefAreaCode(), "416");
}

TEST_F(TKSSettingsTest, AnAgencyChangeShowsAtTheNextQuestionAfterItsReload)
{
    store(32, "416");
    loadAgency();
    UserDefaults user;
    m_facade.CurrentUserSettings = &user;
    EXPECT_EQ(m_facade.DefAreaCode(), "416");

    run("update VELOR_SETTINGS set FIELDSTRVALUE = '905' where FIELDNO = 32");
    // Without this reload the module would go on answering from the rows it read before the
    // update.
    loadAgency();
    EXPECT_EQ(m_facade.DefAreaCode(), "905");
}

TEST_F(TKSSettingsTest, TheWorkstationModeDecidesUnlessItDefersToTheAgencysValueOne)
{
    using Mode = TLocalAutoQueryMode;
    // One automatic query setting: its agency field, the workstation member that can override it,
    // and the question that combines the two.
    struct Question
    {
        const char *name;
        int agencyField;
        // A pointer to the member, so that the loop can set the mode on m_workstation for
        // whichever question is being asked.
        Mode TKSEnvironment::*workstationValue;
        std::function<bool(const TKSSettings &)> ask;
    };
    const Question questions[] = {
        {"profile manager", 2006, &TKSEnvironment::AutoQueryProf,
         [](const TKSSettings &s) { return s.IsAutoQuery(TManager::mProfile); }},
        {"activity manager", 2003, &TKSEnvironment::AutoQueryAct,
         [](const TKSSettings &s) { return s.IsAutoQuery(TManager::mActivity); }},
        {"res card manager", 2009, &TKSEnvironment::AutoQueryResCard,
         [](const TKSSettings &s) { return s.IsAutoQuery(TManager::mResCard); }},
        {"inventory manager", 2004, &TKSEnvironment::AutoQueryInven,
         [](const TKSSettings &s) { return s.IsAutoQuery(TManager::mInventory); }},
        {"travel history", 2008, &TKSEnvironment::AutoQueryTravHist,
         [](const TKSSettings &s) { return s.IsAutoQueryTravHist(); }},
        {"payment history", 2007, &TKSEnvironment::AutoQueryPayHist,
         [](const TKSSettings &s) { return s.IsAutoQueryPayHist(); }},
        {"profile indicators", 2005, &TKSEnvironment::AutoQueryProfIndicators,
         [](const TKSSettings &s) { return s.IsAutoQueryProfIndicators(); }},
    };
    struct Combination
    {
        Mode workstation;
        const char *agency;
        bool expected;
    };
    // With aqUseGlobal only an agency value of "1" turns the query on; "2" counts as off, just
    // like "0". With aqEnabled and aqDisabled the agency value makes no difference, which is why
    // both are tried with "0" and with "1".
    const Combination combinations[] = {
        {Mode::aqUseGlobal, "1", true},  {Mode::aqUseGlobal, "0", false}, {Mode::aqUseGlobal, "2", false},
        {Mode::aqEnabled, "0", true},    {Mode::aqEnabled, "1", true},    {Mode::aqDisabled, "1", false},
        {Mode::aqDisabled, "0", false},
    };

    for (const Question &q : questions)
        store(q.agencyField, "1");
    for (const Combination &combination : combinations) {
        // Has no condition, so all seven fields change together; a single reload then serves every
        // question.
        run(QStringLiteral("update VELOR_SETTINGS set FIELDSTRVALUE = '%1'").arg(combination.agency));
        loadAgency();
        for (const Question &q : questions) {
            // Names the question and both inputs, since the 49 checks share one line and a failure
            // would not show which one it was.
            SCOPED_TRACE(QStringLiteral("%1, workstation %2, agency %3")
                             .arg(q.name)
                             .arg(int(combination.workstation))
                             .arg(combination.agency)
                             .toStdString());
            // Set just before asking, because this question's member still holds the mode of the
            // previous combination.
            m_workstation.*q.workstationValue = combination.workstation;
            EXPECT_EQ(q.ask(m_facade), combination.expected);
        }
    }
}

TEST_F(TKSSettingsTest, OtherManagersNeverQueryByThemselvesAndReadNoSetting)
{
    // Has no source linked to it, so any attempt to read a setting would fail.
    TKSSettings unlinked;
    for (TManager manager : {TManager::mProduct, TManager::mInternet, TManager::mEmail, TManager::mPrivLabHome,
                             TManager::mDashboard, TManager::mNone}) {
        SCOPED_TRACE(int(manager));
        EXPECT_FALSE(unlinked.IsAutoQuery(manager));
    }
    // The counterpart to the loop: a manager that does have a setting raises an error on the same
    // object, so the false answers above came without reading one.
    EXPECT_EQ(failureOf<Exception>([&] { unlinked.IsAutoQuery(TManager::mProfile); }),
              "The workstation settings are not available.");
}
