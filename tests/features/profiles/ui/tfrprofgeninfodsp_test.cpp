/*
 * Opens whole profile windows on seeded rows and checks the General tab and its neighbours: which
 * tabs appear, how values load, change and save, which rules stop a save and what the server
 * refuses. GeneralTab registers makers for the frames; opening a window calls them, and each
 * General frame receives the shared sources at that moment. Tests therefore fill sources and the
 * login's rights first, then open the window, act on the controls and read the stored row back. A
 * new profile takes two steps, NewProfile with the type and LoadRecordNo(-1).
 */
#include "features/profiles/ui/tfrprofgeninfodsp.h"

#include "common/settingssandbox.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/userpermissions.h"
#include "features/profiles/client/mailinglabelfuncs.h"
#include "features/profiles/model/profilestables.h"
#include "features/profiles/server/profilewebpassword.h"
#include "features/profiles/ui/tfmprofiledsp.h"
#include "features/profiles/ui/tfrbaseprofquickentry.h"
#include "features/profiles/ui/tfrprofagencyremarksdsp.h"
#include "features/reference/client/manditoryfields.h"
#include "features/reference/client/tdmprofilemandatoryclient.h"
#include "features/reference/client/tnewprofiledefaults.h"
#include "features/settings/client/tautocaseconvert.h"
#include "platform/exception.h"
#include "profiletabhost.h"
#include "ui/kspenviron.h"
#include "ui/loginnamekeys.h"
#include "ui/messagepresenter.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/tibbranchcombobox.h"
#include "ui/tvlprofileedit.h"
#include "ui/veloredits.h"
#include "ui/vlcombochecklist.h"
#include "util/lookuplist.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringListModel>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace generaltabtest {

// Adds nothing to its base class. It gives the registry a frame to make for tabs that the tests
// show, hide or bring forward without using their contents.
class OtherTab : public TfrBaseProfileDSP
{
public:
    using TfrBaseProfileDSP::TfrBaseProfileDSP;
};

} // namespace generaltabtest

using namespace generaltabtest;

// Starts each test with full access and the default tab sets, so a test about rights takes away
// just what it is about. Change sources before the window is opened: a frame that exists already
// was given them when it was made.
class GeneralTab : public ProfileTabFixture
{
protected:
    void SetUp() override
    {
        ProfileTabFixture::SetUp();
        // Tables that link to others stand before the ones they link to: ADDRINSTANCE before
        // ADDRESS, ADDRESS before PROFILE, and PROFILE before BRANCH.
        clear({"CHANGELOG", "SPECIALDATE", "ADDRINSTANCE", "PROFILEPASSENGER", "ADDRESS", "PROFILE", "BRANCH"});
        run("insert into BRANCH (BRANCHNO, NAME, AGENCY_LINKNO) values (7, 'Main', 1)");
        context.documentsFolder = folder.path();
        const TSecAccessTypes all = TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete;
        using K = TLoginSecurity::ProfileKind;
        using A = TLoginSecurity::AccessKind;
        const std::pair<K, ProfileTabTypes> tabs[] = {
            {K::Individual, DefaultIndividualProfileTabs}, {K::Commercial, DefaultCommercialProfileTabs},
            {K::Vendor, DefaultVendorProfileTabs},         {K::ServiceProvider, DefaultServiceProviderProfileTabs},
            {K::Agent, DefaultAgentProfileTabs},           {K::Other, DefaultOtherProfileTabs}};
        for (const auto &[kind, set] : tabs)
            login.SetProfTabs(kind, set);
        for (A kind : {A::IndProf, A::ComProf, A::VenProf, A::ProvProf, A::AgtProf, A::OthProf})
            login.SetAccess(kind, all);

        // Needs the manager that the base SetUp has prepared, so it is built here and not as a
        // plain member.
        rules = std::make_unique<TdmProfileMandatoryClient>(m_manager.get());
        branches.add(QStringLiteral("Main"), 7);
        // The blank entry comes first, so position 1 is a real date type; the special date case of
        // the mandatory test selects that position.
        dateTypes.add(QString(), 0);
        dateTypes.add(QStringLiteral("Birthday"), 1);
        dateTypes.add(QStringLiteral("Anniversary"), 2);
        sources.rules = rules.get();
        sources.branches = &branches;
        sources.specialDateTypes = &dateTypes;
        sources.travelCategories = {{QStringLiteral("Air"), 1}, {QStringLiteral("Cruise"), 2}, {QStringLiteral("Hotel"), 3}};
        sources.cities = {QStringLiteral("Springfield")};
        sources.states = {QStringLiteral("IL")};
        sources.zipCodes = {QStringLiteral("62701")};

        ProfileTabRegistry &registry = ProfileTabRegistry::instance();
        // The registry is shared by the whole program and the makers capture this fixture. They
        // are registered anew for each test, as a maker left from an earlier one would point to a
        // fixture that is gone.
        registry.Register(ProfileTabType::ptGeneral, [this](QWidget *parent) -> TfrBaseRecord * {
            auto *frame = new TfrProfGenInfoDSP(parent);
            frame->SetSources(sources);
            return frame;
        });
        registry.Register(ProfileTabType::ptAgencyRemarks, [this](QWidget *parent) -> TfrBaseRecord * {
            auto *frame = new TfrProfAgencyRemarksDSP(parent);
            frame->SetMandatoryRules(rules.get());
            return frame;
        });
        // Communications and Actions are left out on purpose: the visibility test expects that a
        // tab without a maker cannot be opened.
        for (ProfileTabType tab : {ProfileTabType::ptTravelers, ProfileTabType::ptCards, ProfileTabType::ptResCards,
                                   ProfileTabType::ptPNR, ProfileTabType::ptMoreFields, ProfileTabType::ptMarketing,
                                   ProfileTabType::ptTravelHistory, ProfileTabType::ptProviders})
            registry.Register(tab, [](QWidget *parent) -> TfrBaseRecord * { return new OtherTab(parent); });
    }

    // The window goes first, because its frames hold a pointer to the rules; the rules go next,
    // because they were built on the manager of the base fixture.
    void TearDown() override
    {
        window.reset();
        rules.reset();
        ProfileTabFixture::TearDown();
    }

    // Writes a profile with nearly each field of the tab filled, plus one address numbered ten
    // times the profile. The last argument is null for types other than vendor; "N" makes a plain
    // vendor and "S" a service provider, and either one also sets the preferred flag and a vendor
    // ID. RATE1 1250 and AIRLINENO 7 are shown by the tab as 12.50 and 007.
    static void seedFull(qint64 profileNo, const char *type, const char *serviceProvider)
    {
        run(QStringLiteral(
                "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, FIRSTNAME, MIDDLEINIT, "
                "ADDITIONALNAME, INTERFACEID, RATE1, AIRLINENO, PREFERREDVENDOR, COURTESYTITLE, SALUTATION, PROFILEID, "
                "MISC1, MISC2, CREATIONDATE, CREATEBY, VENDORID, REFERREDBY, MODIFYDATETIME, MODIFYBY, WEBID, ISACTIVE, "
                "KSPLOOKUPITEM_LINKNO, BRANCH_LINKNO, SERVICEPROVIDERONLY, AGENCYREMARKS, AGENCY_LINKNO) values "
                "(%1, '%2', '%3', '%3', 'Ann', 'B', 'Extra', 'IF%1', 1250, 7, '%4', 'Ms', 'Dear Ann', 'M1', 'one', "
                "'two', '2025-03-04 10:11:12', 'CREATOR', '%5', 'Friend', '2025-05-06 07:08:09', 'EDITOR', 'web%1', "
                "'Y', 5, 7, %6, 'keep me', 1)")
                .arg(profileNo)
                .arg(QLatin1String(type), QStringLiteral("Smith"))
                .arg(QLatin1String(serviceProvider ? "Y" : "N"), QLatin1String(serviceProvider ? "VID" : ""))
                .arg(serviceProvider ? QStringLiteral("'%1'").arg(QLatin1String(serviceProvider)) : QStringLiteral("null")));
        seedAddress(profileNo, profileNo * 10);
    }

    // An address takes two rows: ADDRESS holds the place, and ADDRINSTANCE ties it to the profile
    // under an address type. Code that removes an address has to delete both.
    static void seedAddress(qint64 profileNo, qint64 addressNo, int addrType = 1)
    {
        run(QStringLiteral("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, CITY, STATE, ZIP, AGENCY_LINKNO) "
                           "values (%1, %2, '1 Main St', 'Springfield', 'IL', '62701', 1)")
                .arg(addressNo)
                .arg(profileNo));
        run(QStringLiteral("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) "
                           "values (%1, %2, %3, 1)")
                .arg(profileNo)
                .arg(addrType)
                .arg(addressNo));
    }

    /// Every column of the stored profile but the two the save always sets.
    static QString storedRow(qint64 profileNo)
    {
        // The column names come from the database's own catalogue, so a column added to PROFILE
        // later is compared without a change here. They are trimmed because the catalogue pads
        // them with blanks.
        const QString columns =
            value("select list(trim(RDB$FIELD_NAME), ',') from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'PROFILE' "
                  "and RDB$FIELD_NAME not in ('MODIFYDATETIME', 'MODIFYBY')")
                .toString();
        QStringList parts;
        // Each column becomes a piece such as "RATE1=1250", with <null> for a null. This keeps
        // null apart from an empty string and also keeps the whole text alive, since joining a
        // null in SQL makes the result null.
        for (const QString &column : columns.split(u','))
            parts << QStringLiteral("'%1=' || coalesce(cast(%1 as varchar(300)), '<null>')").arg(column);
        return value(QStringLiteral("select %1 from PROFILE where PROFILENO = %2")
                         .arg(parts.join(QStringLiteral(" || '|' || ")))
                         .arg(profileNo))
            .toString();
    }

    // Replaces the window, so references to the former window or its frames are dead after this
    // call; the tests fetch general() again each time.
    TfmProfileDSP &open(qint64 profileNo)
    {
        window = std::make_unique<TfmProfileDSP>(context);
        window->LoadRecordNo(profileNo);
        return *window;
    }

    // Null when the window has no General frame, as for a login without the right to it. Tests
    // assert on this where it could happen.
    TfrProfGenInfoDSP *general() const
    {
        return qobject_cast<TfrProfGenInfoDSP *>(window->TabFrame(ProfileTabType::ptGeneral));
    }

    SettingsSandbox sandbox;
    QTemporaryDir folder;
    RecordingMessagePresenter messages;
    std::unique_ptr<TdmProfileMandatoryClient> rules;
    LookupList branches;
    LookupList dateTypes;
    // Holds plain pointers to the rules and lists of this fixture, and in some tests to objects
    // local to the test, such as the new profile defaults.
    GeneralTabSources sources;
    std::unique_ptr<TfmProfileDSP> window;
};

TEST_F(GeneralTab, visible_tabs_follow_type_login_set_and_saved_state)
{
    // A vendor and a service provider are both stored with type V and differ in the third value
    // alone. The cast gives the first tuple a const char pointer as its third type; with a bare
    // nullptr the rows holding "N" and "S" would not fit the list.
    for (const auto &[no, type, sp] : {std::tuple{1, "I", (const char *)nullptr}, {2, "C", nullptr}, {3, "V", "N"},
                                       {4, "V", "S"}, {5, "A", nullptr}, {6, "O", nullptr}})
        seedFull(no, type, sp);
    using T = ProfileTabType;
    // The two lists name the tabs worth checking for the type; a tab that is in neither is not
    // looked at.
    struct Case
    {
        const char *name;
        qint64 profileNo;
        std::vector<T> shown;
        std::vector<T> hidden;
    };
    const Case cases[] = {
        {"leisure", 1, {T::ptGeneral, T::ptCards, T::ptResCards, T::ptPNR, T::ptMoreFields, T::ptTravelers},
         {T::ptProviders, T::ptAgencyRemarks, T::ptProducts}},
        {"vendor", 3, {T::ptGeneral, T::ptProviders, T::ptAgencyRemarks},
         {T::ptCards, T::ptResCards, T::ptPNR, T::ptMoreFields, T::ptProducts}},
        {"service provider", 4, {T::ptGeneral, T::ptAgencyRemarks}, {T::ptTravelHistory, T::ptPaymentHistory, T::ptCards}},
        {"agent", 5, {T::ptCards, T::ptPNR, T::ptMoreFields}, {T::ptResCards, T::ptAgencyRemarks}},
        {"other", 6, {T::ptGeneral, T::ptTravelers}, {T::ptMarketing, T::ptCards}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TfmProfileDSP &shown = open(c.profileNo);
        for (T tab : c.shown)
            EXPECT_TRUE(shown.IsTabVisible(tab)) << int(tab);
        for (T tab : c.hidden)
            EXPECT_FALSE(shown.IsTabVisible(tab)) << int(tab);
        // Tabs whose frames this version lacks are shown but cannot be opened.
        EXPECT_TRUE(shown.IsTabVisible(T::ptCommunications));
        EXPECT_FALSE(shown.IsTabEnabled(T::ptCommunications));
        EXPECT_FALSE(shown.GoToTab(T::ptCommunications));
        EXPECT_FALSE(shown.GoToTab(T::ptActions));
    }

    // A login without the General right for leisure profiles opens them on the blank page.
    ProfileTabTypes noGeneral = DefaultIndividualProfileTabs;
    noGeneral.remove(ProfileTabType::ptGeneral);
    login.SetProfTabs(TLoginSecurity::ProfileKind::Individual, noGeneral);
    TfmProfileDSP &blank = open(1);
    EXPECT_FALSE(blank.IsTabVisible(T::ptGeneral));
    EXPECT_EQ(blank.TabFrame(T::ptGeneral), nullptr);
    EXPECT_EQ(blank.Notebook()->tabText(blank.Notebook()->currentIndex()), QStringLiteral("Blank"));

    // A new corporate profile shows only the tabs that need no saved profile.
    window.reset(TfmBaseProfile::NewProfile<TfmProfileDSP>(context, QStringLiteral("C")));
    // The number -1 starts a new record instead of loading one; its type was given to NewProfile
    // just before.
    window->LoadRecordNo(-1);
    for (T tab : {T::ptGeneral, T::ptMarketing, T::ptMoreFields})
        EXPECT_TRUE(window->IsTabVisible(tab)) << int(tab);
    for (T tab : {T::ptTravelers, T::ptCards, T::ptResCards, T::ptPNR, T::ptTravelHistory})
        EXPECT_FALSE(window->IsTabVisible(tab)) << int(tab);
}

TEST_F(GeneralTab, each_type_loads_and_saves_back_every_column_unchanged)
{
    for (const auto &[no, type, sp] : {std::tuple{11, "I", (const char *)nullptr}, {12, "C", nullptr}, {13, "V", "N"},
                                       {14, "V", "S"}, {15, "A", nullptr}, {16, "O", nullptr}}) {
        SCOPED_TRACE(type);
        seedFull(no, type, sp);
        // seedFull leaves an empty string in VENDORID for these types. It is made null first,
        // because an empty edit is saved as null and the comparison would count that as a change.
        if (QLatin1String(type) != QLatin1String("V"))
            run(QStringLiteral("update PROFILE set PREFERREDVENDOR = 'N', VENDORID = null where PROFILENO = %1").arg(no));
        // A leisure profile's name is put together from last and first name, so the seeded 'Smith'
        // would come back as 'Smith/Ann' and spoil the comparison.
        if (QLatin1String(type) == QLatin1String("I"))
            run(QStringLiteral("update PROFILE set NAME = 'Smith/Ann' where PROFILENO = %1").arg(no));
        // Taken after the adjustments above and before the window is opened; this is the row the
        // save has to reproduce.
        const QString before = storedRow(no);
        TfmProfileDSP &shown = open(no);
        ASSERT_NE(general(), nullptr);
        EXPECT_FALSE(shown.RecordChanged()) << "loading marks nothing";
        EXPECT_EQ(general()->edLastName->text(), QStringLiteral("Smith"));
        EXPECT_EQ(general()->deVenCommRate->text(), QStringLiteral("12.50"));
        EXPECT_EQ(general()->edAirlineNo->text(), QStringLiteral("007"));
        EXPECT_EQ(general()->cbBranch->CurrentBranchNo(), 7);
        EXPECT_TRUE(general()->edWebPassword->text().isEmpty());
        // Nothing was edited, but the save is run all the same: a field that loses or reformats
        // its value on the way through the tab shows up in the next comparison.
        ASSERT_TRUE(shown.SaveRecord()) << messages.shown.join(u'|').toStdString();
        EXPECT_EQ(storedRow(no), before);
    }
}

TEST_F(GeneralTab, edits_write_their_values_and_empty_edits_write_nulls)
{
    seedFull(21, "C", nullptr);
    open(21);
    TfrProfGenInfoDSP &tab = *general();
    EXPECT_FALSE(window->RecordChanged());
    QTest::keyClicks(tab.edSalutation, QStringLiteral("!"));
    EXPECT_TRUE(window->RecordChanged()) << "typing into any edit marks the profile changed";
    // Two marks are kept. RecordChanged reacts to typing in any edit, while WhatChanged names a
    // part of the profile, and the salutation belongs to none of the parts noted there. The name
    // then adds Profile, and the address line adds Address.
    EXPECT_TRUE(window->WhatChanged.isEmpty());
    tab.edProfileName->setText(QStringLiteral("NEW CORP"));
    EXPECT_EQ(window->WhatChanged, (QSet{TfmBaseProfile::ProfilePart::Profile}));
    tab.edAddress2->setText(QStringLiteral("Suite 5"));
    EXPECT_TRUE(window->WhatChanged.contains(TfmBaseProfile::ProfilePart::Address));
    tab.edMiddleName->clear();
    tab.edMisc1->clear();
    tab.deVenCommRate->clear();
    tab.edAirlineNo->clear();
    // Position 1 is the inactive status, stored as N in the expected row.
    tab.cbStatus->setCurrentIndex(1);
    tab.edWebPassword->setText(QStringLiteral("s3cret"));
    tab.cbBranch->setCurrentIndex(-1);
    tab.dpCreateDate->SetDate(QDate(2024, 1, 2));
    EXPECT_TRUE(window->RecordChanged());
    ASSERT_TRUE(window->SaveRecord()) << messages.shown.join(u'|').toStdString();
    // Reads the edited columns as one text. The cleared rate and airline number must be null and
    // not 0, and the cleared Misc. field null and not an empty string; coalesce makes that
    // visible. The creation date is stored with the time 00:00:00.
    const QString stored =
        value("select NAME || '|' || coalesce(MIDDLEINIT, '<null>') || '|' || coalesce(MISC1, '<null>') || '|' || "
              "coalesce(cast(RATE1 as varchar(10)), '<null>') || '|' || coalesce(cast(AIRLINENO as varchar(10)), '<null>') "
              "|| '|' || ISACTIVE || '|' || coalesce(cast(BRANCH_LINKNO as varchar(10)), '<null>') || '|' || "
              "cast(CREATIONDATE as varchar(30)) from PROFILE where PROFILENO = 21")
            .toString();
    EXPECT_EQ(stored, QStringLiteral("NEW CORP|<null>|<null>|<null>|<null>|N|<null>|2024-01-02 00:00:00.0000"));
}

TEST_F(GeneralTab, the_web_password_is_stored_enciphered_and_never_loaded)
{
    seedFull(22, "I", nullptr);
    open(22);
    EXPECT_TRUE(general()->edWebPassword->text().isEmpty());
    general()->edWebPassword->setText(QStringLiteral("s3cret"));
    ASSERT_TRUE(window->SaveRecord()) << messages.shown.join(u'|').toStdString();
    const QString stored = value("select WEBPASSWORD from PROFILE where PROFILENO = 22").toString();
    EXPECT_FALSE(stored.contains(QStringLiteral("s3cret")));
    // Deciphering with the session's key has to give back the typed text, so the stored value is
    // neither the plain text nor something that cannot be recovered.
    EXPECT_EQ(ProfileWebPassword::decipher(stored, m_session->CipherKey128()), QStringLiteral("s3cret"));

    // A load says only that one is set; saving without typing keeps it; the rule counts it as filled.
    open(22);
    EXPECT_TRUE(general()->edWebPassword->text().isEmpty());
    // The row sent to the client carries a marker in place of the enciphered value, so the tab can
    // know that a password exists without holding it.
    EXPECT_EQ(window->dmProfile()->GetMainQueryDataset().fieldByName(QStringLiteral("WEBPASSWORD")).asString(),
              ProfileWebPassword::SetMarker);
    rules->GetProfMandatory(TProfType::ptIndividual).SetFlag(ProfField::WebPass, QStringLiteral("M"));
    // Another field is changed so that the save has something to write, with the password edit
    // left empty under a mandatory rule.
    general()->edSalutation->setText(QStringLiteral("Hello"));
    ASSERT_TRUE(window->SaveRecord()) << messages.shown.join(u'|').toStdString();
    // The enciphered text itself is compared. Had the save written the marker or the empty edit
    // over it, the two would differ.
    EXPECT_EQ(value("select WEBPASSWORD from PROFILE where PROFILENO = 22").toString(), stored);
}

TEST_F(GeneralTab, the_server_refuses_what_the_tab_keeps_from_the_login)
{
    using Rights = TKSUserPermissions;
    // Wraps one of the permission setters so that the cases can switch a right off and on without
    // knowing which one it is.
    const auto flag = [](void (Rights::*set)(bool)) {
        return [set](Rights &rights, bool on) { (rights.*set)(on); };
    };
    const TSecAccessTypes all = TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete;
    // One refused change: restrict takes the right away with true and gives it back with false,
    // edit makes the change in the tab, and column is the SQL expression compared before and
    // after. The new profiles further down have no earlier row, so they leave column null.
    struct Case
    {
        const char *name;
        const char *type;
        std::function<void(Rights &, bool)> restrict;
        std::function<void(TfrProfGenInfoDSP &)> edit;
        const char *column;
    };
    // The agent that one case chooses. Its number lies above those the cases use, which run from
    // 81 to 85.
    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (89, 'A', 'AN AGENT', 1)");
    const Case cases[] = {
        {"status", "C", flag(&Rights::SetDisableProfileStatus),
         [](TfrProfGenInfoDSP &tab) { tab.cbStatus->setCurrentIndex(1); }, "ISACTIVE"},
        {"creator", "C", flag(&Rights::SetDisableChangeProfCreateDateCreateUser),
         [](TfrProfGenInfoDSP &tab) { tab.cbCreateUser->setEditText(QStringLiteral("SOMEONE")); }, "CREATEBY"},
        {"creation date", "C", flag(&Rights::SetDisableChangeProfCreateDateCreateUser),
         [](TfrProfGenInfoDSP &tab) { tab.dpCreateDate->SetDate(QDate(2020, 1, 1)); },
         "cast(CREATIONDATE as varchar(30))"},
        {"primary agent of an existing profile", "C", flag(&Rights::SetDisableChangePrimAgentOnExistingProfs),
         [](TfrProfGenInfoDSP &tab) { tab.cbPrimaryAgent->SetProfileNameAndNo(QStringLiteral("AN AGENT"), 89); },
         "coalesce(PRIMARYAGENT_LINKNO, 0)"},
        {"a vendor turned into a service provider the login may not add", "V",
         [all](Rights &rights, bool on) {
             // With on the login may only read service providers, so turning a vendor into one
             // must fail; without it full rights return, as the later cases expect.
             rights.SetVenProvProfileAccessRights(on ? TSecAccessTypes(TSecAccessType::atRead) : all);
         },
         [](TfrProfGenInfoDSP &tab) { tab.cbProfileType->setCurrentIndex(tab.cbProfileType->findData(QStringLiteral("S"))); },
         "coalesce(SERVICEPROVIDERONLY, '-')"},
    };
    qint64 profileNo = 80;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a profile of its own, so a change that slips through in one cannot affect
        // the next.
        ++profileNo;
        seedFull(profileNo, c.type, QLatin1String(c.type) == QLatin1String("V") ? "N" : nullptr);
        const QString sql = QStringLiteral("select %1 from PROFILE where PROFILENO = %2").arg(QLatin1String(c.column)).arg(profileNo);
        const QString before = value(sql).toString();
        open(profileNo);
        // The workstation's own rights would disable the control; another path still reaches the server.
        c.edit(*general());
        c.restrict(m_session->KSUserPermissions(), true);
        bool saved = false;
        // A refusal may arrive as false or as an exception; both count, and the stored value
        // decides in the end.
        try {
            saved = window->SaveRecord();
        } catch (const Exception &) {
            saved = false;
        }
        // The permissions belong to the session and not to the window, so they are given back at
        // once, before the checks and the next case.
        c.restrict(m_session->KSUserPermissions(), false);
        EXPECT_FALSE(saved);
        EXPECT_EQ(value(sql).toString(), before);
    }

    // A new profile may not start inactive, or with another creator or date, past the same rights.
    const Case fresh[] = {
        {"inactive", "C", flag(&Rights::SetDisableProfileStatus),
         [](TfrProfGenInfoDSP &tab) { tab.cbStatus->setCurrentIndex(1); }, nullptr},
        {"another creator", "C", flag(&Rights::SetDisableChangeProfCreateDateCreateUser),
         [](TfrProfGenInfoDSP &tab) { tab.cbCreateUser->setEditText(QStringLiteral("SOMEONE")); }, nullptr},
        {"an earlier creation date", "C", flag(&Rights::SetDisableChangeProfCreateDateCreateUser),
         [](TfrProfGenInfoDSP &tab) { tab.dpCreateDate->SetDate(QDate(2020, 1, 1)); }, nullptr},
    };
    for (const Case &c : fresh) {
        SCOPED_TRACE(c.name);
        window.reset(TfmBaseProfile::NewProfile<TfmProfileDSP>(context, QLatin1String(c.type)));
        window->LoadRecordNo(-1);
        // The name is set so that a row saved against the rights could be found; the count below
        // has to stay 0.
        general()->edProfileName->setText(QStringLiteral("REFUSED NEW"));
        c.edit(*general());
        c.restrict(m_session->KSUserPermissions(), true);
        bool saved = false;
        try {
            saved = window->SaveRecord();
        } catch (const Exception &) {
            saved = false;
        }
        c.restrict(m_session->KSUserPermissions(), false);
        EXPECT_FALSE(saved);
        EXPECT_EQ(value("select count(*) from PROFILE where NAME = 'REFUSED NEW'").toInt(), 0);
    }
    // Within the rights a new profile saves.
    m_session->KSUserPermissions().SetDisableChangeProfCreateDateCreateUser(true);
    m_session->KSUserPermissions().SetDisableProfileStatus(true);
    window.reset(TfmBaseProfile::NewProfile<TfmProfileDSP>(context, QStringLiteral("C")));
    window->LoadRecordNo(-1);
    general()->edProfileName->setText(QStringLiteral("ALLOWED NEW"));
    // The creation date the tab shows is not sent: the server stamps the new profile with its own clock.
    const bool saved = window->SaveRecord();
    // The rights are restored before the result is checked, so a failure does not leave the
    // session restricted.
    m_session->KSUserPermissions().SetDisableChangeProfCreateDateCreateUser(false);
    m_session->KSUserPermissions().SetDisableProfileStatus(false);
    EXPECT_TRUE(saved) << messages.shown.join(u'|').toStdString();
    EXPECT_EQ(value("select count(*) from PROFILE where NAME = 'ALLOWED NEW' and CREATIONDATE is not null").toInt(), 1);
}

TEST_F(GeneralTab, names_types_pcc_and_key_filters_behave_as_the_agency_expects)
{
    seedFull(31, "I", nullptr);
    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (32, 'O', '/', 1)");
    seedAddress(32, 320);
    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (33, 'V', 'FREE VENDOR', 1)");
    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (34, 'A', 'AN AGENT', 1)");
    // A corporate client with a pseudo-city code of its own, used for the second list at the end
    // of this test.
    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, PCC, AGENCY_LINKNO) values (35, 'C', 'PCC CORP', 'ZZ9', 1)");

    // Leisure: the profile name is hidden and follows last/first name.
    open(31);
    general()->edLastName->setText(QStringLiteral("Smith"));
    // The first name is emptied and then typed key by key, so the hidden profile name has to
    // follow the edits: Smith and Ann give Smith/Ann.
    general()->edFirstName->clear();
    QTest::keyClicks(general()->edFirstName, QStringLiteral("Ann"));
    EXPECT_TRUE(general()->edProfileName->isHidden());
    EXPECT_EQ(general()->edProfileName->text(), QStringLiteral("Smith/Ann"));
    EXPECT_EQ(general()->lbProfileNameLabel->text(), QStringLiteral("Name"));

    // Other: a lone "/" is cleared; the label reads Name.
    open(32);
    EXPECT_FALSE(general()->edProfileName->isHidden());
    EXPECT_TRUE(general()->edProfileName->text().isEmpty());
    EXPECT_EQ(general()->lbProfileNameLabel->text(), QStringLiteral("Name"));

    // A vendor without bookings changes to a service provider freely; vendor data shows only for them.
    open(33);
    EXPECT_FALSE(general()->gbVendor->isHidden());
    EXPECT_TRUE(general()->gbSpecialDates->isHidden());
    EXPECT_TRUE(general()->edWebID->isHidden());
    // The type combo knows service providers by S, though such a profile is stored with type V and
    // a flag. The window's ProfileType uses the same S.
    general()->cbProfileType->setCurrentIndex(general()->cbProfileType->findData(QStringLiteral("S")));
    EXPECT_EQ(window->ProfileType(), QStringLiteral("S"));
    EXPECT_TRUE(messages.shown.isEmpty());

    // A vendor with bookings stays a vendor.
    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (36, 'V', 'BOOKED VENDOR', 1)");
    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (37, 'I', 'CLIENT', 1)");
    run("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, CLIENT_LINKNO, "
        "PAYSTATUS_LINKCODE, AGENCY_LINKNO) values (3601, '2026-03-01', 3601, 0, 'S', 37, 'O', 1)");
    // This link from a booking to vendor 36 is what ties the vendor down; the invoice above names
    // another profile as its client.
    run("insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, VENDOR_LINKNO, TOTALFARE, COMMAMT, SUBMITTO_LINKCODE, "
        "AGENCY_LINKNO) values (3601, 3601, 36, 1000, 0, 'A', 1)");
    open(36);
    general()->cbProfileType->setCurrentIndex(general()->cbProfileType->findData(QStringLiteral("S")));
    EXPECT_EQ(window->ProfileType(), QStringLiteral("V"));
    // The refused choice has to be taken back in the tab as well as in the window, otherwise the
    // next save would send the type that was turned down.
    EXPECT_EQ(general()->GetProfTypeChar(), QStringLiteral("V"));
    EXPECT_EQ(messages.shown.value(0),
              QStringLiteral("This Vendor profile cannot be changed to a Service Provider profile because some "
                             "Invoice/Bookings are already linked to this Vendor"));
    messages.shown.clear();

    // Creator names are typed as login names.
    general()->cbCreateUser->setEditText(QString());
    QTest::keyClicks(general()->cbCreateUser->lineEdit(), QStringLiteral("ab c"));
    // The small letters become capitals and the blank becomes an underscore: "ab c" ends as AB_C.
    EXPECT_EQ(general()->cbCreateUser->currentText(), QStringLiteral("AB_C"));
    EXPECT_EQ(LoginNameKeyFilter(u' '), QChar(u'_'));

    // A membership ID key the format refuses is dropped; letters are taken in upper case.
    sources.displayMembershipId = true;
    // Set before the next open, because the frame receives the format when it is made. Of "ab-1"
    // an alphanumeric format lets through everything but the hyphen.
    sources.membershipFormat.FormatType = fftAlphaNumeric;
    open(31);
    general()->edProfileID->clear();
    QTest::keyClicks(general()->edProfileID, QStringLiteral("ab-1"));
    EXPECT_EQ(general()->edProfileID->text(), QStringLiteral("AB1"));

    // A new profile's salutation follows its names by the agency's format; the edition decides the Misc. rows.
    TNewProfileDefaults defaults;
    defaults.SalFormat = TSalutationFormat::sfCourtesyFirstLastName;
    sources.newProfileDefaults = &defaults;
    sources.edition = TCountryCodeType::Ver_AMEA;
    window.reset(TfmBaseProfile::NewProfile<TfmProfileDSP>(context, QStringLiteral("I")));
    window->LoadRecordNo(-1);
    ASSERT_NE(general(), nullptr);
    QTest::keyClicks(general()->edLastName, QStringLiteral("Smith"));
    QTest::keyClicks(general()->edFirstName, QStringLiteral("Ann"));
    general()->cbCourtesyTitle->setEditText(QStringLiteral("Ms"));
    // The three fields were entered in the order last name, first name, title, yet the text reads
    // title, first, last. It is put together anew after each change and not appended to.
    EXPECT_EQ(general()->edSalutation->text(), QStringLiteral("Ms Ann Smith"));
    EXPECT_FALSE(general()->edMisc1->isHidden());
    EXPECT_TRUE(general()->edMisc2->isHidden());
    sources.newProfileDefaults = nullptr;

    // Pseudo-city lists: an agent picks from the agency's codes, a client with one keeps it.
    sources.teskarPccs = {QString(), QStringLiteral("AB1"), QStringLiteral("CD2")};
    open(34);
    QStringList items;
    for (int i = 0; i < general()->cmbPCC->count(); ++i)
        items << general()->cmbPCC->itemText(i);
    EXPECT_EQ(items, (QStringList{QStringLiteral("Select PCC"), QStringLiteral("AB1"), QStringLiteral("CD2")}));
    EXPECT_TRUE(general()->cmbPCC->isEnabled());
    seedAddress(35, 350);
    open(35);
    items.clear();
    for (int i = 0; i < general()->cmbPCC->count(); ++i)
        items << general()->cmbPCC->itemText(i);
    // The client's list holds its own code ZZ9 and none of the agency's AB1 and CD2, and the combo
    // is locked, so the code cannot be swapped here.
    EXPECT_EQ(items, (QStringList{QString(), QStringLiteral("ZZ9")}));
    EXPECT_EQ(general()->cmbPCC->currentText(), QStringLiteral("ZZ9"));
    EXPECT_FALSE(general()->cmbPCC->isEnabled());
}

TEST_F(GeneralTab, new_profiles_take_the_agency_defaults_and_interface_id_format)
{
    TNewProfileDefaults defaults;
    defaults.CourtesyTitle = QStringLiteral("Ms");
    defaults.Zipcode = QStringLiteral("62701");
    defaults.City = QStringLiteral("Springfield");
    defaults.State = QStringLiteral("IL");
    defaults.Country = QStringLiteral("USA");
    // The pointer stays the same while the loop below changes the format in the object behind it;
    // each new window then works by the format of its case.
    sources.newProfileDefaults = &defaults;
    sources.courtesyTitles = {QStringLiteral("Mr"), QStringLiteral("Ms")};
    int counter = 0;
    // Counts its calls. The expected AUTO1 therefore also shows that the profile number case
    // before it took no number and that one new profile takes just one.
    sources.nextAutoInterfaceID = [&counter] { return QStringLiteral("AUTO%1").arg(++counter); };
    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (99, 'A', 'Jo Agent', 1)");
    // Enters the names first and the agent last. From O'Neil, Ann and Jo Agent the ID becomes
    // ONEILANNJO: the apostrophe goes, letters turn to capitals and the agent gives the first name
    // alone.
    const auto pickAgent = [](TfmProfileDSP &, TfrProfGenInfoDSP &tab) {
        QTest::keyClicks(tab.edLastName, QStringLiteral("O'Neil"));
        QTest::keyClicks(tab.edFirstName, QStringLiteral("Ann"));
        tab.cbPrimaryAgent->SetProfileNameAndNo(QStringLiteral("Jo Agent"), 99);
    };
    using F = TInterfaceIDFormat;
    // An empty act leaves the new profile as it was loaded. The expected value is a function of
    // the window, since the number of a new profile is not known before it is loaded.
    struct Case
    {
        const char *name;
        F format;
        bool overridden;
        std::function<void(TfmProfileDSP &, TfrProfGenInfoDSP &)> act;
        std::function<QString(TfmProfileDSP &)> expected;
    };
    const auto fixed = [](const char *text) { return [text](TfmProfileDSP &) { return QString::fromLatin1(text); }; };
    const Case cases[] = {
        {"the profile number", F::ifProfileNo, false, {}, [](TfmProfileDSP &w) { return QString::number(w.RecordNo()); }},
        {"the agency counter", F::ifGenerator, false, {}, fixed("AUTO1")},
        {"last, first and agent name", F::ifLastFirstAgentName, false, pickAgent, fixed("ONEILANNJO")},
        {"the primary phone", F::ifACPrefixSuffix, false,
         [&pickAgent](TfmProfileDSP &w, TfrProfGenInfoDSP &tab) {
             // The phone is posted as a primary row of type 2 before the names are entered. The ID
             // is then its digits without the leading +1, blanks, brackets and hyphen.
             DataSet &comms = w.dmProfile()->dsProfileCommun();
             comms.append();
             comms.fieldByName(QStringLiteral("ISPRIMARY")).setAsString(QStringLiteral("Y"));
             comms.fieldByName(QStringLiteral("COMMTYPE_LINKNO")).setAsInteger(2);
             comms.fieldByName(QStringLiteral("COMMVALUE")).setAsString(QStringLiteral("+1 (312) 555-0100"));
             comms.post();
             pickAgent(w, tab);
         },
         fixed("3125550100")},
        {"a vendor made from a booking keeps its own", F::ifLastFirstAgentName, true, pickAgent, fixed("")},
        {"no format", F::ifNone, false, pickAgent, fixed("")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        defaults.InterfaceIDFormat = c.format;
        window.reset(TfmBaseProfile::NewProfile<TfmProfileDSP>(context, QStringLiteral("C")));
        // Has to be set before the load, as an ID may be made there already. With the flag, the
        // same names and format that gave ONEILANNJO leave the edit empty.
        window->SetOverrideAutoGenIntID(c.overridden);
        window->LoadRecordNo(-1);
        ASSERT_NE(general(), nullptr);
        TfrProfGenInfoDSP &tab = *general();
        EXPECT_EQ(tab.cbCourtesyTitle->currentText(), QStringLiteral("Ms"));
        EXPECT_EQ(tab.cbCity->currentText(), QStringLiteral("Springfield"));
        EXPECT_EQ(tab.edCountry->text(), QStringLiteral("USA"));
        EXPECT_TRUE(window->RecordChanged()) << "defaults count as the user's changes";
        if (c.act)
            c.act(*window, tab);
        EXPECT_EQ(tab.edInterfaceID->text(), c.expected(*window));
    }

    // Saved, the defaults reach the address and the profile row.
    defaults.InterfaceIDFormat = F::ifProfileNo;
    window.reset(TfmBaseProfile::NewProfile<TfmProfileDSP>(context, QStringLiteral("C")));
    window->LoadRecordNo(-1);
    general()->edProfileName->setText(QStringLiteral("DEFAULTED CORP"));
    ASSERT_TRUE(window->SaveRecord()) << messages.shown.join(u'|').toStdString();
    // The number is looked up by name and compared with INTERFACEID, so the ID shown before the
    // save must be the number the row really received.
    const qint64 saved = value("select PROFILENO from PROFILE where NAME = 'DEFAULTED CORP'").toLongLong();
    EXPECT_EQ(value(QStringLiteral("select INTERFACEID || '|' || COURTESYTITLE from PROFILE where PROFILENO = %1").arg(saved))
                  .toString(),
              QString::number(saved) + QStringLiteral("|Ms"));
    // No address was entered in this window; the row exists because the default zip code, city,
    // state and country were saved as the profile's address.
    EXPECT_EQ(value(QStringLiteral("select ZIP || '|' || CITY || '|' || STATE || '|' || COUNTRY from ADDRESS where "
                                   "PROFILE_LINKNO = %1")
                        .arg(saved))
                  .toString(),
              QStringLiteral("62701|Springfield|IL|USA"));

    // Without any default a new profile starts unchanged.
    TNewProfileDefaults none;
    // A defaults object is present but nothing in it is filled in. This differs from a null
    // pointer: the tab reads the object and must still leave the record unmarked and the ID empty.
    sources.newProfileDefaults = &none;
    window.reset(TfmBaseProfile::NewProfile<TfmProfileDSP>(context, QStringLiteral("C")));
    window->LoadRecordNo(-1);
    EXPECT_FALSE(window->RecordChanged());
    EXPECT_TRUE(general()->edInterfaceID->text().isEmpty());
}

TEST_F(GeneralTab, name_and_address_fields_capitalise_by_the_agency_switches)
{
    TAutoCaseConvert caps;
    // Switches everything off first, so the three switches set below are the only ones on, and the
    // company name can show what happens without one.
    caps.SetAllFalse();
    caps.SetProfLastName(QStringLiteral("T"));
    caps.SetProfFirstName(QStringLiteral("T"));
    caps.SetAddrCity(QStringLiteral("T"));
    sources.autoCase = &caps;
    seedFull(91, "C", nullptr);
    // Empties the names so that typing starts a field, but leaves a q in the middle name to show
    // typing after text that is already there.
    run("update PROFILE set LASTNAME = null, FIRSTNAME = null, MIDDLEINIT = 'q' where PROFILENO = 91");
    run("update ADDRESS set CITY = null where PROFILE_LINKNO = 91");
    open(91);
    window->show();
    window->activateWindow();
    // Focus is given to each control in turn, and a window that is not active would not pass it on
    // reliably, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    TfrProfGenInfoDSP &tab = *general();
    struct Case
    {
        const char *name;
        QWidget *control;
        std::function<QString()> text;
        const char *expected;
    };
    // The same keys are typed everywhere. Where the switch is on, a capital follows the start, the
    // blank and the hyphen: "van der-berg" gives "Van Der-Berg". The company name keeps its small
    // letters and the text it held, "Smithvan der-berg".
    const Case cases[] = {
        {"last name", tab.edLastName, [&tab] { return tab.edLastName->text(); }, "Van Der-Berg"},
        {"first name", tab.edFirstName, [&tab] { return tab.edFirstName->text(); }, "Van Der-Berg"},
        {"middle name held text", tab.edMiddleName, [&tab] { return tab.edMiddleName->text(); }, "qvan der-berg"},
        {"company name switched off", tab.edProfileName, [&tab] { return tab.edProfileName->text(); },
         "Smithvan der-berg"},
        {"city", tab.cbCity, [&tab] { return tab.cbCity->currentText(); }, "Van Der-Berg"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.control->setFocus();
        // Puts the cursor behind the held text, so the keys are added to it instead of landing in
        // front. The city combo is no line edit and is skipped; its column was emptied above.
        if (auto *line = qobject_cast<QLineEdit *>(c.control))
            line->end(false);
        QTest::keyClicks(c.control, QStringLiteral("van der-berg"));
        EXPECT_EQ(c.text(), QLatin1String(c.expected));
    }
}

TEST_F(GeneralTab, the_inactive_banner_follows_the_status)
{
    seedFull(92, "C", nullptr);
    run("update PROFILE set ISACTIVE = 'N' where PROFILENO = 92");
    open(92);
    // isHidden is asked because the window is never shown here: isVisible would be false for any
    // banner, whatever its state.
    EXPECT_FALSE(window->InactiveBanner()->isHidden());
    EXPECT_EQ(window->InactiveBanner()->text(), QStringLiteral("INACTIVE PROFILE"));
    // Position 0 is active and 1 inactive. The banner has to change with the combo at once,
    // without a save.
    general()->cbStatus->setCurrentIndex(0);
    EXPECT_TRUE(window->InactiveBanner()->isHidden());
    EXPECT_TRUE(window->RecordChanged());
    general()->cbStatus->setCurrentIndex(1);
    EXPECT_FALSE(window->InactiveBanner()->isHidden());
    seedFull(93, "C", nullptr);
    open(93);
    EXPECT_TRUE(window->InactiveBanner()->isHidden());
}

TEST_F(GeneralTab, the_header_colour_menu_sets_the_profile_colour)
{
    LookupList colors;
    // An entry holds the colour, a semicolon and the caption, and its number is what the profile
    // stores. seedFull writes 5, so the window opens in green.
    colors.add(QStringLiteral("#00ff00;Green"), 5);
    colors.add(QStringLiteral("#ff0000;Red"), 6);
    sources.profileColors = &colors;
    seedFull(94, "C", nullptr);
    open(94);
    EXPECT_EQ(window->HeaderColor(), QColor(Qt::green)) << "the stored colour 5";
    QMenu menu;
    window->BuildProfileColorMenu(menu);
    QStringList captions;
    for (const QAction *action : menu.actions())
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Remove Color"), QStringLiteral("-"), QStringLiteral("Green"),
                                     QStringLiteral("Red")}));

    window->ChooseProfileColor(5);
    EXPECT_FALSE(window->RecordChanged()) << "the colour the profile has already";
    window->ChooseProfileColor(6);
    EXPECT_TRUE(window->RecordChanged());
    EXPECT_EQ(window->HeaderColor(), QColor(Qt::red));
    ASSERT_TRUE(window->SaveRecord()) << messages.shown.join(u'|').toStdString();
    EXPECT_EQ(value("select KSPLOOKUPITEM_LINKNO from PROFILE where PROFILENO = 94").toLongLong(), 6);

    // Opened again so that the colour removed below is the saved 6 and not a choice still pending
    // in the old window.
    open(94);
    // The number -1 removes the colour: the header returns to blue, and the column has to become
    // null and not -1.
    window->ChooseProfileColor(-1);
    EXPECT_EQ(window->HeaderColor(), QColor(Qt::blue));
    ASSERT_TRUE(window->SaveRecord()) << messages.shown.join(u'|').toStdString();
    EXPECT_TRUE(value("select KSPLOOKUPITEM_LINKNO from PROFILE where PROFILENO = 94").isNull());

    // A read-only window offers no colours.
    login.SetAccess(TLoginSecurity::AccessKind::ComProf, TSecAccessType::atRead);
    open(94);
    // The same menu still has the entries from the first call, so an empty result also proves that
    // they were cleared.
    window->BuildProfileColorMenu(menu);
    EXPECT_TRUE(menu.isEmpty());
}

TEST_F(GeneralTab, secondary_addresses_show_their_season)
{
    struct Case
    {
        std::vector<int> months;
        const char *expected;
    };
    // The first row crosses the turn of the year: with January to March and November to December
    // marked, the season starts in November and ends in March. One month is both start and end,
    // and no month leaves just the dash.
    const Case cases[] = {
        {{1, 2, 3, 11, 12}, "Second(NOV-MAR)"},
        {{6}, "Second(JUN-JUN)"},
        {{}, "Second(-)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        MailingLabelFuncs::TAddressItem item;
        item.IsSecondary = true;
        // Months count from 1 and the array from 0, so June, number 6, is element 5.
        for (int month : c.months)
            item.SecondaryMonths.at(std::size_t(month - 1)) = true;
        EXPECT_EQ(TfrProfGenInfoDSP::AddressRolesText(item), QLatin1String(c.expected));
    }
    MailingLabelFuncs::TAddressItem both;
    both.IsPrimary = true;
    both.IsBillTo = true;
    // An address with two roles lists both, separated by a comma, and without a season, as it is
    // not a secondary one.
    EXPECT_EQ(TfrProfGenInfoDSP::AddressRolesText(both), QStringLiteral("Primary, Bill To"));
}

TEST_F(GeneralTab, an_impossible_quick_special_date_is_refused)
{
    seedFull(41, "I", nullptr);
    open(41);
    // Position 2 is February, as the stored 0228 below confirms.
    general()->cbMonth1->setCurrentIndex(2);
    general()->edDay1->setText(QStringLiteral("30"));
    try {
        general()->SaveSpecialDatesGroup();
        // Reached when the call above raised no exception; FAIL records that and leaves the test.
        FAIL() << "30 February was accepted";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Invalid special date."));
    }
    general()->edDay1->setText(QStringLiteral("28"));
    general()->SaveSpecialDatesGroup();
    ASSERT_TRUE(window->SaveRecord()) << messages.shown.join(u'|').toStdString();
    // The date is stored as month and day with two digits each and no year. The earlier refusal
    // must not have left the 30th behind.
    EXPECT_EQ(value("select MONTHDAY from SPECIALDATE where PROFILE_LINKNO = 41").toString(), QStringLiteral("0228"));
}

TEST_F(GeneralTab, the_mandatory_walk_stops_at_the_first_unmet_rule)
{
    const QString mandatory = QStringLiteral(" field is mandatory and must be completed before saving this record.");
    const QString noAddress =
        QStringLiteral("There is no address for this profile.  Please add at least one address record to this profile.");
    // One walk through the rules: withAddress false removes the seeded address, and edit prepares
    // the tab. An empty message means that nothing may be shown, otherwise the first box has to
    // begin with it; focused names the control that must get the focus, or is null when that is
    // not checked.
    struct Case
    {
        const char *name;
        const char *type;
        bool withAddress;
        std::vector<std::pair<ProfField, const char *>> rules;
        std::function<void(TfrProfGenInfoDSP &)> edit;
        QString message;
        const char *focused;
        bool passes;
    };
    const auto none = [](TfrProfGenInfoDSP &) {};
    // The first three cases have no address. The inactive profile passes anyway, the courtesy
    // title is reported before the address is looked at, and with no rule at all the missing
    // address still stops the save. The optional interface ID passes because the question is
    // answered with Yes.
    const Case cases[] = {
        {"inactive without address", "C", false, {{ProfField::ProfName, "M"}},
         [](TfrProfGenInfoDSP &tab) { tab.cbStatus->setCurrentIndex(1); }, {}, nullptr, true},
        {"courtesy title before the address", "C", false, {{ProfField::CourtTitle, "M"}}, none,
         QStringLiteral("Courtesy Title") + mandatory, "cbCourtesyTitle", false},
        {"no address without any address rule", "C", false, {}, none, noAddress, nullptr, false},
        {"leisure name rule names the Name caption", "I", true, {{ProfField::ProfName, "M"}},
         [](TfrProfGenInfoDSP &tab) {
             tab.edLastName->clear();
             tab.edFirstName->clear();
         },
         QStringLiteral("Name") + mandatory, "edLastName", false},
        {"a hidden web ID asks nothing", "V", true, {{ProfField::WebID, "O"}}, none, {}, nullptr, true},
        {"recommended interface ID asks and Yes saves", "C", true, {{ProfField::InterfaceID, "O"}},
         [](TfrProfGenInfoDSP &tab) { tab.edInterfaceID->clear(); },
         QStringLiteral("Interface ID field is not completed. Save Profile anyway?"), "edInterfaceID", true},
        {"membership ID A1 against digits only", "C", true, {{ProfField::ProfileID, "M"}},
         [](TfrProfGenInfoDSP &tab) {
             // Signals are held back so that the text is placed without the edit's own handling,
             // and the walk itself meets A1 under a format for digits only.
             QSignalBlocker quiet(tab.edProfileID);
             tab.edProfileID->setText(QStringLiteral("A1"));
         },
         QStringLiteral("Membership ID Formatting\r\nFormat Type: "), nullptr, false},
        {"a special date type without a date", "C", true, {},
         [](TfrProfGenInfoDSP &tab) { tab.cbDateType1->setCurrentIndex(1); }, QStringLiteral("Special date cannot be blank."),
         "cbMonth1", false},
    };
    sources.displayMembershipId = true;
    sources.membershipFormat.FormatType = fftNumericOnly;
    qint64 profileNo = 50;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ++profileNo;
        seedFull(profileNo, c.type, QLatin1String(c.type) == QLatin1String("V") ? "N" : nullptr);
        if (!c.withAddress) {
            // The link to the address is deleted before the address it points to.
            run(QStringLiteral("delete from ADDRINSTANCE where PROFILE_LINKNO = %1").arg(profileNo));
            run(QStringLiteral("delete from ADDRESS where PROFILE_LINKNO = %1").arg(profileNo));
        }
        // The empty title leaves its rule unmet, and the digits 123 fit the numeric format, so
        // that the membership ID does not stop the cases that are about something else.
        run(QStringLiteral("update PROFILE set COURTESYTITLE = null, PROFILEID = '123' where PROFILENO = %1").arg(profileNo));
        // The window has to go before the rules it points to are replaced. A new rules object is
        // used so that no flag of the former case remains.
        window.reset();
        rules = std::make_unique<TdmProfileMandatoryClient>(m_manager.get());
        sources.rules = rules.get();
        const TProfType ruleType = QLatin1String(c.type) == QLatin1String("I")   ? TProfType::ptIndividual
                                   : QLatin1String(c.type) == QLatin1String("V") ? TProfType::ptVendor
                                                                                 : TProfType::ptCommercial;
        for (const auto &[field, flag] : c.rules)
            rules->GetProfMandatory(ruleType).SetFlag(field, QLatin1String(flag));
        open(profileNo);
        window->show();
        // Brings the last tab to the front, so that the General tab has to be fetched back by the
        // walk before its control can take the focus.
        window->Notebook()->setCurrentIndex(window->Notebook()->count() - 1);
        c.edit(*general());
        messages.shown.clear();
        EXPECT_EQ(general()->ProcessMandatoryFields(), c.passes);
        // The format message goes on with the format's rules.
        if (c.message.isEmpty())
            EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(u'|').toStdString();
        else
            EXPECT_TRUE(messages.shown.value(0).startsWith(c.message)) << messages.shown.value(0).toStdString();
        if (c.focused) {
            EXPECT_EQ(window->Notebook()->currentWidget(), general()->parentWidget()) << "the General tab comes forward";
            // The window's own record of its focus widget is used, which is set even when the
            // window is not the active one on the desktop.
            ASSERT_NE(window->focusWidget(), nullptr);
            EXPECT_EQ(window->focusWidget()->objectName(), QLatin1String(c.focused));
        }
    }
}

TEST_F(GeneralTab, agency_remarks_load_unmarked_write_back_and_check_their_rule)
{
    seedFull(61, "V", "N");
    open(61);
    ASSERT_TRUE(window->GoToTab(ProfileTabType::ptAgencyRemarks));
    auto *remarks = qobject_cast<TfrProfAgencyRemarksDSP *>(window->TabFrame(ProfileTabType::ptAgencyRemarks));
    ASSERT_NE(remarks, nullptr);
    EXPECT_EQ(remarks->Memo()->toPlainText(), QStringLiteral("keep me"));
    // Filling the memo from the stored text must not count as an edit; the one key typed below
    // must.
    EXPECT_FALSE(window->RecordChanged());
    window->show();
    remarks->Memo()->setFocus();
    QTest::keyClicks(remarks->Memo(), QStringLiteral("!"));
    EXPECT_TRUE(window->RecordChanged());
    EXPECT_TRUE(remarks->RemarksChanged());

    // Blanks and line breaks are no remarks: the rule stops the save and the tab comes forward.
    remarks->Memo()->setPlainText(QStringLiteral("  \n \n"));
    // The flag is set while the window is open. It takes effect because the frame was given a
    // pointer to these rules and not their values at the time.
    rules->GetProfMandatory(TProfType::ptVendor).SetFlag(ProfField::AgentRemarks, QStringLiteral("M"));
    // Leaves the remarks tab first, so that the check has something to do when it brings the tab
    // forward.
    window->GoToTab(ProfileTabType::ptGeneral);
    messages.shown.clear();
    EXPECT_FALSE(window->SaveRecord());
    EXPECT_EQ(messages.shown.value(0),
              QStringLiteral("Agency Remarks field is mandatory and must be completed before saving this record."));
    EXPECT_EQ(window->Notebook()->currentWidget(), remarks->parentWidget());

    rules->GetProfMandatory(TProfType::ptVendor).SetFlag(ProfField::AgentRemarks, QStringLiteral("O"));
    // Under an optional rule the answer decides, and No keeps the profile from being saved.
    messages.answer = QMessageBox::No;
    EXPECT_FALSE(remarks->ProcessMandatoryFields(remarks->Rule()));
    EXPECT_EQ(messages.shown.last(), QStringLiteral("Agency Remarks field is not completed. Save Profile anyway?"));

    // On the quick entry the check passes and the blank memo is listed instead.
    remarks->SetOnQuickEntry(true);
    // Even a mandatory rule passes here without a question. The blank memo is reported through the
    // list of required entries, one for the remarks.
    EXPECT_TRUE(remarks->ProcessMandatoryFields(QStringLiteral("M")));
    std::vector<SummaryEntry> required;
    remarks->UpdateRequiredSummary(required);
    ASSERT_EQ(required.size(), 1u);
    EXPECT_EQ(required.front().text, QStringLiteral("Agency Remarks"));
    // Put back so that the save below runs the normal check. The rule is still optional and the
    // answer still No, so the save succeeds only because the memo is filled.
    remarks->SetOnQuickEntry(false);

    remarks->Memo()->setPlainText(QStringLiteral("Pays late"));
    ASSERT_TRUE(window->SaveRecord()) << messages.shown.join(u'|').toStdString();
    EXPECT_EQ(value("select AGENCYREMARKS from PROFILE where PROFILENO = 61").toString(), QStringLiteral("Pays late"));
}

TEST_F(GeneralTab, screenshots_of_the_leisure_and_vendor_general_tab)
{
    seedFull(71, "I", nullptr);
    seedFull(72, "V", "N");
    // This local name hides the fixture's temporary folder: the pictures are written beside the
    // test program and stay there after the run.
    const QString folder = QCoreApplication::applicationDirPath() + "/screenshots";
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const auto &[no, name] : {std::pair{71, "profile-general-leisure.png"}, {72, "profile-general-vendor.png"}}) {
        open(no);
        window->resize(900, 640);
        window->show();
        // Waits until the window is on the screen, so that the picture is not taken of a window
        // still being laid out. The pictures are not compared with anything; the test checks that
        // they could be saved.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->GoToTab(ProfileTabType::ptGeneral);
        EXPECT_TRUE(window->grab().save(folder + u'/' + QLatin1String(name)));
    }
}

TEST_F(GeneralTab, every_text_edit_holds_as_many_characters_as_its_declared_column)
{
    seedFull(73, "I", nullptr);
    seedFull(74, "V", "N");
    using namespace ProfilesTables;
    // Both a leisure and a vendor profile are opened, because the tab sets itself up by type and
    // the limits have to hold for either.
    for (const qint64 no : {73, 74}) {
        SCOPED_TRACE(no);
        open(no);
        TfrProfGenInfoDSP &tab = *general();
        // Pairs an edit with the column it is saved to. The size is looked up in the table
        // declaration, so a column that is widened there makes this test fail until the edit
        // follows.
        struct Case
        {
            QLineEdit *edit;
            const TableDecl &table;
            const char *column;
        };
        const Case cases[] = {
            {tab.edInterfaceID, Profile, "InterfaceID"},
            {tab.edProfileName, Profile, "Name"},
            {tab.edLastName, Profile, "LastName"},
            {tab.edFirstName, Profile, "FirstName"},
            {tab.edMiddleName, Profile, "MiddleInit"},
            {tab.edAddlName, Profile, "AdditionalName"},
            {tab.cbCourtesyTitle->lineEdit(), Profile, "CourtesyTitle"},
            {tab.edSalutation, Profile, "Salutation"},
            {tab.edProfileID, Profile, "ProfileID"},
            {tab.edMisc1, Profile, "Misc1"},
            {tab.edMisc2, Profile, "Misc2"},
            {tab.cbCreateUser->lineEdit(), Profile, "CreateBy"},
            {tab.edVendorID, Profile, "VendorId"},
            {tab.cbReferredBy->lineEdit(), Profile, "ReferredBy"},
            {tab.edWebID, Profile, "WebId"},
            {tab.edWebPassword, Profile, "WebPassword"},
            {tab.edtTeskarProfileID, Profile, "SPUniqueID"},
            {tab.edAddress1, Address, "Address1"},
            {tab.edAddress2, Address, "Address2"},
            {tab.edAptSuite, Address, "AptSuite"},
            {tab.cbZip->lineEdit(), Address, "Zip"},
            {tab.cbCity->lineEdit(), Address, "City"},
            {tab.cbState->lineEdit(), Address, "State"},
            {tab.edCountry, Address, "Country"},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.column);
            // lineEdit() is null for a combo that cannot be typed into, so the pointer is checked
            // before its length is read.
            ASSERT_NE(c.edit, nullptr);
            EXPECT_EQ(c.edit->maxLength(), c.table.column(QString::fromLatin1(c.column)).size);
        }
    }
}

TEST_F(GeneralTab, place_combos_select_the_stored_entry_also_after_the_shared_lists_change)
{
    // The zip code 62701 appears twice, at 1 and 2. The tab must choose 1, the first.
    sources.zipCodes = {QStringLiteral("10001"), QStringLiteral("62701"), QStringLiteral("62701")};
    sources.cities = {QStringLiteral("Chicago"), QStringLiteral("Springfield")};
    // Called after the lists are filled and before the window is opened; the shared models changed
    // further down are zipModel and cityModel.
    sources.SharePlaceLists();
    seedFull(1, "C", nullptr);
    open(1);
    EXPECT_EQ(general()->cbZip->currentIndex(), 1) << "the first entry of the text, as the combo's own search";
    EXPECT_EQ(general()->cbCity->currentIndex(), 1);
    EXPECT_EQ(general()->cbState->currentIndex(), 0);

    // The lists are shared: an entry added before the stored one moves it, and the next load finds it there.
    sources.zipModel->setStringList({QStringLiteral("00501"), QStringLiteral("10001"), QStringLiteral("62701")});
    // The zip codes were exchanged as a whole, while the cities get one row inserted in front. The
    // new row is empty until the next line gives it a text.
    sources.cityModel->insertRows(0, 1);
    sources.cityModel->setData(sources.cityModel->index(0), QStringLiteral("Aurora"));
    // The same window loads the profile again. A position remembered from the first load would now
    // point to 10001 and Chicago, so the entries have to be searched anew; both are found at 2.
    window->LoadRecordNo(1);
    EXPECT_EQ(general()->cbZip->currentIndex(), 2);
    EXPECT_EQ(general()->cbZip->currentText(), QStringLiteral("62701"));
    EXPECT_EQ(general()->cbCity->currentIndex(), 2);
    EXPECT_EQ(general()->cbCity->currentText(), QStringLiteral("Springfield"));
}

TEST_F(GeneralTab, the_address_box_shows_its_controls_only_with_an_address_and_never_opens_a_list)
{
    struct Case
    {
        qint64 profileNo;
        bool withAddress;
    };
    // With, without and with an address again: the controls must hide and also come back.
    const Case cases[] = {{1, true}, {2, false}, {1, true}};
    seedFull(1, "C", nullptr);
    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, ISACTIVE, AGENCY_LINKNO) values "
        "(2, 'C', 'NO ADDRESS', 'Y', 1)");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.profileNo);
        // The window is opened once and then loads the other profiles, since a new window for each
        // case would not show whether the old controls are switched over.
        if (window)
            window->LoadRecordNo(c.profileNo);
        else
            open(c.profileNo);
        window->show();
        TfrProfGenInfoDSP *tab = general();
        ASSERT_NE(tab, nullptr);
        // Visibility is asked relative to the address box, so the result does not depend on which
        // tab is in front.
        for (QWidget *control : std::initializer_list<QWidget *>{tab->cbAddrType, tab->edAddress1, tab->cbZip,
                                                                  tab->cbCity, tab->cbState, tab->edCountry})
            EXPECT_EQ(control->isVisibleTo(tab->gbAddress), c.withAddress) << control->objectName().toStdString();
        // Showing the address controls must not open the drop-down lists of the combos among them.
        for (QWidget *top : QApplication::topLevelWidgets())
            EXPECT_FALSE(top->isVisible() && top->windowType() == Qt::Popup)
                << top->metaObject()->className() << " is open";
    }
}

TEST_F(GeneralTab, loaded_fields_show_the_unchanged_colour_after_opening_applying_and_moving_on)
{
    seedFull(94, "C", nullptr);
    seedFull(95, "C", nullptr);
    // The ASSERT inside returns from this helper and not from the test. The text passed in tells
    // the three steps apart when a colour is wrong.
    const auto expectColour = [this](const QColor &colour, const char *when) {
        // The city combo's own edit too: the colouring reaches the insides of the tab's controls.
        ASSERT_NE(general()->cbCity->lineEdit(), nullptr);
        const QWidget *controls[] = {general()->edProfileName, general()->cbCity, general()->cbCity->lineEdit()};
        for (const QWidget *control : controls) {
            // The colour is read from the palette for an active window, so the window need not be
            // shown or active.
            EXPECT_EQ(control->palette().color(QPalette::Active, QPalette::Base), colour)
                << when << ' ' << control->objectName().toStdString();
        }
    };
    open(94);
    expectColour(UnchangedColor(), "opened");

    // A change colours the fields; the reload after Apply and another profile loaded take it back.
    general()->edMisc1->setText(QStringLiteral("Changed"));
    ASSERT_TRUE(window->RecordChanged());
    expectColour(ChangedColor(), "changed");
    // Apply saves and loads the profile again in the same window; the mark and the colour both
    // have to go.
    window->btnApplyClick();
    ASSERT_FALSE(window->RecordChanged());
    expectColour(UnchangedColor(), "applied");
    general()->edMisc1->setText(QStringLiteral("Changed again"));
    // Takes the mark back without saving, so the colour left in the fields has to be removed by
    // the load of the other profile.
    window->SetRecordChanged(false);
    window->LoadRecordNo(95);
    expectColour(UnchangedColor(), "another profile loaded");
}

TEST_F(GeneralTab, loading_another_profile_into_a_shown_window_leaves_the_focus_where_the_agent_had_it)
{
    seedFull(96, "C", nullptr);
    seedFull(97, "C", nullptr);
    open(96);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The salutation is a field in the middle of the tab, so a load that moved the focus to some
    // starting field would be noticed.
    general()->edSalutation->setFocus();
    ASSERT_EQ(window->focusWidget(), general()->edSalutation)
        << (window->focusWidget() ? window->focusWidget()->objectName().toStdString() : "none");
    window->LoadRecordNo(97);
    // Shows that profile 97 has really been loaded; without this, an unchanged focus would prove
    // nothing.
    EXPECT_EQ(general()->edInterfaceID->text(), QStringLiteral("IF97"));
    EXPECT_EQ(window->focusWidget(), general()->edSalutation) << "the first focus is not placed by a load";
}
