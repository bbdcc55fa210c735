/*
 * Exercises the settings window of one branch: its page tree, what OK and closing write, and how
 * it reports back to the opener. Windows come from the opener through the fixture, either for a
 * stored branch, a new one or a paste of one branch over another. Pages are built when first
 * shown, and a plain edit writes just the pages that were, so the tests choose pages deliberately
 * and compare a text dump of the tables before and after. A window frees itself when it closes,
 * which is why the tests hold it in a QPointer and wait for closedAndFreed before they look at the
 * results.
 */
#include "branchsettingsfixture.h"

#include "features/settings/ui/tfrbranchformatsettings.h"
#include "features/settings/ui/tfrbranchgeneral.h"
#include "features/settings/ui/tfrbranchpnrentry.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

class TfmBranchSettingsTest : public BranchSettingsFixture
{
protected:
    /// The branch rows and their details as one text, to compare before and after.
    static QString storedBranches()
    {
        // The three parts, branches, PNR entries and format defaults, are separated by '#'. A null
        // operand would make a row's text null and list() would skip that row, so the nullable
        // columns appear as '-'. That also keeps a null distinguishable from a stored default.
        // RDB$DATABASE supplies exactly one row to select from.
        return text(QStringLiteral(
            "select (select list(BRANCHNO || ':' || NAME || ':' || coalesce(KSPINVOICENEXTNO, '-') || ':' || SORTNO, "
            "'|') from (select * from BRANCH order by BRANCHNO)) || '#' || (select list(ENTRYNO || ENTRY || "
            "BRANCH_LINKNO, '|') from PNRENTRY) || '#' || (select list(BRANCH_LINKNO || ':' || INVSERVICEFEELABEL || "
            "INVLANGUAGE || ITINFORMAT || INVSHOWVENDORCURR || coalesce(INVUSEGLOBALSETTINGS, '-'), '|') from "
            "(select * from ITININVDEFAULTS order by BRANCH_LINKNO)) from RDB$DATABASE"));
    }

    // Flattens the tree in display order to "caption=page code". A child is indented by two
    // spaces, as in "  Remarks=4", and a collapsed node with children gets " (closed)", so one
    // comparison covers captions, codes, nesting and expansion.
    static QStringList treeLines(const QTreeWidget *tree)
    {
        QStringList lines;
        // The iterator takes a non-const tree, hence the cast; nothing is modified.
        for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(tree)); *it; ++it) {
            const QTreeWidgetItem *node = *it;
            lines << QString(node->parent() ? QStringLiteral("  ") : QString()) + node->text(0) + u'='
                         + QString::number(node->data(0, Qt::UserRole).toInt())
                         + (node->childCount() > 0 && !node->isExpanded() ? QStringLiteral(" (closed)") : QString());
        }
        return lines;
    }
};

TEST_F(TfmBranchSettingsTest, TheTreeListsItsPagesExpandedAndAGroupShowsItsHeaderFooterPage)
{
    TfmBranchSettings &window = open(3);
    EXPECT_EQ(window.windowTitle(), "Branch Settings:  Branch 3");
    EXPECT_EQ(window.GetDefaultMenuItemText(), "Branch 3");
    // A group carries the code of its first child, for example 3 for both "Invoice Settings" and
    // its "Header and Footer". That is why choosing a group leads to the header and footer page.
    EXPECT_EQ(treeLines(window.tvSetting),
              (QStringList{"General=0", "Branch PNR Entries=1", "Invoice Settings=3", "  Header and Footer=3",
                           "  Remarks=4", "  Format Settings=5", "Trip Proposal Settings=18", "  Header and Footer=18",
                           "  Remarks=19", "  Format Settings=20", "Itinerary Settings=7", "  Header and Footer=7",
                           "  Remarks=8", "  Format Settings=9", "Trip Statement Settings=11",
                           "  Header and Footer=11", "  Remarks=12", "  Format Settings=13", "Receipt Settings=15",
                           "  Header and Footer=15", "  Remarks=16", "  Format Settings=17"}));
    ASSERT_NE(window.frGeneral, nullptr);
    EXPECT_EQ(window.pcSetting->currentWidget()->objectName(), "tabGeneral");

    QTreeWidgetItem *invoice = window.tvSetting->topLevelItem(2);
    window.tvSetting->setCurrentItem(invoice);
    // setCurrentItem does not emit itemClicked, so the click is emitted by hand to imitate the
    // mouse.
    emit window.tvSetting->itemClicked(invoice, 0);
    EXPECT_EQ(window.pcSetting->currentWidget()->objectName(), "tabInvHF");
    QTreeWidgetItem *proposalFormat = window.tvSetting->topLevelItem(3)->child(2);
    window.tvSetting->setCurrentItem(proposalFormat);
    EXPECT_EQ(window.pcSetting->currentWidget()->objectName(), "tabPropSetting");
    // Only the format page just shown has its frame. The invoice format and the PNR entries have
    // not been visited, so theirs are still null.
    EXPECT_NE(window.frSettings[TdmBranchClient::Proposal], nullptr);
    EXPECT_EQ(window.frSettings[TdmBranchClient::Invoice], nullptr);
    EXPECT_EQ(window.frPNREnt, nullptr);
}

TEST_F(TfmBranchSettingsTest, OKWritesOnlyThePagesThatShowedAndTellsTheOpener)
{
    // A null flag is the sensitive case: a save that wrote the unseen format page could replace it
    // with a value, and the '-' in the dump would change.
    run("update ITININVDEFAULTS set INVUSEGLOBALSETTINGS = null where BRANCH_LINKNO = 3");
    const QString before = storedBranches();
    QPointer<TfmBranchSettings> window = &open(3);
    window->frGeneral->edBranchName->setText(QStringLiteral("Harbour East"));
    window->btnOK->click();

    EXPECT_TRUE(closedAndFreed(window));
    EXPECT_EQ(m_branchChanges, 1);
    QString expected = before;
    // The colons on both sides tie the replacement to the name field of branch 3, leaving the rest
    // of the dump as it was.
    expected.replace(QStringLiteral("3:Harbour:"), QStringLiteral("3:Harbour East:"));
    // Neither the format pages nor the PNR entries showed: their rows, the null use-global flag too, stay.
    EXPECT_EQ(storedBranches(), expected);
    EXPECT_TRUE(m_messages.shown.isEmpty()) << m_messages.shown.join(u'\n').toStdString();
}

TEST_F(TfmBranchSettingsTest, EachOpenWindowIsListedInTheWindowsMenuUntilItCloses)
{
    QPointer<TfmBranchSettings> harbour = &open(3);
    QPointer<TfmBranchSettings> uptown = &open(4);
    QStringList items;
    // Each menu item carries its branch number as data besides its caption.
    for (const QAction *item : m_windowsMenu.actions())
        items << item->text() + u'=' + item->data().toString();
    EXPECT_EQ(items, (QStringList{"Branch 3=3", "Branch 4=4"}));

    harbour->close();
    // The item goes with its window, so the menu is counted after the window has been freed.
    ASSERT_TRUE(closedAndFreed(harbour));
    ASSERT_EQ(m_windowsMenu.actions().size(), 1);
    EXPECT_EQ(m_windowsMenu.actions().first()->text(), "Branch 4");
}

TEST_F(TfmBranchSettingsTest, TheOpenerIsInstalledForTheLoginAndItsWindowsGoWithIt)
{
    windows().Install();
    ASSERT_EQ(BranchSettingsOpener::Instance(), m_windows.get());
    QPointer<QWidget> window = BranchSettingsOpener::Instance()->ShowRecord(nullptr, 4, {});
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(window->windowTitle(), "Branch Settings:  Branch 4");
    // Destroying the opener must free the window it showed and clear the installed instance, so
    // nothing from this login stays reachable.
    m_windows.reset();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(BranchSettingsOpener::Instance(), nullptr);
}

TEST_F(TfmBranchSettingsTest, OKOnAnUnchangedBranchClosesWithoutSavingOrTellingTheOpener)
{
    const QString before = storedBranches();
    QPointer<TfmBranchSettings> window = &open(3);
    // Both pages are visited to have them load their values. Loading alone must not count as a
    // change, or OK would save and notify the opener.
    choose(*window, TfmBranchSettings::InvSetting);
    choose(*window, TfmBranchSettings::PNREntries);
    window->btnOK->click();

    EXPECT_TRUE(closedAndFreed(window));
    EXPECT_EQ(m_branchChanges, 0);
    EXPECT_EQ(storedBranches(), before);
    EXPECT_TRUE(m_messages.questions.isEmpty());
}

TEST_F(TfmBranchSettingsTest, ClosingAChangedBranchAsksAndNoOrCancelWriteNothing)
{
    const QString before = storedBranches();
    QPointer<TfmBranchSettings> window = &open(3);
    window->frGeneral->edBranchName->setText(QStringLiteral("Changed"));

    // Cancel at the question keeps the window and its edit, so the same window can be closed again
    // below, this time with No, which discards the edit.
    m_messages.answer = QMessageBox::Cancel;
    window->btnCancel->click();
    EXPECT_EQ(m_messages.questions, QStringList{"Save changes before closing?"});
    EXPECT_FALSE(closedAndFreed(window));
    EXPECT_TRUE(window->isVisible());

    m_messages.answer = QMessageBox::No;
    window->close();
    EXPECT_TRUE(closedAndFreed(window));
    EXPECT_EQ(storedBranches(), before);
    EXPECT_EQ(m_branchChanges, 0);
}

TEST_F(TfmBranchSettingsTest, ARefusedSaveShowsTheReasonAndKeepsTheWindowOpenWithItsEdits)
{
    QPointer<TfmBranchSettings> window = &open(3);
    window->frGeneral->edBranchName->setText(QStringLiteral("Harbour East"));
    // Another workstation removes the branch meanwhile.
    run("delete from ITININVDEFAULTS where BRANCH_LINKNO = 3");
    run("delete from PNRENTRY where BRANCH_LINKNO = 3");
    run("delete from BRANCH where BRANCHNO = 3");
    window->btnOK->click();

    ASSERT_EQ(m_messages.errors.size(), 1);
    EXPECT_TRUE(m_messages.errors.first().startsWith(QStringLiteral("Error Saving changes.  Reason: ")))
        << m_messages.errors.first().toStdString();
    // A text longer than the fixed prefix means that a reason follows it.
    EXPECT_GT(m_messages.errors.first().size(), QStringLiteral("Error Saving changes.  Reason: ").size());
    EXPECT_FALSE(closedAndFreed(window));
    EXPECT_EQ(window->frGeneral->edBranchName->text(), "Harbour East");
    EXPECT_TRUE(window->RecordChanged());
    EXPECT_EQ(m_branchChanges, 0);
    // The window is still open and changed when the test ends. With No as the answer, closing it
    // afterwards writes nothing.
    m_messages.answer = QMessageBox::No;
}

TEST_F(TfmBranchSettingsTest, ANewBranchStartsChangedWithItsNumbersAndIsSavedWithItsSortNumber)
{
    // 5 is the new branch's number and 9 its sort number, which returns from the database as the 9
    // in "Airport:9:1:-".
    QPointer<TfmBranchSettings> window = &keep(windows().ShowNewRecord(nullptr, 5, 9, {}));
    EXPECT_EQ(window->windowTitle(), "Branch Settings:  Branch 5");
    EXPECT_EQ(window->frGeneral->lbBranchNo->text(), "5");
    EXPECT_EQ(window->frGeneral->edNextReceiptNo->text(), "1");
    EXPECT_EQ(window->frGeneral->edNextInvNo->text(), "");
    EXPECT_EQ(window->frGeneral->edRefundNextInv->text(), "");
    // A new branch counts as changed before any edit, so OK stores it even if the user types
    // nothing.
    EXPECT_TRUE(window->RecordChanged());
    window->frGeneral->edBranchName->setText(QStringLiteral("Airport"));
    window->btnOK->click();

    EXPECT_TRUE(closedAndFreed(window));
    // The receipt number starts at 1. The invoice number was left empty and is stored as null,
    // which the query turns into '-'.
    EXPECT_EQ(text("select NAME || ':' || SORTNO || ':' || VOUCHERINVOICENEXTNO || ':' || "
                   "coalesce(KSPINVOICENEXTNO, '-') from BRANCH where BRANCHNO = 5"),
              "Airport:9:1:-");
    // The defaults row is created although no format page was shown: the label "Agency Fee"
    // followed by 1 for each of the language and the two formats.
    EXPECT_EQ(text("select INVSERVICEFEELABEL || INVLANGUAGE || ITINFORMAT || TRIPPROPFORMAT from ITININVDEFAULTS "
                   "where BRANCH_LINKNO = 5"),
              "Agency Fee111");
}

TEST_F(TfmBranchSettingsTest, APastedBranchClosedWithNoLeavesBothBranchesAsTheyWere)
{
    const QString before = storedBranches();
    // Branch 3 is the source and 4 the target. The window belongs to 4 and holds the copy in
    // memory; the database stays untouched until OK.
    QPointer<TfmBranchSettings> window = &keep(windows().ShowPastedBranchRecord(nullptr, 3, 4, {}));
    EXPECT_EQ(window->windowTitle(), "Branch Settings:  Branch 4");
    EXPECT_EQ(window->frGeneral->edBranchName->text(), "Harbour");
    EXPECT_EQ(window->frGeneral->edAddress->text(), "1 Uptown Road");
    choose(*window, TfmBranchSettings::PNREntries);
    EXPECT_EQ(window->frPNREnt->mEntry->toPlainText(), "AP HARBOUR 555");

    m_messages.answer = QMessageBox::No;
    window->close();
    // The question comes without any edit, because a paste counts as a change from the start.
    EXPECT_EQ(m_messages.questions, QStringList{"Save changes before closing?"});
    EXPECT_TRUE(closedAndFreed(window));
    EXPECT_EQ(storedBranches(), before);
}

TEST_F(TfmBranchSettingsTest, APastedBranchSavedWithOKTakesTheCopiedEntriesAndKeepsItsOwnAddress)
{
    QPointer<TfmBranchSettings> window = &keep(windows().ShowPastedBranchRecord(nullptr, 3, 4, {}));
    // The PNR page is not visited here, yet its copied entries must be saved. A paste differs in
    // this from a plain edit, which leaves the rows of unseen pages alone.
    window->btnOK->click();

    EXPECT_TRUE(closedAndFreed(window));
    EXPECT_EQ(text("select NAME || ':' || ADDRESS from BRANCH where BRANCHNO = 4"), "Harbour:1 Uptown Road");
    EXPECT_EQ(text("select list(ENTRY) from PNRENTRY where BRANCH_LINKNO = 4"), "AP HARBOUR 555");
    // The source still has its entry, so entries are copied and not moved.
    EXPECT_EQ(text("select list(ENTRY) from PNRENTRY where BRANCH_LINKNO = 3"), "AP HARBOUR 555");
}

TEST_F(TfmBranchSettingsTest, TheWindowFitsTheScreenOnEveryPage)
{
    QDir().mkpath(QStringLiteral(KV_SHOTS_DIR));
    setAgencySetting(2017, QStringLiteral("Y"));
    TfmBranchSettings &window = open(3);
    // Covers General, the PNR entries, one header/footer page, one remarks page, and the format
    // page of each of the five groups.
    for (const int code : {TfmBranchSettings::General, TfmBranchSettings::PNREntries, TfmBranchSettings::InvHF,
                           TfmBranchSettings::InvRem, TfmBranchSettings::InvSetting, TfmBranchSettings::PropSetting, TfmBranchSettings::ItinSetting,
                           TfmBranchSettings::TripSetting, TfmBranchSettings::RecSetting}) {
        choose(window, code);
        QWidget *page = window.pcSetting->currentWidget();
        EXPECT_LE(window.frameGeometry().width(), 1280);
        EXPECT_LE(window.frameGeometry().height(), 800);
        // A page lower than the minimum height of its content would cut controls off, even if the
        // window itself fits the screen. This relies on each page having a layout whose first item
        // is a widget.
        EXPECT_GE(page->height(), page->layout()->itemAt(0)->widget()->minimumSizeHint().height())
            << page->objectName().toStdString();
        window.grab().save(QStringLiteral(KV_SHOTS_DIR "/branchsettings-%1.png").arg(page->objectName()));
    }
}
