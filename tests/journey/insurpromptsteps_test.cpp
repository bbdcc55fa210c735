// The administrator's insurance waiver prompting, from Global Defaults > Res Card Defaults: what she switches
// on is stored in the agency's settings and logged, and the edit log lists and prints it.

#include "agentsday.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace journey;

namespace {

const QStringList InsurancePromptMenu{QStringLiteral("Global Defaults"), QStringLiteral("Res Card Defaults"),
                                      QStringLiteral("Insurance Prompting")};
const QString InsurancePrompt = QStringLiteral("fmInsurancePrompt");

// Opens "Insurance Prompt" from the menu, lets `act` work in it and waits until it is gone.
bool inInsurancePrompt(Day &day, const std::function<void(QWidget *)> &act)
{
    bool seen = false;
    day.messages.attendNamed(InsurancePrompt);
    whenDialog(InsurancePrompt, [&](QWidget *dialog) {
        seen = true;
        act(dialog);
    });
    choose(*day.main, InsurancePromptMenu);
    return waitUntil([&] { return seen; }) && waitForGone(InsurancePrompt);
}

QString insuranceSetting(int number)
{
    return value(QStringLiteral("select FIELDSTRVALUE from VELOR_SETTINGS where FIELDNO = :NO"),
                 {{QStringLiteral("NO"), number}})
        .toString();
}

} // namespace

// She switches the invoices' waiver prompt on with a message of her own; the next visit shows it, lists the
// change in the Edit History and previews the edit log. Last she switches the prompt off again.
TEST_F(Journey, the_insurance_prompting_stores_the_invoice_prompt_and_its_message_and_prints_its_edit_log)
{
    Day day;
    const QString message = QStringLiteral("I decline the travel insurance offered.");
    ASSERT_TRUE(inInsurancePrompt(day, [&](QWidget *dialog) {
        click(child<QCheckBox>(dialog, QStringLiteral("ckPromptInv")));
        auto *memo = child<QPlainTextEdit>(dialog, QStringLiteral("mPromptMsg"));
        memo->setFocus();
        QTest::keyClicks(memo, message);
        screenshot(dialog, QStringLiteral("insurance_prompt_defaults"));
        click(child<QAbstractButton>(dialog, QStringLiteral("bOK")));
    })) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(insuranceSetting(2027), QStringLiteral("Y"));
    EXPECT_EQ(insuranceSetting(2020), message);
    const QList<QVariantList> logged =
        rows(QStringLiteral("select LOGACTION, DESCRIPTION from CHANGELOG where TABLENAME = 'INSPROMPT' "
                            "order by TIME_STAMP"));
    ASSERT_EQ(logged.size(), 2);
    EXPECT_EQ(logged.at(0).at(0).toString(), QStringLiteral("Update"));
    EXPECT_EQ(logged.at(0).at(1).toString(), QStringLiteral("Turned on Insurance Waiver Prompt for Invoices"));
    EXPECT_EQ(logged.at(1).at(1).toString(),
              QStringLiteral("Changed Default Insurance Waiver Message from \"\" to \"") + message + u'"');
    EXPECT_EQ(day.messages.seen(), QStringList());

    bool ticked = false;
    QString shownMessage;
    int historyRow = -1;
    bool previewShown = false;
    ASSERT_TRUE(inInsurancePrompt(day, [&](QWidget *dialog) {
        ticked = child<QCheckBox>(dialog, QStringLiteral("ckPromptInv"))->isChecked();
        shownMessage = child<QPlainTextEdit>(dialog, QStringLiteral("mPromptMsg"))->toPlainText();
        chooseTab(child<QTabWidget>(dialog, QStringLiteral("PageControl1")), QStringLiteral("Edit History"));
        auto *grid = child<QTableView>(dialog, QStringLiteral("gLog"));
        historyRow = waitForRow(grid, QStringLiteral("Turned on Insurance Waiver Prompt for Invoices"));
        screenshot(dialog, QStringLiteral("insurance_prompt_edit_history"));
        day.messages.attendNamed(QStringLiteral("fmRPPPreview"));
        click(child<QAbstractButton>(dialog, QStringLiteral("bPrint")));
        if (QWidget *preview = waitForShown(QStringLiteral("fmRPPPreview"))) {
            previewShown = true;
            screenshot(preview, QStringLiteral("insurance_prompt_edit_log_preview"));
            preview->close();
            waitForGone(QStringLiteral("fmRPPPreview"));
        }
        day.messages.attendNamed(InsurancePrompt);
        click(child<QAbstractButton>(dialog, QStringLiteral("bCancel")));
    })) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(ticked);
    EXPECT_EQ(shownMessage, message);
    // Newest first: the message changed after the prompt was switched on.
    EXPECT_EQ(historyRow, 1);
    EXPECT_TRUE(previewShown);
    EXPECT_EQ(day.messages.seen(), QStringList());

    ASSERT_TRUE(inInsurancePrompt(day, [&](QWidget *dialog) {
        click(child<QCheckBox>(dialog, QStringLiteral("ckPromptInv")));
        click(child<QAbstractButton>(dialog, QStringLiteral("bOK")));
    })) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(insuranceSetting(2027), QStringLiteral("N"));
    EXPECT_EQ(value("select count(*) from CHANGELOG where TABLENAME = 'INSPROMPT'").toInt(), 3);
}
