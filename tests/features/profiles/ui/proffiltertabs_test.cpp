/*
 * Drives the traveler, activity and travel history filter frames through their widgets and checks
 * what each frame gives back: its summary lines, its part of the query buffer and its stored
 * CONTROL rows. A test builds a frame, fills controls and then compares these outputs, so a
 * criterion that is shown but not saved, or saved but not read back, makes a comparison fail. The
 * round-trip tests pass one filled frame through buffer, stream and rows and expect the same
 * summary at the end. Lists and logins come from a session cache, which has to exist before a
 * frame that reads it is created and be released after that frame. The default locale is shared by
 * the whole process, so the fixture sets it before and after each test.
 */
#include "features/activities/ui/tfrproffilteractivity.h"
#include "features/activities/model/activitytabbuffer.h"
#include "features/profiles/ui/tfrproffiltertraveler.h"
#include "features/profiles/ui/tfrproffiltertravhistory.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/query/client/tdmviewsclient.h"
#include "features/reference/client/tdmcitystatezipclient.h"
#include "features/profiles/model/tprofmanagerqueryl3buffer.h"
#include "features/query/ui/tintervalcombobox.h"
#include "features/security/client/tloginsecurity.h"
#include "ui/hyperlabel.h"
#include "ui/tvlprofileedit.h"
#include "ui/velorctl.h"
#include "ui/veloredits.h"
#include "ui/vlcombochecklist.h"

#include "features/settings/client/cachesessionfixture.h"
#include "ui/recordingmessagepresenter.h"

#include "features/query/ui/viewrowsfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>

#include <functional>
#include <memory>

namespace {

// The rule that follows the "***" heading of a summary. The golden lists compare whole strings, so
// the two leading spaces and the number of underscores count.
const QString Line = QStringLiteral("  ______________________________________________");

/// A frame as the profile manager's level-2 form holds it.
template<typename Frame>
class OnProfileForm : public Frame
{
public:
    // Public and writable, so a test can play another manager's form. A value that matters while
    // the frame is created has to be set before DoOnCreateFrame.
    TManager manager = TManager::mProfile;
    TManager OwnerManagerType() const override { return manager; }
};

// Returns a frame whose DoOnCreateFrame has already run with the manager at mProfile. A test that
// needs another manager during creation builds the frame itself, as the login name test does.
template<typename Frame>
std::unique_ptr<OnProfileForm<Frame>> makeFrame()
{
    auto frame = std::make_unique<OnProfileForm<Frame>>();
    frame->DoOnCreateFrame();
    return frame;
}

QStringList summary(TfrBaseFilter &frame)
{
    QStringList lines;
    frame.FiltersToStrings(lines);
    return lines;
}

// Adds locale handling and two helpers to the rows fixture, which supplies the SQL runner, the
// cache and the store-and-reload step used below.
class ProfFilterTabsTest : public ViewRowsFixture
{
protected:
    void SetUp() override
    {
        ViewRowsFixture::SetUp();
        // Month names, dates and amounts are formatted by locale, so the expected texts hold only
        // under a fixed one.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override
    {
        // The cache is dropped while the base fixture is still set up. The locale is set again
        // because one test switches the process to German, which would otherwise reach the tests
        // after it.
        m_cache.reset();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ViewRowsFixture::TearDown();
    }

    // Walks the rows once to gather the control names, which are stored in upper case, such as
    // CBREMINDERTYPE. It then goes back to the first row, so the caller can still read the set
    // from its start.
    static QStringList rowNames(DataSet &rows)
    {
        QStringList names;
        for (rows.first(); !rows.eof(); rows.next())
            names << rows.fieldByName("CONTROLNAME").asString();
        rows.first();
        return names;
    }

    /**
     * The whole way of a filter: the filled frame into a query buffer, the buffer through its stream into a
     * second one, that one into a fresh frame, whose CONTROL rows are stored and read into a third frame.
     * Answers the third frame; `buffer` receives the streamed buffer.
     */
    template<typename Frame>
    std::unique_ptr<OnProfileForm<Frame>> roundTrip(OnProfileForm<Frame> &filled, TProfManagerQueryL3Buffer &buffer,
                                                    const std::function<void(Frame &)> &prepare = {})
    {
        TProfManagerQueryL3Buffer first;
        filled.SaveToBuffer(first);
        // Loading from the stream, not from `first`, means that a field missing from either side
        // of the streaming is lost here and shows up in the comparison below.
        buffer.LoadFromStream(first.SaveToStream());
        auto fromBuffer = makeFrame<Frame>();
        // `prepare` runs before the load, so that what a frame needs from outside, such as the
        // list of profile types, is in place when the values arrive. The third frame gets the same
        // treatment.
        if (prepare)
            prepare(*fromBuffer);
        fromBuffer->LoadFromBuffer(buffer);
        // Checks the buffer leg by itself, so that a failure here can be told from one in the
        // stored rows, which the caller sees in the returned frame.
        EXPECT_EQ(summary(*fromBuffer), summary(filled));
        DataSet &rows = storeAndReload(*fromBuffer);
        auto fromRows = makeFrame<Frame>();
        if (prepare)
            prepare(*fromRows);
        // The reader has to use up exactly the rows its own frame wrote. A row left over would
        // mean that writing and reading disagree about the set of controls, hence the check for
        // the end of the data.
        fromRows->ReadControlsFromDataSet(rows);
        EXPECT_TRUE(rows.eof());
        return fromRows;
    }

};

// ---- traveler/contact

TEST_F(ProfFilterTabsTest, TravelerCriteriaComeBackThroughBufferStreamAndStoredRows)
{
    auto frame = makeFrame<TfrProfFilterTraveler>();
    frame->cbRelationship->setEditText(QStringLiteral("Spouse"));
    frame->edTravelerFirstName->setText(QStringLiteral("Ann"));
    // Position 0 is the empty month, so position 3 is March.
    frame->cbTravelerMonth1->setCurrentIndex(3);
    frame->edTravelerDay1->setText(QStringLiteral("5"));
    frame->edTravelerYear1->setText(QStringLiteral("1970"));
    // Only the year is filled on the upper side, so the summary shows a complete date on the left,
    // "MARCH 5, 1970", and the bare "1980" on the right.
    frame->edTravelerYear2->setText(QStringLiteral("1980"));
    frame->cbGender->setCurrentIndex(2);
    frame->edTravelerID->setText(QStringLiteral("A7"));
    frame->cbTravelerType1->setCurrentIndex(1);
    frame->edTravelerEntry1->setText(QStringLiteral("+1 (212) 555"));
    frame->edPassportNo->setText(QStringLiteral("X12"));
    frame->chTravAddrInvalid->setChecked(true);
    frame->cbTravAddrMarkPermit->setCurrentIndex(2);

    // The lines come in the frame's own order, not in the order the controls were set above: the
    // address permission and "Invalid" stand before the communication, though they were set last.
    const QStringList golden{
        QStringLiteral("***  Traveler/Contact") + Line,
        QStringLiteral("Relationship/Position Starts With \"Spouse\""),
        QStringLiteral("First Name Starts With \"Ann\""),
        QStringLiteral("Birth Date Between \"MARCH 5, 1970\" And \"1980\""),
        QStringLiteral("Gender Is Equal to Female"),
        QStringLiteral("Associate ID Starts With \"A7\""),
        QStringLiteral("Marketing Permission = No  (not checked)"),
        QStringLiteral("   Invalid"),
        QStringLiteral("Communication Type Is Equal to Phone"),
        QStringLiteral("Communications Entry Starts With \"+1 (212) 555\""),
        QStringLiteral("Passport Number Starts With \"X12\""),
        QString(),
    };
    EXPECT_EQ(summary(*frame), golden);
    EXPECT_TRUE(frame->CheckTravFilters());

    TProfManagerQueryL3Buffer buffer;
    auto back = roundTrip(*frame, buffer);
    const TTravelerTabBuffer2 &tab = buffer.tabTravelers();
    // The main filter type is 1 for a tab that holds criteria and 0 for an empty one, as the test
    // of empty frames shows.
    EXPECT_EQ(tab.cbMainFilterType.value, 1);
    // The buffer keeps the position in the combo box, here 1, and not the communication type
    // behind it, which is 2 for phone. The last check of this test reads that type from the item's
    // data.
    EXPECT_EQ(tab.cbTravelerType1.value, 1);
    EXPECT_EQ(tab.fbTravelerType1.op, foEqual);
    EXPECT_EQ(tab.fbTravelerFirstName.op, foStartsWith);
    EXPECT_EQ(tab.cbTravelerMonth1.value, 3);
    EXPECT_EQ(tab.edTravelerDay1.text, QStringLiteral("5"));
    EXPECT_EQ(tab.cbTravelerGender.value, 2);
    EXPECT_EQ(summary(*back), golden);
    EXPECT_EQ(back->cbTravelerType1->currentData().toInt(), 2); // phone is communication type 2
}

// The three frames save into one buffer in turn, each into its own tab. Besides giving no lines
// and no rows, an empty frame must leave its operators at foNoOp and its main filter type at 0.
TEST_F(ProfFilterTabsTest, AnEmptyFrameWritesNoRowAndNoSummary)
{
    auto traveler = makeFrame<TfrProfFilterTraveler>();
    auto activity = makeFrame<TfrProfFilterActivity>();
    auto history = makeFrame<TfrProfFilterTravHistory>();
    TProfManagerQueryL3Buffer buffer;
    // The loop goes through the base class, so saving, storing and summarising are called the same
    // way for the three kinds of frame.
    for (TfrBaseFilter *frame : std::initializer_list<TfrBaseFilter *>{traveler.get(), activity.get(), history.get()}) {
        SCOPED_TRACE(frame->objectName().toStdString());
        EXPECT_TRUE(summary(*frame).isEmpty());
        frame->SaveToBuffer(buffer);
        DataSet &rows = storeAndReload(*frame);
        EXPECT_TRUE(rowNames(rows).isEmpty());
    }
    EXPECT_EQ(buffer.tabTravelers().cbMainFilterType.value, 0);
    EXPECT_EQ(buffer.tabTravelers().fbTravelerType1.op, foNoOp);
    EXPECT_EQ(TActivityTabBuffer2::Of(buffer).cbMainFilterType.value, 0);
    EXPECT_EQ(buffer.tabTravelHistory().cbMainFilterType.value, 0);
    EXPECT_FALSE(traveler->CheckTravFilters());
    EXPECT_FALSE(history->CheckIncBooking());
    EXPECT_FALSE(history->CheckIncInvoice());
}

TEST_F(ProfFilterTabsTest, BirthDatePartsFollowTheirMonth)
{
    // Records messages, so that the text shown for a lone day can be compared afterwards.
    RecordingMessagePresenter messages;
    auto frame = makeFrame<TfrProfFilterTraveler>();

    // A day without a month is discarded with a message.
    frame->edTravelerDay1->setText(QStringLiteral("12"));
    // In Qt, setText does not emit editingFinished; only user input does. The test emits the
    // signal itself to stand for leaving the edit.
    emit frame->edTravelerDay1->editingFinished();
    EXPECT_EQ(frame->edTravelerDay1->text(), QString());
    EXPECT_EQ(messages.informations, QStringList{QStringLiteral("Please select a month before entering the day.")});

    // Choosing the empty month again empties that side's day.
    frame->cbTravelerMonth2->setCurrentIndex(4);
    frame->edTravelerDay2->setText(QStringLiteral("9"));
    // With month 4 chosen the day is allowed and has to survive the same signal that emptied the
    // other side.
    emit frame->edTravelerDay2->editingFinished();
    EXPECT_EQ(frame->edTravelerDay2->text(), QStringLiteral("9"));
    frame->cbTravelerMonth2->setCurrentIndex(0);
    EXPECT_EQ(frame->edTravelerDay2->text(), QString());

    // A two-digit year becomes four digits on leaving the edit.
    frame->edTravelerYear1->setText(QStringLiteral("70"));
    emit frame->edTravelerYear1->editingFinished();
    // The century is left open: the test asks only for four digits that end in the two typed, such
    // as 1970 or 2070.
    EXPECT_EQ(frame->edTravelerYear1->text().size(), 4);
    EXPECT_TRUE(frame->edTravelerYear1->text().endsWith(QStringLiteral("70")));

    // A month alone is the lower bound.
    frame->edTravelerYear1->clear();
    frame->cbTravelerMonth1->setCurrentIndex(3);
    // By now the first side has lost its day and year and the second side its month and day. March
    // is the only part left, so the line names a single bound instead of a range.
    EXPECT_EQ(summary(*frame).value(1), QStringLiteral("Birth Date Greater than or Equal to \"MARCH\""));
}

TEST_F(ProfFilterTabsTest, AKnownZipFillsCityStateAndCountry)
{
    // The table is emptied first, so that 101 is free and 99999 is sure to be unknown. The cache
    // is made after the insert and so can load the new row.
    run("delete from CITYSTATEZIP");
    run("insert into CITYSTATEZIP (CITYSTATEZIPNO, ZIP, CITY, STATE, COUNTRY) values (101, '10001', 'New York', "
        "'NY', 'USA')");
    m_cache = makeCache();
    auto frame = makeFrame<TfrProfFilterTraveler>();
    EXPECT_GE(frame->edTravZip->findText(QStringLiteral("10001")), 0); // the zip list of the cache

    // A city that does not belong to either zip is typed first. It shows that the unknown zip
    // leaves the field alone and that the known one replaces what was typed.
    frame->edTravCity->setEditText(QStringLiteral("Boston"));
    frame->edTravZip->setEditText(QStringLiteral("99999"));
    EXPECT_EQ(frame->edTravCity->currentText(), QStringLiteral("Boston")); // unknown: left as it was
    frame->edTravZip->setEditText(QStringLiteral("10001"));
    EXPECT_EQ(frame->edTravCity->currentText(), QStringLiteral("New York"));
    EXPECT_EQ(frame->edTravState->currentText(), QStringLiteral("NY"));
    EXPECT_EQ(frame->edTravCountry->text(), QStringLiteral("USA"));
    // The frame goes before the cache its lists come from.
    frame.reset();
    m_cache.reset();
}

TEST_F(ProfFilterTabsTest, TheListCaptionsOpenTheListsControllerAndTheirReturnReloadsTheLists)
{
    run("delete from CITYSTATEZIP");
    run("insert into CITYSTATEZIP (CITYSTATEZIPNO, ZIP, CITY, STATE, COUNTRY) values (101, '10001', 'New York', "
        "'NY', 'USA')");
    // Relationships (10) and positions (9) in the order they were entered, one in both.
    run("delete from KSPLOOKUPITEM");
    // Items are deleted before the categories, since they refer to them through
    // KSPLOOKUPCAT_LINKNO.
    run("delete from KSPLOOKUPCAT");
    // Each text holds only the columns that differ. Its closing bracket is replaced by the
    // remaining values, so "(10, 'Relationship')" becomes "(10, 'Relationship', 40, 'N', 1)".
    for (const char *category : {"(10, 'Relationship')", "(9, 'Position')"})
        run(QStringLiteral("insert into KSPLOOKUPCAT (KSPLOOKUPCATNO, DESCRIPTION, MAXLEN, ISFREEFLOW, AGENCY_LINKNO) "
                           "values ")
            + QString::fromLatin1(category).replace(u')', QStringLiteral(", 40, 'N', 1)")));
    // Built the same way: "(9901, 'Spouse', 10)" turns into "(9901, 'Spouse', 10, 1)". 'Spouse' is
    // entered under both categories, and 'child' in lower case, to test merging and sorting.
    for (const char *item : {"(9901, 'Spouse', 10)", "(9902, 'child', 10)", "(9903, 'Manager', 9)",
                             "(9904, 'Assistant', 9)", "(9905, 'Spouse', 9)"})
        run(QStringLiteral("insert into KSPLOOKUPITEM (KSPLOOKUPITEMNO, ITEMVALUE, KSPLOOKUPCAT_LINKNO, AGENCY_LINKNO) "
                           "values ")
            + QString::fromLatin1(item).replace(u')', QStringLiteral(", 1)")));
    m_cache = makeCache();
    // The cache is given a pointer to this local controller. The frame and the cache are therefore
    // released at the end of the test, before the controller leaves scope.
    THyperControler lists;
    m_cache->SethcUserDefine(&lists);
    QList<qint32> opened;
    // Notes the BufferID of the caption that was clicked, which tells the lists editor which list
    // to open.
    lists.SetOnMasterLabelClick([&opened](THyperLabel *sender, QStringList &, bool &) { opened << sender->BufferID(); });
    auto frame = makeFrame<TfrProfFilterTraveler>();
    for (THyperLabel *caption : {frame->hlRelPos, frame->hlTitle, frame->lbCitizenship, frame->lbCountryOrigin,
                                 frame->lbIssuingCity, frame->hlZipCode, frame->hlCity, frame->hlState}) {
        SCOPED_TRACE(caption->objectName().toStdString());
        EXPECT_EQ(caption->MasterControler(), &lists);
    }
    frame->lbIssuingCity->Click();
    EXPECT_EQ(opened, QList<qint32>{41}) << "the issuing cities' list";

    QStringList relationships;
    for (int i = 0; i < frame->cbRelationship->count(); ++i)
        relationships << frame->cbRelationship->itemText(i);
    // Five items give four lines because 'Spouse' is listed once. 'child' stands between
    // 'Assistant' and 'Manager', so the order ignores case; by character code it would come last.
    EXPECT_EQ(relationships, (QStringList{QStringLiteral("Assistant"), QStringLiteral("child"),
                                          QStringLiteral("Manager"), QStringLiteral("Spouse")}))
        << "one sorted list of relationships and positions";

    // The lists editor added a place: coming back from it, the zip, city and state lists hold it, and
    // what the user typed stays, with no zip looked up and no filter change.
    run("insert into CITYSTATEZIP (CITYSTATEZIPNO, ZIP, CITY, STATE, COUNTRY) values (102, '60601', 'Chicago', "
        "'IL', 'USA')");
    // Refreshes the client's data only. The frame still shows its old list, as the search for
    // 60601 confirms before the return handler is called.
    m_cache->dmCityStateZip().LoadCityStateZips();
    frame->edTravCity->setEditText(QStringLiteral("Bost"));
    // Clears the mark that typing the city may have left, so that the check at the end sees only
    // what the reload itself does.
    frame->SetFilterChanged(false);
    EXPECT_EQ(frame->edTravZip->findText(QStringLiteral("60601")), -1);
    QStringList buffer;
    // Calls the caption's return handler directly, as happens when the user comes back from the
    // lists editor. Its one call has to refill the zip, city and state lists together.
    frame->hlZipCode->OnMasterReturn()(frame->hlZipCode, buffer);
    EXPECT_GE(frame->edTravZip->findText(QStringLiteral("60601")), 0);
    EXPECT_GE(frame->edTravCity->findText(QStringLiteral("Chicago")), 0);
    EXPECT_GE(frame->edTravState->findText(QStringLiteral("IL")), 0);
    // "Bost" is an unfinished entry that matches no place, so refilling the list must neither
    // complete it nor clear it.
    EXPECT_EQ(frame->edTravCity->currentText(), QStringLiteral("Bost"));
    EXPECT_FALSE(frame->FilterChanged());
    frame.reset();
    m_cache.reset();
}

// ---- activities

TEST_F(ProfFilterTabsTest, ActivityCriteriaComeBackThroughBufferStreamAndStoredRows)
{
    auto frame = makeFrame<TfrProfFilterActivity>();
    frame->chReminder->setChecked(true);
    frame->cbCompleted->setCurrentIndex(1);
    frame->deCompletedDateFrom->SetDate(QDate(2026, 1, 2));
    frame->deFromActDate->SetDate(QDate(2026, 3, 1));
    frame->chTimeless->setChecked(true);
    frame->cbUserName->setEditText(QStringLiteral("ANN"));
    frame->cbPriority->setCurrentIndex(1);
    frame->cbDescription->setEditText(QStringLiteral("Call"));
    frame->chSetAlarm->setChecked(true);
    // The date texts are taken from the edits, so the golden lines do not depend on how the edit
    // formats a date.
    const QString completed = frame->deCompletedDateFrom->text();
    const QString actDate = frame->deFromActDate->text();

    const QStringList golden{
        QStringLiteral("***  Activities") + Line,
        QStringLiteral("Reminders (Completed/Responded) Completed/Responded Date Greater than or Equal to \"%1\"")
            .arg(completed),
        QStringLiteral("Activity Date Greater than or Equal to \"%1\"").arg(actDate),
        QStringLiteral("To Do (Timeless)"),
        QStringLiteral("Login Name=\"ANN\""),
        QStringLiteral("Priority=High"),
        QStringLiteral("Subject Starts With \"Call\""),
        QStringLiteral("Alarm Set"),
        QString(),
    };
    EXPECT_EQ(summary(*frame), golden);

    TProfManagerQueryL3Buffer buffer;
    auto back = roundTrip(*frame, buffer);
    // A cast to a reference throws std::bad_cast when the object has another type, so a buffer
    // with the wrong kind of activity tab fails the test at this point.
    const auto &tab = dynamic_cast<const TActivityTabBuffer2 &>(buffer.tabActivity());
    EXPECT_EQ(tab.cbActivityType.value, 1);
    EXPECT_EQ(tab.cbCompleted.value, 1);
    EXPECT_EQ(tab.fbUserName.op, foEqual);
    // Position 1 of the combo box is High, and it arrives in the buffer as entry 0 of a list of
    // checks. The two are therefore one apart.
    EXPECT_TRUE(tab.cbPriority.checked.value(0));
    EXPECT_EQ(tab.cbTimeless.value, 1);
    EXPECT_EQ(tab.cbAlarmSet.value, 1);
    EXPECT_EQ(summary(*back), golden);
}

TEST_F(ProfFilterTabsTest, ActivityTypesDecideWhichCriteriaCount)
{
    // The first three members are the boxes to check; the others are the results expected from
    // them. The type number is 1 for reminders, 2 for notes and 3 for mailers, and 0 for no type
    // as well as for several. `typeLine` is null when the summary has no line for the type.
    struct Case
    {
        bool reminder, notes, mailer;
        int activityType;
        bool reminderControls, mailerControls, completion;
        const char *typeLine;
    };
    // With no type chosen the reminder and mailer controls are both offered, but not the
    // completion choice. Reminders and mailers together also give type 0, yet they do offer
    // completion.
    const Case cases[] = {
        {true, false, false, 1, true, false, true, "Reminders"},
        {false, true, false, 2, false, false, false, "Notes"},
        {false, false, true, 3, false, true, true, "Mailers"},
        {true, false, true, 0, true, true, true, "Reminders, Mailers"},
        {false, false, false, 0, true, true, false, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typeLine ? c.typeLine : "no type");
        auto frame = makeFrame<TfrProfFilterActivity>();
        // Both criteria are filled before a type is chosen. For notes both are then hidden, and
        // the checks below show that neither reaches the summary, the buffer or the rows.
        frame->cbReminderType->setEditText(QStringLiteral("Call"));
        frame->edMailerID->setEditText(QStringLiteral("M1"));
        frame->chReminder->setChecked(c.reminder);
        frame->chNotes->setChecked(c.notes);
        frame->chMailer->setChecked(c.mailer);
        // The frame is never shown, so isVisible would be false for each control. isHidden tells
        // whether the control itself was hidden.
        EXPECT_EQ(!frame->cbReminderType->isHidden(), c.reminderControls);
        EXPECT_EQ(!frame->cbPriority->isHidden(), c.reminderControls);
        EXPECT_EQ(!frame->edMailerID->isHidden(), c.mailerControls);
        EXPECT_EQ(!frame->cbCompleted->isHidden(), c.completion);

        const QStringList lines = summary(*frame);
        EXPECT_EQ(lines.value(1), c.typeLine ? QLatin1String(c.typeLine)
                                             : QStringLiteral("Reminder Type Starts With \"Call\""));
        EXPECT_EQ(lines.contains(QStringLiteral("Reminder Type Starts With \"Call\"")), c.reminderControls);
        EXPECT_EQ(lines.contains(QStringLiteral("Mailer ID Starts With \"M1\"")), c.mailerControls);

        TProfManagerQueryL3Buffer buffer;
        frame->SaveToBuffer(buffer);
        EXPECT_EQ(TActivityTabBuffer2::Of(buffer).cbActivityType.value, c.activityType);
        EXPECT_EQ(TActivityTabBuffer2::Of(buffer).fbMailerID.op, c.mailerControls ? foStartsWith : foNoOp);
        const QStringList names = rowNames(storeAndReload(*frame));
        EXPECT_EQ(names.contains(QStringLiteral("CBREMINDERTYPE")), c.reminderControls);
        EXPECT_EQ(names.contains(QStringLiteral("EDMAILERID")), c.mailerControls);
    }
}

TEST_F(ProfFilterTabsTest, CompletedDatesGoWithTheCompletedChoice)
{
    auto frame = makeFrame<TfrProfFilterActivity>();
    // The completion choice is offered for reminders and mailers only, so one of them has to be
    // checked first.
    frame->chMailer->setChecked(true);
    frame->cbCompleted->setCurrentIndex(1);
    EXPECT_FALSE(frame->deCompletedDateFrom->isHidden());
    frame->deCompletedDateTo->SetDate(QDate(2026, 2, 1));
    // Position 2 means not completed, where a completion date has no sense: the dates are hidden
    // and the one entered is cleared, so it cannot return later as a forgotten criterion.
    frame->cbCompleted->setCurrentIndex(2);
    EXPECT_TRUE(frame->deCompletedDateFrom->isHidden());
    EXPECT_EQ(frame->deCompletedDateTo->text(), QString());
    // The trailing space belongs to the line; for the completed choice the date condition follows
    // it.
    EXPECT_EQ(summary(*frame).value(1), QStringLiteral("Mailers (Not Completed/Not Responded) "));
    // With the last type gone the choice is not merely hidden but set back to its empty position.
    frame->chMailer->setChecked(false);
    EXPECT_TRUE(frame->cbCompleted->isHidden());
    EXPECT_EQ(frame->cbCompleted->currentIndex(), 0);
}

TEST_F(ProfFilterTabsTest, AUserLimitedToHisOwnActivitiesHasHisLoginNameFixedOnTheActivityForm)
{
    // The name is locked only if three things hold together: the login is limited to its own
    // activities, the form belongs to the activity manager, and the login is not SYSDBA. The first
    // case meets them; each of the others changes one.
    struct Case
    {
        const char *login;
        int ownOnly;
        TManager manager;
        bool locked;
    };
    const Case cases[] = {
        {"ANN", 1, TManager::mActivity, true},
        {"ANN", 1, TManager::mProfile, false},
        {"SYSDBA", 1, TManager::mActivity, false},
        {"ANN", 0, TManager::mActivity, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.login) + " " + std::to_string(c.ownOnly) + " " + std::to_string(int(c.manager)));
        m_cache.reset();
        // Replaces the loader of the login item, so each case gets a cache with its own user. The
        // lambda refers to the case, which outlives the cache because the array lasts for the
        // whole test.
        m_cache = makeCache({{TKSCache::Item::MyLogin, [&c] {
                                  auto login = std::make_unique<TLoginSecurity>();
                                  login->SetLoginName(QLatin1String(c.login));
                                  login->SetViewOwnActivitiesOnly(c.ownOnly);
                                  return TKSCache::made<TLoginSecurity>(std::move(login));
                              }}});
        // Built by hand, since the manager has to be known when DoOnCreateFrame decides about the
        // lock.
        OnProfileForm<TfrProfFilterActivity> frame;
        frame.manager = c.manager;
        frame.DoOnCreateFrame();
        EXPECT_EQ(!frame.cbUserName->isEnabled(), c.locked);
        if (c.locked) {
            EXPECT_EQ(frame.cbUserName->currentText(), QLatin1String(c.login));
        }
        // Resetting empties criteria but must not open a locked name.
        frame.ResetFrame();
        EXPECT_EQ(!frame.cbUserName->isEnabled(), c.locked);

        // Private activities are the login's own, except for SYSDBA.
        frame.chPrivate->setChecked(true);
        const bool sysdba = QLatin1String(c.login) == QLatin1String("SYSDBA");
        EXPECT_EQ(frame.cbUserName->isEnabled(), sysdba);
        // Unchecking returns to the state the case started with. For ANN on the profile form the
        // name is disabled while the box is checked and enabled again here.
        frame.chPrivate->setChecked(false);
        EXPECT_EQ(!frame.cbUserName->isEnabled(), c.locked);
    }
    m_cache.reset();
}

// ---- travel history

TEST_F(ProfFilterTabsTest, TravelHistoryCriteriaComeBackThroughBufferStreamAndStoredRows)
{
    // Belongs to the test and is only lent to the frames. It is declared before them and so
    // destroyed after them.
    TVLComboCheckList profileTypes;
    profileTypes.SetItems({QStringLiteral("Leisure"), QStringLiteral("Corporate"), QStringLiteral("Vendor")});
    profileTypes.SetChecked(0, true);
    const auto prepare = [&](TfrProfFilterTravHistory &f) { f.SetccProfileType(&profileTypes); };

    auto frame = makeFrame<TfrProfFilterTravHistory>();
    prepare(*frame);
    frame->ccTravCats->SetChecked(0, true);
    frame->ccTravCats->SetChecked(1, true);
    frame->deTotalFareFrom->setText(QStringLiteral("100.50"));
    frame->edTicketNo->setText(QStringLiteral("0012"));
    frame->chAllPassengers->setChecked(true);
    frame->edInvoiceNo->setText(QStringLiteral("77"));
    frame->ccInvStatus->SetChecked(0, true);
    // SetValue takes hundredths: 2000 is 20.00, and the 500000 set below is read from the buffer
    // as 5000.
    frame->deInvTotCommTo->SetValue(2000);
    // Position 1 is commission, which changes the title of the group for single totals and the
    // wording of the summary line.
    frame->cbTotalType->setCurrentIndex(1);
    frame->deClientSalesTotalFrom->SetValue(100000);
    frame->deClientSalesTotalTo->SetValue(500000);
    frame->deCSDepartFrom->SetDate(QDate(2026, 1, 1));
    frame->neTopX->setText(QStringLiteral("10"));
    // Choosing all travelers hides the passenger edit. In the buffer this becomes foIsNotBlank on
    // the passenger instead of a name to compare.
    EXPECT_TRUE(frame->edPassenger->isHidden());
    EXPECT_FALSE(frame->gbClientSales->isHidden());
    EXPECT_FALSE(frame->gbSalesTotalONLY->isHidden());
    EXPECT_EQ(frame->gbSalesTotalONLY->title(), QStringLiteral("Commission Total for ONLY:"));
    EXPECT_TRUE(frame->CheckIncBooking());
    EXPECT_TRUE(frame->CheckIncInvoice());

    const QStringList golden{
        QStringLiteral("***  Travel History") + Line,
        QStringLiteral("Travel Categories Is Equal to ") + frame->ccTravCats->text(),
        QStringLiteral("Total Fare Greater than or Equal to ") + frame->deTotalFareFrom->text(),
        QStringLiteral("Ticket Number Starts With \"0012\""),
        QStringLiteral("All Travelers"),
        QStringLiteral("Invoice No. Is Equal to 77"),
        QStringLiteral("Invoice Status Is Equal to ") + frame->ccInvStatus->text(),
        QStringLiteral("Invoice Total Commission Less than or Equal to ") + frame->deInvTotCommTo->text(),
        QStringLiteral("Client Totals:Total Commission Between %1 And %2 FOR ONLY (Booking Depart Dates Greater "
                       "than or Equal to \"%3\")")
            .arg(frame->deClientSalesTotalFrom->text(), frame->deClientSalesTotalTo->text(),
                 frame->deCSDepartFrom->text()),
        QStringLiteral("Top X Client Sales (X=10)"),
        QString(),
    };
    EXPECT_EQ(summary(*frame), golden);

    TProfManagerQueryL3Buffer buffer;
    // The frame type is written out because it cannot be deduced from a lambda passed as a
    // std::function; the calls without `prepare` do not need it.
    auto back = roundTrip<TfrProfFilterTravHistory>(*frame, buffer, prepare);
    const TTravelHistoryTabBuffer2 &tab = buffer.tabTravelHistory();
    EXPECT_EQ(tab.fbPassenger.op, foIsNotBlank);
    // The operator is foEqual although the summary says "Greater than or Equal to": that wording
    // belongs to a range with only its lower end filled.
    EXPECT_EQ(tab.fbTotalFare.op, foEqual);
    EXPECT_EQ(tab.deTotalFareFrom.Amount(), 100.5);
    EXPECT_EQ(tab.cbTotalType.value, 1);
    EXPECT_EQ(tab.deClientSalesTotalTo.Amount(), 5000);
    EXPECT_EQ(tab.neTopX.text, QStringLiteral("10"));
    EXPECT_EQ(tab.fbInvoiceNo.op, foEqual);
    EXPECT_EQ(summary(*back), golden);
    EXPECT_TRUE(back->edPassenger->isHidden());
}

TEST_F(ProfFilterTabsTest, AmountsTypedUnderAGermanLocaleReachTheBufferExactly)
{
    // Set before the frame is created. In German the point groups thousands and the comma starts
    // the decimals, so "1.234,50" is 1234.5.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto frame = makeFrame<TfrProfFilterTravHistory>();
    frame->deTotalFareFrom->setText(QStringLiteral("1.234,50"));
    frame->deInvTotalFareTo->setText(QStringLiteral("0,05"));
    TProfManagerQueryL3Buffer buffer;
    frame->SaveToBuffer(buffer);
    const TTravelHistoryTabBuffer2 &tab = buffer.tabTravelHistory();
    // The buffer's text drops the grouping point but keeps the decimal comma, and Amount still
    // reads it as 1234.5.
    EXPECT_EQ(tab.deTotalFareFrom.text, QStringLiteral("1234,50"));
    EXPECT_EQ(tab.deTotalFareFrom.Amount(), 1234.5);
    EXPECT_EQ(tab.deInvTotalFareTo.text, QStringLiteral("0,05"));

    auto back = makeFrame<TfrProfFilterTravHistory>();
    back->LoadFromBuffer(buffer);
    // Read back under the same locale, in hundredths: 1234,50 is 123450 and 0,05 is 5. A comma
    // that was dropped or misread would show as a different number.
    EXPECT_EQ(back->deTotalFareFrom->Value(), 123450);
    EXPECT_EQ(back->deInvTotalFareTo->Value(), 5);
}

TEST_F(ProfFilterTabsTest, ClientSalesFollowTheManagerAndTheProfileTypes)
{
    TVLComboCheckList profileTypes;
    profileTypes.SetItems({QStringLiteral("Leisure"), QStringLiteral("Corporate"), QStringLiteral("Vendor")});
    auto frame = makeFrame<TfrProfFilterTravHistory>();
    EXPECT_TRUE(frame->gbClientSales->isHidden()); // no profile types yet
    frame->SetccProfileType(&profileTypes);
    EXPECT_FALSE(frame->gbClientSales->isHidden()); // nothing checked
    profileTypes.SetChecked(2, true);
    // The test calls the refresh itself after changing the checks. Client sales are hidden only
    // while vendors are the sole checked type; adding Corporate brings them back.
    frame->RefreshClientSales();
    EXPECT_TRUE(frame->gbClientSales->isHidden()); // vendors only
    profileTypes.SetChecked(1, true);
    frame->RefreshClientSales();
    EXPECT_FALSE(frame->gbClientSales->isHidden());

    // Amounts without a total type come back as sales.
    TProfManagerQueryL3Buffer buffer;
    // Only the amount is filled and the total type keeps its default, so the frame has to choose
    // one on loading.
    buffer.tabTravelHistory().deClientSalesTotalFrom.text = QStringLiteral("1000.00");
    frame->LoadFromBuffer(buffer);
    EXPECT_EQ(frame->cbTotalType->currentText(), QStringLiteral("Sales"));
    EXPECT_EQ(summary(*frame).value(1), QStringLiteral("Client Totals:Total Sales Greater than or Equal to ")
                                            + frame->deClientSalesTotalFrom->text());

    // On another manager's form the group stays hidden and loaded client sales are dropped.
    auto activityForm = makeFrame<TfrProfFilterTravHistory>();
    // The manager is changed after creation but before the profile types are handed over.
    // Corporate is still checked, so only the manager can be what hides the group.
    activityForm->manager = TManager::mActivity;
    activityForm->SetccProfileType(&profileTypes);
    EXPECT_TRUE(activityForm->gbClientSales->isHidden());
    activityForm->LoadFromBuffer(buffer);
    EXPECT_EQ(activityForm->deClientSalesTotalFrom->text(), QString());
    EXPECT_TRUE(summary(*activityForm).isEmpty());
}

TEST_F(ProfFilterTabsTest, InvoiceAndProfileChecks)
{
    auto frame = makeFrame<TfrProfFilterTravHistory>();
    // The upper end of a range is enough to need invoices, and an invoice criterion alone does not
    // bring in bookings. The top X value does the latter.
    frame->deInvTotCommTo->setText(QStringLiteral("5"));
    EXPECT_TRUE(frame->CheckIncInvoice());
    EXPECT_FALSE(frame->CheckIncBooking());
    frame->deInvTotCommTo->clear();
    frame->neTopX->setText(QStringLiteral("3"));
    EXPECT_TRUE(frame->CheckIncBooking());

    // Typed names that match no profile are reported with their control.
    frame->cbTravHisAgent->setText(QStringLiteral("Nobody"));
    FilterErrors errors;
    // The agent has a typed name without a profile number. Validation returns the message together
    // with the control, so that the caller knows where the first error is.
    frame->ValidateFrame(errors);
    EXPECT_EQ(errors.lines, QStringList{QStringLiteral("No Matching Agent Profiles Found.")});
    EXPECT_EQ(errors.firstObject, frame->cbTravHisAgent);

    // A cleared profile takes its operator away.
    frame->cbTravHisAgent->SetProfileNameAndNo(QStringLiteral("Smith, Ann"), 5);
    TProfManagerQueryL3Buffer buffer;
    frame->SaveToBuffer(buffer);
    EXPECT_EQ(buffer.tabTravelHistory().fbTravHisAgent.op, foEqual);
    EXPECT_EQ(buffer.tabTravelHistory().cbTravHisAgent.recordNo, 5);
    frame->cbTravHisAgent->SetProfileNo(0);
    // Saves into the buffer that already holds foEqual from the first save. The operator has to be
    // overwritten with foNoOp, not just left unset.
    frame->SaveToBuffer(buffer);
    EXPECT_EQ(buffer.tabTravelHistory().fbTravHisAgent.op, foNoOp);
}

} // namespace
