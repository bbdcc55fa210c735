/*
 * Drives a list with an entry panel, and a dialog around it, through a small frame of three names,
 * and checks buttons, rows, messages and focus. Selecting a row fills the edit, typing or New
 * opens a pending entry, and Insert or Update writes it to the dataset. The dialog asks about a
 * pending entry on OK, and about applied changes on closing. DoOnCreateFrame comes before
 * LoadFrameFromData, and the reply to a save prompt is set up before the click that opens it.
 */
#include "features/rescards/ui/tfrdataentrylistview.h"

#include "common/settingssandbox.h"
#include "data/dataset/dataset.h"
#include "platform/exception.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/cdslistview.h"
#include "features/rescards/ui/tfrmdataentrylistview.h"
#include "features/rescards/ui/tfrmsaveprompt.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Names typed into one edit; an empty name is refused, "?" only moves the focus.
class NameEntryFrame : public TfrDataEntryListView
{
public:
    explicit NameEntryFrame(QWidget *parent) : TfrDataEntryListView(parent)
    {
        FieldDefs defs;
        defs.add("NAME", ftString, 30);
        names.setFieldDefs(defs);
        names.createDataSet();
        for (const char *name : {"Ann", "Bob", "Cy"}) {
            names.append();
            names.fieldByName("NAME").setAsString(QString::fromLatin1(name));
            names.post();
        }
        // Folds the three appends into the base data, so the change log holds just the edits a
        // test makes later.
        names.mergeChangeLog();
        names.first();
        listview->DefinedColumns().Add("Name", "NAME");
        edName = new QLineEdit(pnlDataEntry);
        edName->setObjectName("edName");
        (new QVBoxLayout(pnlDataEntry))->addWidget(edName);
        // textChanged also fires when code sets the text, so filling the edit from a row calls
        // DataEntryChange too. The tests expect such filling to leave RecordChanged false and
        // dataChanges as it was.
        QObject::connect(edName, &QLineEdit::textChanged, this, [this] { DataEntryChange(); });
        SetArrowsVisible(true);
        OnDataChange = [this](TfrDataEntryListView *) { ++dataChanges; };
    }

    DataSet *GetDataSet() override { return &names; }
    void InitSubjectArea(QString &singular, QString &plural) override
    {
        singular = "Name";
        plural = "Names";
    }
    // The lines are joined by a line break into one message, and focus goes to the first one's
    // control, so the second can do without one. A line without text refuses the entry silently,
    // as "?" does.
    void GetDataEntryErrors(DataEntryErrors &errors) override
    {
        if (edName->text().isEmpty())
            errors << DataEntryError{"Name is required.", edName} << DataEntryError{"Check the name.", nullptr};
        else if (edName->text() == "?")
            errors << DataEntryError{QString(), edName};
    }
    void WriteDataEntryToRecord() override { names.fieldByName("NAME").setAsString(edName->text()); }
    void ReadRecordToDataEntry() override
    {
        TfrDataEntryListView::ReadRecordToDataEntry();
        edName->setText(names.fieldByName("NAME").asString());
    }
    void ClearFrame() override { edName->clear(); }

    // Walks the dataset itself, so the result is the stored rows rather than what the list shows.
    // The bookmark puts the current row back, because the walk ends past the last one.
    QStringList rowNames()
    {
        QStringList result;
        const Bookmark mark = names.bookmark();
        for (names.first(); !names.eof(); names.next())
            result << names.fieldByName("NAME").asString();
        names.gotoBookmark(mark);
        return result;
    }

    DataSet names;
    QLineEdit *edName = nullptr;
    int dataChanges = 0;
};

// The sandbox is declared first, so it is in place before the widgets exist and goes after them.
// The frame is a child of host, which deletes it.
struct FrameHost
{
    explicit FrameHost(bool empty = false)
    {
        frame = new NameEntryFrame(&host);
        // The rows go before the load so that the frame sees an empty list; merging keeps the
        // removals out of the change log.
        if (empty) {
            emptyDataSet(frame->names);
            frame->names.mergeChangeLog();
        }
        (new QVBoxLayout(&host))->addWidget(frame);
        frame->DoOnCreateFrame(&host);
        frame->LoadFrameFromData();
    }

    SettingsSandbox settings;
    QWidget host;
    NameEntryFrame *frame = nullptr;
};

// Runs `act` on the save prompt once it shows.
void answerSavePrompt(std::function<void(TfrmSavePrompt *)> act)
{
    // With an interval of 0 the timer runs on each pass of the event loop, including the prompt's
    // own, where the reply must be given while the caller's click is still blocked.
    auto *timer = new QTimer(qApp);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act = std::move(act)] {
        auto *prompt = qobject_cast<TfrmSavePrompt *>(QApplication::activeModalWidget());
        if (!prompt || !prompt->isVisible())
            return;
        // Stopped before act runs, so a reply that lets events through cannot be given twice.
        // deleteLater is used because the timer is still emitting its signal.
        timer->stop();
        timer->deleteLater();
        act(prompt);
    });
    timer->start();
}

} // namespace

TEST(DataEntryListView, buttons_list_and_flags_follow_each_action)
{
    SettingsSandbox settings;
    RecordingMessagePresenter messages;
    QWidget host;
    auto *frame = new NameEntryFrame(&host);
    (new QVBoxLayout(&host))->addWidget(frame);

    // The flags and the row count are those expected after act. Steps run in order on one frame,
    // so moving or removing one changes what the later ones start from.
    struct Step
    {
        const char *name;
        std::function<void()> act;
        bool insert, update, reset, del, up, down, list, changed, isNew;
        int rows;
    };
    // An arrow is off at its end of the list: Up on the first row, Down on the last, neither on
    // the second of three. A pending entry turns off the list, the arrows, New and Delete until it
    // is applied. Update needs both a pending entry and a selected row, so New without a selection
    // offers Insert alone.
    const Step steps[] = {
        {"loaded: the first row shows", [&] { frame->DoOnCreateFrame(&host); frame->LoadFrameFromData(); },
         false, false, true, true, false, true, true, false, false, 3},
        {"second row selected", [&] { frame->listview->SelectRow(1); },
         false, false, true, true, true, true, true, false, false, 3},
        {"typing starts an entry on the row", [&] { QTest::keyClicks(frame->edName, "x"); },
         true, true, false, false, false, false, false, true, false, 3},
        {"Update writes it over the row", [&] { frame->btnUpdate->click(); },
         false, false, true, true, true, true, true, false, false, 3},
        {"New with the row still selected", [&] { frame->btnReset->click(); },
         true, true, false, false, false, false, false, true, true, 3},
        {"Insert adds the entry as the last row", [&] { QTest::keyClicks(frame->edName, "Dee"); frame->btnInsert->click(); },
         false, false, true, true, true, false, true, false, false, 4},
        {"Delete removes it; nothing is selected", [&] { frame->btnDelete->click(); },
         false, false, true, false, false, false, true, false, false, 3},
        {"New from the popup with no row selected", [&] { frame->miReset->trigger(); },
         true, false, false, false, false, false, false, true, true, 3},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(frame->btnInsert->isEnabled(), s.insert);
        EXPECT_EQ(frame->miAdd->isEnabled(), s.insert);
        EXPECT_EQ(frame->btnUpdate->isEnabled(), s.update);
        EXPECT_EQ(frame->btnReset->isEnabled(), s.reset);
        EXPECT_EQ(frame->miReset->isEnabled(), s.reset);
        EXPECT_EQ(frame->btnDelete->isEnabled(), s.del);
        EXPECT_EQ(frame->btnUp->isEnabled(), s.up);
        EXPECT_EQ(frame->btnDown->isEnabled(), s.down);
        EXPECT_EQ(frame->listview->isEnabled(), s.list);
        EXPECT_EQ(frame->RecordChanged(), s.changed);
        EXPECT_EQ(frame->IsNewRecord(), s.isNew);
        EXPECT_EQ(frame->names.recordCount(), s.rows);
        EXPECT_FALSE(frame->btnInsert->isEnabled() && frame->btnReset->isEnabled());
    }
    // The x was typed behind "Bob" and written by Update; Dee was inserted and deleted again.
    EXPECT_EQ(frame->rowNames(), (QStringList{"Ann", "Bobx", "Cy"}));
    EXPECT_EQ(messages.questions, QStringList{"Delete?"});
    EXPECT_EQ(frame->edName->text(), QString());
}

// An empty list opens as a new record, but unlike after a press of New it is not pending: Insert
// stays off and New stays on.
TEST(DataEntryListView, an_empty_list_loads_a_cleared_new_entry_that_is_not_pending)
{
    FrameHost host(true);

    EXPECT_TRUE(host.frame->IsNewRecord());
    EXPECT_FALSE(host.frame->RecordChanged());
    EXPECT_TRUE(host.frame->btnReset->isEnabled());
    EXPECT_FALSE(host.frame->btnInsert->isEnabled());
    EXPECT_FALSE(host.frame->btnDelete->isEnabled());
    EXPECT_EQ(host.frame->dataChanges, 0);
}

TEST(DataEntryListView, deleting_the_last_row_clears_the_entry)
{
    RecordingMessagePresenter messages;
    FrameHost host;
    for (int i = 0; i < 3; ++i) {
        // A delete leaves nothing selected, so the first row is picked again each time: Ann, then
        // Bob, then Cy.
        host.frame->listview->SelectRow(0);
        host.frame->btnDelete->click();
    }

    EXPECT_EQ(host.frame->names.recordCount(), 0);
    EXPECT_TRUE(host.frame->IsNewRecord());
    EXPECT_FALSE(host.frame->RecordChanged());
    EXPECT_EQ(host.frame->edName->text(), QString());
    EXPECT_TRUE(host.frame->btnReset->isEnabled());
}

TEST(DataEntryListView, a_declined_delete_changes_nothing)
{
    RecordingMessagePresenter messages;
    messages.answer = QMessageBox::No;
    FrameHost host;
    host.frame->listview->SelectRow(1);
    // Counted after the selection, so the comparison covers the declined delete alone.
    const int changesBefore = host.frame->dataChanges;

    host.frame->btnDelete->click();

    EXPECT_EQ(host.frame->rowNames(), (QStringList{"Ann", "Bob", "Cy"}));
    EXPECT_EQ(host.frame->dataChanges, changesBefore);
}

TEST(DataEntryListView, a_refused_entry_shows_its_lines_focuses_its_control_and_writes_nothing)
{
    struct Case
    {
        const char *name;
        const char *typed;
        QStringList shown;
    };
    const Case cases[] = {
        {"lines are shown together", "", {"Name is required.\nCheck the name."}},
        {"an empty first line only moves the focus", "?", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMessagePresenter messages;
        FrameHost host;
        host.host.show();
        // QApplication::focusWidget gives null while no window of the application is active, so
        // the focus check below needs this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host.host));
        // New empties the edit and makes the entry pending, so even the case that types nothing
        // has something for Insert to refuse.
        host.frame->btnReset->click();
        host.frame->edName->setText(QString::fromLatin1(c.typed));
        host.frame->btnReset->setFocus();

        host.frame->btnInsert->click();

        EXPECT_EQ(messages.informations, c.shown);
        EXPECT_EQ(QApplication::focusWidget(), host.frame->edName);
        EXPECT_EQ(host.frame->names.recordCount(), 3);
        EXPECT_TRUE(host.frame->RecordChanged());
    }
}

TEST(DataEntryListView, data_change_fires_when_an_entry_starts_and_after_each_apply)
{
    RecordingMessagePresenter messages;
    FrameHost host;
    host.frame->listview->SelectRow(0);
    QList<int> counts;

    // Two letters but one notice: the first starts the entry and the second finds it started.
    // Update then brings the count to 2 and the delete to 3, while selecting a row adds nothing.
    QTest::keyClicks(host.frame->edName, "ie");
    counts << host.frame->dataChanges;
    host.frame->btnUpdate->click();
    counts << host.frame->dataChanges;
    host.frame->listview->SelectRow(2);
    host.frame->btnDelete->click();
    counts << host.frame->dataChanges;

    EXPECT_EQ(counts, (QList<int>{1, 2, 3}));
    EXPECT_TRUE(host.frame->DataChanged());
}

TEST(DataEntryListView, restoring_the_save_points_gives_the_loaded_rows_back)
{
    RecordingMessagePresenter messages;
    FrameHost host;
    for (const char *name : {"Dee", "Eve"}) {
        host.frame->btnReset->click();
        QTest::keyClicks(host.frame->edName, name);
        host.frame->btnInsert->click();
    }
    // Row 0 is Ann, a loaded row, so the restore has to bring back a deleted row as well as drop
    // the two inserted ones.
    host.frame->listview->SelectRow(0);
    host.frame->btnDelete->click();
    ASSERT_EQ(host.frame->rowNames(), (QStringList{"Bob", "Cy", "Dee", "Eve"}));

    host.frame->RestoreSavePoints();

    EXPECT_EQ(host.frame->rowNames(), (QStringList{"Ann", "Bob", "Cy"}));
    EXPECT_EQ(host.frame->listview->ItemCount(), 3);
}

TEST(DataEntryListView, read_only_mode_keeps_insert_delete_new_and_the_arrows_off)
{
    FrameHost host;
    // The middle row would have both arrows and Delete on, so it is the mode that turns them off.
    host.frame->listview->SelectRow(1);

    host.frame->SetReadOnlyMode(true);

    EXPECT_FALSE(host.frame->btnInsert->isEnabled());
    EXPECT_FALSE(host.frame->btnDelete->isEnabled());
    EXPECT_FALSE(host.frame->btnReset->isEnabled());
    EXPECT_FALSE(host.frame->btnUp->isEnabled());
    EXPECT_FALSE(host.frame->btnDown->isEnabled());
    EXPECT_EQ(host.frame->miModify->text(), "Update");
}

// ---------------------------------------------------------------------------
// The dialog

namespace {

// Members are destroyed in reverse order, so the dialog goes before the presenter and the
// settings.
struct DialogHost
{
    DialogHost()
    {
        frame = dialog.LoadFrame<NameEntryFrame>();
        dialog.show();
    }

    SettingsSandbox settings;
    RecordingMessagePresenter messages;
    TfrmDataEntryListView dialog;
    NameEntryFrame *frame = nullptr;
};

} // namespace

TEST(DataEntryListViewDialog, ok_waits_for_a_change_and_an_unchanged_dialog_closes_without_asking)
{
    DialogHost host;
    EXPECT_EQ(host.dialog.windowTitle(), "Names");
    EXPECT_FALSE(host.dialog.btnOk->isEnabled());

    host.dialog.btnCancel->click();

    EXPECT_TRUE(host.messages.questions.isEmpty());
    EXPECT_FALSE(host.dialog.isVisible());
    EXPECT_EQ(host.dialog.result(), QDialog::Rejected);
    // A dialog takes one frame; loading a second throws, even after it has closed.
    EXPECT_THROW(host.dialog.LoadFrame<NameEntryFrame>(), Exception);
}

TEST(DataEntryListViewDialog, ok_asks_about_the_pending_entry)
{
    struct Case
    {
        const char *name;
        bool update;
        bool cancel;
        QStringList rows;
        bool closed;
    };
    // All three start with Bob selected and Dee typed over it. Insert appends Dee and leaves Bob
    // alone, Update replaces Bob, and Cancel writes nothing.
    const Case cases[] = {
        {"Insert adds it and closes", false, false, {"Ann", "Bob", "Cy", "Dee"}, true},
        {"Update writes it over the row and closes", true, false, {"Ann", "Dee", "Cy"}, true},
        {"Cancel keeps the dialog open", false, true, {"Ann", "Bob", "Cy"}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DialogHost host;
        host.frame->listview->SelectRow(1);
        host.frame->edName->setText("Dee");
        EXPECT_TRUE(host.dialog.btnOk->isEnabled());
        QString subject;
        bool updateEnabled = false;
        // The reply must be waiting before OK is clicked, as that click does not return until the
        // prompt closes. The locals captured by reference stay alive through it.
        answerSavePrompt([&](TfrmSavePrompt *prompt) {
            subject = prompt->windowTitle();
            updateEnabled = prompt->btnUpdate->isEnabled();
            (c.cancel ? prompt->btnCancel : c.update ? prompt->btnUpdate : prompt->btnInsert)->click();
        });

        host.dialog.btnOk->click();

        EXPECT_EQ(subject, "Save Name?");
        EXPECT_TRUE(updateEnabled);
        EXPECT_EQ(host.frame->rowNames(), c.rows);
        EXPECT_EQ(host.dialog.isVisible(), !c.closed);
        if (c.closed) {
            EXPECT_EQ(host.dialog.result(), QDialog::Accepted);
        }
    }
}

TEST(DataEntryListViewDialog, a_refused_entry_keeps_the_dialog_open_with_its_message)
{
    DialogHost host;
    // New leaves the name empty, so Insert in the prompt is refused through GetDataEntryErrors,
    // and the refusal must stop OK from closing.
    host.frame->btnReset->click();
    answerSavePrompt([](TfrmSavePrompt *prompt) { prompt->btnInsert->click(); });

    host.dialog.btnOk->click();

    EXPECT_EQ(host.messages.informations, QStringList{"Name is required.\nCheck the name."});
    EXPECT_TRUE(host.dialog.isVisible());
    EXPECT_EQ(host.frame->names.recordCount(), 3);
}

TEST(DataEntryListViewDialog, closing_after_applied_entries_asks_and_no_leaves_nothing)
{
    struct Case
    {
        const char *name;
        QMessageBox::StandardButton answer;
        QStringList rows;
        bool visible;
        int result;
    };
    // Yes turns a press of the Cancel button into an accepted close. A dialog's result starts as
    // Rejected, so for the Cancel answer it is isVisible that tells staying open from closing.
    const Case cases[] = {
        {"No gives the loaded rows back", QMessageBox::No, {"Ann", "Bob", "Cy"}, false, QDialog::Rejected},
        {"Yes keeps them and ends with OK", QMessageBox::Yes, {"Ann", "Bob", "Cy", "Dee", "Eve"}, false,
         QDialog::Accepted},
        {"Cancel stays open", QMessageBox::Cancel, {"Ann", "Bob", "Cy", "Dee", "Eve"}, true, QDialog::Rejected},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DialogHost host;
        for (const char *name : {"Dee", "Eve"}) {
            // Each entry is applied, so none is pending when the dialog closes; the question is
            // about changes already in the rows.
            host.frame->btnReset->click();
            QTest::keyClicks(host.frame->edName, name);
            host.frame->btnInsert->click();
        }
        host.messages.answer = c.answer;

        host.dialog.btnCancel->click();

        EXPECT_EQ(host.messages.questions, QStringList{"Save changes before closing?"});
        EXPECT_EQ(host.frame->rowNames(), c.rows);
        EXPECT_EQ(host.dialog.isVisible(), c.visible);
        EXPECT_EQ(host.dialog.result(), c.result);
    }
}
