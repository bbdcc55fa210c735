// The res card's E-mail: the client's communications and the res card's travelers, read through the profile and
// res card modules, offered in the communication choice; the chosen ones become the recipients.

#include "features/merge/ui/rescardemailchoices.h"
#include "features/merge/ui/tfmmergeemail.h"
#include "features/merge/ui/tfmmergeemailparamfromprofile.h"

#include "features/merge/client/ksusersecuritytoemailfactory.h"
#include "features/security/client/tloginsecurity.h"
#include "util/ksenvironment.h"

#include "common/settingssandbox.h"
#include "ui/recordingmessagepresenter.h"

#include "mergeemailwhenopen.h"

#include "../server/mergequeryfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <optional>

namespace {

// Reads the fourth grid column row by row, so an index into the result is also the grid row. The
// choice test leans on this when it pairs listed.at(row) with IsChecked(row) and ToggleRow(row).
QStringList listedAddresses(const TfmMergeEmailParamFromProfile &choice)
{
    QStringList addresses;
    for (int row = 0; row < choice.gMergeEmail->rowCount(); ++row)
        addresses << choice.gMergeEmail->item(row, 3)->text();
    return addresses;
}

/// Every recipient's address, walked from the first with Next until the last.
QStringList walkedAddresses(TfmMergeEmail &window)
{
    // The first address is read before any click, so a window with a single recipient still gives
    // one entry.
    QStringList walked{window.edTo->text()};
    // IsEof normally ends the walk. The bound of ten clicks stops a window that never reports the
    // end from looping for ever, so at most eleven addresses come back.
    for (int step = 0; step < 10 && !window.Recipients().IsEof(); ++step) {
        window.btnNext->click();
        walked << window.edTo->text();
    }
    return walked;
}

} // namespace

/**
 * Besides the common seed: profile 5 Eve with two addresses of her own (eve@home primary, eve@work), travelers
 * 51 Ed (ed@x, primary) and 52 Flo (flo@x); res card 700 of Eve's carries Ed only; res card 701 of Brown's
 * (one address) has no traveler.
 */
class RescardEmailTest : public MergeQueryFixture
{
protected:
    void SetUp() override
    {
        // The base goes first because the grant below dereferences m_session, which this class
        // does not create itself.
        MergeQueryFixture::SetUp();
        // The profile and res card modules read as the windows do: with the rights to view them.
        grantEveryRecordRight(*m_session);
        // Rows go in parents first, so each link number points at a row that exists.
        // Communications 51 and 52 hang on the profile, 53 and 54 on the travelers. Flo is a
        // traveler of profile 5 with an address but has no RESCARDPASSENGERS row, which lets a
        // test tell the res card's travelers from the profile's. Res card 701 links to profile 2,
        // which must come from the common seed.
        for (const char *sql : {
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, FIRSTNAME, LASTNAME, AGENCY_LINKNO) "
                 "values (5, 'I', 'Eve', 'Eve', 'Eve', 1)",
                 "insert into PASSENGER (PASSENGERNO, FIRSTNAME, LASTNAME, NAME, AGENCY_LINKNO) values (51, 'Ed', 'Eve', 'Eve/Ed', 1)",
                 "insert into PASSENGER (PASSENGERNO, FIRSTNAME, LASTNAME, NAME, AGENCY_LINKNO) values (52, 'Flo', 'Eve', 'Eve/Flo', 1)",
                 "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, AGENCY_LINKNO) values (5, 51, 'Y', 1)",
                 "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, AGENCY_LINKNO) values (5, 52, 'N', 1)",
                 "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, ISVALID, PERMITMARKET, "
                 "COMMVALUE, SORTNO, AGENCY_LINKNO) values (51, 5, 3, 'Y', 'Y', 'Y', 'eve@home', 1, 1)",
                 "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, ISVALID, PERMITMARKET, "
                 "COMMVALUE, SORTNO, AGENCY_LINKNO) values (52, 5, 3, 'N', 'Y', 'Y', 'eve@work', 2, 1)",
                 "insert into COMMUNICATION (COMMNO, PASSENGER_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, ISVALID, PERMITMARKET, "
                 "COMMVALUE, SORTNO, AGENCY_LINKNO) values (53, 51, 3, 'Y', 'Y', 'Y', 'ed@x', 1, 1)",
                 "insert into COMMUNICATION (COMMNO, PASSENGER_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, ISVALID, PERMITMARKET, "
                 "COMMVALUE, SORTNO, AGENCY_LINKNO) values (54, 52, 3, 'Y', 'Y', 'Y', 'flo@x', 1, 1)",
                 "insert into RESCARD (RESCARDNO, PROFILE_LINKNO, STATUS, AGENCY_LINKNO) values (700, 5, 0, 1)",
                 "insert into RESCARD (RESCARDNO, PROFILE_LINKNO, STATUS, AGENCY_LINKNO) values (701, 2, 0, 1)",
                 "insert into RESCARDPASSENGERS (RESCARDPASSENGERNO, RESCARD_LINKNO, PASSENGER_LINKNO, PASSNAME, "
                 "SORTNO, AGENCY_LINKNO) values (7001, 700, 51, 'Ed', 1, 1)",
             })
            run(QLatin1String(sql));
        // The optional delays building the environment until the base and the rows are ready, and
        // lets TearDown end it before the base is torn down.
        environment.emplace();
        environment->SetLoginName(QStringLiteral("agent1"));
    }

    void TearDown() override
    {
        environment.reset();
        // Deletes in the reverse direction, linking rows before the rows they link to. Only the
        // numbers inserted in SetUp are named, so profile 2 and the rest of the common seed stay.
        // A row added in SetUp needs its number covered here as well.
        for (const char *sql : {"delete from RESCARDPASSENGERS where RESCARD_LINKNO in (700, 701)",
                                "delete from RESCARD where RESCARDNO in (700, 701)",
                                "delete from COMMUNICATION where COMMNO between 51 and 54",
                                "delete from PROFILEPASSENGER where PROFILE_LINKNO = 5",
                                "delete from PASSENGER where PASSENGERNO in (51, 52)", "delete from PROFILE where PROFILENO = 5"})
            run(QLatin1String(sql));
        MergeQueryFixture::TearDown();
    }

    // The result holds plain pointers to the fixture's connection, environment and login, so a
    // window built from it must be gone before TearDown resets the environment.
    TfmMergeEmail::Sources sources()
    {
        TfmMergeEmail::Sources s;
        s.connection = m_connection.get();
        s.environment = &*environment;
        s.login = &login;
        s.bodies.spellChecking = false;
        // A local copy of the pointer lets the factory capture it by value instead of capturing
        // the fixture.
        TDMAppServerClient *connection = m_connection.get();
        s.createEmail = [connection] { return CreateEmail(TKSEmailClass::SMTP, connection); };
        return s;
    }

    /// Opens the res card's e-mail as the installed service does: the choices read, then the window.
    void openRescardEmail(qint64 profileNo, qint64 rescardNo)
    {
        // The choices object stays in scope until the window call returns, since the name,
        // communications and travelers handed over are all taken from it. Load has to run before
        // any of them is asked for.
        RescardEmailChoices choices(m_connection.get());
        choices.Load(profileNo, rescardNo);
        TfmMergeEmail form(sources());
        form.SetIncludeRescard(true);
        form.ShowMergeToRescardEmailUseDB(choices.ProfileName(), profileNo, choices.Communications(), rescardNo,
                                          choices.Travelers());
    }

    // Members are destroyed in reverse order, so the sandbox, declared first, is there before the
    // other members of this class and outlasts them.
    SettingsSandbox sandbox;
    std::optional<TKSEnvironment> environment;
    TLoginSecurity login;
    RecordingMessagePresenter messages;
};

// The handlers only collect what they see into locals. The checks run after openRescardEmail has
// returned, when both windows have been dealt with.
TEST_F(RescardEmailTest, the_choice_lists_the_clients_addresses_and_the_res_cards_travelers_and_gives_the_marked_ones)
{
    struct Case
    {
        const char *name;
        QStringList marked; // empty: "Select All"
        QStringList recipients;
    };
    // Ed, the primary traveler, comes ticked, so the first case needs two changes: row 1
    // (eve@work) on and row 2 (ed@x) off. The second case only adds row 0, and the third ends with
    // all three rows.
    const Case cases[] = {
        {"one of her own marked instead of the traveler's", {"eve@work"}, {"eve@work"}},
        {"two marked", {"eve@home", "ed@x"}, {"eve@home", "ed@x"}},
        {"Select All", {}, {"eve@home", "eve@work", "ed@x"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList listed;
        QStringList ticked;
        QString caption;
        QStringList walked;
        bool windowShown = false;
        mergeEmailWhenOpen<TfmMergeEmailParamFromProfile>([&](TfmMergeEmailParamFromProfile &choice) {
            caption = choice.windowTitle();
            listed = listedAddresses(choice);
            // The ticks are noted before the code below changes them, so they show the state in
            // which the choice opened.
            for (int row = 0; row < choice.gMergeEmail->rowCount(); ++row) {
                if (choice.IsChecked(row))
                    ticked << listed.at(row);
            }
            if (c.marked.isEmpty()) {
                // A click flips the box, so it is clicked only while unticked; otherwise "Select
                // All" would be taken off again.
                if (!choice.chSelectAll->isChecked())
                    choice.chSelectAll->click();
            } else {
                for (int row = 0; row < choice.gMergeEmail->rowCount(); ++row) {
                    // Toggles just the rows whose state differs from the wanted one. For eve@home
                    // and ed@x, row 0 is switched on while rows 1 and 2 are left as they are.
                    if (choice.IsChecked(row) != c.marked.contains(listed.at(row)))
                        choice.ToggleRow(row);
                }
            }
            // The handler for the next window is set up before OK is clicked, because that click
            // is what brings the window up.
            mergeEmailWhenOpen<TfmMergeEmail>(
                [&](TfmMergeEmail &window) {
                    walked = walkedAddresses(window);
                    window.btnClose->click();
                },
                &windowShown);
            choice.btnOK->click();
        });
        openRescardEmail(5, 700);
        EXPECT_EQ(caption, QStringLiteral("Merge to E-mail from Res Card"));
        EXPECT_EQ(listed, QStringList({"eve@home", "eve@work", "ed@x"})) << "Flo is not on the res card";
        EXPECT_EQ(ticked, QStringList({"ed@x"})) << "the res card's primary traveler comes marked";
        ASSERT_TRUE(windowShown);
        // Duplicates are dropped only in this copy. An address walked twice would pass the
        // comparison of the sorted lists but fail the size check, which uses the untouched walk.
        QStringList sortedWalk = walked;
        sortedWalk.removeDuplicates();
        EXPECT_EQ(sorted(sortedWalk), sorted(c.recipients));
        EXPECT_EQ(walked.size(), c.recipients.size());
        EXPECT_EQ(messages.errors, QStringList());
    }
}

// Only a handler for the e-mail window is set up, none for the choice. Res card 701 belongs to
// profile 2, whose one address is brown@x, so there is nothing to choose between and the count
// reads "1 of 1".
TEST_F(RescardEmailTest, a_client_with_one_address_and_no_traveler_opens_the_window_without_the_choice)
{
    bool windowShown = false;
    QString to;
    QString count;
    mergeEmailWhenOpen<TfmMergeEmail>(
        [&](TfmMergeEmail &window) {
            to = window.edTo->text();
            count = window.lbCount->text();
            window.btnClose->click();
        },
        &windowShown);
    openRescardEmail(2, 701);
    ASSERT_TRUE(windowShown) << "the window itself is the first thing shown";
    EXPECT_EQ(to, QStringLiteral("brown@x"));
    EXPECT_EQ(count, QStringLiteral("1 of 1"));
    EXPECT_EQ(messages.errors, QStringList());
}
