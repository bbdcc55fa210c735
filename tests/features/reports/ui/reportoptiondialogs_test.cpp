// The report option dialogs over a manager's grid: the refusal while the grid holds no open query, the dupe
// checker's exception, the res card dialog's optional lines and the record choice read at OK.

#include "data/dataset/dataset.h"
#include "data/dataset/fielddefs.h"
#include "features/query/ui/topdbgrid.h"
#include "features/reports/ui/tfmactivitydialog.h"
#include "features/reports/ui/tfminventoryrepdialog.h"
#include "features/reports/ui/tfmproflistdialog.h"
#include "features/reports/ui/tfmprofuserstatlistdialog.h"
#include "features/reports/ui/tfmrescarddialog.h"
#include "ui/recordingmessagepresenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The leading space is part of the text, because the tests put the manager's name directly in
// front: "Profile Manager" + NoQuery has to equal the dialog's message to the character.
const QString NoQuery = QStringLiteral(" has no active query. Go to manager or run re-query.");

/// A manager grid over rows of profile numbers, closed until open() is called.
struct ManagerGrid
{
    // The field is defined and the grid attached while the rows are still closed, so a dialog
    // finds a grid that has a data source but no open query.
    ManagerGrid()
    {
        FieldDefs defs;
        defs.add("PROFILENO", ftLargeint);
        rows.setFieldDefs(defs);
        grid.SetDataSource(&rows);
    }
    void open(int count)
    {
        // createDataSet() opens the rows with the fields the constructor defined, so it has to
        // come before the appends. open(3) gives the keys 1, 2 and 3.
        rows.createDataSet();
        for (int key = 1; key <= count; ++key) {
            rows.append();
            rows.fieldByName(QStringLiteral("PROFILENO")).setAsLargeInt(key);
            rows.post();
        }
        // Appending leaves the cursor on the last row; this puts it back on key 1.
        rows.first();
    }
    // Declared before the grid, so that the grid, which is given a pointer to these rows, is
    // destroyed first.
    DataSet rows;
    TOPDBGrid grid;
};

} // namespace

TEST(ReportOptionDialogsTest, each_dialog_over_a_closed_grid_refuses_ok_until_the_query_is_open)
{
    struct Case
    {
        const char *name;
        // A factory and not a finished dialog: each dialog is built inside the loop, after the
        // message presenter and the grid of its case exist.
        std::function<std::unique_ptr<ManagerReportDialog>()> make;
        QString manager;
    };
    const Case cases[] = {
        {"profile list", [] { return std::make_unique<TfmProfListDialog>(); }, QStringLiteral("Profile Manager")},
        {"profile user statistics", [] { return std::make_unique<TfmProfUserStatListDialog>(); },
         QStringLiteral("Profile Manager")},
        {"activity",
         [] {
             auto dialog = std::make_unique<TfmActivityDialog>();
             // The two activity dialogs are told their manager's name here; the other four cases
             // expect the right name without being given one.
             dialog->SetCurrentManager(QStringLiteral("Activity Manager"));
             return dialog;
         },
         QStringLiteral("Activity Manager")},
        {"activity sorted",
         [] {
             auto dialog = std::make_unique<TfmActSortDialog>();
             dialog->SetCurrentManager(QStringLiteral("Activity Manager"));
             return dialog;
         },
         QStringLiteral("Activity Manager")},
        {"res card", [] { return std::make_unique<TfmRescardDialog>(); }, QStringLiteral("Res Card Manager")},
        {"inventory", [] { return std::make_unique<TfmInventoryRepDialog>(); }, QStringLiteral("Inventory Manager")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // New objects for each case start with an empty message list. The dialog is declared last
        // and so is destroyed before the grid it was given.
        RecordingMessagePresenter messages;
        ManagerGrid manager;
        std::unique_ptr<ManagerReportDialog> dialog = c.make();
        dialog->SetCurrentGrid(&manager.grid);
        dialog->show();
        const QString refusal = c.manager + NoQuery;
        // One refusal is recorded by the time show() has returned, and the dialog stands on
        // re-query.
        EXPECT_EQ(messages.informations, QStringList{refusal});
        EXPECT_TRUE(dialog->rbReQuery->isChecked());
        EXPECT_TRUE(dialog->btnRun->isEnabled());
        EXPECT_TRUE(dialog->rbCurrentView->text().endsWith(c.manager)) << dialog->rbCurrentView->text().toStdString();

        // Choosing the current view by hand asks for rows a closed grid can't give: the same
        // message is recorded a second time and the dialog stays open.
        dialog->rbCurrentView->setChecked(true);
        QTest::mouseClick(dialog->bOK, Qt::LeftButton);
        EXPECT_EQ(messages.informations, (QStringList{refusal, refusal})) << "OK stays refused";
        EXPECT_TRUE(dialog->isVisible());

        // The rows are opened while the dialog is already showing. OK has to go by the grid's
        // state at the click, not by what was found when the dialog came up.
        manager.open(2);
        QTest::mouseClick(dialog->bOK, Qt::LeftButton);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_TRUE(dialog->IsCurrentView());
        // Still the two earlier refusals: accepting adds none.
        EXPECT_EQ(messages.informations.size(), 2);
    }
}

TEST(ReportOptionDialogsTest, the_dupe_checker_offers_no_requery_and_accepts_ok_without_results)
{
    RecordingMessagePresenter messages;
    ManagerGrid manager;
    TfmProfListDialog dialog;
    // With this level the refusal names the dupe checker in place of a manager, and re-query is
    // neither offered nor chosen.
    dialog.SetTabLevel(ptDupeCheck);
    dialog.SetReportName(QStringLiteral("Profile 1 Line Summary Report"));
    dialog.SetCurrentGrid(&manager.grid);
    dialog.show();
    EXPECT_TRUE(dialog.IsDupeChecker());
    EXPECT_FALSE(dialog.rbReQuery->isEnabled());
    EXPECT_FALSE(dialog.rbReQuery->isChecked());
    EXPECT_EQ(messages.informations, QStringList{QStringLiteral("Dupe Checker") + NoQuery});
    EXPECT_EQ(dialog.lRepName->text(), QStringLiteral("Profile 1 Line Summary Report"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Profile Report"));

    // The rows were never opened, yet OK closes the dialog and the count stays at the one message
    // from before the click. A manager's dialog refuses in the same state.
    QTest::mouseClick(dialog.bOK, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(messages.informations.size(), 1);
}

TEST(ReportOptionDialogsTest, the_user_statistics_dialog_leaves_out_idle_users_unless_told_otherwise)
{
    RecordingMessagePresenter messages;
    ManagerGrid manager;
    manager.open(2);
    TfmProfUserStatListDialog dialog;
    dialog.SetTabLevel(ptLevel1);
    dialog.SetCurrentGrid(&manager.grid);
    dialog.show();
    EXPECT_EQ(dialog.chkIncludeOnlyStats->text(), QStringLiteral("Include Only Users That Have Stats"));
    EXPECT_TRUE(dialog.GetIncludeUsersOnlyWithStats());
    // The box starts checked, so one click clears it. The getter turns from true to false and
    // still gives that answer after the dialog was accepted.
    QTest::mouseClick(dialog.chkIncludeOnlyStats, Qt::LeftButton);
    QTest::mouseClick(dialog.bOK, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.GetIncludeUsersOnlyWithStats());
}

TEST(ReportOptionDialogsTest, selected_results_give_no_current_view)
{
    RecordingMessagePresenter messages;
    ManagerGrid manager;
    manager.open(3);
    TfmProfListDialog dialog;
    dialog.SetTabLevel(ptLevel1);
    dialog.SetCurrentGrid(&manager.grid);
    dialog.show();
    // With an open query there is nothing to refuse, and the current view is the choice the dialog
    // starts with.
    EXPECT_TRUE(messages.informations.isEmpty());
    EXPECT_TRUE(dialog.rbCurrentView->isChecked());
    QTest::mouseClick(dialog.rbSelected, Qt::LeftButton);
    EXPECT_EQ(dialog.lSelectedRows->text(), QStringLiteral("1 Row(s)")) << "the current row is selected when none is";
    QTest::mouseClick(dialog.bOK, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.IsCurrentView());
}

TEST(ReportOptionDialogsTest, the_res_card_dialog_hides_an_empty_close_basis_and_moves_the_records_up)
{
    // The records group moves up only when both optional lines are absent: no close basis and no
    // itemization box. Either line alone keeps it in place.
    struct Case
    {
        const char *name;
        QStringList closeBasis;
        bool itemization;
        bool closeBasisShown;
        bool groupMoved;
    };
    const Case cases[] = {
        {"no close basis, no itemization", {}, false, false, true},
        {"no close basis, itemization shown", {}, true, false, false},
        {"close basis", {QStringLiteral("Invoiced Reservations"), QStringLiteral("Confirmed Reservations")}, false, true,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMessagePresenter messages;
        ManagerGrid manager;
        manager.open(1);
        TfmRescardDialog dialog;
        dialog.SetCurrentGrid(&manager.grid);
        dialog.cbSortBy->addItems({QStringLiteral("Agent"), QStringLiteral("Marketing Source")});
        dialog.cbCloseBasis->addItems(c.closeBasis);
        // Set before show(), since the dialog arranges its lines for what is visible by then.
        dialog.chkItemizationDetails->setVisible(c.itemization);
        dialog.show();
        // Pending layout and show events are delivered first, so that the visibility and geometry
        // read below are final.
        QCoreApplication::processEvents();
        EXPECT_EQ(dialog.cbSortBy->currentIndex(), 0);
        EXPECT_EQ(dialog.lCloseBasis->isVisible(), c.closeBasisShown);
        EXPECT_EQ(dialog.cbCloseBasis->isVisible(), c.closeBasisShown);
        if (c.closeBasisShown) {
            EXPECT_EQ(dialog.cbCloseBasis->currentIndex(), 0);
        }
        const int sortBottom = dialog.cbSortBy->geometry().bottom();
        const int groupTop = dialog.gbIncludeRecords->geometry().top();
        if (c.groupMoved) {
            // A gap smaller than one combo box height leaves no room for a hidden line between the
            // sort box and the group.
            EXPECT_LT(groupTop - sortBottom, dialog.cbSortBy->height()) << "the group sits where the close basis was";
        } else {
            // Picks the lowest line that is shown. The cast gives both branches one pointer type,
            // as a combo box and a check box pointer have no common type by themselves.
            const QWidget *above = c.closeBasisShown ? static_cast<QWidget *>(dialog.cbCloseBasis)
                                                     : dialog.chkItemizationDetails;
            EXPECT_GT(groupTop, above->geometry().bottom()) << "the group stays below the shown line";
        }
        EXPECT_TRUE(dialog.rbReQuery->text().endsWith(QStringLiteral("Res Card Manager")));
        // setChecked() works on a hidden box as well, so the getter must return true even in the
        // two cases that don't show the box.
        dialog.chkItemizationDetails->setChecked(true);
        QTest::mouseClick(dialog.bOK, Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(dialog.GetItemizationDetails());
        EXPECT_TRUE(messages.informations.isEmpty());
    }
}

TEST(ReportOptionDialogsTest, the_sorted_activity_dialog_offers_its_four_orders)
{
    RecordingMessagePresenter messages;
    ManagerGrid manager;
    manager.open(1);
    TfmActSortDialog dialog;
    dialog.SetCurrentGrid(&manager.grid);
    dialog.show();
    // An assertion that stops the test, because the item text at 2 and the index 3 used below
    // exist only with four entries.
    ASSERT_EQ(dialog.cbSort->count(), 4);
    EXPECT_EQ(dialog.cbSort->itemText(2), QStringLiteral("Activity Date"));
    EXPECT_EQ(dialog.cbSort->currentIndex(), 0);
    // The last of the four entries; the choice must survive OK, as it is read from the box after
    // the dialog has closed.
    dialog.cbSort->setCurrentIndex(3);
    QTest::mouseClick(dialog.bOK, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.cbSort->currentIndex(), 3);
}
