/*
 * Exercises the global modify window from the user's side: pick a field, enter a value, press the
 * button, then compare labels, messages and database rows. The fixture's open() builds the result
 * set, model, grid and window, and lets a test adjust the window's sources before the window
 * exists. chooseField() selects the column to change, and runNow() starts a run and waits until it
 * has ended. The cancel test presses the button itself, because it has to act while the run is
 * still going on.
 */
#include "features/admin/ui/tfmglobalmodify.h"

#include "data/dataset/fielddefs.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/tdmprofileclienttest.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "ui/datasettablemodel.h"
#include "ui/editcontrols.h"
#include "ui/kspenviron.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/screenshot.h"
#include "ui/tvlprofileedit.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>

using namespace ProfileClientTest;

/// The global modify window over a manager result of profiles in a fresh agency database.
class TfmGlobalModifyTest : public TdmProfileClientTest
{
protected:
    // The window goes first, as it refers to the grid and may hold a plain pointer to the agent
    // module. That module has to go before the base class tears down the database side.
    void TearDown() override
    {
        m_window.reset();
        m_agents.reset();
        m_grid.reset();
        m_model.reset();
        m_result.reset();
        TdmProfileClientTest::TearDown();
    }

    /// A window over a result holding the profiles `keys`, as the profile manager shows them.
    TfmGlobalModify &open(const QList<qint64> &keys, ActiveManagerWindow::Kind kind = ActiveManagerWindow::Kind::Profile,
                          const std::function<void(TfmGlobalModify::Sources &)> &adjust = {})
    {
        m_result = std::make_unique<DataSet>();
        FieldDefs defs;
        defs.add(QStringLiteral("PROFILENO"), ftLargeint);
        defs.add(QStringLiteral("NAME"), ftString, 40);
        m_result->setFieldDefs(defs);
        m_result->createDataSet();
        for (qint64 key : keys) {
            m_result->append();
            m_result->fieldByName(QStringLiteral("PROFILENO")).setAsLargeInt(key);
            // These names exist only in the grid's result. The names in the database come from
            // seedProfile() and can differ, for example "Profile 1" here and "Client" there.
            m_result->fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("Profile %1").arg(key));
            m_result->post();
        }
        // The tag carries the number of rows, 3 for open({1, 2, 3}).
        m_result->setTag(keys.size());
        m_model = std::make_unique<DataSetTableModel>();
        m_model->setDataSet(m_result.get());
        m_grid = std::make_unique<QTableView>();
        m_grid->setModel(m_model.get());
        m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_grid->setSelectionMode(QAbstractItemView::MultiSelection);

        TfmGlobalModify::Sources sources;
        // Captures the fixture, so the window must not outlive it.
        sources.newProfileModule = [this] { return newModule(); };
        sources.rights = TKSUserPermissions();
        const TSecAccessTypes all = TSecAccessType::atRead | TSecAccessType::atWrite;
        sources.rights.SetIndProfileAccessRights(all);
        sources.rights.SetComProfileAccessRights(all);
        sources.rights.SetVenProfileAccessRights(all);
        sources.travelCategories = {QStringLiteral("Cruise"), QStringLiteral("Air")};
        sources.branches = {{1, QStringLiteral("Main Office")}, {2, QStringLiteral("Harbour")}};
        // Runs after the defaults are set and before the window is built, so a test can replace or
        // add to them. An empty function, the default argument, is skipped.
        if (adjust)
            adjust(sources);
        m_window = std::make_unique<TfmGlobalModify>(sources);
        m_window->SetManager(kind);
        m_window->SetDBGrid(m_grid.get());
        m_window->show();
        return *m_window;
    }

    // The caption must match an entry exactly. A missing one gives index -1 and fails the
    // assertion, which leaves only this helper: the calling test goes on with the field chosen
    // before.
    void chooseField(const QString &caption)
    {
        const int index = m_window->cbFieldName->findText(caption);
        ASSERT_GE(index, 0) << caption.toStdString();
        m_window->cbFieldName->setCurrentIndex(index);
    }

    /// Presses "Global Modify Now" and waits for the run to end.
    void runNow()
    {
        // Must exist before the click, or a run that ends quickly could send its signal unseen.
        // When the window refuses or the answer is No, nothing is running afterwards and the
        // helper returns without waiting.
        QSignalSpy ended(m_window.get(), &TfmGlobalModify::RunEnded);
        m_window->pnResults1->btnDoProfModify1->click();
        if (m_window->IsRunning()) {
            ASSERT_TRUE(ended.wait(120000));
        }
    }

    // Gives modified/skipped/total, so "2/1/3" reads as two changed and one skipped out of three.
    static QString counts(const TfmGlobalModify &window)
    {
        const GlobalModifyRunPanel &results = *window.pnResults1;
        return results.lbRecMod1->text() + u'/' + results.lbRecSkip1->text() + u'/' + results.lbTotal1->text();
    }

    // The members are declared in order of dependence, each used by a later one, and so would also
    // be destroyed with the window first.
    std::unique_ptr<DataSet> m_result;
    std::unique_ptr<DataSetTableModel> m_model;
    std::unique_ptr<QTableView> m_grid;
    std::unique_ptr<TdmSelectProfileClient> m_agents;
    std::unique_ptr<TfmGlobalModify> m_window;
};

TEST_F(TfmGlobalModifyTest, TheManagerNamesTheWindowAndTheRecordsToModify)
{
    // One row per manager: the caption, the record choices in list order, the choice preselected
    // among them, and the visible tabs.
    struct Case
    {
        ActiveManagerWindow::Kind kind;
        const char *caption;
        QStringList items;
        const char *selected;
        QStringList tabs;
    };
    using Kind = ActiveManagerWindow::Kind;
    const Case cases[] = {
        {Kind::Profile, "Global Modify from Profile Manager", {"Profiles"}, "Profiles",
         {"Profile Fields", "Marketing Fields", "Profile Groups"}},
        {Kind::Activity, "Global Modify from Activity Manager", {"Activities", "Profiles"}, "Activities", {"Activities"}},
        {Kind::ResCard, "Global Modify from Res Card Manager", {"Profiles", "Res Cards"}, "Res Cards", {"Res Card"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        TfmGlobalModify &window = open({1}, c.kind);
        EXPECT_EQ(window.windowTitle(), QLatin1String(c.caption));
        QStringList items;
        for (int i = 0; i < window.cbRecToMod->count(); ++i)
            items << window.cbRecToMod->itemText(i);
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(window.cbRecToMod->currentText(), QLatin1String(c.selected));
        QStringList tabs;
        for (int i = 0; i < window.PageControl1->count(); ++i) {
            // Pages that do not belong to the manager stay in the tab control and are merely
            // hidden, so counting the tabs would not be enough.
            if (window.PageControl1->isTabVisible(i))
                tabs << window.PageControl1->tabText(i);
        }
        EXPECT_EQ(tabs, c.tabs);
        // "Include Records" stands on the page shown first.
        EXPECT_EQ(window.gbSelectCriteria->parentWidget(), window.PageControl1->currentWidget());
        const QSize screen = QGuiApplication::primaryScreen()->availableSize();
        // The limit is the smaller of the fixed size and the screen: on an available area 1024
        // wide the window may take 1024, on a wider one than 1280 still only 1280.
        EXPECT_LE(window.frameGeometry().width(), std::min(1280, screen.width()));
        EXPECT_LE(window.frameGeometry().height(), std::min(800, screen.height()));
    }
    // A try block instead of EXPECT_THROW, because the text of the exception is checked too. The
    // failure line is reached only if nothing was thrown.
    try {
        m_window->SetManager(ActiveManagerWindow::Kind::Inventory);
        ADD_FAILURE() << "no refusal";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), "Manager type not supported");
    }
}

TEST_F(TfmGlobalModifyTest, SettingTheVendorCommissionChangesTheVendorsAndNoResetsTheCounters)
{
    // One profile of another type among two vendors, so that a run over all three has something to
    // skip.
    seedProfile(1, "I", "Client");
    seedProfile(2, "V", "Vendor");
    seedProfile(3, "V", "Other Vendor");
    RecordingMessagePresenter messages;
    TfmGlobalModify &window = open({1, 2, 3});
    chooseField(QStringLiteral("PROFILE.Vendor Commission %(Vendor Only)"));
    EXPECT_TRUE(window.edDecValue->isVisible());
    EXPECT_TRUE(window.lbProfSetValue->isVisible());
    window.edDecValue->setText(QStringLiteral("12.50"));
    saveScreenshot(&window, QStringLiteral("globalmodify"));

    messages.answer = QMessageBox::No;
    runNow();
    // After a No nothing is modified or skipped, yet the total already shows the three rows of the
    // result.
    EXPECT_EQ(counts(window), "0/0/3");
    EXPECT_EQ(value("select count(*) from PROFILE where RATE1 <> 0").toInt(), 0);

    messages.answer = QMessageBox::Yes;
    runNow();
    EXPECT_EQ(messages.questions.last(), "Are you sure you want to Global Modify Now?");
    EXPECT_EQ(counts(window), "2/1/3");
    EXPECT_EQ(messages.informations.last(), "Done.");
    // The rate is stored as a whole number of hundredths: 12.50 in the editor becomes 1250 in the
    // column.
    EXPECT_EQ(value("select list(PROFILENO) from PROFILE where RATE1 = 1250").toString(), "2,3");
    EXPECT_EQ(value("select count(*) from PROFILE where MODIFYBY = 'AGENT1'").toInt(), 2);

    // No after a run: the counters go back to 0.
    messages.answer = QMessageBox::No;
    runNow();
    EXPECT_EQ(counts(window), "0/0/3");

    // Range with only a To bound: the rows after it are skipped.
    window.rbRange->setChecked(true);
    // Row 1 is the only one inside the range, and it is the client, which cannot take a vendor
    // commission. Rows 2 and 3 lie beyond the bound, so all three are skipped: 0/3/3.
    window.neRangeTo->setValue(1);
    window.edDecValue->setText(QStringLiteral("3"));
    messages.answer = QMessageBox::Yes;
    runNow();
    EXPECT_EQ(counts(window), "0/3/3");
}

TEST_F(TfmGlobalModifyTest, EachColumnShowsItsEditor)
{
    TfmGlobalModify &window = open({1});
    // Pairs a column with the single editor that has to appear for it. The zip code comes last on
    // purpose to keep: the checks after the loop look at the text editor as that column has set it
    // up.
    const std::pair<const char *, QWidget *> cases[] = {
        {"PROFILE.Last Name", window.edEditValue},
        {"PROFILE.Branch", window.cbBranchNo},
        {"PROFILE.Active", window.cbProfStatus},
        {"PROFILE.Creation Date", window.edDateValue},
        {"PROFILE.Profile Color", window.cbColor},
        {"PROFILE.Primary Agent", window.edAgentProfile},
        {"PROFILE.Vendor Commission %(Vendor Only)", window.edDecValue},
        {"PROFILE.Travel Category(Vendor Only)", window.ccTravelCategory},
        {"PROFILE TRAVELER/CONTACT.Relationship", window.cbRelationship},
        {"PRIMARYFAXTABLE.Area code", window.edEditValue},
        {"EMAILTABLE.Marketing Permission", window.cbPermitMark},
        {"BILLTOADDRTABLE.Zip Code", window.edEditValue},
    };
    for (const auto &[caption, editor] : cases) {
        SCOPED_TRACE(caption);
        chooseField(QLatin1String(caption));
        // The editors for the values share a parent, so the siblings of the expected one must all
        // be hidden. Separate windows are left out, since they are not part of that page.
        for (QWidget *other : window.findChildren<QWidget *>()) {
            if (other->parentWidget() == editor->parentWidget() && other != editor && !other->isWindow()) {
                EXPECT_FALSE(other->isVisible()) << other->objectName().toStdString();
            }
        }
        EXPECT_TRUE(editor->isVisible());
    }
    // The number stands in brackets before the name. Branch 2 is the second one supplied but sits
    // at index 2, so one entry precedes the branches.
    EXPECT_EQ(window.cbBranchNo->itemText(2), "[2] Harbour");
    EXPECT_EQ(window.cbPermitMark->count(), 6);
    EXPECT_EQ(window.edEditValue->maxLength(), 12);
    window.edEditValue->setFocus();
    // Real key events are sent rather than setText(), so the text passes through the editor's
    // handling of typed input, where "sw1a" turns into "SW1A".
    QTest::keyClicks(window.edEditValue, QStringLiteral("sw1a"));
    EXPECT_EQ(window.edEditValue->text(), "SW1A") << "a Zip code in capitals";
    // The PCC columns are offered only with the agency's pseudo-city codes.
    EXPECT_EQ(window.cbFieldName->findText(QStringLiteral("PROFILE.Teskar PCC")), -1);
}

TEST_F(TfmGlobalModifyTest, RefusalsBeforeARun)
{
    seedProfile(1, "I", "Client");
    RecordingMessagePresenter messages;
    TfmGlobalModify &window = open({1});
    // The result built by open() has only PROFILENO and NAME, hence no traveler column, and the
    // run is refused before it starts.
    chooseField(QStringLiteral("PROFILE TRAVELER/CONTACT.Relationship"));
    window.cbRelationship->setEditText(QStringLiteral("Spouse"));
    runNow();
    EXPECT_EQ(messages.informations.last(),
              "A Traveler column is required in your query in order to Global Modify this field.\n\n"
              "Please re-run your query with a Traveler column included.");

    // The second function swaps the value editor for a second field list. It also shortens the
    // first list to fields that can be exchanged, so the phone's country code is no longer found.
    window.cbFunction->setCurrentIndex(1);
    EXPECT_TRUE(window.cbFieldName2->isVisible());
    EXPECT_EQ(window.lbProfSetValue->text(), "Exchange with");
    EXPECT_EQ(window.cbFieldName->findText(QStringLiteral("PRIMARYPHONETABLE.Country code")), -1);
    // A column whose table has no other exchangeable column can only face itself.
    chooseField(QStringLiteral("PROFILE.Travel Category(Vendor Only)"));
    // Asserted rather than expected, because the refusal below depends on it: with one entry, both
    // lists can only name the same field.
    ASSERT_EQ(window.cbFieldName2->count(), 1);
    runNow();
    EXPECT_EQ(messages.informations.last(), "Exchange With fields cannot be the same.");
    chooseField(QStringLiteral("PROFILE.Additional Name"));
    EXPECT_EQ(window.cbFieldName2->itemText(0), "PRIMARYADDRTABLE.Address Line 1");
    // Choosing another first field refills the second list, here from one entry to eight.
    EXPECT_EQ(window.cbFieldName2->count(), 8);
}

TEST_F(TfmGlobalModifyTest, CancelStopsALongRunAndCloseWaitsForIt)
{
    // Inserts all 2000 profiles in one statement. The number is large so that the run is still
    // busy when the test gets to press Cancel.
    run("execute block as declare i integer = 1; begin while (i <= 2000) do begin "
        "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (:i, 'I', 'P' || :i, 1); "
        "i = i + 1; end end");
    QList<qint64> keys;
    for (qint64 key = 1; key <= 2000; ++key)
        keys << key;
    RecordingMessagePresenter messages;
    TfmGlobalModify &window = open(keys);
    chooseField(QStringLiteral("PROFILE.Salutation"));
    window.edEditValue->setText(QStringLiteral("Dear friend"));
    // runNow() cannot be used here, as it would return only after the end of the run. The spy is
    // created by hand so that the steps in between can happen during it.
    QSignalSpy ended(&window, &TfmGlobalModify::RunEnded);
    window.pnResults1->btnDoProfModify1->click();
    // The click returns while the work goes on. If the run were already over, the checks on locked
    // controls and on cancelling would prove nothing, so the test stops here.
    ASSERT_TRUE(window.IsRunning());
    EXPECT_FALSE(window.btnClose->isEnabled());
    EXPECT_FALSE(window.pnResults1->btnDoProfModify1->isEnabled());
    EXPECT_FALSE(window.PageControl1->isEnabled());
    // Tries both ways out. A click on a disabled button does nothing, while close() reaches the
    // window itself, which has to refuse it during a run.
    window.btnClose->click();
    window.close();
    EXPECT_TRUE(window.isVisible());
    window.btnCancel->click();
    // Cancelling is not immediate: the controls may be checked only after the signal that ends the
    // run.
    ASSERT_TRUE(ended.wait(120000));
    EXPECT_TRUE(window.btnClose->isEnabled());
    const int modified = window.pnResults1->lbRecMod1->text().toInt();
    EXPECT_LT(modified, 2000);
    // Rows written before the cancel are kept, and the counter must agree with them exactly. If it
    // shows 300, then 300 profiles carry the new salutation.
    EXPECT_EQ(value("select count(*) from PROFILE where SALUTATION = 'Dear friend'").toInt(), modified);
}

TEST_F(TfmGlobalModifyTest, TheColourAgentAndSegmentEditorsWriteTheChosenItem)
{
    seedProfile(1, "I", "Client");
    seedProfile(2, "C", "Company");
    seedProfile(7, "A", "Ann Agent");
    seedProfile(8, "I", "Ann Client");
    // Profile 2 starts with a colour, an agent and a segment, while profile 1 has none set here.
    // This way each run is seen both filling an empty column and replacing a value.
    run("update PROFILE set PRIMARYAGENT_LINKNO = 7, KSPLOOKUPITEM_LINKNO = 4801, SEG_LINKNO2 = 5 where PROFILENO = 2");
    // Has to be created before open(), whose adjusting function hands the plain pointer to the
    // window. The fixture keeps the ownership.
    m_agents = CreateClientDM<TdmSelectProfileClient>(m_manager.get());
    RecordingMessagePresenter messages;
    messages.answer = QMessageBox::Yes;
    TfmGlobalModify &window = open({1, 2}, ActiveManagerWindow::Kind::Profile, [this](TfmGlobalModify::Sources &s) {
        s.profileColors.Add(4801, QColor(Qt::red), QStringLiteral("Hot"));
        s.profileColors.Add(4802, QColor(0, 128, 0), QStringLiteral("Calm"));
        s.agentLookup = m_agents.get();
        s.lumrSegAllowed = true;
        s.partnerSegments = {{10, QStringLiteral("Families")}, {20, QStringLiteral("Honeymoon")}};
        s.privateLabelNo = 3;
    });
    // Writes each profile as number:colour:agent:label:segment, with a dash for null.
    // "2:4802:7:-:5" is profile 2 with colour 4802, agent 7, no label and segment 5. The inner
    // query sorts by number, so the text can be compared as a whole.
    const auto profiles = [] {
        QStringList columns;
        for (const char *column : {"KSPLOOKUPITEM_LINKNO", "PRIMARYAGENT_LINKNO", "PRIVLABEL_LINKNO2", "SEG_LINKNO2"})
            columns << QStringLiteral("coalesce(cast(%1 as varchar(20)), '-')").arg(QLatin1String(column));
        return value(QStringLiteral("select list(PROFILENO || ':' || %1, ' ') from (select * from PROFILE "
                                    "where PROFILENO in (1, 2) order by PROFILENO)")
                         .arg(columns.join(QStringLiteral(" || ':' || "))))
            .toString();
    };

    chooseField(QStringLiteral("PROFILE.Profile Color"));
    // The entry that removes the colour comes first, followed by the two supplied colours, so
    // index 2 is item 4802.
    ASSERT_EQ(window.cbColor->count(), 3);
    EXPECT_EQ(window.cbColor->itemText(0), "Remove Color");
    EXPECT_EQ(window.cbColor->itemText(2), "Calm");
    EXPECT_EQ(window.cbColor->itemData(2, Qt::ForegroundRole).value<QColor>(), QColor(0, 128, 0));
    window.cbColor->setCurrentIndex(2);
    EXPECT_EQ(window.cbColor->palette().color(QPalette::ButtonText), QColor(0, 128, 0));
    saveScreenshot(&window, QStringLiteral("globalmodify_colour"));
    runNow();
    EXPECT_EQ(counts(window), "2/0/2");
    // Only the colour differs from the starting values; agent 7 and segment 5 of profile 2 are
    // still there.
    EXPECT_EQ(profiles(), "1:4802:-:-:- 2:4802:7:-:5");
    // The first entry writes null, not a colour number, in both profiles.
    window.cbColor->setCurrentIndex(0);
    runNow();
    EXPECT_EQ(profiles(), "1:-:-:-:- 2:-:7:-:5");

    chooseField(QStringLiteral("PROFILE.Primary Agent"));
    EXPECT_EQ(window.edAgentProfile->maxLength(), 150);
    window.edAgentProfile->SetText(QStringLiteral("Nobody"));
    runNow();
    EXPECT_EQ(messages.informations.last(), "No Matching Agent Profiles Found.");
    // An unknown name ends in a message and leaves the agents as they were, unlike an empty text,
    // which clears them further down.
    EXPECT_EQ(profiles(), "1:-:-:-:- 2:-:7:-:5");
    // Only agent profiles match: "Ann Client" is no agent.
    window.edAgentProfile->SetText(QStringLiteral("Ann"));
    runNow();
    // Profile 2 already had agent 7 and still counts as modified, so the counter tells how many
    // rows were written, not how many got a different value.
    EXPECT_EQ(counts(window), "2/0/2");
    EXPECT_EQ(profiles(), "1:-:7:-:- 2:-:7:-:5");
    window.edAgentProfile->SetText(QString());
    runNow();
    EXPECT_EQ(profiles(), "1:-:-:-:- 2:-:-:-:5");

    chooseField(QStringLiteral("PROFILE.Market As Segment Number"));
    for (QWidget *part : std::initializer_list<QWidget *>{window.lbSegmentNumber, window.cbLumrMarkSegNo,
                                                          window.lbSegmentName, window.cbLumrMarkSegName}) {
        EXPECT_TRUE(part->isVisible()) << part->objectName().toStdString();
    }
    EXPECT_EQ(window.lbSegmentNumber->text(), "Segment Number:");
    EXPECT_EQ(window.lbSegmentName->text(), "Segment Name:");
    // The empty first entry changes nothing.
    runNow();
    // With no segment chosen, both profiles are skipped instead of having their segment cleared,
    // so the empty entry works differently from "Remove Color".
    EXPECT_EQ(counts(window), "0/2/2");
    // The two lists follow each other in both directions: the name at index 2 brings up number 20,
    // then the number at index 1 brings up "Families".
    window.cbLumrMarkSegName->setCurrentIndex(2);
    EXPECT_EQ(window.cbLumrMarkSegNo->currentText(), "20");
    window.cbLumrMarkSegNo->setCurrentIndex(1);
    EXPECT_EQ(window.cbLumrMarkSegName->currentText(), "Families");
    saveScreenshot(&window, QStringLiteral("globalmodify_segment"));
    runNow();
    // One run writes two columns: the chosen segment 10, which replaces the 5 in profile 2, and
    // the private label 3 given in the sources.
    EXPECT_EQ(profiles(), "1:-:-:3:10 2:-:-:3:10");
    EXPECT_EQ(value("select count(*) from PROFILE where PROFILENO in (1, 2) and MODIFYBY = 'AGENT1'").toInt(), 2);
}

TEST_F(TfmGlobalModifyTest, OnlyARangeTakesItsBoundsAndItsEditsShowIt)
{
    TfmGlobalModify &window = open({1});
    // Range stands between the two other modes, so the bounds are seen switching on and then off
    // again.
    const std::pair<QRadioButton *, bool> cases[] = {
        {window.rbCurrentView, false}, {window.rbRange, true}, {window.rbSelected, false}};
    for (const auto &[mode, range] : cases) {
        SCOPED_TRACE(mode->objectName().toStdString());
        mode->setChecked(true);
        for (QSpinBox *bound : {window.neRangeFrom, window.neRangeTo}) {
            EXPECT_EQ(bound->isEnabled(), range);
            // The colour must change along with the enabled state: the normal background while a
            // bound can be edited, the read-only one otherwise.
            EXPECT_EQ(EditControls::Background(bound), range ? UnchangedColor() : ReadOnlyColor());
        }
    }
}
