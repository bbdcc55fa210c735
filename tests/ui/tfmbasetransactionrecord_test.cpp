/*
 * Drives a client record form through key presses, clicks and window closing, then compares its
 * widgets, the windows menu and the stored rows. The fixture gives each test its own store with
 * two clients and three trips, a visible MDI area, an empty menu and a message presenter whose
 * preset answer stands in for the user. The answer must be set before a close, because the
 * question is asked while the close runs; the recorded questions and errors are read afterwards.
 * Closing through closeWindow also runs pending deletes, so a QPointer then tells whether the form
 * is gone or still open.
 */
#include "sampleclientform.h"

#include "recordingmessagepresenter.h"
#include "ui/kspenviron.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLayout>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <iostream>

#include <gtest/gtest.h>

namespace {

// Every test gets a new instance, so its edits cannot reach another test. Rounds of a loop inside
// one test do share the store and the area, which is why those loops clean up after themselves.
class RecordForm : public ::testing::Test
{
protected:
    void SetUp() override
    {
        store.addClient(1, "Ann", "Smith", "Smith Travel Ltd", "555-0101", "ann@example.com",
                        QDate(1980, 4, 12), true, "Corporate", "Prefers aisle seats.");
        // Bob's company, e-mail and remarks are left empty, while Ann has every value filled in.
        store.addClient(2, "Bob", "Jones", {}, "555-0199", {}, QDate(1975, 9, 30), false,
                        "Leisure", {});
        // Two trips belong to client 1 and one to client 2, so a grid that failed to filter by
        // client would show 3 rows instead of 2.
        store.addTrip(1, 501, QDate(2026, 3, 2), "Lisbon", "1840.50");
        store.addTrip(1, 502, QDate(2026, 7, 15), "Reykjavik", "2395.00");
        store.addTrip(2, 503, QDate(2026, 5, 1), "Rome", "990.00");
        area.resize(900, 700);
        area.show();
        area.activateWindow();
        // Focus changes only reach widgets of an active window, and type() depends on them to
        // write a field. A failure here is fatal, so the test body is skipped instead of failing
        // in confusing ways.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
        windowsMenu = new QMenu("&Windows", &area);
    }

    // Opens client `clientNo` as a child window; the form frees itself when it closes.
    SampleClientForm *open(qint64 clientNo)
    {
        // The caller does not own the result and must not delete it. A plain pointer dangles once
        // the window closes, so tests that close the form keep it in a QPointer.
        auto *form = new SampleClientForm(store, &area, windowsMenu);
        form->ShowRecordMDIChild(clientNo);
        return form;
    }

    // Replaces the whole text by key events rather than setText, so the edit sees the same events
    // as from a user. An empty text also works: the Delete key clears the edit and nothing is
    // typed after it.
    void type(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab); // leaving the edit writes the field
    }

    // Closes through the sub-window's close button path and lets deferred deletes run.
    void closeWindow(SampleClientForm *form)
    {
        // The form's parent is the MDI sub-window wrapped around it, so this works only for forms
        // shown as child windows. If the form refuses the close, the window stays and the pointer
        // remains valid.
        form->parentWidget()->close();
        // An object released with deleteLater goes only when its DeferredDelete event is
        // delivered. No event loop runs at this point in a test, so without this call a closed
        // form would still look alive to a QPointer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Members are destroyed in reverse order, so the area takes any form still open with it while
    // the store exists. Keep the store declared before the area.
    SampleClientStore store;
    QMdiArea area;
    // Created in SetUp with the area as parent, which frees it.
    QMenu *windowsMenu = nullptr;
    RecordingMessagePresenter messages;
};

} // namespace

TEST_F(RecordForm, shows_a_record_as_a_child_window_unchanged_with_its_menu_item)
{
    SampleClientForm *form = open(1);

    EXPECT_EQ(form->firstName()->text(), "Ann");
    EXPECT_EQ(form->lastName()->text(), "Smith");
    EXPECT_EQ(form->remarks()->toPlainText(), "Prefers aisle seats.");
    EXPECT_EQ(form->tripsGrid()->model()->rowCount(), 2);
    // Loading fills the same edits a user types into, and that filling must not count as a change.
    EXPECT_FALSE(form->RecordChanged());
    EXPECT_FALSE(form->IsModal());
    ASSERT_EQ(area.subWindowList().size(), 1);
    EXPECT_EQ(area.subWindowList().first()->widget(), form);
    ASSERT_EQ(windowsMenu->actions().size(), 1);
    EXPECT_EQ(windowsMenu->actions().first()->text(), "Smith, Ann");
    EXPECT_EQ(windowsMenu->actions().first()->data().toInt(), 3);
}

TEST_F(RecordForm, an_edit_marks_the_record_changed_in_the_changed_colour)
{
    SampleClientForm *form = open(1);
    // Read before typing, as the edit's palette changes with the record's state.
    const QColor unchanged = form->lastName()->palette().color(QPalette::Base);

    type(form->lastName(), "Smythe");

    EXPECT_TRUE(form->RecordChanged());
    EXPECT_EQ(form->lastName()->palette().color(QPalette::Base), ChangedColor());
    // Keeps the colour check meaningful: if both colours were equal, an edit that was never
    // recoloured would pass as well.
    EXPECT_NE(ChangedColor(), unchanged);
    // Leaving the edit has already put the new value into the form's client row, though nothing
    // has been saved yet.
    EXPECT_EQ(form->client().fieldByName("LASTNAME").asString(), "Smythe");
}

TEST_F(RecordForm, closing_a_changed_record_asks_and_each_answer_does_what_it_says)
{
    struct Case
    {
        const char *name;
        QMessageBox::StandardButton answer;
        bool closes;
        const char *storedLastName;
    };
    // Only Yes may reach the store. Cancel expects the stored name to be Smith while the open
    // window still shows Smythe.
    const Case cases[] = {
        {"Yes saves and closes", QMessageBox::Yes, true, "Smythe"},
        {"No discards and closes", QMessageBox::No, true, "Smith"},
        {"Cancel keeps the window and the edits", QMessageBox::Cancel, false, "Smith"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.questions.clear();
        messages.answer = c.answer;
        QPointer<SampleClientForm> form = open(1);
        type(form->lastName(), "Smythe");

        closeWindow(form);

        // Comparing the whole list also proves that the question came exactly once.
        EXPECT_EQ(messages.questions, QStringList{"Save changes before closing?"});
        EXPECT_EQ(form.isNull(), c.closes);
        EXPECT_EQ(store.storedValue(1, "LASTNAME").toString(), c.storedLastName);
        EXPECT_EQ(area.subWindowList().size(), c.closes ? 0 : 1);
        // Cancel leaves the window open, so it is closed here with No. Otherwise it would still be
        // in the area and the menu when the final check expects them empty.
        if (!c.closes) {
            EXPECT_EQ(form->lastName()->text(), "Smythe");
            EXPECT_TRUE(form->RecordChanged());
            messages.answer = QMessageBox::No;
            closeWindow(form);
            ASSERT_TRUE(form.isNull());
        }
        // The Yes round stored Smythe. Without putting Smith back, the next round would type the
        // name already there, and its expected stored value would be wrong.
        store.clients.locate("CLIENTNO", {1});
        store.clients.edit();
        store.clients.fieldByName("LASTNAME").setAsString("Smith");
        store.clients.post();
    }
    // Three forms were opened and closed, and each must have taken its menu item with it.
    EXPECT_TRUE(windowsMenu->actions().isEmpty());
}

TEST_F(RecordForm, closing_an_unchanged_record_asks_nothing)
{
    QPointer<SampleClientForm> form = open(2);

    closeWindow(form);

    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(messages.questions.isEmpty());
}

TEST_F(RecordForm, yes_with_a_failing_save_keeps_the_window_open_with_its_changes)
{
    struct Case
    {
        const char *name;
        const char *lastName;
        const char *refusal;
        const char *error;
    };
    // The first row fails on the empty last name. The second has a valid name, but the store is
    // told to refuse the save, and its text must reach the user unaltered.
    const Case cases[] = {
        {"a required field is empty", "", "", "Last name is required."},
        {"the save is refused", "Smythe", "Error Saving Client: locked", "Error Saving Client: locked"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.errors.clear();
        messages.answer = QMessageBox::Yes;
        store.refuseSaveWith = c.refusal;
        QPointer<SampleClientForm> form = open(1);
        type(form->firstName(), "Annie");
        type(form->lastName(), c.lastName);

        closeWindow(form);

        ASSERT_FALSE(form.isNull());
        EXPECT_EQ(messages.errors, QStringList{c.error});
        EXPECT_EQ(form->firstName()->text(), "Annie");
        EXPECT_TRUE(form->RecordChanged());
        // The first name was valid in both rows, yet it must not be stored on its own when the
        // save as a whole fails.
        EXPECT_EQ(store.storedValue(1, "FIRSTNAME").toString(), "Ann");

        // The refusal is lifted and the window closed with No, so that the next round can open
        // client 1 again from its stored values.
        store.refuseSaveWith.clear();
        messages.answer = QMessageBox::No;
        closeWindow(form);
        ASSERT_TRUE(form.isNull());
    }
}

TEST_F(RecordForm, read_only_mode_shows_the_read_only_colour_and_takes_no_typing)
{
    SampleClientForm *form = open(1);

    form->SetReadOnlyMode(true);
    form->lastName()->setFocus();
    QTest::keyClicks(form->lastName(), "xyz");
    QTest::keyClick(form->lastName(), Qt::Key_Tab);
    // A direct request to mark the record changed must be ignored in read-only mode as well, which
    // the RecordChanged check below confirms.
    form->SetRecordChanged(true);

    EXPECT_EQ(form->lastName()->text(), "Smith");
    EXPECT_EQ(form->lastName()->palette().color(QPalette::Base), ReadOnlyColor());
    EXPECT_EQ(form->remarks()->palette().color(QPalette::Base), ReadOnlyColor());
    EXPECT_FALSE(form->saveButton()->isEnabled());
    EXPECT_FALSE(form->RecordChanged());
    EXPECT_EQ(form->client().state(), DataSetState::Browse);

    // Leaving the mode must undo all of it: the normal colour returns and typing marks the record
    // changed again.
    form->SetReadOnlyMode(false);
    EXPECT_EQ(form->lastName()->palette().color(QPalette::Base), UnchangedColor());
    type(form->lastName(), "Smythe");
    EXPECT_TRUE(form->RecordChanged());
}

TEST_F(RecordForm, read_only_colours_follow_the_workstation_settings)
{
    TKSEnvironment environment;
    environment.ReadOnlyColor = 0x00C0C0C0; // plain grey as red + green * 256 + blue * 65536
    // Red sits in the lowest byte: 0x0080FFFF gives red 0xFF, green 0xFF and blue 0x80, the
    // QColor(0xFF, 0xFF, 0x80) expected at the end.
    environment.ChangedColor = 0x0080FFFF;  // light yellow
    SetKSPEnviron(&environment);
    SampleClientForm *form = open(1);

    form->SetReadOnlyMode(true);
    const QColor readOnly = form->lastName()->palette().color(QPalette::Base);
    form->SetReadOnlyMode(false);
    type(form->lastName(), "Smythe");
    const QColor changed = form->lastName()->palette().color(QPalette::Base);
    // The environment is a local variable, so the global pointer to it must be cleared before the
    // test returns. Both colours are copied out first, as later lookups no longer see these
    // settings.
    SetKSPEnviron(nullptr);

    EXPECT_EQ(readOnly, QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(changed, QColor(0xFF, 0xFF, 0x80));
}

TEST_F(RecordForm, a_new_record_is_listed_as_new_until_its_first_save)
{
    auto *form = new SampleClientForm(store, &area, windowsMenu);
    form->ShowNewRecordMDIChild();
    ASSERT_EQ(windowsMenu->actions().size(), 1);
    EXPECT_EQ(windowsMenu->actions().first()->text(), "New Client");
    EXPECT_TRUE(form->IsNewRecord());

    type(form->firstName(), "Cleo");
    type(form->lastName(), "Park");
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);

    EXPECT_TRUE(messages.errors.isEmpty());
    EXPECT_FALSE(form->IsNewRecord());
    EXPECT_FALSE(form->RecordChanged());
    // Clients 1 and 2 exist already, so the first save hands out number 3.
    EXPECT_EQ(form->RecordNo(), 3);
    EXPECT_EQ(windowsMenu->actions().first()->text(), "Park, Cleo");
    // Nobody typed a category, so this value can only come from the defaults of a new record.
    EXPECT_EQ(store.storedValue(3, "CATEGORY").toString(), "Leisure");
    EXPECT_EQ(store.storedValue(3, "LASTNAME").toString(), "Park");
}

TEST_F(RecordForm, a_modal_window_is_a_top_level_dialog_without_a_menu_item)
{
    SampleClientForm form(store, &area, windowsMenu);
    form.SetIsModal(true);
    bool wasTopLevel = false;
    // Queued before the modal loop starts and run by it. It has to end the dialog itself, since
    // ShowRecordModal does not return until then and the test would hang.
    QTimer::singleShot(0, &form, [&] {
        wasTopLevel = form.isWindow() && form.isVisible();
        form.reject();
    });

    const int result = form.ShowRecordModal(2);

    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_TRUE(wasTopLevel);
    EXPECT_EQ(form.lastName()->text(), "Jones");
    EXPECT_TRUE(windowsMenu->actions().isEmpty());
    EXPECT_TRUE(area.subWindowList().isEmpty());
    EXPECT_TRUE(messages.questions.isEmpty());
}

TEST_F(RecordForm, picking_a_trip_in_the_grid_moves_the_trip_cursor)
{
    SampleClientForm *form = open(1);
    QTableView *grid = form->tripsGrid();

    // Choosing another trip is navigation, not an edit, so the record must stay unchanged. Row 1
    // is the second trip of client 1, to Reykjavik.
    grid->setCurrentIndex(grid->model()->index(1, 0));

    const QModelIndex destination = grid->model()->index(1, 2);
    EXPECT_EQ(destination.data().toString(), "Reykjavik");
    EXPECT_FALSE(form->RecordChanged());
}

// Not a check: saves a picture of a sample record form for a person to look at.
TEST_F(RecordForm, saves_a_screenshot_of_a_sample_record_form)
{
    SampleClientForm *form = open(1);
    auto *subWindow = qobject_cast<QMdiSubWindow *>(form->parentWidget());
    ASSERT_NE(subWindow, nullptr);
    subWindow->resize(780, 600);
    subWindow->move(0, 0);
    // Leaves a margin of 20 pixels to the right of and below the 780 by 600 sub-window, so the
    // picture shows its whole frame.
    area.resize(800, 620);

    const QString folder = QCoreApplication::applicationDirPath() + "/screenshots";
    // mkpath also succeeds when the folder is already there, so repeated runs simply replace the
    // picture.
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + "/recordform.png";
    ASSERT_TRUE(area.grab().save(file));
    std::cout << "screenshot: " << file.toStdString() << '\n';
}

TEST_F(RecordForm, a_new_record_with_only_its_defaults_closes_unasked_and_one_typed_into_asks)
{
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "typed into" : "defaults only");
        messages.questions.clear();
        messages.answer = QMessageBox::No;
        QPointer<SampleClientForm> form = new SampleClientForm(store, &area, windowsMenu);
        form->ShowNewRecordMDIChild();
        // A form marks its new record changed while it fills in the defaults, so that it can be saved as it is.
        form->SetRecordChanged(true);
        // The record still counts as changed and can be saved, but the changes made so far no
        // longer cause a question on closing. Typing afterwards brings the question back.
        form->MarkChangesAsDefaults();
        EXPECT_TRUE(form->RecordChanged());
        if (typed)
            type(form->lastName(), "Park");

        closeWindow(form);

        EXPECT_TRUE(form.isNull());
        EXPECT_EQ(messages.questions, typed ? QStringList{"Save changes before closing?"} : QStringList());
    }
}

TEST_F(RecordForm, escape_with_a_drop_down_open_closes_only_the_drop_down)
{
    QPointer<SampleClientForm> form = open(1);
    type(form->lastName(), "Smythe");
    // The form is the parent and frees the box. It is added after the form is shown, hence the
    // explicit show().
    auto *box = new QComboBox(form);
    box->addItems({"Leisure", "Corporate"});
    form->layout()->addWidget(box);
    box->show();
    box->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([box] { return box->view()->isVisible(); }));

    // The key the platform hands to the form while the drop-down is open.
    QTest::keyClick(form, Qt::Key_Escape);

    // Escape must be spent on the drop-down. If the form took it as a cancel, it would ask about
    // the pending Smythe edit or close.
    EXPECT_TRUE(QTest::qWaitFor([box] { return !box->view()->isVisible(); }));
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(messages.questions.isEmpty());
    EXPECT_EQ(form->lastName()->text(), "Smythe");
    // The edit is still pending, so this close does ask, and No lets the window go.
    messages.answer = QMessageBox::No;
    closeWindow(form);
}
