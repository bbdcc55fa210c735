/*
 * Tests the two-criterion profile filter: which value control each field brings up, what caption
 * and value it reports, and how the criteria are saved to CONTROL rows and read back. Plain tests
 * build a frame with makeFrame and work its controls directly. The ProfQueryLevel1Views tests add
 * a database: one frame writes its controls, the rows are stored and reloaded, and a second frame
 * reads them. The field choosers are addressed by index, and the index of a field near the end
 * depends on which ID fields the sources switch on.
 */
#include "features/profiles/ui/tfrprofquerylevel1.h"

#include "ui/tvlprofileedit.h"
#include "ui/tibbranchcombobox.h"
#include "platform/exception.h"
#include "ui/velorctl.h"
#include "util/lookuplist.h"

#include "features/query/ui/viewrowsfixture.h"
#include "ui/recordingmessagepresenter.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Lies beyond 32 bits on purpose: cut to 32 bits it would turn into 1, and the agent case below
// would show it.
constexpr qint64 BigAgentNo = (qint64(1) << 32) + 1; // 4294967297

// The sources keep the address of this list, so it is static and outlives the frames. It is filled
// on the first call only, otherwise each frame would add the two branches again.
LookupList &branches()
{
    static LookupList list;
    if (list.count() == 0) {
        list.add(QStringLiteral("Downtown"), 3);
        list.add(QStringLiteral("Airport"), 9);
    }
    return list;
}

// The sources go in before DoOnCreateFrame, because the two ID settings decide how many fields the
// choosers get. ResetFrame then selects the default fields. The frame is shown because the focus
// test needs a real window.
template<typename Frame>
std::unique_ptr<Frame> makeFrame(bool membershipId = true, bool associateId = true)
{
    auto frame = std::make_unique<Frame>();
    ProfQueryL1Sources sources;
    sources.branches = &branches();
    sources.displayMembershipId = membershipId;
    sources.displayAssociateId = associateId;
    frame->SetSources(sources);
    frame->resize(1200, 40);
    frame->DoOnCreateFrame();
    frame->ResetFrame();
    frame->show();
    return frame;
}

/// Which value control a field shows: the edit, the type list, the branch, the agent, the number or the phone.
QString shownControl(const TfrBaseProfQueryL1 &f)
{
    // Names are joined with a plus sign, so two controls shown at once give, for example,
    // edit+type and fail the comparison. isHidden() asks for the control's own state, whatever its
    // parent's visibility is.
    QStringList shown;
    if (!f.edProfField1->isHidden())
        shown << QStringLiteral("edit");
    if (!f.ccProfType1->isHidden())
        shown << QStringLiteral("type");
    if (!f.cbBranch1->isHidden())
        shown << QStringLiteral("branch");
    if (!f.cbPrimaryAgent1->isHidden())
        shown << QStringLiteral("agent");
    if (!f.neProfNo1->isHidden())
        shown << QStringLiteral("number");
    // The phone counts as shown when its three edits and its three punctuation labels are all
    // there; a group with one part hidden is not reported as phone.
    if (!f.edCC1->isHidden() && !f.edAC1->isHidden() && !f.edPS1->isHidden() && !f.lPlus1->isHidden()
        && !f.lOpen1->isHidden() && !f.lClose1->isHidden())
        shown << QStringLiteral("phone");
    return shown.join(u'+');
}

} // namespace

// Each field choice: the value controls it shows, the edit's limit, and the caption and value the manager runs.
TEST(ProfQueryLevel1, EachFieldShowsItsControlsAndReportsCaptionAndValue)
{
    // One row per field: its index in the chooser, what must appear, and a fill step whose input
    // must come back as value.
    struct Case
    {
        int index;
        const char *caption;
        const char *shown;
        int maxLength;
        std::function<void(TfrProfQueryLevel1 &)> fill;
        const char *value;
    };
    // The lambda keeps just the pointer, which is enough for the string literals passed in, as
    // they last for the whole program.
    const auto typeIn = [](const char *text) {
        return [text](TfrProfQueryLevel1 &f) { f.edProfField1->setText(QString::fromUtf8(text)); };
    };
    // 32767 is QLineEdit's own default limit, so the fields with 1, 50 or 150 are those that set
    // one. State and Zip Code turn typed text into capitals: ny is reported as NY and 10a as 10A.
    const Case cases[] = {
        {0, "Profile Type", "type", 1, [](TfrProfQueryLevel1 &f) { f.ccProfType1->setCurrentIndex(4); },
         "Service Provider"},
        {1, "Profile Name/Company", "edit", 150, typeIn("Smith"), "Smith"},
        {2, "Last Name", "edit", 50, typeIn("Jones"), "Jones"},
        {3, "Traveler/Contact Name", "edit", 150, typeIn("Ann"), "Ann"},
        {4, "Phone", "phone", 32767,
         [](TfrProfQueryLevel1 &f) {
             // The parts are set into fixed punctuation: 1, 212 and 555 give +1 (212) 555. Empty
             // parts leave the punctuation standing, so the FAX row, with just an area code,
             // expects a trailing blank too.
             f.edCC1->setText(QStringLiteral("1"));
             f.edAC1->setText(QStringLiteral("212"));
             f.edPS1->setText(QStringLiteral("555"));
         },
         "+1 (212) 555"},
        {5, "FAX", "phone", 32767, [](TfrProfQueryLevel1 &f) { f.edAC1->setText(QStringLiteral("33")); }, "+ (33) "},
        {6, "E-mail", "edit", 32767, typeIn("ann@"), "ann@"},
        {7, "Web Site", "edit", 32767, typeIn("www."), "www."},
        {8, "Traveler/Contact Phone", "edit", 32767, typeIn("555"), "555"},
        {9, "Interface ID", "edit", 32767, typeIn("IF9"), "IF9"},
        {10, "City", "edit", 32767, typeIn("Paris"), "Paris"},
        {11, "State", "edit", 32767, typeIn("ny"), "NY"},
        {12, "Zip Code", "edit", 32767, typeIn("10a"), "10A"},
        {13, "Branch", "branch", 32767, [](TfrProfQueryLevel1 &f) { f.cbBranch1->SetCurrentBranchNo(9); },
         "[9] Airport"},
        {14, "Primary Agent", "agent", 32767,
         [](TfrProfQueryLevel1 &f) { f.cbPrimaryAgent1->SetProfileNameAndNo(QStringLiteral("Smith"), BigAgentNo); },
         "Smith [4294967297]"},
        {15, "Profile No.", "number", 32767, [](TfrProfQueryLevel1 &f) { f.neProfNo1->SetValue(42); }, "42"},
        {16, "Membership ID", "edit", 32767, typeIn("M-1"), "M-1"},
        {17, "Associate ID", "edit", 32767, typeIn("A-2"), "A-2"},
    };
    auto frame = makeFrame<TfrProfQueryLevel1>();
    // Sixteen fixed fields plus Membership ID and Associate ID, which makeFrame switches on by
    // default.
    ASSERT_EQ(frame->cbProfFields1->count(), 18);
    ASSERT_EQ(frame->cbProfFields2->count(), 18);
    EXPECT_EQ(frame->FieldName1(), QStringLiteral("Profile Name/Company"));
    EXPECT_EQ(frame->FieldName2(), QStringLiteral("Interface ID"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        // Clears what the previous case entered, so each value comes from its own fill step.
        frame->ResetFrame();
        frame->cbProfFields1->setCurrentIndex(c.index);
        EXPECT_EQ(frame->FieldName1(), QString::fromUtf8(c.caption));
        EXPECT_EQ(shownControl(*frame), QString::fromUtf8(c.shown));
        EXPECT_EQ(frame->edProfField1->maxLength(), c.maxLength);
        c.fill(*frame);
        EXPECT_EQ(frame->FieldValue1(), QString::fromUtf8(c.value));
    }
    // Profile Type keeps the chosen type's code in the edit.
    frame->cbProfFields1->setCurrentIndex(0);
    frame->ccProfType1->setCurrentIndex(4);
    EXPECT_EQ(frame->edProfField1->text(), QStringLiteral("S"));
    // An agent edit without a chosen agent reports nothing and is no valid component.
    frame->cbProfFields1->setCurrentIndex(14);
    // Number 0 means that no agent is chosen.
    frame->cbPrimaryAgent1->SetProfileNo(0);
    EXPECT_EQ(frame->FieldValue1(), QString());
    EXPECT_FALSE(frame->IsComponentValid(frame->cbPrimaryAgent1));
    frame->cbPrimaryAgent1->SetProfileNameAndNo(QStringLiteral("Smith"), BigAgentNo);
    EXPECT_TRUE(frame->IsComponentValid(frame->cbPrimaryAgent1));
}

TEST(ProfQueryLevel1, OptionalIdFieldsFollowTheAgencySettings)
{
    auto without = makeFrame<TfrProfQueryLevel1>(false, true);
    ASSERT_EQ(without->cbProfFields1->count(), 17);
    // With Membership ID left out, Associate ID moves from index 17 to 16. An index therefore does
    // not identify these fields, and the checks below go by caption.
    EXPECT_EQ(without->cbProfFields1->itemText(16), QStringLiteral("Associate ID"));
    auto neither = makeFrame<TfrDashQueryLevel1>(false, false);
    EXPECT_EQ(neither->cbProfFields1->count(), 16);
    // The dashboard frame has no second criterion and answers with empty strings for it.
    EXPECT_EQ(neither->FieldName2(), QString());
    EXPECT_EQ(neither->FieldValue2(), QString());
    // Membership and Associate ID are known by the caption the chooser shows only.
    EXPECT_TRUE(TfrBaseProfQueryL1::IsAssociateIDField(QStringLiteral("Associate ID")));
    EXPECT_FALSE(TfrBaseProfQueryL1::IsAssociateIDField(QString()));
    EXPECT_TRUE(TfrBaseProfQueryL1::IsPhoneField(QStringLiteral("Phone")));
    // FAX uses the same controls as Phone but is not the Phone field.
    EXPECT_FALSE(TfrBaseProfQueryL1::IsPhoneField(QStringLiteral("FAX")));
}

TEST(ProfQueryLevel1, SwitchingLastNameToEmailLiftsTheLimitAndKeepsTypedText)
{
    auto frame = makeFrame<TfrProfQueryLevel1>();
    frame->cbProfFields1->setCurrentIndex(2);
    frame->edProfField1->setText(QStringLiteral("Jones"));
    EXPECT_EQ(frame->edProfField1->maxLength(), 50);
    frame->cbProfFields1->setCurrentIndex(6);
    EXPECT_EQ(frame->edProfField1->maxLength(), 32767);
    EXPECT_EQ(frame->edProfField1->text(), QStringLiteral("Jones")); // the edit stayed shown
    // Sixty characters would have been cut to 50 under the Last Name limit.
    frame->edProfField1->setText(QString(60, u'a'));
    EXPECT_EQ(frame->edProfField1->text().size(), 60);
    // From a phone field back to an edit field the edit comes back empty.
    frame->cbProfFields1->setCurrentIndex(4);
    frame->edPS1->setText(QStringLiteral("555"));
    frame->cbProfFields1->setCurrentIndex(10);
    EXPECT_EQ(frame->edProfField1->text(), QString());
    // The phone part is emptied as well, so nothing typed for the field just left can slip into
    // the filter.
    EXPECT_EQ(frame->edPS1->text(), QString());
    EXPECT_EQ(shownControl(*frame), QStringLiteral("edit"));
}

TEST(ProfQueryLevel1, OnlyOneCommunicationTypePerFilter)
{
    RecordingMessagePresenter messages;
    auto frame = makeFrame<TfrProfQueryLevel1>();
    frame->cbProfFields1->setCurrentIndex(4); // Phone
    // The argument tells which chooser was changed last, and that is the one emptied on a
    // conflict. The call is made here directly, after the index has been set.
    frame->UpdateFilter(frame->cbProfFields1);
    EXPECT_TRUE(messages.shown.isEmpty()); // Interface ID beside it
    // The user picks FAX for criterion 2: told, and criterion 2 is emptied.
    frame->activateWindow();
    // A widget has the focus only in an active window, and the message depends on the focus.
    // Without this wait the test would depend on how fast the window system reacts.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    frame->cbProfFields2->setFocus();
    ASSERT_TRUE(frame->cbProfFields2->hasFocus());
    frame->edProfField2->setText(QStringLiteral("x"));
    // FAX beside Phone is the conflict: criterion 2 drops to index -1 and loses its text, while
    // criterion 1 keeps Phone.
    frame->cbProfFields2->setCurrentIndex(5);
    frame->UpdateFilter(frame->cbProfFields2);
    EXPECT_EQ(frame->cbProfFields2->currentIndex(), -1);
    EXPECT_EQ(frame->edProfField2->text(), QString());
    EXPECT_EQ(frame->cbProfFields1->currentIndex(), 4);
    EXPECT_EQ(messages.informations, QStringList{QStringLiteral("Only One Communication Type Can Exist Per Filter.")});
    // Without the focus (a view being loaded) nothing is shown, but the chooser is still emptied.
    messages.shown.clear();
    messages.informations.clear();
    // Both choosers have to give up the focus, as either could hold it.
    frame->cbProfFields1->clearFocus();
    frame->cbProfFields2->clearFocus();
    frame->cbProfFields2->setCurrentIndex(6); // E-mail
    // E-mail and Web Site collide just as Phone and FAX do. This time criterion 1 is the one
    // passed in, so it falls to -1 and criterion 2 stays at 6.
    frame->cbProfFields1->setCurrentIndex(7); // Web Site, changing criterion 1
    frame->UpdateFilter(frame->cbProfFields1);
    EXPECT_EQ(frame->cbProfFields1->currentIndex(), -1);
    EXPECT_EQ(frame->cbProfFields2->currentIndex(), 6);
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST(ProfQueryLevel1, ReadOnlyLocksBothCriteria)
{
    auto frame = makeFrame<TfrProfQueryLevel1>();
    frame->SetReadOnlyMode(true);
    EXPECT_FALSE(frame->cbProfFields1->isEnabled());
    EXPECT_FALSE(frame->cbProfFields2->isEnabled());
    EXPECT_FALSE(frame->btnResetFilters->isEnabled());
    // The agent control is checked by its read-only state, whereas the choosers and the button are
    // checked by being disabled.
    EXPECT_TRUE(frame->cbPrimaryAgent1->isReadOnly());
    frame->SetReadOnlyMode(false);
    EXPECT_TRUE(frame->btnFind->isEnabled());
    EXPECT_FALSE(frame->cbPrimaryAgent2->isReadOnly());
    EXPECT_EQ(frame->btnFind->text(), QStringLiteral("Refresh"));
}

// An empty class under its own name, because GoogleTest does not allow TEST and TEST_F to share
// one suite name.
class ProfQueryLevel1Views : public ViewRowsFixture
{
};

// Controls → CONTROL rows on Firebird → a fresh frame showing the same criteria.
TEST_F(ProfQueryLevel1Views, SavedCriteriaComeBackInAFreshFrame)
{
    struct Case
    {
        const char *label;
        std::function<void(TfrProfQueryLevel1 &)> fill;
        // Each text holds control number, control name, text value and number value, separated by
        // blanks. An empty part leaves its blank behind: "CBBRANCH1  3" has no text, and
        // "EDPROFFIELD1 S " has no number.
        QStringList rows;
        const char *name1;
        const char *value1;
        const char *name2;
        const char *value2;
    };
    // Empty value controls write no row, so a reset frame stores just its two choosers. The rows
    // follow the criteria and not the control numbers: 10007, the branch of criterion 1, comes
    // before 10003, the chooser of criterion 2.
    const Case cases[] = {
        {"reset frame: the choosers only",
         [](TfrProfQueryLevel1 &) {},
         {"10001 CBPROFFIELDS1 Profile Name/Company 1", "10003 CBPROFFIELDS2 Interface ID 9"},
         "Profile Name/Company", "", "Interface ID", ""},
        {"type code and phone",
         [](TfrProfQueryLevel1 &f) {
             f.cbProfFields1->setCurrentIndex(0);
             // The chosen type is stored through the edit as its code S, and the loaded frame has
             // to turn that back into Service Provider.
             f.ccProfType1->setCurrentIndex(4);
             f.cbProfFields2->setCurrentIndex(4);
             f.edCC2->setText(QStringLiteral("1"));
             f.edAC2->setText(QStringLiteral("212"));
             f.edPS2->setText(QStringLiteral("555"));
         },
         {"10001 CBPROFFIELDS1 Profile Type 0", "10002 EDPROFFIELD1 S ", "10003 CBPROFFIELDS2 Phone 4",
          "10016 EDCC2 1 ", "10017 EDAC2 212 ", "10018 EDPS2 555 "},
         "Profile Type", "Service Provider", "Phone", "+1 (212) 555"},
        {"branch and number",
         [](TfrProfQueryLevel1 &f) {
             f.cbProfFields1->setCurrentIndex(13);
             // Just the number 3 is stored; the name Downtown in the expected value comes from the
             // branch list of the loading frame.
             f.cbBranch1->SetCurrentBranchNo(3);
             f.cbProfFields2->setCurrentIndex(15);
             f.neProfNo2->SetValue(4242);
         },
         {"10001 CBPROFFIELDS1 Branch 13", "10007 CBBRANCH1  3", "10003 CBPROFFIELDS2 Profile No. 15",
          "10012 NEPROFNO2  4242"},
         "Branch", "[3] Downtown", "Profile No.", "4242"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        auto saved = makeFrame<TfrProfQueryLevel1>();
        c.fill(*saved);
        const qint64 dialog = newDialog();
        saved->SaveControlsToDataSet(controls(), dialog);
        DataSet &rows = storeAndReload();
        EXPECT_EQ(rowTexts(rows), c.rows);
        auto loaded = makeFrame<TfrProfQueryLevel1>();
        // Without this, the reset case would pass even if nothing were read, since a fresh frame
        // already shows Profile Name/Company.
        loaded->cbProfFields1->setCurrentIndex(10); // overwritten by the view
        loaded->ReadControlsFromDataSet(rows);
        EXPECT_EQ(loaded->FieldName1(), QString::fromUtf8(c.name1));
        EXPECT_EQ(loaded->FieldValue1(), QString::fromUtf8(c.value1));
        EXPECT_EQ(loaded->FieldName2(), QString::fromUtf8(c.name2));
        EXPECT_EQ(loaded->FieldValue2(), QString::fromUtf8(c.value2));
        // Loading a view sets controls from code and must not look like a change by the user.
        EXPECT_FALSE(loaded->FilterChanged());
    }
}

TEST_F(ProfQueryLevel1Views, AnUnknownTypeCodeIsRefusedByName)
{
    auto saved = makeFrame<TfrProfQueryLevel1>();
    saved->cbProfFields1->setCurrentIndex(0);
    saved->ccProfType1->setCurrentIndex(0);
    const qint64 dialog = newDialog();
    saved->SaveControlsToDataSet(controls(), dialog);
    // A stored code no pick-list item has.
    DataSet &ds = controls();
    // Written under number 10002 and name EDPROFFIELD1, the pair that carries the type code in the
    // saved rows of the test above.
    ds.append();
    ds.fieldByName("DIALOG_LINKNO").setAsLargeInt(dialog);
    ds.fieldByName("CONTROLNAME").setAsString(QStringLiteral("EDPROFFIELD1"));
    ds.fieldByName("CONTROLID").setAsInteger(10002);
    ds.fieldByName("TEXTVALUE").setAsString(QStringLiteral("X"));
    ds.post();
    DataSet &rows = storeAndReload();
    auto loaded = makeFrame<TfrProfQueryLevel1>();
    try {
        loaded->ReadControlsFromDataSet(rows);
        // Reached when nothing was thrown. The try block is there because the message is compared
        // too, including the refused code in it.
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Invalid Profile Type of \"X\""));
    }
}
