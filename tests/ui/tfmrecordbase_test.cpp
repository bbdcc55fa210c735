/*
 * Runs a small address dialog on a one-row dataset to check when edits are written, dropped or
 * asked about. Loading or adding a row blocks in a modal loop, so each test first queues its
 * typing and clicking with whenShown and then makes the blocking call. The dialog copies the row
 * into its edit on the way in and back on saving, and the tests compare the return value, the
 * dataset and the dialog's flags.
 */
#include "ui/tfmrecordbase.h"

#include "data/dataset/dataset.h"
#include "data/dataset/dataseterror.h"
#include "recordingmessagepresenter.h"

#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// An address dialog: a city edit read from and written to the row.
class AddressDialog : public TfmRecordBase
{
public:
    AddressDialog()
    {
        setObjectName("fmAddress");
        city = new QLineEdit(this);
        city->setObjectName("edCity");
        (new QVBoxLayout(this))->addWidget(city);
        SetParentFieldName("PROFILENO");
        // Comes after the city edit is created, so that there is an edit to watch.
        watchOwnedEdits();
    }

    QLineEdit *city;
    bool saves = true;
    int reads = 0;

protected:
    bool CanSaveRecord() override { return saves; }
    void ReadDataSetToForm() override
    {
        ++reads;
        city->setText(RecordDataSet()->fieldByName("CITY").asString());
    }
    void WriteFormToDataSet() override
    {
        RecordDataSet()->fieldByName("CITY").setAsString(city->text());
        // Only a new row gets the parent number; an existing row keeps the link it has.
        if (IsNew())
            RecordDataSet()->fieldByName(ParentFieldName()).setAsLargeInt(GetParentNo());
    }
};

class RecordDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FieldDefs defs;
        // The last argument makes the field required, which the failing post test relies on.
        defs.add("PROFILENO", ftLargeint, 0, true);
        defs.add("CITY", ftString, 30);
        addresses.setFieldDefs(defs);
        addresses.createDataSet();
        addresses.append();
        addresses.fieldByName("PROFILENO").setAsLargeInt(7);
        addresses.fieldByName("CITY").setAsString("Lyon");
        addresses.post();
        // Folds the starting row into the base data, so changeCount() is 0 until a test changes
        // something.
        addresses.mergeChangeLog();
    }

    // Runs `step` once the dialog's modal loop is running.
    void whenShown(const std::function<void()> &step)
    {
        // The timer fires only once an event loop runs, which is the dialog's own. Whatever the
        // step captures by reference must live until the blocking call returns.
        QTimer::singleShot(0, &dialog, [this, step] {
            shownChanged = dialog.RecordChanged();
            step();
        });
    }

    void typeCity(const QString &text)
    {
        dialog.city->selectAll();
        QTest::keyClicks(dialog.city, text);
    }

    DataSet addresses;
    AddressDialog dialog;
    RecordingMessagePresenter messages;
    // Starts as true so that a step that never ran fails the check for false.
    bool shownChanged = true;
};

} // namespace

TEST_F(RecordDialog, ok_writes_the_row_and_reading_never_marks_it_changed)
{
    whenShown([this] {
        typeCity("Paris");
        dialog.OkClicked();
    });

    EXPECT_TRUE(dialog.LoadFromDataSet(&addresses, false));

    EXPECT_FALSE(shownChanged);
    EXPECT_EQ(dialog.reads, 1);
    EXPECT_EQ(addresses.fieldByName("CITY").asString(), "Paris");
    EXPECT_EQ(addresses.state(), DataSetState::Browse);
    EXPECT_FALSE(dialog.RecordChanged());
    EXPECT_TRUE(messages.questions.isEmpty());
}

TEST_F(RecordDialog, closing_a_changed_dialog_asks_and_no_or_cancel_leave_the_row_alone)
{
    struct Case
    {
        const char *name;
        QMessageBox::StandardButton answer;
        bool closes;
        const char *city;
    };
    // Yes has to come last: it turns the stored Lyon into Nice, and the rows before it expect
    // Lyon.
    const Case cases[] = {
        {"No closes without saving", QMessageBox::No, true, "Lyon"},
        {"Cancel keeps it open", QMessageBox::Cancel, false, "Lyon"},
        {"Yes saves and closes", QMessageBox::Yes, true, "Nice"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.questions.clear();
        messages.answer = c.answer;
        bool openAfterClose = false;
        whenShown([&] {
            typeCity("Nice");
            dialog.close();
            openAfterClose = dialog.isVisible();
            // For No and Yes the dialog is already hidden here. For Cancel this asks a second
            // time, is cancelled again, and the block below then answers No so that the modal loop
            // can end.
            dialog.reject(); // a second try, answered No
            if (dialog.isVisible()) {
                messages.answer = QMessageBox::No;
                dialog.reject();
            }
        });

        // False even in the Yes round, where Nice was saved: the result is true when the dialog
        // ends through OkClicked, not whenever the row was written.
        EXPECT_FALSE(dialog.LoadFromDataSet(&addresses, false));

        EXPECT_EQ(openAfterClose, !c.closes);
        // Only the first question is compared, because the Cancel round asks more than once.
        EXPECT_EQ(messages.questions.first(), "Save changes before closing?");
        EXPECT_EQ(addresses.fieldByName("CITY").asString(), c.city);
        EXPECT_EQ(addresses.state(), DataSetState::Browse);
    }
}

TEST_F(RecordDialog, a_dialog_that_does_not_save_still_succeeds_and_leaves_the_row)
{
    dialog.saves = false;
    whenShown([this] {
        typeCity("Paris");
        dialog.OkClicked();
    });

    EXPECT_TRUE(dialog.ShowNewRecord(&addresses, 7));

    EXPECT_FALSE(dialog.IsNew());
    EXPECT_FALSE(dialog.RecordChanged());
    // Still just the Lyon row: no new row stays behind, although the call reported success.
    EXPECT_EQ(addresses.recordCount(), 1);
    EXPECT_EQ(addresses.changeCount(), 0);
}

TEST_F(RecordDialog, a_new_row_on_a_closed_dataset_opens_it_and_links_the_parent)
{
    addresses.close();
    whenShown([this] {
        typeCity("Oslo");
        dialog.OkClicked();
    });

    EXPECT_TRUE(dialog.ShowNewRecord(&addresses, 42));

    ASSERT_TRUE(addresses.isActive());
    // The reopened dataset starts empty, so the only row is Oslo and the earlier Lyon row is gone.
    EXPECT_EQ(addresses.recordCount(), 1);
    EXPECT_EQ(addresses.fieldByName("CITY").asString(), "Oslo");
    EXPECT_EQ(addresses.fieldByName("PROFILENO").asLargeInt(), 42);
    EXPECT_TRUE(dialog.city->text().isEmpty() || dialog.city->text() == "Oslo");
}

TEST_F(RecordDialog, a_failed_post_cancels_the_row_and_reaches_the_caller)
{
    // WriteFormToDataSet now puts the parent number into CITY, so nothing fills PROFILENO and the
    // post must fail.
    dialog.SetParentFieldName("CITY"); // the required PROFILENO stays empty
    whenShown([this] {
        typeCity("Rome");
        dialog.OkClicked();
    });

    EXPECT_THROW(dialog.ShowNewRecord(&addresses, 0), DataSetError);

    EXPECT_EQ(addresses.state(), DataSetState::Browse);
    EXPECT_EQ(addresses.recordCount(), 1);
    // The dialog still counts as new after the failure, while the dataset is back in Browse with
    // its one old row.
    EXPECT_TRUE(dialog.IsNew());
}
