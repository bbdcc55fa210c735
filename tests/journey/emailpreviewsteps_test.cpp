// The merge-to-e-mail window's Preview as the agent uses it: with the SMTP client chosen in My Login (so that the
// window writes formatted messages), the found client chosen in the profile manager, a formatted message with her
// first name after the greeting, and the Message tab's Preview. The preview window
// shows the message merged for her from a file in the user's own private folder, with the name the database
// holds for her; the file goes when the window closes.

#include "agentsday.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QTextEdit>

using namespace journey;

namespace {

// Given as the sender and again among the account's settings; the preview never sends from it.
const QString PreviewSender = QStringLiteral("preview.desk@agency.example");

} // namespace

TEST_F(Journey, the_e_mail_preview_shows_the_message_merged_for_the_found_client_from_a_private_file)
{
    Day day;
    // Previews send nothing: the account only has to name a server.
    const MailSettings before = setMyMail(*day.main,
                                          {PreviewSender, QStringLiteral("Never"), QStringLiteral("SMTP Client"),
                                           PreviewSender, QStringLiteral("127.0.0.1"), QStringLiteral("2525"),
                                           QStringLiteral("preview")},
                                          QString());
    // Changing the mail settings must leave no message behind, because the later check compares
    // the whole list of messages seen.
    ASSERT_EQ(day.messages.seen(), QStringList());
    // Several profiles can share the last name, so the order by PROFILENO makes the pick
    // repeatable: the lowest number wins. Trimming removes padding that would break the comparison
    // with the merged greeting.
    const QString firstName = value(QStringLiteral("select first 1 FIRSTNAME from PROFILE where LASTNAME = :LAST and "
                                                   "PROFILETYPE_LINKCODE = 'I' order by PROFILENO"),
                                    {{QStringLiteral("LAST"), Client.lastName}})
                                  .toString()
                                  .trimmed();
    // With an empty name the expected greeting would shrink to "Dear ," and no longer show that a
    // name was merged.
    ASSERT_FALSE(firstName.isEmpty());

    QWidget *manager = profileManager();
    ASSERT_NE(manager, nullptr);
    const int row = findClientInLevel1(manager);
    ASSERT_GE(row, 0);
    clickRow(child<QAbstractItemView>(manager, QStringLiteral("gResults")), row);
    // Everything the checks need is copied out while the windows are open, as both the preview
    // window and its file are gone by the time the checks run.
    QString previewFile;
    QString written;
    QFile::Permissions folderRights;
    QString shown;
    QString to;
    bool opened = false;
    // The options dialog's handler registers the handler of the e-mail window before it clicks OK,
    // which opens that window.
    whenDialog(QStringLiteral("fmMergeEmailParam"), [&](QWidget *options) {
        click(child<QRadioButton>(options, QStringLiteral("rbSelected")));
        chooseItem(child<QComboBox>(options, QStringLiteral("cbEmailOpt")),
                   QStringLiteral("Profile (If none, then Primary Traveler)"));
        whenDialog(QStringLiteral("fmMergeEmail"), [&](QWidget *window) {
            opened = true;
            to = child<QLineEdit>(window, QStringLiteral("edTo"))->text();
            chooseItem(child<QComboBox>(window, QStringLiteral("cbMode")), QStringLiteral("Formatted Text"));
            // Only "Dear" is typed and the field chosen; the space and the comma come from the
            // merge. For a first name Anna the checks below look for "Dear Anna,".
            typeInto(child<QTextEdit>(window, QStringLiteral("edGreeting")), QStringLiteral("Dear"));
            chooseItem(child<QComboBox>(window, QStringLiteral("cbMergeField")), QStringLiteral("First Name"));
            typeInto(child<QTextEdit>(window, QStringLiteral("mmBody")), QStringLiteral("Your trip is booked."));
            click(child<QPushButton>(window, QStringLiteral("Button1")));
            // The preview is waited for here, after the click, instead of being given a handler
            // beforehand. If it does not appear, previewFile stays empty and the check on it below
            // fails, while the e-mail window is still closed.
            if (QWidget *preview = waitForShown(QStringLiteral("fmMergeToEmailPrev"))) {
                auto *browser = child<QTextBrowser>(preview, QStringLiteral("wbPreview"));
                // The browser's source address leads to the file on disk, so the test reads the
                // very file that is being shown.
                previewFile = browser->source().toLocalFile();
                QFile file(previewFile);
                if (file.open(QIODevice::ReadOnly))
                    written = QString::fromUtf8(file.readAll());
                // The inner path() gives the folder that holds the file. Its rights are read now,
                // before closing the preview can remove anything.
                folderRights = QFileInfo(QFileInfo(previewFile).path()).permissions();
                shown = browser->toPlainText();
                screenshot(preview, QStringLiteral("merge_to_email_preview"));
                // The preview is closed before the e-mail window that opened it.
                click(child<QPushButton>(preview, QStringLiteral("btnClose")));
            }
            click(child<QPushButton>(window, QStringLiteral("btnClose")));
        });
        click(child<QPushButton>(options, QStringLiteral("btnOK")));
    });
    choose(*day.main, {QStringLiteral("Merge To"), QStringLiteral("E-mail")});
    ASSERT_TRUE(waitUntil([&opened] { return opened; })) << day.messages.seen().join(u'\n').toStdString();
    ASSERT_TRUE(waitForGone(QStringLiteral("fmMergeEmail")));
    // The full list is compared, so an unexpected extra message fails the test as well as a
    // missing question.
    EXPECT_EQ(day.messages.seen(), QStringList{QStringLiteral("E-mails have not been sent. Close Merge E-mail anyway?")})
        << "closing with nothing sent asks first";
    EXPECT_EQ(to, Client.email);
    EXPECT_TRUE(shown.contains(QStringLiteral("Dear %1,").arg(firstName))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Your trip is booked.")));
    // Stops here if no preview was shown, as the file checks below would have nothing to look at.
    ASSERT_FALSE(previewFile.isEmpty());
    EXPECT_EQ(QFileInfo(previewFile).fileName(), QStringLiteral("PREV.HTML"));
    // The mask keeps the read and write bits of group and others, and all four must be off. A
    // folder with mode 0700 gives 0 and passes; 0750 leaves the group's read bit and fails.
    EXPECT_EQ(folderRights & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther), 0)
        << previewFile.toStdString();
    // The file itself must hold the merged name, not just the browser's view of it. This also
    // proves that the file existed, which gives the next check its meaning.
    EXPECT_TRUE(written.contains(QStringLiteral("Dear %1,").arg(firstName))) << written.toStdString();
    EXPECT_FALSE(QFileInfo::exists(previewFile)) << "the preview goes with the window";

    // Cleared so that the last check sees only what restoring the settings reports.
    day.messages.clear();
    // Puts back the settings that the first setMyMail call returned, so the SMTP account used here
    // does not stay in the login.
    setMyMail(*day.main, before, QString());
    EXPECT_EQ(day.messages.seen(), QStringList());
}
