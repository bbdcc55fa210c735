/*
 * Checks that the criteria of the General Info filter survive both ways of keeping them: through
 * the level-3 buffer and its stream, and through CONTROL rows saved to the database and loaded
 * again. A frame is filled, sent down both paths into fresh frames, and compared by the summary
 * text each frame gives. Golden lines and buffer checks pin the values themselves, since two equal
 * summaries could share a mistake. Other tests cover a reset frame, an old row number and a day
 * without a month. The fixture holds the session and the views module that the row tests write
 * through.
 */
#include "features/query/ui/tfrproffiltergeninfo.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/query/client/tdmviewsclient.h"
#include "features/query/server/tprofmanagerqueryl3buffer.h"
#include "features/query/sql/controlrows.h"
#include "ui/veloredits.h"
#include "ui/vlcombochecklist.h"

#include "features/settings/client/cachesessionfixture.h"
#include "ui/recordingmessagepresenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>

#include <functional>
#include <memory>

namespace geninfo {

const QString Header = QStringLiteral("***  General Info  ______________________________________________");

std::unique_ptr<TfrProfFilterGenInfo> freshFrame()
{
    auto frame = std::make_unique<TfrProfFilterGenInfo>();
    // Creation comes before the reset, which leaves the defaults in place, such as the profile
    // status Active.
    frame->DoOnCreateFrame();
    frame->ResetFrame();
    return frame;
}

QStringList summaryOf(TfrProfFilterGenInfo &frame)
{
    QStringList lines;
    // The summary is the measure of equality in these tests: frames are compared by what they
    // tell, not control by control.
    frame.FiltersToStrings(lines);
    return lines;
}

class ProfFilterGenInfoTest : public CacheSessionFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the session and the connection used below come from
        // it.
        CacheSessionFixture::SetUp();
        startSession(1, {QStringLiteral("VIEWS")});
        m_views = CreateClientDM<TdmViewsClient>(m_factory->dmDBConnection());
    }
    void TearDown() override
    {
        // The module is released before the base class takes down the session it was created on.
        m_views.reset();
        CacheSessionFixture::TearDown();
    }

    qint64 newDialog()
    {
        // Builds the least a control row needs to hang on: a view with its main row posted, then
        // one dialog row under it.
        m_views->NewView(false);
        DataSet &main = m_views->GetMainQueryDataset();
        main.fieldByName("TITLE").setAsString(QStringLiteral("General Info"));
        main.fieldByName("TYPEID").setAsInteger(100);
        main.fieldByName("APPTYPE_LINKNO").setAsLargeInt(2000);
        main.post();
        DataSet &dialogs = m_views->cdsDialogs();
        dialogs.append();
        dialogs.fieldByName("MANAGERID").setAsInteger(0);
        dialogs.fieldByName("DIALOGID").setAsInteger(2);
        dialogs.post();
        // The code above never sets DIALOGNO, so the number is read back after the post; callers
        // write their control rows under it.
        return dialogs.fieldByName("DIALOGNO").asLargeInt();
    }

    DataSet &storeAndReload()
    {
        // Saving returns the key that loading needs, so the rows handed back have been through the
        // database and are not the ones still in memory from writing.
        const qint64 key = m_views->SaveViews(QStringLiteral("Views"));
        m_views->LoadView(key);
        DataSet &rows = m_views->cdsControls();
        // Readers start at the current row, so the cursor is put on the first one. The dataset
        // belongs to m_views and is gone after TearDown.
        rows.first();
        return rows;
    }

    std::unique_ptr<TdmViewsClient> m_views;
};

// Each case: controls → buffer → level-3 stream → a fresh frame, and controls → CONTROL rows stored in the
// database → a fresh frame; both fresh frames tell the same summary, and its lines are the golden ones.
TEST_F(ProfFilterGenInfoTest, criteria_come_back_from_the_stream_and_from_stored_rows_with_their_summary)
{
    struct Case
    {
        const char *name;
        std::function<void(TfrProfFilterGenInfo &)> fill;
        // When this is empty, only the header line of the summary is checked, as in the case with
        // profile types.
        QStringList golden;
        // Looks at the buffer itself, to catch a value that a control writes wrongly and reads
        // back just as wrongly.
        std::function<void(TProfManagerQueryL3Buffer &)> checkBuffer;
        /// A line the stream does not keep (a phone's permission is shown but never queried).
        QString notStreamed = {};
    };
    const Case cases[] = {
        {"a phone number in three parts",
         [](TfrProfFilterGenInfo &f) {
             // Index 1 is Phone. The parts "1", "212" and "555" are told together as "+1 (212)
             // 555" but stay three separate fields in the buffer.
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
             // The index counts from zero: 5 is told as month 6 and 7 as month 8, while the buffer
             // keeps 5 and 7. The golden names are taken from QLocale so that the case holds under
             // any locale.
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
             // Index 3 is E-mail, the type for which the permission below reaches the buffer as 1.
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
             f.cbCommType->setCurrentIndex(1);
             // The buffer gets 0 here, so the stream loses the choice, but the control rows keep
             // it: the frame read from rows must still tell the line.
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
             // Two types are checked and the third is left alone, so the buffer check also shows
             // that no neighbour is set by mistake.
             f.ccProfileType->SetChecked(0, true);
             f.ccProfileType->SetChecked(1, true);
             f.neProfNoFrom->setText(QStringLiteral("10"));
             f.neProfNoTo->setText(QStringLiteral("20"));
             f.edInterfaceID->setText(QStringLiteral("ABC"));
             // Index 0 stands for any status. It differs from the Active that a reset leaves, so
             // it has to be stored to come back.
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
        // Each case starts from a new frame, so no criterion of the case before can leak into its
        // summary.
        auto saved = freshFrame();
        c.fill(*saved);
        const QStringList summary = summaryOf(*saved);
        if (!c.golden.isEmpty()) {
            EXPECT_EQ(summary, c.golden);
        }
        EXPECT_EQ(summary.value(0), Header);

        TProfManagerQueryL3Buffer buffer;
        saved->SaveToBuffer(buffer);
        // Checked before streaming, so a failure here points at the controls and a later one at
        // the stream.
        c.checkBuffer(buffer);
        TProfManagerQueryL3Buffer streamed;
        streamed.LoadFromStream(buffer.SaveToStream());
        auto fromStream = freshFrame();
        fromStream->LoadFromBuffer(streamed);
        // Starts as a copy of the full summary and loses just the line the case names as not
        // streamed; the rows are still compared with the full one.
        QStringList streamedSummary = summary;
        if (!c.notStreamed.isEmpty())
            streamedSummary.removeAll(c.notStreamed);
        EXPECT_EQ(summaryOf(*fromStream), streamedSummary);

        const qint64 dialog = newDialog();
        saved->SaveControlsToDataSet(m_views->cdsControls(), dialog);
        DataSet &rows = storeAndReload();
        auto fromRows = freshFrame();
        fromRows->ReadControlsFromDataSet(rows);
        // The reader has to pass every stored row; stopping early would leave criteria unread.
        EXPECT_TRUE(rows.eof());
        EXPECT_EQ(summaryOf(*fromRows), summary);
    }
}

TEST_F(ProfFilterGenInfoTest, a_reset_frame_writes_no_row_and_keeps_active_profiles)
{
    auto frame = freshFrame();
    EXPECT_EQ(frame->cbProfStatus->currentText(), QStringLiteral("Active"));
    // Active is a criterion even in an untouched frame, so it is told, and the summary closes with
    // an empty line.
    EXPECT_EQ(summaryOf(*frame), (QStringList{Header, QStringLiteral("Profile Status Is Equal to Active"), QString()}));
    const qint64 dialog = newDialog();
    DataSet &controls = m_views->cdsControls();
    const int before = controls.recordCount();
    frame->SaveControlsToDataSet(controls, dialog);
    // The default needs no row: a frame that loads nothing gets Active from its own reset.
    EXPECT_EQ(controls.recordCount(), before);
}

// Views saved while the description had no number keep it at the bare group base; the rows after it still load.
TEST_F(ProfFilterGenInfoTest, an_old_description_row_at_the_group_base_loads_and_the_rows_after_it_too)
{
    const qint64 dialog = newDialog();
    DataSet &controls = m_views->cdsControls();
    const QString description = QStringLiteral("Home");
    const QString lastName = QStringLiteral("Jones");
    // The number is the group base 3000 with nothing added, while EDLASTNAME at 3003 has an offset
    // of 3. A reader that stopped at the first row would lose both.
    ControlRows::Append(controls, QStringLiteral("EDCOMMDESC1"), dialog, 3000, &description, nullptr);
    ControlRows::Append(controls, QStringLiteral("EDLASTNAME"), dialog, 3003, &lastName, nullptr);
    DataSet &rows = storeAndReload();
    auto frame = freshFrame();
    frame->ReadControlsFromDataSet(rows);
    EXPECT_EQ(frame->edCommDesc1->currentText(), description);
    EXPECT_EQ(frame->edLastName->text(), lastName);
    // The cursor has moved past both rows, so the old number neither ends the reading nor blocks
    // it.
    EXPECT_TRUE(rows.eof());
}

TEST_F(ProfFilterGenInfoTest, a_day_without_a_month_is_removed_and_the_user_told)
{
    // Has to be in place before CheckDay() runs, so that the message is recorded instead of shown
    // in a box.
    RecordingMessagePresenter presenter;
    auto frame = freshFrame();
    frame->edDay1->setText(QStringLiteral("5"));
    frame->CheckDay(frame->edDay1, frame->cbMonth1);
    EXPECT_EQ(presenter.informations, QStringList{QStringLiteral("Please select a month before entering the day.")});
    EXPECT_TRUE(frame->edDay1->text().isEmpty());
    frame->cbMonth1->setCurrentIndex(3);
    // The day is typed again because the first check emptied the field.
    frame->edDay1->setText(QStringLiteral("5"));
    frame->CheckDay(frame->edDay1, frame->cbMonth1);
    // Still the one message from the first check: with a month chosen, the day is accepted in
    // silence.
    EXPECT_EQ(presenter.informations.size(), 1);
    EXPECT_EQ(frame->edDay1->text(), QStringLiteral("5"));
}

} // namespace geninfo
