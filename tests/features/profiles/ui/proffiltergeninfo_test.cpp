/*
 * Drives the general-info profile filter frame through its own controls and checks what it tells,
 * stores and restores. A test fills a frame, reads its summary lines, then sends the criteria
 * through a query buffer or through CONTROL rows into another frame, whose summary must agree.
 * Further tests cover the default state, an older row numbering, the day and month check, and
 * lists filled from database tables. Where lists or settings matter, the rows are inserted first,
 * then the cache is built, then the frame is created, and frame and cache are released in the
 * opposite order.
 */
#include "features/profiles/ui/tfrproffiltergeninfo.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/query/client/tdmviewsclient.h"
#include "features/profiles/model/tprofmanagerqueryl3buffer.h"
#include "features/query/model/controlrows.h"
#include "ui/veloredits.h"
#include "ui/vlcombochecklist.h"

#include "features/settings/client/cachesessionfixture.h"
#include "ui/recordingmessagepresenter.h"

#include "features/query/ui/viewrowsfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>

#include <functional>
#include <memory>

namespace geninfo {

// First line of every summary, even for a reset frame. It is compared verbatim, so the spaces and
// the length of the underline count.
const QString Header = QStringLiteral("***  General Info  ______________________________________________");

// Creation and reset are called explicitly and in this order, so a frame starts from its defaults,
// with profile status at Active. Tests load into such a frame so that a value found afterwards
// comes from the loaded data or from a default, not from an earlier fill. The caller owns the
// frame.
std::unique_ptr<TfrProfFilterGenInfo> freshFrame()
{
    auto frame = std::make_unique<TfrProfFilterGenInfo>();
    frame->DoOnCreateFrame();
    frame->ResetFrame();
    return frame;
}

// Gives the summary as the frame would tell it now. The list ends with an empty string, which is
// why the expected lists close with QString().
QStringList summaryOf(TfrProfFilterGenInfo &frame)
{
    QStringList lines;
    frame.FiltersToStrings(lines);
    return lines;
}

// Adds nothing to the base fixture; it gives these tests a suite name of their own. The dialog
// numbers, the views client and the cache used below come from the base.
class ProfFilterGenInfoTest : public ViewRowsFixture
{
protected:

};

// Each case: controls → buffer → level-3 stream → a fresh frame, and controls → CONTROL rows stored in the
// database → a fresh frame; both fresh frames tell the same summary, and its lines are the golden ones.
TEST_F(ProfFilterGenInfoTest, criteria_come_back_from_the_stream_and_from_stored_rows_with_their_summary)
{
    struct Case
    {
        const char *name;
        // Sets widgets only, so the operators checked later, such as foStartsWith, are ones the
        // case never chose itself.
        std::function<void(TfrProfFilterGenInfo &)> fill;
        // Complete expected summary, in order. Left empty, the full comparison is skipped and only
        // the header and the two round trips are checked.
        QStringList golden;
        // Looks at the buffer filled directly from the frame, before it passes through the stream.
        std::function<void(TProfManagerQueryL3Buffer &)> checkBuffer;
        /// A line the stream does not keep (a phone's permission is shown but never queried).
        QString notStreamed = {};
    };
    const Case cases[] = {
        {"a phone number in three parts",
         [](TfrProfFilterGenInfo &f) {
             // Entry 1 is Phone, and the buffer keeps the same index as mainFilterType. The number
             // is typed in three boxes: 1, 212 and 555 are told as "+1 (212) 555" but stay
             // separate in the buffer, without punctuation.
             f.cbCommType->setCurrentIndex(1);
             f.edCC->setText(QStringLiteral("1"));
             f.edAC->setText(QStringLiteral("212"));
             f.edPS->setText(QStringLiteral("555"));
         },
         {Header, QStringLiteral("Communications Type Is Equal to Phone"),
          QStringLiteral("Communication Entry Starts With \"+1 (212) 555\""),
          QStringLiteral("Profile Status Is Equal to Active"), QString()},
         [](TProfManagerQueryL3Buffer &b) {
             EXPECT_EQ(b.tabCommunication().mainFilterType, 1);
             EXPECT_EQ(b.tabCommunication().commEntryOp, foStartsWith);
             EXPECT_EQ(b.tabCommunication().cc + b.tabCommunication().ac + b.tabCommunication().ps,
                       QStringLiteral("1212555"));
         }},
        {"names, a second address and its months, inactive profiles",
         [](TfrProfFilterGenInfo &f) {
             f.edProfileName->setText(QStringLiteral("Smith"));
             f.edFirstName->setText(QStringLiteral("Al"));
             f.chSecondAddr->setChecked(true);
             // The month lists count from zero: index 5 is told as month 6 and index 7 as month 8,
             // while the buffer keeps 5 and 7. The expected line takes its month names from the
             // current locale, so the test does not depend on the machine's language.
             f.cbFromMonth->setCurrentIndex(5);
             f.cbToMonth->setCurrentIndex(7);
             f.edCity->setEditText(QStringLiteral("Miami"));
             f.cbProfStatus->setCurrentIndex(2);
         },
         {Header, QStringLiteral("Profile Name Starts With \"Smith\""), QStringLiteral("First Starts With \"Al\""),
          QStringLiteral("Address"),
          QStringLiteral("    Second Address [From ") + QLocale().monthName(6, QLocale::ShortFormat).toUpper() +
              QStringLiteral(" To ") + QLocale().monthName(8, QLocale::ShortFormat).toUpper() + u']',
          QStringLiteral("City Starts With \"Miami\""), QStringLiteral("Profile Status Is Equal to Inactive"),
          QString()},
         [](TProfManagerQueryL3Buffer &b) {
             EXPECT_EQ(b.tabGenInfo().profileName.op, foStartsWith);
             EXPECT_TRUE(b.tabGenInfo().chSecondAddr);
             EXPECT_EQ(b.tabGenInfo().fromMonth, 5);
             EXPECT_EQ(b.tabGenInfo().toMonth, 7);
             EXPECT_EQ(b.tabGenInfo().profStatus, 2);
         }},
        // The permission is a criterion for e-mail only; for a phone it is told but not queried.
        {"an e-mail address with marketing permission",
         [](TfrProfFilterGenInfo &f) {
             // Entry 3 is E-mail, which uses the single box edComm1 instead of the three phone
             // boxes. Its summary line says "Communications Entry" where the phone's says
             // "Communication Entry"; the golden lines hold both wordings exactly.
             f.cbCommType->setCurrentIndex(3);
             f.edComm1->setText(QStringLiteral("bo@"));
             f.cbMarkPermit->setCurrentIndex(1);
             f.chCommInvalid->setChecked(true);
         },
         {Header, QStringLiteral("Communications Type Is Equal to E-mail"),
          QStringLiteral("Communications Entry Starts With \"bo@\""),
          QStringLiteral("Marketing Permission = Yes (checked)"), QStringLiteral("    Invalid"),
          QStringLiteral("Profile Status Is Equal to Active"), QString()},
         [](TProfManagerQueryL3Buffer &b) {
             EXPECT_EQ(b.tabCommunication().markPermit, 1);
             EXPECT_TRUE(b.tabCommunication().commInvalid);
         }},
        {"a phone with marketing permission",
         [](TfrProfFilterGenInfo &f) {
             // The permission box stands at 1, yet the buffer must hold 0. The frame loaded from
             // the stream therefore lacks the permission line, while the one loaded from rows
             // still shows it.
             f.cbCommType->setCurrentIndex(1);
             f.cbMarkPermit->setCurrentIndex(1);
         },
         {Header, QStringLiteral("Communications Type Is Equal to Phone"),
          QStringLiteral("Marketing Permission = Yes (checked)"), QStringLiteral("Profile Status Is Equal to Active"),
          QString()},
         [](TProfManagerQueryL3Buffer &b) { EXPECT_EQ(b.tabCommunication().markPermit, 0); },
         QStringLiteral("Marketing Permission = Yes (checked)")},
        // Only whether there is a web password: no typed password can be entered, kept or told.
        {"profiles without a web password",
         [](TfrProfFilterGenInfo &f) { f.cbWebPassword->setCurrentIndex(2); },
         {Header, QStringLiteral("Web Password Is BLANK"), QStringLiteral("Profile Status Is Equal to Active"),
          QString()},
         [](TProfManagerQueryL3Buffer &b) { EXPECT_EQ(b.tabGenInfo().webPasswordOp, foIsBlank); }},
        {"profile types and a number range, status any",
         [](TfrProfFilterGenInfo &f) {
             // Checked types are kept by position: 0 and 1 become true and 2 stays false. The
             // number range is kept as text, and status index 0 must survive as 0 instead of
             // falling back to the default Active.
             f.ccProfileType->SetChecked(0, true);
             f.ccProfileType->SetChecked(1, true);
             f.neProfNoFrom->setText(QStringLiteral("10"));
             f.neProfNoTo->setText(QStringLiteral("20"));
             f.edInterfaceID->setText(QStringLiteral("ABC"));
             f.cbProfStatus->setCurrentIndex(0);
         },
         {},
         [](TProfManagerQueryL3Buffer &b) {
             EXPECT_TRUE(b.tabGenInfo().profileTypes[0]);
             EXPECT_TRUE(b.tabGenInfo().profileTypes[1]);
             EXPECT_FALSE(b.tabGenInfo().profileTypes[2]);
             EXPECT_EQ(b.tabGenInfo().profNoFrom, QStringLiteral("10"));
             EXPECT_EQ(b.tabGenInfo().profStatus, 0);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto saved = freshFrame();
        c.fill(*saved);
        // Taken before anything is saved, so it is the reference for both round trips.
        const QStringList summary = summaryOf(*saved);
        if (!c.golden.isEmpty()) {
            EXPECT_EQ(summary, c.golden);
        }
        // value(0) yields an empty string for an empty list, so a missing summary fails here
        // instead of reading out of range.
        EXPECT_EQ(summary.value(0), Header);

        TProfManagerQueryL3Buffer buffer;
        saved->SaveToBuffer(buffer);
        c.checkBuffer(buffer);
        // A second buffer is filled from the stream alone, so a field the stream drops cannot
        // reach the new frame through the first buffer.
        TProfManagerQueryL3Buffer streamed;
        streamed.LoadFromStream(buffer.SaveToStream());
        auto fromStream = freshFrame();
        fromStream->LoadFromBuffer(streamed);
        // Works on a copy, because the comparison with the stored rows below still needs the full
        // summary.
        QStringList streamedSummary = summary;
        if (!c.notStreamed.isEmpty())
            streamedSummary.removeAll(c.notStreamed);
        EXPECT_EQ(summaryOf(*fromStream), streamedSummary);

        // A new dialog number for each case keeps its rows apart from those of the cases before
        // it.
        const qint64 dialog = newDialog();
        saved->SaveControlsToDataSet(m_views->cdsControls(), dialog);
        DataSet &rows = storeAndReload();
        auto fromRows = freshFrame();
        fromRows->ReadControlsFromDataSet(rows);
        // Reading moves the cursor past the rows it consumes. Reaching the end shows that no
        // stored row was left unread.
        EXPECT_TRUE(rows.eof());
        EXPECT_EQ(summaryOf(*fromRows), summary);
    }
}

// The default Active status is told in the summary but stored as no row, so reloading such a
// dialog gets Active from the reset alone.
TEST_F(ProfFilterGenInfoTest, a_reset_frame_writes_no_row_and_keeps_active_profiles)
{
    auto frame = freshFrame();
    EXPECT_EQ(frame->cbProfStatus->currentText(), QStringLiteral("Active"));
    EXPECT_EQ(summaryOf(*frame), (QStringList{Header, QStringLiteral("Profile Status Is Equal to Active"), QString()}));
    const qint64 dialog = newDialog();
    DataSet &controls = m_views->cdsControls();
    // Counted beforehand, so rows already in the data set do not affect the result.
    const int before = controls.recordCount();
    frame->SaveControlsToDataSet(controls, dialog);
    EXPECT_EQ(controls.recordCount(), before);
}

// Views saved while the description had no number keep it at the bare group base; the rows after it still load.
TEST_F(ProfFilterGenInfoTest, an_old_description_row_at_the_group_base_loads_and_the_rows_after_it_too)
{
    const qint64 dialog = newDialog();
    DataSet &controls = m_views->cdsControls();
    const QString description = QStringLiteral("Home");
    const QString lastName = QStringLiteral("Jones");
    // Appended directly so that the row carries the bare base 3000, with the last name at 3003
    // after it. The order matters: a reader that stopped at the first row would leave the last
    // name empty and the cursor short of the end.
    ControlRows::Append(controls, QStringLiteral("EDCOMMDESC1"), dialog, 3000, &description, nullptr);
    ControlRows::Append(controls, QStringLiteral("EDLASTNAME"), dialog, 3003, &lastName, nullptr);
    DataSet &rows = storeAndReload();
    auto frame = freshFrame();
    frame->ReadControlsFromDataSet(rows);
    EXPECT_EQ(frame->edCommDesc1->currentText(), description);
    EXPECT_EQ(frame->edLastName->text(), lastName);
    EXPECT_TRUE(rows.eof());
}

TEST_F(ProfFilterGenInfoTest, a_day_without_a_month_is_removed_and_the_user_told)
{
    // Collects the messages so the test can read them. Declared before the frame, it also outlives
    // it.
    RecordingMessagePresenter presenter;
    auto frame = freshFrame();
    frame->edDay1->setText(QStringLiteral("5"));
    // No month has been chosen since the reset, so the 5 is cleared and one message is recorded.
    frame->CheckDay(frame->edDay1, frame->cbMonth1);
    EXPECT_EQ(presenter.informations, QStringList{QStringLiteral("Please select a month before entering the day.")});
    EXPECT_TRUE(frame->edDay1->text().isEmpty());
    // With a month chosen the same day stays. The presenter's list accumulates, so a size still at
    // 1 means the second check said nothing.
    frame->cbMonth1->setCurrentIndex(3);
    frame->edDay1->setText(QStringLiteral("5"));
    frame->CheckDay(frame->edDay1, frame->cbMonth1);
    EXPECT_EQ(presenter.informations.size(), 1);
    EXPECT_EQ(frame->edDay1->text(), QStringLiteral("5"));
}

// Groups are kept by kind: client, vendor, agent and other. Agent and Other profiles are grouped as clients.
TEST_F(ProfFilterGenInfoTest, the_group_list_follows_the_checked_profile_types)
{
    run("delete from GROUPS");
    // The second number is the group kind. 'Leisure Club' exists under kinds 2 and 4 to test that
    // a name is listed once, and 'Trips' has kind 8, which must appear in no list.
    const char *groups[] = {"(1101, 1, 'Agents', 'Y', 1)", "(1102, 2, 'Leisure Club', 'Y', 1)",
                            "(1103, 3, 'Misc', 'Y', 1)", "(1104, 4, 'Cruise Lines', 'Y', 1)",
                            "(1105, 8, 'Trips', 'Y', 1)", "(1106, 4, 'Leisure Club', 'Y', 1)"};
    for (const char *group : groups)
        run(QStringLiteral("insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, ISACTIVE, AGENCY_LINKNO) values %1")
                .arg(QLatin1String(group)));
    m_cache = makeCache();
    auto frame = freshFrame();
    struct Case
    {
        const char *name;
        // Positions in the profile type list, not group kinds. Checking 4 (Agent) gives the kind 2
        // group 'Leisure Club', not the kind 1 group 'Agents'. Checking 5 and 2 joins kinds 2 and
        // 4, and the shared name appears once.
        QList<int> checked;
        QStringList groups;
    };
    const Case cases[] = {
        {"nothing checked: the groups of every profile kind, each name once", {},
         {"Agents", "Cruise Lines", "Leisure Club", "Misc"}},
        {"only Agent: the client groups", {4}, {"Leisure Club"}},
        {"only Service Provider: the vendor groups", {3}, {"Cruise Lines", "Leisure Club"}},
        {"Other and Vendor", {5, 2}, {"Cruise Lines", "Leisure Club"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // One frame serves all cases, so the checks of the previous case are cleared first.
        frame->ccProfileType->SetAllChecked(false);
        for (int index : c.checked)
            frame->ccProfileType->SetChecked(index, true);
        // Text typed before the list opens must survive it unchanged: "CR" is neither dropped nor
        // completed to "Cruise Lines". The list is read only after the popup has been opened with
        // the new types checked.
        frame->edGrouping->setEditText(QStringLiteral("CR"));
        frame->edGrouping->showPopup();
        frame->edGrouping->hidePopup();
        QStringList listed;
        for (int i = 0; i < frame->edGrouping->count(); ++i)
            listed << frame->edGrouping->itemText(i);
        EXPECT_EQ(listed, c.groups);
        EXPECT_EQ(frame->edGrouping->currentText(), QStringLiteral("CR"));
    }
    frame.reset();
    m_cache.reset();
    run("delete from GROUPS");
}

// The pick lists are the agency's; the edition and the agency's settings decide which rows are shown.
TEST_F(ProfFilterGenInfoTest, pick_lists_and_shown_rows_come_from_the_agency_and_a_known_zip_fills_the_place)
{
    run("delete from KSPLOOKUPCAT where AGENCY_LINKNO = 1");
    const char *categories[] = {"(6, 'Prefix')", "(19, 'Referred By')", "(5, 'Phone Description')", "(48, 'Colors')"};
    // The closing bracket is replaced to add the agency number: "(6, 'Prefix')" becomes "(6,
    // 'Prefix', 1)". Every closing bracket is replaced, so the descriptions must not contain one;
    // the items below work the same way.
    for (const char *category : categories)
        run(QStringLiteral("insert into KSPLOOKUPCAT (KSPLOOKUPCATNO, DESCRIPTION, AGENCY_LINKNO) values %1")
                .arg(QString::fromLatin1(category).replace(u')', QStringLiteral(", 1)"))));
    // The second number links an item to its category above, so 'DR.' belongs to 'Prefix' and
    // 'Red' to 'Colors'.
    const char *items[] = {"(9001, 6, 'DR.')", "(9002, 19, 'Web')", "(9003, 5, 'Home')", "(9004, 48, 'Red')"};
    for (const char *item : items)
        run(QStringLiteral("insert into KSPLOOKUPITEM (KSPLOOKUPITEMNO, KSPLOOKUPCAT_LINKNO, ITEMVALUE, AGENCY_LINKNO) "
                           "values %1")
                .arg(QString::fromLatin1(item).replace(u')', QStringLiteral(", 1)"))));
    run("delete from CITYSTATEZIP");
    run("insert into CITYSTATEZIP (CITYSTATEZIPNO, ZIP, CITY, STATE, COUNTRY) values (101, '10001', 'New York', "
        "'NY', 'USA')");
    // Matching on the key replaces row 901 if it is already there, so the test can run again on
    // the same database.
    run("update or insert into SPECIALDATETYPE (SPECIALDATETYPENO, DESCRIPTION, AGENCY_LINKNO) "
        "values (901, 'Birthday', 1) matching (SPECIALDATETYPENO)");
    // Runs before the inserts, to remove leftover values, and again at the end, so that later
    // tests do not inherit this edition.
    const auto clearSettings = [] {
        run("delete from VELOR_SETTINGS where AGENCY_LINKNO = 1 and FIELDNO in (39, 2058)");
    };
    clearSettings();
    // The AMEA edition (8) without membership IDs.
    run("insert into VELOR_SETTINGS (AGENCY_LINKNO, FIELDNO, FIELDNAME, FIELDSTRVALUE) values (1, 39, '39', '8')");
    run("insert into VELOR_SETTINGS (AGENCY_LINKNO, FIELDNO, FIELDNAME, FIELDSTRVALUE) values (1, 2058, '2058', 'N')");
    // Built after all the rows above are in place, and before the frame that is to show them.
    m_cache = makeCache();
    auto frame = freshFrame();

    // findText gives -1 for a missing entry, so zero or more means found, whatever else the list
    // holds.
    EXPECT_GE(frame->cbCourtesyTitle->findText(QStringLiteral("DR.")), 0);
    EXPECT_GE(frame->cbReferredBy->findText(QStringLiteral("Web")), 0);
    EXPECT_GE(frame->edCommDesc1->findText(QStringLiteral("Home")), 0);
    EXPECT_GE(frame->edZip->findText(QStringLiteral("10001")), 0);
    EXPECT_GE(frame->edCity->findText(QStringLiteral("New York")), 0);
    const int birthday = frame->cbDateType1->findText(QStringLiteral("Birthday"));
    // Stops the test here when the entry is missing, since the next line uses the position as an
    // index.
    ASSERT_GE(birthday, 0);
    EXPECT_EQ(frame->cbDateType1->RecordNoAt(birthday), 901);
    // Items and Lookup run in parallel: the shown text is 'Red' and its lookup value is the item
    // number 9004, as text.
    EXPECT_EQ(frame->ccColor->Items(), QStringList{QStringLiteral("Red")});
    EXPECT_EQ(frame->ccColor->Lookup(), QStringList{QStringLiteral("9004")});

    // The frame is never shown, so isVisible would be false for every control. isHidden tells
    // which ones were hidden explicitly.
    EXPECT_TRUE(frame->edProfileID->isHidden());
    EXPECT_TRUE(frame->lbProfileID->isHidden());
    EXPECT_FALSE(frame->edMisc1->isHidden());
    EXPECT_TRUE(frame->edMisc2->isHidden());

    // A city is typed first, so the unknown zip can be seen to leave it alone and the known zip to
    // overwrite it, along with the state and country.
    frame->edCity->setEditText(QStringLiteral("Boston"));
    frame->edZip->setEditText(QStringLiteral("99999"));
    EXPECT_EQ(frame->edCity->currentText(), QStringLiteral("Boston")); // unknown: left as it was
    frame->edZip->setEditText(QStringLiteral("10001"));
    EXPECT_EQ(frame->edCity->currentText(), QStringLiteral("New York"));
    EXPECT_EQ(frame->edState->currentText(), QStringLiteral("NY"));
    EXPECT_EQ(frame->edCountry->text(), QStringLiteral("USA"));

    frame.reset();
    m_cache.reset();
    clearSettings();
}

} // namespace geninfo
