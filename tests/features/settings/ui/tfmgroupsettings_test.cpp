/*
 * Drives the group settings window over a database through a connected client, then checks the
 * grid, the messages and the rows left in GROUPS and GROUPTYPESETTINGS. SetUp seeds the tables,
 * connects and creates the two data clients; opened() builds a window over them, and the tests
 * click its widgets. Entry dialogs are answered by handlers given to whenModal before the click
 * that opens them. Results are read back in two ways: lines() gives what the grid displays,
 * stored() what the table holds.
 */
#include "features/settings/ui/tfmgroupsettings.h"

#include "client/clientmodulefixture.h"
#include "features/reference/client/tdmgrouptypesettingsclient.h"
#include "features/settings/client/tdmgroupsclient.h"
#include "features/settings/ui/tfmaddprofgroup.h"
#include "shell/modaldriver.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/screenshot.h"
#include "util/environmentkeys.h"
#include "util/useroptions.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <functional>

// A group name can span several GROUPS rows, one per kind it is offered to, and the window folds
// them into a single line: VIP with kinds 2 and 4 is two rows but one line. Grid and table
// therefore have separate notations in the helpers below.
class TfmGroupSettingsTest : public ClientModuleFixture
{
protected:
    // The order matters: the user option and the rows are in place before the client connects, and
    // the two data clients come last because they are created from m_manager for that connection.
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // The next key drawn is 7001, so the expected strings can tell a row that was replaced
        // (7001 and up) from one that was kept (1 to 3).
        run("set generator GROUPNO_GEN to 7000");
        m_keys.SetLoginName(QStringLiteral("GROUPADMIN"));
        // The option is stored through these keys and outlives a window; starting from false keeps
        // the inactive OLD visible whatever an earlier test left behind.
        UserOptions(m_keys).SetViewActiveGroupsOnly(false);
        seed();
        connectClient(1, u'/' + QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name()));
        m_groups = CreateClientDM<TdmGroupsClient>(m_manager.get());
        m_settings = CreateClientDM<TdmGroupTypeSettingsClient>(m_manager.get());
    }

    // Undoes SetUp in reverse: the data clients were made for the open connection, so they are
    // released before it is closed.
    void TearDown() override
    {
        m_groups.reset();
        m_settings.reset();
        disconnectClient();
    }

    // VIP offered to clients and vendors, OLD an inactive agent group; free text for agents and invoices.
    static void seed()
    {
        // Emptying both tables first lets the seed run repeatedly within one test, with the same
        // fixed keys and no duplicates.
        run("delete from GROUPS");
        run("delete from GROUPTYPESETTINGS");
        // Kinds are not deleted above, so they are upserted and a second run updates them instead
        // of clashing. arg() fills both places of %1: kind 3 gives (3, 'Kind 3').
        for (int kind = 1; kind <= 9; ++kind)
            run(QStringLiteral("update or insert into GROUPTYPE (GROUPTYPENO, GROUPTYPE) values (%1, 'Kind %1') "
                               "matching (GROUPTYPENO)")
                    .arg(kind));
        // Kind 2 is the client column, 4 the vendor column and 1 the agent column. The keys 1 to 3
        // come back in the expected strings of the cases.
        run("insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, ISACTIVE, AGENCY_LINKNO) values (1, 2, 'VIP', 'Y', 1)");
        run("insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, ISACTIVE, AGENCY_LINKNO) values (2, 4, 'VIP', 'Y', 1)");
        run("insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, ISACTIVE, AGENCY_LINKNO) values (3, 1, 'OLD', 'N', 1)");
        // Kind 7 gets no row. Kinds 5, 6, 8 and 9 share the single box chkIPRI; only 5 is set to
        // Y, which is enough to show that box ticked.
        for (const char *row : {"(1, 'Y')", "(2, 'N')", "(3, 'N')", "(4, 'N')", "(5, 'Y')", "(6, 'N')", "(8, 'N')",
                                "(9, 'N')"})
            run(QStringLiteral("insert into GROUPTYPESETTINGS (GROUPTYPE_LINKNO, ISFREEFLOW) values %1")
                    .arg(QLatin1String(row)));
    }

    // The window borrows the two data clients as raw pointers, so the returned window has to be
    // destroyed before TearDown resets them; the tests keep it in a local variable for that
    // reason.
    std::unique_ptr<TfmGroupSettings> opened(bool syncCopy = false)
    {
        TfmGroupSettings::Sources sources;
        sources.groups = m_groups.get();
        sources.groupTypeSettings = m_settings.get();
        sources.options = std::make_shared<UserOptions>(m_keys);
        // Reads m_inventoryIds at the moment the window asks, through the captured fixture. Names
        // other than VIP hold no inventory.
        sources.inventoryGroupIds = [this](const QString &group) { return group == u"VIP" ? m_inventoryIds : QStringList(); };
        sources.syncCopy = syncCopy;
        auto window = std::make_unique<TfmGroupSettings>(std::move(sources));
        window->Load();
        window->show();
        return window;
    }

    // Each stored row as "name:kind:active", with the key (and in key order) when `keys`.
    static QString stored(bool keys = false)
    {
        // The inner select sorts the rows before list() joins them. With keys the seed reads
        // 1=VIP:2:Y|2=VIP:4:Y|3=OLD:1:N; without keys it is sorted by name and kind,
        // OLD:1:N|VIP:2:Y|VIP:4:Y.
        return value(QStringLiteral("select list(%1 GROUPS || ':' || GROUPTYPE_LINKNO || ':' || ISACTIVE, '|') from "
                                    "(select * from GROUPS where AGENCY_LINKNO = 1 order by %2)")
                         .arg(keys ? QStringLiteral("GROUPNO || '=' ||") : QString(),
                              keys ? QStringLiteral("GROUPNO") : QStringLiteral("GROUPS, GROUPTYPE_LINKNO")))
            .toString();
    }

    // The grid's lines as "name|active|agent|client|other|vendor|invoice|payment|res card|inventory".
    static QStringList lines(TfmGroupSettings &window)
    {
        QStringList shown;
        // Going through the view's model means a line hidden by the active-only box is missing
        // here too. A kind without a mark is an empty cell: VIP|Yes||X||X|||| has its marks in the
        // fourth cell, client, and the sixth, vendor.
        QAbstractItemModel *model = window.grdLookup()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model->columnCount(); ++column)
                cells << model->index(row, column).data().toString();
            shown << cells.join(u'|');
        }
        return shown;
    }

    // Makes the line current, which Modify and Delete then act on. The name must equal the first
    // cell exactly; a missing one is recorded as a failure without stopping the test.
    static void pick(TfmGroupSettings &window, const QString &name)
    {
        QAbstractItemModel *model = window.grdLookup()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data().toString() == name) {
                window.grdLookup()->setCurrentIndex(model->index(row, 0));
                return;
            }
        }
        ADD_FAILURE() << "no line " << name.toStdString();
    }

    // Fills the entry: the name typed (null leaves it), the kind boxes to flip, then OK (Cancel when it stays).
    static std::function<void(TfmAddProfGroup *)> entry(const char *name, QList<QCheckBox *TfmAddProfGroup::*> flip,
                                                         bool flipActive = false)
    {
        // The returned handler runs later, when the dialog is open, so everything is captured by
        // value. The name is kept as a bare pointer, which holds for the string literals passed
        // here.
        return [name, flip, flipActive](TfmAddProfGroup *dialog) {
            if (name) {
                dialog->edGroup->selectAll();
                QTest::keyClicks(dialog->edGroup, QString::fromLatin1(name));
            }
            // A click toggles, so the same list ticks a box on a new group and unticks one that an
            // existing group already has.
            for (QCheckBox *TfmAddProfGroup::*box : flip)
                (dialog->*box)->click();
            if (flipActive)
                dialog->chkActive->click();
            dialog->btnOK->click();
            // A refused entry leaves the dialog open after OK. Cancel then closes it, otherwise
            // the click that opened it would not return to the test.
            if (dialog->isVisible())
                dialog->btnCancel->click();
        };
    }

    RecordingMessagePresenter m_messages;
    EnvironmentKeys m_keys;
    QStringList m_inventoryIds;
    std::unique_ptr<TdmGroupsClient> m_groups;
    std::unique_ptr<TdmGroupTypeSettingsClient> m_settings;
};

TEST_F(TfmGroupSettingsTest, EachGroupIsOneLineWithAMarkPerKindAndTheFreeTextBoxesShowTheSettings)
{
    auto window = opened();
    EXPECT_EQ(lines(*window), QStringList({QStringLiteral("OLD|No|X|||||||"), QStringLiteral("VIP|Yes||X||X||||")}));
    QStringList captions;
    for (int column = 0; column < window->grdLookup()->model()->columnCount(); ++column)
        captions << window->grdLookup()->model()->headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(captions, QStringList({"Group Name", "Active", "Agent", "Client", "Other", "Vendor", "Invoice", "Payment",
                                     "Res Card", "Inventory"}));
    EXPECT_TRUE(window->chkAgent->isChecked());
    EXPECT_FALSE(window->chkClient->isChecked());
    EXPECT_TRUE(window->chkIPRI->isChecked()) << "one of invoice, payment, res card and inventory takes free text";
    // Loading must not count as a change: OK stays disabled, and the Cancel below closes the
    // window without a question.
    EXPECT_FALSE(window->btnOK()->isEnabled());
    saveScreenshot(window.get(), QStringLiteral("group_list"));
    window->btnCancel()->click();
    EXPECT_EQ(m_messages.questions, QStringList());
}

// Each case acts on a freshly opened list over the seeded groups, then presses OK; the stored rows (with
// their keys where a row must stay the same row) and the messages are what the case says.
TEST_F(TfmGroupSettingsTest, EachChangeOfTheLinesIsStoredAsGroupRowsAtOk)
{
    using D = TfmAddProfGroup;
    // The act works on the open window, and the loop below does the saving. The expected rows are
    // in the keyed form of stored(true), while errors and informations must match in full, so an
    // empty list means no such message appeared.
    struct Case
    {
        const char *name;
        std::function<void(TfmGroupSettings &)> act;
        const char *stored;
        QStringList errors;
        QStringList informations;
    };
    const Case cases[] = {
        {"a new group for clients and vendors is two rows and one line with two marks",
         [&](TfmGroupSettings &window) {
             // Two kinds ticked on one entry draw two keys, 7001 for kind 2 and 7002 for kind 4,
             // yet the grid gains a single line. The typed gold ends up as GOLD.
             whenModal<D>(entry("gold", {&D::chClient, &D::chVendor}));
             window.btnAdd()->click();
             EXPECT_TRUE(lines(window).contains(QStringLiteral("GOLD|Yes||X||X||||")));
         },
         "1=VIP:2:Y|2=VIP:4:Y|3=OLD:1:N|7001=GOLD:2:Y|7002=GOLD:4:Y", {}, {}},
        {"unticking vendor deletes only the vendor row",
         [&](TfmGroupSettings &window) {
             pick(window, QStringLiteral("VIP"));
             // The click unticks vendor, so row 2 goes while row 1 keeps its key: changing the
             // kinds does not rewrite the rows that stay.
             whenModal<D>(entry(nullptr, {&D::chVendor}));
             window.btnModify()->click();
         },
         "1=VIP:2:Y|3=OLD:1:N", {}, {}},
        {"making a group inactive replaces its rows",
         [&](TfmGroupSettings &window) {
             pick(window, QStringLiteral("VIP"));
             // Unlike a change of kinds, a change of the active flag gives the group new rows:
             // keys 1 and 2 disappear and 7001 and 7002 take over kinds 2 and 4.
             whenModal<D>(entry(nullptr, {}, true));
             window.btnModify()->click();
         },
         "3=OLD:1:N|7001=VIP:2:N|7002=VIP:4:N", {}, {}},
        {"renaming a group replaces its rows under the new name",
         [&](TfmGroupSettings &window) {
             pick(window, QStringLiteral("VIP"));
             whenModal<D>(entry("vip2", {}));
             window.btnModify()->click();
         },
         "3=OLD:1:N|7001=VIP2:2:Y|7002=VIP2:4:Y", {}, {}},
        {"a name in other case is refused as existing",
         [&](TfmGroupSettings &window) {
             whenModal<D>(entry("vip", {&D::chAgent}));
             window.btnAdd()->click();
         },
         "1=VIP:2:Y|2=VIP:4:Y|3=OLD:1:N", {QStringLiteral("Vip already exists.")}, {}},
        {"a blank name and a group offered nowhere are refused",
         [&](TfmGroupSettings &window) {
             // The two refusals use different channels: the blank name is reported as an error,
             // the entry without a kind as an information. Neither adds a row.
             whenModal<D>(entry("  ", {&D::chAgent}));
             window.btnAdd()->click();
             whenModal<D>(entry("NEW", {}));
             window.btnAdd()->click();
         },
         "1=VIP:2:Y|2=VIP:4:Y|3=OLD:1:N", {QStringLiteral("Group cannot be blank.")},
         {QStringLiteral("Please select which areas to show this Group")}},
        {"a deleted line removes all its rows",
         [&](TfmGroupSettings &window) {
             pick(window, QStringLiteral("VIP"));
             // The answer has to be set before the click, because the question is asked and
             // answered while Delete is being handled.
             m_messages.answer = QMessageBox::Yes;
             window.btnDelete()->click();
             EXPECT_EQ(m_messages.questions, QStringList{QStringLiteral("Delete Group?")});
         },
         "3=OLD:1:N", {}, {}},
        {"with only active groups shown a hidden one is still found and kept",
         [&](TfmGroupSettings &window) {
             window.chkViewActiveOnly->click();
             EXPECT_EQ(lines(window), QStringList{QStringLiteral("VIP|Yes||X||X||||")});
             // OLD is not in the grid now, but the check for duplicates must still find it, and
             // saving must not drop its row just because it was hidden.
             whenModal<D>(entry("old", {&D::chAgent}));
             window.btnAdd()->click();
             whenModal<D>(entry("NEW", {&D::chInventory}));
             window.btnAdd()->click();
             window.chkViewActiveOnly->click();
         },
         "1=VIP:2:Y|2=VIP:4:Y|3=OLD:1:N|7001=NEW:9:Y", {QStringLiteral("Old already exists.")}, {}},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        m_messages.errors.clear();
        m_messages.informations.clear();
        m_messages.questions.clear();
        // Cases share one database, so the generator and the rows are reset before the window
        // loads; otherwise keys would run on from the previous case and 7001 would no longer be
        // the first new one.
        run("set generator GROUPNO_GEN to 7000");
        seed();
        auto window = opened();
        each.act(*window);
        EXPECT_EQ(stored(true), QStringLiteral("1=VIP:2:Y|2=VIP:4:Y|3=OLD:1:N")) << "nothing is written before OK";
        // A case whose entries were refused can leave OK disabled; Cancel closes the window then,
        // and the rows are compared in the same way.
        if (window->btnOK()->isEnabled())
            window->btnOK()->click();
        else
            window->btnCancel()->click();
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(stored(true), QString::fromLatin1(each.stored));
        EXPECT_EQ(m_messages.errors, each.errors);
        EXPECT_EQ(m_messages.informations, each.informations);
    }
}

TEST_F(TfmGroupSettingsTest, TheFreeTextBoxesAreStoredPerKindAndTheActiveOnlyChoiceIsKept)
{
    auto window = opened();
    // Kind 2 goes from N to Y. The next click unticks chkIPRI, which writes N for all four of its
    // kinds, so kind 5 goes from Y to N.
    window->chkClient->click();
    window->chkIPRI->click();
    window->chkViewActiveOnly->click();
    EXPECT_TRUE(window->btnOK()->isEnabled());
    window->btnOK()->click();
    EXPECT_EQ(value("select list(GROUPTYPE_LINKNO || '=' || ISFREEFLOW, '|') from "
                    "(select * from GROUPTYPESETTINGS order by GROUPTYPE_LINKNO)")
                  .toString(),
              QStringLiteral("1=Y|2=Y|3=N|4=N|5=N|6=N|8=N|9=N"));
    // Hiding the inactive groups affects the view alone; the row of OLD survives the save.
    EXPECT_EQ(stored(), QStringLiteral("OLD:1:N|VIP:2:Y|VIP:4:Y"));
    // The first window is gone before the option is read through a new UserOptions, so the value
    // comes from what was stored and not from the window's state.
    window.reset();
    EXPECT_TRUE(UserOptions(m_keys).GetViewActiveGroupsOnly());
    auto again = opened();
    EXPECT_TRUE(again->chkViewActiveOnly->isChecked());
    EXPECT_EQ(lines(*again), QStringList{QStringLiteral("VIP|Yes||X||X||||")});
    again->btnCancel()->click();
}

TEST_F(TfmGroupSettingsTest, TheEntryShowsTheInventoryAGroupHoldsAndASynchronisedCopyOnlyShows)
{
    m_inventoryIds = {QStringLiteral("ALASKA26"), QStringLiteral("RHINE27")};
    auto window = opened();
    pick(*window, QStringLiteral("VIP"));
    QStringList shownIds;
    bool panelShown = false;
    // The handler fills the two locals by reference while btnModify()->click() is running. As
    // panelShown starts out false, a dialog that did not open fails the test.
    whenModal<TfmAddProfGroup>([&](TfmAddProfGroup *dialog) {
        panelShown = dialog->pnlInventory->isVisible();
        for (int row = 0; row < dialog->gGroupID->count(); ++row)
            shownIds << dialog->gGroupID->item(row)->text();
        EXPECT_TRUE(dialog->chClient->isChecked());
        EXPECT_TRUE(dialog->chVendor->isChecked());
        EXPECT_FALSE(dialog->chAgent->isChecked());
        EXPECT_TRUE(dialog->chkActive->isChecked());
        saveScreenshot(dialog, QStringLiteral("group_entry"));
        dialog->btnCancel->click();
    });
    window->btnModify()->click();
    EXPECT_TRUE(panelShown);
    EXPECT_EQ(shownIds, m_inventoryIds);
    // Opening an entry and cancelling it must leave the window unchanged, so closing it needs no
    // saving.
    EXPECT_FALSE(window->DataChanged());
    window->btnCancel()->click();

    auto copy = opened(true);
    // The list type is spelled out because the checkboxes and buttons have no common pointer type
    // to deduce. Cancel is left out, since it is still needed to close the window.
    for (QWidget *control : std::initializer_list<QWidget *>{copy->chkAgent, copy->chkClient, copy->chkOther,
                                                             copy->chkVendor, copy->chkIPRI, copy->btnAdd(),
                                                             copy->btnModify(), copy->btnDelete(), copy->btnOK()})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    copy->btnCancel()->click();
}
