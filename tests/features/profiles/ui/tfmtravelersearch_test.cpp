/*
 * Runs the traveler search dialog against a small seeded database and checks what it accepts as
 * input, what it finds and which outcome it leaves for its caller: link a found traveler, create a
 * new one, or neither. SetUp writes the rows and fills one sources struct with the database
 * manager, default phone codes and login, from which the tests build their dialogs. Messages go to
 * a recording presenter that keeps the texts and gives back a preset answer, so no test waits for
 * a user. Results are read from the dialog's main query dataset, while a traveler is picked
 * through the list view.
 */
#include "features/profiles/ui/tfmtravelersearch.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/tdmselecttravelerclient.h"
#include "features/security/client/tloginsecurity.h"
#include "ui/cdslistview.h"

#include "profiletabhost.h"
#include "ui/recordingmessagepresenter.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

/**
 * Corporate profile 100 with traveler 201 Ann Lee (phone and e-mail);
 * traveler 202 Bob Lee of leisure profile 101 (primary agent 50) and of
 * service-provider profile 103; traveler 203 Cy Lee of agent profile 50.
 */
class TravelerSearchDialog : public ProfileTabFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first because the seeding helpers and m_manager used below belong
        // to it.
        ProfileTabFixture::SetUp();
        // The list runs from referring tables to the ones they refer to: ADDRINSTANCE before
        // ADDRESS, PROFILEPASSENGER before PASSENGER, and PROFILE last.
        clear({"COMMUNICATION", "ADDRINSTANCE", "ADDRESS", "PROFILEPASSENGER", "PASSENGER", "PROFILE"});
        seedProfile(100, "C", "ACME");
        seedProfile(101, "I", "LEE HOME");
        seedProfile(103, "V", "SUPPLY");
        seedProfile(50, "A", "AGENT FIFTY");
        // The associated profiles test depends on this link: a restricted login whose default
        // agent is 51 sees the address of 101 masked, and one whose agent is 50 sees it in full.
        run("update PROFILE set PRIMARYAGENT_LINKNO = 50 where PROFILENO = 101");
        run("update PROFILE set SERVICEPROVIDERONLY = 'S' where PROFILENO = 103");
        run("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, CITY, AGENCY_LINKNO) "
            "values (1001, 101, '9 Home Rd', 'Toronto', 1)");
        // Only profile 101 gets an address. Profile 103 has none, so its address cells are
        // expected to be empty rather than masked.
        run("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) "
            "values (101, 1, 1001, 1)");
        traveler(201, "Ann", "Lee", {100});
        traveler(202, "Bob", "Lee", {101, 103});
        traveler(203, "Cy", "Lee", {50});
        // COMMTYPE_LINKNO 2 carries a phone number here and 3 an e-mail address; the tests pass
        // the same 3 to SetOwnCommunications for e-mails.
        run("insert into COMMUNICATION (COMMNO, PASSENGER_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, COMMVALUE, AGENCY_LINKNO) "
            "values (3001, 201, 2, 'Y', '+1 (416) 555-0001', 1)");
        run("insert into COMMUNICATION (COMMNO, PASSENGER_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, COMMVALUE, AGENCY_LINKNO) "
            "values (3002, 202, 3, 'Y', 'bob@example.com', 1)");
        sources.manager = m_manager.get();
        // These codes complete a phone number typed without them: 555-0100 alone becomes +1 (416)
        // 555-0100.
        sources.countryCode = QStringLiteral("1");
        sources.areaCode = QStringLiteral("416");
        // The login is handed over by address, so a test can change its settings after a window is
        // built and the window follows.
        sources.login = &login;
    }

    // Stores a passenger and one link row for each listed profile. The numbered placeholders let
    // each name be used twice: 201, Ann and Lee give (201, 'Lee/Ann', 'Ann', 'Lee', 1). The names
    // are pasted into the SQL text, so they must not contain a quote mark.
    static void traveler(qint64 passNo, const char *first, const char *last, const QList<qint64> &profiles)
    {
        run(QStringLiteral("insert into PASSENGER (PASSENGERNO, NAME, FIRSTNAME, LASTNAME, AGENCY_LINKNO) values "
                           "(%1, '%3/%2', '%2', '%3', 1)")
                .arg(passNo)
                .arg(QLatin1String(first), QLatin1String(last)));
        for (qint64 profile : profiles)
            run(QStringLiteral("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, SORTNO, "
                               "AGENCY_LINKNO) values (%1, %2, 'N', 1, 1)")
                    .arg(profile)
                    .arg(passNo));
    }

    /// The PASSENGERNOs listed, in order.
    static QStringList listed(TfmTravelerSearch &dialog)
    {
        // The walk uses the dataset's own cursor and leaves it behind the last row, so a test that
        // needs a current traveler calls select afterwards.
        QStringList found;
        DataSet &rows = dialog.dmSelectTraveler().GetMainQueryDataset();
        for (rows.first(); !rows.eof(); rows.next())
            found << rows.fieldByName(QStringLiteral("PASSENGERNO")).asString();
        return found;
    }

    // Counts dataset rows up to the wanted traveler and uses the count as the list index, so the
    // list must show the rows in dataset order. With 201 as the only result the index is 0. The
    // traveler must be among the results, otherwise the count ends one past the last row.
    static void select(TfmTravelerSearch &dialog, qint64 passNo)
    {
        DataSet &rows = dialog.dmSelectTraveler().GetMainQueryDataset();
        int row = 0;
        for (rows.first(); !rows.eof(); rows.next(), ++row)
            if (rows.fieldByName(QStringLiteral("PASSENGERNO")).asLargeInt() == passNo)
                break;
        dialog.frTravelerSearch->listview->SelectRow(row);
    }

    // Errors and questions are kept in separate lists, and a question is answered with the button
    // stored in messages.answer.
    RecordingMessagePresenter messages;
    TravelerSearchSources sources;
};

// SearchParametersAreValid returns a verdict and also fills the error list, so each case checks
// both: valid goes with an empty list, invalid with exactly this one message.
TEST_F(TravelerSearchDialog, NamesNeedTwoOfThreeUnlessAPhoneEmailOrAssociateIDIsGiven)
{
    const QString message = QStringLiteral(
        "When searching by name, you must fill in at least two choices from First, Middle, and/or Last Name.");
    struct Case
    {
        const char *name;
        // Fills in the fields for one case. It is run on a dialog built for that case, so no text
        // carries over to the next.
        std::function<void(TfmTravelerSearch &)> type;
        bool valid;
    };
    const Case cases[] = {
        {"nothing", [](TfmTravelerSearch &) {}, false},
        {"first name alone", [](TfmTravelerSearch &d) { d.edtFirstName->setText(QStringLiteral("Ann")); }, false},
        {"first and last name",
         [](TfmTravelerSearch &d) {
             d.edtFirstName->setText(QStringLiteral("Ann"));
             d.edtLastName->setText(QStringLiteral("Lee"));
         },
         true},
        {"middle and last name",
         [](TfmTravelerSearch &d) {
             d.edtMiddleName->setText(QStringLiteral("B"));
             d.edtLastName->setText(QStringLiteral("Lee"));
         },
         true},
        {"blanks count as typed",
         [](TfmTravelerSearch &d) {
             // One space in each of two fields is enough, so the rule asks whether a field is
             // empty without trimming it first.
             d.edtFirstName->setText(QStringLiteral(" "));
             d.edtLastName->setText(QStringLiteral(" "));
         },
         true},
        {"only a traveler ID", [](TfmTravelerSearch &d) { d.edtTravelerID->setText(QStringLiteral("TX")); }, true},
        {"only an e-mail", [](TfmTravelerSearch &d) { d.edtEmail->setText(QStringLiteral("bob@")); }, true},
        {"only an area code", [](TfmTravelerSearch &d) { d.edtAC->setText(QStringLiteral("416")); }, true},
        {"the own communications hold only a fax",
         [](TfmTravelerSearch &d) {
             // With this flag on, the rule also takes the communications handed to the dialog into
             // account. The edit fields are empty in this case and the next, so the type of the
             // entry decides: 1, the fax, does not count, while 3, the e-mail, does.
             d.SetQueryWithCommDataSet(true);
             d.SetOwnCommunications({{1, QStringLiteral("+1 (416) 555-0009")}});
         },
         false},
        {"the own communications hold an e-mail",
         [](TfmTravelerSearch &d) {
             d.SetQueryWithCommDataSet(true);
             d.SetOwnCommunications({{3, QStringLiteral("ann@example.com")}});
         },
         true},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        TfmTravelerSearch dialog(sources);
        testCase.type(dialog);
        QStringList errors;
        EXPECT_EQ(dialog.SearchParametersAreValid(errors), testCase.valid);
        EXPECT_EQ(errors, testCase.valid ? QStringList{} : QStringList{message});
    }

    // Search shows the messages and runs nothing.
    TfmTravelerSearch dialog(sources);
    dialog.edtLastName->setText(QStringLiteral("Lee"));
    QTest::mouseClick(dialog.btnSearch, Qt::LeftButton);
    EXPECT_EQ(messages.errors, QStringList{message});
    // An active dataset is acceptable as long as it holds no rows. isEmpty is asked only when the
    // dataset is active.
    EXPECT_FALSE(dialog.dmSelectTraveler().GetMainQueryDataset().isActive()
                 && !dialog.dmSelectTraveler().GetMainQueryDataset().isEmpty());
}

TEST_F(TravelerSearchDialog, NoMatchAsksToCreateATravelerOrAContactByProfileType)
{
    struct Case
    {
        const char *type;
        const char *caption;
        QMessageBox::StandardButton answer;
        const char *question;
    };
    const Case cases[] = {
        {"I", "Traveler Search", QMessageBox::No, "No matching travelers found. Create a new traveler?"},
        {"C", "Traveler Search", QMessageBox::Yes, "No matching travelers found. Create a new traveler?"},
        {"V", "Contact Search", QMessageBox::Yes, "No matching contacts found. Create a new contact?"},
        {"A", "Contact Search", QMessageBox::No, "No matching contacts found. Create a new contact?"},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.type);
        // The presenter outlives the dialogs of the loop; without this the second case would find
        // two questions.
        messages.questions.clear();
        // The answer has to be in place before SearchClick, because the question is asked and
        // answered inside that call.
        messages.answer = testCase.answer;
        TfmTravelerSearch dialog(sources);
        dialog.SetProfileType(QString::fromLatin1(testCase.type));
        EXPECT_EQ(dialog.windowTitle(), QLatin1String(testCase.caption));
        dialog.edtFirstName->setText(QStringLiteral("Nobody"));
        dialog.edtLastName->setText(QStringLiteral("Here"));
        dialog.SearchClick();
        EXPECT_EQ(messages.questions, QStringList{QString::fromLatin1(testCase.question)});
        // Yes accepts the dialog but brings no passenger number, so PassengerNo is -1 after either
        // answer. A caller must look at MakeNewTraveler before it uses the number of an accepted
        // dialog.
        const bool yes = testCase.answer == QMessageBox::Yes;
        EXPECT_EQ(dialog.MakeNewTraveler(), yes);
        EXPECT_EQ(dialog.result(), yes ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(dialog.PassengerNo(), -1);
        EXPECT_FALSE(dialog.LinkTraveler());
    }
}

// A missing country code becomes the user's 1 and a missing area code the user's 416, but the area
// code is not added to another country's number: 44 with 7946 0000 gives +44 7946 0000. Without a
// number there is no phone at all, even if a country code was typed, and two spaces count as no
// number.
TEST_F(TravelerSearchDialog, TheNewTravelersPhoneIsBuiltFromTheUsersCodes)
{
    struct Case
    {
        const char *cc;
        const char *ac;
        const char *number;
        const char *phone;
    };
    const Case cases[] = {
        {"", "", "555-0100", "+1 (416) 555-0100"}, {"", "905", "555-0100", "+1 (905) 555-0100"},
        {"44", "", "7946 0000", "+44 7946 0000"},   {"44", "20", "7946", "+44 (20) 7946"},
        {"44", "", "", ""},                          {"", "", "  ", ""},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.phone);
        TfmTravelerSearch dialog(sources);
        // The surrounding blanks show the different treatment of the fields: names come back as
        // typed, while the e-mail and traveler ID come back trimmed.
        dialog.edtFirstName->setText(QStringLiteral("Ann "));
        dialog.edtLastName->setText(QStringLiteral("Lee"));
        dialog.edtEmail->setText(QStringLiteral(" ann@example.com "));
        dialog.edtTravelerID->setText(QStringLiteral(" TX1 "));
        dialog.edtCC->setText(QLatin1String(testCase.cc));
        dialog.edtAC->setText(QLatin1String(testCase.ac));
        dialog.edtNumber->setText(QLatin1String(testCase.number));
        const TNewTravelerSearchInfo info = dialog.MakeNewTravelerInfo();
        EXPECT_EQ(info.PhoneNumber, QLatin1String(testCase.phone));
        EXPECT_EQ(info.FirstName, QStringLiteral("Ann ")) << "names as typed";
        EXPECT_EQ(info.Email, QStringLiteral("ann@example.com"));
        EXPECT_EQ(info.TravelerID, QStringLiteral("TX1"));
        EXPECT_EQ(info.PassengerNo, -1);
    }
}

TEST_F(TravelerSearchDialog, TheAssociateIDColumnAndPanelFollowTheAgencySetting)
{
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        // The setting has to be in the sources before the dialog is constructed, since panel,
        // width and columns are checked right after that.
        sources.displayAssociateId = shown;
        // A dialog built from default sources gives the reference width. The tested one must be
        // equally wide with the setting off and 125 wider with it on.
        TfmTravelerSearch plain(TravelerSearchSources{});
        TfmTravelerSearch dialog(sources);
        // The dialog is never shown, so isVisible would be false in both rounds; isVisibleTo tells
        // whether the panel would appear together with the dialog.
        EXPECT_EQ(dialog.pnlMainTopAssoc->isVisibleTo(&dialog), shown);
        EXPECT_EQ(dialog.width(), plain.width() + (shown ? 125 : 0));
        EXPECT_EQ(dialog.lblTravelerID->text(), QStringLiteral("Associate ID"));
        TCDSListColumns &columns = dialog.frTravelerSearch->listview->DefinedColumns();
        EXPECT_EQ(columns.ColumnByFieldName(QStringLiteral("TRAVELERID")) != nullptr, shown);
        EXPECT_NE(columns.ColumnByFieldName(QStringLiteral("EMAIL")), nullptr);
        EXPECT_EQ(columns.Count(), shown ? 6 : 5);
    }
}

TEST_F(TravelerSearchDialog, LinkingRefusesTheProfilesOwnTravelerAndChoosesAnother)
{
    // Declared ahead of the dialog so that it is destroyed after it: the dialog is given a pointer
    // to this host's profile data.
    std::unique_ptr<TabHostForm> acme = hostFor("C", 100);
    TfmTravelerSearch dialog(sources);
    dialog.SetProfileType(QStringLiteral("C"));
    dialog.SetProfileData(acme->dmProfile());
    // Lower-case "a" and "lee" find Ann Lee, so the search ignores case and accepts part of a
    // name. Bob and Cy share the last name but drop out by the first.
    dialog.edtFirstName->setText(QStringLiteral("a"));
    dialog.edtLastName->setText(QStringLiteral("lee"));
    dialog.SearchClick();
    EXPECT_EQ(listed(dialog), QStringList{"201"});
    EXPECT_FALSE(dialog.btnLink->isEnabled());

    select(dialog, 201);
    EXPECT_TRUE(dialog.btnLink->isEnabled());
    EXPECT_TRUE(dialog.btnAssociatedProfiles->isEnabled());
    // The refusal must leave the profile's own passenger cursor where it was, so the position
    // before the click is kept for comparison.
    const qint64 current = acme->dmProfile()->dsPassenger().fieldByName(QStringLiteral("PASSENGERNO")).asLargeInt();
    QTest::mouseClick(dialog.btnLink, Qt::LeftButton);
    EXPECT_EQ(messages.errors, QStringList{QStringLiteral("Traveler is already linked to this profile.")});
    // Rejected is also the result of a dialog that has not been closed yet, so this shows that the
    // refused link did not accept it.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(acme->dmProfile()->dsPassenger().fieldByName(QStringLiteral("PASSENGERNO")).asLargeInt(), current);

    // Another traveler, found by e-mail.
    dialog.edtFirstName->clear();
    dialog.edtLastName->clear();
    dialog.edtEmail->setText(QStringLiteral("BOB@"));
    dialog.SearchClick();
    EXPECT_EQ(listed(dialog), QStringList{"202"});
    select(dialog, 202);
    const std::optional<TTravelerSearchInfo> chosen = dialog.MakeCurrentTravelerInfo();
    // The traveler info is optional, so the test must stop here before the arrow accesses below if
    // there is none.
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->PassengerNo, 202);
    EXPECT_EQ(chosen->FirstName, QStringLiteral("Bob"));
    QTest::mouseClick(dialog.btnLink, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.PassengerNo(), 202);
    EXPECT_TRUE(dialog.LinkTraveler());
    EXPECT_FALSE(dialog.MakeNewTraveler());
}

TEST_F(TravelerSearchDialog, TheOwnCommunicationsOfTheProfilesTravelerFindSimilarTravelersSilently)
{
    std::unique_ptr<TabHostForm> acme = hostFor("C", 100);
    TdmProfileClient &profile = *acme->dmProfile();
    // The search uses the communications of the profile's current passenger, so the cursor must
    // stand on 201 for Ann's phone to be the one searched.
    ASSERT_TRUE(profile.dsPassenger().locate(QStringLiteral("PASSENGERNO"), {qint64(201)}));
    TfmTravelerSearch dialog(sources);
    dialog.SetProfileData(&profile);
    dialog.SetQueryWithCommDataSet(true);
    // Neither the button nor the input panel is needed, because SimilarTravelersExist runs the
    // search itself.
    dialog.btnSearch->hide();
    dialog.pnlMainTop->hide();
    EXPECT_TRUE(dialog.SimilarTravelersExist());
    EXPECT_EQ(listed(dialog), QStringList{"201"}) << "Ann's own phone finds Ann";

    // Communications set by hand take precedence over the profile's: Ann is still the current
    // passenger, yet her phone no longer finds her.
    dialog.SetOwnCommunications({{3, QStringLiteral("nobody@nowhere")}});
    EXPECT_FALSE(dialog.SimilarTravelersExist());
}

TEST_F(TravelerSearchDialog, AssociatedProfilesShowTypesAndHideAddressesOfAgentsTheLoginMayNotSee)
{
    // The login is limited to its own profiles and stands for agent 51, whereas profile 101
    // belongs to agent 50.
    login.SetFlag(TLoginSecurity::Restriction::ViewOwnProfilesOnly, true);
    login.SetDefAgentProfile_LinkNo(51);
    TfmTravelerProfiles window(sources, nullptr);
    TfrAssociatedProfiles &frame = *window.frAssociatedProfiles;
    frame.RefreshAssociatedProfiles(202);
    DataSet &rows = *frame.GetDataSet();
    ASSERT_EQ(rows.recordCount(), 2);
    // Joins the eight columns of the current row, type and name followed by six address cells.
    // GetFieldText reads the row the dataset stands on, so the cursor must be placed before each
    // call.
    const auto cells = [&] {
        QStringList texts;
        for (int column = 0; column < 8; ++column) {
            QString text;
            frame.GetFieldText(column, text);
            texts << text;
        }
        return texts.join(u'|');
    };
    rows.first();
    EXPECT_EQ(cells(), QStringLiteral("L|LEE HOME|****|****|****|****|****|****"));
    rows.next();
    EXPECT_EQ(cells(), QStringLiteral("S|SUPPLY||||||"));

    // The mask is decided when a cell is read, so changing the login's agent uncovers the address
    // without another refresh. The cursor only has to go back to the first row.
    login.SetDefAgentProfile_LinkNo(50);
    rows.first();
    EXPECT_EQ(cells(), QStringLiteral("L|LEE HOME|9 Home Rd||Toronto|||"));
}

TEST_F(TravelerSearchDialog, the_travelers_found_take_a_click_that_offers_linking)
{
    std::unique_ptr<TabHostForm> acme = hostFor("C", 100);
    TfmTravelerSearch dialog(sources);
    dialog.SetProfileType(QStringLiteral("C"));
    dialog.SetProfileData(acme->dmProfile());
    dialog.edtFirstName->setText(QStringLiteral("a"));
    dialog.edtLastName->setText(QStringLiteral("lee"));
    // A real mouse click needs a window on the screen and a list that has been laid out, so the
    // test waits for exposure before it asks for a row's position.
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ASSERT_TRUE(dialog.SimilarTravelersExist());
    TCDSListView *list = dialog.frTravelerSearch->listview;
    EXPECT_TRUE(list->isEnabled()) << "the list of a search holds rows the user can pick";
    // An item view takes its mouse input in the viewport, and visualRect answers in viewport
    // coordinates, so the two fit together.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    EXPECT_TRUE(dialog.btnLink->isEnabled());
}
