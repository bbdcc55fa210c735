/*
 * Drives the PNR entries page of the branch settings window through its widgets and reads the
 * PNRENTRY rows back by SQL. A test first sets what the window reads on opening (table rows,
 * edition, sync-copy flag), then opens branch 3 and gets the page through entriesOf. Insert,
 * Update and Delete work on the page; the tests that look at the table do so after the window's
 * OK, which also frees the window and the page in it.
 */
#include "branchsettingsfixture.h"

#include "data/dataset/dataset.h"
#include "features/reference/client/tdmpnrsettingsclient.h"
#include "features/settings/ui/tfrbranchpnrentry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

class TfrBranchPNREntryTest : public BranchSettingsFixture
{
protected:
    // The reference points into the window, so a test must be done with the page before it presses
    // OK.
    TfrBranchPNREntry &entriesOf(TfmBranchSettings &window)
    {
        choose(window, TfmBranchSettings::PNREntries);
        EXPECT_NE(window.frPNREnt, nullptr);
        return *window.frPNREnt;
    }

    static QStringList shownKeys(const TfrBranchPNREntry &page)
    {
        QStringList keys;
        for (const QPushButton *button : page.FBtnList) {
            // isHidden reads the button's own flag, so the result does not depend on the page
            // being on screen, as it would with isVisible.
            if (!button->isHidden())
                keys << button->text();
        }
        return keys;
    }

    // The inner select sets the order, so rows come out by ENTRYNO, joined by '|'. The last part
    // is the three flags in a row: TTF is always move and display on, assign position off.
    static QString storedEntries(int branchNo)
    {
        return text(QStringLiteral("select list(FIELDGROUP || '/' || CRS || '/' || DESCRIPTION || '/' || ENTRY || '/' "
                                   "|| ALWAYSMOVE || DISPLAYONSCREEN || ASSIGNPOSITION, '|') from (select * from "
                                   "PNRENTRY where BRANCH_LINKNO = %1 order by ENTRYNO)")
                        .arg(branchNo));
    }
};

TEST_F(TfrBranchPNREntryTest, TheSpecialKeysAreTheCodesEachFollowedByASemicolon)
{
    // A code counts only with its semicolon, so the last 66 of "65;66" gives no key. A part that
    // is not a number is skipped (the x), and the twelve codes 65 to 76 fill only ten keys, A to
    // J.
    const struct
    {
        const char *keys;
        QStringList shown;
    } cases[] = {
        {"65;66;", {"A", "B"}},
        {"65;66", {"A"}},
        {"42;x;164;", {"*", QStringLiteral("\u00A4")}},
        {"65;66;67;68;69;70;71;72;73;74;75;76;", {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}},
    };
    windows();
    run("update PNRSETTING set FONTSIZE = 9 where CRS = 'Apollo'");
    for (const auto &c : cases) {
        run(QStringLiteral("update PNRSETTING set SPECIALKEYS = '%1', FONTNAME = 'Courier', FONTSIZE = 12 where "
                           "CRS = 'Amadeus'")
                .arg(QLatin1String(c.keys)));
        // The row was changed by SQL behind the cached settings, so they are loaded again before
        // the window opens; otherwise the page could show the previous case's keys.
        m_cache->dmPNRSettings().Load();
        TfrBranchPNREntry &page = entriesOf(open(3));
        EXPECT_EQ(shownKeys(page), c.shown) << c.keys;
        EXPECT_EQ(page.mEntry->font().pointSize(), 12) << c.keys;
        // Another GDS shows its own keys (none here) and font.
        page.cbCRS->setCurrentText(QStringLiteral("Apollo"));
        EXPECT_EQ(shownKeys(page), QStringList()) << c.keys;
        EXPECT_EQ(page.mEntry->font().pointSize(), 9) << c.keys;
    }
}

TEST_F(TfrBranchPNREntryTest, TypingIsUpperCaseOnOneLineAndStopsAtSixtyOneCharacters)
{
    run("update PNRSETTING set SPECIALKEYS = '43;' where CRS = 'Amadeus'");
    TfrBranchPNREntry &page = entriesOf(open(3));
    page.btnNew->click();
    page.mEntry->setFocus();
    QTest::keyClicks(page.mEntry, QStringLiteral("ap harbour"));
    // Return must add no line break; the key with code 43 then puts its '+' right after the text.
    QTest::keyClick(page.mEntry, Qt::Key_Return);
    page.FBtnList.first()->click();
    EXPECT_EQ(page.mEntry->toPlainText(), "AP HARBOUR+");
    // Eleven characters are there already, so 50 of the 70 typed fit: 11 + 50 = 61. At that limit
    // Backspace is expected to take nothing away either.
    QTest::keyClicks(page.mEntry, QString(70, u'x'));
    EXPECT_EQ(page.mEntry->toPlainText(), QStringLiteral("AP HARBOUR+") + QString(50, u'X'));
    QTest::keyClick(page.mEntry, Qt::Key_Backspace);
    EXPECT_EQ(page.mEntry->toPlainText().size(), 61);
}

TEST_F(TfrBranchPNREntryTest, InsertedAndUpdatedEntriesAreStoredOnOneLineWithTheirFlags)
{
    QPointer<TfmBranchSettings> window = &open(3);
    TfrBranchPNREntry &page = entriesOf(*window);
    EXPECT_EQ(page.cbCRS->currentText(), "Amadeus");
    page.btnNew->click();
    EXPECT_FALSE(page.btnUpdate->isEnabled());
    page.cbCRS->setCurrentText(QStringLiteral("Galileo"));
    page.edDescription->setText(QStringLiteral("Pasted"));
    // Inserted text does not come through key presses, so this covers pasting: line breaks are
    // dropped with no space in their place, which gives "ONELINE" in the stored entry.
    page.mEntry->insertPlainText(QStringLiteral("RM LINE ONE\r\nLINE TWO\n"));
    page.chAlwaysMove->setChecked(false);
    EXPECT_TRUE(page.chDispOnSelScreen->isChecked());
    EXPECT_FALSE(page.chDispOnSelScreen->isEnabled());
    page.btnInsert->click();
    EXPECT_TRUE(page.btnUpdate->isEnabled());
    EXPECT_TRUE(window->RecordChanged());

    page.gPNR->selectRow(0);
    EXPECT_EQ(page.mEntry->toPlainText(), "AP HARBOUR 555");
    page.edDescription->setText(QStringLiteral("Agency line"));
    page.btnUpdate->click();
    window->btnOK->click();

    ASSERT_TRUE(closedAndFreed(window));
    EXPECT_EQ(storedEntries(3), "Branch PNR Entry/Amadeus/Agency line/AP HARBOUR 555/TTF|"
                                "Branch PNR Entry/Galileo/Pasted/RM LINE ONELINE TWO/FTF");
}

TEST_F(TfrBranchPNREntryTest, AbandoningAnEditedEntryOnlyOnYesElseTheGridStaysOnIt)
{
    run("insert into PNRENTRY (ENTRYNO, BRANCH_LINKNO, FIELDGROUP, CRS, DESCRIPTION, ENTRY, ALWAYSMOVE, "
        "DISPLAYONSCREEN, AGENCY_LINKNO) values (gen_id(ENTRYID_GEN, 1), 3, 'Branch PNR Entry', 'Apollo', 'Second', "
        "'RM SECOND', 'T', 'F', 1)");
    TfrBranchPNREntry &page = entriesOf(open(3));
    EXPECT_EQ(page.mEntry->toPlainText(), "AP HARBOUR 555");
    page.edDescription->setText(QStringLiteral("Edited"));
    // Both answers must leave row 0 current with the edited text intact. Clearing the questions on
    // each pass checks that one attempt asks exactly once.
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Cancel}) {
        m_messages.questions.clear();
        m_messages.answer = answer;
        page.gPNR->selectRow(1);
        EXPECT_EQ(m_messages.questions, QStringList{"PNR Entry has been changed. Abandon changes?"});
        EXPECT_EQ(page.gPNR->currentIndex().row(), 0);
        EXPECT_EQ(page.edDescription->text(), "Edited");
    }
    m_messages.answer = QMessageBox::Yes;
    page.gPNR->selectRow(1);
    EXPECT_EQ(page.gPNR->currentIndex().row(), 1);
    EXPECT_EQ(page.mEntry->toPlainText(), "RM SECOND");
    EXPECT_EQ(page.cbCRS->currentText(), "Apollo");
    EXPECT_FALSE(page.EntryRecChanged());
}

TEST_F(TfrBranchPNREntryTest, DeletingTheLastEntryClearsTheEditorToItsDefaults)
{
    QPointer<TfmBranchSettings> window = &open(3);
    TfrBranchPNREntry &page = entriesOf(*window);
    // Another CRS is chosen first so that going back to Amadeus shows a real reset; Delete drops
    // this unsaved choice without asking.
    page.cbCRS->setCurrentText(QStringLiteral("Teskar"));
    page.btnDelete->click();
    EXPECT_TRUE(m_messages.questions.isEmpty());
    EXPECT_EQ(page.cbCRS->currentText(), "Amadeus");
    EXPECT_EQ(page.edDescription->text(), "");
    EXPECT_EQ(page.mEntry->toPlainText(), "");
    EXPECT_TRUE(page.chAlwaysMove->isChecked());
    EXPECT_TRUE(page.chDispOnSelScreen->isChecked());
    EXPECT_FALSE(page.chAssignPosition->isChecked());
    EXPECT_FALSE(page.btnUpdate->isEnabled());
    window->btnOK->click();
    ASSERT_TRUE(closedAndFreed(window));
    EXPECT_EQ(storedEntries(3), "");
}

TEST_F(TfrBranchPNREntryTest, TheVivaruEditionShowsItsOneGDSAndStoresItsLongName)
{
    m_edition = TCountryCodeType::Ver_VIVARU;
    QPointer<TfmBranchSettings> window = &open(3);
    TfrBranchPNREntry &page = entriesOf(*window);
    EXPECT_EQ(page.cbCRS->count(), 1);
    EXPECT_EQ(page.cbCRS->currentText(), "Vivaru");
    // Update with nothing edited still writes the CRS of the drop-down to the row, under its long
    // name although "Vivaru" is what the page shows.
    page.btnUpdate->click();
    window->btnOK->click();
    ASSERT_TRUE(closedAndFreed(window));
    EXPECT_EQ(storedEntries(3), "Branch PNR Entry/Vivaru Whiz/Agency phone/AP HARBOUR 555/TTF");
}

TEST_F(TfrBranchPNREntryTest, OnASyncCopyTheEntriesCanOnlyBeLookedAt)
{
    m_syncCopy = true;
    TfrBranchPNREntry &page = entriesOf(open(3));
    for (QWidget *control : std::initializer_list<QWidget *>{page.btnInsert, page.btnUpdate, page.btnDelete,
                                                             page.btnNew, page.cbCRS, page.chAlwaysMove})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    // The text fields are read-only rather than disabled, so their content can still be selected
    // and copied.
    EXPECT_TRUE(page.mEntry->isReadOnly());
    EXPECT_TRUE(page.edDescription->isReadOnly());
}
