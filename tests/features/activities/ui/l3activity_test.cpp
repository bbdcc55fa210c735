/*
 * Drives the activity filter frame through its own widgets and checks how the widgets act on each
 * other and what passes between the frame and a query buffer. l3ActivityFrame makes a fresh frame,
 * then a test sets the main filter type, the activity type and the criteria in that order, because
 * a change of either type can hide or blank criteria chosen before it. Storage is followed from
 * one frame through SaveToBuffer and the stream into a second frame. The login test also swaps the
 * session cache, and has to do so before it makes the frame that is to see the new login.
 */
#include "features/activities/ui/tfrl3proffilteractivity.h"
#include "features/activities/model/activitytabbuffer.h"

#include "features/profiles/model/tprofmanagerqueryl3buffer.h"
#include "features/query/ui/tfieldopbox.h"
#include "features/query/ui/tintervalcombobox.h"
#include "features/security/client/tloginsecurity.h"
#include "ui/opcombochecklist.h"
#include "ui/veloredits.h"
#include "ui/vlcombochecklist.h"

#include "features/settings/client/cachesessionfixture.h"
#include "ui/recordingmessagepresenter.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include <functional>
#include <memory>

namespace {

/// The frame as a query form of `manager` holds it.
class L3ActivityOnForm : public TfrL3ProfFilterActivity2
{
public:
    // Read anew at each call of OwnerManagerType, so a change made after construction counts from
    // the next call on.
    TManager manager = TManager::mProfile;
    TManager OwnerManagerType() const override { return manager; }
};

// The manager is assigned between construction and DoOnCreateFrame, so that setup done there
// already finds it. A virtual call from the base class constructor would not reach the override in
// L3ActivityOnForm.
std::unique_ptr<L3ActivityOnForm> l3ActivityFrame(TManager manager = TManager::mProfile)
{
    auto frame = std::make_unique<L3ActivityOnForm>();
    frame->manager = manager;
    frame->DoOnCreateFrame();
    return frame;
}

} // namespace

class L3ActivityFrameTest : public ::testing::Test
{
protected:
    // The default locale belongs to the whole process and is picked up by QLocale objects
    // constructed later, so it is set before a frame exists. Date texts would otherwise follow the
    // settings of the machine.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
};

// Each case is filled into one frame, sent through a stream and loaded into another, with
// different criteria on show for each activity type.
TEST_F(L3ActivityFrameTest, criteria_come_back_through_the_buffer_stream)
{
    // fill works on the frame that is saved and check on the one that is loaded. Both type indexes
    // are applied before fill runs.
    struct Case
    {
        const char *name;
        int filterType;
        int activityType;
        std::function<void(TfrL3ProfFilterActivity2 &)> fill;
        std::function<void(TfrL3ProfFilterActivity2 &)> check;
    };
    const Case cases[] = {
        {"reminders", 1, 1,
         [](TfrL3ProfFilterActivity2 &f) {
             f.fbActDate->SetFieldOp(foEqual); // "Is From" of a date range
             f.deFromActDate->SetDate(QDate(2026, 3, 1));
             f.deToActDate->SetDate(QDate(2026, 3, 31));
             f.fbActDuration->SetFieldOp(foEqual);
             f.icActDurationFrom->setEditText(QStringLiteral("15 minutes"));
             f.icActDurationTo->setEditText(QStringLiteral("1 hour"));
             // The operator goes before the text, since foInAny is what makes the box a check
             // list. The text then stands for two names, ANN and BOB.
             f.fbUserName->SetFieldOp(foInAny);
             f.cbUserName->setText(QStringLiteral("ANN,BOB"));
             // The priorities start out checked, so this leaves item 0 checked and item 1 not, and
             // both states have to survive the trip.
             f.cbPriority->SetChecked(1, false);
             f.cbPrivate->setCurrentIndex(2);
             f.cbTimeless->setCurrentIndex(1);
             f.fbReminderType->SetFieldOp(foEqual);
             f.cbReminderType->setText(QStringLiteral("Call"));
             f.cbAlarmSet->setCurrentIndex(2);
             f.cbCompleted->setCurrentIndex(1);
             // Has to follow the choice of index 1 above: at index 0 the completion dates are
             // hidden and emptied.
             f.deCompletedDateFrom->SetDate(QDate(2026, 2, 1));
             f.fbDescription->SetFieldOp(foContains);
             f.cbDescription->setText(QStringLiteral("visa"));
             // An operator that needs no value, so the operator alone has to be enough for the
             // criterion to be stored.
             f.fbCreateUser->SetFieldOp(foIsBlank);
         },
         [](TfrL3ProfFilterActivity2 &f) {
             EXPECT_EQ(f.fbActDate->GetFieldOp(), foEqual);
             EXPECT_EQ(f.fbActDuration->GetFieldOp(), foEqual);
             EXPECT_EQ(f.deToActDate->Date(), QDate(2026, 3, 31));
             EXPECT_EQ(f.icActDurationTo->currentText(), QStringLiteral("1 hour"));
             EXPECT_EQ(f.cbUserName->text(), QStringLiteral("ANN,BOB"));
             EXPECT_EQ(f.cbUserName->Mode(), TComboCheckMode::ccmCheckListComboBox);
             EXPECT_TRUE(f.cbPriority->GetChecked(0));
             EXPECT_FALSE(f.cbPriority->GetChecked(1));
             EXPECT_EQ(f.cbPrivate->currentIndex(), 2);
             EXPECT_EQ(f.cbAlarmSet->currentIndex(), 2);
             EXPECT_EQ(f.cbCompleted->currentIndex(), 1);
             // Loading has to bring the date pair on show as well as fill it, because it is hidden
             // while cbCompleted is blank.
             EXPECT_FALSE(f.deCompletedDateFrom->isHidden());
             EXPECT_EQ(f.deCompletedDateFrom->Date(), QDate(2026, 2, 1));
             EXPECT_EQ(f.Label2->text(), QStringLiteral("Completed"));
             EXPECT_EQ(f.cbDescription->text(), QStringLiteral("visa"));
             EXPECT_EQ(f.fbCreateUser->GetFieldOp(), foIsBlank);
             EXPECT_TRUE(f.edMailerID->isHidden());
         }},
        {"mailers", 1, 3,
         [](TfrL3ProfFilterActivity2 &f) {
             f.fbMailerType->SetFieldOp(foStartsWith);
             f.cbMailerType->setText(QStringLiteral("News"));
             f.fbMailerID->SetFieldOp(foEqual);
             f.edMailerID->setText(QStringLiteral("M1"));
             f.cbCompleted->setCurrentIndex(2);
         },
         [](TfrL3ProfFilterActivity2 &f) {
             // One box serves both activity types and just its caption changes: "Completed" for
             // type 1, "Responded" for type 3.
             EXPECT_EQ(f.Label2->text(), QStringLiteral("Responded"));
             EXPECT_EQ(f.cbMailerType->text(), QStringLiteral("News"));
             EXPECT_EQ(f.edMailerID->text(), QStringLiteral("M1"));
             EXPECT_EQ(f.cbCompleted->currentIndex(), 2);
             EXPECT_TRUE(f.icActDurationFrom->isHidden());
             EXPECT_TRUE(f.cbPrivate->isHidden());
         }},
        {"no notes", 2, 2,
         [](TfrL3ProfFilterActivity2 &f) {
             // Under filter type 2 the box holds two entries, so index 1 is the last one there is.
             // The index 2 used for reminders above would not exist here.
             f.cbPrivate->setCurrentIndex(1);
             f.fbCreateDate->SetFieldOp(foIsBlank);
         },
         [](TfrL3ProfFilterActivity2 &f) {
             EXPECT_EQ(f.cbPrivate->currentIndex(), 1);
             EXPECT_EQ(f.fbCreateDate->GetFieldOp(), foIsBlank);
             // Not set by fill: the choice of operators follows from filter type 2, so loading has
             // to switch it along with the type.
             EXPECT_EQ(f.fbUserName->DataKind(), dkString4);
             EXPECT_TRUE(f.cbCompleted->isHidden());
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto frame = l3ActivityFrame();
        frame->cbMainFilterType->setCurrentIndex(c.filterType);
        frame->cbActivityType->setCurrentIndex(c.activityType);
        c.fill(*frame);
        TProfManagerQueryL3Buffer first;
        frame->SaveToBuffer(first);
        // Kept until the end of the pass, where the second save is compared with it.
        const QByteArray stream = first.SaveToStream();
        TProfManagerQueryL3Buffer second;
        second.LoadFromStream(stream);
        // A new frame starts from its defaults, so the values found in it can come from the buffer
        // alone.
        auto back = l3ActivityFrame();
        back->LoadFromBuffer(second);
        EXPECT_EQ(back->cbMainFilterType->currentIndex(), c.filterType);
        EXPECT_EQ(back->cbActivityType->currentIndex(), c.activityType);
        c.check(*back);
        // Loading sets the same widgets a user would, yet it must not count as a change by the
        // user.
        EXPECT_FALSE(back->FilterChanged());
        TProfManagerQueryL3Buffer again;
        back->SaveToBuffer(again);
        // Comparing the whole stream also covers criteria that the check of the case does not
        // name.
        EXPECT_EQ(again.SaveToStream(), stream) << "the loaded frame stores the same filter";
    }
}

// Widgets keep their content when the type hides them, so saving has to leave them out by type
// rather than by whether they are empty.
TEST_F(L3ActivityFrameTest, criteria_hidden_by_the_activity_type_are_not_stored)
{
    auto frame = l3ActivityFrame();
    frame->cbMainFilterType->setCurrentIndex(1);
    frame->cbActivityType->setCurrentIndex(1);
    frame->cbPriority->SetChecked(1, false);
    frame->cbPriority->SetChecked(2, false);
    frame->fbReminderType->SetFieldOp(foEqual);
    frame->cbReminderType->setText(QStringLiteral("Call"));
    frame->cbAlarmSet->setCurrentIndex(1);
    frame->cbTimeless->setCurrentIndex(1);
    frame->fbUserName->SetFieldOp(foEqual);
    frame->cbUserName->setText(QStringLiteral("ANN"));

    // From reminders to mailers: priority, reminder type, alarm and to-do choice all hold a value
    // at this moment and drop out of the filter.
    frame->cbActivityType->setCurrentIndex(3);
    EXPECT_EQ(frame->cbReminderType->text(), QStringLiteral("Call")) << "hidden, not emptied";
    TProfManagerQueryL3Buffer buffer;
    frame->SaveToBuffer(buffer);
    // The reference form of dynamic_cast throws when the tab is of another type, so the checks
    // below cannot read a wrong object.
    const auto &tab = dynamic_cast<const TActivityTabBuffer2 &>(buffer.tabActivity());
    EXPECT_EQ(tab.cbActivityType.value, 3);
    EXPECT_FALSE(tab.cbPriority.SomethingChecked());
    EXPECT_EQ(tab.fbReminderType.op, foNoOp);
    EXPECT_TRUE(tab.cbReminderType.entries.isEmpty());
    EXPECT_EQ(tab.cbAlarmSet.value, 0);
    EXPECT_EQ(tab.cbTimeless.value, 0);
    // The counterpart to the checks above: a criterion shown for both types has to pass through
    // the switch unharmed.
    EXPECT_EQ(tab.fbUserName.op, foEqual) << "the login name is shown for every type";
}

// The completion dates depend on two things, the choice in cbCompleted and the activity type, and
// each of them can hide and empty the dates.
TEST_F(L3ActivityFrameTest, the_completed_criterion_follows_the_activity_type)
{
    auto frame = l3ActivityFrame();
    frame->cbMainFilterType->setCurrentIndex(1);
    frame->cbActivityType->setCurrentIndex(1);
    ASSERT_FALSE(frame->cbCompleted->isHidden());
    EXPECT_TRUE(frame->deCompletedDateFrom->isHidden());

    frame->cbCompleted->setCurrentIndex(1);
    EXPECT_FALSE(frame->deCompletedDateFrom->isHidden());
    frame->deCompletedDateTo->SetDate(QDate(2026, 4, 1));
    frame->cbCompleted->setCurrentIndex(0);
    EXPECT_TRUE(frame->deCompletedDateTo->isHidden());
    // Emptied and not merely hidden, so a date from an earlier choice does not come back when the
    // choice is made again.
    EXPECT_EQ(frame->deCompletedDateTo->text(), QString());

    frame->cbCompleted->setCurrentIndex(1);
    frame->deCompletedDateTo->SetDate(QDate(2026, 4, 1));
    frame->cbActivityType->setCurrentIndex(2);
    EXPECT_TRUE(frame->cbCompleted->isHidden());
    // Unlike the reminder type, which keeps its text while hidden, this choice falls back to blank
    // when the type has no such criterion.
    EXPECT_EQ(frame->cbCompleted->currentIndex(), 0);
    EXPECT_TRUE(frame->deCompletedDateTo->isHidden());
    EXPECT_EQ(frame->deCompletedDateTo->text(), QString());

    frame->cbActivityType->setCurrentIndex(1);
    EXPECT_FALSE(frame->cbCompleted->isHidden());
    // Returning to reminders shows the box again but does not bring back the choice lost at type
    // 2.
    EXPECT_EQ(frame->cbCompleted->currentIndex(), 0);
}

// Filter type 2 negates the whole filter, so choices that are negative themselves are taken out of
// the boxes. What was chosen there falls back to blank.
TEST_F(L3ActivityFrameTest, does_not_have_drops_the_negative_choices_and_warns_once)
{
    // Collects the messages for the checks below. Declared before the frame, it is also destroyed
    // after it.
    RecordingMessagePresenter messages;
    auto frame = l3ActivityFrame();
    frame->cbMainFilterType->setCurrentIndex(1);
    frame->cbActivityType->setCurrentIndex(1);
    frame->cbAlarmSet->setCurrentIndex(2);  // "Does NOT have Alarm"
    frame->cbTimeless->setCurrentIndex(2);  // "Is NOT a To Do"
    frame->cbCompleted->setCurrentIndex(2); // "Not Completed/Not Responded"
    frame->cbPrivate->setCurrentIndex(1);   // "Is Private" stays

    frame->cbMainFilterType->setCurrentIndex(2);
    EXPECT_EQ(frame->cbAlarmSet->currentIndex(), 0);
    EXPECT_EQ(frame->cbTimeless->currentIndex(), 0);
    EXPECT_EQ(frame->cbCompleted->currentIndex(), 0);
    EXPECT_EQ(frame->cbPrivate->currentIndex(), 1);
    // Two entries remain in each box, the blank one and the positive one. The negative entry at
    // index 2 is gone.
    for (QComboBox *c : {frame->cbAlarmSet, frame->cbTimeless, frame->cbPrivate, frame->cbCompleted})
        EXPECT_EQ(c->count(), 2) << c->objectName().toStdString();
    // Three boxes lost their choice in one switch, but the list holds a single message.
    EXPECT_EQ(messages.informations, QStringList{TfrL3ProfFilterActivity2::ResetFiltersMessage});
    EXPECT_EQ(frame->fbActDate->DataKind(), dkRange2);
    EXPECT_EQ(frame->fbDescription->DataKind(), dkString4);
    EXPECT_FALSE(frame->grActivity->isHidden());

    // Only the completed choice lost: back to blank without a word.
    frame->cbMainFilterType->setCurrentIndex(1);
    frame->cbCompleted->setCurrentIndex(2);
    frame->cbMainFilterType->setCurrentIndex(2);
    EXPECT_EQ(frame->cbCompleted->currentIndex(), 0);
    // Still the one message from the first switch, so the second switch added none.
    EXPECT_EQ(messages.informations.size(), 1);
}

TEST_F(L3ActivityFrameTest, always_included_the_filter_type_is_hidden_and_the_criteria_show)
{
    auto frame = l3ActivityFrame(TManager::mActivity);
    frame->SetAlwaysInclude(true);
    EXPECT_TRUE(frame->cbMainFilterType->isHidden());
    EXPECT_TRUE(frame->Label5->isHidden());
    EXPECT_FALSE(frame->grActivity->isHidden());
    // A reset normally leads back to a blank filter type. Here the criteria must stay, since the
    // hidden type box gives no way to show them again.
    frame->ResetFrame();
    EXPECT_FALSE(frame->grActivity->isHidden()) << "clearing keeps the criteria on show";

    TProfManagerQueryL3Buffer buffer;
    TActivityTabBuffer2::Of(buffer).SetAlwaysInclude(true);
    // Loading is expected to find the flag still set, so Reset has to keep it. The activity type
    // is set after Reset, which would otherwise clear it.
    TActivityTabBuffer2::Of(buffer).Reset();
    TActivityTabBuffer2::Of(buffer).cbActivityType.value = 2;
    // SetAlwaysInclude is not called on this frame, so the flag can reach it through the buffer
    // alone.
    auto loaded = l3ActivityFrame(TManager::mActivity);
    loaded->LoadFromBuffer(buffer);
    EXPECT_TRUE(loaded->AlwaysInclude());
    EXPECT_TRUE(loaded->cbMainFilterType->isHidden());
    EXPECT_FALSE(loaded->grActivity->isHidden());
    EXPECT_EQ(loaded->cbActivityType->currentIndex(), 2);
}

class L3ActivityLoginTest : public CacheSessionFixture
{
protected:
    void SetUp() override
    {
        CacheSessionFixture::SetUp();
        startSession(1);
    }
};

// Two rules fix the name: "Is Private" chosen, or a login limited to its own activities under
// mActivity. ANN with ownOnly 1 and no private choice is locked under mActivity but free under
// mProfile, and SYSDBA stays free even with both in force.
TEST_F(L3ActivityLoginTest, a_private_filter_fixes_the_login_name_except_for_sysdba)
{
    struct Case
    {
        const char *login;
        int ownOnly;
        TManager manager;
        int privateChoice;
        bool locked;
    };
    const Case cases[] = {
        {"ANN", 0, TManager::mProfile, 1, true},
        {"ANN", 0, TManager::mActivity, 1, true},
        {"SYSDBA", 1, TManager::mActivity, 1, false},
        {"ANN", 1, TManager::mActivity, 0, true},
        {"ANN", 1, TManager::mProfile, 0, false},
        {"ANN", 0, TManager::mActivity, 2, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.login) + " own " + std::to_string(c.ownOnly) + " manager "
                     + std::to_string(int(c.manager)) + " private " + std::to_string(c.privateChoice));
        // Releases the former cache before the next one is made. Plain assignment would build the
        // new one while the old one still existed.
        m_cache.reset();
        // The loader holds c by reference, which works because cases outlives the cache, reset at
        // the end of the test.
        m_cache = makeCache({{TKSCache::Item::MyLogin, [&c] {
                                  auto login = std::make_unique<TLoginSecurity>();
                                  login->SetLoginName(QLatin1String(c.login));
                                  login->SetViewOwnActivitiesOnly(c.ownOnly);
                                  return TKSCache::made<TLoginSecurity>(std::move(login));
                              }}});
        // Made after the cache, so that it meets the login of this case.
        auto frame = l3ActivityFrame(c.manager);
        frame->cbMainFilterType->setCurrentIndex(1);
        frame->cbPrivate->setCurrentIndex(c.privateChoice);
        EXPECT_EQ(!frame->fbUserName->isEnabled(), c.locked);
        if (c.locked) {
            EXPECT_FALSE(frame->cbUserName->isEnabled());
            EXPECT_EQ(frame->fbUserName->GetFieldOp(), foEqual);
            EXPECT_EQ(frame->cbUserName->text(), QLatin1String(c.login));
            // Another operator changed elsewhere keeps the lock.
            frame->fbCreateUser->SetFieldOp(foIsBlank);
            EXPECT_FALSE(frame->cbUserName->isEnabled());
            TProfManagerQueryL3Buffer buffer;
            frame->SaveToBuffer(buffer);
            // Disabled widgets are still part of the filter: the fixed name has to be stored,
            // unlike a criterion hidden by the type.
            EXPECT_EQ(TActivityTabBuffer2::Of(buffer).cbUserName.Text(), QLatin1String(c.login));
            EXPECT_EQ(TActivityTabBuffer2::Of(buffer).fbUserName.op, foEqual);
        }
        // Letting go of "Is Private" frees the criterion unless the login is kept to its own activities.
        frame->cbPrivate->setCurrentIndex(0);
        // For ANN with ownOnly 1 under mActivity this is true and the name stays fixed. For ANN
        // with ownOnly 0 it is false, and index 0 has just removed the other reason for the lock.
        const bool ownLock = c.ownOnly == 1 && c.manager == TManager::mActivity && std::string(c.login) != "SYSDBA";
        EXPECT_EQ(!frame->fbUserName->isEnabled(), ownLock);
        // Being free of the lock is not enough: the value box also needs an operator that takes a
        // value, here foEqual.
        EXPECT_EQ(frame->cbUserName->isEnabled(), !ownLock && frame->fbUserName->GetFieldOp() == foEqual);
        // The frame goes before the next pass replaces the cache it was made under.
        frame.reset();
    }
    m_cache.reset();
}
