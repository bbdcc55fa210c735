/*
 * Drives the profile manager window through its own edits, menu items and grid, and checks both
 * what the user sees and what is left in the database. A test sets rights and other inputs, opens
 * the window, searches with findProfiles, marks rows by profile or traveler number and triggers a
 * menu item. Message boxes are answered from messages.answer and recorded, so the answer must be
 * set before the action that asks. A dialog that blocks is handled by a callback registered
 * beforehand with whenModalShows. Deletions are confirmed with SQL counts, because the grid goes
 * on listing deleted rows.
 */
#include "features/profiles/ui/tfrprofilemanager.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/ui/tfmprofquickentrydsp.h"
#include "features/profiles/model/tprofmanagerqueryl3buffer.h"
#include "features/query/sql/tcollist.h"
#include "features/query/ui/tfmdeletewhat.h"
#include "features/profiles/ui/tfmprofqueryl3.h"
#include "features/profiles/ui/tfmproffortravsearch.h"

#include "features/profiles/ui/profilemanagerfixture.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>

// The helpers hold no state of their own; the window, login, messages and row lookups that the
// tests share come from the fixture.
class ProfileManagerFrameTest : public ProfileManagerFixture
{
protected:
    /// Adds the traveler name column, so the result has a row per traveler.
    void showTravelerColumns()
    {
        // The change shows up in the next result, so a test searches after this call. If the
        // column is missing, ASSERT_NE leaves this helper, but the calling test still runs on.
        TColItem *name = frame().ColumnList()->ColByTableFieldName(QStringLiteral("PASSENGER"), QStringLiteral("NAME"));
        ASSERT_NE(name, nullptr);
        name->ColState = cisVisibleToUserAndSelected;
    }

    // The list comes in by value, so sorting leaves the caller's list alone. Comparing sorted
    // numbers keeps a test independent of the order of the grid's rows.
    static QList<qint64> sorted(QList<qint64> values)
    {
        std::sort(values.begin(), values.end());
        return values;
    }

    static QWidget *quickEntryOnScreen()
    {
        // The form is looked for by class name among the top-level windows. Hidden ones are
        // skipped, so a form that was closed but still exists is not taken for the one just
        // opened.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->inherits("TfmProfQuickEntryDSP") && top->isVisible())
                return top;
        return nullptr;
    }
};

TEST_F(ProfileManagerFrameTest, typing_lists_the_matches_a_second_later_and_enter_opens_the_profile)
{
    openWindow();
    QTest::keyClicks(level1().edProfField1, QStringLiteral("SMI"));
    // Typing starts the timer and the query waits for it to fire, so the result must still be
    // closed at this point.
    EXPECT_TRUE(window->tmQuickQuery->isActive());
    EXPECT_FALSE(result().isActive()) << "nothing runs while the user types";
    // The wait keeps the event loop running, which the timer needs in order to fire. The 5000 ms
    // are an upper limit: the wait ends as soon as the result is open.
    QTRY_VERIFY_WITH_TIMEOUT(result().isActive(), 5000);
    EXPECT_EQ(sorted(numbers("PROFILENO")), (QList<qint64>{10, 11, 13}));
    saveScreenshot(window.get(), QStringLiteral("profile-manager-smi"));

    markRows({rowOf(10)});
    frame().gResults->setFocus();
    QTest::keyClick(frame().gResults, Qt::Key_Return);
    auto *profileWindow = opener->OpenWindow(10);
    // Null means that Return opened no window for profile 10; the recorded messages are printed to
    // show why.
    ASSERT_NE(profileWindow, nullptr) << messages.shown.join(u'|').toStdString();
    EXPECT_EQ(profileWindow->RecordNo(), 10);
}

TEST_F(ProfileManagerFrameTest, rights_set_the_add_items_and_the_modify_caption_and_add_opens_the_quick_entry)
{
    // The right is set before the window opens, because the add items are checked straight after
    // opening with no further refresh.
    login.SetAccess(TLoginSecurity::AccessKind::VenProf, TSecAccessType::atRead);
    openWindow();
    EXPECT_TRUE(frame().miAddComProf->isEnabled());
    EXPECT_FALSE(frame().miAddVenProf->isEnabled()) << "no write right on vendors";
    EXPECT_TRUE(frame().miAdd->isEnabled());

    frame().miAddComProf->trigger();
    auto *quickEntry = qobject_cast<TfmProfQuickEntryDSP *>(quickEntryOnScreen());
    ASSERT_NE(quickEntry, nullptr) << messages.shown.join(u'|').toStdString();
    EXPECT_EQ(quickEntry->ProfType(), TProfType::ptCommercial);
    EXPECT_EQ(quickEntry->ProfileType(), QStringLiteral("C"));

    // The Modify item names what the user may do with the current row's type.
    login.SetAccess(TLoginSecurity::AccessKind::ComProf, TSecAccessType::atRead);
    findProfiles(QStringLiteral("SMI"));
    // Commercial profiles are read-only by now. Profile 10 is a leisure profile and is not
    // affected, so its item reads Modify and Delete is enabled; profile 11 falls under the changed
    // right and gets Open with Delete disabled.
    const struct
    {
        qint64 profileNo;
        const char *caption;
        bool deletable;
    } cases[] = {{10, "Modify", true}, {11, "Open", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.profileNo);
        markRows({rowOf(c.profileNo)});
        // The items depend on the current row, so this has to run after markRows. It is called
        // directly, without opening the menu on the screen.
        frame().UpdateResultsPopup();
        EXPECT_EQ(frame().miModify->text(), QLatin1String(c.caption));
        EXPECT_EQ(frame().miDelete->isEnabled(), c.deletable);
    }
    // The commercial right was reduced after the window had opened; this call applies the changed
    // login to the add items.
    frame().ProcessMyLogin();
    EXPECT_FALSE(frame().miAddComProf->isEnabled());
}

TEST_F(ProfileManagerFrameTest, deleting_marked_travelers_asks_what_to_delete_and_travelers_only_keeps_the_profiles)
{
    openWindow();
    showTravelerColumns();
    findProfiles(QStringLiteral("SMITH"));
    ASSERT_EQ(frame().FindPassengerField(), QStringLiteral("PASSENGERNO_PASS"));
    EXPECT_EQ(numbers("PASSENGERNO_PASS").size(), 3);
    // An index in the list of numbers is used as a row number, which holds because the list
    // follows the rows of the result. indexOf takes the first match, so one row is marked for each
    // traveler.
    markRows({int(numbers("PASSENGERNO_PASS").indexOf(100)), int(numbers("PASSENGERNO_PASS").indexOf(101))});

    QString asked;
    QString travelersChoice;
    // The callback is registered before the trigger, because a modal dialog holds trigger() until
    // it is closed. The texts are copied out so that they can be checked once the dialog is gone.
    whenModalShows([&](QWidget &dialog) {
        asked = dialog.windowTitle();
        auto &what = static_cast<TfmDeleteWhat &>(dialog);
        travelersChoice = what.rbDel1->text();
        what.rbDel1->click();
        what.Button1->click();
    });
    messages.answer = QMessageBox::Yes;
    frame().miDelete->trigger();

    EXPECT_EQ(asked, QStringLiteral("Please Select What To Delete:"));
    EXPECT_EQ(travelersChoice, QStringLiteral("Delete selected Travelers, but keep the Profiles"));
    // Traveler 100 has no other profile, so the traveler's own record goes. Traveler 101 had two
    // links and loses the marked one, which leaves 2 - 1 = 1.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from PASSENGER where PASSENGERNO = 100")), 0);
    EXPECT_EQ(rows(QStringLiteral("select count(*) from PROFILEPASSENGER where PASSENGER_LINKNO = 101")), 1)
        << "the traveler linked to two profiles keeps its other link";
    EXPECT_EQ(rows(QStringLiteral("select count(*) from PROFILE where PROFILENO in (10, 11)")), 2);
}

TEST_F(ProfileManagerFrameTest, a_refused_profile_shows_the_servers_text_the_walk_goes_on_and_deleted_rows_stay_struck)
{
    openWindow();
    findProfiles(QStringLiteral("SMI"));
    frame().SelectAll();
    // Yes confirms the delete and also answers the refusal of profile 13, which is put as a
    // question; that is what lets the walk go on.
    messages.answer = QMessageBox::Yes;
    frame().miDelete->trigger();

    // Filtering by the refusal's text leaves out the other questions asked during the run.
    const QStringList refusals = messages.questions.filter(QStringLiteral("Res Cards exist for Client Smirnov Group."));
    EXPECT_EQ(refusals.size(), 1) << messages.questions.join(u'|').toStdString();
    EXPECT_EQ(rows(QStringLiteral("select count(*) from PROFILE where PROFILENO in (10, 11)")), 0);
    EXPECT_EQ(rows(QStringLiteral("select count(*) from PROFILE where PROFILENO = 13")), 1);

    // Nothing is queried again: the deleted rows stay, drawn struck out; the refused one stays marked.
    EXPECT_EQ(sorted(numbers("PROFILENO")), (QList<qint64>{10, 11, 13}));
    // rowOf still finds 10 and 11 because their rows remain in the result; the deleted look is
    // kept per row.
    EXPECT_TRUE(frame().gResults->LookOfRow(rowOf(10)).deleted);
    EXPECT_TRUE(frame().gResults->LookOfRow(rowOf(11)).deleted);
    EXPECT_FALSE(frame().gResults->LookOfRow(rowOf(13)).deleted);
    EXPECT_TRUE(frame().gResults->selectionModel()->isRowSelected(rowOf(13)));
    saveScreenshot(window.get(), QStringLiteral("profile-manager-deleted"));

    // Cancel on a refusal stops the walk at once.
    messages.questions.clear();
    messages.answer = QMessageBox::No;
    markRows({rowOf(13)});
    frame().miDelete->trigger();
    EXPECT_EQ(messages.questions.size(), 1);
    // The blank at the end belongs to the expected text, as the comparison is exact.
    EXPECT_EQ(messages.informations.last(), QStringLiteral("Process canceled. "));
}

TEST_F(ProfileManagerFrameTest, deleting_one_traveler_checks_open_windows_rights_sync_and_res_cards)
{
    const QString notAllowed = QStringLiteral("Delete Not Allowed.  Reason:  Traveler is only linked to this profile.");
    const QString openElsewhere = QStringLiteral(
        "This Traveler is already open from another profile. Please close it before deleting from this profile.");
    const QString resCards =
        QStringLiteral("This Traveler is linked to res cards.  Are you sure you want to delete this traveler?");
    const QString syncing = QStringLiteral("Your database is syncing with Teskar Profiles. Deleting Travelers/Contacts "
                                           "is not recommended. Do you wish to delete anyway?");
    // One call of DeleteTraveler: the conditions set up before it, the first message expected and
    // whether the link to profile 10 is gone afterwards.
    struct Case
    {
        const char *name;
        qint64 passengerNo;
        bool deleteRight;
        bool open;
        bool onResCard;
        bool synced;
        QString shown;
        bool deleted;
    };
    // The cases share one database, so their order counts. The first four leave traveler 100
    // linked and can follow one another; the last one removes a link for good. Each of the first
    // four sets a single condition against the delete, so the message tells which check stopped
    // it.
    const Case cases[] = {
        {"sole link without the delete right", 100, false, false, false, false, notAllowed, false},
        {"open from another profile", 100, true, true, false, false, openElsewhere, false},
        {"on a res card, answered No", 100, true, false, true, false, resCards, false},
        {"synced with the GDS, answered No", 100, true, false, false, true, syncing, false},
        {"linked to two profiles: no right needed", 101, false, false, false, false, QString(), true},
    };
    openWindow();
    // No declines the res card and sync warnings, which are questions, and so keeps the traveler.
    messages.answer = QMessageBox::No;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        const TSecAccessTypes read = TSecAccessType::atRead;
        login.SetAccess(TLoginSecurity::AccessKind::IndProf,
                        c.deleteRight ? read | TSecAccessType::atWrite | TSecAccessType::atDelete : read);
        // Both inputs are set again in each round, to empty where a case does not use them, so
        // nothing carries over from the case before.
        openTravelers = c.open ? QList<qint64>{c.passengerNo} : QList<qint64>{};
        syncPccs = c.synced ? QStringLiteral("1ABC") : QString();
        // The first argument is a complete SQL literal with its own quotes, so the cases without
        // sync write a real null and not the text "null".
        run(QStringLiteral("update PASSENGER set SPUNIQUEID = %1 where PASSENGERNO = %2")
                .arg(c.synced ? QStringLiteral("'SP1'") : QStringLiteral("null"))
                .arg(c.passengerNo));
        // Without this the row added by the res card case would still be there for the two cases
        // after it.
        run(QStringLiteral("delete from RESCARDPASSENGERS"));
        if (c.onResCard)
            run(QStringLiteral("insert into RESCARDPASSENGERS (RESCARDPASSENGERNO, RESCARD_LINKNO, PASSENGER_LINKNO, "
                               "AGENCY_LINKNO) values (900, 500, %1, 1)")
                    .arg(c.passengerNo));

        frame().DeleteTraveler(TProfPassRec{10, c.passengerNo, QStringLiteral("I")});

        // value(0) gives an empty string when nothing was shown, which is what the last case
        // expects.
        EXPECT_EQ(messages.shown.value(0), c.shown);
        EXPECT_EQ(rows(QStringLiteral("select count(*) from PROFILEPASSENGER where PROFILE_LINKNO = 10 and "
                                      "PASSENGER_LINKNO = %1")
                           .arg(c.passengerNo)),
                  c.deleted ? 0 : 1);
    }
    // The link to profile 10 was just counted as gone, so the one left belongs to the other
    // profile.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from PROFILEPASSENGER where PASSENGER_LINKNO = 101")), 1);
}

TEST_F(ProfileManagerFrameTest, an_address_goes_to_the_clipboard_with_the_company_name_only_for_non_leisure_profiles)
{
    // The nulls are there on purpose: this address has no second line and no suite, the next one
    // has no country. Neither may leave an empty line or a stray blank in the copied text.
    run(QStringLiteral("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, ADDRESS2, APTSUITE, CITY, STATE, ZIP, "
                       "COUNTRY, AGENCY_LINKNO) values (700, 10, '1 Main St', null, null, 'Miami', 'FL', '33101', "
                       "'USA', 1)"));
    run(QStringLiteral("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, ADDRESS2, APTSUITE, CITY, STATE, ZIP, "
                       "COUNTRY, AGENCY_LINKNO) values (701, 11, '9 Bay Rd', 'Floor 2', '200', 'Tampa', 'FL', "
                       "'33602', null, 1)"));
    // The tuples read address, profile, type. Address 701 serves profile 11 as both type 1 and
    // type 2, while profile 10 gets type 1 alone and so has no bill-to.
    for (const auto &[address, profile, type] : {std::tuple{700, 10, 1}, std::tuple{701, 11, 1}, std::tuple{701, 11, 2}})
        run(QStringLiteral("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) "
                           "values (%1, %2, %3, 1)")
                .arg(profile)
                .arg(type)
                .arg(address));
    // For profile 11 the text is the person, the company, "9 Bay Rd", then ADDRESS2 and APTSUITE
    // joined to "Floor 2 200", then the city line, which ends at the ZIP because COUNTRY is null.
    // The leisure text has no company line.
    const struct
    {
        const char *name;
        qint64 profileNo;
        int addrType;
        QString clipboard;
        QString message;
    } cases[] = {
        {"leisure primary", 10, 1, QStringLiteral("Mrs Anna Smith\r\nJohn Smith\r\n1 Main St\r\nMiami, FL 33101 USA"), {}},
        {"corporate bill-to", 11, 2, QStringLiteral("Bob Lee\r\nSmithson Travel\r\n9 Bay Rd\r\nFloor 2 200\r\nTampa, FL 33602"), {}},
        {"leisure without a bill-to", 10, 2, QString(), QStringLiteral("No Bill To Address exists for this Profile")},
    };
    openWindow();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The marker text tells a clipboard that was left alone from one that was overwritten with
        // nothing.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        messages.informations.clear();
        frame().SendAddressToClipboard(c.addrType, c.profileNo);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.clipboard.isEmpty() ? QStringLiteral("before") : c.clipboard);
        EXPECT_EQ(messages.informations.value(0), c.message);
    }
}

TEST_F(ProfileManagerFrameTest, a_top_x_filter_must_stay_the_only_level3_filter)
{
    openWindow();
    // The filter is built in a buffer and handed over as a saved stream, so the level 3 form need
    // not be filled in by hand.
    TProfManagerQueryL3Buffer topX;
    topX.tabTravelHistory().cbMainFilterType.value = 1;
    topX.tabTravelHistory().neTopX.SetAmount(10);
    EXPECT_NE(qobject_cast<TfmProfQueryL3 *>(frame().GetQueryFormLevel3()), nullptr);
    frame().SetLevel3Streams({topX.SaveToStream()});
    frame().boxQueriesL3->setCurrentRow(0);
    // No callback waits for a dialog here: the refusal has to come before a filter form opens.
    frame().AddLevel3Filter();
    EXPECT_EQ(messages.informations, QStringList{TfrProfileManager::TopXOneFilter});
    // The check above compares the constant with itself and would pass with any wording, so the
    // text is spelled out here.
    EXPECT_EQ(TfrProfileManager::TopXOneFilter,
              QStringLiteral("Top X queries can ONLY be run with ONE filter. To add more filters, you must remove the "
                             "Travel History Top X entry in the first filter."));
}

TEST_F(ProfileManagerFrameTest, export_writes_the_profile_as_json_for_a_manager_with_the_export_command)
{
    const QString file = folder.filePath(QStringLiteral("profile.json"));
    bool exportCommand = false;
    // The flag is captured by reference, so setting it later changes the answer the frame gets at
    // the next UpdateResultsPopup.
    profileSources.exportCommandEnabled = [&exportCommand] { return exportCommand; };
    profileSources.confirmExport = [] { return true; };
    profileSources.chooseExportFile = [file] { return file; };
    // The first letter of this name does not exist in Latin-1, so the name survives the check
    // below only if the file can hold more than that.
    run(QStringLiteral("update PROFILE set ADDITIONALNAME = 'Łukasz Müller' where PROFILENO = 10"));
    openWindow();
    // The comma narrows the search: "SMITH," fits "Smith, Anna" but not "Smithson Travel".
    findProfiles(QStringLiteral("SMITH,"));
    markRows({rowOf(10)});
    frame().UpdateResultsPopup();
    EXPECT_FALSE(frame().miExportProfile->isEnabled()) << "a Manager needs the main window's Export command";
    exportCommand = true;
    frame().UpdateResultsPopup();
    ASSERT_TRUE(frame().miExportProfile->isEnabled());

    frame().miExportProfile->trigger();
    EXPECT_EQ(messages.informations, QStringList{QStringLiteral("Profile data saved.")});
    QFile written(file);
    // The file is opened without the Text flag, which on reading would turn CR LF into a plain
    // line feed and hide the line ends checked below.
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    EXPECT_TRUE(text.contains("Smith, Anna")) << text.left(200).toStdString();
    EXPECT_TRUE(QString::fromUtf8(text).contains(QStringLiteral("Łukasz Müller"))) << "the file is UTF-8";
    EXPECT_FALSE(text.contains("\n") && !text.contains("\r\n")) << "lines end with CR LF";
}

TEST_F(ProfileManagerFrameTest, link_offers_the_profile_search_for_the_one_marked_traveler)
{
    openWindow();
    findProfiles(QStringLiteral("SMITH"));
    frame().UpdateResultsPopup();
    EXPECT_FALSE(frame().miLinkProf->isVisible()) << "no traveler column";

    showTravelerColumns();
    findProfiles(QStringLiteral("SMITH"));
    // The row number is used for both marks that follow; it stays right because no search runs
    // between them.
    const int traveler = int(numbers("PASSENGERNO_PASS").indexOf(100));
    markRows({traveler, int(numbers("PASSENGERNO_PASS").indexOf(101))});
    frame().UpdateResultsPopup();
    EXPECT_FALSE(frame().miLinkProf->isEnabled()) << "two rows marked";

    markRows({traveler});
    frame().UpdateResultsPopup();
    ASSERT_TRUE(frame().miLinkProf->isVisible());
    // Zero is no profile or traveler of this test, so the checks at the end also fail if the
    // dialog does not show.
    qint64 profileNo = 0;
    qint64 passengerNo = 0;
    whenModalShows([&](QWidget &dialog) {
        auto &search = static_cast<TfmProfForTravSearch &>(dialog);
        profileNo = search.ProfileNo();
        passengerNo = search.PassengerNo();
        // Rejecting closes the search without a choice; the test looks only at what the dialog was
        // given.
        search.reject();
    });
    frame().miLinkProf->trigger();
    EXPECT_EQ(profileNo, 10);
    EXPECT_EQ(passengerNo, 100);
}
