// File > XML Import: the administrator imports a mailer document whose one profile is her client and another
// the agency does not have; her client is matched by number and kept as stored, the other is passed over, and
// the log and the imported document are left in their folders.

#include "agentsday.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace journey;

namespace {

// Puts the text between an opening and a closing element of the given name without escaping it, so
// callers must pass text that holds no XML markup characters.
QByteArray leaf(const char *name, const QByteArray &text)
{
    return "<" + QByteArray(name) + ">" + text + "</" + name + ">";
}

// Builds two profiles that share type and activity and differ in number and name. The first
// carries the number read from the database, the second 987654321, a number the test expects to
// match nothing, so a single import shows both the matched and the passed-over case.
QByteArray mailerDocument(qint64 clientNo, const QByteArray &clientType)
{
    const QByteArray activity = "<ACTIVITY>" + leaf("SUBJECT", "Autumn brochure mailed") + "<ACTDATETIME>"
                                + leaf("ACTDATETIMESTAMP", "2026-09-15T10:00:00Z") + "</ACTDATETIME></ACTIVITY>";
    const auto profile = [&](const QByteArray &number, const QByteArray &name) {
        return "<PROFILE><GENERAL>" + leaf("PROFILENO", number) + leaf("PROFILETYPE_LINKCODE", clientType)
               + leaf("NAME", name) + "</GENERAL>" + activity + "</PROFILE>";
    };
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><VELORDATA>" + leaf("VERSION", "0.10-117")
           + profile(QByteArray::number(clientNo), "Whitaker/Nora") + profile("987654321", "Nobody/Known")
           + "</VELORDATA>";
}

} // namespace

// The expected values are read from the database first, then the document is written and the
// dialog's handler registered, and the menu choice comes last because it sets the import going.
// Results the dialog shows are copied into locals and checked after it has gone.
TEST_F(Journey, the_xml_mailer_import_matches_the_client_by_number_skips_an_unknown_profile_and_writes_its_log)
{
    Day day;
    // Should several profiles share the last name, the lowest number is taken, so repeated runs
    // pick the same one. A null result converts to 0, which the assertion below rejects.
    const qint64 clientNo =
        value(QStringLiteral("select first 1 PROFILENO from PROFILE where LASTNAME = :LAST order by PROFILENO"),
              {{QStringLiteral("LAST"), Client.lastName}})
            .toLongLong();
    ASSERT_GT(clientNo, 0);
    const QList<std::pair<QString, QVariant>> client{{QStringLiteral("CLIENT"), clientNo}};
    const QString clientType =
        value(QStringLiteral("select PROFILETYPE_LINKCODE from PROFILE where PROFILENO = :CLIENT"), client).toString();
    // Read before the import, so that the comparison at the end would show an overwritten name.
    const QString clientName = value(QStringLiteral("select NAME from PROFILE where PROFILENO = :CLIENT"), client).toString();
    // The phone defaults the import gives numbers without their own: the administrator's country and area.
    execute(QStringLiteral("update USERPROFILE set COUNTRYCODE = '1', AREACODE = '617' where LOGINNAME = :LOGIN"),
            {{QStringLiteral("LOGIN"), AdminLogin}});
    const QString folder = QDir(QDir::homePath()).filePath(QStringLiteral("mailer"));
    // An autumn.IMP left by an earlier run would satisfy the check for the renamed document even
    // if this import did nothing.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QString document = QDir(folder).filePath(QStringLiteral("autumn.xml"));
    {
        // The inner block ends the file object's life, which flushes and closes the document
        // before the import reads it.
        QFile file(document);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(mailerDocument(clientNo, clientType.toLatin1()));
    }

    day.messages.answerWith(QStringLiteral("The XML Import process is about to start."), QMessageBox::Yes);
    QString logName;
    QStringList memo;
    QString closeCaption;
    // The handler fills locals by reference. If it never ran, closeCaption would stay empty and
    // the comparison with "Close" would fail.
    whenDialog(QStringLiteral("dlgImportSetup"), [&](QWidget *dialog) {
        day.messages.attend(dialog);
        screenshot(dialog, QStringLiteral("xml-mailer-import"));
        typeInto(child<QLineEdit>(dialog, QStringLiteral("edXMLFileName")), document);
        logName = child<QLineEdit>(dialog, QStringLiteral("edLogFileName"))->text();
        click(child<QPushButton>(dialog, QStringLiteral("btnRunNow")));
        day.messages.waitFor(QStringLiteral("Import done."));
        // The summary is taken after the wait for the closing message, since the counts are final
        // by then, and before the click that dismisses the dialog. Splitting it into lines lets
        // the checks below compare whole lines.
        memo = child<QPlainTextEdit>(dialog, QStringLiteral("memSummary"))->toPlainText().split(u'\n');
        QPushButton *cancel = child<QPushButton>(dialog, QStringLiteral("btnCancel"));
        // The button named btnCancel is expected to read "Close" once the import has ended, so its
        // caption is kept before the click.
        closeCaption = cancel->text();
        click(cancel);
    });
    choose(*day.main, {QStringLiteral("File"), QStringLiteral("XML Import"), QStringLiteral("XML Mailer Import")});
    ASSERT_TRUE(waitForGone(QStringLiteral("dlgImportSetup")));

    EXPECT_TRUE(day.messages.seen().contains(
        QStringLiteral("Import done.\r\nPlease view log file, if available, for details.")))
        << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(closeCaption, QStringLiteral("Close"));
    // The document holds two profiles but the count is 1: the unknown one is neither counted here
    // nor reported as an error in the next line.
    EXPECT_TRUE(memo.contains(QStringLiteral("Number of Profile elements: 1"))) << memo.join(u'\n').toStdString();
    EXPECT_TRUE(memo.contains(QStringLiteral("Number of Profile elements with error: 0")));
    EXPECT_EQ(value(QStringLiteral("select count(*) from PROFILE where NAME = 'Nobody/Known'")).toInt(), 0)
        << "a profile the agency does not have is skipped";
    EXPECT_EQ(value(QStringLiteral("select NAME from PROFILE where PROFILENO = :CLIENT"), client).toString(),
              clientName)
        << "the mailer import does not update the general information";
    // The import renames its document in place, autumn.xml to autumn.IMP, so the old name must be
    // gone as well.
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("autumn.IMP"))));
    EXPECT_FALSE(QFile::exists(document));
    EXPECT_TRUE(logName.endsWith(QStringLiteral("/XMLMailerImportLOG.txt"))) << logName.toStdString();
    QFile log(logName);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << logName.toStdString();
    const QString logText = QString::fromUtf8(log.readAll());
    // The log names the document, the client it matched by her number, and the counts.
    EXPECT_TRUE(logText.contains(QStringLiteral("autumn.IMP"))) << logText.toStdString();
    // Both %1 markers take the same number: for client 42 the log must hold "ProfileNo:  XML = 42,
    // Table = 42", with two spaces after the colon.
    EXPECT_TRUE(logText.contains(QStringLiteral("ProfileNo:  XML = %1, Table = %1").arg(clientNo))) << logText.toStdString();
    EXPECT_TRUE(logText.contains(QStringLiteral("Profile elements processed: 1"))) << logText.toStdString();
    EXPECT_TRUE(logText.contains(QStringLiteral("Profile elements with error: 0"))) << logText.toStdString();

    // Travel History Import is offered beside it, to the administrator of a direct connection.
    QAction *history = menuItem(*day.main, {QStringLiteral("File"), QStringLiteral("XML Import"),
                                            QStringLiteral("Travel History Import")});
    ASSERT_NE(history, nullptr);
    EXPECT_TRUE(history->isEnabled());
}
