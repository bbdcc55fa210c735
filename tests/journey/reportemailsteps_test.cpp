// A report e-mailed as the agent does it: the profile manager's current results in the report window, its
// "E-mail Report" opening the merge-to-e-mail window with the report's text as the message and its PDF attached.

#include "agentsday.h"

#include <QFileInfo>
#include <QListWidget>
#include <QMessageBox>
#include <QPdfDocument>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

using namespace journey;

TEST_F(Journey, the_current_results_report_e_mailed_opens_the_merge_window_with_its_text_and_its_pdf_attached)
{
    Day day;
    QWidget *report = currentQueryResultsOfClient(*day.main);
    ASSERT_NE(report, nullptr);
    auto *email = child<QToolButton>(report, QStringLiteral("btnEmail"));
    ASSERT_NE(email, nullptr);
    ASSERT_TRUE(email->isEnabled()) << "the merge feature registers the report's e-mail form";

    // With Outlook as the mail program (never running here) the program offers MAPI: she takes it.
    day.messages.answerWith(QStringLiteral("Would you like to use MAPI instead?"), QMessageBox::Yes);
    day.messages.attendNamed(QStringLiteral("fmMergeEmail"));
    QStringList attached;
    QString attachedText;
    QString body;
    bool opened = false;
    whenDialog(QStringLiteral("fmMergeEmail"), [&](QWidget *window) {
        opened = true;
        screenshot(window, QStringLiteral("report_email_merge_window"));
        auto *list = child<QListWidget>(window, QStringLiteral("lvAttachments"));
        for (int row = 0; list && row < list->count(); ++row)
            attached << list->item(row)->text();
        if (!attached.isEmpty()) {
            QPdfDocument pdf;
            if (pdf.load(attached.first()) == QPdfDocument::Error::None)
                attachedText = pdf.getAllText(0).text();
        }
        auto *formatted = child<QTextEdit>(window, QStringLiteral("mmBody"));
        body = formatted ? formatted->toPlainText() : QString();
        click(child<QPushButton>(window, QStringLiteral("btnClose")));
    });
    click(email);
    ASSERT_TRUE(waitUntil([&opened] { return opened; })) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(waitForGone(QStringLiteral("fmMergeEmail")));
    ASSERT_EQ(attached.size(), 1);
    EXPECT_EQ(QFileInfo(attached.first()).suffix(), QStringLiteral("pdf"));
    EXPECT_TRUE(attachedText.contains(Client.lastName)) << attachedText.toStdString();
    EXPECT_FALSE(QFileInfo::exists(attached.first())) << "the PDF's private folder goes with the window";
    EXPECT_TRUE(body.contains(Client.lastName)) << body.toStdString();
    EXPECT_TRUE(body.contains(QStringLiteral("Record Count: 1"))) << body.toStdString();

    click(child<QToolButton>(report, QStringLiteral("SBDone")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmCurrentQry")));
}
