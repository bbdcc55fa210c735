/*
 * Runs a small lookup window against a real database through a cached client module, and checks
 * when an edit enables OK, what closing asks and what reaches the table. The window class fills in
 * the base window's hooks and counts their calls, while the fixture seeds one category with one
 * item and builds the module. Edits go into the module's cached rows first and reach the table
 * only when a save runs ApplyChanges. The tests therefore compare three things after a click: the
 * counters, the texts in the grid and the rows read back by SQL.
 */
#include "ui/tfmbaselookup.h"

#include "client/clientmodulefixture.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "ui/datasettablemodel.h"
#include "ui/mainmanagerwindow.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/screenshot.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>

/// The smallest list window on the base: one lookup category's items of the cache's module.
class ReminderTypeItemsWindow : public TfmBaseLookup
{
public:
    // The model is a child of the window and goes with it. The module is only borrowed, so it must
    // outlive the window.
    ReminderTypeItemsWindow(TdmKSPLookupItemsClient &items, bool syncCopy)
        : TfmBaseLookup(nullptr, syncCopy)
        , m_items(items)
    {
        m_model = new DataSetTableModel(this);
        grdLookup()->setModel(m_model);
    }

    // CanSaveChanges returns the opposite of this, so a test can block a save without touching the
    // data.
    bool refuseSave = false;
    // The counters show that a hook ran, even where the hook changes no rows.
    int loads = 0;
    int adds = 0;
    int modifies = 0;
    int deletes = 0;
    int cancels = 0;

    // Reads column 0 only, which is the item text because LoadData leaves ITEMVALUE as the one
    // visible field.
    QStringList shown() const
    {
        QStringList texts;
        for (int row = 0; row < m_model->rowCount(); ++row)
            texts << m_model->index(row, 0).data().toString();
        return texts;
    }

protected:
    bool ReadOnlyInSyncCopy() override { return true; }
    // Must stand being run repeatedly on one window, since a save loads the rows again.
    void LoadData() override
    {
        ++loads;
        m_items.LoadKSPLookupItems();
        DataSet &categories = m_items.MainCDS();
        // The number has to match the category SetUp inserts and the one AddRecord links its new
        // item to.
        categories.setFilter(QStringLiteral("KSPLOOKUPCATNO=20"));
        categories.setFiltered(true);
        DataSet &rows = m_items.LookupItemCDS();
        // Hides each field but ITEMVALUE; the name is compared without regard to case, so its
        // spelling in the dataset does not matter.
        for (int i = 0; i < rows.fieldCount(); ++i)
            rows.field(i).setVisible(rows.field(i).fieldName().compare(QStringLiteral("ITEMVALUE"), Qt::CaseInsensitive) == 0);
        m_model->setDataSet(&rows);
        m_model->refresh();
    }
    // The one place in this window that sends cached edits to the database; until it runs,
    // stored() still returns the old rows.
    void ApplyChanges() override { m_items.ApplyUpdates(QStringLiteral("Reminder Types")); }
    bool CanSaveChanges() override { return !refuseSave; }
    // Undoes nothing itself, so the zero change count expected after the answer No cannot come
    // from here.
    void CancelChanges() override { ++cancels; }
    // Adds a fixed item to the cache alone. The row is posted before the model is refreshed, so
    // that the grid shows it complete, and SetDataChanged then tells the window there is something
    // to save.
    void AddRecord() override
    {
        ++adds;
        DataSet &rows = m_items.LookupItemCDS();
        m_items.InsertKSPLookupItem();
        rows.fieldByName(QStringLiteral("KSPLOOKUPCAT_LINKNO")).setAsLargeInt(20);
        rows.fieldByName(QStringLiteral("ITEMVALUE")).setAsString(QStringLiteral("Site Visit"));
        rows.post();
        m_model->refresh();
        SetDataChanged(true);
    }
    // Counts without marking a change, so pressing Return or double-clicking leaves the rows as
    // they were.
    void ModifyRecord() override { ++modifies; }
    // Deletes the row the dataset stands on; the hook is not told which grid row is selected.
    void DeleteRecord() override
    {
        ++deletes;
        m_items.LookupItemCDS().deleteRow();
        m_model->refresh();
        SetDataChanged(true);
    }

private:
    TdmKSPLookupItemsClient &m_items;
    DataSetTableModel *m_model = nullptr;
};

class BaseLookupTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // Items go before the categories they link to. After the inserts below, "Call Back" is the
        // only item in the table, so the tests can compare whole lists.
        run("delete from KSPLOOKUPITEM");
        run("delete from KSPLOOKUPCAT where AGENCY_LINKNO = 1");
        run("insert into KSPLOOKUPCAT (KSPLOOKUPCATNO, DESCRIPTION, MAXLEN, ISFREEFLOW, AGENCY_LINKNO) "
            "values (20, 'Reminder Type', 20, 'Y', 1)");
        run("insert into KSPLOOKUPITEM (KSPLOOKUPITEMNO, KSPLOOKUPCAT_LINKNO, ITEMVALUE, AGENCY_LINKNO) "
            "values (9001, 20, 'Call Back', 1)");
        connectClient(1);
        m_items = CreateClientDM<TdmKSPLookupItemsClient>(m_manager.get());
    }

    void TearDown() override
    {
        // The module is released while the client is still connected, the reverse of the order in
        // SetUp.
        m_items.reset();
        disconnectClient();
    }

    // Asks the table and not the cache, so unsaved edits do not show. The inner query sorts by
    // text, which gives "Call Back|Site Visit" whichever item was written first.
    static QString stored()
    {
        return value("select list(ITEMVALUE, '|') from (select ITEMVALUE from KSPLOOKUPITEM "
                     "where KSPLOOKUPCAT_LINKNO = 20 order by ITEMVALUE)")
            .toString();
    }

    // The window refers to the module in m_items, so it must be gone before TearDown; a local
    // variable in the test body sees to that.
    std::unique_ptr<ReminderTypeItemsWindow> opened(bool syncCopy = false)
    {
        auto window = std::make_unique<ReminderTypeItemsWindow>(*m_items, syncCopy);
        window->Load();
        window->show();
        return window;
    }

    RecordingMessagePresenter m_messages;
    std::unique_ptr<TdmKSPLookupItemsClient> m_items;
};

TEST_F(BaseLookupTest, AWindowOpenedAndClosedUnchangedAsksNothingAndWritesNothing)
{
    auto window = opened();
    EXPECT_FALSE(window->btnOK()->isEnabled()) << "loading the rows is no change";
    EXPECT_EQ(window->shown(), QStringList{QStringLiteral("Call Back")});
    window->btnCancel()->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(m_messages.questions, QStringList());
    EXPECT_EQ(stored(), QStringLiteral("Call Back"));
}

// After Add, Cancel asks whether to save: Cancel keeps the window and the change, No discards it (the
// stored rows are read back into the cached module) and Yes saves it.
TEST_F(BaseLookupTest, ClosingAChangedWindowAsksAndEachAnswerDoesItsPart)
{
    const QString prompt = QStringLiteral("Save changes before closing?");
    auto window = opened();
    window->btnAdd()->click();
    EXPECT_TRUE(window->btnOK()->isEnabled());
    saveScreenshot(window.get(), QStringLiteral("base_lookup_changed"));

    // The answer must be set before the click, because the question is asked and answered while
    // click() runs.
    m_messages.answer = QMessageBox::Cancel;
    window->btnCancel()->click();
    EXPECT_EQ(m_messages.questions, QStringList{prompt});
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->DataChanged());
    EXPECT_EQ(window->shown(), QStringList({QStringLiteral("Call Back"), QStringLiteral("Site Visit")}));

    m_messages.answer = QMessageBox::No;
    window->btnCancel()->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->cancels, 1);
    EXPECT_EQ(stored(), QStringLiteral("Call Back"));
    EXPECT_EQ(m_items->LookupItemCDS().changeCount(), 0) << "nothing half-edited stays in the cache";
    // A second window over the same module: an added row left behind in the cache would appear
    // here beside "Call Back".
    auto reopened = opened();
    EXPECT_EQ(reopened->shown(), QStringList{QStringLiteral("Call Back")});

    reopened->btnAdd()->click();
    m_messages.answer = QMessageBox::Yes;
    reopened->btnCancel()->click();
    EXPECT_FALSE(reopened->isVisible());
    EXPECT_EQ(stored(), QStringLiteral("Call Back|Site Visit"));
    EXPECT_EQ(m_messages.errors, QStringList());
}

TEST_F(BaseLookupTest, OkSavesAndReloadsUnlessTheWindowRefuses)
{
    auto window = opened();
    window->btnAdd()->click();
    // With CanSaveChanges returning false, OK must stop before ApplyChanges, so the table keeps
    // its single item.
    window->refuseSave = true;
    window->btnOK()->click();
    EXPECT_TRUE(window->isVisible()) << "a refused save leaves the window open with its change";
    EXPECT_EQ(stored(), QStringLiteral("Call Back"));

    window->refuseSave = false;
    // Taken after opening, so the check below counts just the load that the save causes.
    const int loads = window->loads;
    // The main window registers how the manager's query windows are dropped; a save drops them once.
    int dropped = 0;
    MainManagerWindow::RegisterQueryFormsDropper([&dropped] { ++dropped; });
    window->btnOK()->click();
    // The registered function holds a reference to the local counter, so it is replaced by an
    // empty one before the counter goes out of scope.
    MainManagerWindow::RegisterQueryFormsDropper({});
    EXPECT_EQ(dropped, 1);
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(window->loads, loads + 1) << "the saved rows are read again";
    EXPECT_EQ(stored(), QStringLiteral("Call Back|Site Visit"));
    EXPECT_EQ(m_messages.questions, QStringList()) << "OK asks nothing";
}

// The keys and the double click edit the rows as the buttons do, except on a synchronised copy, where the
// rows can be looked at only: the buttons and OK stay disabled, even after a change made anyway.
TEST_F(BaseLookupTest, KeysEditTheRowsExceptOnASynchronisedCopy)
{
    for (const bool syncCopy : {false, true}) {
        SCOPED_TRACE(syncCopy);
        auto window = opened(syncCopy);
        window->grdLookup()->setFocus();
        window->grdLookup()->selectRow(0);
        QTest::keyClick(window->grdLookup(), Qt::Key_Insert);
        QTest::keyClick(window->grdLookup(), Qt::Key_Return);
        QTest::keyClick(window->grdLookup(), Qt::Key_Delete);
        // Located after the key presses, since Insert and Delete have changed the rows by then.
        const QRect cell = window->grdLookup()->visualRect(window->grdLookup()->model()->index(0, 0));
        QTest::mouseClick(window->grdLookup()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(window->grdLookup()->viewport(), Qt::LeftButton, {}, cell.center());
        // Return and the double click both modify, so an editable window expects one add, two
        // modifies and one delete, and a synchronised copy expects none of them.
        const int each = syncCopy ? 0 : 1;
        EXPECT_EQ(window->adds, each);
        EXPECT_EQ(window->modifies, 2 * each);
        EXPECT_EQ(window->deletes, each);
        for (QPushButton *button : {window->btnAdd(), window->btnModify(), window->btnDelete()})
            EXPECT_EQ(button->isEnabled(), !syncCopy) << button->objectName().toStdString();
        // Forces the changed state by hand, as no edit can set it on the synchronised copy.
        window->SetDataChanged(true);
        EXPECT_EQ(window->btnOK()->isEnabled(), !syncCopy);
        // Both passes share one module. Answering No throws away the first pass's add and delete,
        // so the second starts from the stored row.
        m_messages.answer = QMessageBox::No;
        window->btnCancel()->click();
    }
    EXPECT_EQ(stored(), QStringLiteral("Call Back"));
}

TEST_F(BaseLookupTest, ReadOnlyModeShowsOnlyAndHiddenButtonsGiveTheGridTheirRoom)
{
    auto window = opened();
    window->resize(400, 300);
    // Lays the window out at once, so that the height read next belongs to the new size.
    window->layout()->activate();
    const int gridHeight = window->grdLookup()->height();
    window->SetHideButtons(true);
    QApplication::processEvents();
    window->layout()->activate();
    EXPECT_FALSE(window->btnAdd()->isVisible());
    EXPECT_FALSE(window->btnDelete()->isVisible());
    // The grid has to grow by at least one button's height; hiding the buttons but leaving their
    // space empty would fail.
    EXPECT_GE(window->grdLookup()->height(), gridHeight + window->btnAdd()->sizeHint().height());
    window->SetHideButtons(false);
    EXPECT_TRUE(window->btnModify()->isVisible());

    window->SetReadOnlyMode(true);
    EXPECT_EQ(window->btnCancel()->text(), QStringLiteral("Close"));
    EXPECT_FALSE(window->btnOK()->isVisible());
    EXPECT_FALSE(window->btnAdd()->isEnabled());
    window->layout()->activate();
    const int middle = window->btnCancel()->geometry().center().x();
    // Allows half the button's width plus 12 either way: in a window 400 wide, a button 80 wide
    // may have its middle anywhere from 148 to 252.
    EXPECT_NEAR(middle, window->width() / 2, window->btnCancel()->width() / 2 + 12);
    window->SetReadOnlyMode(false);
    EXPECT_EQ(window->btnCancel()->text(), QStringLiteral("Cancel"));
    EXPECT_TRUE(window->btnOK()->isVisible());
}
