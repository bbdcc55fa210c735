#include "features/accounting/ui/tfminvoiceagent.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/accounting/client/tdmselectinvoiceclient.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "ui/tvlprofileedit.h"

#include "client/clientmodulefixture.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

/**
 * Agents of agency 1: 57 Ann (inside rate 5.00 %), 58 Oz (outside rate only,
 * 7.00 %), 59 Cy; the invoice's working agent rows start empty.
 */
class TfmInvoiceAgentTest : public ClientModuleFixture
{
protected:
    // The agent dataset has to exist before a dialog or rows() touches it, so it is created as
    // soon as the invoice module is. Both modules are made from m_manager, after the client is
    // connected.
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // Clears out whatever the base fixture left in these tables, so the three profiles
        // inserted below are the ones an agent search can find.
        for (const char *table : {"RESCARDRESERVATION", "ACTIVITY", "RESCARD", "PROFILE"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        // Each string fills the first four columns: number, name, inside rate and outside rate.
        // Rates are whole hundredths of a percent, so 500 is 5.00 %, and null means the agent has
        // no such rate.
        for (const char *row : {"57, 'ANN AGENT', 500, null", "58, 'OZ AGENT', null, 700", "59, 'CY AGENT', null, null"})
            run(QStringLiteral("insert into PROFILE (PROFILENO, NAME, RATE1, OUTSIDERATE, PROFILETYPE_LINKCODE, "
                               "AGENCY_LINKNO) values (%1, 'A', 1)")
                    .arg(QLatin1String(row)));
        connectClient(1);
        m_select = CreateClientDM<TdmSelectInvoiceClient>(m_manager.get());
        m_select->CreateInvoiceAgentDataset();
        m_profiles = CreateClientDM<TdmSelectProfileClient>(m_manager.get());
    }

    // Takes down in the reverse order of SetUp: the modules are released while the client is still
    // connected.
    void TearDown() override
    {
        m_profiles.reset();
        m_select.reset();
        disconnectClient();
    }

    /// The dialog for line 2 of an invoice whose window shows agent 57 at 5.00 % of a commission of 80.00.
    std::unique_ptr<TfmInvoiceAgent> dialog(bool barred = false)
    {
        // The dialog takes the invoice module by reference and the profile module as a plain
        // pointer, so it must be gone before TearDown. A test keeps it in a local variable, which
        // ensures that.
        auto form = std::make_unique<TfmInvoiceAgent>(*m_select, m_profiles.get());
        form->FBookingNo = 2;
        form->FAgentNo = 57;
        form->FAgentName = QStringLiteral("ANN AGENT");
        form->FAgentType = QStringLiteral("I");
        form->FAgentRate = 500;
        // The preset figures agree with each other: FCommAmt is 8000 cents, and 8000 * 500 / 10000
        // gives these 400 cents.
        form->FAgentAmt = Currency::fromCents(400);
        form->FCommAmt = 8000;
        form->DisableViewAgtCommRateAmtInv = barred;
        return form;
    }

    /// Every agent row (all lines): line, agent, status, rate, amount, origin.
    QStringList rows()
    {
        // Lifts the filter for the walk and puts its old state back, so rows of other lines would
        // show too. The cursor is not put back, and moving it while the dialog holds a changed
        // entry brings up the abandon question.
        DataSet &agents = m_select->cdsTAgents();
        const bool filtered = agents.filtered();
        agents.setFiltered(false);
        QStringList shown;
        for (agents.first(); !agents.eof(); agents.next()) {
            QStringList values;
            for (const char *name : {"AGENTBKGNO", "AGENT_LINKNO", "AGENTSTATUS_LINKCODE", "RATE", "AMOUNT",
                                     "AGENTCLIENTDEF"})
                values << agents.fieldByName(QString::fromLatin1(name)).asString();
            shown << values.join(u' ');
        }
        agents.setFiltered(filtered);
        return shown;
    }

    // Set its answer before the action that asks, because the question is answered during that
    // call.
    RecordingMessagePresenter m_messages;
    std::unique_ptr<TdmSelectInvoiceClient> m_select;
    std::unique_ptr<TdmSelectProfileClient> m_profiles;
};

// The trailing blank in "2 57 I 500 4 " is an empty origin. For agent 58 the missing inside rate
// makes the dialog switch to outside, and 7.00 % of 80.00 fills in 5.60; the inserted row then
// carries status O and origin P.
TEST_F(TfmInvoiceAgentTest, the_windows_agent_becomes_the_lines_first_row_and_an_outside_only_agent_is_written_o_and_p)
{
    auto form = dialog();
    form->PrepareToShow();
    EXPECT_EQ(rows(), QStringList{"2 57 I 500 4 "});
    EXPECT_EQ(form->cbAgent->text(), QStringLiteral("ANN AGENT"));
    EXPECT_EQ(form->edRate->text(), QStringLiteral("5.00"));

    form->bResetClick();
    form->cbAgent->SetProfileNo(58);
    EXPECT_TRUE(form->rbOutside->isChecked());
    EXPECT_EQ(form->edRate->text(), QStringLiteral("7.00"));
    EXPECT_EQ(form->edAmount->text(), QStringLiteral("5.60"));
    form->bInsertClick();
    EXPECT_EQ(rows(), (QStringList{"2 57 I 500 4 ", "2 58 O 700 5.6 P"}));
    saveScreenshot(form.get(), QStringLiteral("invoice-agents"));
}

// The cases share one dialog and run in order. The last one clicks the inside button while agent
// 59, chosen by the case before it, is still selected, so moving or removing a case can change
// what a later one tests.
TEST_F(TfmInvoiceAgentTest, rates_and_amounts_of_the_agent_editors)
{
    auto form = dialog();
    form->PrepareToShow();
    const struct
    {
        const char *what;
        std::function<void()> act;
        const char *rate;
        const char *amount;
    } cases[] = {
        {"12.50 % of 80.00", [&] { QTest::keyClicks(form->edRate, "12.50"); }, "12.50", "10.00"},
        {"an amount clears the rate", [&] { QTest::keyClicks(form->edAmount, "25.00"); }, "0.00", "25.00"},
        {"a rate typed without decimals", [&] { QTest::keyClicks(form->edRate, "12"); }, "12", "9.60"},
        {"a rate with one decimal", [&] { QTest::keyClicks(form->edRate, "12.5"); }, "12.5", "10.00"},
        {"an agent without rates", [&] { form->cbAgent->SetProfileNo(59); }, "0.00", "0.00"},
        {"inside rate of an agent without one", [&] { form->rbInside->click(); }, "0.00", "0.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Typed keys are added to the text already there, so both editors are emptied before each
        // case.
        form->edRate->clear();
        form->edAmount->clear();
        c.act();
        EXPECT_EQ(form->edRate->text(), QLatin1String(c.rate));
        EXPECT_EQ(form->edAmount->text(), QLatin1String(c.amount));
    }
    // Halves go to the even cent: 2.50 % of 1.00 is 2.5 cents.
    form->FCommAmt = 100;
    EXPECT_EQ(form->AmountFromRate(250), 2);
    // 2.50 % of 1.40 is 3.5 cents and goes up to 4, while 2.5 cents above went down to 2. Together
    // the two rule out both plain truncation and always rounding halves up.
    form->FCommAmt = 140;
    EXPECT_EQ(form->AmountFromRate(250), 4);
}

// The row is posted before any dialog exists, with origin C, and both passes read it. Barred users
// get the origin as the group box's text in place of the figures; for others that text is empty.
TEST_F(TfmInvoiceAgentTest, a_user_barred_from_rates_sees_no_figures_but_the_rows_origin)
{
    DataSet &agents = m_select->cdsTAgents();
    agents.append();
    agents.fieldByName("AGENTBKGNO").setAsLargeInt(2);
    agents.fieldByName("AGENT_LINKNO").setAsLargeInt(59);
    agents.fieldByName("AGENTNAME").setAsString("CY AGENT");
    agents.fieldByName("AGENTSTATUS_LINKCODE").setAsString("I");
    agents.fieldByName("AGENTCLIENTDEF").setAsString("C");
    agents.post();
    for (const bool barred : {true, false}) {
        SCOPED_TRACE(barred ? "barred" : "not barred");
        auto form = dialog(barred);
        form->PrepareToShow();
        form->show();
        // Child widgets report isVisible as false until their window is shown, so without this
        // wait the checks for the user who is not barred could fail.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        EXPECT_EQ(form->edRate->isVisible(), !barred);
        EXPECT_EQ(form->edAmount->isVisible(), !barred);
        EXPECT_EQ(form->lRate->isVisible(), !barred);
        EXPECT_EQ(form->gbRateDef->text(), barred ? QStringLiteral("Client Profile Default") : QString());
        form->close();
    }
}

TEST_F(TfmInvoiceAgentTest, cancel_then_no_after_two_inserts_removes_both)
{
    auto form = dialog();
    // Without a window agent no first row is made from the preset, so the count of two below comes
    // from the inserts alone.
    form->FAgentNo = 0;
    form->PrepareToShow();
    for (const qint64 agent : {57, 58}) {
        form->bResetClick();
        form->cbAgent->SetProfileNo(agent);
        form->bInsertClick();
    }
    ASSERT_EQ(rows().size(), 2);
    m_messages.answer = QMessageBox::No;
    form->bCancelClick();
    EXPECT_EQ(m_messages.questions, QStringList{"Save changes before closing?"});
    EXPECT_TRUE(rows().isEmpty());
}

// The agent is never chosen by number here: the insert itself has to match the lower-case "oz" to
// OZ AGENT and then apply that agent's outside rate, 7.00 % of 80.00.
TEST_F(TfmInvoiceAgentTest, the_typed_start_of_an_agents_name_inserts_that_agent)
{
    auto form = dialog();
    form->PrepareToShow();
    form->bResetClick();
    form->cbAgent->setFocus();
    QTest::keyClicks(form->cbAgent, "oz");
    form->bInsertClick();
    EXPECT_EQ(m_messages.errors, QStringList());
    EXPECT_EQ(form->cbAgent->text(), QStringLiteral("OZ AGENT"));
    EXPECT_TRUE(rows().contains(QStringLiteral("2 58 O 700 5.6 P"))) << rows().join(u'|').toStdString();
}

TEST_F(TfmInvoiceAgentTest, unknown_agents_and_moves_away_from_a_changed_entry_are_refused)
{
    auto form = dialog();
    form->PrepareToShow();
    // After the reset no agent is entered, so the insert must report an error instead of adding a
    // row.
    form->bResetClick();
    form->bInsertClick();
    EXPECT_EQ(m_messages.errors, QStringList{"No Matching Agent Profiles Found."});

    form->cbAgent->SetProfileNo(58);
    form->bInsertClick();
    DataSet &agents = m_select->cdsTAgents();
    QTest::keyClicks(form->edRemarks, "pending");
    m_messages.answer = QMessageBox::No;
    // The move is made on the dataset itself, not through a dialog button, so the question must
    // come from the dialog watching the dataset. Answering No keeps the typed remark.
    agents.first();
    EXPECT_EQ(m_messages.questions, QStringList{"Agent record has been changed. Abandon changes?"});
    EXPECT_EQ(form->edRemarks->text(), QStringLiteral("pending"));
}
