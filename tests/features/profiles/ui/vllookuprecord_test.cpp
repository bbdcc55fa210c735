/*
 * Drives the record lookup edit and its dialog over a profile data module filled with rows
 * inserted once for the suite. Each test gets a fresh connection, module and edit; the edit looks
 * numbers up through the module's main query, and a callback turns the found row into the text
 * shown. Questions and errors go to a recording presenter instead of message boxes. Lookup opens a
 * modal dialog, so a test queues its dialog actions before calling it.
 */
#include "ui/vllookuprecord.h"

#include "features/profiles/client/tdmselectprofileclient.h"
#include "data/dataset/field.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"

#include "client/clientmodulefixture.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Installs itself as the global presenter when constructed and puts the previous one back when
// destroyed, so instances have to end in the reverse order of their creation.
class LookupAnswers final : public MessagePresenter
{
public:
    LookupAnswers() : m_previous(MessagePresenter::setInstance(this)) {}
    ~LookupAnswers() override { MessagePresenter::setInstance(m_previous); }
    void showError(QWidget *, const QString &text) override { errors << text; }
    void showInformation(QWidget *, const QString &) override {}
    QMessageBox::StandardButton askYesNoCancel(QWidget *, const QString &text) override
    {
        questions << text;
        return answer;
    }

    QStringList errors;
    QStringList questions;
    QMessageBox::StandardButton answer = QMessageBox::Yes;

private:
    // Not owned: it is only handed back to setInstance, never deleted here.
    MessagePresenter *m_previous;
};

class RecordLookupTest : public ClientModuleFixture
{
protected:
    static void SetUpTestSuite()
    {
        // This static function hides the base one, so the base setup has to be called explicitly,
        // and before the inserts that need its database.
        ServerModuleFixture::SetUpTestSuite();
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (20, 'C', 'Alpine Tours', 1)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (21, 'C', 'Alps Direct', 1)");
        // Agency link 2, unlike the two rows above; looking up number 30 is expected to fail.
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (30, 'C', 'Alpaca Co', 2)");
    }

    void SetUp() override
    {
        connectClient(1);
        m_module = CreateClientDM<TdmSelectProfileClient>(m_manager.get());
        m_edit = std::make_unique<TVlLookupRecord>();
        m_edit->SetDataset(m_module.get());
        // Reads NAME from the main query's current row, so the text is right only while that query
        // stands on the record just found.
        m_edit->OnAfterSetRecordNo = [this](QString &text) {
            text = m_module->MainQuery().fieldByName(QStringLiteral("NAME")).asString();
        };
        m_edit->SetLookupFilterFields({QStringLiteral("S;Name;UPPER;Name")});
        m_edit->SetDisplayColumns({QStringLiteral("PROFILENO;Profile No."), QStringLiteral("NAME;Name")});
    }

    void TearDown() override
    {
        // The edit goes first because it was given a raw pointer to the module; the module goes
        // before the connection it was created on.
        m_edit.reset();
        m_module.reset();
        disconnectClient();
    }

    /// Runs `act` on the lookup dialog once it is shown modally.
    static void whenDialogShows(std::function<void(TfmVlLookupRecord &)> act)
    {
        // The zero timer fires only once an event loop runs, which here is the modal loop inside
        // Lookup. The lambda holds its own copy of act, since this function has returned by then.
        QTimer::singleShot(0, [act] {
            auto *dialog = qobject_cast<TfmVlLookupRecord *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            act(*dialog);
        });
    }

    // Declared first, so it is constructed before the edit exists and destroyed after it.
    LookupAnswers m_messages;
    std::unique_ptr<TdmSelectProfileClient> m_module;
    std::unique_ptr<TVlLookupRecord> m_edit;
};

TEST_F(RecordLookupTest, record_numbers_are_looked_up_and_zero_runs_no_query)
{
    m_edit->SetRecordNo(20);
    EXPECT_EQ(m_edit->text(), QStringLiteral("Alpine Tours"));
    EXPECT_TRUE(m_edit->FoundRecordNo());
    // Closing the query makes the isActive check below meaningful: it could only be active again
    // if looking up 0 had run it.
    m_module->MainQuery().close();

    m_edit->SetRecordNo(0);
    EXPECT_FALSE(m_module->MainQuery().isActive());
    EXPECT_EQ(m_edit->RecordNo(), -1);
    EXPECT_EQ(m_edit->text(), QString());

    try {
        // A failed lookup throws and also drops the record, so the number reads -1 afterwards and
        // not 30.
        m_edit->SetRecordNo(30); // agency 2's
        ADD_FAILURE() << "no error";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Invalid Record Number"));
    }
    EXPECT_EQ(m_edit->RecordNo(), -1);
    m_edit->SetRecordNo(-5); // other negative numbers clear silently
    EXPECT_EQ(m_edit->RecordNo(), -1);

    // A filter link number of 0 hides the lookup button; a nonzero one brings it back.
    m_edit->SetFilterLinkNo(0);
    EXPECT_FALSE(m_edit->Button()->isVisible());
    m_edit->SetFilterLinkNo(7);
    EXPECT_TRUE(m_edit->Button()->isVisible());
}

TEST_F(RecordLookupTest, the_dialog_searches_with_upper_cased_filters_and_ok_takes_the_row)
{
    TfmVlLookupRecord dialog;
    dialog.SetDisplayColumns(m_edit->DisplayColumns());
    dialog.SetUpFilters(m_module.get(), m_edit->LookupFilterFields(), QString(), 0);
    auto *name = qobject_cast<QLineEdit *>(dialog.FilterEditor(0));
    ASSERT_NE(name, nullptr);

    name->setText(QStringLiteral("nothing"));
    dialog.Search();
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    // With no rows found, a double click on the empty grid must not pick anything, so the number
    // stays -1.
    QTest::mouseDClick(dialog.Results()->viewport(), Qt::LeftButton);
    EXPECT_EQ(dialog.RecordNo(), -1);

    name->setText(QStringLiteral("alps"));
    dialog.Search();
    ASSERT_TRUE(dialog.OkButton()->isEnabled());
    QAbstractItemModel *model = dialog.Results()->model();
    EXPECT_EQ(model->rowCount(), 1);
    // logicalIndex(0) finds the model column shown leftmost, so the check holds wherever PROFILENO
    // lies in the dataset.
    EXPECT_EQ(model->headerData(dialog.Results()->horizontalHeader()->logicalIndex(0), Qt::Horizontal).toString(),
              QStringLiteral("Profile No."));
    dialog.OkButton()->click();
    EXPECT_EQ(dialog.RecordNo(), 21);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(RecordLookupTest, cancel_keeps_the_record_and_clearing_asks_first)
{
    m_edit->SetRecordNo(20);
    // Must be queued before Lookup, which does not return until the dialog closes.
    whenDialogShows([](TfmVlLookupRecord &dialog) { dialog.reject(); });
    m_edit->Lookup();
    EXPECT_EQ(m_edit->RecordNo(), 20);
    EXPECT_EQ(m_edit->text(), QStringLiteral("Alpine Tours"));

    whenDialogShows([](TfmVlLookupRecord &dialog) {
        qobject_cast<QLineEdit *>(dialog.FilterEditor(0))->setText(QStringLiteral("alps"));
        dialog.SearchButton()->click();
        dialog.OkButton()->click();
    });
    m_edit->Lookup();
    EXPECT_EQ(m_edit->RecordNo(), 21);

    m_messages.answer = QMessageBox::No;
    QTest::keyClick(m_edit.get(), Qt::Key_Backspace);
    EXPECT_EQ(m_messages.questions, QStringList{QStringLiteral("Clear value to ?")});
    EXPECT_EQ(m_edit->RecordNo(), 21);
    m_messages.answer = QMessageBox::Yes;
    QTest::keyClick(m_edit.get(), Qt::Key_Delete);
    EXPECT_EQ(m_edit->RecordNo(), -1);
    // Emptied so that the last check sees only the final key press: an edit already cleared asks
    // nothing.
    m_messages.questions.clear();
    QTest::keyClick(m_edit.get(), Qt::Key_Backspace);
    EXPECT_TRUE(m_messages.questions.isEmpty());
}

} // namespace
