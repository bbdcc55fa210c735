/*
 * Drives the marketing-code dialog over a test database: a test shows a result grid with all its
 * rows selected, ticks a code in the dialog's tree, then checks the messages and the
 * PROFILEMARKETING rows. The fixture's dataset, grid and code lists feed the dialog, so showResult
 * runs before newDialog. The answer to the confirming question comes from the recorded messages
 * and has to be set before a code is ticked.
 */
#include "features/profiles/ui/tfmmanaddmarketingcode.h"

#include "data/dataset/fielddefs.h"
#include "features/query/ui/topdbgrid.h"
#include "features/reference/client/tmarketinglist.h"

#include "features/profiles/client/tdmprofileclienttest.h"
#include "ui/recordingmessagepresenter.h"

#include <QItemSelectionModel>
#include <QTreeWidget>

#include <gtest/gtest.h>

/// The manager's result: a row per traveler, so a profile can be marked twice.
class AddMarketingCodeDialogTest : public TdmProfileClientTest
{
protected:
    void SetUp() override
    {
        TdmProfileClientTest::SetUp();
        seedMarketingCode(900, 1);
        seedMarketingCode(901, 2);
        for (qint64 profileNo : {10, 11})
            seedProfile(profileNo, "I", "Smith");
        // Profile 10 starts with code 900, so giving that code to profiles 10 and 11 can insert
        // only one row.
        run(QStringLiteral("insert into PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED, AGENCY_LINKNO) "
                           "values (10, 900, 'Y', 1)"));
        codes.Add(900, 1, 1, 1, QStringLiteral("VIP"), QString(), TCheckedState::csNotChecked, 0);
        codes.Add(901, 2, 1, 2, QStringLiteral("Golf"), QString(), TCheckedState::csNotChecked, 0);
        categories.AddCat(QStringLiteral("Status"), 1, 1);
        categories.AddCat(QStringLiteral("Sports"), 2, 2);
    }

    void showResult(const char *keyField, std::initializer_list<qint64> profileNos)
    {
        FieldDefs defs;
        defs.add(QString::fromLatin1(keyField), ftLargeint);
        result.setFieldDefs(defs);
        result.createDataSet();
        for (qint64 profileNo : profileNos) {
            result.append();
            result.field(0).setAsLargeInt(profileNo);
            result.post();
        }
        grid.SetDataSource(&result);
        grid.selectAll();
    }

    std::unique_ptr<TfmManAddMarketingCode> newDialog()
    {
        auto dialog = std::make_unique<TfmManAddMarketingCode>([this] { return newModule(); });
        dialog->SetCurrentGrid(&grid);
        dialog->FillMarketingTree(codes, categories);
        return dialog;
    }

    // `category` is the position of a top-level item counted from 0, not a category number: 0
    // gives VIP under Status, 1 gives Golf under Sports.
    QTreeWidgetItem *code(TfmManAddMarketingCode &dialog, int category)
    {
        return dialog.tvMarketing->topLevelItem(category)->child(0);
    }

    TMarketingList codes;
    TMarkCatList categories;
    // Declared before the grid, so it is destroyed after the grid that was given its address.
    DataSet result;
    TOPDBGrid grid;
    RecordingMessagePresenter messages;
};

TEST_F(AddMarketingCodeDialogTest, a_confirmed_code_goes_to_each_marked_profile_once)
{
    showResult("PROFILENO", {11, 10, 11});
    auto dialog = newDialog();
    ASSERT_EQ(dialog->tvMarketing->topLevelItemCount(), 2);
    EXPECT_EQ(dialog->tvMarketing->topLevelItem(1)->text(0), QStringLiteral("Sports"));

    messages.answer = QMessageBox::No;
    // The question, its answer and the reset of the item all happen inside setCheckState. Because
    // the item is back at Unchecked, ticking it again below counts as a change.
    code(*dialog, 0)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(messages.questions, QStringList{QStringLiteral("Add VIP to Selected Results in Profile Manager?")});
    EXPECT_EQ(code(*dialog, 0)->checkState(0), Qt::Unchecked) << "cancelled: nothing added, the dialog stays";
    EXPECT_EQ(dialog->result(), 0);
    EXPECT_EQ(count("select count(*) from PROFILEMARKETING"), 1);

    messages.answer = QMessageBox::Yes;
    code(*dialog, 0)->setCheckState(0, Qt::Checked);
    // Rows 11, 10, 11 make two profiles; 10 already holds the code, so one row is added and the
    // total for 900 goes from 1 to 2.
    EXPECT_EQ(messages.informations, QStringList{QStringLiteral("Added VIP Marketing Code to 1 of 2 Profile(s).")});
    EXPECT_EQ(dialog->result(), int(QDialog::Accepted));
    EXPECT_EQ(count("select count(*) from PROFILEMARKETING where CODE_LINKNO = 900"), 2);
}

TEST_F(AddMarketingCodeDialogTest, a_result_without_profile_numbers_is_refused)
{
    showResult("INVOICENO", {10});
    auto dialog = newDialog();
    // With Yes ready, the reset item comes from the absent PROFILENO column and not from a
    // declined question.
    messages.answer = QMessageBox::Yes;
    code(*dialog, 1)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(messages.errors, QStringList{QStringLiteral("Profile No Field Could Not Be Found.")});
    EXPECT_EQ(code(*dialog, 1)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(count("select count(*) from PROFILEMARKETING where CODE_LINKNO = 901"), 0);
}
