// The welcome letter written earlier in Document Templates, merged as the agent reaches it: the profile
// manager's found clients through "Merge To > Document Templates", printed all to a PDF file chosen in the
// print dialog after she agrees to track the mailing, and her profile window's Letter. The PDF holds one
// letter per merged record and the database one mailer per letter.

#include "agentsday.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>

using namespace journey;

namespace {

const QString MergedLetterTitle = QStringLiteral("Welcome Letter");
const QString LetterMailerQuestion = QStringLiteral("Do you want to track by creating a mailer?");

// The template dialog: the welcome letter, for every found record.
void chooseWelcomeLetter(QWidget *dialog, bool wholeResults)
{
    // The template is picked before the scope and before OK, because OK closes the choice and the
    // merge starts from what is set by then.
    chooseItem(child<QComboBox>(dialog, QStringLiteral("cbDocTemp")), MergedLetterTitle);
    if (wholeResults)
        click(child<QRadioButton>(dialog, QStringLiteral("rbCurrentView")));
    click(child<QPushButton>(dialog, QStringLiteral("bOK")));
}

// Counts the mailers (activity type 2) of profiles whose last name starts with the first four
// characters of the client's. The test takes this count before and after printing and compares the
// difference, so mailers that already exist do not matter.
int letterMailersOfFoundClients()
{
    return value(QStringLiteral("select count(*) from ACTIVITY a join PROFILE p on p.PROFILENO = a.PROFILE_LINKNO "
                                "where a.ACTTYPE_LINKNO = 2 and p.LASTNAME starting with :LAST"),
                 {{QStringLiteral("LAST"), Client.lastName.left(4)}})
        .toInt();
}

// "n of N": the N.
int letterTotalOf(const QString &counter)
{
    // "1 of 3" splits at " of " and section 1 is "3", giving 3. A text without " of " gives an
    // empty section and so 0, which the test's check for at least one letter catches.
    return counter.section(QStringLiteral(" of "), 1).toInt();
}

} // namespace

TEST_F(Journey, merge_to_document_templates_prints_a_letter_per_found_client_and_her_profile_window_writes_her_one)
{
    Day day;
    QWidget *manager = profileManager();
    ASSERT_NE(manager, nullptr);
    // A negative row means the client was not found, and then there is nothing to merge.
    ASSERT_GE(findClientInLevel1(manager), 0);
    const int mailersBefore = letterMailersOfFoundClients();

    const QString printed = QDir(QDir::tempPath()).filePath(QStringLiteral("kv-journey-letters.pdf"));
    // A PDF left by an earlier run would satisfy the wait for a non-empty file before this run had
    // printed anything.
    QFile::remove(printed);
    // The dialog handlers fill these locals by reference. They are checked only after the editor
    // has gone.
    QString counter;
    QString greeting;
    bool opened = false;
    // The handlers are nested in the order the windows open: each one registers the handler for
    // the next window before the click that brings it up.
    whenDialog(QStringLiteral("fmDocTempDlg"), [&](QWidget *dialog) {
        whenDialog(QStringLiteral("fmDocTempEdt"), [&](QWidget *editor) {
            opened = true;
            // Read before printing and exiting, while the editor still exists; the count of
            // letters expected everywhere below comes from this label.
            counter = child<QLabel>(editor, QStringLiteral("pPage"))->text();
            greeting = child<QTextEdit>(editor, QStringLiteral("rtDocument"))->toPlainText();
            screenshot(editor, QStringLiteral("document_merge_letters"));
            // Print: the mailer question first, the mailer described once, then all letters to the PDF file.
            day.messages.answerWith(LetterMailerQuestion, QMessageBox::Yes);
            whenDialog(QStringLiteral("fmCreateMailer"), [](QWidget *mailer) {
                screenshot(mailer, QStringLiteral("document_merge_mailer"));
                // Appended at the end, so the beginning of the remarks stays as it was; the
                // REMARKS query further down matches on that beginning.
                child<QPlainTextEdit>(mailer, QStringLiteral("mRemarks"))->appendPlainText(QStringLiteral("Sent with the welcome pack"));
                click(child<QPushButton>(mailer, QStringLiteral("btnOK")));
            });
            whenDialog(QStringLiteral("fmPrintSetup"), [&printed](QWidget *print) {
                // The printer dialog is opened from the print dialog by bSetUp, so its handler has
                // to be in place before that click. It names the output file; only then are all
                // letters selected and printing confirmed.
                whenDialog(QStringLiteral("dlgPrinterSetup"), [&printed](QWidget *printer) {
                    typeInto(child<QLineEdit>(printer, QStringLiteral("filename")), printed);
                    click(button(printer, QStringLiteral("Print")));
                });
                click(child<QPushButton>(print, QStringLiteral("bSetUp")));
                click(child<QRadioButton>(print, QStringLiteral("rbAll")));
                click(child<QPushButton>(print, QStringLiteral("bOK")));
            });
            day.messages.attendNamed(QStringLiteral("fmCreateMailer"));
            click(child<QToolButton>(editor, QStringLiteral("sbPrint")));
            // The file having content shows that output has begun, and the print dialog must be
            // gone too before the editor's menu is used to leave.
            waitUntil([&printed] { return QFileInfo(printed).size() > 0; });
            waitForGone(QStringLiteral("fmPrintSetup"));
            choose(*child<QMenuBar>(editor, QStringLiteral("MainMenu")), {QStringLiteral("File"), QStringLiteral("Exit")});
        });
        day.messages.attendNamed(QStringLiteral("fmDocTempEdt"));
        chooseWelcomeLetter(dialog, true);
    });
    day.messages.attendNamed(QStringLiteral("fmDocTempDlg"));
    choose(*day.main, {QStringLiteral("Merge To"), QStringLiteral("Document Templates")});
    // The flag tells that the editor's handler really ran. Waiting only for the window to be
    // absent would not tell a closed editor from one that never opened.
    ASSERT_TRUE(waitUntil([&opened] { return opened; })) << day.messages.seen().join(u'\n').toStdString();
    ASSERT_TRUE(waitForGone(QStringLiteral("fmDocTempEdt"))) << day.messages.seen().join(u'\n').toStdString();

    // This one number is the yardstick for the rest: with "1 of 3" the test expects the message "3
    // Mailers created.", three greetings in the PDF and three new mailers.
    const int letters = letterTotalOf(counter);
    // Stops here on zero, since the comparisons below would prove nothing with no letters.
    ASSERT_GE(letters, 1) << counter.toStdString();
    EXPECT_TRUE(greeting.startsWith(QStringLiteral("Dear ") + Client.lastName)) << greeting.toStdString();
    EXPECT_TRUE(day.messages.seen().contains(LetterMailerQuestion)) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(day.messages.seen().contains(QString::number(letters) + QStringLiteral(" Mailers created.")))
        << day.messages.seen().join(u'\n').toStdString();
    ASSERT_TRUE(QFileInfo(printed).size() > 0);
    // The text is taken out of the PDF before the file is removed.
    const QString onPaper = pdfText(printed);
    QFile::remove(printed);
    // Counting "Dear " counts letters, which relies on the template using that text once, in its
    // greeting.
    EXPECT_EQ(onPaper.count(QStringLiteral("Dear ")), letters) << onPaper.toStdString();
    EXPECT_TRUE(onPaper.contains(QStringLiteral("Dear ") + Client.lastName)) << onPaper.toStdString();
    EXPECT_EQ(letterMailersOfFoundClients() - mailersBefore, letters);
    // Unlike the count above, no earlier value is subtracted and the whole table is searched. The
    // check therefore needs every letter of this merge to greet the client's last name, and no
    // older mailer to begin the same way. The cast takes the first 200 characters of REMARKS,
    // enough for the prefix match.
    EXPECT_EQ(value(QStringLiteral("select count(*) from ACTIVITY where ACTTYPE_LINKNO = 2 and "
                                   "cast(substring(REMARKS from 1 for 200) as varchar(200)) starting with :DEAR"),
                    {{QStringLiteral("DEAR"), QStringLiteral("Dear ") + Client.lastName}})
                  .toInt(),
              letters)
        << "each mailer keeps its own letter's merged text";

    // Her profile window's Letter: the template chosen, her letter shown.
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    auto *letter = child<QToolButton>(profile, QStringLiteral("btnDocTemp"));
    // The Letter button is not used until it is enabled; a click on a disabled button would do
    // nothing.
    ASSERT_TRUE(waitUntil([letter] { return letter->isEnabled(); }));
    QString herLetter;
    bool shown = false;
    // The same two windows as in the merge, with fresh handlers. This time the template dialog's
    // scope is left as it opens, because the letter is for the one profile.
    whenDialog(QStringLiteral("fmDocTempDlg"), [&](QWidget *dialog) {
        whenDialog(QStringLiteral("fmDocTempEdt"), [&](QWidget *editor) {
            shown = true;
            herLetter = child<QTextEdit>(editor, QStringLiteral("rtDocument"))->toPlainText();
            choose(*child<QMenuBar>(editor, QStringLiteral("MainMenu")), {QStringLiteral("File"), QStringLiteral("Exit")});
        });
        day.messages.attendNamed(QStringLiteral("fmDocTempEdt"));
        chooseWelcomeLetter(dialog, false);
    });
    day.messages.attendNamed(QStringLiteral("fmDocTempDlg"));
    click(letter);
    // Without this the empty herLetter of a handler that never ran would look like a badly merged
    // letter.
    ASSERT_TRUE(waitUntil([&shown] { return shown; })) << day.messages.seen().join(u'\n').toStdString();
    ASSERT_TRUE(waitForGone(QStringLiteral("fmDocTempEdt")));
    EXPECT_TRUE(herLetter.startsWith(QStringLiteral("Dear ") + Client.lastName)) << herLetter.toStdString();
}
