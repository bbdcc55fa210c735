/*
 * Checks the dialog in which a user picks a document template, sees a preview of it and sets the
 * options of a merge. Templates are written straight into DOCTEMPLATES before the dialog is built,
 * so its list can be compared with known rows. The tests then use it by key and mouse and look at
 * the chosen key, the format label, the preview and the stream with the body. The question asked
 * for HTML templates is answered by the message recorder.
 */
#include "features/templates/ui/tfmdoctempdlg.h"

#include "ui/recordingmessagepresenter.h"

#include "client/clientmodulefixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A letter whose merge field is saved under its stored name.
const char LetterRtf[] = R"({\rtf1\ansi Dear \'abFam/Emp Last Name\'bb,\par})";

// Keeps the order of the list, so a comparison checks the sorting as well as the content.
QStringList itemsOf(const QComboBox &list)
{
    QStringList items;
    for (int i = 0; i < list.count(); ++i)
        items << list.itemText(i);
    return items;
}

} // namespace

// The template table is emptied before each test; the dialog is created by shown(), after the test
// has seeded its rows.
class TfmDocTempDlgTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        run(QStringLiteral("delete from DOCTEMPLATES"));
        connectClient(1);
    }

    void TearDown() override
    {
        // The dialog was built on the connection in m_manager and so goes before the client
        // disconnects.
        m_dialog.reset();
        disconnectClient();
    }

    static void seedTemplate(qint64 key, const QString &title, int kind, const QByteArray &body, qint64 agency = 1)
    {
        // The body is passed as hex, so any bytes can be stored. The kind is 1 for plain text, 2
        // for RTF and 3 for HTML.
        run(QStringLiteral("insert into DOCTEMPLATES (DOCTEMPLATENO, TITLE, BODY, BODYBLOBTYPE_LINKNO, AGENCY_LINKNO) "
                           "values (%1, '%2', x'%3', %4, %5)")
                .arg(key)
                .arg(title, QString::fromLatin1(body.toHex()))
                .arg(kind)
                .arg(agency));
    }

    /// Three templates whose rows are not in title order: plain text, RTF and HTML.
    static void seedThreeTemplates()
    {
        // In key order the titles run Zulu, Alpha, Mike, while sorted by title the keys are 31,
        // 32, 30. Key 33 belongs to agency 2 and must not be listed.
        seedTemplate(30, QStringLiteral("Zulu note"), 1, "Plain words");
        seedTemplate(31, QStringLiteral("Alpha letter"), 2, LetterRtf);
        seedTemplate(32, QStringLiteral("Mike page"), 3, "<p>Web <b>page</b></p>");
        seedTemplate(33, QStringLiteral("Other agency"), 2, LetterRtf, 2);
    }

    TfmDocTempDlg &shown()
    {
        m_dialog = std::make_unique<TfmDocTempDlg>(m_manager.get());
        m_dialog->show();
        return *m_dialog;
    }

    /// Chooses the next title as a user does, with the arrow key.
    static void chooseNext(TfmDocTempDlg &dialog) { QTest::keyClick(dialog.cbDocTemp, Qt::Key_Down); }

    std::unique_ptr<TfmDocTempDlg> m_dialog;
    RecordingMessagePresenter m_messages;
};

TEST_F(TfmDocTempDlgTest, TitlesComeSortedAndTheFirstIsPreviewedWithItsFormatAndDisplayNames)
{
    seedThreeTemplates();
    TfmDocTempDlg &dialog = shown();
    EXPECT_EQ(dialog.windowTitle(), "Document Template");
    EXPECT_EQ(itemsOf(*dialog.cbDocTemp), (QStringList{"Alpha letter", "Mike page", "Zulu note"}));
    EXPECT_EQ(dialog.CurrRecNo(), 31);
    EXPECT_EQ(dialog.lFormat->text(), "RTF");
    EXPECT_TRUE(dialog.rtDocTemp->isReadOnly());
    EXPECT_EQ(dialog.rtDocTemp->toPlainText().trimmed(), QStringLiteral("Dear «Traveler/Contact Last Name»,"));
    // The stream keeps the body as stored.
    EXPECT_EQ(dialog.DocTempStream().pos(), 0);
    EXPECT_EQ(dialog.DocTempStream().data(), QByteArray(LetterRtf));

    const struct
    {
        qint64 key;
        const char *format;
        const char *preview;
    } following[] = {{32, "HTML", "Web page"}, {30, "Plain Text", "Plain words"}};
    // The arrow key follows the title order from "Alpha letter", so 32 comes before 30.
    for (const auto &[key, format, preview] : following) {
        SCOPED_TRACE(format);
        chooseNext(dialog);
        EXPECT_EQ(dialog.CurrRecNo(), key);
        EXPECT_EQ(dialog.lFormat->text(), QLatin1String(format));
        EXPECT_EQ(dialog.rtDocTemp->toPlainText().trimmed(), QLatin1String(preview));
        EXPECT_EQ(dialog.DocTempStream().pos(), 0);
    }
}

// The table is not empty here: its single row belongs to another agency, which shows that the list
// is limited by agency. With no choice the key is -1 and the stream is empty.
TEST_F(TfmDocTempDlgTest, AnEmptyListChoosesNoTemplateAndShowsAnEmptyPreview)
{
    seedTemplate(33, QStringLiteral("Other agency"), 2, LetterRtf, 2);
    TfmDocTempDlg &dialog = shown();
    EXPECT_EQ(dialog.cbDocTemp->count(), 0);
    EXPECT_EQ(dialog.CurrRecNo(), -1);
    EXPECT_TRUE(dialog.rtDocTemp->toPlainText().isEmpty());
    EXPECT_TRUE(dialog.lFormat->text().isEmpty());
    EXPECT_EQ(dialog.DocTempStream().size(), 0);
}

TEST_F(TfmDocTempDlgTest, TheSortOrdersAreTheSeventeenOfTheMergeWithTheFirstChosen)
{
    TfmDocTempDlg &dialog = shown();
    // Three names, four fields for each of three addresses and two traveler names make 3 + 12 + 2
    // = 17. The comparison covers the order too.
    const QStringList expected{"Name", "First Name", "Last Name",
                               "Primary City", "Primary State", "Primary Zip Code", "Primary Country",
                               "Bill To City", "Bill To State", "Bill To Zip Code", "Bill To Country",
                               "Ship To City", "Ship To State", "Ship To Zip Code", "Ship To Country",
                               "Traveler/Contact First Name", "Traveler/Contact Last Name"};
    EXPECT_EQ(itemsOf(*dialog.cbSortBy), expected);
    EXPECT_EQ(dialog.cbSortBy->currentIndex(), 0);
    EXPECT_TRUE(dialog.ckIncMarkPermitOnly->isChecked());
    EXPECT_TRUE(dialog.gbIncludeRecords->isAncestorOf(dialog.ckIncMarkPermitOnly));
    EXPECT_EQ(dialog.ckIncMarkPermitOnly->text(), "Include Only Addresses with Marketing Permission Checked");
}

// The one template is HTML, which would normally raise a question on OK, so the empty question
// list shows that this mode leaves it out.
TEST_F(TfmDocTempDlgTest, ReQueryOnlyRunsTheCallersReQueryOnOkWithoutTheHtmlQuestion)
{
    seedTemplate(32, QStringLiteral("Mike page"), 3, "<p>Web</p>");
    TfmDocTempDlg &dialog = shown();
    dialog.SetOnlyReQuery(true);
    EXPECT_FALSE(dialog.rbCurrentView->isEnabled());
    EXPECT_FALSE(dialog.rbSelected->isEnabled());
    EXPECT_TRUE(dialog.rbReQuery->isChecked());
    EXPECT_TRUE(dialog.btnRun->isEnabled());
    // Set up before the click so that it catches the signal; OK must emit it exactly once.
    QSignalSpy run(&dialog, &TfmBaseRepDialog::RunRequested);
    QTest::mouseClick(dialog.bOK, Qt::LeftButton);
    EXPECT_EQ(run.count(), 1);
    EXPECT_TRUE(m_messages.questions.isEmpty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Title(), "Mike page");
}

// The first OK is answered No and must leave the dialog open with the same choice. The second is
// answered Yes and closes it.
TEST_F(TfmDocTempDlgTest, AnHtmlTemplateAsksBeforeClosingAndNoKeepsTheDialogOpenOnIt)
{
    seedThreeTemplates();
    TfmDocTempDlg &dialog = shown();
    chooseNext(dialog);
    ASSERT_EQ(dialog.CurrRecNo(), 32);
    m_messages.answer = QMessageBox::No;
    QTest::mouseClick(dialog.bOK, Qt::LeftButton);
    EXPECT_EQ(m_messages.questions, QStringList{TfmDocTempDlg::HtmlWarning()});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.CurrRecNo(), 32);
    EXPECT_EQ(dialog.cbDocTemp->currentText(), "Mike page");

    m_messages.answer = QMessageBox::Yes;
    QTest::mouseClick(dialog.bOK, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Title(), "Mike page");
    // Only the beginning of the wording is compared.
    EXPECT_TRUE(TfmDocTempDlg::HtmlWarning().startsWith(
        QStringLiteral("This template was created in the web version of Kestrovane as an HTML template.  The Windows")));
}

// The change works in one direction: once the load mode has hidden the merge options, the other
// mode does not bring them back.
TEST_F(TfmDocTempDlgTest, LoadModeHidesTheMergeOptionsAndShrinksTheDialogForGood)
{
    seedThreeTemplates();
    TfmDocTempDlg &dialog = shown();
    // Measured before the mode changes, as the height to compare with.
    const int before = dialog.height();
    dialog.SetDlgMode(TfmDocTempDlg::TDlgMode::dtLoad);
    // isHidden() looks at the widget's own state, so it tells an option that was hidden on purpose
    // from one whose window is not on screen.
    EXPECT_TRUE(dialog.gbIncludeRecords->isHidden());
    EXPECT_TRUE(dialog.lSortBy->isHidden());
    EXPECT_TRUE(dialog.cbSortBy->isHidden());
    EXPECT_LT(dialog.height(), before);
    dialog.SetDlgMode(TfmDocTempDlg::TDlgMode::dtDialog);
    EXPECT_TRUE(dialog.gbIncludeRecords->isHidden()) << "dtDialog afterwards changes nothing back";
    // An RTF template closes on OK at once.
    QTest::mouseClick(dialog.bOK, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.CurrRecNo(), 31);
    EXPECT_TRUE(m_messages.questions.isEmpty());
}
