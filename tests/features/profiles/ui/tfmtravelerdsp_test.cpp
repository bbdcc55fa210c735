/*
 * Drives the traveler editor window against a seeded test database and checks both the widgets and
 * the rows a save leaves behind. A test opens a TfmProfileDSP on a seeded profile, gets a
 * TfmTravelerDSP from TravelerEditors::Show or through the profile window, and works its controls.
 * Saving normally takes two steps: OK hands the editor's values to the profile's data, and the
 * profile's own ApplyChanges writes them to the tables. Questions and notices go to a recording
 * presenter whose answer the test sets beforehand. Source providers, tab factories and search
 * instances are process-wide, so they must be set before a window opens and taken back afterwards.
 */
#include "features/profiles/ui/tfmtravelerdsp.h"
#include "features/profiles/ui/travelereditors.h"
#include "features/profiles/ui/tfmtravelersearch.h"
#include "features/profiles/client/tdmselecttravelerclient.h"

#include "common/settingssandbox.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/profileclientservices.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/tdmtravelerclone.h"
#include "features/profiles/ui/quickentrytravelersearch.h"
#include "features/profiles/ui/tfmcommunentry.h"
#include "features/profiles/ui/tfmprofiledsp.h"
#include "features/profiles/ui/tfrbaseprofiledsp.h"
#include "features/profiles/ui/tfrprofcommunications.h"
#include "features/profiles/ui/tfrprofgeninfodsp.h"
#include "features/profiles/ui/tfrproftravelerdsp.h"
#include "features/profiles/ui/tfmcreditcard.h"
#include "features/profiles/ui/tfrtraveleraddresstab.h"
#include "features/profiles/ui/tfrtraveleradvancedtab.h"
#include "features/profiles/ui/tfrtravelercards.h"
#include "features/profiles/ui/tfrtravelergeneraltab.h"
#include "features/profiles/ui/tfrtravelerheader.h"
#include "features/profiles/ui/tfrtravelercommunications.h"
#include "features/profiles/ui/tfrtravelerprofiles.h"
#include "features/profiles/client/rescardtravelersreturn.h"
#include "features/security/client/tloginsecurity.h"
#include "ui/hyperlabel.h"
#include "features/reference/client/manditoryfields.h"
#include "features/reference/client/tdmprofilemandatoryclient.h"
#include "platform/exception.h"
#include "profiletabhost.h"
#include "remote/serverexceptions.h"
#include "ui/cdslistview.h"
#include "ui/extedit.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/smartcapedit.h"
#include "ui/veloredits.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace travelereditortest {

// A profile tab with nothing added to its base class. SetUp registers it for the tabs whose
// content does not matter, so a profile window can be built without their data sources; tests that
// need the real travelers tab register TfrProfTravelerDSP over it.
class PlainTab : public TfrBaseProfileDSP
{
public:
    using TfrBaseProfileDSP::TfrBaseProfileDSP;
};

/// Runs `act` on the next modal dialog once it shows (the caller then opens it).
void onNextDialog(std::function<void(QWidget *dialog)> act)
{
    // Call this before the code that opens the dialog: a modal dialog runs its own event loop and
    // the opening call returns only once it closes, so the zero-interval timer is what gets
    // control while it is up. The timer has no parent and keeps polling until a modal widget
    // appears, so arm it once for each dialog that is really expected.
    auto *timer = new QTimer;
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            // Stopped before act runs, because act may itself spin the event loop, and a live
            // timer would then call it a second time on the same dialog. The deletion is deferred
            // since the timer is still emitting the signal that led here.
            timer->stop();
            timer->deleteLater();
            act(dialog);
        }
    });
    timer->start();
}

/// Answers the traveler search with `answer` and `chosen`, counting the searches.
class ScriptedTravelerSearch final : public QuickEntryTravelerSearch
{
public:
    // SetInstance hands back the instance it replaces, which the destructor installs again, so the
    // script is active exactly as long as the object lives. Members are initialised in declaration
    // order, so m_previous, declared last, publishes this object only after the answer, the number
    // and the list are ready.
    ScriptedTravelerSearch() : m_previous(SetInstance(this)) {}
    ~ScriptedTravelerSearch() override { SetInstance(m_previous); }
    // Without a last name the criteria count as invalid; a first name alone is not enough.
    bool SearchParametersAreValid(const Criteria &criteria) override { return !criteria.lastName.isEmpty(); }
    Answer ShowSimilarTravelers(QWidget *, const Criteria &criteria, qint64 &passengerNo) override
    {
        // The names are noted before answering, as "Bob Ray", so a test can check both how often
        // the editor searched and with which names. The number is written for either answer; its
        // default of -1 names no seeded traveler.
        searched << criteria.firstName + u' ' + criteria.lastName;
        passengerNo = chosen;
        return answer;
    }
    Answer answer = Answer::DoNotLink;
    qint64 chosen = -1;
    QStringList searched;

private:
    QuickEntryTravelerSearch *m_previous;
};

/// Finds the profile of a traveler to copy from.
class TravelerLinkServices final : public ProfileClientServices
{
public:
    bool InterfaceIDIsProfileNo() override { return false; }
    QString LoginName() override { return QStringLiteral("AGENT1"); }
    // Agrees with the seeded link of traveler 202 to profile 101: that profile is where the
    // traveler's data is copied from when another profile links him. 0 stands for no profile
    // found.
    qint64 GetProfileLinkNoFromPassenger(qint64 passengerNo) override { return passengerNo == 202 ? 101 : 0; }
    QList<MarketingCode> MarketingCodes() override { return {}; }
};

} // namespace travelereditortest

using namespace travelereditortest;

/**
 * Corporate profile 100 (address "1 Main St") with travelers 201 Ann (primary)
 * and 202 Bob, Bob also linked to corporate profile 101; profile 102 has no
 * travelers. Ann has a phone and an e-mail.
 */
class TravelerEditor : public ProfileTabFixture
{
protected:
    // The base runs first because the steps below use the manager, login and context inherited
    // from it. Afterwards the order matters in two places: general must hold its rules before it
    // is copied into sources, and the profiles must exist before the travelers linked to them.
    void SetUp() override
    {
        ProfileTabFixture::SetUp();
        // Tables that point at others are emptied before their targets: communications and links
        // before PASSENGER, PASSENGER before the ADDRESS it refers to through ADDRESS_LINKNO, and
        // ADDRESS before PROFILE. This order also holds if the database enforces the links.
        clear({"CHANGELOG", "COMMUNICATION", "SPECIALDATE", "ADDRINSTANCE", "PROFILEPASSENGER", "PASSENGER", "ADDRESS",
               "PROFILE"});
        // Full rights on each kind of profile, so that an editor opens writable by default. The
        // read-only part of the communications test later lowers the corporate kind to reading and
        // opens a new profile window.
        const TSecAccessTypes all = TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete;
        using K = TLoginSecurity::ProfileKind;
        using A = TLoginSecurity::AccessKind;
        for (K kind : {K::Individual, K::Commercial, K::Vendor, K::ServiceProvider, K::Agent, K::Other})
            login.SetProfTabs(kind, DefaultCommercialProfileTabs);
        for (A kind : {A::IndProf, A::ComProf, A::VenProf, A::ProvProf, A::AgtProf, A::OthProf})
            login.SetAccess(kind, all);
        context.documentsFolder = folder.path();
        // The fixture owns the rules client while general carries a raw pointer to it, so rules
        // has to outlive the windows that use it. TearDown therefore resets it after deleting them
        // and before the base takes down the manager it was built from.
        rules = std::make_unique<TdmProfileMandatoryClient>(m_manager.get());
        general.rules = rules.get();
        ProfileTabRegistry &registry = ProfileTabRegistry::instance();
        registry.Register(ProfileTabType::ptGeneral, [this](QWidget *parent) -> TfrBaseRecord * {
            auto *frame = new TfrProfGenInfoDSP(parent);
            frame->SetSources(general);
            return frame;
        });
        // Registering a type again replaces its factory for the process, which is how a single
        // test swaps in the real travelers tab. This loop puts the plain tab back at the start of
        // the next test.
        for (ProfileTabType tab : {ProfileTabType::ptTravelers, ProfileTabType::ptCommunications,
                                   ProfileTabType::ptMarketing, ProfileTabType::ptCards, ProfileTabType::ptProviders})
            registry.Register(tab, [](QWidget *parent) -> TfrBaseRecord * { return new travelereditortest::PlainTab(parent); });
        sources.general = general;
        sources.countryCode = QStringLiteral("1");
        sources.areaCode = QStringLiteral("416");
        // The provider returns the fixture's sources as they are at the moment of the call, not as
        // they are now. A test can therefore change them first, for example the associate ID
        // format or the reload callback, and then open an editor that sees the change.
        TfmTravelerDSP::SetSourcesProvider([this] { return sources; });
        CommunEntrySources commSources;
        commSources.countryCode = QStringLiteral("1");
        commSources.areaCode = QStringLiteral("416");
        TfmCommunEntry::SetSourcesProvider([commSources] { return commSources; });

        seedProfile(100, "C", "ACME");
        seedProfile(101, "C", "BETA");
        seedProfile(102, "C", "EMPTY");
        seedProfile(103, "V", "SUPPLY");
        // Marks the vendor as a service provider. Its traveler 203 is then treated as a contact:
        // the editor reports type code S and uses other captions.
        run("update PROFILE set SERVICEPROVIDERONLY = 'S' where PROFILENO = 103");
        run("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, CITY, AGENCY_LINKNO) "
            "values (1000, 100, '1 Main St', 'Toronto', 1)");
        run("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) "
            "values (100, 1, 1000, 1)");
        run("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, AGENCY_LINKNO) values (1002, 102, '2 Bay St', 1)");
        run("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) "
            "values (102, 1, 1002, 1)");
        seedTraveler(201, "Ann", "Lee", 100, "Y", 1);
        seedTraveler(202, "Bob", "Ray", 100, "N", 2);
        // A second link row for Bob makes him a shared traveler. The refusals when he is already
        // open elsewhere, the longer deletion question and the copying into profile 102 depend on
        // this row.
        run("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, SORTNO, AGENCY_LINKNO) "
            "values (101, 202, 'N', 1, 1)");
        seedTraveler(203, "Cy", "Vendor", 103, "N", 1);
        // Type 2 is a phone and type 3 an e-mail, as the header captions in the tests show. Both
        // rows are primary, which does not conflict because the flag is kept per type.
        run("insert into COMMUNICATION (COMMNO, PASSENGER_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, COMMVALUE, SORTNO, "
            "ISVALID, AGENCY_LINKNO) values (3001, 201, 2, 'Y', '+1 (416) 555-0001', 1, 'Y', 1)");
        run("insert into COMMUNICATION (COMMNO, PASSENGER_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, COMMVALUE, SORTNO, "
            "ISVALID, AGENCY_LINKNO) values (3002, 201, 3, 'Y', 'ann@example.com', 2, 'Y', 1)");
        TravelerEditors::Install();
    }

    // Takes things down in reverse order of dependence: editors first, since they work on the data
    // of a profile window, then the profile windows, then the process-wide providers and hooks,
    // and finally the rules and the base.
    void TearDown() override
    {
        // Editors are gathered as guarded pointers before the first delete. If deleting one window
        // takes another with it, that entry turns null and deleting null does nothing.
        QList<QPointer<TfmTravelerDSP>> editors;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *traveler = qobject_cast<TfmTravelerDSP *>(window))
                editors << traveler;
        for (const QPointer<TfmTravelerDSP> &editor : std::as_const(editors))
            delete editor.data();
        for (const QPointer<TfmProfileDSP> &shown : std::as_const(windows))
            delete shown.data();
        // The first provider captures the fixture itself, so leaving it installed would let a
        // later window call into a destroyed object.
        TfmTravelerDSP::SetSourcesProvider({});
        TfmCommunEntry::SetSourcesProvider({});
        TfrProfTravelerDSP::SetHooksInstaller({});
        TfrProfCommunications::SetTravelerCommOpener({});
        rules.reset();
        ProfileTabFixture::TearDown();
    }

    // Adds a passenger and its link to one profile. The name is stored as last/first, so "Ann" and
    // "Lee" give Lee/Ann, the form that titles, headers and queries in the tests compare with. The
    // texts go straight into the statement, so they must not contain a quote character. sortNo
    // sets the traveler's place within the profile.
    static void seedTraveler(qint64 passNo, const char *first, const char *last, qint64 profileNo, const char *primary,
                             int sortNo)
    {
        run(QStringLiteral("insert into PASSENGER (PASSENGERNO, NAME, FIRSTNAME, LASTNAME, AGENCY_LINKNO) values "
                           "(%1, '%3/%2', '%2', '%3', 1)")
                .arg(passNo)
                .arg(QLatin1String(first), QLatin1String(last)));
        run(QStringLiteral("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, SORTNO, "
                           "AGENCY_LINKNO) values (%1, %2, '%3', %4, 1)")
                .arg(profileNo)
                .arg(passNo)
                .arg(QLatin1String(primary))
                .arg(sortNo));
    }

    // Each call builds a new window that loads its data afresh, even when the same profile is
    // already open. The window is kept in windows for TearDown, so the reference stays valid until
    // then unless the test deletes it.
    TfmProfileDSP &open(qint64 profileNo)
    {
        auto *shown = new TfmProfileDSP(context);
        windows << shown;
        shown->LoadRecordNo(profileNo);
        return *shown;
    }

    /// The traveler editor of traveler `passNo` of `profile`.
    TfmTravelerDSP *editTraveler(TfmProfileDSP &profile, qint64 passNo)
    {
        // With isNew false and no passenger number, Show edits the traveler under the cursor of
        // the profile's passenger dataset, so the cursor has to be placed first. The result is
        // null when that traveler's editor is already open, because Show then brings the open one
        // forward.
        profile.dmProfile()->dsPassenger().locate(QStringLiteral("PASSENGERNO"), {passNo});
        return TravelerEditors::Show(&profile, false, -1, TfmTravelerDSP::gsNone, -1);
    }

    // Counts visible windows only: a closed editor is destroyed later by the event loop and can
    // still be among the top-level widgets for a while.
    static int openEditors()
    {
        int count = 0;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (qobject_cast<TfmTravelerDSP *>(window) && window->isVisible())
                ++count;
        return count;
    }

    /// OK, then the profile's own save.
    void saveBoth(TfmTravelerDSP *editor, TfmProfileDSP &profile)
    {
        // OK closes the editor but leaves the database alone until ApplyChanges runs. A failed
        // assertion returns from this helper only, and the test goes on with its own checks; the
        // recorded messages are printed to tell why the save was refused.
        QTest::mouseClick(editor->btnOk, Qt::LeftButton);
        ASSERT_TRUE(profile.ApplyChanges()) << messages.shown.join(u'|').toStdString();
    }

    SettingsSandbox sandbox;
    QTemporaryDir folder;
    RecordingMessagePresenter messages;
    std::unique_ptr<TdmProfileMandatoryClient> rules;
    GeneralTabSources general;
    // Read through the provider whenever it is called, so changes must be made before the editor
    // is opened.
    TravelerFormSources sources;
    // Guarded pointers, because a test may delete a window itself to force a reload; TearDown then
    // meets a null entry instead of a dangling one.
    QList<QPointer<TfmProfileDSP>> windows;
};

// One editor, Bob's under ACME, stays open through all the cases. Each later Show must therefore
// leave the number of visible editors at one, whether it succeeds, is refused or finds nobody to
// edit.
TEST_F(TravelerEditor, opening_brings_an_open_editor_forward_refuses_another_profiles_and_needs_a_traveler)
{
    TfmProfileDSP &acme = open(100);
    TfmProfileDSP &beta = open(101);
    TfmProfileDSP &empty = open(102);

    QPointer<TfmTravelerDSP> first = editTraveler(acme, 202);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first->RecordNo(), 202);
    EXPECT_EQ(first->property("ParentProfileNo").toLongLong(), 100);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Traveler: Ray/Bob"));

    // One attempt to open an editor. A null refusal means no exception is expected and a null
    // message that nothing is shown; passNo is 202 when an existing traveler is to be linked and
    // -1 when the cursor decides.
    struct Case
    {
        const char *name;
        TfmProfileDSP *profile;
        bool isNew;
        qint64 passNo;
        const char *refusal;
        const char *message;
    };
    const Case cases[] = {
        {"the same traveler under this profile: the open editor", &acme, false, -1, nullptr, nullptr},
        {"linking it again to this profile: the open editor", &acme, true, 202, nullptr, nullptr},
        {"opened under another profile", &beta, false, -1, "Traveler already opened", nullptr},
        {"linked from another profile", &beta, true, 202, "Traveler already opened", nullptr},
        {"a profile without travelers", &empty, false, -1, nullptr, "No traveler selected!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        // Bob has to be the current traveler in BETA too, since the case without a passenger
        // number takes whoever the cursor is on.
        if (c.profile == &beta)
            beta.dmProfile()->dsPassenger().locate(QStringLiteral("PASSENGERNO"), {202});
        QString refusal;
        TfmTravelerDSP *shown = nullptr;
        // Show has three outcomes to tell apart. An editor already open under the same profile
        // gives a null result, one open under another profile throws ERecordAlreadyOpen, and a
        // profile without travelers shows a message. Checking all three in each case proves that
        // no two of them happen together.
        try {
            shown = TravelerEditors::Show(c.profile, c.isNew, c.passNo, TfmTravelerDSP::gsNone, -1);
        } catch (const ERecordAlreadyOpen &error) {
            refusal = error.message();
        }
        EXPECT_EQ(shown, nullptr) << "no second editor";
        EXPECT_EQ(refusal, c.refusal ? QString::fromLatin1(c.refusal) : QString());
        EXPECT_EQ(messages.shown, c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList());
        EXPECT_EQ(openEditors(), 1);
    }
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(acme.TravelerFormsExist());
}

// Goes through the same input twice, first answering No on closing and then saving. The first half
// proves that the new traveler and its communication are dropped from the profile's data, so a
// later profile save cannot store them.
TEST_F(TravelerEditor, a_new_traveler_answered_no_leaves_nothing_and_ok_with_the_profile_save_stores_it)
{
    TfmProfileDSP &acme = open(100);
    DataSet &travelers = acme.dmProfile()->dsPassenger();
    const int before = travelers.recordCount();

    QPointer<TfmTravelerDSP> editor = TravelerEditors::Show(&acme, true, -1, TfmTravelerDSP::gsNone, -1);
    ASSERT_FALSE(editor.isNull());
    EXPECT_TRUE(editor->RecordChanged()) << "a new traveler starts unsaved";
    EXPECT_TRUE(editor->Address()->chAllowMarket->isChecked());
    EXPECT_EQ(editor->Header()->lbAddressLines[0]->text(), QStringLiteral("1 Main St")) << "the profile's address, no name yet";
    EXPECT_EQ(editor->Header()->lbAddressLines[1]->text(), QStringLiteral("Toronto"));
    // A new traveler carries a negative key until it is stored. The next check shows that its row
    // already sits in the profile's dataset while the editor is open, so abandoning the editor has
    // to remove that row again.
    EXPECT_LT(editor->RecordNo(), 0);
    EXPECT_EQ(travelers.recordCount(), before + 1);
    editor->General()->edFirstName->setText(QStringLiteral("Dee"));
    editor->General()->edLastName->setText(QStringLiteral("Kay"));
    // Communications are added to the editor's cloned dataset rather than through the tab. They
    // share the traveler's fate: gone after No, stored after OK and the profile save.
    DataSet &comms = editor->dmTravelerClone()->dsPassCommunCLONE();
    comms.append();
    comms.fieldByName(QStringLiteral("COMMTYPE_LINKNO")).setAsInteger(3);
    comms.fieldByName(QStringLiteral("COMMVALUE")).setAsString(QStringLiteral("dee@example.com"));
    comms.fieldByName(QStringLiteral("ISPRIMARY")).setAsString(QStringLiteral("Y"));
    comms.post();

    messages.answer = QMessageBox::No;
    editor->close();
    EXPECT_EQ(messages.questions, QStringList{QStringLiteral("Save changes before closing?")});
    // The editor is deleted by the event loop after close returns, so the check has to wait;
    // looking at the passenger rows before that could be too early.
    QTRY_VERIFY(editor.isNull());
    EXPECT_EQ(travelers.recordCount(), before);
    EXPECT_FALSE(travelers.locate(QStringLiteral("NAME"), {QStringLiteral("Kay/Dee")}));
    EXPECT_FALSE(acme.TravelerFormsExist());
    // Either the profile has something to save and the save succeeds, or it is unchanged and there
    // is nothing to apply. Both are fine as long as the tables still hold the three seeded
    // passengers and two communications.
    ASSERT_TRUE(acme.ApplyChanges() || !acme.RecordChanged());
    EXPECT_EQ(value("select count(*) from PASSENGER").toInt(), 3);
    EXPECT_EQ(value("select count(*) from COMMUNICATION").toInt(), 2);

    editor = TravelerEditors::Show(&acme, true, -1, TfmTravelerDSP::gsNone, -1);
    ASSERT_FALSE(editor.isNull());
    editor->General()->edFirstName->setText(QStringLiteral("Dee"));
    editor->General()->edLastName->setText(QStringLiteral("Kay"));
    // Entry 0 of the list is the empty one; entry 2 is stored as F, which the query after the save
    // confirms.
    editor->General()->cbGender->setCurrentIndex(2);
    DataSet &again = editor->dmTravelerClone()->dsPassCommunCLONE();
    again.append();
    again.fieldByName(QStringLiteral("COMMTYPE_LINKNO")).setAsInteger(3);
    again.fieldByName(QStringLiteral("COMMVALUE")).setAsString(QStringLiteral("dee@example.com"));
    again.fieldByName(QStringLiteral("ISPRIMARY")).setAsString(QStringLiteral("Y"));
    again.post();
    saveBoth(editor, acme);
    QTRY_VERIFY(editor.isNull());
    EXPECT_EQ(value("select GENDER from PASSENGER where NAME = 'Kay/Dee'").toString(), QStringLiteral("F"));
    // Joins through the link table, so it proves not only that the passenger was stored but also
    // that the link to profile 100 got the passenger's final key in place of the negative one.
    EXPECT_EQ(value("select count(*) from PROFILEPASSENGER pp join PASSENGER p on p.PASSENGERNO = pp.PASSENGER_LINKNO "
                    "where pp.PROFILE_LINKNO = 100 and p.NAME = 'Kay/Dee'")
                  .toInt(),
              1);
    EXPECT_EQ(value("select c.COMMVALUE from COMMUNICATION c join PASSENGER p on p.PASSENGERNO = c.PASSENGER_LINKNO "
                    "where p.NAME = 'Kay/Dee'")
                  .toString(),
              QStringLiteral("dee@example.com"));
}

// Starts from data that breaks the rule of one primary: two travelers of a profile flagged, and
// two phones of one traveler. Saving a single editor is expected to bring the whole profile, or
// the whole list of communications, back to one primary.
TEST_F(TravelerEditor, the_first_primary_of_each_type_wins_and_a_saved_primary_traveler_clears_the_others)
{
    run("update PROFILEPASSENGER set ISPRIMARY = 'Y' where PASSENGER_LINKNO = 202 and PROFILE_LINKNO = 100");
    seedTraveler(204, "Di", "Fox", 100, "N", 3);
    run("insert into COMMUNICATION (COMMNO, PASSENGER_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, COMMVALUE, SORTNO, "
        "ISVALID, AGENCY_LINKNO) values (3003, 201, 2, 'Y', '+1 (416) 555-0009', 3, 'Y', 1)");
    struct Case
    {
        const char *name;
        qint64 edited;
        bool tickPrimary;
        const char *expected;
    };
    // The expected text lists the travelers by SORTNO. With Ann and Bob both flagged, saving Di
    // unticked gives Y,N,N, because the first flagged traveler wins. Saving Di ticked gives N,N,Y,
    // because the traveler just saved outranks the order.
    const Case cases[] = {
        {"a non-primary traveler saved: the first primary keeps it", 204, false, "Lee/Ann:Y,Ray/Bob:N,Fox/Di:N"},
        {"a traveler saved as primary: the others lose it", 204, true, "Lee/Ann:N,Ray/Bob:N,Fox/Di:Y"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The save of the previous round has already repaired the flags, so both wrong ones are
        // set again before the profile is loaded.
        run("update PROFILEPASSENGER set ISPRIMARY = 'Y' where PASSENGER_LINKNO in (201, 202) and PROFILE_LINKNO = 100");
        run("update PROFILEPASSENGER set ISPRIMARY = 'N' where PASSENGER_LINKNO = 204");
        TfmProfileDSP &acme = open(100);
        QPointer<TfmTravelerDSP> editor = editTraveler(acme, c.edited);
        ASSERT_FALSE(editor.isNull());
        // Changes a field in both cases, so there is something to save even when the primary box
        // is left as it was.
        editor->General()->edSalutation->setText(QStringLiteral("Hi"));
        editor->General()->chkPrimary->setChecked(c.tickPrimary);
        saveBoth(editor, acme);
        EXPECT_EQ(value("select list(t, ',') from (select p.NAME || ':' || pp.ISPRIMARY as t from PROFILEPASSENGER pp "
                        "join PASSENGER p on p.PASSENGERNO = pp.PASSENGER_LINKNO where pp.PROFILE_LINKNO = 100 "
                        "order by pp.SORTNO)")
                      .toString(),
                  QString::fromLatin1(c.expected));
        // Deletes the window and drops it from the list, so the next round reads the reset rows
        // into a new window and does not meet the old one.
        delete windows.takeLast().data();
    }

    // Ann's two primary phones: the first keeps the flag, her primary e-mail stays.
    TfmProfileDSP &acme = open(100);
    QPointer<TfmTravelerDSP> editor = editTraveler(acme, 201);
    editor->General()->edSalutation->setText(QStringLiteral("Hello"));
    saveBoth(editor, acme);
    // 3001 and 3003 are both phones and both flagged, so only 3001 stays primary. 3002 is the sole
    // e-mail and keeps its flag, which would fail if the rule were applied across types.
    EXPECT_EQ(value("select list(COMMNO || ':' || ISPRIMARY, ',') from (select COMMNO, ISPRIMARY from COMMUNICATION "
                    "where PASSENGER_LINKNO = 201 order by COMMNO)")
                  .toString(),
              QStringLiteral("3001:Y,3002:Y,3003:N"));
}

// Follows values that change on the way through the editor: an unknown gender, the order of the
// two passports, and an address that is typed and then emptied. The second half repeats the
// emptying for an address already stored, where the outcome differs.
TEST_F(TravelerEditor, fields_load_and_save_by_their_rules)
{
    run("update PASSENGER set GENDER = 'Z', PASSPORTNO = 'P1', PASSPORTNO2 = 'P2', ORIGINCOUNTRY2 = 'CA' "
        "where PASSENGERNO = 201");
    TfmProfileDSP &acme = open(100);
    QPointer<TfmTravelerDSP> editor = editTraveler(acme, 201);
    ASSERT_FALSE(editor.isNull());
    EXPECT_EQ(editor->General()->cbGender->currentIndex(), 0) << "an unknown gender shows empty";
    EXPECT_EQ(editor->Advanced()->edPassportNo[0]->text(), QStringLiteral("P1"));
    EXPECT_TRUE(editor->Address()->chAllowMarket->isChecked()) << "no own address: marketing permitted";
    EXPECT_EQ(editor->Header()->lbAddressLines[1]->text(), QStringLiteral("1 Main St")) << "the profile's address in the header";
    EXPECT_EQ(editor->Header()->lbCommLines[0]->text(), QStringLiteral("Phone:+1 (416) 555-0001"));
    EXPECT_EQ(editor->Header()->lbCommLines[1]->text(), QStringLiteral("E-mail:ann@example.com"));

    // Passport 2 made primary is stored first; a typed address that is cleared again leaves no key.
    editor->Advanced()->rbPrimary[1]->setChecked(true);
    editor->Address()->edAddress1->setText(QStringLiteral("9 Side St"));
    DataSet &row = editor->dmTravelerClone()->dsPassengerCLONE();
    editor->WriteAddressFields(row);
    // Typing an address gives it a negative temporary key. Emptying the text before the save has
    // to take that key away again, otherwise an empty address row would be stored and linked.
    EXPECT_LT(row.fieldByName(QStringLiteral("ADDR_ADDRESSNO")).asLargeInt(), 0);
    editor->Address()->edAddress1->clear();
    saveBoth(editor, acme);
    EXPECT_EQ(value("select GENDER from PASSENGER where PASSENGERNO = 201").toString(), QString())
        << "saved back as empty";
    // The swap moves the whole passport and not just its number. P1 and P2 with the country CA on
    // the second become P2 and P1, and CA ends up in the first country column.
    EXPECT_EQ(value("select PASSPORTNO || ',' || PASSPORTNO2 || ',' || ORIGINCOUNTRY from PASSENGER where "
                    "PASSENGERNO = 201")
                  .toString(),
              QStringLiteral("P2,P1,CA"));
    EXPECT_EQ(value("select count(*) from ADDRESS where ADDRESS1 = '9 Side St'").toInt(), 0)
        << "the cleared address was never stored";

    // Reopened: passport 2's number is passport 1, marked primary; a saved address keeps its key when cleared.
    run("insert into ADDRESS (ADDRESSNO, ADDRESS1, AGENCY_LINKNO) values (1001, '7 Own Rd', 1)");
    run("update PASSENGER set ADDRESS_LINKNO = 1001 where PASSENGERNO = 201");
    // A new window is opened because the earlier one still holds what it loaded before these
    // updates.
    TfmProfileDSP &again = open(100);
    editor = editTraveler(again, 201);
    ASSERT_FALSE(editor.isNull());
    EXPECT_EQ(editor->Advanced()->edPassportNo[0]->text(), QStringLiteral("P2"));
    EXPECT_TRUE(editor->Advanced()->rbPrimary[0]->isChecked());
    EXPECT_EQ(editor->Address()->edAddress1->text(), QStringLiteral("7 Own Rd"));
    editor->Address()->edAddress1->clear();
    DataSet &saved = editor->dmTravelerClone()->dsPassengerCLONE();
    editor->WriteAddressFields(saved);
    // A stored address keeps key 1001 although its text is now null, so the emptied address is
    // still tied to its existing row. Only a negative key is dropped when the text goes.
    EXPECT_EQ(saved.fieldByName(QStringLiteral("ADDR_ADDRESSNO")).asLargeInt(), 1001);
    EXPECT_TRUE(saved.fieldByName(QStringLiteral("ADDR_ADDRESS1")).isNull());
}

// Runs one open editor through several entries of month, day and year. ProcessMandatoryFields must
// give its verdict from the present field contents, so an invalid entry must not affect the next
// one.
TEST_F(TravelerEditor, birth_dates_are_checked_and_give_the_age)
{
    TfmProfileDSP &acme = open(100);
    QPointer<TfmTravelerDSP> editor = editTraveler(acme, 201);
    ASSERT_FALSE(editor.isNull());
    const QDate today = QDate::currentDate();
    // A missing month counts as January, so the birthday is 31 January 1990. On 30 January 2030
    // the age is 2030 - 1990 - 1 = 39, and a day later it is 40.
    const int age = today.year() - 1990 - (today.month() == 1 && today.day() < 31 ? 1 : 0);
    struct Case
    {
        const char *name;
        int month;
        const char *day;
        const char *year;
        bool valid;
        QString age;
    };
    // 29 February needs a leap year to be valid: 2000 passes, 2001 fails, and with no year given
    // it is refused as well. Month 0 is the empty entry of the list, so month numbers equal list
    // positions.
    const Case cases[] = {
        {"day 31 without a month in 1990", 0, "31", "1990", true, QString::number(age)},
        {"29 February without a year", 2, "29", "", false, QString()},
        {"29 February 2000", 2, "29", "2000", true, QString()},
        {"29 February 2001", 2, "29", "2001", false, QStringLiteral("Invalid")},
        {"30 February", 2, "30", "", false, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        editor->General()->cbMonth->setCurrentIndex(c.month);
        editor->General()->edDay->setText(QString::fromLatin1(c.day));
        editor->General()->edYear->setText(QString::fromLatin1(c.year));
        EXPECT_EQ(editor->ProcessMandatoryFields(), c.valid);
        EXPECT_EQ(messages.shown, c.valid ? QStringList() : QStringList{QStringLiteral("Birthdate is invalid")});
        // The age label is compared only for the entry without a month and for 2001. In the other
        // rows the age column is not used.
        if (c.month == 0 || QString::fromLatin1(c.year) == u"2001") {
            EXPECT_EQ(editor->General()->lbAge->text(), c.age);
        }
    }
}

// The captions follow the type of the profile the traveler is opened from: a vendor marked as
// service provider turns travelers into contacts in the title, the tabs and the primary box.
TEST_F(TravelerEditor, a_service_provider_contact_uses_the_contact_captions)
{
    TfmProfileDSP &vendor = open(103);
    QPointer<TfmTravelerDSP> editor = editTraveler(vendor, 203);
    ASSERT_FALSE(editor.isNull());
    EXPECT_EQ(editor->GetProfileTypeCode(), QStringLiteral("S"));
    EXPECT_EQ(editor->General()->hlRelPos->text(), QStringLiteral("Position"));
    EXPECT_EQ(editor->General()->chkPrimary->text(), QStringLiteral("Primary Contact"));
    EXPECT_EQ(editor->pcTraveller->tabText(editor->pcTraveller->indexOf(editor->tabAdvancedPassInfo)),
              QStringLiteral("Advanced Contact Info"));
    EXPECT_EQ(editor->Advanced()->lbEmContactRelationship->text(), QStringLiteral("Relationship to Contact"));
    // Tests isHidden and not isVisible, because a widget on a tab page that is not in front is
    // never visible, even though nobody hid it.
    EXPECT_FALSE(editor->General()->edDepartment->isHidden());
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Contact: Vendor/Cy"));
    EXPECT_TRUE(editor->pcTraveller->isTabEnabled(editor->pcTraveller->indexOf(editor->tabTravelPrefs)));
    for (QWidget *listTab : {editor->tabAssocProfiles, editor->tabPNRRemarks, editor->tabCCFF}) {
        const int at = editor->pcTraveller->indexOf(listTab);
        EXPECT_GE(at, 0);
        EXPECT_TRUE(editor->pcTraveller->isTabEnabled(at));
    }
}

// Flag O makes an empty field a question the user may override, while M refuses the save outright.
// Gender is checked first: answering No ends the check with a single message, and answering Yes
// lets it go on to the salutation, which then stops it.
TEST_F(TravelerEditor, rule_o_on_gender_asks_with_the_record_word_and_no_stops_the_save)
{
    // The rules are held per profile type and the flags below are set for individuals, so the
    // profile is turned into one before it is loaded.
    run("update PROFILE set PROFILETYPE_LINKCODE = 'I' where PROFILENO = 100");
    rules->GetProfMandatory(TProfType::ptIndividual).SetFlag(ProfField::PassGender, QStringLiteral("O"));
    rules->GetProfMandatory(TProfType::ptIndividual).SetFlag(ProfField::PassSalutation, QStringLiteral("M"));
    TfmProfileDSP &acme = open(100);
    QPointer<TfmTravelerDSP> editor = editTraveler(acme, 201);
    ASSERT_FALSE(editor.isNull());
    messages.answer = QMessageBox::No;
    EXPECT_FALSE(editor->ProcessMandatoryFields());
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Gender field is not completed. Save Traveler anyway?")});
    messages.shown.clear();
    messages.answer = QMessageBox::Yes;
    EXPECT_FALSE(editor->ProcessMandatoryFields());
    EXPECT_EQ(messages.shown, (QStringList{QStringLiteral("Gender field is not completed. Save Traveler anyway?"),
                                           QStringLiteral("Salutation/Nickname field is mandatory and must be "
                                                          "completed before saving this record.")}));
    // After a refusal the editor brings the page of the missing field to the front.
    EXPECT_EQ(editor->pcTraveller->currentWidget(), editor->tabGeneral);
    rules->GetProfMandatory(TProfType::ptIndividual).Reset();
}

// The dates are computed from today, so the test does not age. The first passport is valid for two
// more years and the second ended yesterday, so a click that merely went to the first passport
// would be noticed.
TEST_F(TravelerEditor, an_expired_second_passport_shows_the_indicator_and_its_click_goes_to_it)
{
    const QDate yesterday = QDate::currentDate().addDays(-1);
    run(QStringLiteral("update PASSENGER set PASSPORTNO = 'P1', PASSPORTEXPIRE = '%1', PASSPORTNO2 = 'P2', "
                       "PASSPORTEXPIRE2 = '%2' where PASSENGERNO = 201")
            .arg(QDate::currentDate().addYears(2).toString(Qt::ISODate), yesterday.toString(Qt::ISODate)));
    TfmProfileDSP &acme = open(100);
    QPointer<TfmTravelerDSP> editor = editTraveler(acme, 201);
    ASSERT_FALSE(editor.isNull());
    EXPECT_FALSE(editor->Header()->imgExpired->isHidden());
    EXPECT_FALSE(editor->Header()->pnlIndicators->isHidden());
    QTest::mouseClick(editor->Header()->imgExpired, Qt::LeftButton);
    EXPECT_EQ(editor->pcTraveller->currentWidget(), editor->tabAdvancedPassInfo);
    // Asks the window for its own focus child, which Qt remembers even when the window is not the
    // active one, so the check does not depend on the desktop.
    EXPECT_EQ(editor->focusWidget(), editor->Advanced()->edPassportNo[1]);

    // A birthday this month lights the other indicator; its click goes to the month.
    EXPECT_TRUE(editor->Header()->imgBirthday->isHidden());
    // Position 0 of the list is empty, so the month number is also its position. No day is
    // entered: the month alone is enough to light the indicator.
    editor->General()->cbMonth->setCurrentIndex(QDate::currentDate().month());
    EXPECT_FALSE(editor->Header()->imgBirthday->isHidden());
    QTest::mouseClick(editor->Header()->imgBirthday, Qt::LeftButton);
    EXPECT_EQ(editor->pcTraveller->currentWidget(), editor->tabGeneral);
    EXPECT_EQ(editor->focusWidget(), editor->General()->cbMonth);
}

// Uses three editors in turn. Ann's covers moving and deleting, Bob's the question for a traveler
// shared by two profiles, and the last one the window under read-only rights. Ann's deletions are
// thrown away on closing, which leaves her rows for the last part.
TEST_F(TravelerEditor, communications_tab_asks_for_shared_travelers_keeps_the_ends_and_opens_read_only)
{
    run("insert into COMMUNICATION (COMMNO, PASSENGER_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, COMMVALUE, SORTNO, ISVALID, "
        "AGENCY_LINKNO) values (3004, 202, 3, 'Y', 'bob@example.com', 4, 'Y', 1)");
    TfmProfileDSP &acme = open(100);
    QPointer<TfmTravelerDSP> ann = editTraveler(acme, 201);
    ASSERT_FALSE(ann.isNull());
    TfrTravelerCommunications *tab = ann->CommunicationsFrame();
    DataSet &rows = *tab->GetDataSet();
    ASSERT_EQ(rows.recordCount(), 2);
    // Pairs each COMMNO with its SORTNO in list order, such as "3001:1,3002:2", so a changed
    // number and a changed order would both show. Rows are read by index and not by stepping the
    // cursor.
    const auto sortNos = [&rows] {
        QStringList numbers;
        for (int row = 0; row < rows.recordCount(); ++row)
            numbers << rows.valueAt(row, rows.fieldByName(QStringLiteral("COMMNO"))).toString() + QLatin1Char(':')
                           + rows.valueAt(row, rows.fieldByName(QStringLiteral("SORTNO"))).toString();
        return numbers.join(u',');
    };
    const QString before = sortNos();
    tab->listview->SelectRow(0);
    // The first row cannot go up and the last cannot go down. The attempts must also leave the
    // record unchanged, otherwise closing would ask to save.
    tab->MoveRecordUp();
    tab->listview->SelectRow(1);
    tab->MoveRecordDown();
    EXPECT_EQ(sortNos(), before) << "the ends do not move";
    EXPECT_FALSE(ann->RecordChanged());

    messages.answer = QMessageBox::No;
    tab->listview->SelectRow(0);
    tab->DeleteRecord();
    EXPECT_EQ(messages.questions, QStringList{QStringLiteral("Delete?")});
    EXPECT_EQ(rows.recordCount(), 2);
    messages.answer = QMessageBox::Yes;
    for (int left = 2; left > 0; --left) {
        // The remaining rows move up after a deletion, so row 0 has to be selected anew each time.
        tab->listview->SelectRow(0);
        tab->DeleteRecord();
    }
    EXPECT_EQ(rows.recordCount(), 0);
    for (QLabel *line : ann->Header()->lbCommLines)
        EXPECT_EQ(line->text(), QString()) << "the last deletion empties the header's communications";
    // No discards the deletions, so 3001 and 3002 are still there when Ann is opened again below.
    messages.answer = QMessageBox::No;
    ann->close();
    QTRY_VERIFY(ann.isNull());

    QPointer<TfmTravelerDSP> bob = editTraveler(acme, 202);
    ASSERT_FALSE(bob.isNull());
    messages.questions.clear();
    bob->CommunicationsFrame()->listview->SelectRow(0);
    bob->CommunicationsFrame()->DeleteRecord();
    EXPECT_EQ(messages.questions,
              QStringList{QStringLiteral("This traveler is associated with multiple profiles.  Deleting this "
                                         "communication will remove entry from those profiles also.\r\n\r\nDelete?")});
    bob->close();
    QTRY_VERIFY(bob.isNull());

    // A read-only profile: the editor is read-only and Modify opens the entry with "Close".
    login.SetAccess(TLoginSecurity::AccessKind::ComProf, TSecAccessType::atRead);
    // Opened after the rights were lowered, so this window comes up read-only; the editor takes
    // over that state from its profile.
    TfmProfileDSP &readOnly = open(100);
    QPointer<TfmTravelerDSP> shown = editTraveler(readOnly, 201);
    ASSERT_FALSE(shown.isNull());
    EXPECT_TRUE(shown->ReadOnlyMode());
    EXPECT_FALSE(shown->btnOk->isVisible());
    EXPECT_EQ(shown->btnCancel->text(), QStringLiteral("Close"));
    TfrTravelerCommunications *readOnlyTab = shown->CommunicationsFrame();
    EXPECT_EQ(readOnlyTab->btnModify->text(), QStringLiteral("Open"));
    QString cancelCaption;
    // Armed before ModifyRecord, which does not return while the entry is open. The handler closes
    // the dialog whether or not it finds the button, because the test would otherwise stay inside
    // that call.
    onNextDialog([&cancelCaption](QWidget *dialog) {
        if (auto *cancel = dialog->findChild<QPushButton *>(QStringLiteral("btnCancel")))
            cancelCaption = cancel->text();
        dialog->close();
    });
    readOnlyTab->listview->SelectRow(0);
    readOnlyTab->ModifyRecord();
    EXPECT_EQ(cancelCaption, QStringLiteral("Close"));
}

// Writes a picture of a filled-in window for people to look at. It checks that grabbing and saving
// work and compares nothing with a reference image.
TEST_F(TravelerEditor, screenshot_of_the_traveler_window)
{
    run("update PASSENGER set SALUTATION = 'Ann', PASSPORTNO = 'X1234567', BIRTHMDYMONTH = 4, BIRTHMDYDAY = 12, "
        "BIRTHMDYYEAR = 1985, GENDER = 'F' where PASSENGERNO = 201");
    run("update PROFILEPASSENGER set RELATIONSHIP = 'Manager', DEPT = 'Sales' where PASSENGER_LINKNO = 201");
    TfmProfileDSP &acme = open(100);
    QPointer<TfmTravelerDSP> editor = editTraveler(acme, 201);
    ASSERT_FALSE(editor.isNull());
    editor->resize(820, 600);
    // Lays the header out again for the new size before the window is grabbed.
    editor->ArrangeHeaderPanels();
    const QImage image = editor->grab().toImage();
    EXPECT_FALSE(image.isNull());
    // This local name hides the fixture's temporary folder on purpose of place: the picture goes
    // beside the test program and remains after the run.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    EXPECT_TRUE(image.save(folder + QStringLiteral("/traveler-window.png")));
}

// Covers the hand-over from the traveler search to a new editor. The criteria become field values
// and two communication rows, and the header shows the phone at once, before anything is saved.
TEST_F(TravelerEditor, a_traveler_from_the_search_starts_with_its_names_phone_and_e_mail)
{
    TfmProfileDSP &acme = open(100);
    auto info = std::make_unique<NewTravelerInfo>();
    info->firstName = QStringLiteral("Dee");
    info->middleName = QStringLiteral("M");
    info->lastName = QStringLiteral("Kay");
    info->phone = QStringLiteral("+1 (416) 555-0100");
    info->email = QStringLiteral("dee@example.com");
    // Ownership of the criteria passes to Show; info is null after the move and must not be used
    // again.
    QPointer<TfmTravelerDSP> editor =
        TravelerEditors::Show(&acme, true, -1, TfmTravelerDSP::gsNone, -1, std::move(info));
    ASSERT_FALSE(editor.isNull());
    EXPECT_FALSE(editor->ScanForDupes()) << "a traveler from the search is not searched for again";
    EXPECT_EQ(editor->General()->edFirstName->text(), QStringLiteral("Dee"));
    EXPECT_EQ(editor->General()->edMiddleInit->text(), QStringLiteral("M"));
    EXPECT_EQ(editor->General()->edLastName->text(), QStringLiteral("Kay"));
    DataSet &comms = editor->dmTravelerClone()->dsPassCommunCLONE();
    QStringList entries;
    for (int row = 0; row < comms.recordCount(); ++row) {
        const auto at = [&comms, row](const char *column) {
            return comms.valueAt(row, comms.fieldByName(QString::fromLatin1(column))).toString();
        };
        // Builds one text per row from type, value, primary flag and marketing permission. "2:+1
        // (416) 555-0100:Y:N" is a primary phone without permission for marketing; as the first of
        // their types, both rows become primary.
        entries << at("COMMTYPE_LINKNO") + u':' + at("COMMVALUE") + u':' + at("ISPRIMARY") + u':' + at("PERMITMARKET");
    }
    EXPECT_EQ(entries, (QStringList{QStringLiteral("2:+1 (416) 555-0100:Y:N"), QStringLiteral("3:dee@example.com:Y:N")}));
    EXPECT_EQ(editor->Header()->lbCommLines[0]->text(), QStringLiteral("Phone:+1 (416) 555-0100"));
}

// Here the editor serves only as a way to one communication. It opens on the page for
// communications, shows entry 3002 in its own dialog and closes by itself as soon as that dialog
// is left unchanged.
TEST_F(TravelerEditor, opened_on_a_communication_the_entry_opens_and_the_editor_closes_without_a_question)
{
    TfmProfileDSP &acme = open(100);
    acme.dmProfile()->dsPassenger().locate(QStringLiteral("PASSENGERNO"), {201});
    QString entry;
    onNextDialog([&entry](QWidget *dialog) {
        if (auto *communication = qobject_cast<TfmCommunEntry *>(dialog))
            entry = communication->edEntry->text();
        // Runs for any dialog, even one of another class. Show waits for the dialog, so leaving it
        // open would keep the test from reaching the checks below.
        dialog->close();
    });
    // By the time Show returns, the entry has been opened, read and closed, which is why entry can
    // be checked right away.
    QPointer<TfmTravelerDSP> editor =
        TravelerEditors::Show(&acme, false, -1, TfmTravelerDSP::gsCommunications, 3002);
    EXPECT_EQ(entry, QStringLiteral("ann@example.com"));
    EXPECT_TRUE(messages.questions.isEmpty());
    QTRY_VERIFY(editor.isNull());
    EXPECT_FALSE(acme.TravelerFormsExist());
    EXPECT_NE(acme.TabFrame(ProfileTabType::ptCommunications), nullptr) << "the profile shows its Communications tab";
}

// The tabs share the cloned passenger dataset, so another part of the window can leave its cursor
// on a different traveler. A tab has to restore the cursor before it filters, or it would list the
// communications of the wrong person.
TEST_F(TravelerEditor, list_tabs_put_the_traveler_cursor_back_before_filtering)
{
    TfmProfileDSP &acme = open(100);
    QPointer<TfmTravelerDSP> editor = editTraveler(acme, 201);
    ASSERT_FALSE(editor.isNull());
    TfrTravelerCommunications *tab = editor->CommunicationsFrame();
    EXPECT_EQ(tab->TravelerForm(), editor.data());
    EXPECT_EQ(tab->GetTravelerRecordNo(), 201);
    EXPECT_EQ(tab->GetParentRecordNo(), 100);
    EXPECT_FALSE(tab->rgFilterBox->isHidden());
    EXPECT_EQ(tab->rgFilter->buttons().size(), 6);
    DataSet &travelers = editor->dmTravelerClone()->dsPassengerCLONE();
    // Moves the shared cursor to Bob behind the tab's back. Choosing a filter must bring it back
    // to Ann, and the single row left is her e-mail.
    travelers.locate(QStringLiteral("PASSENGERNO"), {202});
    tab->rgFilter->button(3)->click(); // E-mail
    EXPECT_EQ(travelers.fieldByName(QStringLiteral("PASSENGERNO")).asLargeInt(), 201);
    DataSet &rows = *tab->GetDataSet();
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("COMMVALUE")).asString(), QStringLiteral("ann@example.com"));

    // Without a traveler window above it the frame has no data to offer, and its accessors answer
    // with null instead of failing.
    TfrTravelerCommunications loose(nullptr);
    EXPECT_EQ(loose.ProfileData(), nullptr) << "hosted by no traveler window";
    EXPECT_EQ(loose.dmTravelerClone(), nullptr);
}

// Uses the scripted search, so the test can count the searches and decide their outcome. It
// follows one typed traveler through three clicks on OK: the search is left without a choice, the
// found traveler is chosen, and the copy is linked.
TEST_F(TravelerEditor, a_typed_traveler_like_an_existing_one_is_offered_for_linking_once_per_change_of_names)
{
    TravelerLinkServices services;
    // The context keeps a plain pointer to this local object, so it is set back to null before the
    // test ends.
    context.services = &services;
    ScriptedTravelerSearch search;
    TfmProfileDSP &empty = open(102);
    QPointer<TfmTravelerDSP> editor = TravelerEditors::Show(&empty, true, -1, TfmTravelerDSP::gsNone, -1);
    ASSERT_FALSE(editor.isNull());
    EXPECT_TRUE(editor->ScanForDupes());
    QTest::keyClicks(editor->General()->edFirstName, QStringLiteral("Bob"));
    QTest::keyClicks(editor->General()->edLastName, QStringLiteral("Ray"));
    editor->General()->edSalutation->setText(QStringLiteral("Bobby"));

    // Closed without choosing: the typed traveler stays.
    QTest::mouseClick(editor->btnOk, Qt::LeftButton);
    EXPECT_EQ(search.searched, QStringList{QStringLiteral("Bob Ray")});
    ASSERT_FALSE(editor.isNull());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_LT(editor->RecordNo(), 0);

    // A name changed: searched again; the chosen traveler is copied in, the typed values fill its empty fields.
    editor->General()->edLastName->setText(QStringLiteral("Rey"));
    // Changed to Rey and back to Ray: the name ends up equal to the one already searched for, yet
    // a new search follows. What counts is that the field was changed, not that its text differs
    // from last time.
    editor->General()->edLastName->setText(QStringLiteral("Ray"));
    search.answer = QuickEntryTravelerSearch::Answer::Link;
    search.chosen = 202;
    // Choosing a traveler does not close the editor. It is reloaded on passenger 202 and OK turns
    // into Link, so the user can look the data over and confirm with another click.
    QTest::mouseClick(editor->btnOk, Qt::LeftButton);
    EXPECT_EQ(search.searched.size(), 2);
    ASSERT_FALSE(editor.isNull());
    EXPECT_EQ(editor->RecordNo(), 202);
    EXPECT_EQ(editor->btnOk->text(), QStringLiteral("Link"));
    // Bob's stored salutation is empty, so the typed one survives the copy. The profile save then
    // writes it to his own passenger row.
    EXPECT_EQ(editor->General()->edSalutation->text(), QStringLiteral("Bobby"));
    EXPECT_EQ(empty.dmProfile()->dsPassenger().recordCount(), 1) << "the typed traveler is gone";

    QTest::mouseClick(editor->btnOk, Qt::LeftButton);
    EXPECT_EQ(search.searched.size(), 2) << "a copied traveler is not searched for";
    ASSERT_TRUE(empty.ApplyChanges()) << messages.shown.join(u'|').toStdString();
    context.services = nullptr;
    EXPECT_EQ(value("select count(*) from PROFILEPASSENGER where PROFILE_LINKNO = 102 and PASSENGER_LINKNO = 202").toInt(), 1);
    // Still the three seeded passengers: linking added a row to PROFILEPASSENGER only, and the
    // typed duplicate was never stored.
    EXPECT_EQ(value("select count(*) from PASSENGER").toInt(), 3);
    EXPECT_EQ(value("select SALUTATION from PASSENGER where PASSENGERNO = 202").toString(), QStringLiteral("Bobby"));
}

// The same path with the real search window in place of the script. The first half cancels the
// search and saves the typed traveler as a separate person; the second picks the found one.
TEST_F(TravelerEditor, a_typed_duplicate_opens_the_traveler_search_and_the_chosen_traveler_is_linked)
{
    TravelerLinkServices services;
    context.services = &services;
    TravelerSearchSources searchSources;
    searchSources.manager = m_manager.get();
    searchSources.login = &login;
    // The callback refers to a local object, so the search has to be unregistered before the test
    // returns.
    RegisterTravelerSearch([&searchSources] { return searchSources; });
    TfmProfileDSP &empty = open(102);

    // Cancel in the search keeps the typed traveler; the next OK saves it without a second search.
    QPointer<TfmTravelerDSP> editor = TravelerEditors::Show(&empty, true, -1, TfmTravelerDSP::gsNone, -1);
    ASSERT_FALSE(editor.isNull());
    QTest::keyClicks(editor->General()->edFirstName, QStringLiteral("Bob"));
    QTest::keyClicks(editor->General()->edLastName, QStringLiteral("Ray"));
    int searches = 0;
    QStringList found;
    // Records what the window found, then cancels. The search button is hidden here, because the
    // window arrives with the editor's names already searched; isVisibleTo asks whether the button
    // would show within the window.
    const auto cancelSearch = [&](QWidget *dialog) {
        ++searches;
        auto *search = qobject_cast<TfmTravelerSearch *>(dialog);
        ASSERT_NE(search, nullptr);
        EXPECT_FALSE(search->btnSearch->isVisibleTo(search));
        DataSet &rows = search->dmSelectTraveler().GetMainQueryDataset();
        for (rows.first(); !rows.eof(); rows.next())
            found << rows.fieldByName(QStringLiteral("PASSENGERNO")).asString();
        QTest::mouseClick(search->btnCancel, Qt::LeftButton);
    };
    onNextDialog(cancelSearch);
    QTest::mouseClick(editor->btnOk, Qt::LeftButton);
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(found, QStringList{QStringLiteral("202")});
    ASSERT_FALSE(editor.isNull());
    EXPECT_TRUE(editor->isVisible());
    // No handler is armed for this click. It relies on cancelling having settled the matter for
    // these names, since a second modal search would hold the test here.
    QTest::mouseClick(editor->btnOk, Qt::LeftButton);
    EXPECT_EQ(searches, 1) << "no second search";
    EXPECT_TRUE(editor.isNull() || !editor->isVisible());
    EXPECT_EQ(empty.dmProfile()->dsPassenger().recordCount(), 1);

    // Choosing the found traveler reloads the editor on it, ready to link.
    editor = TravelerEditors::Show(&empty, true, -1, TfmTravelerDSP::gsNone, -1);
    ASSERT_FALSE(editor.isNull());
    QTest::keyClicks(editor->General()->edFirstName, QStringLiteral("Bob"));
    QTest::keyClicks(editor->General()->edLastName, QStringLiteral("Ray"));
    // Takes the first row found, which is the stored Bob Ray, number 202. The typed traveler saved
    // above is still only in the profile's data, not in the database.
    onNextDialog([](QWidget *dialog) {
        auto *search = qobject_cast<TfmTravelerSearch *>(dialog);
        ASSERT_NE(search, nullptr);
        search->frTravelerSearch->listview->SelectRow(0);
        QTest::mouseClick(search->btnLink, Qt::LeftButton);
    });
    QTest::mouseClick(editor->btnOk, Qt::LeftButton);
    ASSERT_FALSE(editor.isNull());
    EXPECT_EQ(editor->RecordNo(), 202);
    EXPECT_EQ(editor->btnOk->text(), QStringLiteral("Link"));
    UnregisterTravelerSearch();
    context.services = nullptr;
}

// Both fields react when editing ends. setText does not emit that signal, so the test emits it by
// hand. The phone is completed from the user's codes: 5550123 with country 1 and area 416 becomes
// +1 (416) 555-0123.
TEST_F(TravelerEditor, the_emergency_phone_is_normalised_and_a_bad_e_mail_is_asked_about)
{
    TfmProfileDSP &acme = open(100);
    QPointer<TfmTravelerDSP> editor = editTraveler(acme, 201);
    ASSERT_FALSE(editor.isNull());
    editor->Advanced()->edEmergncPhone->setText(QStringLiteral("5550123"));
    emit editor->Advanced()->edEmergncPhone->editingFinished();
    EXPECT_EQ(editor->Advanced()->edEmergncPhone->UnformattedText(), QStringLiteral("+1 (416) 555-0123"));

    messages.answer = QMessageBox::No;
    QTest::keyClicks(editor->Advanced()->edEmContactEmail, QStringLiteral("sam at home"));
    emit editor->Advanced()->edEmContactEmail->editingFinished();
    EXPECT_EQ(messages.questions,
              QStringList{QStringLiteral("The following E-mail is in an invalid format:\r\n\r\nsam at home\r\n\r\nAccept "
                                         "E-mail?")});
    messages.questions.clear();
    // The text has not changed since the No, yet the question comes again, because only a Yes
    // marks an address as accepted.
    emit editor->Advanced()->edEmContactEmail->editingFinished();
    EXPECT_EQ(messages.questions.size(), 1) << "asked again until accepted";
    messages.answer = QMessageBox::Yes;
    messages.questions.clear();
    // Two ends of editing after Yes give one question: the first asks and remembers the answer,
    // the second finds the same text accepted.
    emit editor->Advanced()->edEmContactEmail->editingFinished();
    emit editor->Advanced()->edEmContactEmail->editingFinished();
    EXPECT_EQ(messages.questions.size(), 1) << "accepted once, not asked again";
}

// Goes in through the profile window instead of calling Show, which needs the real travelers tab,
// as that is where the requests to open and to add a traveler end up.
TEST_F(TravelerEditor, the_profile_window_adds_and_opens_travelers_through_its_travelers_tab)
{
    ProfileTabRegistry::instance().Register(ProfileTabType::ptTravelers, [](QWidget *parent) -> TfrBaseRecord * {
        return new TfrProfTravelerDSP(parent);
    });
    TfmProfileDSP &acme = open(100);
    acme.show();
    acme.GotoAndOpenPassenger(202);
    TfmTravelerDSP *bob = TravelerEditors::Find(202);
    ASSERT_NE(bob, nullptr);
    EXPECT_EQ(bob->ProfileForm(), &acme);
    QPointer<TfmTravelerDSP> closing(bob);
    bob->close();
    QTRY_VERIFY(closing.isNull());

    acme.GotoAndAddPassenger();
    TfmTravelerDSP *added = nullptr;
    // The new traveler has a temporary key the test does not know, so it is looked up among the
    // visible windows and not by number.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *editor = qobject_cast<TfmTravelerDSP *>(window); editor && editor->isVisible())
            added = editor;
    ASSERT_NE(added, nullptr);
    EXPECT_LT(added->RecordNo(), 0);
    EXPECT_EQ(added->windowTitle(), QStringLiteral("Traveler"));
}

// Covers both outcomes of the search button on the travelers tab: a match opens the found traveler
// for linking, and no match offers to create one from the criteria.
TEST_F(TravelerEditor, the_travelers_tab_search_links_a_found_traveler_or_starts_a_new_one_from_its_criteria)
{
    TravelerLinkServices services;
    context.services = &services;
    TravelerSearchSources searchSources;
    searchSources.manager = m_manager.get();
    searchSources.login = &login;
    searchSources.countryCode = QStringLiteral("1");
    searchSources.areaCode = QStringLiteral("416");
    RegisterTravelerSearch([&searchSources] { return searchSources; });
    // Unregisters in a destructor, because a failed assertion returns from the test at once and
    // the callback refers to a local object.
    struct Registered
    {
        ~Registered() { UnregisterTravelerSearch(); }
    } registered;
    ProfileTabRegistry::instance().Register(ProfileTabType::ptTravelers, [](QWidget *parent) -> TfrBaseRecord * {
        return new TfrProfTravelerDSP(parent);
    });
    TfmProfileDSP &empty = open(102);
    empty.show();
    ASSERT_TRUE(empty.GoToTab(ProfileTabType::ptTravelers));
    auto *tab = qobject_cast<TfrProfTravelerDSP *>(empty.TabFrame(ProfileTabType::ptTravelers));
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(tab->btnSearch->isEnabled());
    // Arms the handler for the next search window; the caller then clicks Search on the tab. The
    // texts are captured as pointers, so they have to be literals or outlive the dialog.
    const auto searchFor = [](const char *first, const char *last, const char *number) {
        onNextDialog([first, last, number](QWidget *dialog) {
            auto *search = qobject_cast<TfmTravelerSearch *>(dialog);
            ASSERT_NE(search, nullptr);
            search->edtFirstName->setText(QLatin1String(first));
            search->edtLastName->setText(QLatin1String(last));
            search->edtNumber->setText(QLatin1String(number));
            search->SearchClick();
            // With no match, and Yes to creating a traveler, the search window has closed itself
            // within SearchClick. A row is picked only if the window is still up with its results.
            if (search->isVisible()) {
                search->frTravelerSearch->listview->SelectRow(0);
                QTest::mouseClick(search->btnLink, Qt::LeftButton);
            }
        });
    };
    // Answers No to the question about saving, then sets the answer back to Yes, because the
    // second search needs a Yes to create the new traveler.
    const auto closeWithoutSaving = [this](QPointer<TfmTravelerDSP> editor) {
        messages.answer = QMessageBox::No;
        editor->close();
        QTRY_VERIFY(editor.isNull() || !editor->isVisible());
        messages.answer = QMessageBox::Yes;
    };

    // A found traveler of another profile opens to be linked.
    searchFor("Bob", "Ray", "");
    tab->SearchClick();
    QPointer<TfmTravelerDSP> linked = TravelerEditors::Find(202);
    ASSERT_FALSE(linked.isNull());
    EXPECT_EQ(linked->ProfileForm(), &empty);
    EXPECT_EQ(linked->General()->edFirstName->text(), QStringLiteral("Bob"));
    closeWithoutSaving(linked);

    // No match: Yes to the question starts a new traveler with the names and the phone built from the user's codes.
    searchFor("Zed", "Zoo", "555-0199");
    // The typed number 555-0199 has no codes of its own. Country 1 and area 416 from the search
    // sources complete it to +1 (416) 555-0199, which the header shows.
    tab->SearchClick();
    EXPECT_TRUE(messages.questions.contains(QStringLiteral("No matching travelers found. Create a new traveler?")));
    QPointer<TfmTravelerDSP> created;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *editor = qobject_cast<TfmTravelerDSP *>(window); editor && editor->isVisible())
            created = editor;
    ASSERT_FALSE(created.isNull());
    EXPECT_LT(created->RecordNo(), 0);
    EXPECT_EQ(created->General()->edFirstName->text(), QStringLiteral("Zed"));
    EXPECT_EQ(created->General()->edLastName->text(), QStringLiteral("Zoo"));
    EXPECT_EQ(created->Header()->lbCommLines[0]->text(), QStringLiteral("Phone:+1 (416) 555-0199"));
    closeWithoutSaving(created);
    // The profile window hands the criteria out once and then forgets them, so the next new
    // traveler starts empty.
    EXPECT_EQ(empty.TakeNewTraveler(), nullptr) << "the criteria serve one new traveler";
    context.services = nullptr;
}

// The criteria travel from the request through the profile window to the new editor. The path
// differs between a window that has to be created and one already open, so both are tried.
TEST_F(TravelerEditor, a_profile_opened_to_add_a_traveler_hands_the_search_criteria_to_the_new_traveler)
{
    ProfileTabRegistry::instance().Register(ProfileTabType::ptTravelers, [](QWidget *parent) -> TfrBaseRecord * {
        return new TfrProfTravelerDSP(parent);
    });
    ProfileWindowOpener opener(context, nullptr, nullptr);
    const auto addThroughOpener = [&opener](const char *first, const char *last) -> QPointer<TfmTravelerDSP> {
        ProfileOpener::Request request;
        request.profileNo = 100;
        // A passenger number of -1 asks for a new traveler in place of an existing one.
        request.gotoPassengerNo = -1;
        request.newTraveler = NewTravelerInfo{QLatin1String(first), {}, QLatin1String(last),
                                              QStringLiteral("+1 (416) 555-0100"), QStringLiteral("x@example.com")};
        if (!opener.ShowProfileForm(request))
            return nullptr;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *editor = qobject_cast<TfmTravelerDSP *>(window); editor && editor->isVisible())
                return editor;
        return nullptr;
    };
    // A window opened for it, then the same window already open: both start the traveler from the criteria.
    for (const auto &[first, last] : {std::pair{"Dee", "Kay"}, std::pair{"Eve", "Lam"}}) {
        SCOPED_TRACE(first);
        QPointer<TfmTravelerDSP> editor = addThroughOpener(first, last);
        ASSERT_FALSE(editor.isNull());
        EXPECT_LT(editor->RecordNo(), 0);
        EXPECT_EQ(editor->General()->edFirstName->text(), QLatin1String(first));
        EXPECT_EQ(editor->General()->edLastName->text(), QLatin1String(last));
        EXPECT_EQ(editor->Header()->lbCommLines[0]->text(), QStringLiteral("Phone:+1 (416) 555-0100"));
        messages.answer = QMessageBox::No;
        editor->close();
        QTRY_VERIFY(editor.isNull() || !editor->isVisible());
        messages.answer = QMessageBox::Yes;
    }
    EXPECT_EQ(opener.OpenWindow(100)->TakeNewTraveler(), nullptr);
}

// The counterpart for an existing traveler: the request names passenger 202, who does not belong
// to profile 102, and his editor must come up under that profile with his data loaded.
TEST_F(TravelerEditor, a_profile_opened_to_link_a_traveler_opens_that_traveler_for_it)
{
    TravelerLinkServices services;
    context.services = &services;
    ProfileTabRegistry::instance().Register(ProfileTabType::ptTravelers, [](QWidget *parent) -> TfrBaseRecord * {
        return new TfrProfTravelerDSP(parent);
    });
    ProfileWindowOpener opener(context, nullptr, nullptr);
    ProfileOpener::Request request;
    request.profileNo = 102;
    request.linkPassengerNo = 202;
    // A window opened for it, then the same window already open.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NE(opener.ShowProfileForm(request), nullptr);
        QPointer<TfmTravelerDSP> linked = TravelerEditors::Find(202);
        ASSERT_FALSE(linked.isNull());
        EXPECT_EQ(linked->ProfileForm(), opener.OpenWindow(102));
        EXPECT_EQ(linked->General()->edFirstName->text(), QStringLiteral("Bob"));
        messages.answer = QMessageBox::No;
        linked->close();
        QTRY_VERIFY(linked.isNull() || !linked->isVisible());
        messages.answer = QMessageBox::Yes;
    }
    context.services = nullptr;
}

// The profile is told beforehand which window to return to. In that mode OK in the traveler editor
// is enough: the test never calls ApplyChanges, yet the new salutation is in the database and the
// return is reported as applied.
TEST_F(TravelerEditor, closing_for_a_res_cards_travelers_window_applies_the_profile_and_returns_there)
{
    // Notes each return as a pair of card number and applied flag. Comparing the whole list also
    // proves that the return happens exactly once.
    struct RecordingReturn final : RescardTravelersReturn
    {
        void ReturnToRescardTravelers(qint64 resCardNo, bool applied) override
        {
            returns << qMakePair(resCardNo, applied);
        }
        QList<QPair<qint64, bool>> returns;
    } travelers;
    RescardTravelersReturn::SetInstance(&travelers);
    const QList<QPair<qint64, bool>> &returns = travelers.returns;
    TfmProfileDSP &acme = open(100);
    acme.SetGotoFormAfterClose(QStringLiteral("TfmResCardPassengers"));
    acme.SetGotoRecordNoAfterClose(5000);
    QPointer<TfmTravelerDSP> editor = editTraveler(acme, 201);
    ASSERT_FALSE(editor.isNull());
    editor->General()->edSalutation->setText(QStringLiteral("Annie"));
    QTest::mouseClick(editor->btnOk, Qt::LeftButton);
    // Taken out before the local object goes away, and before the checks that may end the test.
    RescardTravelersReturn::SetInstance(nullptr);
    EXPECT_EQ(returns, (QList<QPair<qint64, bool>>{qMakePair(qint64(5000), true)}));
    EXPECT_EQ(value("select SALUTATION from PASSENGER where PASSENGERNO = 201").toString(), QStringLiteral("Annie"));
    // The target is used up by the return, so closing the profile later does not send the user
    // there again.
    EXPECT_EQ(acme.GotoRecordNoAfterClose(), 0);
}

// The format is enforced in two ways. Typing 12a3 drops the letter and keeps 123, whereas setting
// 12b as a whole breaks the format and clears the field. 4711 has digits only and stays within six
// characters, so the record check accepts it.
TEST_F(TravelerEditor, the_associate_id_takes_only_what_the_agency_format_admits)
{
    // Set before the profile and the editor are opened, since the editor takes its sources at that
    // time.
    sources.displayAssociateId = true;
    sources.travelerIDFormat.FormatType = fftNumericOnly;
    sources.travelerIDFormat.MaxLength = 6;
    TfmProfileDSP &acme = open(100);
    QPointer<TfmTravelerDSP> editor = editTraveler(acme, 201);
    ASSERT_FALSE(editor.isNull());
    ASSERT_FALSE(editor->General()->edTravelerID->isHidden());
    EXPECT_EQ(editor->General()->lbTravelerID->text(), QStringLiteral("Associate ID"));
    QTest::keyClicks(editor->General()->edTravelerID, QStringLiteral("12a3"));
    EXPECT_EQ(editor->General()->edTravelerID->text(), QStringLiteral("123")) << "a letter is dropped as typed";
    editor->General()->edTravelerID->setText(QStringLiteral("12b"));
    EXPECT_EQ(editor->General()->edTravelerID->text(), QString()) << "a pasted text that breaks the format is cleared";
    editor->General()->edTravelerID->setText(QStringLiteral("4711"));
    EXPECT_TRUE(editor->ProcessMandatoryFields());
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join(u'|').toStdString();
}

// Covers what happens after a user edits a list behind a caption, and how the combo boxes treat
// text typed in a different case.
TEST_F(TravelerEditor, list_captions_reload_their_lists_and_combos_take_the_listed_spelling_on_leaving)
{
    QStringList titles{QStringLiteral("Mr."), QStringLiteral("Mrs.")};
    QList<int> reloaded;
    sources.general.courtesyTitles = titles;
    sources.relationships = {QStringLiteral("Spouse")};
    sources.positions = {QStringLiteral("Manager")};
    // Records which list is asked for and returns its new content. The lambda refers to titles, so
    // an entry added after the editor was opened shows up only if the list is really fetched
    // again.
    sources.reloadList = [&](int list) -> QStringList {
        reloaded << list;
        switch (list) {
        case 1:
            return titles;
        case 24:
            return {QStringLiteral("Manager"), QStringLiteral("Buyer")};
        case 25:
            return {QStringLiteral("Canada"), QStringLiteral("Chile")};
        case 41:
            return {QStringLiteral("Ottawa")};
        default:
            return {};
        }
    };
    TfmProfileDSP &acme = open(100);
    QPointer<TfmTravelerDSP> editor = editTraveler(acme, 201);
    ASSERT_FALSE(editor.isNull());
    const auto items = [](QComboBox *combo) {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    };
    EXPECT_EQ(static_cast<THyperLabel *>(editor->General()->hlRelPos)->BufferID(), 24) << "a corporate contact's position list";
    // Each caption stands for one list, but a list can feed several boxes: the country list fills
    // citizenship and both passport countries. All of them must show the new entries after one
    // reload.
    const struct { const char *name; QLabel *caption; QList<QComboBox *> combos; QStringList expected; } cases[] = {
        {"title", editor->General()->hlTitle, {editor->General()->cbTitle}, {"Mr.", "Mrs.", "Dr."}},
        {"position", editor->General()->hlRelPos, {editor->General()->cbRelationship}, {"Manager", "Buyer"}},
        {"countries", editor->General()->lbCitizenship, {editor->General()->cbCitizenship, editor->Advanced()->cbOriginCountry[0], editor->Advanced()->cbOriginCountry[1]},
         {"Canada", "Chile"}},
        {"issuing cities", editor->Advanced()->lbIssuingCity, {editor->Advanced()->cbDocIssueCity[0], editor->Advanced()->cbDocIssueCity[1]}, {"Ottawa"}},
    };
    titles << QStringLiteral("Dr.");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto *link = qobject_cast<THyperLabel *>(c.caption);
        ASSERT_NE(link, nullptr);
        QStringList buffer;
        // Calls the caption's handler directly, as if the user had come back from editing the
        // list, so no list window has to be opened.
        link->OnMasterReturn()(link, buffer);
        for (QComboBox *combo : c.combos)
            EXPECT_EQ(items(combo), c.expected);
    }
    // Four captions give four fetches. The country list appears once although three boxes use it.
    EXPECT_EQ(reloaded, (QList<int>{1, 24, 25, 41}));
    EXPECT_FALSE(editor->RecordChanged()) << "reloading a list changes nothing";

    editor->General()->cbTitle->setEditText(QStringLiteral("mrs."));
    // Sent straight to each box, so the test needs no real focus. sendEvent works at once and
    // leaves ownership with the caller, so one event object can be used again. On leaving, mrs.
    // becomes Mrs. and BUYER becomes Buyer, while Owner, which is not listed, is kept.
    QFocusEvent leave(QEvent::FocusOut);
    QApplication::sendEvent(editor->General()->cbTitle, &leave);
    EXPECT_EQ(editor->General()->cbTitle->currentText(), QStringLiteral("Mrs."));
    editor->General()->cbRelationship->setEditText(QStringLiteral("BUYER"));
    QApplication::sendEvent(editor->General()->cbRelationship, &leave);
    EXPECT_EQ(editor->General()->cbRelationship->currentText(), QStringLiteral("Buyer"));
    editor->General()->cbRelationship->setEditText(QStringLiteral("Owner"));
    QApplication::sendEvent(editor->General()->cbRelationship, &leave);
    EXPECT_EQ(editor->General()->cbRelationship->currentText(), QStringLiteral("Owner")) << "a text not listed stays";
}

// Works on Ann's cards through the tab: columns, filters, masking, adding and deleting. The
// profile save at the end shows that the additions and deletions reach the table only then.
TEST_F(TravelerEditor, cards_tab_filters_by_type_masks_credit_cards_and_follows_the_security_code_setting)
{
    const char *cards[] = {"(801, 0, '4111111111111111', '2099-01-01')", "(802, 1, 'AC123', null)",
                           "(803, 5, 'CR5', null)", "(804, 4, 'OT4', null)", "(805, 6, 'SIX', null)",
                           "(806, 7, 'DC7', '2000-01-01')"};
    // The closing bracket of each tuple is replaced by the traveler and agency values, so "(802,
    // 1, 'AC123', null)" becomes "(802, 1, 'AC123', null, 201, 1)". A tuple must therefore contain
    // no other closing bracket.
    for (const char *card : cards)
        run(QStringLiteral("insert into CC (CCNO, CARDTYPE_LINKNO, CCNUMBER, EXPDATE, PASSENGER_LINKNO, AGENCY_LINKNO) "
                           "values ")
            + QString::fromLatin1(card).replace(u')', QStringLiteral(", 201, 1)")));
    TfmProfileDSP &acme = open(100);
    // A new editor is opened for each setting. On first comes the round with the column, so any
    // layout kept from it must not bring the column back in the round without.
    for (const bool codes : {true, false}) {
        SCOPED_TRACE(codes);
        settingsValues.values.enableCCSecurityCode = codes;
        QPointer<TfmTravelerDSP> editor = editTraveler(acme, 201);
        ASSERT_FALSE(editor.isNull());
        TfrTravelerCards *tab = editor->CardsFrame();
        EXPECT_TRUE(editor->pcTraveller->isTabEnabled(editor->pcTraveller->indexOf(editor->tabCCFF)));
        QStringList captions;
        for (int i = 0; i < tab->listview->VisibleColumnCount(); ++i)
            captions << tab->listview->VisibleColumnCaption(i);
        EXPECT_EQ(captions.contains(QStringLiteral("Security Code")), codes) << "saved layout or not";
        editor->close();
        QTRY_VERIFY(editor.isNull());
    }
    QPointer<TfmTravelerDSP> editor = editTraveler(acme, 201);
    TfrTravelerCards *tab = editor->CardsFrame();
    EXPECT_FALSE(editor->Header()->imgExpired->isHidden()) << "the discount card expired";
    // The position of a choice is not its card type: Cruise Program is choice 5 with type 5, but
    // Other is choice 6 with type 4. All Cards leaves out type 6, so six seeded cards give five
    // rows. A card of -1 skips the check of the current row.
    const struct { const char *choice; const char *filter; int count; qint64 card; } cases[] = {
        {"All Cards", "CARDTYPE_LINKNO<>6", 5, -1},      {"Credit Card", "CARDTYPE_LINKNO=0", 1, 801},
        {"Frequent Flyer", "CARDTYPE_LINKNO=1", 1, 802}, {"Hotel Program", "CARDTYPE_LINKNO=2", 0, -1},
        {"Car Program", "CARDTYPE_LINKNO=3", 0, -1},     {"Cruise Program", "CARDTYPE_LINKNO=5", 1, 803},
        {"Other", "CARDTYPE_LINKNO=4", 1, 804},          {"Discount Card", "CARDTYPE_LINKNO=7", 1, 806}};
    ASSERT_EQ(tab->rgFilter->buttons().size(), 8);
    for (int choice = 0; choice < 8; ++choice) {
        SCOPED_TRACE(cases[choice].choice);
        EXPECT_EQ(tab->rgFilter->button(choice)->text(), cases[choice].choice);
        tab->rgFilter->button(choice)->click();
        QString filter;
        tab->GetFilterText(filter);
        EXPECT_EQ(filter, QString::fromLatin1(cases[choice].filter));
        EXPECT_EQ(tab->listview->ItemCount(), cases[choice].count);
        if (cases[choice].card >= 0) {
            EXPECT_EQ(tab->GetDataSet()->fieldByName(QStringLiteral("CCNO")).asLargeInt(), cases[choice].card);
        }
    }
    tab->rgFilter->button(1)->click();
    // A number typed in this session is held whole beside its display column; the list masks it.
    DataSet &cardRows = *tab->GetDataSet();
    ASSERT_TRUE(cardRows.locate(QStringLiteral("CCNO"), {801}));
    cardRows.edit();
    cardRows.fieldByName(QStringLiteral("NumberDecrypt")).setAsString(QStringLiteral("4111111111111111"));
    cardRows.post();
    QString number;
    const TCDSListColumns &columns = tab->listview->QueryColFields();
    // Looks the column up by its field name, because the index GetFieldText expects depends on
    // which columns the list has.
    for (int i = 0; i < columns.Count(); ++i)
        if (columns.Items(i).FieldName().toUpper() == u"CCNUMBER")
            tab->GetFieldText(i, number);
    // Eight digits in a row from the number must not appear in the list's text, although the row
    // itself now holds the full number.
    EXPECT_FALSE(number.contains(QStringLiteral("41111111"))) << number.toStdString();

    // A card added through the tab belongs to the traveler.
    tab->rgFilter->button(0)->click();
    // The dialog already names Ann as the owner; the test picks a card type and enters a number.
    // The five listed cards become six, and the new row carries passenger 201.
    onNextDialog([](QWidget *dialog) {
        auto *card = qobject_cast<TfmCreditCard *>(dialog);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->cbTraveler->currentText(), QStringLiteral("Lee/Ann"));
        card->cbCardTypeNew->setCurrentIndex(2);
        card->edCardNo->setText(QStringLiteral("HP77"));
        card->btnOk->click();
    });
    tab->AddRecord();
    EXPECT_EQ(tab->listview->ItemCount(), 6);
    ASSERT_TRUE(tab->GetDataSet()->locate(QStringLiteral("CCNUMBER"), {QStringLiteral("HP77")}));
    EXPECT_EQ(tab->GetDataSet()->fieldByName(QStringLiteral("PASSENGER_LINKNO")).asLargeInt(), 201);

    // Deleting the expired card hides the indicator.
    tab->rgFilter->button(7)->click();
    // The discount filter leaves one row, 806, the card that ended in 2000. With it gone nothing
    // of Ann's is expired, as the credit card runs to 2099 and the other cards have no date, so
    // the indicator goes out without reopening the editor.
    tab->listview->SelectRow(0);
    messages.answer = QMessageBox::Yes;
    tab->DeleteRecord();
    EXPECT_EQ(messages.questions.last(), QStringLiteral("Delete Card?"));
    EXPECT_TRUE(editor->Header()->imgExpired->isHidden());
    ASSERT_TRUE(editor->SaveAndClose());
    ASSERT_TRUE(acme.ApplyChanges()) << messages.shown.join(u'|').toStdString();
    EXPECT_EQ(value("select count(*) from CC where PASSENGER_LINKNO = 201 and CCNUMBER = 'HP77'").toInt(), 1);
    EXPECT_EQ(value("select count(*) from CC where CCNO = 806").toInt(), 0);
}

// Bob belongs to ACME and BETA, and BETA is given an agent the user may not see. The tab still
// lists both profiles; the restriction hides BETA's details and keeps it from being opened, and
// lifting it brings both back.
TEST_F(TravelerEditor, associated_profiles_mask_other_agents_profiles_and_never_open_the_own_one)
{
    seedProfile(900, "A", "MINE");
    seedProfile(901, "A", "THEIRS");
    run("update PROFILE set PRIMARYAGENT_LINKNO = 901 where PROFILENO = 101");
    run("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, CITY, AGENCY_LINKNO) "
        "values (1001, 101, '9 Beta Rd', 'Ottawa', 1)");
    run("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) values (101, 1, 1001, 1)");
    TfmProfileDSP &acme = open(100);
    QPointer<TfmTravelerDSP> editor = editTraveler(acme, 202);
    ASSERT_FALSE(editor.isNull());
    TfrTravelerProfiles *tab = editor->ProfilesFrame();
    EXPECT_TRUE(tab->btnAdd->isHidden());
    EXPECT_TRUE(tab->btnDelete->isHidden());
    EXPECT_EQ(tab->btnModify->text(), QStringLiteral("Open"));

    // The restriction and the permitted agent are set both in the login and in the session's
    // permissions, and both are lifted again below. The header and the frame were loaded before
    // this, so they have to be loaded again to show the effect.
    login.SetFlag(TLoginSecurity::Restriction::ViewOwnProfilesOnly, true);
    login.AddAgentAllowed(QStringLiteral("MINE"), 900);
    m_session->KSUserPermissions().SetViewOwnProfilesOnly(true);
    m_session->KSUserPermissions().AddUserSecurityAgent(900);
    editor->LoadAssociatedProfilesHeader();
    tab->LoadFrameFromData();
    DataSet &rows = *tab->GetDataSet();
    ASSERT_EQ(rows.recordCount(), 2) << "every profile of the traveler is listed";
    // Returns the text the list would show for the current row, which is why each group of checks
    // first moves the dataset to a profile.
    const auto textOf = [tab](const char *field) {
        QString shown;
        const TCDSListColumns &columns = tab->listview->QueryColFields();
        for (int i = 0; i < columns.Count(); ++i)
            if (columns.Items(i).FieldName().toUpper() == QLatin1String(field))
                tab->GetFieldText(i, shown);
        return shown;
    };
    ASSERT_TRUE(rows.locate(QStringLiteral("PROFILENO"), {101}));
    // Two layers are checked: the address is already null in the data, and the list shows **** in
    // its place, so a masked profile looks different from one that has no address. The profile
    // type stays readable.
    EXPECT_TRUE(rows.fieldByName(QStringLiteral("ADDRESS1")).isNull()) << "the server sends no address";
    EXPECT_TRUE(rows.fieldByName(QStringLiteral("CITY")).isNull());
    EXPECT_EQ(textOf("ADDRESS1"), QStringLiteral("****"));
    EXPECT_EQ(textOf("PHONE"), QStringLiteral("****"));
    EXPECT_EQ(textOf("PROFILETYPE_LINKCODE"), QStringLiteral("C"));
    EXPECT_FALSE(tab->CanModify()) << "another agent's profile";
    ASSERT_TRUE(rows.locate(QStringLiteral("PROFILENO"), {100}));
    EXPECT_EQ(textOf("ADDRESS1"), QStringLiteral("1 Main St"));
    // Opening is refused for two separate reasons: BETA belongs to another agent, and ACME is the
    // profile this editor was opened from. The second holds with or without the restriction on
    // agents.
    EXPECT_FALSE(tab->CanModify()) << "the traveler's own profile";

    m_session->KSUserPermissions().SetViewOwnProfilesOnly(false);
    login.SetFlag(TLoginSecurity::Restriction::ViewOwnProfilesOnly, false);
    editor->LoadAssociatedProfilesHeader();
    tab->LoadFrameFromData();
    ASSERT_TRUE(tab->GetDataSet()->locate(QStringLiteral("PROFILENO"), {101}));
    EXPECT_EQ(textOf("ADDRESS1"), QStringLiteral("9 Beta Rd"));
    EXPECT_TRUE(tab->CanModify());
}
