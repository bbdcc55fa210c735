/*
 * Fills the level-3 traveler filter frame through its own widgets and checks what reaches the
 * query buffer, the buffer's stream, a second frame and finally the SQL result. The widget tests
 * share one path: choose the main filter type, then an operator, then its value, because a later
 * choice can lock or empty what was set before it. Saving turns the widgets into a
 * TProfManagerQueryL3Buffer, and loading goes the other way without counting as a user change. The
 * database tests hand the saved stream to a profile manager module and compare the profile numbers
 * it finds. The last test sets the drop-down lists of this frame beside those of the level-2
 * frame.
 */
#include "features/profiles/ui/tfrl3proffiltertraveler.h"
#include "features/profiles/client/profilecolumntables.h"
#include "features/profiles/client/profilesclientregistration.h"
#include "features/profiles/ui/tfrproffiltertraveler.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/profmanagercollist.h"
#include "features/profiles/server/tdmprofilemanagerserver.h"
#include "features/profiles/model/tprofmanagerqueryl3buffer.h"
#include "features/query/ui/tfieldopbox.h"
#include "ui/opcombochecklist.h"
#include "ui/veloredits.h"

#include "features/settings/client/cachesessionfixture.h"
#include "ui/recordingmessagepresenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Construction alone is not enough for these tests: DoOnCreateFrame is the second step, and it has
// to run before widgets are filled or a buffer is loaded.
std::unique_ptr<TfrL3ProfFilterTraveler> l3TravelerFrame()
{
    auto frame = std::make_unique<TfrL3ProfFilterTraveler>();
    frame->DoOnCreateFrame();
    return frame;
}

/// The frame's criteria through a query buffer and its stream into a fresh frame.
std::unique_ptr<TfrL3ProfFilterTraveler> l3TravelerRoundTrip(TfrL3ProfFilterTraveler &filled, QByteArray &stream)
{
    // Two separate buffers are used so that the second frame can receive nothing except what went
    // through the stream. The bytes are also handed back to the caller, who compares them with a
    // later save.
    TProfManagerQueryL3Buffer first;
    filled.SaveToBuffer(first);
    stream = first.SaveToStream();
    TProfManagerQueryL3Buffer second;
    second.LoadFromStream(stream);
    auto back = l3TravelerFrame();
    back->LoadFromBuffer(second);
    return back;
}

} // namespace

class L3TravelerFrameTest : public ::testing::Test
{
protected:
    // The default locale is process-wide and the month names come from it, so it is fixed before
    // each test. A test that ran earlier under another locale would otherwise change the expected
    // texts.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
};

// Each case fills a frame, sends it through the stream and checks the copy twice: selected widgets
// by hand, then the whole filter by saving it again.
TEST_F(L3TravelerFrameTest, criteria_come_back_through_the_buffer_stream)
{
    struct Case
    {
        const char *name;
        // Index in cbMainFilterType: 0 is no filter, 1 is Does Have, 2 is Does NOT Have.
        int filterType;
        std::function<void(TfrL3ProfFilterTraveler &)> fill;
        std::function<void(TfrL3ProfFilterTraveler &)> check;
    };
    const Case cases[] = {
        {"does have, many operators", 1,
         [](TfrL3ProfFilterTraveler &f) {
             // The operator comes before the value. Under a blank operator the drop-down is
             // disabled, and foInAny is what switches it to the check list that accepts several
             // entries.
             f.fbRelationship->SetFieldOp(foInAny);
             // The quotes keep the comma inside one entry, so this text stands for two
             // relationships, Spouse and "Son, eldest", and not three.
             f.cbRelationship->setText(QStringLiteral("Spouse,\"Son, eldest\""));
             f.fbTravelerFirstName->SetFieldOp(foStartsWith);
             f.edTravelerFirstName->setText(QStringLiteral("Ann"));
             f.fbTravelerGender->SetFieldOp(foEqual);
             f.cbTravelerGender->setCurrentIndex(2);
             f.fbTravelerType1->SetFieldOp(foEqual);
             f.cbTravelerType1->setCurrentIndex(1);
             f.fbTravelerEntry1->SetFieldOp(foContains);
             f.edTravelerEntry1->setText(QStringLiteral("555"));
             f.chTravelerCommPrimary1->setChecked(true);
             f.fbTravelerExpire->SetFieldOp(foEqual); // "Is From" of a date range
             f.deTravelerExpireFrom->SetDate(QDate(2026, 1, 1));
             f.deTravelerExpireTo->SetDate(QDate(2026, 12, 31));
             f.cbPassportPrimary->setCurrentIndex(2);
             f.fbZip->SetFieldOp(foInRange);
             f.edZip->setText(QStringLiteral("10001"));
             f.edZipTo->setText(QStringLiteral("10099"));
             // An operator that needs no value: the edit beside it must come back locked, with the
             // operator alone carrying the criterion.
             f.fbCity->SetFieldOp(foIsNotBlank);
             f.cbTravelerMonth1->setCurrentIndex(3);
             f.edTravelerDay1->setText(QStringLiteral("5"));
             f.edTravelerYear1->setText(QStringLiteral("1970"));
             f.cbAddrMarkPermit->setCurrentIndex(2);
             f.chAddrInvalid->setChecked(true);
         },
         [](TfrL3ProfFilterTraveler &f) {
             EXPECT_EQ(f.cbRelationship->text(), QStringLiteral("Spouse,\"Son, eldest\""));
             // The check-list mode is not set on the loaded frame directly; it has to follow from
             // the loaded foInAny operator.
             EXPECT_EQ(f.cbRelationship->Mode(), TComboCheckMode::ccmCheckListComboBox);
             EXPECT_EQ(f.fbTravelerFirstName->GetFieldOp(), foStartsWith);
             EXPECT_EQ(f.edTravelerFirstName->text(), QStringLiteral("Ann"));
             EXPECT_EQ(f.cbTravelerGender->currentIndex(), 2);
             EXPECT_TRUE(f.cbTravelerGender->isEnabled());
             EXPECT_EQ(f.cbTravelerType1->currentData().toInt(), 2); // phone is communication type 2
             EXPECT_EQ(f.fbTravelerExpire->GetFieldOp(), foEqual);
             EXPECT_EQ(f.deTravelerExpireTo->Date(), QDate(2026, 12, 31));
             EXPECT_EQ(f.cbPassportPrimary->currentIndex(), 2);
             EXPECT_EQ(f.edZipTo->text(), QStringLiteral("10099"));
             // isHidden is asked instead of isVisible because the frame is never shown, and a
             // child of an unshown window is not visible whatever its own state. The upper ZIP
             // field appears here without a call to SetUsEdition, so this also rests on the
             // frame's default edition.
             EXPECT_FALSE(f.edZipTo->isHidden());
             EXPECT_EQ(f.fbCity->GetFieldOp(), foIsNotBlank);
             EXPECT_FALSE(f.edCity->isEnabled());
             EXPECT_EQ(f.edTravelerDay1->text(), QStringLiteral("5"));
             EXPECT_TRUE(f.chAddrInvalid->isChecked());
             EXPECT_FALSE(f.grPassenger->isHidden());
         }},
        {"does NOT have, its own operators", 2,
         [](TfrL3ProfFilterTraveler &f) {
             f.fbTravelerLastName->SetFieldOp(foEqual);
             f.edTravelerLastName->setText(QStringLiteral("Smith"));
             f.fbTravelerCitizenship->SetFieldOp(foIsBlank);
             f.fbTravelerDescription1->SetFieldOp(foContains);
             f.edTravelerDescription1->setText(QStringLiteral("home"));
             f.fbDocIssueDate->SetFieldOp(foIsBlank);
             f.cbPrimaryTraveler->setCurrentIndex(1);
         },
         [](TfrL3ProfFilterTraveler &f) {
             // The data kind decides which operators a box offers, so the loaded main filter type
             // must have switched it to the Does NOT Have kind before the operator is restored.
             EXPECT_EQ(f.fbTravelerLastName->DataKind(), dkString2);
             EXPECT_EQ(f.edTravelerLastName->text(), QStringLiteral("Smith"));
             EXPECT_EQ(f.fbTravelerCitizenship->GetFieldOp(), foIsBlank);
             EXPECT_EQ(f.fbTravelerDescription1->GetFieldOp(), foContains);
             EXPECT_EQ(f.fbDocIssueDate->GetFieldOp(), foIsBlank);
             // Two entries remain for Does NOT Have, the blank one and "Is Primary"; Does Have
             // offers three.
             EXPECT_EQ(f.cbPassportPrimary->count(), 2);
             EXPECT_EQ(f.cbPrimaryTraveler->currentIndex(), 1);
         }},
        {"no filter type", 0, [](TfrL3ProfFilterTraveler &) {},
         [](TfrL3ProfFilterTraveler &f) { EXPECT_TRUE(f.grPassenger->isHidden()); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto frame = l3TravelerFrame();
        // The type is set before the criteria are filled, since switching it exchanges operator
        // lists and can throw away values already entered.
        frame->cbMainFilterType->setCurrentIndex(c.filterType);
        c.fill(*frame);
        QByteArray stream;
        auto back = l3TravelerRoundTrip(*frame, stream);
        EXPECT_EQ(back->cbMainFilterType->currentIndex(), c.filterType);
        c.check(*back);
        // Loading sets many widgets, whose change signals must not mark the filter as edited by
        // the user.
        EXPECT_FALSE(back->FilterChanged()) << "loading is no change";
        TProfManagerQueryL3Buffer again;
        back->SaveToBuffer(again);
        // Comparing whole streams covers fields the check functions never read, such as the birth
        // year or the address permit choice. It cannot notice a field that saving itself leaves
        // out, so a new field still needs its own expectation.
        EXPECT_EQ(again.SaveToStream(), stream) << "the loaded frame stores the same filter";
    }
}

// Looks into the buffer between the two frames, because a round trip would also pass if saving and
// loading shared the same mistake.
TEST_F(L3TravelerFrameTest, the_buffer_holds_the_operators_and_values)
{
    auto frame = l3TravelerFrame();
    frame->cbMainFilterType->setCurrentIndex(1);
    frame->fbRelationship->SetFieldOp(foInAny);
    frame->cbRelationship->setText(QStringLiteral("Spouse,\"Son, eldest\""));
    frame->fbTravelerGender->SetFieldOp(foEqual);
    frame->cbTravelerGender->setCurrentIndex(3);
    TProfManagerQueryL3Buffer buffer;
    frame->SaveToBuffer(buffer);
    const TTravelerTabBuffer2 &tab = buffer.tabTravelers();
    EXPECT_EQ(tab.cbMainFilterType.value, 1);
    EXPECT_EQ(tab.fbRelationship.op, foInAny);
    // Fatal on failure, because the next line reads entry 1 and would run past the end of a
    // shorter list.
    ASSERT_EQ(tab.cbRelationship.entries.size(), 2);
    EXPECT_EQ(tab.cbRelationship.entries.at(1).text, QStringLiteral("Son, eldest"));
    EXPECT_EQ(tab.fbTravelerGender.op, foEqual);
    EXPECT_EQ(tab.cbTravelerGender.value, 3);
    // An operator nobody touched is stored as foNoOp, which is how the buffer tells an unused
    // criterion from a used one.
    EXPECT_EQ(tab.fbTravelerFirstName.op, foNoOp);
}

// Switching from Does Have to Does NOT Have must remove exactly what the new type cannot express
// and keep the rest. The user is told once, when the negative passport choice is lost.
TEST_F(L3TravelerFrameTest, does_not_have_drops_the_choices_it_cannot_take_and_warns_once)
{
    RecordingMessagePresenter messages;
    auto frame = l3TravelerFrame();
    frame->cbMainFilterType->setCurrentIndex(1);
    frame->cbPassportPrimary->setCurrentIndex(2); // "Is NOT Primary"
    frame->fbRelationship->SetFieldOp(foNotInAny);
    frame->cbRelationship->setText(QStringLiteral("Spouse"));
    frame->fbTravelerLastName->SetFieldOp(foStartsWith);
    frame->edTravelerLastName->setText(QStringLiteral("Sm"));

    frame->cbMainFilterType->setCurrentIndex(2);
    // The list shrinks to indexes 0 and 1, so the selected index 2 no longer exists and the choice
    // falls back to the blank entry.
    EXPECT_EQ(frame->cbPassportPrimary->currentIndex(), 0);
    EXPECT_EQ(frame->cbPassportPrimary->count(), 2) << "no \"Is NOT Primary\" for Does NOT Have";
    EXPECT_EQ(messages.informations, QStringList{TfrL3ProfFilterTraveler::ResetFiltersMessage});
    // An operator the Does NOT Have list lacks is blank, and its value goes with it.
    EXPECT_EQ(frame->fbRelationship->GetFieldOp(), foNoOp);
    EXPECT_EQ(frame->cbRelationship->text(), QString());
    // With the operator gone the control also leaves its check-list mode; otherwise a later
    // single-value operator would start with the wrong kind of drop-down.
    EXPECT_EQ(frame->cbRelationship->Mode(), TComboCheckMode::ccmComboBox);
    // foStartsWith is offered by both types, so the operator and its text "Sm" pass through the
    // switch untouched.
    EXPECT_EQ(frame->fbTravelerLastName->GetFieldOp(), foStartsWith);
    EXPECT_EQ(frame->edTravelerLastName->text(), QStringLiteral("Sm"));
    EXPECT_TRUE(frame->FilterChanged());

    // "Is Primary" survives the switch without a word; back on Does Have the negative choice is offered again.
    frame->cbMainFilterType->setCurrentIndex(1);
    frame->cbPassportPrimary->setCurrentIndex(1);
    frame->cbMainFilterType->setCurrentIndex(2);
    EXPECT_EQ(frame->cbPassportPrimary->currentIndex(), 1);
    frame->cbMainFilterType->setCurrentIndex(1);
    EXPECT_EQ(frame->cbPassportPrimary->count(), 3);
    // Still the one message from the first switch: index 1 exists in both lists, so the second
    // switch loses nothing and stays silent.
    EXPECT_EQ(messages.informations.size(), 1);
}

// Follows the value controls from a blank operator to an open one and then to the operators that
// take no value. Locking a control has to empty it as well, or a value the user can no longer
// reach would stay in the filter.
TEST_F(L3TravelerFrameTest, value_controls_follow_their_operator)
{
    auto frame = l3TravelerFrame();
    frame->cbMainFilterType->setCurrentIndex(1);
    // Blank operator: the drop-downs are disabled on their blank entry, the edits read-only.
    EXPECT_FALSE(frame->cbTravelerGender->isEnabled());
    EXPECT_EQ(frame->cbTravelerGender->currentIndex(), 0);
    EXPECT_FALSE(frame->cbTravelerType1->isEnabled());
    EXPECT_TRUE(frame->edTravelerFirstName->isReadOnly());
    EXPECT_FALSE(frame->cbTravelerTitle->isEnabled());

    frame->fbTravelerGender->SetFieldOp(foEqual);
    ASSERT_TRUE(frame->cbTravelerGender->isEnabled());
    frame->cbTravelerGender->setCurrentIndex(2);
    frame->fbTravelerFirstName->SetFieldOp(foStartsWith);
    frame->edTravelerFirstName->setText(QStringLiteral("Ann"));
    frame->fbTravelerTitle->SetFieldOp(foInAny);
    // foInAny takes several values, so the title becomes a check list and "MR,MRS" means two
    // checked entries.
    EXPECT_EQ(frame->cbTravelerTitle->Mode(), TComboCheckMode::ccmCheckListComboBox);
    frame->cbTravelerTitle->setText(QStringLiteral("MR,MRS"));

    struct Step
    {
        const char *name;
        TFieldOpBox *box;
        TFieldOperation op;
        QWidget *control;
        // Widget types differ in how they show emptiness: index 0 for the gender drop-down, an
        // empty text for the others.
        std::function<bool()> empty;
        bool locked;
    };
    // A plain reference for the lambdas below to capture; the frame outlives the steps, so it
    // stays valid while they run.
    TfrL3ProfFilterTraveler &f = *frame;
    const Step steps[] = {
        {"gender under Is BLANK", f.fbTravelerGender, foIsBlank, f.cbTravelerGender,
         [&f] { return f.cbTravelerGender->currentIndex() == 0; }, true},
        {"first name under Is NOT BLANK", f.fbTravelerFirstName, foIsNotBlank, f.edTravelerFirstName,
         [&f] { return f.edTravelerFirstName->text().isEmpty(); }, true},
        {"title back to one value keeps its text", f.fbTravelerTitle, foEqual, f.cbTravelerTitle,
         [&f] { return f.cbTravelerTitle->text().isEmpty(); }, false},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        s.box->SetFieldOp(s.op);
        auto *edit = qobject_cast<QLineEdit *>(s.control);
        // The controls are locked in two ways: drop-downs are disabled, while edits may just be
        // read-only. The cast gives null for anything that is not a line edit, and the read-only
        // test is then skipped.
        const bool locked = !s.control->isEnabled() || (edit && edit->isReadOnly());
        EXPECT_EQ(locked, s.locked);
        // One flag serves both expectations. Gender under foIsBlank is locked and must be empty;
        // title under foEqual is open and must not be.
        EXPECT_EQ(s.empty(), s.locked) << "a locked value is thrown away, an open one kept";
    }
    // Going from foInAny to foEqual changes the mode of the control but not its text, even though
    // the text still lists two titles.
    EXPECT_EQ(frame->cbTravelerTitle->text(), QStringLiteral("MR,MRS"));

    // Only the operator goes to the buffer for the no-value tests.
    TProfManagerQueryL3Buffer buffer;
    frame->SaveToBuffer(buffer);
    EXPECT_EQ(buffer.tabTravelers().fbTravelerFirstName.op, foIsNotBlank);
    EXPECT_EQ(buffer.tabTravelers().edTravelerFirstName.text, QString());
}

// The second ZIP field needs both the US edition and a range operator. Outside that edition the
// range operator alone must not bring it up.
TEST_F(L3TravelerFrameTest, zip_range_is_a_us_edition_form)
{
    struct Case
    {
        bool us;
        TFieldOperation op;
        bool zipToShown;
    };
    const Case cases[] = {
        {true, foInRange, true}, {true, foNotInRange, true}, {true, foEqual, false}, {false, foInRange, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.us) + " " + std::to_string(int(c.op)));
        auto frame = l3TravelerFrame();
        // The edition is set before the filter type and the operator, so the box already has its
        // final data kind when the operator is chosen.
        frame->SetUsEdition(c.us);
        frame->cbMainFilterType->setCurrentIndex(1);
        frame->fbZip->SetFieldOp(c.op);
        EXPECT_EQ(!frame->edZipTo->isHidden(), c.zipToShown);
        // The edition also picks the operator list: dkString8 for the US form, dkString3 for the
        // other.
        EXPECT_EQ(frame->fbZip->DataKind(), c.us ? dkString8 : dkString3);
    }
}

// Checks the corrections made when the user leaves a year or day field, and the rule that a day
// cannot stand without a month.
TEST_F(L3TravelerFrameTest, birth_date_parts_are_checked_and_completed_on_leaving)
{
    RecordingMessagePresenter messages;
    auto frame = l3TravelerFrame();
    frame->cbMainFilterType->setCurrentIndex(1);
    // Taken from today's date so that the expectation moves with the clock: in 2026 this is "20",
    // which makes "7" become "2007" and "70" become "2070".
    const QString century = QString::number(QDate::currentDate().year()).left(2);
    struct Case
    {
        const char *typed;
        QString expanded;
    };
    const Case cases[] = {{"7", century + QStringLiteral("07")},
                          {"70", century + QStringLiteral("70")},
                          {"123", QStringLiteral("0123")},
                          {"1999", QStringLiteral("1999")}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        frame->edTravelerYear2->setText(QLatin1String(c.typed));
        // setText does not emit editingFinished, so the signal is raised by hand to stand for the
        // user leaving the field.
        emit frame->edTravelerYear2->editingFinished();
        EXPECT_EQ(frame->edTravelerYear2->text(), c.expanded);
    }

    frame->edTravelerDay1->setText(QStringLiteral("12"));
    emit frame->edTravelerDay1->editingFinished();
    // No month is chosen yet, so the day is refused: the field is emptied and one message explains
    // why.
    EXPECT_EQ(frame->edTravelerDay1->text(), QString());
    EXPECT_EQ(messages.informations, QStringList{QStringLiteral("Please select a month before entering the day.")});
    frame->cbTravelerMonth1->setCurrentIndex(4);
    frame->edTravelerDay1->setText(QStringLiteral("12"));
    emit frame->edTravelerDay1->editingFinished();
    EXPECT_EQ(frame->edTravelerDay1->text(), QStringLiteral("12"));
    // Taking the month away later has to clear the day too, although the day field itself is not
    // edited.
    frame->cbTravelerMonth1->setCurrentIndex(0);
    EXPECT_EQ(frame->edTravelerDay1->text(), QString()) << "no month, no day";
}

// ResetFrame has to undo the main filter type along with the criteria, and must leave the frame
// unmarked as if nothing had been edited.
TEST_F(L3TravelerFrameTest, clearing_puts_everything_back)
{
    auto frame = l3TravelerFrame();
    frame->cbMainFilterType->setCurrentIndex(1);
    frame->fbTravelerFirstName->SetFieldOp(foEqual);
    frame->edTravelerFirstName->setText(QStringLiteral("Ann"));
    frame->fbAddress1->SetFieldOp(foContains);
    frame->edAddress1->setText(QStringLiteral("Main"));
    frame->chAddrInvalid->setChecked(true);
    frame->ResetFrame();
    TProfManagerQueryL3Buffer buffer;
    frame->SaveToBuffer(buffer);
    EXPECT_TRUE(buffer.tabTravelers().IsInitialState(false));
    EXPECT_TRUE(frame->grPassenger->isHidden());
    EXPECT_FALSE(frame->FilterChanged());
}

// ---- on a seeded database

// Named, not anonymous: the fixture below holds the probe, and the suite is built as one unit with others.
namespace l3trav {

// A manager server whose column list is supplied by hooks. The first hook builds a
// TProfManagerColList, and the cast in the last one relies on that, so the two have to change
// together.
class ProfileManagerProbe : public TdmProfileManagerServer
{
public:
    ProfileManagerProbe()
    {
        SetColumnListHooks(
            {[] { return std::unique_ptr<TColList>(TKSPColList::Make<TProfManagerColList>()); },
             [](TColList &columns) { ProfileColumnTables::ForceOneRowPerPassenger(columns); },
             [](TColList &columns) { static_cast<TProfManagerColList &>(columns).ReinitializeMoreFields(); }});
    }
};

} // namespace l3trav

// Agency 1: Smith (3001) with traveler Ann (female), Jones (3002) with traveler Bob, Brown (3003) with none.
class L3TravelerQueryTest : public CacheSessionFixture
{
protected:
    // Runs once for the whole suite. The base set-up comes first because the inserts need its
    // database.
    static void SetUpTestSuite()
    {
        CacheSessionFixture::SetUpTestSuite();
        // The managers' columns are the groups their features register at start-up.
        RegisterProfilesClient();
        // The order matters for the links: PROFILEPASSENGER rows name profiles and passengers that
        // are inserted above them. Profile 3003 gets no link row, so it stands for a profile
        // without travelers.
        const char *const statements[] = {
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, BRANCH_LINKNO, AGENCY_LINKNO) "
            "values (3001, 'I', 'Smith, Al', 'Smith', 1, 1)",
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, BRANCH_LINKNO, AGENCY_LINKNO) "
            "values (3002, 'I', 'Jones, Bo', 'Jones', 1, 1)",
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, BRANCH_LINKNO, AGENCY_LINKNO) "
            "values (3003, 'I', 'Brown, Cy', 'Brown', 1, 1)",
            "insert into PASSENGER (PASSENGERNO, FIRSTNAME, LASTNAME, GENDER, AGENCY_LINKNO) "
            "values (31, 'Ann', 'Smith', 'F', 1)",
            "insert into PASSENGER (PASSENGERNO, FIRSTNAME, LASTNAME, GENDER, AGENCY_LINKNO) "
            "values (32, 'Bob', 'Jones', 'M', 1)",
            "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, AGENCY_LINKNO) "
            "values (3001, 31, 'Y', 1)",
            "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, AGENCY_LINKNO) "
            "values (3002, 32, 'Y', 1)",
        };
        FbTransaction t(database());
        for (const char *sql : statements)
            execute(t, QString::fromLatin1(sql));
        // Without the commit the rows would not be visible to the transactions the query runs in.
        t.commit();
    }
};

// Each case takes a filter all the way from the widgets to the rows found. The negative case
// matters most: 3003 has no traveler at all, so it has no traveler named Ann and belongs in the
// result beside 3002.
TEST_F(L3TravelerQueryTest, the_frames_filter_finds_its_profiles)
{
    auto session = makeSession(1);
    grantEveryRecordRight(*session);
    l3trav::ProfileManagerProbe module;
    module.SetDatabaseDM(session.get());

    struct Case
    {
        const char *name;
        int filterType;
        std::function<void(TfrL3ProfFilterTraveler &)> fill;
        // Kept in ascending order, since the keys found are sorted before the comparison.
        QList<qint64> expected;
    };
    const Case cases[] = {
        {"a female traveler", 1,
         [](TfrL3ProfFilterTraveler &f) {
             f.fbTravelerGender->SetFieldOp(foEqual);
             // Index 2 is the female entry; it has to match the stored 'F' of Ann, whose profile
             // is 3001.
             f.cbTravelerGender->setCurrentIndex(2);
         },
         {3001}},
        {"a traveler whose first name starts with Bo", 1,
         [](TfrL3ProfFilterTraveler &f) {
             f.fbTravelerFirstName->SetFieldOp(foStartsWith);
             f.edTravelerFirstName->setText(QStringLiteral("Bo"));
         },
         {3002}},
        {"no traveler named Ann", 2,
         [](TfrL3ProfFilterTraveler &f) {
             f.fbTravelerFirstName->SetFieldOp(foEqual);
             f.edTravelerFirstName->setText(QStringLiteral("Ann"));
         },
         {3002, 3003}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto frame = l3TravelerFrame();
        frame->cbMainFilterType->setCurrentIndex(c.filterType);
        c.fill(*frame);
        TProfManagerQueryL3Buffer buffer;
        frame->SaveToBuffer(buffer);
        // The module is shared by all cases, so the list is assigned and not appended to; a filter
        // left from the previous case would narrow the next result.
        module.FilesLevel3() = {buffer.SaveToStream()};
        module.RunLevel3Query();
        QList<qint64> keys;
        DataSet &rows = module.CurrentL3Dataset();
        for (rows.first(); !rows.eof(); rows.next()) {
            const qint64 key = rows.fieldByName(QStringLiteral("PROFILENO")).asLargeInt();
            // Profiles outside the seeded range are ignored, because the database may hold others
            // that match a negative filter. A profile can also come back on several rows, and its
            // key is kept once.
            if (key >= 3001 && key <= 3003 && !keys.contains(key))
                keys << key;
        }
        std::sort(keys.begin(), keys.end());
        // A failing case prints the SQL that was run, which shows which condition the frame's
        // filter turned into.
        EXPECT_EQ(keys, c.expected) << qPrintable(module.qLevel3().SQL().join(u'\n'));
    }
}

// Both traveler tabs offer the same choices: the communication types (with their numbers) and the months.
TEST_F(L3TravelerFrameTest, both_traveler_tabs_offer_the_communication_types_and_the_months)
{
    // The blank first entry makes the index equal to the month number: index 3 is MARCH.
    QStringList months{QString()};
    for (int m = 1; m <= 12; ++m)
        months << QLocale().monthName(m, QLocale::LongFormat).toUpper();
    const QStringList commTypes{QString(),    "Phone",    "FAX",     "E-mail",   "Web Site", "(All Social Media)",
                                "Facebook",   "Twitter",  "LinkedIn", "Google+"};
    // The number travels as item data and differs from the position: Phone stands at index 1 but
    // carries 2, FAX at index 2 carries 1. The blank entry and the single networks carry no
    // number, so code reading the data has to expect an invalid QVariant.
    const QList<QVariant> commNos{QVariant(), 2, 1, 3, 4, 5, QVariant(), QVariant(), QVariant(), QVariant()};
    const auto texts = [](const QComboBox *c) {
        QStringList items;
        for (int i = 0; i < c->count(); ++i)
            items << c->itemText(i);
        return items;
    };
    const auto numbers = [](const QComboBox *c) {
        QList<QVariant> items;
        for (int i = 0; i < c->count(); ++i)
            items << c->itemData(i);
        return items;
    };
    // DoOnCreateFrame is not called on either frame, so the lists must already be complete after
    // construction.
    TfrProfFilterTraveler level2;
    TfrL3ProfFilterTraveler level3;
    const struct
    {
        const char *name;
        QComboBox *type;
        QComboBox *month1;
        QComboBox *month2;
    } cases[] = {{"level 2", level2.cbTravelerType1, level2.cbTravelerMonth1, level2.cbTravelerMonth2},
                 {"level 3", level3.cbTravelerType1, level3.cbTravelerMonth1, level3.cbTravelerMonth2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(texts(c.type), commTypes);
        EXPECT_EQ(numbers(c.type), commNos);
        EXPECT_EQ(texts(c.month1), months);
        EXPECT_EQ(texts(c.month2), months);
    }
}
