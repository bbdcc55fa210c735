/*
 * Tests the editor of user-defined lists, whose items are kept per category and agency. A test
 * either fixes the list by number with SetUDDialogType or picks it in the drop-down, then adds,
 * changes or deletes items through small modal dialogs. The changes wait in the editor until OK or
 * a switch to another list saves them. Results are read both from the tables and from the shared
 * items module, since the module has to be loaded again after a save.
 */
#include "features/settings/ui/tfmuserdeffields.h"

#include "client/clientmodulefixture.h"
#include "common/failureof.h"
#include "features/settings/ui/tfminputfield.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "platform/exception.h"
#include "shell/modaldriver.h"
#include "ui/recordingmessagepresenter.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

class UserDefFieldsTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        run("delete from KSPLOOKUPITEM");
        // Only agency 1's categories are removed, so the same category number may still exist for
        // another agency; the later queries therefore name the agency too.
        run("delete from KSPLOOKUPCAT where AGENCY_LINKNO = 1");
        run("insert into KSPLOOKUPCAT (KSPLOOKUPCATNO, DESCRIPTION, MAXLEN, ISFREEFLOW, AGENCY_LINKNO) "
            "values (20, 'Reminder Type', 20, 'Y', 1)");
        run("insert into KSPLOOKUPCAT (KSPLOOKUPCATNO, DESCRIPTION, MAXLEN, ISFREEFLOW, AGENCY_LINKNO) "
            "values (30, 'Subject for Reminder', 50, 'N', 1)");
        run("insert into KSPLOOKUPITEM (KSPLOOKUPITEMNO, KSPLOOKUPCAT_LINKNO, ITEMVALUE, AGENCY_LINKNO) "
            "values (9001, 20, 'Call Back', 1)");
        run("insert into KSPLOOKUPITEM (KSPLOOKUPITEMNO, KSPLOOKUPCAT_LINKNO, ITEMVALUE, AGENCY_LINKNO) "
            "values (9002, 30, 'Deposit due', 1)");
        connectClient(1);
        m_items = CreateClientDM<TdmKSPLookupItemsClient>(m_manager.get());
        // Loaded after the rows are in place, because the editors take their lists from this
        // module.
        m_items->LoadKSPLookupItems();
        MessagePresenter::setInstance(&m_messages);
    }

    void TearDown() override
    {
        // The presenter is a member of the fixture, so the global pointer to it is cleared before
        // the fixture goes away.
        MessagePresenter::setInstance(nullptr);
        m_items.reset();
        disconnectClient();
    }

    // Returns the cells row by row in one flat list. With a single column, a text's position in
    // the list is also its row number.
    static QStringList shown(const QTableView *grid)
    {
        QStringList texts;
        const QAbstractItemModel *model = grid->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column)
                texts << model->index(row, column).data().toString();
        }
        return texts;
    }

    // Relies on the grid having one column, so that the index of the text is the row to select.
    // The match is on the whole text: "Call Back" does not find "Call Back Later". A failed ASSERT
    // leaves only this helper, not the calling test.
    static void selectText(QTableView *grid, const QString &text)
    {
        const QStringList texts = shown(grid);
        ASSERT_TRUE(texts.contains(text)) << text.toStdString();
        grid->selectRow(int(texts.indexOf(text)));
    }

    // Sorted by value, so the result says nothing about the order of the items in the grid.
    static QString stored(qint64 category)
    {
        return value(QStringLiteral("select list(ITEMVALUE, '|') from (select ITEMVALUE from KSPLOOKUPITEM "
                                    "where KSPLOOKUPCAT_LINKNO = %1 and AGENCY_LINKNO = 1 order by ITEMVALUE)")
                         .arg(category))
            .toString();
    }

    /// Types `text` into the next "Add" or "Modify" dialog and presses OK.
    static void enterNext(const QString &text)
    {
        // The text is captured by copy because the action runs later, when the dialog opens, and
        // the caller's temporary string is gone by then.
        whenModal<TfmInputField>([text](TfmInputField *dialog) {
            dialog->edField->setText(text);
            dialog->bOK->click();
        });
    }

    UserDefSources sources() const
    {
        UserDefSources made;
        made.items = m_items.get();
        return made;
    }

    RecordingMessagePresenter m_messages;
    std::unique_ptr<TdmKSPLookupItemsClient> m_items;
};

// Opened for the reminder types (as the label of that list asks): the drop-down is hidden, the grid shows
// that category's items only under the list's caption, and the items added, changed and deleted reach the
// agency's rows at OK, when the lists are loaded again.
TEST_F(UserDefFieldsTest, ItemsOfOneListAreAddedChangedAndDeletedAndSavedAtOk)
{
    TfmUserDefFields editor(sources());
    // 17 is the editor's number for the list, not the category number: its items are stored under
    // category 20.
    editor.SetUDDialogType(17);
    editor.show();
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("User Defined Fields"));
    EXPECT_FALSE(editor.cbFieldName->isVisible());
    EXPECT_EQ(editor.CurrentField(), QStringLiteral("Reminder Type"));
    EXPECT_EQ(shown(editor.Grid), QStringList{QStringLiteral("Call Back")});
    EXPECT_EQ(editor.Grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Reminder Type"));
    EXPECT_TRUE(editor.chFreeFlow->isChecked());

    // The spaces at both ends are to be dropped, as the grid and the table later show plain "Site
    // Visit".
    enterNext(QStringLiteral("  Site Visit  "));
    editor.sbAdd->click();
    enterNext(QStringLiteral("Call Back Later"));
    selectText(editor.Grid, QStringLiteral("Call Back"));
    editor.sbModify->click();
    // The changed item keeps its place in the first row, and the added one follows it although it
    // was entered earlier.
    EXPECT_EQ(shown(editor.Grid), QStringList({QStringLiteral("Call Back Later"), QStringLiteral("Site Visit")}))
        << "a new item comes last";
    EXPECT_EQ(stored(20), QStringLiteral("Call Back")) << "nothing is saved before OK";

    editor.bOk->click();
    EXPECT_EQ(m_messages.errors, QStringList());
    EXPECT_EQ(stored(20), QStringLiteral("Call Back Later|Site Visit"));
    EXPECT_EQ(stored(30), QStringLiteral("Deposit due")) << "another list is left alone";
    // Read from the module rather than the table, which shows that saving also refreshed the lists
    // held in memory.
    EXPECT_TRUE(m_items->ReminderTypeItemList().texts().contains(QStringLiteral("Site Visit")));

    TfmUserDefFields again(sources());
    again.SetUDDialogType(17);
    again.show();
    selectText(again.Grid, QStringLiteral("Call Back Later"));
    // After No the row is still there and still selected, so the second click on Delete needs no
    // new selection.
    m_messages.answer = QMessageBox::No;
    again.sbDelete->click();
    EXPECT_EQ(m_messages.questions, QStringList{QStringLiteral("Delete?")});
    m_messages.answer = QMessageBox::Yes;
    again.sbDelete->click();
    // The box was ticked, so the click clears it and "Y" becomes "N", both in the category row and
    // in the module's own answer.
    again.chFreeFlow->click();
    again.bOk->click();
    EXPECT_EQ(stored(20), QStringLiteral("Site Visit"));
    EXPECT_EQ(value("select ISFREEFLOW from KSPLOOKUPCAT where KSPLOOKUPCATNO = 20 and AGENCY_LINKNO = 1").toString(),
              QStringLiteral("N"));
    EXPECT_FALSE(m_items->GetKSPLookupCatIsFreeFlow(20));
}

// The value may not be blank, and Cancel writes nothing.
TEST_F(UserDefFieldsTest, ABlankValueIsRefusedAndCancelAddsNothing)
{
    TfmUserDefFields editor(sources());
    editor.SetUDDialogType(17);
    editor.show();
    QString titleShown;
    // Capturing by reference works here because the dialog opens and closes inside the click
    // below, while titleShown is still in scope.
    whenModal<TfmInputField>([&](TfmInputField *dialog) {
        titleShown = dialog->windowTitle() + u'|' + dialog->lPrompt->text();
        dialog->edField->setText(QStringLiteral("   "));
        dialog->bOK->click();
        // The refusal must leave the dialog open, so it then has to be cancelled for the click on
        // Add to return.
        EXPECT_TRUE(dialog->isVisible());
        dialog->bCancel->click();
    });
    editor.sbAdd->click();
    EXPECT_EQ(titleShown, QStringLiteral("Add|Reminder Type"));
    EXPECT_EQ(m_messages.errors, QStringList{QStringLiteral("Reminder Type cannot be blank.")});
    // OK, not Cancel, is pressed in the editor, to show that the refused value was not left
    // waiting to be saved.
    editor.bOk->click();
    EXPECT_EQ(stored(20), QStringLiteral("Call Back"));
}

// Opened from the menu the user picks the list; choosing another list saves the pending changes of the
// first without asking. A list the agency keeps no category for shows nothing and takes no items.
TEST_F(UserDefFieldsTest, TheFieldDropDownChoosesTheListAndSwitchingListsSaves)
{
    TfmUserDefFields editor(sources());
    editor.show();
    EXPECT_TRUE(editor.cbFieldName->isVisible());
    EXPECT_EQ(editor.cbFieldName->currentIndex(), -1);
    EXPECT_FALSE(editor.sbAdd->isEnabled());
    EXPECT_EQ(shown(editor.Grid), QStringList()) << "no list chosen, no items shown";
    EXPECT_GE(editor.cbFieldName->findText(QStringLiteral("Res Card: Itemize Amt Description")), 0);

    editor.cbFieldName->setCurrentText(QStringLiteral("Subject for Reminder"));
    // Changing the text in code does not emit activated, which Qt sends only for a choice by the
    // user, so the signal is sent by hand.
    emit editor.cbFieldName->activated(editor.cbFieldName->findText(QStringLiteral("Subject for Reminder")));
    EXPECT_EQ(shown(editor.Grid), QStringList{QStringLiteral("Deposit due")});
    enterNext(QStringLiteral("Final payment"));
    editor.sbAdd->click();
    // The drop-down's current entry is not changed this time. The empty grid expected below
    // therefore depends on the index carried by the signal.
    emit editor.cbFieldName->activated(editor.cbFieldName->findText(QStringLiteral("Aircraft Type")));
    EXPECT_EQ(stored(30), QStringLiteral("Deposit due|Final payment"));
    EXPECT_EQ(shown(editor.Grid), QStringList());
    EXPECT_TRUE(editor.sbAdd->isEnabled()) << "the first item of a list not started adds its category";
    // With no items there is nothing to modify, and with no category there is no free-flow flag to
    // show.
    EXPECT_FALSE(editor.sbModify->isEnabled());
    EXPECT_FALSE(editor.chFreeFlow->isVisible());
}

TEST_F(UserDefFieldsTest, ListsTheEditorDoesNotKeepAreRefused)
{
    TfmUserDefFields editor(sources());
    // The refusal is an exception whose text starts with the list number, such as "8 is not
    // supported UDF type".
    for (const int list : {8, 21, 39, 56}) {
        EXPECT_EQ(failureOf<Exception>([&] { editor.SetUDDialogType(list); }),
                  QString::number(list) + QStringLiteral(" is not supported UDF type"));
    }
    // Edits answers without an editor, so a caller can ask before opening one. It agrees with
    // SetUDDialogType on 39, which both turn down.
    EXPECT_TRUE(TfmUserDefFields::Edits(28));
    EXPECT_TRUE(TfmUserDefFields::Edits(38));
    EXPECT_TRUE(TfmUserDefFields::Edits(37)) << "the city codes";
    EXPECT_TRUE(TfmUserDefFields::Edits(49)) << "the profile more-field items";
    EXPECT_TRUE(TfmUserDefFields::Edits(50)) << "the res card more-field items";
    EXPECT_TRUE(TfmUserDefFields::Edits(33)) << "the client groups";
    EXPECT_TRUE(TfmUserDefFields::Edits(6)) << "the special date types";
    EXPECT_FALSE(TfmUserDefFields::Edits(39)) << "the client-vendor groups are no list of their own";
}
