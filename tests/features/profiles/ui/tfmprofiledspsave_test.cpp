/*
 * Saves profiles through real windows and compares the outcome with what the database then holds.
 * Edits enter through the tabs' widgets or the client's datasets, the save runs through Ok, Apply
 * or a direct SaveRecord call, and messages are caught by a recording presenter that also supplies
 * the answers. The fixture registers the tab frames and keeps the rules, settings and environment
 * that the windows read, so a test can change them between opening and saving. A database trigger
 * can refuse a traveler on request, which stages a failed save. The later tests also listen to the
 * debug log to see which server calls a save makes.
 */
#include "features/profiles/ui/tfmprofiledsp.h"

#include "common/settingssandbox.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/debuglog.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/ui/tfrprofagencyremarksdsp.h"
#include "features/profiles/ui/tfrprofcommunications.h"
#include "ui/tvlprofileedit.h"
#include "features/profiles/ui/tfrprofgeninfodsp.h"
#include "features/reference/client/manditoryfields.h"
#include "features/reference/client/tdmprofilemandatoryclient.h"
#include "platform/exception.h"
#include "profiletabhost.h"
#include "ui/messagepresenter.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/tfmksbase.h"
#include "ui/vlcombochecklist.h"
#include "util/countrycodetype.h"
#include "util/lookuplist.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

namespace profilesavetest {

// Adds nothing to the base frame. It fills the tabs whose contents these tests do not look at, so
// that the window still has a page to show and select.
class PlainSaveTab : public TfrBaseProfileDSP
{
public:
    using TfrBaseProfileDSP::TfrBaseProfileDSP;
};

// Compared as a whole with the message shown, so the wording, the spaces at the joins and the line
// feed all count.
const QString ModifiedByAnother =
    QStringLiteral("This profile has been modified by another user while you were making changes! You will need to "
                   "cancel your changes and reopen the profile.\nAfter re-opening the profile, the last user to modify "
                   "the profile can be found in the Profile Last Modified field.");

} // namespace profilesavetest

using namespace profilesavetest;

class ProfileSave : public ProfileTabFixture
{
protected:
    void SetUp() override
    {
        ProfileTabFixture::SetUp();
        // Dependent tables come before the ones they point to: ADDRINSTANCE before ADDRESS,
        // PROFILEPASSENGER before PASSENGER, and PROFILE last. In another order a foreign key
        // could stop the deletion.
        clear({"CHANGELOG", "SPECIALDATE", "ADDRINSTANCE", "PROFILEPASSENGER", "PASSENGER", "ADDRESS", "PROFILE"});
        // A refusal the test can ask for once: the next new traveler is refused by the database.
        run("create or alter exception E_SAVE_REFUSED 'refused for the test'");
        // The sequence stays in the database after a test, so a plain create would fail the next
        // time this setup runs.
        if (value("select count(*) from RDB$GENERATORS where RDB$GENERATOR_NAME = 'G_SAVE_REFUSALS'").toInt() == 0)
            run("create sequence G_SAVE_REFUSALS");
        // Zero means no refusal is pending, whatever an earlier test left behind.
        run("alter sequence G_SAVE_REFUSALS restart with 0");
        // A step of 0 reads the counter without changing it, and a step of -1 uses up one refusal.
        // Generators stand outside transactions, so the count stays used even though the refused
        // insert is rolled back: with the counter at 1, the first new traveler fails and the next
        // one passes.
        run("create or alter trigger T_SAVE_REFUSAL for PASSENGER active before insert position 99 as "
            "declare n bigint; begin if (gen_id(G_SAVE_REFUSALS, 0) > 0) then begin "
            "n = gen_id(G_SAVE_REFUSALS, -1); exception E_SAVE_REFUSED; end end");
        context.documentsFolder = folder.path();
        // The rule is read from the fixture at each call, so a test can switch uniqueRule after
        // its window has been opened.
        context.uniqueInterfaceIDRequired = [this] { return uniqueRule; };
        const TSecAccessTypes all = TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete;
        using K = TLoginSecurity::ProfileKind;
        using A = TLoginSecurity::AccessKind;
        // Each kind of profile gets its own default tabs, and below it full access, so that a
        // refused save comes from the check under test and not from a missing right.
        const std::pair<K, ProfileTabTypes> tabs[] = {
            {K::Individual, DefaultIndividualProfileTabs}, {K::Commercial, DefaultCommercialProfileTabs},
            {K::Vendor, DefaultVendorProfileTabs},         {K::ServiceProvider, DefaultServiceProviderProfileTabs},
            {K::Agent, DefaultAgentProfileTabs},           {K::Other, DefaultOtherProfileTabs}};
        for (const auto &[kind, set] : tabs)
            login.SetProfTabs(kind, set);
        for (A kind : {A::IndProf, A::ComProf, A::VenProf, A::ProvProf, A::AgtProf, A::OthProf})
            login.SetAccess(kind, all);

        rules = std::make_unique<TdmProfileMandatoryClient>(m_manager.get());
        // The blank entry comes first, which puts Birthday at index 1, the index the leisure test
        // selects.
        dateTypes.add(QString(), 0);
        dateTypes.add(QStringLiteral("Birthday"), 1);
        sources.rules = rules.get();
        sources.specialDateTypes = &dateTypes;
        // Position and number differ here: position 1 is Cruise with number 4, position 2 is Hotel
        // with number 2. The vendor test ticks by position and reads back numbers, so confusing
        // the two would show.
        sources.travelCategories = {{QStringLiteral("Air"), 1}, {QStringLiteral("Cruise"), 4}, {QStringLiteral("Hotel"), 2}};

        // The factories capture this fixture, so they are registered anew for each test. They read
        // sources and rules when a frame is created, not when they are registered, which lets a
        // test replace the rules before it opens a window.
        ProfileTabRegistry &registry = ProfileTabRegistry::instance();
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
        registry.Register(ProfileTabType::ptCommunications, [this](QWidget *parent) -> TfrBaseRecord * {
            auto *frame = new TfrProfCommunications(parent);
            frame->SetMandatoryRules(rules.get());
            return frame;
        });
        for (ProfileTabType tab : {ProfileTabType::ptTravelers, ProfileTabType::ptMarketing, ProfileTabType::ptCards,
                                   ProfileTabType::ptProviders})
            registry.Register(tab, [](QWidget *parent) -> TfrBaseRecord * { return new PlainSaveTab(parent); });
    }

    void TearDown() override
    {
        // Windows go before the rules and before the base fixture's teardown, since they work with
        // both. An entry whose window has already deleted itself reads as null, and deleting null
        // does nothing.
        for (const QPointer<TfmProfileDSP> &shown : std::as_const(windows))
            delete shown.data();
        rules.reset();
        ProfileTabFixture::TearDown();
    }

    // Stores one active profile with one address. The address number is ten times the profile
    // number, so profile 302 gets address 3020 and seeded profiles do not collide. An empty
    // interface ID is stored as null, and the fixed modification time lies in the past, so a later
    // save can be told from the seeded state.
    static void seedClient(qint64 profileNo, const char *type, const char *name, const char *interfaceID = "")
    {
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, FIRSTNAME, "
                           "INTERFACEID, ISACTIVE, SERVICEPROVIDERONLY, MODIFYDATETIME, AGENCY_LINKNO) values "
                           "(%1, '%2', '%3', '%3', 'Ann', nullif('%4', ''), 'Y', %5, '2025-05-06 07:08:09.123', 1)")
                .arg(profileNo)
                .arg(QLatin1String(type), QLatin1String(name), QLatin1String(interfaceID))
                .arg(QLatin1String(type) == QLatin1String("V") ? QStringLiteral("'N'") : QStringLiteral("null")));
        run(QStringLiteral("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, AGENCY_LINKNO) "
                           "values (%1, %2, '1 Main St', 1)")
                .arg(profileNo * 10)
                .arg(profileNo));
        // Role 1 is the primary address. It is the only role seeded, so changing this single row
        // leaves the profile without a primary address.
        run(QStringLiteral("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) "
                           "values (%1, 1, %2, 1)")
                .arg(profileNo)
                .arg(profileNo * 10));
    }

    TfmProfileDSP &open(qint64 profileNo)
    {
        auto *shown = new TfmProfileDSP(context);
        // Listed before loading, so that TearDown still deletes the window if the load throws.
        windows << shown;
        shown->LoadRecordNo(profileNo);
        return *shown;
    }

    TfmProfileDSP &openNew(const char *type)
    {
        auto *shown = TfmBaseProfile::NewProfile<TfmProfileDSP>(context, QString::fromLatin1(type));
        windows << shown;
        // The number -1 loads an empty record for a profile that has not been stored yet.
        shown->LoadRecordNo(-1);
        return *shown;
    }

    static TfrProfGenInfoDSP &general(TfmProfileDSP &shown)
    {
        // The cast gives null both when the tab has no frame and when the frame is of another
        // type. Since a reference is returned, that case throws and the test fails with a clear
        // message instead of crashing.
        auto *frame = qobject_cast<TfrProfGenInfoDSP *>(shown.TabFrame(ProfileTabType::ptGeneral));
        if (!frame)
            throw Exception(QStringLiteral("no General tab"));
        return *frame;
    }

    static QPushButton *button(TfmProfileDSP &shown, const char *name)
    {
        return shown.findChild<QPushButton *>(QLatin1String(name));
    }

    /// The profile's rows as the database holds them, for "nothing written" and "the same rows" comparisons.
    static QString storedProfile(const QString &where)
    {
        // Builds one line of five parts split by bars: number of profiles; name, interface ID,
        // type and modification time; number of address roles; travelers sorted by name with their
        // primary mark; number of special dates. The saved leisure profile reads
        // "1|Lee/John,,I,<time>|3|Lee/Ann:N,Lee/John:Y|1". The condition replaces each %1, so it
        // has to name the PROFILE columns through the alias p.
        return value(QStringLiteral(
                         "select (select count(*) from PROFILE p where %1) || '|' || "
                         "(select list(p.NAME || ',' || coalesce(p.INTERFACEID, '') || ',' || p.PROFILETYPE_LINKCODE || "
                         "',' || coalesce(cast(p.MODIFYDATETIME as varchar(30)), '')) from PROFILE p where %1) || '|' || "
                         "(select count(*) from ADDRINSTANCE a join PROFILE p on p.PROFILENO = a.PROFILE_LINKNO where %1) "
                         "|| '|' || (select list(t, ',') from (select x.NAME || ':' || pp.ISPRIMARY as t from "
                         "PROFILEPASSENGER pp join PASSENGER x on x.PASSENGERNO = pp.PASSENGER_LINKNO join PROFILE p on "
                         "p.PROFILENO = pp.PROFILE_LINKNO where %1 order by 1)) || '|' || (select count(*) from SPECIALDATE s join PROFILE p on "
                         "p.PROFILENO = s.PROFILE_LINKNO where %1) from RDB$DATABASE")
                         .arg(where))
            .toString();
    }

    SettingsSandbox sandbox;
    QTemporaryDir folder;
    RecordingMessagePresenter messages;
    std::unique_ptr<TdmProfileMandatoryClient> rules;
    LookupList dateTypes;
    GeneralTabSources sources;
    // Guarded pointers, because a window may be gone after a successful Ok while the test and
    // TearDown still look at its entry.
    QList<QPointer<TfmProfileDSP>> windows;
    bool uniqueRule = false;
};

TEST_F(ProfileSave, a_new_leisure_profile_saves_once_with_its_travelers_address_and_date_also_after_a_failed_apply)
{
    TfmProfileDSP &shown = openNew("I");
    shown.show();
    TfrProfGenInfoDSP &tab = general(shown);
    EXPECT_FALSE(button(shown, "btnOk")->isEnabled()) << "nothing to save yet";
    // Key strokes arrive like a user's typing and emit textEdited, which setText does not. Where a
    // test fills fields through setText alone, it sets the changed flag itself.
    QTest::keyClicks(tab.edLastName, QStringLiteral("Lee"));
    tab.edFirstName->setText(QStringLiteral("John"));
    tab.edAddlName->setText(QStringLiteral("Mrs Ann Lee"));
    tab.edAddress1->setText(QStringLiteral("5 Harbour Rd"));
    tab.cbMonth1->setCurrentIndex(3);
    tab.edDay1->setText(QStringLiteral("14"));
    tab.edYear1->setText(QStringLiteral("1970"));
    tab.cbDateType1->setCurrentIndex(1);
    ASSERT_TRUE(button(shown, "btnOk")->isEnabled());
    EXPECT_EQ(button(shown, "btnCancel")->text(), QStringLiteral("Cancel"));

    // The database refuses the first attempt: nothing is stored and the window keeps every edit.
    run("alter sequence G_SAVE_REFUSALS restart with 1");
    // The counter stands at 1, so the first traveler this save inserts raises the exception and
    // takes the counter back to 0.
    QTest::mouseClick(button(shown, "btnOk"), Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.value(0).contains(QStringLiteral("refused for the test")))
        << messages.shown.value(0).toStdString();
    // The refusal came from the PASSENGER insert, yet no PROFILE row may remain either: the save
    // is stored as a whole or not at all.
    EXPECT_EQ(value("select count(*) from PROFILE").toInt(), 0);
    EXPECT_EQ(value("select count(*) from PASSENGER").toInt(), 0);
    // An assertion that stops the test, because the lines below use the window and would touch a
    // deleted object if it had closed.
    ASSERT_FALSE(windows.first().isNull());
    EXPECT_TRUE(shown.isVisible());
    EXPECT_TRUE(shown.RecordChanged());
    EXPECT_EQ(tab.edAddlName->text(), QStringLiteral("Mrs Ann Lee"));
    EXPECT_EQ(shown.dmProfile()->dsPassenger().recordCount(), 0) << "the failed attempt's travelers are taken back";

    // Ok again: one profile, its three address roles, the two travelers and the date, then the window closes.
    messages.shown.clear();
    QTest::mouseClick(button(shown, "btnOk"), Qt::LeftButton);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(u'|').toStdString();
    // A closed window may be deleted already or merely hidden, and either counts as closed.
    EXPECT_TRUE(windows.first().isNull() || !windows.first()->isVisible());
    const QString stored = storedProfile(QStringLiteral("p.LASTNAME = 'Lee'"));
    // The name is joined from the last and first name. The modification time in the middle of the
    // line is not known beforehand, so just the start and the end are compared.
    EXPECT_TRUE(stored.startsWith(QStringLiteral("1|Lee/John,,I,"))) << stored.toStdString();
    EXPECT_TRUE(stored.endsWith(QStringLiteral("|3|Lee/Ann:N,Lee/John:Y|1"))) << stored.toStdString();
    // The additional name "Mrs Ann Lee" was split into the title Mrs, the first name Ann and the
    // last name Lee, which gives the traveler Lee/Ann.
    EXPECT_EQ(value("select COURTESYTITLE from PASSENGER where NAME = 'Lee/Ann'").toString(), QStringLiteral("Mrs"));
    EXPECT_EQ(value("select ADDRESS1 from ADDRESS").toString(), QStringLiteral("5 Harbour Rd"));
}

TEST_F(ProfileSave, each_check_refuses_with_its_message_and_tab_and_writes_nothing)
{
    const QString mandatoryName = QStringLiteral("Company field is mandatory and must be completed before saving "
                                                 "this record.");
    // One row per check. The loop saves each arrangement with an active profile, and where the row
    // allows it once more with an inactive one, for which the same arrangement must not stop the
    // save.
    struct Case
    {
        const char *name;
        const char *type;
        // Runs on the open window after settings, environment and rules were reset, so it may
        // change any of them as well as the widgets.
        std::function<void(TfmProfileDSP &, TfrProfGenInfoDSP &)> arrange;
        QString message; ///< empty: the save goes through
        // The page that must be in front after a refusal; not looked at when the save goes
        // through.
        ProfileTabType tab;
        bool inactive; ///< the same arrangement again with the status Inactive saves
        // The default lets the rows that expect silence leave this member out.
        QString inactiveSays = {}; ///< what that save says after it went through
    };
    const auto noop = [](TfmProfileDSP &, TfrProfGenInfoDSP &) {};
    const Case cases[] = {
        {"traveler window", "C",
         [](TfmProfileDSP &shown, TfrProfGenInfoDSP &) {
             // The traveler form has unsaved changes and is a child of the profile window, which
             // therefore deletes it.
             auto *traveler = new TfmKSBase(&shown);
             traveler->SetRecordChanged(true);
             shown.SetTravelerForm(traveler);
         },
         QStringLiteral("A Traveler window is still open."), ProfileTabType::ptGeneral, false},
        {"no primary address", "C",
         [](TfmProfileDSP &shown, TfrProfGenInfoDSP &) {
             // Moves the single seeded address from role 1 to role 2, so the profile keeps its
             // address but has no primary one.
             DataSet &instances = shown.dmProfile()->dsAddrInstance();
             instances.first();
             instances.edit();
             instances.fieldByName("ADDRTYPE_LINKNO").setAsInteger(2);
             instances.post();
         },
         QStringLiteral("Please mark an address as primary before saving."), ProfileTabType::ptGeneral, true},
        {"export folder missing", "C",
         [this](TfmProfileDSP &shown, TfrProfGenInfoDSP &) {
             // Sets up an export that is switched on but points to a folder inside the temporary
             // directory that is not there, and marks the profile part as changed. An active
             // profile is refused, while an inactive one is saved and followed by a notice.
             settingsValues.values.dbCountryCode = TCountryCodeType::Ver_Australia;
             environment.EnableXMLProfExp = true;
             environment.XMLProfExpDir = folder.filePath(QStringLiteral("absent"));
             shown.WhatChanged.insert(TfmBaseProfile::ProfilePart::Profile);
         },
         QStringLiteral("Cannot save profile! Unable to write XML to directory \"%1\"")
             .arg(folder.filePath(QStringLiteral("absent"))),
         ProfileTabType::ptGeneral, true,
         QStringLiteral("Auto XML Profile Export is enabled but the export directory doesn't exist.")},
        {"general mandatory field", "C",
         [this](TfmProfileDSP &, TfrProfGenInfoDSP &tab) {
             rules->GetProfMandatory(TProfType::ptCommercial).SetFlag(ProfField::ProfName, QStringLiteral("M"));
             tab.edProfileName->clear();
         },
         mandatoryName, ProfileTabType::ptGeneral, true},
        {"the communications tab's check", "C",
         [](TfmProfileDSP &shown, TfrProfGenInfoDSP &) {
             // The check shows its own message and answers false. The window has to stop on that
             // answer without adding a message, and here it stays on the General tab.
             shown.SetCommunicationsCheck([&shown] {
                 MessagePresenter::instance().showInformation(&shown, QStringLiteral("A primary phone is needed."));
                 return false;
             });
         },
         QStringLiteral("A primary phone is needed."), ProfileTabType::ptGeneral, true},
        {"primary agent typed but matching no agent", "C",
         [](TfmProfileDSP &, TfrProfGenInfoDSP &tab) { tab.cbPrimaryAgent->setText(QStringLiteral("Nobody Such")); },
         QStringLiteral("No Matching Agent Profiles Found."), ProfileTabType::ptGeneral, false},
        {"primary phone rule of the communications tab", "C",
         [this](TfmProfileDSP &, TfrProfGenInfoDSP &) {
             // The seeded profile has no phone, so marking the number as mandatory is enough. This
             // refusal also has to bring the Communications tab to the front.
             rules->GetProfMandatory(TProfType::ptCommercial).SetFlag(ProfField::PrimPhoneNo, QStringLiteral("M"));
         },
         QStringLiteral("Primary Phone Number field is mandatory and must be completed before saving this record."),
         ProfileTabType::ptCommunications, true},
        {"agency remarks rule", "V",
         [this](TfmProfileDSP &, TfrProfGenInfoDSP &) {
             // Each profile type has its own rules, so the flag goes to the vendor set to match
             // this row's type V.
             rules->GetProfMandatory(TProfType::ptVendor).SetFlag(ProfField::AgentRemarks, QStringLiteral("M"));
         },
         QStringLiteral("Agency Remarks field is mandatory and must be completed before saving this record."),
         ProfileTabType::ptAgencyRemarks, true},
        {"marketing category without a code", "C",
         [this](TfmProfileDSP &, TfrProfGenInfoDSP &) {
             rules->GetProfMandatory(TProfType::ptCommercial).Marketing().Add(3, QStringLiteral("M"));
         },
         QStringLiteral("Marketing Field \"\" is mandatory. Please select at least one marketing item before saving "
                        "this record."),
         ProfileTabType::ptMarketing, true},
        {"duplicate interface ID under the unique rule", "C",
         [this](TfmProfileDSP &, TfrProfGenInfoDSP &tab) {
             // The window is already open here; the new value still counts because the context
             // asks the fixture each time. "DUP" belongs to profile 90, seeded below.
             uniqueRule = true;
             tab.edInterfaceID->setText(QStringLiteral("DUP"));
         },
         QStringLiteral("A client profile already exists that has Interface ID \"DUP\"."), ProfileTabType::ptGeneral,
         true},
        {"every check met", "C", noop, {}, ProfileTabType::ptGeneral, true},
    };
    // The number 90 stays clear of the loop's profiles, which start at 101.
    seedClient(90, "C", "TAKEN CORP", "DUP");
    qint64 profileNo = 100;
    for (const Case &c : cases) {
        for (bool inactive : {false, true}) {
            if (inactive && !c.inactive)
                continue;
            SCOPED_TRACE(std::string(c.name) + (inactive ? " (inactive)" : ""));
            // Each run gets a profile of its own, so nothing stored by an earlier run can affect
            // it.
            ++profileNo;
            seedClient(profileNo, c.type, "SOME CORP");
            settingsValues.values = {};
            environment = TKSEnvironment();
            uniqueRule = false;
            // Fresh rules drop the flags set by the previous row. The sources hold a plain
            // pointer, so it has to be renewed along with them, and before the window opens,
            // because its frames take the pointer when they are created.
            rules = std::make_unique<TdmProfileMandatoryClient>(m_manager.get());
            sources.rules = rules.get();
            TfmProfileDSP &shown = open(profileNo);
            shown.show();
            TfrProfGenInfoDSP &tab = general(shown);
            c.arrange(shown, tab);
            // Index 1 is the status Inactive. It is set after the arrangement, so both runs start
            // from the same edits.
            if (inactive)
                tab.cbStatus->setCurrentIndex(1);
            // An extra edit unrelated to the checks. Finding it in MISC1 afterwards shows that the
            // save really reached the database.
            tab.edMisc1->setText(QStringLiteral("changed"));
            shown.SetRecordChanged(true);
            const QString before = storedProfile(QStringLiteral("p.PROFILENO = %1").arg(profileNo));
            messages.shown.clear();
            QString raised;
            bool saved = false;
            // A check can refuse in two ways: by throwing, or by showing a message and returning
            // false. If it throws, saved keeps its initial false, so both ways look the same
            // below.
            try {
                saved = shown.SaveRecord();
            } catch (const Exception &error) {
                raised = error.message();
            }
            const bool refuses = !c.message.isEmpty() && !inactive;
            // The text of an exception takes precedence; otherwise the first message shown counts.
            const QString said = raised.isEmpty() ? messages.shown.value(0) : raised;
            // Three outcomes are possible. An active run expects the row's message. An inactive
            // run expects inactiveSays, which is empty except for the export row. The row without
            // a message expects silence.
            EXPECT_EQ(said, refuses ? c.message : inactive ? c.inactiveSays : QString())
                << messages.shown.join(u'|').toStdString();
            EXPECT_EQ(saved, !refuses);
            if (refuses) {
                EXPECT_EQ(storedProfile(QStringLiteral("p.PROFILENO = %1").arg(profileNo)), before);
                // The notebook's pages are the parents of the frames, hence the step up from the
                // frame to its parent.
                EXPECT_EQ(shown.Notebook()->currentWidget(), shown.TabFrame(c.tab) ? shown.TabFrame(c.tab)->parentWidget()
                                                                                 : nullptr);
                EXPECT_TRUE(shown.RecordChanged());
            } else {
                EXPECT_EQ(value(QStringLiteral("select MISC1 from PROFILE where PROFILENO = %1").arg(profileNo)).toString(),
                          QStringLiteral("changed"));
            }
        }
    }
}

TEST_F(ProfileSave, a_window_opened_for_the_res_card_travelers_skips_the_checks_but_one_for_a_traveler_editor_does_not)
{
    // Both rows break the same mandatory rule and differ just in the form to return to, so the
    // result depends on that name alone.
    struct Case
    {
        const char *name;
        const char *returnForm;
        bool saves;
    };
    const Case cases[] = {
        {"res card travelers dialog", "TfmResCardTravelers", true},
        {"traveler editor", "TfmTravelerDSP", false},
    };
    qint64 profileNo = 200;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        seedClient(++profileNo, "C", "SOME CORP");
        rules = std::make_unique<TdmProfileMandatoryClient>(m_manager.get());
        sources.rules = rules.get();
        rules->GetProfMandatory(TProfType::ptCommercial).SetFlag(ProfField::ProfName, QStringLiteral("M"));
        TfmProfileDSP &shown = open(profileNo);
        // The name of the form to return to has to be set before the save, which decides by it
        // whether the mandatory name is checked.
        shown.SetGotoFormAfterClose(QLatin1String(c.returnForm));
        shown.SetGotoRecordNoAfterClose(77);
        general(shown).edProfileName->clear();
        shown.SetRecordChanged(true);
        messages.shown.clear();
        EXPECT_EQ(shown.SaveRecord(), c.saves) << messages.shown.join(u'|').toStdString();
        // The flag that tells the caller about a change follows the save: set when it went
        // through, not set when it was refused.
        EXPECT_EQ(shown.PassRecordChanged(), c.saves);
    }
}

TEST_F(ProfileSave, interface_ids_are_checked_against_other_profiles_of_the_kind)
{
    // Two profiles already share X1. Profile 301 lets the test save an ID that is a duplicate but
    // has not been changed.
    seedClient(300, "C", "TAKEN CORP", "X1");
    seedClient(301, "C", "ALSO X1", "X1");
    struct Case
    {
        const char *name;
        qint64 profileNo;
        const char *id;
        bool unique;
        bool answerYes;
        QString outcome; ///< "saved", or the message raised
        // How many messages must be shown. The duplicate under the unique setting shows none,
        // because it is raised as an exception.
        int questions;
    };
    const QString duplicate = QStringLiteral("A client profile already exists that has Interface ID \"X1\".");
    const Case cases[] = {
        {"free", 302, "FREE", false, true, QStringLiteral("saved"), 0},
        {"duplicate under the unique setting", 302, "X1", true, true, duplicate, 0},
        {"duplicate answered No", 302, "X1", false, false, QStringLiteral("Save canceled by user"), 1},
        {"duplicate answered Yes", 302, "X1", false, true, QStringLiteral("saved"), 1},
        {"a stored duplicate is not asked about again", 301, "X1", true, true, QStringLiteral("saved"), 0},
    };
    seedClient(302, "C", "MINE CORP");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Profile 302 is used by several rows. Clearing its ID before the window opens undoes what
        // an earlier row saved, such as "FREE".
        run("update PROFILE set INTERFACEID = null where PROFILENO = 302");
        uniqueRule = c.unique;
        messages.answer = c.answerYes ? QMessageBox::Yes : QMessageBox::No;
        messages.shown.clear();
        TfmProfileDSP &shown = open(c.profileNo);
        general(shown).edInterfaceID->setText(QLatin1String(c.id));
        // Gives the save something to store besides the ID, which for profile 301 is the same as
        // the stored one.
        general(shown).edMisc2->setText(QStringLiteral("touched"));
        shown.SetRecordChanged(true);
        QString outcome;
        try {
            outcome = shown.SaveRecord() ? QStringLiteral("saved") : QStringLiteral("refused");
        } catch (const Exception &error) {
            outcome = error.message();
        }
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(messages.shown.size(), c.questions) << messages.shown.join(u'|').toStdString();
        if (c.questions > 0) {
            // The question is the text of the refusal followed by a carriage return and the offer
            // to save anyway.
            EXPECT_EQ(messages.shown.value(0), duplicate + QStringLiteral("\rSave anyway?"));
        }
        const QString stored =
            value(QStringLiteral("select coalesce(INTERFACEID, '') from PROFILE where PROFILENO = %1").arg(c.profileNo))
                .toString();
        // After a refusal or a No the column must still be empty, as it was cleared at the start
        // of the row.
        EXPECT_EQ(stored, outcome == u"saved" ? QLatin1String(c.id) : QString());
    }
}

TEST_F(ProfileSave, a_save_made_meanwhile_in_another_session_is_not_overwritten)
{
    seedClient(400, "C", "FIRST CORP");
    // The second user: a session and a workstation connection of its own.
    std::unique_ptr<TBaseDatabaseDataModule> otherSession = makeSession(1, QStringLiteral("second"));
    // The second session is given full record rights, so that its refused save can be put down to
    // the other user's change and not to a missing permission.
    grantEveryRecordRight(*otherSession);
    TDMAppServerClient otherManager;
    otherManager.Connect();
    otherManager.SetLocalDatabaseConnection(otherSession.get());
    // A copy with just the connection replaced.
    ProfileFormContext otherContext = context;
    otherContext.connection = &otherManager;
    // Not added to windows, because TearDown runs after the local session and connection are gone.
    // Declared after both, the window is destroyed before them.
    auto secondWindow = std::make_unique<TfmProfileDSP>(otherContext);
    TfmProfileDSP &second = *secondWindow;
    second.LoadRecordNo(400);
    // Both windows have loaded the seeded record before either saves; the conflict depends on this
    // order.
    TfmProfileDSP &first = open(400);
    QTest::keyClicks(general(first).edProfileName, QStringLiteral(" ONE"));
    QTest::keyClicks(general(second).edProfileName, QStringLiteral(" TWO"));
    QTest::mouseClick(button(first, "btnApply"), Qt::LeftButton);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(u'|').toStdString();
    EXPECT_EQ(value("select NAME from PROFILE where PROFILENO = 400").toString(), QStringLiteral("FIRST CORP ONE"));

    // The second window still holds the state from before the first one's save, so its Apply must
    // be refused even though nothing is wrong with its own edit.
    QTest::mouseClick(button(second, "btnApply"), Qt::LeftButton);
    EXPECT_EQ(messages.shown, QStringList{ModifiedByAnother});
    EXPECT_EQ(value("select NAME from PROFILE where PROFILENO = 400").toString(), QStringLiteral("FIRST CORP ONE"));
    EXPECT_EQ(general(second).edProfileName->text(), QStringLiteral("FIRST CORP TWO")) << "the edits stay";
    EXPECT_TRUE(second.RecordChanged());

    // The first window saves again from its reloaded state; a change of the addresses alone also counts.
    messages.shown.clear();
    // The first window has just applied and goes on from there. Its own earlier save must not be
    // taken for that of another user.
    general(first).edAddress1->setText(QStringLiteral("9 New St"));
    first.SetRecordChanged(true);
    QTest::mouseClick(button(first, "btnApply"), Qt::LeftButton);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(u'|').toStdString();
    EXPECT_EQ(value("select ADDRESS1 from ADDRESS where PROFILE_LINKNO = 400").toString(), QStringLiteral("9 New St"));
}

TEST_F(ProfileSave, apply_is_enabled_by_a_change_and_keeps_the_tab_of_a_new_profile)
{
    seedClient(500, "C", "SOME CORP");
    TfmProfileDSP &existing = open(500);
    EXPECT_FALSE(button(existing, "btnOk")->isEnabled());
    EXPECT_FALSE(button(existing, "btnApply")->isEnabled());
    EXPECT_EQ(button(existing, "btnCancel")->text(), QStringLiteral("Close"));

    TfmProfileDSP &shown = openNew("C");
    shown.show();
    // Some tabs need a stored profile, so Travelers stays hidden until the first Apply.
    EXPECT_FALSE(shown.IsTabVisible(ProfileTabType::ptTravelers));
    QTest::keyClicks(general(shown).edProfileName, QStringLiteral("NEW CORP"));
    // Leaves the General tab, so that a jump back to the first page after Apply would be noticed.
    ASSERT_TRUE(shown.GoToTab(ProfileTabType::ptMarketing));
    QTest::mouseClick(button(shown, "btnApply"), Qt::LeftButton);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(u'|').toStdString();
    EXPECT_FALSE(shown.IsNewRecord());
    EXPECT_TRUE(shown.IsTabVisible(ProfileTabType::ptTravelers)) << "the tabs of a saved profile show";
    EXPECT_EQ(shown.Notebook()->currentWidget(), shown.TabFrame(ProfileTabType::ptMarketing)->parentWidget());
    EXPECT_FALSE(shown.RecordChanged());
    EXPECT_FALSE(button(shown, "btnApply")->isEnabled()) << "a second Apply of the same changes cannot be made";
    EXPECT_EQ(button(shown, "btnCancel")->text(), QStringLiteral("Close"));
    // The window's record number is now the one given by the save, which makes it possible to look
    // up the stored row.
    EXPECT_EQ(value(QStringLiteral("select NAME from PROFILE where PROFILENO = %1").arg(shown.RecordNo())).toString(),
              QStringLiteral("NEW CORP"));
}

TEST_F(ProfileSave, vendors_keep_their_travel_categories_in_step_with_the_list)
{
    seedClient(600, "V", "A VENDOR");
    // Category 4 is in the list offered to the window and category 9 is not, so the window can
    // show a tick for just one of them.
    run("insert into PROFILETRVLCAT (PROFILE_LINKNO, TRAVELCATEGORY_LINKNO, AGENCY_LINKNO) values (600, 4, 1)");
    run("insert into PROFILETRVLCAT (PROFILE_LINKNO, TRAVELCATEGORY_LINKNO, AGENCY_LINKNO) values (600, 9, 1)");
    TfmProfileDSP &shown = open(600);
    TfrProfGenInfoDSP &tab = general(shown);
    // Positions count from 0, so position 1 is Cruise, number 4, which is stored for this vendor.
    EXPECT_TRUE(tab.ccTravelCategory->GetChecked(1));
    tab.ccTravelCategory->SetChecked(1, false);
    tab.ccTravelCategory->SetChecked(2, true);
    shown.SetRecordChanged(true);
    ASSERT_TRUE(shown.SaveRecord()) << messages.shown.join(u'|').toStdString();
    // Cruise (4) goes, Hotel (2) comes; 9, which the list cannot show, stays.
    EXPECT_EQ(value("select list(TRAVELCATEGORY_LINKNO, ',') from (select TRAVELCATEGORY_LINKNO from "
                    "PROFILETRVLCAT where PROFILE_LINKNO = 600 order by 1)")
                  .toString(),
              QStringLiteral("2,9"));
}

namespace profilesavetest {

/// The server calls the debug log names while a test listens ("Server call: <label> (<path>)").
QStringList &serverCalls()
{
    // Kept outside ServerCallLog because the listener is a plain function and has no object to
    // write to. All logs share this list, so just one should be alive at a time.
    static QStringList lines;
    return lines;
}

// Keeps the part after the prefix, which is 13 characters long: "Server call: X (in process)" is
// noted as "X (in process)". Whatever stands before the prefix is dropped, and lines without it
// are ignored.
void noteServerCall(const QString &line)
{
    // The registration hands over the recent lines at once, joined: only single new lines count.
    const qsizetype at = line.indexOf(QLatin1String("Server call: "));
    if (at >= 0 && !line.contains(u'\n'))
        serverCalls() << line.mid(at + 13);
}

/// Listens to the debug log, keeping every information line, while it lives.
class ServerCallLog
{
public:
    // The old priority is read in the initializer, before the body changes it, so that the
    // destructor can restore it.
    ServerCallLog() : m_priority(DebugLog().LogPriority())
    {
        DebugLog().SetLogPriority(0);
        DebugLog().RegisterListener(&noteServerCall);
        // Cleared after registering, so that neither calls left from an earlier log nor anything
        // delivered during the registration is counted.
        serverCalls().clear();
    }
    ~ServerCallLog()
    {
        // The second argument takes the listener off again. Without this, later tests would go on
        // filling the list.
        DebugLog().RegisterListener(&noteServerCall, true);
        DebugLog().SetLogPriority(m_priority);
    }
    // Hands over the calls and empties the list in one step, so each use covers the time since the
    // previous one.
    QStringList taken() { return std::exchange(serverCalls(), {}); }
    // Counts the calls that contain the label anywhere, so a method name is enough and the class
    // and path need not be given.
    static qsizetype count(const QStringList &calls, QLatin1String label)
    {
        return std::count_if(calls.begin(), calls.end(), [&](const QString &call) { return call.contains(label); });
    }

private:
    int m_priority;
};

} // namespace profilesavetest

TEST_F(ProfileSave, apply_writes_in_one_call_and_the_window_shows_the_stored_keys_numbers_and_stamps)
{
    seedClient(700, "C", "APPLY CORP");
    // The card added below refers to card type 0. The setup does not clear this table, so the row
    // is inserted just when it is missing.
    if (value("select count(*) from CARDTYPE where CARDTYPENO = 0").toInt() == 0)
        run("insert into CARDTYPE (CARDTYPENO, DESCRIPTION) values (0, 'Credit Card')");
    TfmProfileDSP &shown = open(700);
    shown.show();
    TdmProfileClient &profile = *shown.dmProfile();
    // Comes from the fixed time that seedClient stored, so it has to differ from the time shown
    // after Apply.
    const QString loadedStamp = general(shown).lbModifyDate->text();

    // A traveler, an address and a card added in one Apply, as their tabs add them.
    DataSet &travelers = profile.dsPassenger();
    // None of the three new rows is given a key here. The keys come from the save, and the checks
    // below look for them in these same datasets.
    travelers.append();
    travelers.fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("Lane/Ada"));
    travelers.fieldByName(QStringLiteral("LASTNAME")).setAsString(QStringLiteral("Lane"));
    travelers.fieldByName(QStringLiteral("FIRSTNAME")).setAsString(QStringLiteral("Ada"));
    travelers.post();
    DataSet &addresses = profile.dsAddress();
    addresses.append();
    addresses.fieldByName(QStringLiteral("ADDRESS1")).setAsString(QStringLiteral("2 Quay St"));
    addresses.post();
    DataSet &cards = profile.dsProfileCCFF();
    cards.append();
    cards.fieldByName(QStringLiteral("CCNUMBER")).setAsString(QStringLiteral("4111111111111111"));
    cards.fieldByName(QStringLiteral("CARDTYPE_LINKNO")).setAsLargeInt(0);
    cards.fieldByName(QStringLiteral("NAMEONACCT")).setAsString(QStringLiteral("APPLY CORP"));
    cards.post();
    QTest::keyClicks(general(shown).edProfileName, QStringLiteral(" ONE"));
    ASSERT_TRUE(button(shown, "btnApply")->isEnabled());

    // Created after the window was opened and filled, so the calls made for loading are not part
    // of the count.
    ServerCallLog log;
    QTest::mouseClick(button(shown, "btnApply"), Qt::LeftButton);
    ASSERT_TRUE(messages.shown.isEmpty()) << messages.shown.join(u'|').toStdString();
    const QStringList calls = log.taken();
    const std::string callList = calls.join(u'|').toStdString();
    // One call in all: the write, which answers what the window shows next.
    EXPECT_EQ(calls, QStringList{QStringLiteral("TdmProfileClient.ApplyProfileUpdates of TdmProfileClient (in process)")})
        << callList;

    // What the window holds is what the database stored.
    const auto stored = [](const char *sql) { return value(QString::fromLatin1(sql)).toString(); };
    // Apply may move the cursor, so the row is found again by a value the test knows. The dataset
    // references were taken before Apply and must still be valid after it.
    ASSERT_TRUE(travelers.locate(QStringLiteral("NAME"), {QStringLiteral("Lane/Ada")}));
    EXPECT_EQ(travelers.fieldByName(QStringLiteral("PASSENGERNO")).asString(),
              stored("select PASSENGER_LINKNO from PROFILEPASSENGER where PROFILE_LINKNO = 700"));
    ASSERT_TRUE(addresses.locate(QStringLiteral("ADDRESS1"), {QStringLiteral("2 Quay St")}));
    EXPECT_EQ(addresses.fieldByName(QStringLiteral("ADDRESSNO")).asString(),
              stored("select ADDRESSNO from ADDRESS where ADDRESS1 = '2 Quay St'"));
    // Looked up by the account name, because the card number is masked after the save and would no
    // longer match.
    ASSERT_TRUE(cards.locate(QStringLiteral("NAMEONACCT"), {QStringLiteral("APPLY CORP")}));
    EXPECT_EQ(cards.fieldByName(QStringLiteral("CCNO")).asString(), stored("select CCNO from CC where PROFILE_LINKNO = 700"));
    EXPECT_EQ(cards.fieldByName(QStringLiteral("CCNUMBER")).asString(),
              stored("select CCNUMBER from CC where PROFILE_LINKNO = 700"))
        << "the number shows as stored, masked";
    EXPECT_NE(cards.fieldByName(QStringLiteral("CCNUMBER")).asString(), QStringLiteral("4111111111111111"));
    DataSet &main = profile.GetMainQueryDataset();
    // Compared as date and time values, which is stricter than the label below, whose short format
    // drops the fraction of a second.
    EXPECT_EQ(main.fieldByName(QStringLiteral("MODIFYDATETIME")).asDateTime(),
              value("select MODIFYDATETIME from PROFILE where PROFILENO = 700").toDateTime());
    EXPECT_EQ(general(shown).lbModifyDate->text(),
              QLocale().toString(main.fieldByName(QStringLiteral("MODIFYDATETIME")).asDateTime(), QLocale::ShortFormat));
    EXPECT_NE(general(shown).lbModifyDate->text(), loadedStamp);
    EXPECT_EQ(general(shown).lbLastModAgent->text(), stored("select MODIFYBY from PROFILE where PROFILENO = 700"));
    EXPECT_FALSE(shown.RecordChanged());

    // A second Apply from the same window changes the rows the first one added, and adds none.
    travelers.locate(QStringLiteral("NAME"), {QStringLiteral("Lane/Ada")});
    // Changes the rows inserted by the first Apply. If the window had not taken over their stored
    // keys, this save could not find them, or would insert them a second time.
    travelers.edit();
    travelers.fieldByName(QStringLiteral("DEPT")).setAsString(QStringLiteral("Sales"));
    travelers.post();
    addresses.locate(QStringLiteral("ADDRESS1"), {QStringLiteral("2 Quay St")});
    addresses.edit();
    addresses.fieldByName(QStringLiteral("CITY")).setAsString(QStringLiteral("Portview"));
    addresses.post();
    cards.locate(QStringLiteral("NAMEONACCT"), {QStringLiteral("APPLY CORP")});
    cards.edit();
    cards.fieldByName(QStringLiteral("NAMEONACCT")).setAsString(QStringLiteral("APPLY CORP LTD"));
    cards.post();
    QTest::keyClicks(general(shown).edProfileName, QStringLiteral(" TWO"));
    QTest::mouseClick(button(shown, "btnApply"), Qt::LeftButton);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(u'|').toStdString();
    EXPECT_EQ(stored("select NAME from PROFILE where PROFILENO = 700"), QStringLiteral("APPLY CORP ONE TWO"));
    // Count and value in one text: "1:Sales" means that a single row exists and carries the
    // change, while a second row would make it start with 2.
    EXPECT_EQ(stored("select count(*) || ':' || max(DEPT) from PROFILEPASSENGER where PROFILE_LINKNO = 700"),
              QStringLiteral("1:Sales"));
    EXPECT_EQ(stored("select count(*) || ':' || max(CITY) from ADDRESS where ADDRESS1 = '2 Quay St'"),
              QStringLiteral("1:Portview"));
    EXPECT_EQ(stored("select count(*) || ':' || max(NAMEONACCT) from CC where PROFILE_LINKNO = 700"),
              QStringLiteral("1:APPLY CORP LTD"));
    EXPECT_EQ(main.fieldByName(QStringLiteral("MODIFYDATETIME")).asDateTime(),
              value("select MODIFYDATETIME from PROFILE where PROFILENO = 700").toDateTime());
}

TEST_F(ProfileSave, a_new_profile_is_loaded_once_and_not_again_after_its_apply)
{
    // Created before the window this time, because the calls made while opening are checked too.
    ServerCallLog log;
    TfmProfileDSP &shown = openNew("C");
    shown.show();
    const QStringList opening = log.taken();
    EXPECT_EQ(ServerCallLog::count(opening, QLatin1String("RunQuery")), 1) << opening.join(u'|').toStdString();

    QTest::keyClicks(general(shown).edProfileName, QStringLiteral("ONCE CORP"));
    general(shown).edAddress1->setText(QStringLiteral("1 Once St"));
    QTest::mouseClick(button(shown, "btnApply"), Qt::LeftButton);
    ASSERT_TRUE(messages.shown.isEmpty()) << messages.shown.join(u'|').toStdString();
    const QStringList applying = log.taken();
    const std::string callList = applying.join(u'|').toStdString();
    // The write is the sole call: its answer already holds what the window needs, so no query
    // follows to load the new profile again.
    EXPECT_EQ(applying,
              QStringList{QStringLiteral("TdmProfileClient.ApplyProfileUpdates of TdmProfileClient (in process)")})
        << callList;

    // The number was given by the save; the checks from here on use it to find the stored rows.
    const qint64 profileNo = shown.RecordNo();
    EXPECT_EQ(value(QStringLiteral("select NAME from PROFILE where PROFILENO = %1").arg(profileNo)).toString(),
              QStringLiteral("ONCE CORP"));
    DataSet &addresses = shown.dmProfile()->dsAddress();
    ASSERT_TRUE(addresses.locate(QStringLiteral("ADDRESS1"), {QStringLiteral("1 Once St")}));
    // The address row in the window must carry its stored key, otherwise the next Apply could not
    // update it.
    EXPECT_EQ(addresses.fieldByName(QStringLiteral("ADDRESSNO")).asLargeInt(),
              value(QStringLiteral("select ADDRESSNO from ADDRESS where PROFILE_LINKNO = %1").arg(profileNo)).toLongLong());
    EXPECT_EQ(general(shown).lbLastModAgent->text(),
              value(QStringLiteral("select MODIFYBY from PROFILE where PROFILENO = %1").arg(profileNo)).toString());

    // The saved profile's next Apply is an update of the same rows.
    general(shown).edAddress1->setText(QStringLiteral("3 Once St"));
    QTest::keyClicks(general(shown).edProfileName, QStringLiteral(" B"));
    QTest::mouseClick(button(shown, "btnApply"), Qt::LeftButton);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(u'|').toStdString();
    EXPECT_EQ(value(QStringLiteral("select count(*) || ':' || max(ADDRESS1) from ADDRESS where PROFILE_LINKNO = %1")
                        .arg(profileNo))
                  .toString(),
              QStringLiteral("1:3 Once St"));
    // One address serves three roles, as in the leisure test. The second Apply changes the address
    // and must not add further roles.
    EXPECT_EQ(value(QStringLiteral("select count(*) from ADDRINSTANCE where PROFILE_LINKNO = %1").arg(profileNo)).toInt(), 3);
}
