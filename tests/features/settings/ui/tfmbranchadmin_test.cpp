/*
 * Drives the branch administration window through its buttons and grid and checks both what it
 * shows and what the database holds afterwards. The fixture seeds the branches, builds the window
 * from the shared cache and reads rows back with SQL, so a test sees the stored effect and not
 * just the grid. Message boxes are answered through m_messages.answer, which a test sets before
 * the click that raises the question, and their texts are collected there. Add, modify and paste
 * open a settings window as a child of the administration, and the tests pick it up from there to
 * press its OK.
 */
#include "branchsettingsfixture.h"

#include "features/settings/ui/tfmbranchadmin.h"
#include "features/settings/ui/tfrbranchgeneral.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

/// Branches 0, 1, 3 and 4 (sort numbers as their numbers) and the administration over the login's branch list.
class TfmBranchAdminTest : public BranchSettingsFixture
{
protected:
    void SetUp() override
    {
        // Profile 7701 belongs to branch 1 in the delete test. A row left by an aborted run would
        // keep that branch in use, so it is removed before as well as after each test.
        run("delete from PROFILE where PROFILENO = 7701");
        BranchSettingsFixture::SetUp();
        seedBranch(0, "Head Office");
        seedBranch(1, "Harbourside");
        windows().Install();
    }

    void TearDown() override
    {
        // The window is deleted before the base fixture tears down, because its sources were made
        // from the fixture's cache. With no window made the pointer is null and the delete does
        // nothing.
        delete m_admin.data();
        run("delete from PROFILE where PROFILENO = 7701");
        BranchSettingsFixture::TearDown();
    }

    // Builds and shows the window over the current cache. m_syncCopy is read here, so a test that
    // wants a synchronised copy sets it before this call. Call it once per test, since m_admin
    // tracks just the latest window for TearDown.
    TfmBranchAdmin &admin()
    {
        windows();
        m_admin = new TfmBranchAdmin(BranchAdminSources::FromCache(*m_cache, m_syncCopy));
        m_admin->ShowBranchAdmin();
        return *m_admin;
    }

    /// The grid's rows as "number:name", in the shown order.
    static QString shownBranches(const TfmBranchAdmin &window)
    {
        // Rows are read through the view's own model, so they come in the order the user sees,
        // which need not be the order of branch numbers.
        const QAbstractItemModel *model = window.gBranchList->model();
        QStringList lines;
        for (int row = 0; row < model->rowCount(); ++row)
            lines << model->index(row, 0).data().toString() + u':' + model->index(row, 1).data().toString();
        return lines.join(u' ');
    }

    // Takes a grid row, not a branch number: with the seeded branches 0, 1, 3 and 4, row 2 is
    // branch 3.
    static void selectRow(TfmBranchAdmin &window, int row)
    {
        window.gBranchList->selectRow(row);
        window.gBranchList->setCurrentIndex(window.gBranchList->model()->index(row, 0));
    }

    // Gives "number:sort number" pairs ordered by branch number, so an exchange changes the values
    // and not the places: "0:0 1:1" becomes "0:1 1:0".
    static QString storedOrder()
    {
        return text("select list(BRANCHNO || ':' || SORTNO, ' ') from (select * from BRANCH order by BRANCHNO)");
    }

    // Returns the last settings window found below the administration, or null when none was
    // opened, which the refusal tests rely on. Each window found is also entered in the fixture's
    // m_opened.
    TfmBranchSettings *openedSettings(TfmBranchAdmin &window)
    {
        const QList<TfmBranchSettings *> opened = window.findChildren<TfmBranchSettings *>();
        for (TfmBranchSettings *settings : opened)
            m_opened << settings;
        return opened.isEmpty() ? nullptr : opened.last();
    }

    // A QPointer turns null if the window is destroyed earlier, so TearDown cannot delete it a
    // second time.
    QPointer<TfmBranchAdmin> m_admin;
};

TEST_F(TfmBranchAdminTest, TheListShowsTheBranchesInOrderWithTheirCaptions)
{
    TfmBranchAdmin &window = admin();
    EXPECT_EQ(window.windowTitle(), "Branch Record Administration");
    EXPECT_EQ(shownBranches(window), "0:Head Office 1:Harbourside 3:Harbour 4:Uptown");
    QStringList captions;
    const QAbstractItemModel *model = window.gBranchList->model();
    for (int column = 0; column < model->columnCount(); ++column)
        captions << model->headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(captions, (QStringList{"Branch No", "Name", "Address", "City/State/Zip Code", "Pseudo City", "Phone",
                                     "Fax", "E-mail", "Website", "Next Invoice No", "Next Refund No",
                                     "Next Receipt No"}));
    // Paste stays off until a branch has been copied.
    EXPECT_FALSE(window.bPaste->isEnabled());
    EXPECT_TRUE(window.btnDelete->isEnabled());
}

// With 0, 1, 3 and 4 taken the lowest free number is 2. The sort number does not fill that gap: it
// is one past the highest, 4 + 1 = 5, so branch 2 appears last, in row 4.
TEST_F(TfmBranchAdminTest, AddProposesTheLowestFreeNumberAndAfterOKTheListShowsItSelected)
{
    TfmBranchAdmin &window = admin();
    window.btnAdd->click();
    TfmBranchSettings *settings = openedSettings(window);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->windowTitle(), "Branch Settings:  Branch 2");
    settings->frGeneral->edBranchName->setText(QStringLiteral("Airport"));
    settings->btnOK->click();
    EXPECT_EQ(m_messages.errors, QStringList());
    EXPECT_EQ(shownBranches(window), "0:Head Office 1:Harbourside 3:Harbour 4:Uptown 2:Airport");
    EXPECT_EQ(window.CurrentBranchNo(), 2);
    EXPECT_EQ(window.gBranchList->currentIndex().row(), 4);
    EXPECT_EQ(text("select SORTNO from BRANCH where BRANCHNO = 2"), "5");
}

TEST_F(TfmBranchAdminTest, ABranchInUseCannotBeDeletedAndAnUnusedOneGoesWithItsRowsAfterYes)
{
    // This profile is what makes branch 1 count as in use. The next two inserts give branch 3 a
    // remark and a header/footer row, so its deletion has detail rows to take along.
    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, BRANCH_LINKNO, AGENCY_LINKNO) values (7701, 'I', "
        "'Uses branch 1', 1, 1)");
    run("insert into ITININVREMARKS (ITININVREMARKSNO, BRANCH_LINKNO, SETUPIND, DESCRIPTION, SORTNO, AGENCY_LINKNO) "
        "values (931, 3, 0, 'Gone', 1, 1)");
    run("insert into REPORTHEADERFOOTER (HEADERFOOTERNO, BRANCH_LINKNO, SETUPIND, APPTYPE_LINKNO, AGENCY_LINKNO) "
        "values (gen_id(HEADERFOOTERNO_GEN, 1), 3, 0, 2000, 1)");
    TfmBranchAdmin &window = admin();
    selectRow(window, 1);
    EXPECT_EQ(window.CurrentBranchNo(), 1);
    EXPECT_FALSE(window.btnDelete->isEnabled());

    selectRow(window, 2);
    EXPECT_EQ(window.CurrentBranchNo(), 3);
    ASSERT_TRUE(window.btnDelete->isEnabled());
    // Answering No first proves that the question comes before the delete: branch 3 must still be
    // stored afterwards.
    m_messages.answer = QMessageBox::No;
    window.btnDelete->click();
    EXPECT_EQ(m_messages.questions, QStringList{"Are you sure? Deleting a branch cannot be undone."});
    EXPECT_EQ(text("select count(*) from BRANCH where BRANCHNO = 3"), "1");

    m_messages.answer = QMessageBox::Yes;
    window.btnDelete->click();
    EXPECT_EQ(m_messages.errors, QStringList());
    EXPECT_EQ(shownBranches(window), "0:Head Office 1:Harbourside 4:Uptown");
    // Five counts joined into one text, one digit per table. A single branch 3 row left in
    // ITININVDEFAULTS, for example, would give "01000".
    EXPECT_EQ(text("select (select count(*) from BRANCH where BRANCHNO = 3) || (select count(*) from ITININVDEFAULTS "
                   "where BRANCH_LINKNO = 3) || (select count(*) from PNRENTRY where BRANCH_LINKNO = 3) || (select "
                   "count(*) from ITININVREMARKS where BRANCH_LINKNO = 3) || (select count(*) from REPORTHEADERFOOTER "
                   "where BRANCH_LINKNO = 3) from RDB$DATABASE"),
              "00000");
    // Branch 4's details must survive, which shows that the delete is limited to the chosen
    // branch.
    EXPECT_EQ(text("select count(*) from ITININVDEFAULTS where BRANCH_LINKNO = 4"), "1");
}

TEST_F(TfmBranchAdminTest, MovesExchangeTwoSortNumbersAtOnceAndNothingAtTheEnds)
{
    TfmBranchAdmin &window = admin();
    const QString before = storedOrder();
    // The first row has no neighbour above and the last none below, so both clicks must leave the
    // stored numbers alone.
    selectRow(window, 0);
    window.btnUp->click();
    selectRow(window, 3);
    window.btnDown->click();
    EXPECT_EQ(storedOrder(), before);
    EXPECT_EQ(shownBranches(window), "0:Head Office 1:Harbourside 3:Harbour 4:Uptown");

    selectRow(window, 1);
    window.btnUp->click();
    EXPECT_EQ(m_messages.errors, QStringList());
    // Branches 0 and 1 trade their sort numbers 0 and 1, and the others keep theirs. The selection
    // follows the moved branch to its new row, so a further click would move the same branch.
    EXPECT_EQ(storedOrder(), "0:1 1:0 3:3 4:4");
    EXPECT_EQ(shownBranches(window), "1:Harbourside 0:Head Office 3:Harbour 4:Uptown");
    EXPECT_EQ(window.CurrentBranchNo(), 1);
}

TEST_F(TfmBranchAdminTest, AMoveWhoseSecondWriteFailsLeavesBothBranchesAndSaysWhy)
{
    TfmBranchAdmin &window = admin();
    selectRow(window, 2);
    // Another workstation moves branch 1 after the list was read.
    run("update BRANCH set SORTNO = 8 where BRANCHNO = 1");
    // The window still works from the list in which branch 1 had sort number 1, while 8 is stored
    // now. Moving branch 3 up needs both rows written, and the stale one is refused.
    window.btnUp->click();
    ASSERT_EQ(m_messages.errors.size(), 1);
    EXPECT_TRUE(m_messages.errors.first().contains(QStringLiteral("Branch 1 was changed or removed by another user")))
        << m_messages.errors.first().toStdString();
    // Branch 3 keeps 3 although its own row had not changed: the exchange is stored for both
    // branches or for neither. The 8 from the other workstation is kept too.
    EXPECT_EQ(storedOrder(), "0:0 1:8 3:3 4:4");
}

TEST_F(TfmBranchAdminTest, PasteOverTheCopiedBranchIsRefusedAndOverAnotherWarnsWithItsNumber)
{
    TfmBranchAdmin &window = admin();
    selectRow(window, 2);
    window.bCopy->click();
    EXPECT_EQ(window.CopyBranchNo(), 3);
    EXPECT_TRUE(window.bPaste->isEnabled());
    // Source and target are both branch 3 here, so the paste ends with an information and neither
    // asks nor opens a window.
    window.pmPasteOver->trigger();
    EXPECT_EQ(m_messages.informations, QStringList{"Cannot Copy and Paste to the same Branch."});
    EXPECT_EQ(openedSettings(window), nullptr);

    selectRow(window, 3);
    m_messages.answer = QMessageBox::No;
    window.pmPasteOver->trigger();
    EXPECT_EQ(m_messages.questions,
              QStringList{"You are about to overwrite all Branch [4] settings including Branch PNR Rules and "
                          "Invoice, Itinerary, Trip Statement and Receipt Settings.\r\n\r\nDo you want to continue?"});
    // No at the overwrite warning stops the paste before a settings window exists.
    EXPECT_EQ(openedSettings(window), nullptr);
}

TEST_F(TfmBranchAdminTest, APastedBranchSavedWithOKTakesTheSourcesColumnsAndKeepsItsIdentity)
{
    run("update BRANCH set PSEUDOCITY = 'HRB1', BRANCHID = 'H3', PHONE = '555 3', ARCNO = 303 where BRANCHNO = 3");
    run("update BRANCH set PSEUDOCITY = 'UPT4', BRANCHID = 'U4', PHONE = '555 4', ARCNO = 404 where BRANCHNO = 4");
    // In SQL one null operand makes the whole concatenation null, so each column read here needs a
    // value. The updates above fill those that would otherwise depend on the seed, with different
    // values per branch to tell them apart.
    const auto branchRow = [](int branchNo) {
        return text(QStringLiteral("select NAME || '|' || PSEUDOCITY || '|' || MISC1 || '|' || MISC2 || '|' || GSTRATE "
                                   "|| '|' || ADDRESS || '|' || PHONE || '|' || BRANCHID || '|' || ARCNO || '|' || "
                                   "KSPINVOICENEXTNO || '|' || SORTNO from BRANCH where BRANCHNO = %1")
                        .arg(branchNo));
    };
    const QString source = branchRow(3);
    TfmBranchAdmin &window = admin();
    selectRow(window, 2);
    window.bCopy->click();
    selectRow(window, 3);
    m_messages.answer = QMessageBox::Yes;
    window.pmPasteOver->trigger();
    TfmBranchSettings *settings = openedSettings(window);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->windowTitle(), "Branch Settings:  Branch 4");
    settings->btnOK->click();
    EXPECT_EQ(m_messages.errors, QStringList());
    // Name, pseudo city and the two MISC texts now come from branch 3. Address, phone, BRANCHID,
    // ARCNO and sort number 4 are still branch 4's own.
    EXPECT_EQ(branchRow(4), "Harbour|HRB1|M1 Harbour|M2 Harbour|725.0000|1 Uptown Road|555 4|U4|404|1000|4");
    EXPECT_EQ(branchRow(3), source);
    // The paste covers the detail row as well as the branch row.
    EXPECT_EQ(text("select INVSERVICEFEELABEL from ITININVDEFAULTS where BRANCH_LINKNO = 4"), "Fee Harbour");
}

TEST_F(TfmBranchAdminTest, OnASynchronisedCopyOnlyViewingAndOpeningAreLeft)
{
    m_syncCopy = true;
    TfmBranchAdmin &window = admin();
    selectRow(window, 2);
    // Clicking a disabled button does nothing, so no branch is copied and paste stays off as well.
    window.bCopy->click();
    for (QPushButton *button : {window.btnAdd, window.btnDelete, window.btnUp, window.btnDown, window.bCopy,
                                window.bPaste})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    EXPECT_TRUE(window.btnModify->isEnabled());
    window.btnModify->click();
    TfmBranchSettings *settings = openedSettings(window);
    ASSERT_NE(settings, nullptr);
    // Modify still opens the settings on a synchronised copy, but the page is read-only.
    EXPECT_TRUE(settings->frGeneral->ReadOnlyMode());
}

TEST_F(TfmBranchAdminTest, TheWindowFitsTheScreen)
{
    // Saving an image does not create its folder, so the path is made first.
    QDir().mkpath(QStringLiteral(KV_SHOTS_DIR));
    TfmBranchAdmin &window = admin();
    EXPECT_LE(window.frameGeometry().width(), 1280);
    EXPECT_LE(window.frameGeometry().height(), 800);
    window.grab().save(QStringLiteral(KV_SHOTS_DIR "/branchadmin.png"));
}
