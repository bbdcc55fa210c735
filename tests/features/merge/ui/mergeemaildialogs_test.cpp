/*
 * Tests the small dialogs around an e-mail merge one by one, without a database: the options, the
 * picker of a profile's addresses, the prompt for a test e-mail, the progress window and the
 * preview. The option tests pass values through the user options of an environment, whose settings
 * are kept in a sandbox. The picker tests fill its grid from datasets built in memory. Mouse and
 * key events are sent to windows that are really shown, and messages go to a recorder that also
 * supplies the answers.
 */
#include "features/merge/ui/tfmmergeemailparam.h"
#include "features/merge/ui/tfmmergeemailparamfromprofile.h"
#include "features/merge/ui/tfmmergeemailprogress.h"
#include "features/merge/ui/tfmmergetoemailprev.h"
#include "features/merge/ui/tfmprompttestemail.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/query/model/managertypes.h"
#include "util/ksenvironment.h"
#include "util/useroptions.h"

#include "common/settingssandbox.h"
#include "communicationrows.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/screenshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

/// A res card's passengers, by the traveler each one is.
void fillPassengers(DataSet &passengers, const QList<qint64> &travelers)
{
    // The fields must be defined before createDataSet, which builds the empty dataset from them.
    FieldDefs defs;
    defs.add(QStringLiteral("PASSENGERNO"), ftLargeint);
    defs.add(QStringLiteral("PASSENGER_LINKNO"), ftLargeint);
    passengers.setFieldDefs(defs);
    passengers.createDataSet();
    qint64 key = 900;
    // The key is raised before use, so travelers {41} give one row with PASSENGERNO 901 and
    // PASSENGER_LINKNO 41.
    for (qint64 traveler : travelers) {
        passengers.append();
        passengers.fieldByName(QStringLiteral("PASSENGERNO")).setAsLargeInt(++key);
        passengers.fieldByName(QStringLiteral("PASSENGER_LINKNO")).setAsLargeInt(traveler);
        passengers.post();
    }
}

// Reads one column from top to bottom. A cell without an item counts as empty text, so an unticked
// row appears as "" in the expected lists.
QStringList column(const QTableWidget &grid, int col)
{
    QStringList texts;
    for (int row = 0; row < grid.rowCount(); ++row)
        texts << (grid.item(row, col) ? grid.item(row, col)->text() : QString());
    return texts;
}

} // namespace

// The sandbox is a member and so exists before SetUp makes the environment. The login name is set
// before a test reads or writes options.
class MergeEmailOptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        environment.emplace();
        environment->SetLoginName(QStringLiteral("agent1"));
    }

    SettingsSandbox sandbox;
    std::optional<TKSEnvironment> environment;
};

// Saved places count from 1. An unknown place to look falls back to the first entry, while an
// unknown sort order falls back to "E-mail", which is not the entry for 1.
TEST_F(MergeEmailOptionsTest, saved_options_out_of_range_show_the_first_place_and_the_e_mail_order)
{
    struct Case
    {
        const char *name;
        int lookFor;
        int sortBy;
        const char *shownLookFor;
        const char *shownSortBy;
    };
    // In each of the two fallback rows both numbers are out of range: 7 and 0 for the place, 0 and
    // 5 for the order. The other two rows show that valid numbers are kept.
    const Case cases[] = {
        {"look for 7, sort 0", 7, 0, "Profile (If none, then Primary Traveler)", "E-mail"},
        {"traveler only, last name", 3, 3, "Traveler Only", "Last Name"},
        {"all, name", 4, 1, "All (Profile and Traveler)", "Name"},
        {"look for 0, sort 5", 0, 5, "Profile (If none, then Primary Traveler)", "E-mail"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TMereEmailParams saved;
        saved.LookForMode = c.lookFor;
        saved.SortBy = c.sortBy;
        saved.UseBCC = true;
        saved.UseMarketingPerm = false;
        // Written before the dialog is made, since the controls are checked straight after
        // construction.
        environment->Options().WriteMergeEmailParams(saved);
        TfmMergeEmailParam dialog(&*environment);
        EXPECT_EQ(dialog.cbEmailOpt->currentText(), QLatin1String(c.shownLookFor));
        EXPECT_EQ(dialog.cbSortBy->currentText(), QLatin1String(c.shownSortBy));
        EXPECT_TRUE(dialog.chUseBCC->isChecked());
        EXPECT_FALSE(dialog.chMarkPermitOnly->isChecked());
        // PrimaryOnly is not set above, so this shows its default passing through saving and
        // loading.
        EXPECT_TRUE(dialog.cbOnlyPrimaryEmail->isChecked());
    }
}

TEST_F(MergeEmailOptionsTest, the_manager_names_the_results_and_only_current_results_are_sorted)
{
    TfmMergeEmailParam dialog(&*environment);
    const std::pair<TManager, const char *> managers[] = {{TManager::mProfile, "Profile Manager"},
                                                          {TManager::mActivity, "Activity Manager"},
                                                          {TManager::mResCard, "Res Card Manager"}};
    for (const auto &[manager, name] : managers) {
        dialog.SetManager(manager);
        EXPECT_EQ(dialog.rbCurrentView->text(), "Current Results in " + QLatin1String(name));
        EXPECT_EQ(dialog.rbSelected->text(), "Selected Results in " + QLatin1String(name));
    }
    // The inventory manager is shown under the name of the Res Card Manager.
    dialog.SetManager(TManager::mInventory);
    EXPECT_EQ(dialog.rbCurrentView->text(), "Current Results in Res Card Manager");
    dialog.SetManager(TManager::mProfile);

    dialog.show();
    // isVisible is true only for a control whose window is shown, so the checks on the sort list
    // have to wait for this.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(dialog.rbCurrentView->isChecked());
    EXPECT_TRUE(dialog.cbSortBy->isVisible());
    saveScreenshot(&dialog, QStringLiteral("merge_email_options"));
    // A radio button reacts only on its circle and text, not across its full width. The click
    // therefore goes 6 pixels from the left edge, at half height, and not to the centre.
    QTest::mouseClick(dialog.rbSelected, Qt::LeftButton, {}, QPoint(6, dialog.rbSelected->height() / 2));
    EXPECT_FALSE(dialog.cbSortBy->isVisible());
    EXPECT_FALSE(dialog.lSortBy->isVisible());
    QTest::mouseClick(dialog.rbCurrentView, Qt::LeftButton, {}, QPoint(6, dialog.rbCurrentView->height() / 2));
    EXPECT_TRUE(dialog.cbSortBy->isVisible());
    dialog.reject();
}

// Sets the controls, clicks OK and reads the options back from the environment, not from the
// dialog.
TEST_F(MergeEmailOptionsTest, ok_saves_the_five_options_from_the_controls)
{
    TfmMergeEmailParam dialog(&*environment);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.cbEmailOpt->setCurrentIndex(1);
    dialog.cbSortBy->setCurrentIndex(2);
    dialog.chUseBCC->setChecked(true);
    dialog.chMarkPermitOnly->setChecked(false);
    dialog.cbOnlyPrimaryEmail->setChecked(false);
    QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    TMereEmailParams back;
    environment->Options().ReadMergeEmailParams(back);
    // The saved number is the index plus 1: index 1 in the first list gives 2, index 2 in the
    // second gives 3.
    EXPECT_EQ(back.LookForMode, 2);
    EXPECT_EQ(back.SortBy, 3);
    EXPECT_TRUE(back.UseBCC);
    EXPECT_FALSE(back.UseMarketingPerm);
    EXPECT_FALSE(back.PrimaryOnly);
}

class EmailPickerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the grid is filled, because a row without a traveler's name shows this one.
        picker.ProfName = QStringLiteral("Smith, Anna");
        picker.resize(560, 260);
    }

    // The window must be active and not just visible, as one test sends a key press to the grid.
    void showPicker()
    {
        picker.show();
        picker.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&picker));
    }

    // The point is in the coordinates of the grid's viewport, so clicks must be sent to viewport()
    // and not to the grid itself.
    QPoint cellCentre(int row, int col) const
    {
        return picker.gMergeEmail->visualRect(picker.gMergeEmail->model()->index(row, col)).center();
    }

    TfmMergeEmailParamFromProfile picker;
    CommunicationRows comm;
    RecordingMessagePresenter messages;
};

// Of three rows one is left: the first is marked "N" as not valid, the second is of type 1, a
// phone number, and the third counts as valid although its mark is null.
TEST_F(EmailPickerTest, only_valid_e_mail_addresses_are_listed_and_the_dataset_keeps_its_place)
{
    comm.add(1, 3, 0, "N", "Y", "old@example.com");
    comm.add(2, 1, 0, "Y", "Y", "302-555-0101");
    comm.add(3, 3, 0, nullptr, "Y", "anna@example.com");
    // Placed on a row that the grid leaves out, so that the position afterwards cannot come from
    // the last row listed.
    comm.rows.setRecNo(2);
    picker.FillGridWithDataset(comm.rows, nullptr, true);
    ASSERT_EQ(picker.gMergeEmail->rowCount(), 1);
    EXPECT_EQ(picker.CommNoOf(0), 3);
    EXPECT_EQ(picker.gMergeEmail->item(0, TfmMergeEmailParamFromProfile::ColEmail)->text(), "anna@example.com");
    EXPECT_EQ(picker.gMergeEmail->item(0, TfmMergeEmailParamFromProfile::ColProfileName)->text(), "Smith, Anna");
    EXPECT_TRUE(picker.IsChecked(0)) << "primary only ticks the primary address";
    // The only row is ticked, which makes the whole list ticked.
    EXPECT_TRUE(picker.chSelectAll->isChecked());
    // Filling walks through the dataset with its controls disabled or not; afterwards the record
    // must be the same and the controls enabled.
    EXPECT_EQ(comm.rows.recNo(), 2);
    EXPECT_FALSE(comm.rows.controlsDisabled());
    EXPECT_EQ(picker.gMergeEmail->model()->headerData(0, Qt::Horizontal).toString(), "");
    EXPECT_EQ(picker.gMergeEmail->model()->headerData(2, Qt::Horizontal).toString(), "Traveler/Contact");
}

// Traveler 0 stands for the profile itself and is offered beside the res card's traveler 41.
// Traveler 42 is not among the passengers, so Lea's address is left out.
TEST_F(EmailPickerTest, with_a_res_card_only_its_travelers_and_the_profile_are_offered)
{
    comm.add(1, 3, 0, "Y", "Y", "anna@example.com");
    comm.add(2, 3, 41, "Y", "Y", "tom@example.com", "Tom");
    comm.add(3, 3, 42, "Y", "Y", "lea@example.com", "Lea");
    comm.add(4, 3, 41, "Y", "N", "tom.work@example.com", "Tom");
    DataSet passengers;
    fillPassengers(passengers, {41});
    picker.FillGridWithDataset(comm.rows, &passengers, true);
    EXPECT_EQ(column(*picker.gMergeEmail, TfmMergeEmailParamFromProfile::ColEmail),
              (QStringList{"anna@example.com", "tom@example.com", "tom.work@example.com"}));
    // The traveler's primary address on the res card is ticked; the profile's own is not.
    EXPECT_EQ(column(*picker.gMergeEmail, TfmMergeEmailParamFromProfile::ColChecked), (QStringList{"", "X", ""}));
    // One row of three is ticked, so "Select All" must not be.
    EXPECT_FALSE(picker.chSelectAll->isChecked());
    EXPECT_EQ(picker.CheckedCommNos(), QList<qint64>{2});
}

TEST_F(EmailPickerTest, unticking_one_row_of_all_unchecks_select_all_and_keeps_the_others)
{
    comm.add(1, 3, 0, "Y", "N", "anna@example.com");
    comm.add(2, 3, 41, "Y", "N", "tom@example.com", "Tom");
    comm.add(3, 3, 42, "Y", "N", "lea@example.com", "Lea");
    // No address is primary and primary only is off, so the test starts with nothing ticked.
    picker.FillGridWithDataset(comm.rows, nullptr, false);
    EXPECT_TRUE(picker.CheckedCommNos().isEmpty());
    showPicker();
    // The box is clicked near its left edge, where the tick mark is, because the rest of a wide
    // check box may not react.
    QTest::mouseClick(picker.chSelectAll, Qt::LeftButton, {}, QPoint(6, picker.chSelectAll->height() / 2));
    EXPECT_EQ(picker.CheckedCommNos(), (QList<qint64>{1, 2, 3}));
    saveScreenshot(&picker, QStringLiteral("merge_email_picker"));

    // A click on the first cell of the second row: the focus goes there, and the row is unticked.
    QTest::mouseClick(picker.gMergeEmail->viewport(), Qt::LeftButton, {}, cellCentre(1, 0));
    EXPECT_EQ(picker.CheckedCommNos(), (QList<qint64>{1, 3}));
    // The box loses its tick because of the row, and this must not clear rows 1 and 3 the way a
    // click on the box would.
    EXPECT_FALSE(picker.chSelectAll->isChecked());
    // Unticking "Select All" now leaves the rows alone; Space on the focused cell ticks the row again.
    QTest::keyClick(picker.gMergeEmail, Qt::Key_Space);
    EXPECT_EQ(picker.CheckedCommNos(), (QList<qint64>{1, 2, 3}));
    QTest::mouseClick(picker.chSelectAll, Qt::LeftButton, {}, QPoint(6, picker.chSelectAll->height() / 2));
    // Space has ticked the last row but not "Select All", so the first click ticks the box and
    // only the second one unticks it and clears the rows.
    EXPECT_TRUE(picker.chSelectAll->isChecked());
    QTest::mouseClick(picker.chSelectAll, Qt::LeftButton, {}, QPoint(6, picker.chSelectAll->height() / 2));
    EXPECT_TRUE(picker.CheckedCommNos().isEmpty()) << "every row was ticked: unticking clears them";
    // A click on another column only moves the focus.
    QTest::mouseClick(picker.gMergeEmail->viewport(), Qt::LeftButton, {}, cellCentre(0, 3));
    EXPECT_TRUE(picker.CheckedCommNos().isEmpty());
}

// The address is not primary, so filling with primary only ticks nothing and the first OK is
// refused: the message appears and the dialog stays open.
TEST_F(EmailPickerTest, ok_needs_a_ticked_address)
{
    comm.add(1, 3, 0, "Y", "N", "anna@example.com");
    picker.FillGridWithDataset(comm.rows, nullptr, true);
    showPicker();
    QTest::mouseClick(picker.btnOK, Qt::LeftButton);
    EXPECT_EQ(messages.informations, QStringList{"Please select an E-mail address."});
    EXPECT_TRUE(picker.isVisible());
    picker.ToggleRow(0);
    QTest::mouseClick(picker.btnOK, Qt::LeftButton);
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(picker.result(), QDialog::Accepted);
}

TEST(PromptTestEmail, yes_needs_an_address_and_with_logging_a_file)
{
    SettingsSandbox sandbox;
    RecordingMessagePresenter messages;
    TfmPromptTestEmail prompt;
    EXPECT_EQ(prompt.edLogFileName->text(),
              QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath("kspsmtplog.txt"));
    // Read-only stops typing, but setText still works from code, which the cases below rely on.
    EXPECT_TRUE(prompt.edLogFileName->isReadOnly());
    prompt.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&prompt));
    EXPECT_GE(prompt.width(), 400);
    saveScreenshot(&prompt, QStringLiteral("prompt_test_email"));

    struct Case
    {
        const char *name;
        const char *address;
        bool logging;
        const char *logFile;
        const char *message; // nullptr: closes with OK
    };
    // The last case closes the prompt, so it has to stay last. Blank text counts as missing for
    // the address and for the file alike.
    const Case cases[] = {
        {"no address", "   ", false, "log.txt", "Please provide an E-mail address to send the test E-mail to."},
        {"logging without a file", "desk@agency.example", true, " ", "Please provide a log file name."},
        {"an address and a file", "desk@agency.example", true, "log.txt", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so that the list holds only the message of the current click.
        messages.informations.clear();
        prompt.edAddr->setText(QLatin1String(c.address));
        prompt.chLogToFile->setChecked(c.logging);
        prompt.edLogFileName->setText(QLatin1String(c.logFile));
        QTest::mouseClick(prompt.btnYes, Qt::LeftButton);
        if (c.message) {
            EXPECT_EQ(messages.informations, QStringList{QLatin1String(c.message)});
            EXPECT_TRUE(prompt.isVisible());
        } else {
            EXPECT_TRUE(messages.informations.isEmpty());
            EXPECT_EQ(prompt.result(), QDialog::Accepted);
        }
    }
}

TEST(MergeEmailProgress, past_its_maximum_the_gauge_goes_and_stop_asks_first)
{
    RecordingMessagePresenter messages;
    TfmMergeEmailProgress progress;
    EXPECT_EQ(progress.windowTitle(), "Merging E-mail");
    // Until a maximum is set the total is shown as a question mark.
    EXPECT_EQ(progress.lbProgress->text(), "0 of ?");
    EXPECT_EQ(progress.btnCancel()->text(), "Stop");
    progress.SetMaxProgress(10);
    progress.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&progress));
    // The error count appears only once there is one to show, after SetErrorCount below.
    EXPECT_FALSE(progress.lbErrorCount->isVisible());

    progress.SetProgress(4);
    EXPECT_EQ(progress.lbProgress->text(), "4 of 10");
    EXPECT_EQ(progress.G()->value(), 4);
    progress.SetErrorCount(2);
    EXPECT_TRUE(progress.lbErrorCount->isVisible());
    EXPECT_EQ(progress.lbErrorCount->text(), "Errors = 2");
    saveScreenshot(&progress, QStringLiteral("merge_email_progress"));
    // 11 is past the maximum of 10, so the total was wrong: the gauge is hidden and the text goes
    // back to a question mark.
    progress.SetProgress(11);
    EXPECT_FALSE(progress.G()->isVisible());
    EXPECT_EQ(progress.lbProgress->text(), "11 of ?");
    // 5 would fit under 10 again, but a maximum that was passed once is not trusted again.
    progress.SetProgress(5);
    EXPECT_FALSE(progress.G()->isVisible()) << "the gauge stays hidden";
    EXPECT_EQ(progress.lbProgress->text(), "5 of ?");

    struct Case
    {
        QMessageBox::StandardButton answer;
        bool cancelled;
    };
    // No comes first, to show that the click alone does not cancel; Yes then sets the flag in the
    // same window.
    for (const Case &c : {Case{QMessageBox::No, false}, Case{QMessageBox::Yes, true}}) {
        messages.answer = c.answer;
        QTest::mouseClick(progress.btnCancel(), Qt::LeftButton);
        EXPECT_EQ(progress.Canceled, c.cancelled);
    }
    EXPECT_EQ(messages.questions, (QStringList{"Stop?", "Stop?"}));
    progress.close();
}

// Shows an HTML file and then a text file in the same window, and checks at the end that closing
// it frees it.
TEST(MergeToEmailPreview, shows_the_local_preview_file_and_nothing_from_elsewhere)
{
    QTemporaryDir dir;
    const QString html = dir.filePath("PREV.HTML");
    QFile file(html);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A picture on another host, one named relative to the file, and a script whose output would
    // be the word "ran".
    file.write("<html><body><p>Dear Anna,</p><img src=\"http://tracker.example/pixel.png\">"
               "<img src=\"logo.png\"><script>document.write('ran')</script></body></html>");
    file.close();
    // Made with new and not deleted here, because the window deletes itself on closing.
    auto *preview = new TfmMergeToEmailPrev;
    preview->Preview(html);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preview));
    EXPECT_EQ(preview->windowTitle(), "Merge to E-mail Preview");
    EXPECT_TRUE(preview->wbPreview->toPlainText().contains("Dear Anna,"));
    EXPECT_FALSE(preview->wbPreview->toPlainText().contains("ran"));
    // Asks for the remote picture directly; an invalid result means that nothing was loaded for
    // it.
    EXPECT_FALSE(preview->wbPreview->loadResource(QTextDocument::ImageResource,
                                                  QUrl("http://tracker.example/pixel.png"))
                     .isValid());
    EXPECT_FALSE(preview->wbPreview->openLinks());
    saveScreenshot(preview, QStringLiteral("merge_email_preview"));

    // The button stays in the middle of its panel however wide the window is.
    for (int width : {500, 900}) {
        preview->resize(width, 400);
        // Centred means within 2 pixels, which leaves room for rounding. The second condition
        // rejects a panel that the layout has not yet stretched to the window.
        const auto centred = [preview] {
            return std::abs(preview->btnClose->geometry().center().x() - preview->pnlBottom->width() / 2) <= 2
                && preview->pnlBottom->width() > preview->width() / 2;
        };
        // The layout may follow the resize only after further events, so the check is repeated
        // until it holds or the time runs out.
        EXPECT_TRUE(QTest::qWaitFor(centred)) << width;
    }

    const QString text = dir.filePath("PREV.TXT");
    QFile plain(text);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("Dear <b>Anna</b>");
    plain.close();
    preview->Preview(text);
    // The text file is shown as it is, so its tags appear as characters and are not taken for bold
    // type.
    EXPECT_EQ(preview->wbPreview->toPlainText(), "Dear <b>Anna</b>");

    // QPointer becomes null when the window is destroyed. That can happen after the click has
    // returned, hence the wait; preview must not be used from here on.
    QPointer<TfmMergeToEmailPrev> alive(preview);
    QTest::mouseClick(preview->btnClose, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&alive] { return alive.isNull(); })) << "closing frees the window";
}
