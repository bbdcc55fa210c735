/*
 * Drives the case converter window through its own widgets and checks the outcome in its labels,
 * in the recorded messages and in the database. Each test seeds profiles and has open() build a
 * chain of result set, table model, grid and window, where each link refers to the one before it.
 * A run starts with convertNow(), which returns once the run is over, so that counts() and SQL
 * queries can then be compared with the expected values.
 */
#include "features/admin/ui/tfmglobalcaseconverter.h"

#include "data/dataset/fielddefs.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/tdmprofileclienttest.h"
#include "platform/exception.h"
#include "ui/datasettablemodel.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/screenshot.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>

using namespace ProfileClientTest;
using Kind = ActiveManagerWindow::Kind;

/// The case converter over a manager result of profiles in a fresh agency database.
class TfmGlobalCaseConverterTest : public TdmProfileClientTest
{
protected:
    // Takes the chain down from the user to the used: the window reads the grid, the grid its
    // model, the model the data set. The base class comes last, because the window makes its
    // modules through the fixture's newModule().
    void TearDown() override
    {
        m_window.reset();
        m_grid.reset();
        m_model.reset();
        m_result.reset();
        TdmProfileClientTest::TearDown();
    }

    // The keys only fill the result shown in the grid. A profile must also be seeded in the
    // database if a run is to change it, while tests that look at captions can pass any key.
    TfmGlobalCaseConverter &open(const QList<qint64> &keys, Kind kind = Kind::Profile)
    {
        m_result = std::make_unique<DataSet>();
        FieldDefs defs;
        defs.add(QStringLiteral("PROFILENO"), ftLargeint);
        m_result->setFieldDefs(defs);
        m_result->createDataSet();
        for (qint64 key : keys) {
            m_result->append();
            m_result->fieldByName(QStringLiteral("PROFILENO")).setAsLargeInt(key);
            m_result->post();
        }
        m_model = std::make_unique<DataSetTableModel>();
        m_model->setDataSet(m_result.get());
        m_grid = std::make_unique<QTableView>();
        m_grid->setModel(m_model.get());
        m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        // In this mode selectRow() toggles a row and leaves the others alone, which lets a test
        // pick several rows one after another.
        m_grid->setSelectionMode(QAbstractItemView::MultiSelection);
        TKSUserPermissions rights;
        rights.SetIndProfileAccessRights(TSecAccessType::atRead | TSecAccessType::atWrite);
        rights.SetComProfileAccessRights(TSecAccessType::atRead | TSecAccessType::atWrite);
        m_window = std::make_unique<TfmGlobalCaseConverter>(
            TfmGlobalCaseConverter::Sources{[this] { return newModule(); }, rights});
        m_window->SetManager(kind);
        m_window->SetDBGrid(m_grid.get());
        m_window->show();
        return *m_window;
    }

    // The spy is set up before the click, so a signal sent during the click is still recorded. The
    // wait of up to two minutes is entered only while a run is going on: after a refusal or a No
    // there would be no signal to wait for.
    void convertNow()
    {
        QSignalSpy ended(m_window.get(), &TfmGlobalCaseConverter::RunEnded);
        m_window->pnResults1->btnDoProfModify1->click();
        if (m_window->IsRunning()) {
            ASSERT_TRUE(ended.wait(120000));
        }
    }

    // Joins modified, skipped and total into one string, so "2/0/2" means two changed, none
    // skipped, two in all.
    QString counts() const
    {
        const GlobalModifyRunPanel &results = *m_window->pnResults1;
        return results.lbRecMod1->text() + u'/' + results.lbRecSkip1->text() + u'/' + results.lbTotal1->text();
    }

    std::unique_ptr<DataSet> m_result;
    std::unique_ptr<DataSetTableModel> m_model;
    std::unique_ptr<QTableView> m_grid;
    std::unique_ptr<TfmGlobalCaseConverter> m_window;
};

TEST_F(TfmGlobalCaseConverterTest, TheManagerNamesTheWindowAndItsRecordChoices)
{
    const std::pair<Kind, const char *> managers[] = {
        {Kind::Profile, "Profile Manager"}, {Kind::Activity, "Activity Manager"}, {Kind::ResCard, "Res Card Manager"}};
    for (const auto &[kind, name] : managers) {
        TfmGlobalCaseConverter &window = open({1}, kind);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Global Case Convert from ") + QLatin1String(name));
        EXPECT_EQ(window.rbCurrentView->text(), QStringLiteral("Current Results in ") + QLatin1String(name));
        EXPECT_EQ(window.rbSelected->text(), QStringLiteral("Selected Results in ") + QLatin1String(name));
        EXPECT_LE(window.width(), 1280);
        EXPECT_LE(window.height(), 800);
    }
    // The fixture still holds the window of the last loop pass, so the refusal is tested on a
    // window that already has a manager.
    EXPECT_THROW(m_window->SetManager(Kind::Dashboard), Exception);
    // With no row selected the grid's current row becomes the selection.
    EXPECT_EQ(m_grid->selectionModel()->selectedRows().size(), 1);
}

TEST_F(TfmGlobalCaseConverterTest, NothingChosenOrNoAtTheQuestionConvertsNothing)
{
    seedProfile(1, "C", "ACME");
    RecordingMessagePresenter messages;
    TfmGlobalCaseConverter &window = open({1});
    // Starts on another page on purpose, so that the later check proves the refusal brings the
    // profile page back to the front.
    window.pcFields->setCurrentWidget(window.tabPassenger);
    window.pnResults1->btnDoProfModify1->click();
    EXPECT_EQ(messages.informations.value(0), "Please select the fields you want to convert.");
    EXPECT_EQ(window.pcFields->currentWidget(), window.tabProfile);
    window.chProfCompanyName->setChecked(true);
    // The question comes only after a field is ticked, so the box must be checked before the No
    // can be tested.
    messages.answer = QMessageBox::No;
    window.pnResults1->btnDoProfModify1->click();
    EXPECT_EQ(messages.questions.value(0), "Are you sure you want to Global Case Convert Now?");
    EXPECT_EQ(counts(), "0/0/0");
    EXPECT_EQ(value("select NAME from PROFILE").toString(), "ACME");
}

TEST_F(TfmGlobalCaseConverterTest, TheSelectedProfilesAreConvertedAndCounted)
{
    seedProfile(1, "C", "ACME TRAVEL");
    seedProfile(2, "C", "OTHER TRAVEL");
    seedProfile(3, "C", "THIRD TRAVEL");
    RecordingMessagePresenter messages;
    messages.answer = QMessageBox::Yes;
    TfmGlobalCaseConverter &window = open({1, 2, 3});
    // Opening the window may have left a row selected. As selectRow() toggles, a row 0 that was
    // already selected would be switched off below, hence the empty start.
    m_grid->clearSelection();
    m_grid->selectRow(2);
    m_grid->selectRow(0);
    window.chProfCompanyName->setChecked(true);
    window.rbLowerCase->setChecked(true);
    window.rbSelected->setChecked(true);
    saveScreenshot(&window, QStringLiteral("globalcaseconverter"));
    convertNow();
    // The total covers the two selected rows, not the three in the grid. Rows 2 and 0 hold
    // profiles 3 and 1, so profile 2 keeps its capitals in the query that follows.
    EXPECT_EQ(counts(), "2/0/2");
    EXPECT_EQ(messages.informations.last(), "Done.");
    EXPECT_EQ(value("select list(NAME, ',') from (select NAME from PROFILE order by PROFILENO)").toString(),
              "acme travel,OTHER TRAVEL,third travel");
    EXPECT_TRUE(window.btnClose->isEnabled());
    EXPECT_FALSE(window.btnCancel->isEnabled());
}
