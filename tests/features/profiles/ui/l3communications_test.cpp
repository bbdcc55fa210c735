/*
 * Checks the communication criteria on three levels: the frame's own reactions, the way through
 * buffer and stream into another frame, and the profiles that the resulting SQL finds on a test
 * database. CommCriteria describes one set of input, and fillComm enters it in the order the frame
 * needs, because a change of filter type or communication type can reset what was entered earlier.
 * The stream tests compare the summary text and a snapshot of both frames. The database tests turn
 * the same kind of input into a statement and compare profile numbers.
 */
#include "features/profiles/ui/tfrl3proffiltercommunications2.h"

#include "features/profiles/model/tprofmanagerqueryl3buffer.h"
#include "features/profiles/server/profilemanagersql.h"
#include "features/query/sql/sqlgenerator.h"
#include "features/query/ui/tfieldopbox.h"
#include "ui/opcombochecklist.h"

#include "features/settings/client/cachesessionfixture.h"
#include "ui/recordingmessagepresenter.h"

#include "features/query/ui/l3framesnapshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace l3comm {

using Frame = TfrL3ProfFilterCommunications2;

// Ends with ResetFrame, so each test starts from the cleared state. The test for clearing relies
// on this when it compares a used frame with a new one.
std::unique_ptr<Frame> commFrame()
{
    auto frame = std::make_unique<Frame>();
    frame->DoOnCreateFrame();
    frame->ResetFrame();
    return frame;
}

/// The criteria as the user gives them: filter type first, then the type, then the rest.
struct CommCriteria
{
    // Index of the filter type: 0 hides the criteria, 1 is Does Have and 2 is Does NOT Have. The
    // default lets a case name just what differs.
    int filterType = 1;
    // Index in the frame's type list, such as 1 for phone, 3 for e-mail and 4 for web site. It is
    // not the number stored in COMMTYPE_LINKNO.
    int commType = 0;
    bool primary = false;
    TFieldOperation entryOp = foNoOp;
    const char *entry = "";
    // The three parts of a phone number, used in place of entry: 1, 305 and 555 appear in the
    // summary as +1 (305) 555.
    const char *cc = "";
    const char *ac = "";
    const char *ps = "";
    TFieldOperation descOp = foNoOp;
    const char *description = "";
    // Index of the marketing permission: 0 is no criterion, 1 is Yes and 2 is No.
    int permit = 0;
    bool invalid = false;
};

// The type has to be set before the entry, since a new type puts the entry operator back to none
// and empties the text. Each operator likewise precedes its text, as an entry without an operator
// is read-only.
void fillComm(Frame &f, const CommCriteria &c)
{
    f.cbMainFilterType->setCurrentIndex(c.filterType);
    f.cbCommType->setCurrentIndex(c.commType);
    f.chCommPrimary->setChecked(c.primary);
    f.fbCommEntry->SetFieldOp(c.entryOp);
    f.edComm1->setText(QString::fromUtf8(c.entry));
    f.edCC->setText(QString::fromUtf8(c.cc));
    f.edAC->setText(QString::fromUtf8(c.ac));
    f.edPS->setText(QString::fromUtf8(c.ps));
    f.fbCommDesc1->SetFieldOp(c.descOp);
    f.edCommDesc1->setText(QString::fromUtf8(c.description));
    f.cbMarkPermit->setCurrentIndex(c.permit);
    f.chCommInvalid->setChecked(c.invalid);
}

// Fetches the tab by its class name, so a caller can pass a buffer through the base type.
QStringList summaryOf(TManagerQueryBuffer &buffer)
{
    SummaryLines lines;
    buffer.GetTabBufferByClass(QStringLiteral("TCommunTabBuffer2"))->FiltersToStrings(lines, false);
    return lines.texts();
}

// Each case: the filled frame into a query buffer, through the level-3 stream into a fresh frame, which then
// shows what the first one showed; the buffer tells the criteria in its summary.
TEST(L3CommunicationsFrameTest, criteria_come_back_through_the_filter_stream)
{
    struct Case
    {
        const char *name;
        CommCriteria criteria;
        // Expected lines in order: the filter type first, then one indented line for each
        // criterion that is set. Criteria left at their defaults produce no line.
        QStringList summary;
    };
    // Members not named keep the defaults of CommCriteria. The phone case sets no entry operator,
    // and its number is still summed up with Starts With; permission index 2 is told as N.
    const Case cases[] = {
        {"an e-mail that contains a text, with permission and the invalid flag",
         {.commType = 3, .primary = true, .entryOp = foContains, .entry = "@example", .permit = 2, .invalid = true},
         {"Communication Filter Type: Does Have Communication Records with the following criteria",
          "        Communication Type Is Equal to E-mail", "        Communication Primary",
          "        Communication Entry Contains \"@example\"", "        Marketing Permission Is Equal to N",
          "        Invalid"}},
        {"a phone number in three parts and several descriptions",
         {.commType = 1, .cc = "1", .ac = "305", .ps = "555", .descOp = foInAny, .description = "Home,Work"},
         {"Communication Filter Type: Does Have Communication Records with the following criteria",
          "        Communication Type Is Equal to Phone", "        Communication Entry Starts With \"+1 (305) 555\"",
          "        Communication Description Is Equal to Any \"Home,Work\""}},
        {"no web site with a blank description",
         {.filterType = 2, .commType = 4, .descOp = foIsBlank},
         {"Communication Filter Type: Does NOT Have Any Communication Records with the following criteria",
          "        Communication Type Is Equal to Web Site", "        Communication Description Is BLANK"}},
        {"a social-media user ID",
         {.commType = 7, .entryOp = foStartsWith, .entry = "kv"},
         {"Communication Filter Type: Does Have Communication Records with the following criteria",
          "        Communication Type Is Equal to Twitter", "        Communication Entry Starts With \"kv\""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto filled = commFrame();
        fillComm(*filled, c.criteria);
        TProfManagerQueryL3Buffer buffer;
        filled->SaveToBuffer(buffer);
        // Checked before streaming, so a criterion lost between frame and buffer is not mistaken
        // for one lost in the stream.
        EXPECT_EQ(summaryOf(buffer), c.summary);

        TProfManagerQueryL3Buffer streamed;
        streamed.LoadFromStream(buffer.SaveToStream());
        auto loaded = commFrame();
        loaded->LoadFromBuffer(streamed);
        // The fresh frame has seen nothing but the streamed buffer, so equal snapshots mean that
        // buffer and stream carried what the first frame shows.
        EXPECT_EQ(L3FrameSnapshot(*loaded), L3FrameSnapshot(*filled));
        EXPECT_FALSE(loaded->FilterChanged()) << "loading is no change of the user";
        EXPECT_FALSE(loaded->grCommunications->isHidden());
    }
}

TEST(L3CommunicationsFrameTest, the_type_decides_which_controls_show)
{
    struct Case
    {
        const char *name;
        int type;
        // The single entry field and its operator. In each row exactly one of entry and number is
        // true, because a phone or fax number is entered in three parts instead.
        bool entry;
        bool number;
        bool primary;
        const char *entryLabel;
        // Whether the marketing permission shows: for phone, fax and e-mail, but not for a web
        // site or social media.
        bool permission;
        bool invalid;
    };
    const Case cases[] = {
        {"phone", 1, false, true, true, "Entry", true, false},
        {"FAX", 2, false, true, true, "Entry", true, false},
        {"e-mail", 3, true, false, true, "Entry", true, true},
        {"web site", 4, true, false, true, "Entry", false, false},
        {"all social media", 5, true, false, false, "User ID", false, false},
        {"one network", 8, true, false, false, "User ID", false, false},
    };
    // One frame passes through all the rows, so each change of type also has to undo what the type
    // before it had shown or hidden.
    auto frame = commFrame();
    frame->cbMainFilterType->setCurrentIndex(1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        frame->cbCommType->setCurrentIndex(c.type);
        EXPECT_EQ(!frame->edComm1->isHidden(), c.entry);
        EXPECT_EQ(!frame->fbCommEntry->isHidden(), c.entry);
        // The casts give the edits one common pointer type, which the braced list needs if their
        // classes differ.
        for (QWidget *part : {static_cast<QWidget *>(frame->edCC), static_cast<QWidget *>(frame->edAC),
                              static_cast<QWidget *>(frame->edPS)})
            EXPECT_EQ(!part->isHidden(), c.number);
        EXPECT_EQ(!frame->chCommPrimary->isHidden(), c.primary);
        EXPECT_EQ(frame->lbProfComEntry->text(), QLatin1String(c.entryLabel));
        EXPECT_EQ(!frame->cbMarkPermit->isHidden(), c.permission);
        EXPECT_EQ(!frame->chCommInvalid->isHidden(), c.invalid);
    }
}

TEST(L3CommunicationsFrameTest, a_new_type_resets_the_entry_operator_and_a_type_without_permission_stores_none)
{
    auto frame = commFrame();
    frame->cbMainFilterType->setCurrentIndex(1);
    frame->cbCommType->setCurrentIndex(3);
    frame->fbCommEntry->SetFieldOp(foStartsWith);
    frame->edComm1->setText(QStringLiteral("bo@"));
    // Index 1 is Yes. It is set while e-mail still shows the box, so that the next type has a
    // leftover choice to deal with.
    frame->cbMarkPermit->setCurrentIndex(1);
    EXPECT_TRUE(frame->FilterChanged());

    // From e-mail to web site: both use the single entry field, so the field stays visible and its
    // operator and text have to be reset explicitly.
    frame->cbCommType->setCurrentIndex(4);
    EXPECT_EQ(frame->fbCommEntry->GetFieldOp(), foNoOp);
    EXPECT_TRUE(frame->edComm1->text().isEmpty());
    EXPECT_TRUE(frame->edComm1->isReadOnly());
    EXPECT_TRUE(frame->cbMarkPermit->isHidden());
    TProfManagerQueryL3Buffer buffer;
    // The Yes chosen for the e-mail address must not slip into the filter through a box that is
    // now hidden; the stored permission is therefore 0 and not 1.
    frame->SaveToBuffer(buffer);
    EXPECT_EQ(buffer.tabCommunication().commType, 4);
    EXPECT_EQ(buffer.tabCommunication().markPermit, 0) << "a web site has no marketing permission";
    EXPECT_EQ(buffer.tabCommunication().commEntryOp, foNoOp);
}

// "Does NOT Have" offers only the positive operators; a negative choice it cannot keep is withdrawn.
TEST(L3CommunicationsFrameTest, does_not_have_withdraws_the_negative_choices_and_says_so_once)
{
    struct Case
    {
        const char *name;
        int permit;
        TFieldOperation entryOp;
        // The values after the switch to Does NOT Have. A withdrawn permission goes back to 0 and
        // a withdrawn operator to foNoOp; positive choices stay as they were.
        int permitAfter;
        TFieldOperation entryOpAfter;
        // How many messages the switch may raise. Going back to Does Have must not add another.
        int messages;
    };
    const Case cases[] = {
        {"permission No is reset and told", 2, foStartsWith, 0, foStartsWith, 1},
        {"permission Yes stays, nothing told", 1, foContains, 1, foContains, 0},
        {"NOT Equal to is not offered: the entry has no operator", 0, foNotEqual, 0, foNoOp, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Records messages in a list instead of showing them, and has to exist before the switch
        // that may raise one. A new one in each round starts the count at zero.
        RecordingMessagePresenter presenter;
        auto frame = commFrame();
        frame->cbMainFilterType->setCurrentIndex(1);
        frame->cbCommType->setCurrentIndex(3);
        frame->cbMarkPermit->setCurrentIndex(c.permit);
        frame->fbCommEntry->SetFieldOp(c.entryOp);
        frame->edComm1->setText(QStringLiteral("bo"));

        frame->cbMainFilterType->setCurrentIndex(2);
        EXPECT_EQ(frame->cbMarkPermit->currentIndex(), c.permitAfter);
        // Three entries shrink to two by losing No, the last one. Yes keeps index 1, so a kept
        // choice still means the same.
        EXPECT_EQ(frame->cbMarkPermit->count(), 2) << "only the empty entry and Yes are offered";
        EXPECT_EQ(frame->fbCommEntry->GetFieldOp(), c.entryOpAfter);
        // findText gives -1 for a caption that is not in the list, so this tests that the operator
        // is not offered at all, beyond not being chosen.
        EXPECT_EQ(frame->fbCommEntry->findText(QStringLiteral("Is NOT Equal to")), -1);
        EXPECT_EQ(frame->fbCommDesc1->findText(QStringLiteral("Is NOT BLANK")), -1);
        EXPECT_EQ(presenter.informations.size(), c.messages);
        if (c.messages > 0) {
            EXPECT_EQ(presenter.informations.first(),
                      QStringLiteral("This option has reset some of your filters. Please review your filters."));
        }
        // The text shares the fate of its operator: it stays with Starts With or Contains and goes
        // when no operator is left.
        EXPECT_EQ(frame->edComm1->text().isEmpty(), c.entryOpAfter == foNoOp);

        frame->cbMainFilterType->setCurrentIndex(1);
        EXPECT_EQ(frame->cbMarkPermit->count(), 3) << "Does Have offers No again";
        EXPECT_EQ(presenter.informations.size(), c.messages);
    }
}

TEST(L3CommunicationsFrameTest, the_criteria_show_only_for_a_chosen_filter_type_and_clearing_empties_all)
{
    auto frame = commFrame();
    EXPECT_TRUE(frame->grCommunications->isHidden());
    // Sets a criterion in almost every kind of control, so that clearing has check boxes, texts,
    // operators and lists to put back.
    fillComm(*frame, {.commType = 3, .primary = true, .entryOp = foEqual, .entry = "a@b", .descOp = foEqual,
                      .description = "Home", .permit = 1, .invalid = true});
    EXPECT_FALSE(frame->grCommunications->isHidden());
    EXPECT_TRUE(frame->FilterChanged());

    frame->ResetFrame();
    EXPECT_FALSE(frame->FilterChanged());
    EXPECT_TRUE(frame->grCommunications->isHidden());
    // Compares with a newly made frame instead of listing expected values, so a control that the
    // reset overlooks shows up if the snapshot covers it.
    EXPECT_EQ(L3FrameSnapshot(*frame), L3FrameSnapshot(*commFrame()));
    TProfManagerQueryL3Buffer buffer;
    frame->SaveToBuffer(buffer);
    EXPECT_TRUE(buffer.tabCommunication().IsInitialState(false));
}

// ---- on the agency database

class L3CommunicationsQueryTest : public CacheSessionFixture
{
protected:
    // Runs once for the whole suite and calls the base first, because run needs the database that
    // the base prepares.
    static void SetUpTestSuite()
    {
        CacheSessionFixture::SetUpTestSuite();
        // Profiles come before the communications that link to them. Profiles 7001 and 7002 have
        // an e-mail address and 7003 has just a phone number. That number is stored with type 2,
        // although phone is index 1 in the frame.
        const char *const statements[] = {
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (7001, 'I', 'Email One', 1)",
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (7002, 'I', 'Email Two', 1)",
            "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (7003, 'I', 'Phone Only', 1)",
            "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, COMMVALUE, AGENCY_LINKNO) "
            "values (7101, 7001, 3, 'one@example.com', 1)",
            "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, COMMVALUE, AGENCY_LINKNO) "
            "values (7102, 7002, 3, 'two@elsewhere.org', 1)",
            "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, COMMVALUE, AGENCY_LINKNO) "
            "values (7103, 7003, 2, '+1 (305) 555-1234', 1)",
        };
        for (const char *sql : statements)
            run(QString::fromLatin1(sql));
    }

    /// The profiles of agency 1 the buffer's statement finds.
    static QList<qint64> found(TProfManagerQueryL3Buffer &buffer)
    {
        // The inserted profiles set no status, so the status criterion is put to 0; otherwise it
        // could decide the result in place of the communication. This changes the caller's buffer.
        buffer.tabGenInfo().profStatus = 0;
        TKSPlusSQLGenerator g;
        g.OriginalManagerType = omtProfile;
        g.ManagerOverride = moProfile;
        QStringList sql;
        ProfileManagerSqlBuffer(buffer).BuildSQL(g, &sql, false, nullptr, false);
        FbTransaction t(database(), {.readOnly = true});
        FbStatement statement(database(), t, sql.join(u'\n'));
        // The parameter is bound if the generated statement has it, so the helper works with
        // either form of the SQL.
        if (statement.hasParameter("AGENCY"))
            statement.bindValue("AGENCY", qint64(1));
        statement.execute(t);
        QList<qint64> keys;
        // Keeps the keys from 7001 to 7099, so profiles that were in the database already cannot
        // disturb the expected lists.
        while (statement.next())
            if (const qint64 key = statement.value(0).toLongLong(); key > 7000 && key < 7100)
                keys << key;
        // std::unique removes equal neighbours only, so the keys are sorted first. A profile that
        // the statement returns more than once then counts once, and the order no longer depends
        // on the SQL.
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        return keys;
    }
};

TEST_F(L3CommunicationsQueryTest, the_filter_finds_the_profiles_that_have_or_lack_the_communication)
{
    struct Case
    {
        const char *name;
        CommCriteria criteria;
        QList<qint64> profiles;
    };
    // The word example occurs in the address of 7001 but not in that of 7002. Both have an
    // address, so lacking one leaves 7003. The parts 1 and 305 match the stored text +1 (305)
    // 555-1234 from its beginning.
    const Case cases[] = {
        {"e-mail addresses containing example", {.commType = 3, .entryOp = foContains, .entry = "example"}, {7001}},
        {"no e-mail address at all", {.filterType = 2, .commType = 3}, {7003}},
        {"a phone starting with its country and area code", {.commType = 1, .cc = "1", .ac = "305"}, {7003}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto frame = commFrame();
        fillComm(*frame, c.criteria);
        TProfManagerQueryL3Buffer buffer;
        frame->SaveToBuffer(buffer);
        EXPECT_EQ(found(buffer), c.profiles);
    }
}

} // namespace l3comm
