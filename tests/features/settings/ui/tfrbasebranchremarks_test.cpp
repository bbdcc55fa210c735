/*
 * Tests the remarks pages of the branch settings window, where five kinds of document share one
 * page class but each lists its own rows. A page edits a data set in memory, Update or Insert
 * moves the typed fields into a row, and OK of the window stores the rows. Text that has been
 * typed but not moved into a row is guarded at three exits: another page, another row and closing
 * the window. Order is compared as "description:sort" strings, built alike from the page and from
 * the table.
 */
#include "branchsettingsfixture.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/rescards/ui/tfrmsaveprompt.h"
#include "features/settings/ui/tfrbasebranchremarks.h"
#include "features/settings/ui/tfrbranchgeneral.h"
#include "shell/modaldriver.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>

#include <gtest/gtest.h>

/// Five invoice remarks of branch 3 (keys 901 to 905, sort numbers 10 to 50) and one itinerary remark.
class BranchRemarksTest : public BranchSettingsFixture
{
protected:
    void SetUp() override
    {
        BranchSettingsFixture::SetUp();
        // For i = 3 this stores key 903, "Rem 3", "Text 3" and sort number 30. The gaps of ten
        // make it visible later whether an action has renumbered the rows.
        for (int i = 1; i <= 5; ++i) {
            run(QStringLiteral("insert into ITININVREMARKS (ITININVREMARKSNO, BRANCH_LINKNO, SETUPIND, DESCRIPTION, "
                               "ALWAYSINCLUDE, REMARKS, SORTNO, AGENCY_LINKNO) values (%1, 3, 0, 'Rem %2', 'N', "
                               "'Text %2', %3, 1)")
                    .arg(900 + i)
                    .arg(i)
                    .arg(i * 10));
        }
        // The only row with SETUPIND 1 and the only one marked 'Y', so a page that mixed up the
        // documents or ignored the flag would be noticed.
        run("insert into ITININVREMARKS (ITININVREMARKSNO, BRANCH_LINKNO, SETUPIND, DESCRIPTION, ALWAYSINCLUDE, "
            "REMARKS, SORTNO, AGENCY_LINKNO) values (911, 3, 1, 'Itin', 'Y', 'Itinerary text', 1, 1)");
        InstallPendingEntryPrompt();
    }

    void TearDown() override
    {
        // Taken out before the base fixture is torn down, the reverse of the order in SetUp.
        UninstallPendingEntryPrompt();
        BranchSettingsFixture::TearDown();
    }

    /// "description:sort" of the document's stored remarks in their order.
    static QString storedOrder(int setupInd)
    {
        return text(QStringLiteral("select list(DESCRIPTION || ':' || SORTNO, ' ') from (select * from "
                                   "ITININVREMARKS where BRANCH_LINKNO = 3 and SETUPIND = %1 order by SORTNO)")
                        .arg(setupInd));
    }

    /// "description:sort" of the page's rows in list order; the cursor stays where it was.
    static QString listedOrder(TfrBaseBranchRemarks &page)
    {
        DataSet &rows = *page.GetSetupInfo().dataSet;
        // With no rows there is no position to remember or return to.
        if (rows.isEmpty())
            return {};
        // Walking the rows moves the same cursor the page follows. Call this with no edit pending,
        // since leaving an edited row makes the page ask whether to abandon it.
        const Bookmark at = rows.bookmark();
        QStringList lines;
        for (rows.first(); !rows.eof(); rows.next())
            lines << rows.fieldByName(QStringLiteral("DESCRIPTION")).asString() + u':'
                         + rows.fieldByName(QStringLiteral("SORTNO")).asString();
        rows.gotoBookmark(at);
        return lines.join(u' ');
    }

    TfrBaseBranchRemarks &invoiceRemarks(TfmBranchSettings &window)
    {
        choose(window, TfmBranchSettings::InvRem);
        TfrBaseBranchRemarks *page = window.frRemarks[TdmBranchClient::Invoice];
        // EXPECT is used because ASSERT cannot return from a function that has a result.
        EXPECT_NE(page, nullptr);
        return *page;
    }
};

TEST_F(BranchRemarksTest, EachDocumentsPageListsItsOwnRemarksAndNamesItsDocument)
{
    TfmBranchSettings &window = open(3);
    // The code chooses the node in the tree, while the kind is the index into frRemarks. An empty
    // rows string marks a document without remarks.
    const struct
    {
        int code;
        TdmBranchClient::DocumentKind kind;
        const char *name;
        const char *rows;
    } pages[] = {
        {TfmBranchSettings::InvRem, TdmBranchClient::Invoice, "Invoice", "Rem 1:10 Rem 2:20 Rem 3:30 Rem 4:40 Rem 5:50"},
        {TfmBranchSettings::ItinRem, TdmBranchClient::Itinerary, "Itinerary", "Itin:1"},
        {TfmBranchSettings::TripRem, TdmBranchClient::TripStatement, "Trip Statement", ""},
        {TfmBranchSettings::RecRem, TdmBranchClient::Receipt, "Receipt", ""},
        {TfmBranchSettings::PropRem, TdmBranchClient::Proposal, "Trip Proposal", ""},
    };
    for (const auto &page : pages) {
        SCOPED_TRACE(page.name);
        choose(window, page.code);
        TfrBaseBranchRemarks *frame = window.frRemarks[page.kind];
        ASSERT_NE(frame, nullptr);
        // The stack holds the widget around the frame, so the frame's parent is what has to be
        // current.
        EXPECT_EQ(window.pcSetting->currentWidget(), frame->parentWidget());
        EXPECT_EQ(frame->SetupName(), page.name);
        EXPECT_EQ(listedOrder(*frame), page.rows);
        // Without a remark in the list there is nothing to update, so the button is enabled only
        // for the invoice and itinerary pages.
        EXPECT_EQ(frame->btnUpdate->isEnabled(), QString(page.rows).size() > 0);
    }
    // The loop ended on the proposal page, but a frame keeps its contents after the window has
    // moved on, so it can still be read.
    TfrBaseBranchRemarks &itinerary = *window.frRemarks[TdmBranchClient::Itinerary];
    EXPECT_EQ(itinerary.edDescription->text(), "Itin");
    EXPECT_TRUE(itinerary.ckPrint->isChecked());
    EXPECT_EQ(itinerary.mRemarks->toPlainText(), "Itinerary text");
    QStringList captions;
    for (int column = 0; column < itinerary.gRemarks->model()->columnCount(); ++column)
        captions << itinerary.gRemarks->model()->headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(captions, (QStringList{"Print", "Description", "Remarks"}));
}

TEST_F(BranchRemarksTest, MovingTheThirdOfFiveUpExchangesItWithTheSecondRenumbersAndOKStoresIt)
{
    TfmBranchSettings &window = open(3);
    TfrBaseBranchRemarks &page = invoiceRemarks(window);
    DataSet &rows = *page.GetSetupInfo().dataSet;
    // Record numbers start at 1, so this is "Rem 3".
    rows.setRecNo(3);
    page.btnUp->click();
    // One move renumbers the whole list: 10, 20, 30, 40, 50 become 1 to 5 in the new order. The
    // cursor goes with the moved remark, so the next click moves the same one.
    EXPECT_EQ(listedOrder(page), "Rem 1:1 Rem 3:2 Rem 2:3 Rem 4:4 Rem 5:5");
    EXPECT_EQ(rows.fieldByName(QStringLiteral("DESCRIPTION")).asString(), "Rem 3");

    page.btnDown->click();
    page.btnDown->click();
    // "Rem 3" goes from place 2 to 3, changing back with "Rem 2", and then to 4, changing with
    // "Rem 4".
    EXPECT_EQ(listedOrder(page), "Rem 1:1 Rem 2:2 Rem 4:3 Rem 3:4 Rem 5:5");
    // The last remark has nothing below it, so moving it down must leave the order as it is.
    rows.last();
    page.btnDown->click();
    EXPECT_EQ(listedOrder(page), "Rem 1:1 Rem 2:2 Rem 4:3 Rem 3:4 Rem 5:5");

    window.btnOK->click();
    EXPECT_EQ(m_messages.errors, QStringList());
    EXPECT_EQ(storedOrder(0), "Rem 1:1 Rem 2:2 Rem 4:3 Rem 3:4 Rem 5:5");
}

TEST_F(BranchRemarksTest, ARemarkNotSavedYetStaysFirstAndDoesNotMoveWhileAnEmptyOneCanBeInserted)
{
    TfmBranchSettings &window = open(3);
    TfrBaseBranchRemarks &page = invoiceRemarks(window);
    // New clears the fields and Insert then adds them as they are; a remark, unlike a province or
    // a list item, may be blank.
    page.btnNew->click();
    page.btnInsert->click();
    EXPECT_TRUE(page.btnUpdate->isEnabled());
    DataSet &rows = *page.GetSetupInfo().dataSet;
    // A row not stored yet carries a negative key as a placeholder.
    EXPECT_LT(rows.fieldByName(QStringLiteral("ITININVREMARKSNO")).asLargeInt(), 0);
    const QString before = listedOrder(page);
    // The string starts with an empty description, then the colon, then a minus sign: the new row
    // has a negative sort number, which puts it before 10.
    EXPECT_TRUE(before.startsWith(QStringLiteral(":-"))) << before.toStdString();
    page.btnDown->click();
    EXPECT_EQ(listedOrder(page), before);

    window.btnOK->click();
    EXPECT_EQ(m_messages.errors, QStringList());
    // Leaving out keys 901 to 905 finds the new row whatever key it was given. The coalesce
    // matters because a null description would make the whole joined text null. "1::N" reads as
    // one row, no description, not marked for inclusion.
    EXPECT_EQ(text("select count(*) || ':' || min(coalesce(DESCRIPTION, '')) || ':' || min(ALWAYSINCLUDE) from "
                   "ITININVREMARKS where BRANCH_LINKNO = 3 and SETUPIND = 0 and ITININVREMARKSNO not between 901 and 905"),
              "1::N");
}

TEST_F(BranchRemarksTest, LeavingThePageWithAnEditedRemarkAsksAndCancelKeepsThePageAndItsNode)
{
    TfmBranchSettings &window = open(3);
    TfrBaseBranchRemarks &page = invoiceRemarks(window);
    page.edDescription->setText(QStringLiteral("Edited"));
    QString caption;
    QString message;
    // Registered before the page is changed, because the prompt opens and is answered inside that
    // call. The texts are copied out since the prompt is gone afterwards.
    whenModal<TfrmSavePrompt>([&](TfrmSavePrompt *prompt) {
        caption = prompt->windowTitle();
        message = prompt->lblMessage->text();
        prompt->btnCancel->click();
    });
    choose(window, TfmBranchSettings::General);
    EXPECT_EQ(caption, "Save Invoice Remark?");
    EXPECT_EQ(message, "Invoice Remark has been changed.");
    EXPECT_EQ(window.pcSetting->currentWidget(), page.parentWidget());
    // The tree had been asked to go to another node, so Cancel has to bring the selection back as
    // well, or tree and page would disagree.
    EXPECT_EQ(window.tvSetting->currentItem(), window.NodeOf(TfmBranchSettings::InvRem));
    EXPECT_TRUE(page.RemarkRecChanged());

    // Update writes the edit into the row and lets the page go.
    whenModal<TfrmSavePrompt>([](TfrmSavePrompt *prompt) { prompt->btnUpdate->click(); });
    choose(window, TfmBranchSettings::General);
    EXPECT_EQ(window.pcSetting->currentWidget(), window.frGeneral->parentWidget());
    // Update changes the description in place and keeps sort number 10; only moving a remark
    // renumbers.
    EXPECT_EQ(listedOrder(page), "Edited:10 Rem 2:20 Rem 3:30 Rem 4:40 Rem 5:50");
}

TEST_F(BranchRemarksTest, ClosingWithAnEditedRemarkAsksToAbandonItAndNoKeepsTheWindowOpen)
{
    // The window frees itself once it has closed, so it is watched through a QPointer, which turns
    // null instead of dangling.
    QPointer<TfmBranchSettings> window = &open(3);
    TfrBaseBranchRemarks &page = invoiceRemarks(*window);
    page.mRemarks->setPlainText(QStringLiteral("Typed and not inserted"));
    m_messages.answer = QMessageBox::No;
    window->close();
    // Closing asks a plain yes or no question through the message presenter, not through the
    // prompt used when changing pages.
    EXPECT_EQ(m_messages.questions, QStringList{"Invoice Remark record has been changed. Abandon changes?"});
    EXPECT_FALSE(closedAndFreed(window));
    EXPECT_TRUE(window->isVisible());

    m_messages.answer = QMessageBox::Yes;
    window->close();
    EXPECT_TRUE(closedAndFreed(window));
    // Yes abandons the typed text, so the table still has the rows SetUp stored.
    EXPECT_EQ(storedOrder(0), "Rem 1:10 Rem 2:20 Rem 3:30 Rem 4:40 Rem 5:50");
}

TEST_F(BranchRemarksTest, PickingAnotherRemarkWithAnEditAsksAndAnythingButYesStaysOnTheEditedOne)
{
    TfmBranchSettings &window = open(3);
    TfrBaseBranchRemarks &page = invoiceRemarks(window);
    DataSet &rows = *page.GetSetupInfo().dataSet;
    page.edDescription->setText(QStringLiteral("Edited"));
    // Cancel rather than No, to show that the page gives way only to Yes.
    m_messages.answer = QMessageBox::Cancel;
    rows.setRecNo(2);
    EXPECT_EQ(m_messages.questions, QStringList{"Invoice Remark record has been changed. Abandon changes?"});
    // The data set was told to go to row 2, so the page has to bring it back to row 1 with the
    // typed text intact.
    EXPECT_EQ(rows.recNo(), 1);
    EXPECT_EQ(page.edDescription->text(), "Edited");

    m_messages.answer = QMessageBox::Yes;
    rows.setRecNo(2);
    EXPECT_EQ(page.edDescription->text(), "Rem 2");
    EXPECT_FALSE(page.RemarkRecChanged());
}

TEST_F(BranchRemarksTest, DeletingAndUpdatingChangeTheRowsAndOKStoresThem)
{
    TfmBranchSettings &window = open(3);
    TfrBaseBranchRemarks &page = invoiceRemarks(window);
    page.bDeleteRemarks->click();
    // The cursor lands on the following remark and the fields show it, so the edits below go to
    // "Rem 2", key 902.
    EXPECT_EQ(page.edDescription->text(), "Rem 2");
    page.ckPrint->setChecked(true);
    page.mRemarks->setPlainText(QStringLiteral("Line one\nLine two"));
    page.btnUpdate->click();
    window.btnOK->click();
    EXPECT_EQ(m_messages.errors, QStringList());
    // The remaining rows keep 20 to 50: deleting leaves the gap at 10 and does not renumber.
    EXPECT_EQ(storedOrder(0), "Rem 2:20 Rem 3:30 Rem 4:40 Rem 5:50");
    EXPECT_EQ(text("select ALWAYSINCLUDE || ':' || REMARKS from ITININVREMARKS where ITININVREMARKSNO = 902"),
              "Y:Line one\nLine two");
}

TEST_F(BranchRemarksTest, OnASynchronisedCopyThePageOnlyShowsTheRemarks)
{
    // Set before open, as the window is built for one mode or the other.
    m_syncCopy = true;
    TfmBranchSettings &window = open(3);
    TfrBaseBranchRemarks &page = invoiceRemarks(window);
    // The text fields are read-only rather than disabled, so long remarks can still be scrolled
    // and copied.
    EXPECT_TRUE(page.edDescription->isReadOnly());
    EXPECT_TRUE(page.mRemarks->isReadOnly());
    // The list type is spelled out because a check box and push buttons have different pointer
    // types, from which no common one would be deduced.
    for (QWidget *control : std::initializer_list<QWidget *>{page.ckPrint, page.btnInsert, page.btnUpdate, page.btnNew,
                                                             page.bDeleteRemarks, page.btnUp, page.btnDown})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
}
