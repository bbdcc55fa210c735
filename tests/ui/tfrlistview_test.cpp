/*
 * Tests a list frame and the dialog that hosts it, using a frame whose rows live in its own
 * dataset and whose add and delete steps are simple overrides. A frame needs a parent and must be
 * placed with DoOnCreateFrame before its list shows rows; a dialog does the placing itself in
 * LoadFrame. User actions go through AddRecord, DeleteRecord, keys or clicks, which call the
 * overrides and then update the selection, the buttons and the changed flag. Frames are created
 * with new because their parent widget frees them.
 */
#include "ui/tfrlistview.h"

#include "common/settingssandbox.h"
#include "data/dataset/dataset.h"
#include "platform/exception.h"
#include "recordingmessagepresenter.h"
#include "ui/cdslistview.h"
#include "ui/formtexts.h"
#include "ui/tfrmlistview.h"

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// A list of names whose add, delete and move steps do what the test says.
class NamesFrame : public TfrListView
{
public:
    explicit NamesFrame(QWidget *parent) : TfrListView(parent)
    {
        FieldDefs defs;
        defs.add("ID", ftLargeint);
        defs.add("NAME", ftString, 30);
        names.setFieldDefs(defs);
        names.createDataSet();
        // The order matters to the tests: column 0 is Name and column 1 is Id.
        listview->DefinedColumns().Add("Name", "NAME");
        listview->DefinedColumns().Add("Id", "ID");
    }

    DataSet *GetDataSet() override { return &names; }
    bool DoAddRecord() override
    {
        names.append();
        // The counter only goes up, so a number is not reused after a delete. The first row gets
        // id 1 and name N1, the second 2 and N2.
        names.fieldByName("ID").setAsLargeInt(++lastId);
        names.fieldByName("NAME").setAsString(QStringLiteral("N%1").arg(lastId));
        names.post();
        return true;
    }
    bool DoDeleteRecord() override
    {
        // False tells the frame that the row was kept, as when a user declines.
        if (!deleteAgrees)
            return false;
        names.deleteRow();
        return true;
    }
    void AfterDeleteRecord() override { ++afterDeletes; }
    void AfterSelectAll() override { ++selectAlls; }
    void GetDefaultSortField(QString &field) override { field = defaultSort; }

    DataSet names;
    qint64 lastId = 0;
    bool deleteAgrees = true;
    int afterDeletes = 0;
    int selectAlls = 0;
    QString defaultSort;
};

// Calls the override directly instead of AddRecord, so rows can be prepared before the frame is
// placed and without marking it changed.
void addNames(NamesFrame &frame, int count)
{
    for (int i = 0; i < count; ++i)
        frame.DoAddRecord();
    // Appending leaves the cursor on the last row, so it is moved back to the start.
    frame.names.first();
}

} // namespace

TEST(ListViewFrame, buttons_follow_selection_read_only_mode_and_position)
{
    struct Case { const char *name; int row; bool readOnly; bool add, modify, del, up, down; const char *caption; };
    // A row of -1 means no selection. With 3 rows, up is off on row 0 and down is off on row 2.
    // The read-only case uses the middle row, where both would otherwise be on. Modify stays
    // usable there, but its caption becomes Open.
    const Case cases[] = {
        {"nothing selected", -1, false, true, false, false, false, false, "Modify"},
        {"first row", 0, false, true, true, true, false, true, "Modify"},
        {"middle row", 1, false, true, true, true, true, true, "Modify"},
        {"last row", 2, false, true, true, true, true, false, "Modify"},
        {"read-only, a row", 1, true, false, true, false, false, false, "Open"},
        {"read-only, nothing selected", -1, true, false, false, false, false, false, "Open"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget host;
        auto *frame = new NamesFrame(&host);
        addNames(*frame, 3);
        frame->DoOnCreateFrame(&host);
        frame->SetReadOnlyMode(c.readOnly);
        if (c.row >= 0)
            frame->listview->SelectRow(c.row);
        else
            frame->ClearSelection();
        // Brings the buttons in line with the selection and mode just set, before they are
        // compared.
        frame->UpdateButtons();
        EXPECT_EQ(frame->miAdd->isEnabled(), c.add);
        EXPECT_EQ(frame->miModify->isEnabled(), c.modify);
        EXPECT_EQ(frame->miDelete->isEnabled(), c.del);
        EXPECT_EQ(frame->btnUp->isEnabled(), c.up);
        EXPECT_EQ(frame->btnDown->isEnabled(), c.down);
        EXPECT_EQ(frame->miModify->text(), QString::fromLatin1(c.caption));
    }
}

TEST(ListViewFrame, leaving_read_only_mode_enables_add_again)
{
    QWidget host;
    auto *frame = new NamesFrame(&host);
    frame->DoOnCreateFrame(&host);
    frame->SetReadOnlyMode(true);
    EXPECT_FALSE(frame->miAdd->isEnabled());
    frame->SetReadOnlyMode(false);
    EXPECT_TRUE(frame->miAdd->isEnabled());
    EXPECT_EQ(frame->miModify->text(), QStringLiteral("Modify"));
}

TEST(ListViewFrame, added_rows_are_selected_and_mark_the_frame_changed)
{
    QWidget host;
    auto *frame = new NamesFrame(&host);
    frame->DoOnCreateFrame(&host);
    EXPECT_EQ(frame->listview->ItemCount(), 0);
    ASSERT_TRUE(frame->AddRecord());
    EXPECT_EQ(frame->listview->SelectedRows(), QList<int>{0});
    EXPECT_TRUE(frame->RecordChanged());
    // Moves the cursor off the newest row, so the next add has to find and select its own row
    // rather than keep the old position.
    frame->names.first();
    ASSERT_TRUE(frame->AddRecord());
    EXPECT_EQ(frame->listview->ItemCount(), 2);
    // recNo() counts from 1 and list rows from 0: the second record is row 1.
    EXPECT_EQ(frame->listview->SelectedRows(), QList<int>{frame->names.recNo() - 1});
}

TEST(ListViewFrame, delete_calls_its_after_hook_only_when_a_row_was_selected)
{
    QWidget host;
    auto *frame = new NamesFrame(&host);
    addNames(*frame, 2);
    frame->DoOnCreateFrame(&host);

    frame->DeleteRecord(); // nothing selected
    EXPECT_EQ(frame->afterDeletes, 0);

    frame->listview->SelectRow(1);
    frame->deleteAgrees = false;
    frame->DeleteRecord();
    // The hook ran although the delete was refused. It depends on there being a selected row, not
    // on the row being removed, so an override must not assume that the row is gone.
    EXPECT_EQ(frame->afterDeletes, 1);
    EXPECT_EQ(frame->names.recordCount(), 2);
    EXPECT_FALSE(frame->RecordChanged());

    frame->deleteAgrees = true;
    // Row 1 is still selected after the refusal, so it is the one deleted now. Afterwards nothing
    // is selected, and a further delete would need a new selection.
    frame->DeleteRecord();
    EXPECT_EQ(frame->afterDeletes, 2);
    EXPECT_EQ(frame->names.recordCount(), 1);
    EXPECT_EQ(frame->listview->ItemCount(), 1);
    EXPECT_TRUE(frame->listview->SelectedRows().isEmpty());
    EXPECT_TRUE(frame->RecordChanged());
}

TEST(ListViewFrame, keys_add_delete_and_select_all_only_with_exactly_ctrl_a)
{
    QWidget host;
    auto *frame = new NamesFrame(&host);
    addNames(*frame, 3);
    frame->DoOnCreateFrame(&host);
    frame->listview->SetMultiSelect(true);
    host.show();

    // Shift makes this a different shortcut, so neither the selection nor the hook may react.
    QTest::keyClick(frame->listview, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(frame->selectAlls, 0);
    EXPECT_TRUE(frame->listview->SelectedRows().isEmpty());
    QTest::keyClick(frame->listview, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(frame->selectAlls, 1);
    EXPECT_EQ(frame->listview->SelectedRows(), (QList<int>{0, 1, 2}));

    // In single selection Ctrl+A has to do nothing, so the hook count stays at 1.
    frame->listview->SetMultiSelect(false);
    frame->listview->clearSelection();
    QTest::keyClick(frame->listview, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(frame->selectAlls, 1);
    EXPECT_TRUE(frame->listview->SelectedRows().isEmpty());

    QTest::keyClick(frame->listview, Qt::Key_Insert);
    EXPECT_EQ(frame->names.recordCount(), 4);
    // Insert selected the row it added, which gives Delete a target: 3 rows become 4 and then 3
    // again.
    QTest::keyClick(frame->listview, Qt::Key_Delete);
    EXPECT_EQ(frame->names.recordCount(), 3);
}

TEST(ListViewFrame, default_sort_and_placing_rules)
{
    QWidget host;
    auto *frame = new NamesFrame(&host);
    addNames(*frame, 3);
    // Set before placing, because the default sort is applied while the frame is being placed.
    frame->defaultSort = QStringLiteral("NAME");
    frame->DoOnCreateFrame(&host);
    // -1 stands for the first column in descending order, which puts N3 above N2 and N1.
    EXPECT_EQ(frame->listview->SortBy[0], -1);
    EXPECT_EQ(frame->listview->model()->index(0, 0).data().toString(), QStringLiteral("N3"));

    // A local object, since it has no parent to free it.
    NamesFrame orphan(nullptr);
    try {
        orphan.DoOnCreateFrame(nullptr);
        FAIL() << "a frame without a parent must not be placed";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("TfrListView.DoOnCreateFrame cannot be called because TfrListView.Parent is nil."));
    }
}

TEST(ListViewDialog, close_mode_never_asks_and_ok_cancel_mode_asks_before_closing_changes)
{
    // Declared ahead of the dialogs so that it outlives them all.
    SettingsSandbox settings;
    RecordingMessagePresenter messages;
    {
        TfrmListView dialog;
        auto *frame = dialog.LoadFrame<NamesFrame>();
        EXPECT_EQ(frame->OwnerForm(), &dialog);
        // A dialog holds one frame, so a second load throws instead of replacing the first.
        EXPECT_THROW(dialog.LoadFrame<NamesFrame>(), Exception);
        EXPECT_EQ(dialog.btnOk->text(), QStringLiteral("Close"));
        frame->AddRecord();
        EXPECT_TRUE(dialog.RecordChanged());
        EXPECT_TRUE(dialog.btnModify->isEnabled());
        dialog.show();
        // The list has changed, yet this mode closes without a question, as there is no cancel
        // that could drop the changes.
        dialog.reject();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(messages.questions.isEmpty());
    }
    {
        TfrmListView dialog;
        auto *frame = dialog.LoadFrame<NamesFrame>();
        dialog.SetOKCancelMode(true);
        // In this mode OK is enabled only once there is a change to confirm.
        EXPECT_FALSE(dialog.btnOk->isEnabled());
        frame->AddRecord();
        EXPECT_TRUE(dialog.btnOk->isEnabled());
        dialog.show();
        messages.answer = QMessageBox::Cancel;
        QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
        // Cancel as the answer refers to the closing, so the dialog stays open. The later No
        // closes it with Rejected.
        EXPECT_EQ(messages.questions, QStringList{"Save changes before closing?"});
        EXPECT_TRUE(dialog.isVisible());
        messages.answer = QMessageBox::No;
        QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    {
        TfrmListView dialog;
        auto *frame = dialog.LoadFrame<NamesFrame>();
        dialog.SetOKCancelMode(true);
        TfrmListView::SetSyncCopyQuery([] { return true; });
        frame->AddRecord();
        EXPECT_TRUE(dialog.RecordChanged());
        EXPECT_FALSE(dialog.btnOk->isEnabled()); // a plain list may not change a synchronised copy
        // The query is static and shared by all these dialogs. Left in place, it would keep OK
        // disabled in tests that run later.
        TfrmListView::SetSyncCopyQuery({});
    }
}

TEST(ListViewFrame, a_translated_column_title_names_the_list_column_by_number)
{
    QWidget host;
    auto *frame = new NamesFrame(&host);
    frame->DoOnCreateFrame(&host);
    // The column number counts from 1, so 2 means the Id column, which is index 1 in the checks
    // below. The new title must show in the visible column, the column definition and the header
    // alike.
    const FormTextRow row{QStringLiteral("listview"), QStringLiteral("CAPTION"), 2, QStringLiteral("Number")};
    EXPECT_TRUE(FormTexts::ApplyRow(frame, row, QStringLiteral("frNames")));
    EXPECT_EQ(frame->listview->VisibleColumnCaption(1), QStringLiteral("Number"));
    EXPECT_EQ(frame->listview->QueryColFields().Items(1).Caption, QStringLiteral("Number"));
    EXPECT_EQ(frame->listview->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Number"));
}

TEST(ListViewFrame, read_only_lists_keep_their_colour_and_a_double_click_needs_modify)
{
    QWidget host;
    auto *frame = new NamesFrame(&host);
    addNames(*frame, 1);
    frame->DoOnCreateFrame(&host);
    const QColor normal = frame->listview->palette().color(QPalette::Base);
    frame->SetReadOnlyMode(true);
    EXPECT_EQ(frame->listview->palette().color(QPalette::Base), normal);

    int modified = 0;
    struct Counting : NamesFrame
    {
        using NamesFrame::NamesFrame;
        int *count = nullptr;
        // Counts the call and reports success, since the counter is above 0 after the increment.
        // The pointer is followed unchecked, so count must be set before any double click.
        bool DoModifyRecord() override { return ++*count > 0; }
        bool CanModify() override { return allowModify; }
        bool allowModify = false;
    };
    auto *counting = new Counting(&host);
    counting->count = &modified;
    addNames(*counting, 1);
    counting->DoOnCreateFrame(&host);
    host.show();
    counting->listview->SelectRow(0);
    // visualRect gives viewport coordinates, so the clicks must go to the viewport and not to the
    // list itself.
    const QPoint row = counting->listview->visualRect(counting->listview->model()->index(0, 0)).center();
    QTest::mouseDClick(counting->listview->viewport(), Qt::LeftButton, {}, row);
    EXPECT_EQ(modified, 0);
    counting->allowModify = true;
    // Changing the flag alone does not tell the frame, so the buttons are refreshed before the
    // second double click.
    counting->UpdateButtons();
    QTest::mouseDClick(counting->listview->viewport(), Qt::LeftButton, {}, row);
    EXPECT_EQ(modified, 1);
    EXPECT_TRUE(counting->RecordChanged());
}

TEST(ListViewFrame, the_column_layout_is_kept_under_the_frames_key_between_placements)
{
    SettingsSandbox settings;
    struct KeptFrame : NamesFrame
    {
        using NamesFrame::NamesFrame;
        // Both placements must use the same key, or the second would not find the layout saved by
        // the first.
        void GetColumnsRegKey(QString &key) override { key = QStringLiteral("SOFTWARE\\TEST\\NAMES"); }
    };
    {
        QWidget host;
        auto *frame = new KeptFrame(&host);
        frame->DoOnCreateFrame(&host);
        frame->listview->setColumnWidth(1, 71);
        // Moves Id in front of Name, so position and column number now differ and the test can
        // tell them apart.
        frame->listview->horizontalHeader()->moveSection(1, 0);
        // Called while the list still exists, so that its layout can be stored before the host
        // destroys the frame.
        frame->DoOnDestroyFrame();
    }
    QWidget host;
    auto *frame = new KeptFrame(&host);
    frame->DoOnCreateFrame(&host);
    ASSERT_EQ(frame->listview->VisibleColumnCount(), 2);
    // Position 0 now holds the column defined with index 1, Id, with its width of 71; Name, index
    // 0, has moved to position 1.
    EXPECT_EQ(frame->listview->ColumnTag(0), 1);
    EXPECT_EQ(frame->listview->VisibleColumnWidth(0), 71);
    EXPECT_EQ(frame->listview->ColumnTag(1), 0);
}
