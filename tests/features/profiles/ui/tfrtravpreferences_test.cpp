/*
 * Drives the travel preferences tab inside a real traveler window over a seeded database. The
 * fixture fills lookup sources with small lambdas, hands them to the traveler window through a
 * provider, and registers the tabs a profile window needs. A test seeds its rows and access rights
 * first, then calls openTab, works the widgets, and calls saveBoth before reading the tables back
 * with SQL. Seeding has to come before openTab because the tab shows what was loaded when the
 * window opened. The last test leaves the windows out and works the vendor dialog directly.
 */
#include "features/profiles/ui/tfrtravpreferences.h"

#include "common/settingssandbox.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/vendortravelprefs.h"
#include "features/profiles/ui/tfmprefvendoradd.h"
#include "features/profiles/ui/tfmprofiledsp.h"
#include "features/profiles/ui/tfmtravelerdsp.h"
#include "features/profiles/ui/travelereditors.h"
#include "features/profiles/ui/tfrbaseprofiledsp.h"
#include "features/profiles/ui/tfrprofcommunications.h"
#include "features/profiles/ui/tfrprofgeninfodsp.h"
#include "features/profiles/ui/tfrproftravelerdsp.h"
#include "features/profiles/ui/tfrtravprefframes.h"
#include "ui/tvlprofileedit.h"
#include "features/reference/client/tdmprofilemandatoryclient.h"
#include "platform/exception.h"
#include "profiletabhost.h"
#include "ui/hyperlabel.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/screenshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace travelprefstest {

// Adds nothing to its base but the inherited constructors. It fills the tabs that these tests do
// not look into, so a profile window can build them without their real sources.
class PlainTab : public TfrBaseProfileDSP
{
public:
    using TfrBaseProfileDSP::TfrBaseProfileDSP;
};

} // namespace travelprefstest

using namespace travelprefstest;

/**
 * Corporate profile 100 with traveler 201 (Ann); vendor profiles 300 "Zed Air"
 * and 301 "A&B Cruises". Lists: aircraft "A320", "B737"; meals "Vegetarian"
 * (VGML) and "Kosher" (KSML).
 */
class TravelPreferencesTab : public ProfileTabFixture
{
protected:
    // The base SetUp comes first, because the lines after it use m_manager and the database.
    void SetUp() override
    {
        ProfileTabFixture::SetUp();
        // Linking tables are listed ahead of the tables their rows point at, for example
        // ADDRINSTANCE before ADDRESS and PROFILEPASSENGER before PASSENGER.
        clear({"CHANGELOG", "COMMUNICATION", "SPECIALDATE", "ADDRINSTANCE", "PROFILEPASSENGER", "PASSENGER", "ADDRESS",
               "PROFILE"});
        // Full access is the starting point. The read-only test lowers it again before it opens a
        // window.
        setAccess(true);
        context.documentsFolder = folder.path();
        rules = std::make_unique<TdmProfileMandatoryClient>(m_manager.get());
        // A raw pointer into the unique_ptr member. It is set before general is assigned to
        // sources.general further down, so that assignment carries the pointer too.
        general.rules = rules.get();
        ProfileTabRegistry &registry = ProfileTabRegistry::instance();
        // The factory captures the fixture and reads general when a tab is built, not when it is
        // registered.
        registry.Register(ProfileTabType::ptGeneral, [this](QWidget *parent) -> TfrBaseRecord * {
            auto *frame = new TfrProfGenInfoDSP(parent);
            frame->SetSources(general);
            return frame;
        });
        for (ProfileTabType tab : {ProfileTabType::ptTravelers, ProfileTabType::ptCommunications,
                                   ProfileTabType::ptMarketing, ProfileTabType::ptCards, ProfileTabType::ptProviders})
            registry.Register(tab, [](QWidget *parent) -> TfrBaseRecord * { return new PlainTab(parent); });
        sources.general = general;
        // The aircraft come back in reverse order on purpose of the sorting check: A320 can stand
        // at index 0 of the combo only if the combo sorts. Categories other than 1 give an empty
        // list.
        sources.travelPrefs.items = [](int category) {
            return category == 1 ? QStringList{QStringLiteral("B737"), QStringLiteral("A320")} : QStringList();
        };
        sources.travelPrefs.maxLength = [](int) { return 30; };
        sources.travelPrefs.freeText = [](int) { return true; };
        // A meal and its code are tied by the number they share: 1 joins Vegetarian to VGML, 2
        // joins Kosher to KSML. The meal test depends on these pairs.
        sources.travelPrefs.airMeals = [](LookupList &meals, LookupList &codes) {
            meals.add(QStringLiteral("Vegetarian"), 1);
            codes.add(QStringLiteral("VGML"), 1);
            meals.add(QStringLiteral("Kosher"), 2);
            codes.add(QStringLiteral("KSML"), 2);
        };
        sources.travelPrefs.hyperControler = &lists;
        // The lambda returns a copy of sources as they are at the call. A change made before
        // openTab is therefore seen, while a window that is already open keeps what it was given.
        TfmTravelerDSP::SetSourcesProvider([this] { return sources; });

        seedProfile(100, "C", "ACME");
        run("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, CITY, AGENCY_LINKNO) "
            "values (1000, 100, '1 Main St', 'Toronto', 1)");
        run("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) "
            "values (100, 1, 1000, 1)");
        // Two vendors let a test tell rows apart by vendor as well as by category. The ampersand
        // in the second name is there for the group box title check.
        seedProfile(300, "V", "Zed Air");
        seedProfile(301, "V", "A&B Cruises");
        run("insert into PASSENGER (PASSENGERNO, NAME, FIRSTNAME, LASTNAME, AGENCY_LINKNO) "
            "values (201, 'Lee/Ann', 'Ann', 'Lee', 1)");
        run("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, SORTNO, AGENCY_LINKNO) "
            "values (100, 201, 'Y', 1, 1)");
        TravelerEditors::Install();
    }

    // Takes things down in reverse order of dependence: traveler windows, profile windows, the
    // static hooks, the rules client, and the base fixture last.
    void TearDown() override
    {
        // The windows are collected before any is deleted, and held by QPointer. If deleting one
        // window destroys another, its pointer turns null and the later delete does nothing.
        QList<QPointer<QWidget>> windows;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (qobject_cast<TfmTravelerDSP *>(window))
                windows << window;
        for (const QPointer<QWidget> &window : std::as_const(windows))
            delete window.data();
        for (const QPointer<TfmProfileDSP> &shown : std::as_const(profiles))
            delete shown.data();
        // The provider captured this fixture and is held statically, so it is emptied before the
        // fixture goes away. Otherwise a later call would reach a destroyed object.
        TfmTravelerDSP::SetSourcesProvider({});
        TfrProfTravelerDSP::SetHooksInstaller({});
        TfrProfCommunications::SetTravelerCommOpener({});
        // The rules client was built on m_manager, so it is released before the base TearDown
        // runs.
        rules.reset();
        ProfileTabFixture::TearDown();
    }

    // Gives every listed profile kind the same tabs and the same rights. With write false the
    // rights are atRead alone, since deleting is granted together with writing. Call it before
    // openTab.
    void setAccess(bool write)
    {
        TSecAccessTypes access = TSecAccessType::atRead;
        if (write)
            access = access | TSecAccessType::atWrite | TSecAccessType::atDelete;
        using K = TLoginSecurity::ProfileKind;
        using A = TLoginSecurity::AccessKind;
        for (K kind : {K::Individual, K::Commercial, K::Vendor, K::ServiceProvider, K::Agent, K::Other})
            login.SetProfTabs(kind, DefaultCommercialProfileTabs);
        for (A kind : {A::IndProf, A::ComProf, A::VenProf, A::ProvProf, A::AgtProf, A::OthProf})
            login.SetAccess(kind, access);
    }

    // Inserts a vendor preference straight into the table for traveler 201. No range check stands
    // in the way, so a test can store a desirability such as 5 that the combo box does not offer.
    static void seedVendor(qint64 vendorNo, int category, int desirability)
    {
        run(QStringLiteral("insert into PASPREFVENDOR (PASSENGER_LINKNO, VENDOR_LINKNO, TRAVELCATEGORY_LINKNO, "
                           "DESIRABILITY, AGENCY_LINKNO) values (201, %1, %2, %3, 1)")
                .arg(vendorNo)
                .arg(category)
                .arg(desirability));
    }

    /// Opens profile 100 and Ann's traveler window; answers its preferences tab.
    TfrTravPreferences *openTab()
    {
        // The window is remembered in profiles at once, so TearDown deletes it even if a later
        // step fails.
        auto *profile = new TfmProfileDSP(context);
        profiles << profile;
        profile->LoadRecordNo(100);
        // None of the arguments passed to Show is 201, so the passenger dataset is placed on Ann
        // first.
        profile->dmProfile()->dsPassenger().locate(QStringLiteral("PASSENGERNO"), {201});
        editor = TravelerEditors::Show(profile, false, -1, TfmTravelerDSP::gsNone, -1);
        // Without a traveler window the answer is null, which is why the tests assert on the
        // result before using it.
        if (!editor)
            return nullptr;
        // The preferences page is made current before its frame is asked for.
        editor->pcTraveller->setCurrentWidget(editor->findChild<QWidget *>(QStringLiteral("tabTravelPrefs")));
        return editor->TravelPreferencesFrame();
    }

    /// OK in the traveler window, then the profile's save.
    void saveBoth()
    {
        // Takes the profile window opened last, so openTab must have run before.
        TfmProfileDSP *profile = profiles.last();
        QTest::mouseClick(editor->btnOk, Qt::LeftButton);
        // Two steps are needed: OK closes the traveler's edit, and ApplyChanges on the profile
        // then has to succeed before the tables can be read. A failing ASSERT leaves this helper
        // only, and the calling test goes on. The messages shown so far are printed with it.
        ASSERT_TRUE(profile->ApplyChanges()) << messages.shown.join(u'|').toStdString();
    }

    /// Adds a vendor through the dialog: category and vendor chosen, then Ok; a refused dialog is cancelled.
    void addVendor(TfrTravPreferences &tab, int category, qint64 vendorNo, const QString &name)
    {
        // The hook fills the dialog, then queues the click on Ok with a zero timer. The timer
        // fires from the event loop, after the hook has returned. The category is set before the
        // vendor because the vendor edit is disabled while there is no category.
        tab.SetVendorDialogHook([category, vendorNo, name](TfmPrefVendorAdd &dialog) {
            dialog.SetTravelCat(category);
            dialog.vlVendor->SetProfileNameAndNo(name, vendorNo);
            QTimer::singleShot(0, &dialog, [&dialog] {
                QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
                // A refused Ok leaves the dialog open. Rejecting it here lets the click on Add
                // return instead of waiting for a user.
                if (dialog.isVisible())
                    dialog.reject();
            });
        });
        QTest::mouseClick(tab.btnAdd, Qt::LeftButton);
    }

    // Without a child index it answers the root itself. Roots run from 0 for Air through Car,
    // Cruise, Hotel and Tour to 5 for General, so node(tab, 3, 0) is the first hotel vendor. A
    // child index that does not exist gives null.
    static QTreeWidgetItem *node(TfrTravPreferences &tab, int root, int child = -1)
    {
        QTreeWidgetItem *at = tab.tvVendors->topLevelItem(root);
        return child < 0 ? at : at->child(child);
    }

    static void select(TfrTravPreferences &tab, QTreeWidgetItem *item) { tab.tvVendors->setCurrentItem(item); }

    SettingsSandbox sandbox;
    QTemporaryDir folder;
    RecordingMessagePresenter messages;
    // Its address is what the caption test compares with, to see that the label was wired to this
    // controller.
    THyperControler lists;
    std::unique_ptr<TdmProfileMandatoryClient> rules;
    GeneralTabSources general;
    TravelerFormSources sources;
    // QPointers, so a window that was already destroyed is skipped by the delete in TearDown.
    QList<QPointer<TfmProfileDSP>> profiles;
    // The traveler window from the latest openTab. It turns null when that window is destroyed.
    QPointer<TfmTravelerDSP> editor;
};

TEST_F(TravelPreferencesTab, no_preferences_show_six_roots_with_air_on_unknown_and_general_without_desirability)
{
    TfrTravPreferences *tab = openTab();
    ASSERT_NE(tab, nullptr);
    QStringList roots;
    for (int i = 0; i < tab->tvVendors->topLevelItemCount(); ++i)
        roots << node(*tab, i)->text(0);
    EXPECT_EQ(roots, (QStringList{"Air", "Car", "Cruise", "Hotel", "Tour", "General"}));
    EXPECT_EQ(tab->tvVendors->currentItem(), node(*tab, 0));
    auto *air = tab->Editor<TfrTravPrefAirFrame>();
    ASSERT_NE(air, nullptr);
    EXPECT_EQ(tab->ActiveEditor(), air);
    EXPECT_TRUE(air->isVisibleTo(tab));
    EXPECT_EQ(air->rgClassOfService->itemIndex(), 0) << "Unknown";
    EXPECT_EQ(air->rgSeatPref->itemIndex(), 0) << "Unknown";
    EXPECT_EQ(air->cbAircraftType->count(), 2);
    EXPECT_EQ(air->cbAircraftType->itemText(0), QStringLiteral("A320")) << "sorted";
    EXPECT_EQ(tab->grpPreferences->title(), QStringLiteral("Air Preferences"));
    // Filling combos and setting radio groups can fire change signals. This checks that none of
    // them marks the record as edited.
    EXPECT_FALSE(editor->RecordChanged()) << "loading changes nothing";

    select(*tab, node(*tab, 5));
    auto *general = tab->Editor<TfrTravPrefGeneralFrame>();
    ASSERT_NE(general, nullptr);
    EXPECT_TRUE(general->isVisibleTo(tab));
    EXPECT_FALSE(air->isVisibleTo(tab));
    EXPECT_FALSE(tab->cmbDesirability->isVisibleTo(tab));
    EXPECT_FALSE(tab->btnDelete->isVisibleTo(tab));
    EXPECT_EQ(general->rgSmoking->itemIndex(), 0);

    // Starts at 0, a value different from the expected -1, so the last check also proves that the
    // hook ran.
    int category = 0;
    tab->SetVendorDialogHook([&category](TfmPrefVendorAdd &dialog) {
        category = dialog.TravelCat();
        EXPECT_FALSE(dialog.vlVendor->isEnabled()) << "no category yet";
        EXPECT_FALSE(dialog.btnOk->isEnabled());
        QTimer::singleShot(0, &dialog, &QDialog::reject);
    });
    QTest::mouseClick(tab->btnAdd, Qt::LeftButton);
    EXPECT_EQ(category, -1) << "Add from General opens with no category";
}

TEST_F(TravelPreferencesTab, vendors_are_added_once_per_category_with_their_categorys_preferences)
{
    TfrTravPreferences *tab = openTab();
    ASSERT_NE(tab, nullptr);
    auto *air = tab->Editor<TfrTravPrefAirFrame>();
    // Set while the Air root is selected, so these are the category's own preferences, which a
    // vendor added afterwards should start with.
    air->rgSeatPref->setItemIndex(3);
    air->cbAircraftType->setCurrentText(QStringLiteral("A320"));

    addVendor(*tab, TravelCategoryNo::Air, 300, QStringLiteral("Zed Air"));
    ASSERT_EQ(node(*tab, 0)->childCount(), 1);
    EXPECT_EQ(tab->tvVendors->currentItem(), node(*tab, 0, 0));
    EXPECT_EQ(tab->cmbDesirability->currentText(), QStringLiteral("No Preference"));
    EXPECT_TRUE(tab->btnDelete->isVisibleTo(tab));
    EXPECT_EQ(air->rgSeatPref->itemIndex(), 3) << "the category's preferences copied";
    EXPECT_EQ(air->cbAircraftType->currentText(), QStringLiteral("A320"));

    messages.shown.clear();
    addVendor(*tab, TravelCategoryNo::Air, 300, QStringLiteral("Zed Air"));
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Vendor already exists.")});
    EXPECT_EQ(node(*tab, 0)->childCount(), 1);

    // The duplicate rule is per category, so vendor 300 is accepted again here. Root positions and
    // category numbers differ: Hotel is the root at index 3 but is stored as 2, and Cruise is at
    // index 2 but is stored as 4.
    addVendor(*tab, TravelCategoryNo::Hotel, 300, QStringLiteral("Zed Air"));
    EXPECT_EQ(node(*tab, 3)->childCount(), 1) << "the same vendor under another category";
    addVendor(*tab, TravelCategoryNo::Cruise, 301, QStringLiteral("A&B Cruises"));
    // A group box reads a single ampersand as a shortcut marker, so the title must carry it
    // doubled to show one.
    EXPECT_EQ(tab->grpPreferences->title(), QStringLiteral("A&&B Cruises Preferences")) << "shows A&B Cruises";
    EXPECT_TRUE(editor->RecordChanged());

    saveBoth();
    // Each row becomes vendor:category:desirability:seat. In 300:1:0:2 the seat choice at index 3
    // is stored as 2, one less, because index 0 is Unknown. The hotel and cruise rows have a null
    // seat, which coalesce turns into a dash, as a null would otherwise blank the whole text.
    EXPECT_EQ(value("select list(t, ',') from (select VENDOR_LINKNO || ':' || TRAVELCATEGORY_LINKNO || ':' || "
                    "DESIRABILITY || ':' || coalesce(AIRSEATS, '-') as t from PASPREFVENDOR order by 1)")
                  .toString(),
              QStringLiteral("300:1:0:2,300:2:0:-,301:4:0:-"));
}

TEST_F(TravelPreferencesTab, a_stored_desirability_beyond_the_box_is_saved_as_its_nearest_choice)
{
    // The 5 lies above the highest choice and should come back as 2. The -1 is within range, and
    // its row is never selected, so it should come back as it was.
    seedVendor(300, TravelCategoryNo::Air, 5);
    seedVendor(301, TravelCategoryNo::Cruise, -1);
    run("update PASSENGER set AIRCLASS = 7 where PASSENGERNO = 201");
    TfrTravPreferences *tab = openTab();
    ASSERT_NE(tab, nullptr);
    auto *air = tab->Editor<TfrTravPrefAirFrame>();
    EXPECT_EQ(air->rgClassOfService->itemIndex(), -1) << "a class of service of 7 shows no choice";
    // The image number is already on the node before any vendor is selected, so it is derived from
    // the stored value and not from the combo box.
    EXPECT_EQ(node(*tab, 0, 0)->data(0, Qt::UserRole).toInt(), 25) << "favorable image";
    EXPECT_EQ(node(*tab, 2, 0)->data(0, Qt::UserRole).toInt(), 29) << "unfavorable image";

    // Selecting the vendor puts the nearest choice in the box, and moving on to the Car root
    // leaves the vendor with that choice.
    select(*tab, node(*tab, 0, 0));
    EXPECT_EQ(tab->cmbDesirability->currentText(), QStringLiteral("Very Favorable"));
    select(*tab, node(*tab, 1));
    // A change elsewhere so the window saves.
    tab->Editor<TfrTravPrefCarFrame>()->rgCarTypes->buttons()->button(2)->click();
    saveBoth();
    EXPECT_EQ(value("select DESIRABILITY from PASPREFVENDOR where VENDOR_LINKNO = 300").toInt(), 2);
    EXPECT_EQ(value("select DESIRABILITY from PASPREFVENDOR where VENDOR_LINKNO = 301").toInt(), -1);
    EXPECT_TRUE(value("select AIRCLASS from PASSENGER where PASSENGERNO = 201").isNull())
        << "no choice is stored as null";
    // Button 2 is stored as 1, the same step of one as between a seat choice and its stored
    // number.
    EXPECT_EQ(value("select CARTYPE from PASSENGER where PASSENGERNO = 201").toInt(), 1);
}

TEST_F(TravelPreferencesTab, deleting_a_vendor_asks_and_removes_its_row)
{
    seedVendor(300, TravelCategoryNo::Air, 1);
    // Same vendor and traveler under a category of 7. It survives only if the delete is matched on
    // the category as well as on the vendor.
    seedVendor(300, 7, 1);
    TfrTravPreferences *tab = openTab();
    ASSERT_NE(tab, nullptr);
    select(*tab, node(*tab, 0, 0));
    // The answer is set before the click, because the question is asked while the click is being
    // handled.
    messages.answer = QMessageBox::Yes;
    QTest::mouseClick(tab->btnDelete, Qt::LeftButton);
    EXPECT_EQ(messages.questions, QStringList{QStringLiteral("Delete?")});
    EXPECT_EQ(node(*tab, 0)->childCount(), 0);
    saveBoth();
    EXPECT_EQ(value("select list(TRAVELCATEGORY_LINKNO) from PASPREFVENDOR").toString(), QStringLiteral("7"))
        << "the row of another category stays";
}

TEST_F(TravelPreferencesTab, a_meal_picked_by_code_selects_its_name_on_leaving)
{
    TfrTravPreferences *tab = openTab();
    ASSERT_NE(tab, nullptr);
    auto *air = tab->Editor<TfrTravPrefAirFrame>();
    struct Case
    {
        const char *name;
        QComboBox *from;
        const char *picked;
        QComboBox *to;
        const char *expected;
    };
    // The order counts for the end of the test: the second case replaces Kosher and KSML, so
    // Vegetarian and VGML are what gets saved.
    const Case cases[] = {
        {"code to name", air->cbMealCode, "KSML", air->cbMealType, "Kosher"},
        {"name to code", air->cbMealType, "Vegetarian", air->cbMealCode, "VGML"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.from->setCurrentIndex(c.from->findText(QLatin1String(c.picked)));
        // Picking an item alone is not what the test relies on; the other combo is read after
        // focus leaves. sendEvent delivers at once, so the event can live on the stack and the
        // result can be read on the next line.
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(c.from, &leave);
        EXPECT_EQ(c.to->currentText(), QLatin1String(c.expected));
    }
    saveBoth();
    EXPECT_EQ(value("select AIRMEALPREF || '/' || AIRMEALPREFCODE from PASSENGER where PASSENGERNO = 201").toString(),
              QStringLiteral("Vegetarian/VGML"));
}

TEST_F(TravelPreferencesTab, a_read_only_traveler_disables_every_control)
{
    seedVendor(300, TravelCategoryNo::Air, 1);
    // Lowered before openTab, so the window is opened under the read-only rights.
    setAccess(false);
    TfrTravPreferences *tab = openTab();
    ASSERT_NE(tab, nullptr);
    select(*tab, node(*tab, 0, 0));
    // Visiting the other roots brings up their editors, so that findChildren below has them to
    // check. Root 0 was covered by selecting its vendor.
    for (int root = 1; root < tab->tvVendors->topLevelItemCount(); ++root)
        select(*tab, node(*tab, root));
    EXPECT_FALSE(tab->btnAdd->isEnabled());
    EXPECT_FALSE(tab->btnDelete->isEnabled());
    EXPECT_FALSE(tab->cmbDesirability->isEnabled());
    int controls = 0;
    for (TfrBasePreferences *frame : tab->findChildren<TfrBasePreferences *>()) {
        if (frame == tab)
            continue;
        for (QWidget *control : frame->EditingControls()) {
            SCOPED_TRACE(control->objectName().toStdString());
            EXPECT_FALSE(control->isEnabled());
            ++controls;
        }
    }
    // Keeps the loop above from passing emptily, which it would do if no editor or no control had
    // been found.
    EXPECT_GT(controls, 40) << "all six editors were shown";
}

TEST_F(TravelPreferencesTab, screenshot_of_the_tab)
{
    seedVendor(300, TravelCategoryNo::Air, 2);
    seedVendor(301, TravelCategoryNo::Cruise, -2);
    // Stored numbers that fill several Air controls at once, so the picture shows chosen values
    // instead of defaults.
    run("update PASSENGER set AIRCLASS = 2, AIRSEATS = 2, AIRCRAFT = 'A320', AIRMEALPREF = 'Vegetarian', "
        "AIRMEALPREFCODE = 'VGML' where PASSENGERNO = 201");
    TfrTravPreferences *tab = openTab();
    ASSERT_NE(tab, nullptr);
    editor->resize(820, 560);
    editor->show();
    select(*tab, node(*tab, 0, 0));
    EXPECT_EQ(tab->grpPreferences->title(), QStringLiteral("Zed Air Preferences"));
    saveScreenshot(editor, QStringLiteral("traveler-travel-preferences"));
}

TEST_F(TravelPreferencesTab, list_captions_go_to_the_lists_controller_and_their_return_reloads_the_combo)
{
    TfrTravPreferences *tab = openTab();
    ASSERT_NE(tab, nullptr);
    auto *air = tab->Editor<TfrTravPrefAirFrame>();
    auto *caption = air->findChild<THyperLabel *>(QStringLiteral("hlAircraftType"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->MasterControler(), &lists);
    EXPECT_EQ(caption->BufferID(), 28);
    // Chosen before the reload, to see that refilling the combo keeps the selection.
    air->cbAircraftType->setCurrentText(QStringLiteral("B737"));

    // The list editor added an item.
    sources.travelPrefs.items = [](int category) {
        return category == 1 ? QStringList{QStringLiteral("B737"), QStringLiteral("A320"), QStringLiteral("A380")}
                             : QStringList();
    };
    // The frame works from the sources it was given earlier, so changing the fixture's member is
    // not enough and the new ones are handed over again.
    air->SetSources(sources.travelPrefs);
    QStringList buffer;
    // Calls the label's return handler directly, with an empty buffer, in place of a trip through
    // the list editor. The combo then goes from two items to three.
    caption->OnMasterReturn()(caption, buffer);
    EXPECT_EQ(air->cbAircraftType->count(), 3);
    EXPECT_NE(air->cbAircraftType->findText(QStringLiteral("A380")), -1);
    EXPECT_EQ(air->cbAircraftType->currentText(), QStringLiteral("B737")) << "the chosen item stays";
}

TEST_F(TravelPreferencesTab, find_vendor_ok_names_what_is_missing_and_needs_a_duplicate_check)
{
    struct Case
    {
        const char *name;
        int category;
        qint64 vendor;
        bool duplicateCheck;
        bool valid;
        const char *message;
        bool accepted;
    };
    // The cases follow the order in which Ok complains: category, vendor, then the duplicate
    // check. In the case without a check, the valid value is unused because no callback is set.
    const Case cases[] = {
        {"no category", -1, 0, true, true, "Please select a Travel Category", false},
        {"no vendor", TravelCategoryNo::Car, 0, true, true, "Please select a Vendor", false},
        {"refused by the check", TravelCategoryNo::Car, 300, true, false, "Vendor already exists.", false},
        {"no check assigned", TravelCategoryNo::Car, 300, false, true, "OnDuplicateCheck not assigned.", false},
        {"accepted", TravelCategoryNo::Car, 300, true, true, nullptr, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        TfmPrefVendorAdd dialog(nullptr);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Find Vendor"));
        // The callback ignores the category and vendor it is passed and answers with the case's
        // verdict. The verdict is captured by value.
        if (c.duplicateCheck)
            dialog.SetOnDuplicateCheck([valid = c.valid](bool &isvalid, int, qint64) { isvalid = valid; });
        dialog.SetTravelCat(c.category);
        if (c.vendor > 0)
            dialog.vlVendor->SetProfileNameAndNo(QStringLiteral("Zed Air"), c.vendor);
        // A category of -1 means none chosen, and both the vendor edit and Ok stay disabled until
        // there is one.
        EXPECT_EQ(dialog.vlVendor->isEnabled(), c.category != -1);
        EXPECT_EQ(dialog.btnOk->isEnabled(), c.category != -1);
        bool accepted = false;
        // OkClick is called directly, since the button is disabled in the first case. A complaint
        // may be shown or thrown, so a thrown one is added to the same list and one comparison
        // covers both ways.
        try {
            accepted = dialog.OkClick();
        } catch (const Exception &error) {
            messages.shown << error.message();
        }
        EXPECT_EQ(messages.shown, c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList());
        EXPECT_EQ(accepted, c.accepted);
        if (c.accepted) {
            EXPECT_EQ(dialog.TravelCat(), TravelCategoryNo::Car);
            EXPECT_EQ(dialog.ProfileNo(), 300);
            EXPECT_EQ(dialog.ProfileName(), QStringLiteral("Zed Air"));
        }
    }
}
