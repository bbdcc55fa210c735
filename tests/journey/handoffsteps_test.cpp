// Merge To > File Handoff over the client the profile manager found: the agent hands her selected client to a
// partner in a tab-delimited "Submit_" file saved to disk, and the wizard keeps her choices for her login.

#include "agentsday.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace journey;

// Takes one client from the profile manager through the handoff wizard, then checks the written
// file and the settings kept for the login. The wizard's steps run in a handler set before the
// menu item is chosen, and that handler passes the summary and the Finish caption out through
// local variables. The file is then read, deleted and compared field by field, with the record
// number in the line leading back to the client's profile in the database.
TEST_F(Journey, the_file_handoff_writes_the_selected_client_to_a_submit_file_and_keeps_the_agents_choices)
{
    Day day;
    QWidget *manager = profileManager();
    ASSERT_NE(manager, nullptr);
    const int row = findClientInLevel1(manager);
    ASSERT_GE(row, 0);
    // The wizard's rbSelected choice works on this selection, so the row has to be clicked before
    // the wizard opens.
    clickRow(child<QAbstractItemView>(manager, QStringLiteral("gResults")), row);

    const QString fileName = QDir(QDir::tempPath()).filePath(QStringLiteral("Submit_JOURNEY_DESK.txt"));
    // A file left by an earlier run could otherwise pass for this run's result.
    QFile::remove(fileName);
    // Clears the kept choices, so that the wizard does not start from old ones and the text read
    // at the end must come from this run.
    execute(QStringLiteral("update USERPROFILE set HANDOFFSETTING = null where upper(LOGINNAME) = :LOGIN"),
            {{QStringLiteral("LOGIN"), AdminLogin}});
    QString summary;
    bool finished = false;
    day.messages.clear();
    whenDialog(QStringLiteral("fmSubmitFileWizard"), [&](QWidget *wizard) {
        click(child<QRadioButton>(wizard, QStringLiteral("rbSelected")));
        typeInto(child<QComboBox>(wizard, QStringLiteral("cbBranchID")), QStringLiteral("JOURNEY DESK"));
        // The same button leads through the pages and ends as Finish, so one pointer serves for
        // every step.
        auto *next = child<QPushButton>(wizard, QStringLiteral("btnNext"));
        click(next);
        typeInto(child<QLineEdit>(wizard, QStringLiteral("edSubDelim")), QStringLiteral("~"));
        click(next);
        chooseItem(child<QComboBox>(wizard, QStringLiteral("cbDelivery")), QStringLiteral("Save to Disk"));
        typeInto(child<QLineEdit>(wizard, QStringLiteral("edDataFileName")), fileName);
        click(next);
        // The caption is read before the last click, while the button still stands for finishing.
        finished = next->text() == QStringLiteral("Finish");
        click(next);
        // The summary is read after finishing and before the wizard is closed, since its text box
        // goes with it.
        summary = child<QPlainTextEdit>(wizard, QStringLiteral("mmSummary"))->toPlainText();
        click(child<QPushButton>(wizard, QStringLiteral("btnCancel")));
    });
    choose(*day.main, {QStringLiteral("Merge To"), QStringLiteral("File Handoff")});
    EXPECT_TRUE(waitForGone(QStringLiteral("fmSubmitFileWizard")));
    EXPECT_TRUE(finished) << "the summary's button reads Finish";
    EXPECT_TRUE(summary.endsWith(QStringLiteral("Count = 1"))) << summary.toStdString();
    EXPECT_EQ(day.messages.seen(), QStringList());

    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Two lines that each end in a line break split into three parts, the last one empty.
    const QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    // Removed before the checks, so that a failing ASSERT leaves no file behind.
    QFile::remove(fileName);
    ASSERT_EQ(lines.size(), 3) << "the header, the client, and nothing after the last line end";
    EXPECT_TRUE(lines.at(0).startsWith("Branch ID\tInterface ID\tProfile Record #\tCourtesy Title\t"))
        << lines.at(0).toStdString();
    EXPECT_TRUE(lines.at(0).endsWith("\tClient Status\r"));
    // Splitting at the line feed leaves the carriage return on the line; chopping it keeps it out
    // of the last field.
    const QList<QByteArray> fields = lines.at(1).chopped(1).split('\t');
    // Stops the test on a short line before fields are read by position: 0 is the branch, 2 the
    // record number, 4 and 5 the first and last name.
    ASSERT_EQ(fields.size(), 24) << lines.at(1).toStdString();
    EXPECT_EQ(fields.at(4), Client.firstName.toLatin1());
    EXPECT_EQ(fields.at(5), Client.lastName.toLatin1());
    // The left join keeps a client without a branch in the result, with a null branch ID.
    const QVariantList profile = rows(QStringLiteral("select P.LASTNAME, B.BRANCHID from PROFILE P left join BRANCH B "
                                                     "on B.BRANCHNO = P.BRANCH_LINKNO where P.PROFILENO = :NO"),
                                      {{QStringLiteral("NO"), fields.at(2).toLongLong()}})
                                     .value(0);
    ASSERT_EQ(profile.size(), 2) << "the line's record number is the client's profile";
    EXPECT_EQ(profile.at(0).toString(), Client.lastName);
    const QString branchId = profile.at(1).toString().trimmed();
    // The client's own branch goes into the file; the JOURNEY DESK typed in the wizard fills in
    // only when the client has none.
    EXPECT_EQ(QString::fromLatin1(fields.at(0)), branchId.isEmpty() ? QStringLiteral("JOURNEY DESK") : branchId);

    const QString kept = value(QStringLiteral("select HANDOFFSETTING from USERPROFILE where upper(LOGINNAME) = :LOGIN"),
                               {{QStringLiteral("LOGIN"), AdminLogin}})
                             .toString();
    // The choices are kept as KEY=VALUE lines, each ended by a carriage return and line feed. The
    // three checks cover the start, the typed ~ in quotes, and the end, where Save to Disk is
    // stored as DELIVERY=0.
    EXPECT_TRUE(kept.startsWith(QStringLiteral("INCPROFINFO=TRUE\r\nADDRIDX=0\r\n"))) << kept.toStdString();
    EXPECT_TRUE(kept.contains(QStringLiteral("\r\nSUBDELIM='~'\r\n"))) << kept.toStdString();
    EXPECT_TRUE(kept.endsWith(QStringLiteral("\r\nDELIVERY=0\r\n"))) << kept.toStdString();
}
