/*
 * Drives the PNR entry dialog through the PNREntryForm calls that add, modify and delete entries.
 * A call that opens the dialog blocks until it closes, so a test first queues its typing and
 * clicks with onNextEntryDialog, then makes the call, and afterwards checks the returned bool, the
 * dataset row or the database. The fixture hands the dialog its GDS settings through a provider
 * that reads the `sources` member, which a test may change before opening the dialog.
 */
#include "features/profiles/ui/tfmpnrentry.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "profiletabhost.h"
#include "ui/recordingmessagepresenter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace pnrentrytest {

/// Runs `act` on the next PNR entry dialog once it shows (the caller then opens it).
void onNextEntryDialog(std::function<void(TfmPNREntry *dialog)> act)
{
    auto *timer = new QTimer;
    // An interval of 0 fires as soon as the event loop is free, so the check runs inside the
    // dialog's own modal loop while the caller is still blocked. The timer polls until such a
    // dialog is active, so whatever `act` captures by reference must live until then.
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto *dialog = qobject_cast<TfmPNREntry *>(QApplication::activeModalWidget())) {
            // Stopped before acting, so that `act` runs once even if it processes events itself.
            timer->stop();
            // The running lambda belongs to this timer's connection, so deletion waits until
            // control is back in the event loop.
            timer->deleteLater();
            act(dialog);
        }
    });
    timer->start();
}

QStringList shownKeys(const TfmPNREntry *dialog)
{
    QStringList keys;
    for (const QPushButton *button : dialog->FBtnList)
        if (button->isVisibleTo(dialog))
            keys << button->text();
    return keys;
}

} // namespace pnrentrytest

using namespace pnrentrytest;

/// Agent profile 100 and corporate profile 101 with traveler 201; GDS settings of two systems.
class PNREntryDialog : public ProfileTabFixture
{
protected:
    void SetUp() override
    {
        ProfileTabFixture::SetUp();
        clear({"PNRENTRY", "PROFILEPASSENGER", "PASSENGER", "PROFILE"});
        seedProfile(100, "A", "AGENT");
        seedProfile(101, "C", "ACME");
        run("insert into PASSENGER (PASSENGERNO, NAME, AGENCY_LINKNO) values (201, 'Lee/Ann', 1)");
        run("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, AGENCY_LINKNO) values (101, 201, 1)");
        FieldDefs defs;
        defs.add(QStringLiteral("CRS"), ftString, 30);
        defs.add(QStringLiteral("SPECIALKEYS"), ftString, 100);
        defs.add(QStringLiteral("FONTNAME"), ftString, 60);
        defs.add(QStringLiteral("FONTSIZE"), ftInteger, 0);
        gds.setFieldDefs(defs);
        gds.createDataSet();
        // "AMADEUS" has to match the user's "Amadeus" regardless of case, "135;164" lacks the
        // closing semicolon, and "42;" gives a single key, the asterisk.
        const char *rows[][2] = {{"AMADEUS", "135;164;"}, {"Galileo", "135;164"}, {"Vivaru Whiz", "42;"}};
        for (const auto &row : rows) {
            gds.append();
            gds.fieldByName(QStringLiteral("CRS")).setAsString(QString::fromLatin1(row[0]));
            gds.fieldByName(QStringLiteral("SPECIALKEYS")).setAsString(QString::fromLatin1(row[1]));
            gds.fieldByName(QStringLiteral("FONTNAME")).setAsString(QStringLiteral("Courier New"));
            gds.fieldByName(QStringLiteral("FONTSIZE")).setAsInteger(11);
            gds.post();
        }
        sources.gdsSettings = &gds;
        sources.userCrs = QStringLiteral("Amadeus");
        // The provider copies `sources` at each call, so a change made after SetUp still counts;
        // the copy keeps pointing at the fixture's `gds`.
        TfmPNREntry::SetSourcesProvider([this] { return sources; });
    }

    void TearDown() override
    {
        // The provider outlives a single test and captures this fixture, so it is replaced before
        // the fixture is destroyed.
        TfmPNREntry::SetSourcesProvider({});
        ProfileTabFixture::TearDown();
    }

    std::unique_ptr<TdmProfileClient> load(qint64 profileNo)
    {
        auto data = CreateClientDM<TdmProfileClient>(m_manager.get());
        data->LoadProfile(profileNo, false);
        return data;
    }

    DataSet gds;
    PNREntrySources sources;
    RecordingMessagePresenter messages;
};

TEST_F(PNREntryDialog, special_keys_come_from_the_gds_settings_each_code_with_its_semicolon)
{
    auto data = load(101);
    QStringList amadeus, galileo, font;
    onNextEntryDialog([&](TfmPNREntry *dialog) {
        EXPECT_EQ(dialog->cbCRS->currentText(), QStringLiteral("Amadeus")) << "the user's GDS";
        amadeus = shownKeys(dialog);
        // The keys follow the combo box at once: 135 ends at its semicolon and stays, 164 has none
        // after it and is dropped. The first button is still the one for 135, which the click
        // below inserts.
        dialog->cbCRS->setCurrentText(QStringLiteral("Galileo"));
        galileo = shownKeys(dialog);
        font << dialog->mEntry->font().family();
        dialog->FBtnList.first()->click();
        EXPECT_EQ(dialog->mEntry->toPlainText(), QString(QChar(0x2021)));
        dialog->reject();
    });
    EXPECT_FALSE(PNREntryForm::AddPNREntry(data->dsProfilePNR(), 101, TPNREntryLevelType::pnrProfile, false));
    EXPECT_EQ(amadeus, (QStringList{QString(QChar(0x2021)), QString(QChar(0x00A4))})) << "135 and 164 in Windows-1252";
    EXPECT_EQ(galileo, QStringList{QString(QChar(0x2021))}) << "a last code without its ';' is not shown";
    EXPECT_EQ(font, QStringList{QStringLiteral("Courier New")});
}

TEST_F(PNREntryDialog, typing_is_upper_case_one_line_and_stops_past_sixty_characters)
{
    auto data = load(101);
    QString held;
    onNextEntryDialog([&](TfmPNREntry *dialog) {
        QTest::keyClicks(dialog->mEntry, QStringLiteral("rm*ab"));
        QTest::keyClick(dialog->mEntry, Qt::Key_Return);
        dialog->mEntry->moveCursor(QTextCursor::End);
        // This line break arrives without a key press, so handling the Return key alone would not
        // stop it. The saved ENTRY must still join RM*AB and CD.
        dialog->mEntry->insertPlainText(QStringLiteral("\n"));
        QTest::keyClicks(dialog->mEntry, QStringLiteral("cd"));
        dialog->edDescription->setText(QStringLiteral("Two lines"));
        dialog->btnOk->click();
    });
    ASSERT_TRUE(PNREntryForm::AddPNREntry(data->dsProfilePNR(), 101, TPNREntryLevelType::pnrProfile, false));
    EXPECT_EQ(data->dsProfilePNR().fieldByName(QStringLiteral("ENTRY")).asString(), QStringLiteral("RM*ABCD"));

    onNextEntryDialog([&](TfmPNREntry *dialog) {
        // setPlainText can put in 61 characters without typing. Starting from 60 instead, y is
        // taken as the 61st character and z is refused, so the last two read XY.
        dialog->mEntry->setPlainText(QString(61, u'X'));
        dialog->mEntry->moveCursor(QTextCursor::End);
        QTest::keyClicks(dialog->mEntry, QStringLiteral("y"));
        QTest::keyClick(dialog->mEntry, Qt::Key_Backspace);
        held = dialog->mEntry->toPlainText();
        dialog->mEntry->setPlainText(QString(60, u'X'));
        dialog->mEntry->moveCursor(QTextCursor::End);
        QTest::keyClicks(dialog->mEntry, QStringLiteral("yz"));
        held += u'|' + dialog->mEntry->toPlainText().right(2);
        dialog->reject();
    });
    PNREntryForm::AddPNREntry(data->dsProfilePNR(), 101, TPNREntryLevelType::pnrProfile, false);
    EXPECT_EQ(held, QString(61, u'X') + QStringLiteral("|XY")) << "61 held: nothing more, not even Backspace";
}

TEST_F(PNREntryDialog, the_level_decides_the_link_the_group_and_the_name_position_switch)
{
    struct Case
    {
        const char *name;
        qint64 profileNo;
        TPNREntryLevelType level;
        // The passenger for a traveler, otherwise the profile; it goes into AddPNREntry and is
        // expected back from the `linked` query.
        qint64 recordNo;
        bool positionShown;
        const char *group;
        const char *linked;
    };
    const Case cases[] = {
        {"an agent", 100, TPNREntryLevelType::pnrAgent, 100, false, "Agent PNR Entry",
         "select PROFILE_LINKNO from PNRENTRY where FIELDGROUP = 'Agent PNR Entry'"},
        {"a profile", 101, TPNREntryLevelType::pnrProfile, 101, false, "Profile PNR Entry",
         "select PROFILE_LINKNO from PNRENTRY where FIELDGROUP = 'Profile PNR Entry'"},
        {"a traveler", 101, TPNREntryLevelType::pnrTraveler, 201, true, "Passenger PNR Entry",
         "select PASSENGER_LINKNO from PNRENTRY where FIELDGROUP = 'Passenger PNR Entry'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto data = load(c.profileNo);
        DataSet &rows = c.level == TPNREntryLevelType::pnrTraveler ? data->dsPassPNR() : data->dsProfilePNR();
        // Starts as the opposite of the expected value, so the check fails if the dialog action
        // never runs.
        bool positionShown = !c.positionShown;
        bool displayForced = false;
        onNextEntryDialog([&](TfmPNREntry *dialog) {
            positionShown = dialog->chAssignPosition->isVisibleTo(dialog);
            dialog->chAssignPosition->setChecked(true);
            // Cleared first, so that finding it checked afterwards comes from clearing Always
            // Move.
            dialog->chDispOnSelScreen->setChecked(false);
            dialog->chAlwaysMove->setChecked(false);
            displayForced = dialog->chDispOnSelScreen->isChecked() && !dialog->chDispOnSelScreen->isEnabled();
            QTest::keyClicks(dialog->mEntry, QStringLiteral("rm test"));
            dialog->btnOk->click();
        });
        ASSERT_TRUE(PNREntryForm::AddPNREntry(rows, c.recordNo, c.level, false));
        // The checks below query the database, so the new dataset row has to be applied first.
        data->ApplyProfileUpdates();
        EXPECT_EQ(positionShown, c.positionShown);
        EXPECT_TRUE(displayForced) << "unchecking Always Move forces Display on";
        EXPECT_EQ(value(QString::fromLatin1(c.linked)).toLongLong(), c.recordNo);
        // Reads N for Always Move, Y for the forced Display, then the GDS and the upper-cased
        // entry. SetUp empties the table and each case writes its own group, so one row matches.
        EXPECT_EQ(value(QStringLiteral("select ALWAYSMOVE || DISPLAYONSCREEN || CRS || ENTRY from PNRENTRY where "
                                       "FIELDGROUP = '%1'")
                            .arg(QLatin1String(c.group)))
                      .toString(),
                  QStringLiteral("NYAmadeusRM TEST"));
    }
}

TEST_F(PNREntryDialog, the_vivaru_edition_offers_vivaru_alone_stored_by_its_long_name)
{
    sources.vivaruEdition = true;
    auto data = load(101);
    QStringList offered, keys;
    onNextEntryDialog([&](TfmPNREntry *dialog) {
        for (int i = 0; i < dialog->cbCRS->count(); ++i)
            offered << dialog->cbCRS->itemText(i);
        keys = shownKeys(dialog);
        dialog->btnOk->click();
    });
    ASSERT_TRUE(PNREntryForm::AddPNREntry(data->dsProfilePNR(), 101, TPNREntryLevelType::pnrProfile, false));
    EXPECT_EQ(offered, QStringList{QStringLiteral("Vivaru")});
    EXPECT_EQ(keys, QStringList{QStringLiteral("*")});
    DataSet &rows = data->dsProfilePNR();
    // The list shows "Vivaru" while the row holds "Vivaru Whiz", the CRS value of the settings row
    // whose code 42 gives the asterisk. Reopening the row turns the long name back into the short
    // one.
    EXPECT_EQ(rows.fieldByName(QStringLiteral("CRS")).asString(), QStringLiteral("Vivaru Whiz"));

    QString reread;
    onNextEntryDialog([&](TfmPNREntry *dialog) {
        reread = dialog->cbCRS->currentText();
        dialog->reject();
    });
    EXPECT_FALSE(PNREntryForm::ModifyPNREntry(rows, 101, TPNREntryLevelType::pnrProfile, false));
    EXPECT_EQ(reread, QStringLiteral("Vivaru"));
}

TEST_F(PNREntryDialog, deleting_asks_and_an_empty_list_opens_and_deletes_nothing)
{
    auto data = load(101);
    DataSet &rows = data->dsProfilePNR();
    // No dialog action is queued here: on an empty dataset both calls must return before a dialog
    // or a question appears.
    EXPECT_FALSE(PNREntryForm::ModifyPNREntry(rows, 101, TPNREntryLevelType::pnrProfile, false));
    EXPECT_FALSE(PNREntryForm::DeletePNREntry(rows));
    EXPECT_TRUE(messages.questions.isEmpty());
    onNextEntryDialog([](TfmPNREntry *dialog) { dialog->btnOk->click(); });
    ASSERT_TRUE(PNREntryForm::AddPNREntry(rows, 101, TPNREntryLevelType::pnrProfile, false));
    messages.answer = QMessageBox::No;
    EXPECT_FALSE(PNREntryForm::DeletePNREntry(rows));
    EXPECT_EQ(rows.recordCount(), 1);
    messages.answer = QMessageBox::Yes;
    EXPECT_TRUE(PNREntryForm::DeletePNREntry(rows));
    EXPECT_EQ(rows.recordCount(), 0);
    // Three delete calls give two questions, since the one on the empty list returned without
    // asking.
    EXPECT_EQ(messages.questions, (QStringList{QStringLiteral("Delete PNR Entry?"), QStringLiteral("Delete PNR Entry?")}));
}
