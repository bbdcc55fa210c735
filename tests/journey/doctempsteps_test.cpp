// Global Defaults > General Setup > Document Templates: the administrator writes the agency's welcome letter,
// greets the traveler by the last-name field from "Insert Fields", gives the letter a page header of its own
// in the header/footer dialog (the text written in its Text Designer) and saves it as "Welcome Letter": the
// template keeps the field under its stored name and its own header row holds the text.

#include "agentsday.h"
#include "designelements.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

using namespace journey;

namespace {

// Typed as the template's name, then expected in the window caption and used as the key for
// finding the stored row.
const QString LetterTitle = QStringLiteral("Welcome Letter");
const QString HeaderCaption = QStringLiteral("Kestrel Travel Letters");

// In the header/footer dialog: a text added to the page header and written in the Text Designer; true when written.
bool designPageHeader(Day &day, QWidget *dialog)
{
    chooseTab(child<QTabWidget>(dialog, QStringLiteral("PageControl1")), QStringLiteral("Page Header"));
    auto *designer = child<QWidget>(dialog, QStringLiteral("SectionDesigner1"));
    click(child<QPushButton>(dialog, QStringLiteral("bAddText")));
    // A missing designer gives an empty list, so the function returns false through the same path
    // as a designer that shows no element.
    const QList<QWidget *> elements = designer ? designedElements(designer) : QList<QWidget *>();
    if (elements.isEmpty())
        return false;
    // The last element in the list is taken as the text just added.
    QWidget *text = elements.last();
    QTest::mouseClick(text, Qt::LeftButton, {}, text->rect().center());
    day.messages.attendNamed(QStringLiteral("fmTextDesigner"));
    // Registered before the menu is used, because choosing Properties is what opens the Text
    // Designer.
    whenDialog(QStringLiteral("fmTextDesigner"), [](QWidget *textDialog) {
        typeInto(child<QPlainTextEdit>(textDialog, QStringLiteral("mmText")), HeaderCaption);
        click(child<QPushButton>(textDialog, QStringLiteral("btnOK")));
    });
    // The wait runs only if Properties was offered; otherwise the result is false at once. True
    // means that the item was chosen and the Text Designer has closed.
    return chooseFromElementMenu(text, QStringLiteral("Properties")) && waitForGone(QStringLiteral("fmTextDesigner"));
}

} // namespace

TEST_F(Journey, the_welcome_letter_written_in_document_templates_is_stored_with_its_field_and_its_own_page_header)
{
    Day day;
    // Filled in by the handlers below and checked once the editor has closed. The flag stays false
    // if the header/footer dialog never opens.
    bool designed = false;
    QString headerBox;
    QString caption;
    whenDialog(QStringLiteral("fmDocTempEdt"), [&](QWidget *editor) {
        auto *body = child<QTextEdit>(editor, QStringLiteral("rtTemplate"));
        // The greeting is typed first so that the field inserted next lands right after "Dear ",
        // the order the stored body is checked for.
        typeInto(body, QStringLiteral("Dear "));
        click(child<QPushButton>(editor, QStringLiteral("bInsFields")));
        auto *fields = child<QListWidget>(editor, QStringLiteral("lbDocTemp"));
        const QList<QListWidgetItem *> lastName =
            fields ? fields->findItems(QStringLiteral("Traveler/Contact Last Name"), Qt::MatchExactly)
                   : QList<QListWidgetItem *>();
        // If the field is not in the list nothing is clicked, and the check of the stored body
        // then reports the missing field.
        if (!lastName.isEmpty())
            clickRow(fields, fields->row(lastName.first()));

        whenDialog(QStringLiteral("fmDocTempHeaderFooter"), [&](QWidget *dialog) {
            // The header has to be designed before OK is clicked, since OK is what accepts the
            // dialog's content.
            designed = designPageHeader(day, dialog);
            screenshot(dialog, QStringLiteral("document_template_header_footer"));
            day.messages.attendNamed(QStringLiteral("fmDocTempEdt"));
            click(child<QPushButton>(dialog, QStringLiteral("bOK")));
        });
        day.messages.attendNamed(QStringLiteral("fmDocTempHeaderFooter"));
        click(child<QPushButton>(editor, QStringLiteral("bViewHeaderFooter")));
        waitForGone(QStringLiteral("fmDocTempHeaderFooter"));
        // Read after the header/footer dialog has gone, so it shows the check box as the dialog
        // left it.
        headerBox = child<QCheckBox>(editor, QStringLiteral("cbIncH"))->text();
        screenshot(editor, QStringLiteral("document_templates"));

        auto *menu = child<QMenuBar>(editor, QStringLiteral("MainMenu"));
        // Save asks for the name in an input dialog, so its answer is prepared before the menu is
        // used. Return confirms the typed title.
        whenDialog(QStringLiteral("InputQuery"), [](QWidget *ask) {
            auto *name = ask->findChild<QLineEdit *>();
            typeInto(name, LetterTitle);
            QTest::keyClick(name, Qt::Key_Return);
        });
        day.messages.attendNamed(QStringLiteral("InputQuery"));
        choose(*menu, {QStringLiteral("File"), QStringLiteral("Save")});
        waitForGone(QStringLiteral("InputQuery"));
        // Taken once the name dialog has closed and before Exit, while the editor still exists to
        // be asked for its title.
        caption = editor->windowTitle();
        choose(*menu, {QStringLiteral("File"), QStringLiteral("Exit")});
    });
    day.messages.attendNamed(QStringLiteral("fmDocTempEdt"));
    choose(*day.main, {QStringLiteral("Global Defaults"), QStringLiteral("General Setup"),
                       QStringLiteral("Document Templates")});
    ASSERT_TRUE(waitForGone(QStringLiteral("fmDocTempEdt"))) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(designed) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(headerBox, QStringLiteral("Include Template Header"));
    EXPECT_EQ(caption, QStringLiteral("Document Template - ") + LetterTitle);

    const QList<QVariantList> letters =
        rows(QStringLiteral("select DOCTEMPLATENO, BODY, INCHEADER, BODYBLOBTYPE_LINKNO from DOCTEMPLATES where TITLE = :TITLE"),
             {{QStringLiteral("TITLE"), LetterTitle}});
    // Exactly one row: none means the save did not happen, and two would mean that another
    // template already had this title.
    ASSERT_EQ(letters.size(), 1) << day.messages.seen().join(u'\n').toStdString();
    const QByteArray body = letters[0][1].toByteArray();
    // The body is RTF, where \'ab and \'bb are the hex escapes of the « and » around a merge
    // field. Lowercasing lets \'AB match as well. The name between them is the stored one,
    // "Fam/Emp Last Name" in whatever case, not the list's caption "Traveler/Contact Last Name".
    EXPECT_TRUE(body.toLower().contains("dear \\'abfam/emp last name\\'bb")) << body.toStdString();
    EXPECT_EQ(letters[0][2].toString(), QStringLiteral("T"));
    EXPECT_EQ(letters[0][3].toInt(), 2);
    // The header row is looked up by the number of the template just read, which proves that the
    // header belongs to this letter.
    const QList<QVariantList> headers =
        rows(QStringLiteral("select HEADER, SETUPIND, APPTYPE_LINKNO from REPORTHEADERFOOTER where DOCTEMP_LINKNO = :NO"),
             {{QStringLiteral("NO"), letters[0][0]}});
    ASSERT_EQ(headers.size(), 1);
    // Only containment is checked because the column holds more than the bare caption. On failure
    // the content is printed as hex, since it need not be readable text.
    EXPECT_TRUE(headers[0][0].toByteArray().contains(HeaderCaption.toUtf8())) << headers[0][0].toByteArray().toHex().toStdString();
    EXPECT_EQ(headers[0][1].toInt(), 3);
    EXPECT_EQ(headers[0][2].toInt(), 2000);
}
