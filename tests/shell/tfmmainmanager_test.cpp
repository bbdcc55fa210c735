#include "shell/tfmmain.h"

#include "ui/activemanagerwindow.h"

#include "common/settingssandbox.h"
#include "fakemanagerwindow.h"
#include "ui/recordingmessagepresenter.h"

#include <QAction>

#include <gtest/gtest.h>

#include <memory>

namespace {
using Kind = ActiveManagerWindow::Kind;
} // namespace

class MainManagerCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_main = std::make_unique<TfmMain>();
        for (const QString &item : ManagerWindowOpeners::Items())
            ManagerWindowOpeners::Register(item, [this, item](QWidget *, ActiveManagerWindow &) {
                m_opened << item;
                return m_openerAnswer;
            });
    }
    void TearDown() override
    {
        ActiveManagerWindow::SetInstance(nullptr);
        for (const QString &item : ManagerWindowOpeners::Items())
            ManagerWindowOpeners::Register(item, {});
        m_main.reset();
    }

    // What choosing `item` showed: the opened window, an information or an error.
    QString outcome(const char *item)
    {
        m_opened.clear();
        m_messages.informations.clear();
        m_messages.errors.clear();
        EXPECT_TRUE(m_main->Commands().Run(QString::fromLatin1(item))) << item;
        return (m_opened.isEmpty() ? QStringList() : QStringList{QStringLiteral("opens")})
            .join(QString())
            + m_messages.informations.join(u'|')
            + (m_messages.errors.isEmpty() ? QString() : QStringLiteral("error: ") + m_messages.errors.join(u'|'));
    }

    bool visible(const char *item) const { return m_main->MenuItem(QString::fromLatin1(item))->isVisible(); }

    SettingsSandbox m_settings;
    RecordingMessagePresenter m_messages;
    std::unique_ptr<TfmMain> m_main;
    FakeManagerWindow m_manager;
    QStringList m_opened;
    bool m_openerAnswer = true;
};

TEST_F(MainManagerCommandsTest, the_commands_wait_for_the_manager_window_and_their_windows)
{
    const char *items[] = {"Export1", "File2", "SubmitFile1", "GlobalModify1", "CaseConverter1", "Columns1",
                           "InvertAll1", "SaveViewAs1", "MergeToLabels1", "DupeChecker1", "Profile1"};
    for (const char *item : items)
        EXPECT_FALSE(m_main->Commands().Has(QString::fromLatin1(item))) << item << ": no manager window yet";

    ActiveManagerWindow::SetInstance(&m_manager);
    for (const char *item : items)
        EXPECT_TRUE(m_main->Commands().Has(QString::fromLatin1(item))) << item;

    ManagerWindowOpeners::Register(QStringLiteral("GlobalModify1"), {});
    EXPECT_FALSE(m_main->Commands().Has(QStringLiteral("GlobalModify1"))) << "its window is not registered";
}

TEST_F(MainManagerCommandsTest, each_command_checks_the_manager_and_its_result_before_opening_its_window)
{
    const QString runQuery = QStringLiteral("Please run a query first before using this feature");
    const QString runQueryWithRecords = QStringLiteral("You must first run a query that return record results.");
    struct Case
    {
        const char *item;
        Kind kind;
        const char *name;
        bool resultSet;
        qint64 count;
        QString expected;
    };
    const Case cases[] = {
        {"Export1", Kind::Profile, "Profile Manager", true, 12, QStringLiteral("opens")},
        {"Export1", Kind::ResCard, "Res Card Manager", true, -1, QStringLiteral("opens")},
        {"Export1", Kind::Activity, "Activity Manager", false, -1, runQuery},
        {"Export1", Kind::Inventory, "Inventory Manager", true, 3,
         QStringLiteral("error: File Export does not support manager")},
        {"Export1", Kind::None, "", false, -1, QStringLiteral("error: File Export does not support manager")},
        {"File2", Kind::Inventory, "Inventory Manager", true, -1, QStringLiteral("opens")},
        {"File2", Kind::Activity, "Activity Manager", false, -1, runQueryWithRecords},
        {"File2", Kind::Internet, "Internet Manager", true, 1,
         QStringLiteral("error: Merge to File does not support manager")},
        {"SubmitFile1", Kind::Profile, "Profile Manager", true, 4, QStringLiteral("opens")},
        {"SubmitFile1", Kind::Profile, "Profile Manager", true, 0, runQueryWithRecords},
        {"SubmitFile1", Kind::Profile, "Profile Manager", false, -1, runQueryWithRecords},
        {"GlobalModify1", Kind::ResCard, "Res Card Manager", true, -1, QStringLiteral("opens")},
        {"GlobalModify1", Kind::Profile, "Profile Manager", false, -1, runQuery},
        {"GlobalModify1", Kind::Inventory, "Inventory Manager", true, 5,
         QStringLiteral("Cannot perform Global Modify on Inventory Manager")},
        {"GlobalModify1", Kind::None, "", false, -1, QStringLiteral("Cannot perform Global Modify")},
        {"CaseConverter1", Kind::Activity, "Activity Manager", true, 2, QStringLiteral("opens")},
        {"CaseConverter1", Kind::Profile, "Profile Manager", false, -1, runQuery},
        {"CaseConverter1", Kind::Dashboard, "Dashboard", true, 1,
         QStringLiteral("error: ActiveManager does not support GlobalCaseConverter")},
    };
    ActiveManagerWindow::SetInstance(&m_manager);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.item) + " on " + c.name);
        m_manager.kind = c.kind;
        m_manager.name = QString::fromLatin1(c.name);
        m_manager.resultSet = c.resultSet;
        m_manager.count = c.count;
        EXPECT_EQ(outcome(c.item), c.expected);
    }
}

TEST_F(MainManagerCommandsTest, reports_check_the_result_they_read_before_opening)
{
    const QString dupeChecker = QStringLiteral("Dupe Checker has no active query. Go to manager or run re-query.");
    struct Case
    {
        const char *item;
        Kind kind;
        bool reportsReady;
        QString expected;
    };
    const Case cases[] = {
        {"CurrentQueryResults2", Kind::Activity, false, dupeChecker},
        {"CurrentQueryResults2", Kind::Activity, true, QStringLiteral("opens")},
        {"Detailed1", Kind::Profile, false, dupeChecker},
        {"UserStats2", Kind::Profile, true, QStringLiteral("opens")},
        {"Summary1", Kind::Activity, false, QStringLiteral("opens")},
        {"AgentStatistics1", Kind::ResCard, false, QStringLiteral("opens")},
    };
    ActiveManagerWindow::SetInstance(&m_manager);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.item << ", ready " << c.reportsReady);
        m_manager.kind = c.kind;
        m_manager.reportsReady = c.reportsReady;
        EXPECT_EQ(outcome(c.item), c.expected);
    }

    m_manager.kind = Kind::Inventory;
    EXPECT_EQ(outcome("PassengerList1"), QStringLiteral("opens"));
    m_manager.inventoryDetail = false;
    EXPECT_EQ(outcome("PassengerList1"),
              QStringLiteral("You need an Inventory Detail column on your Manager to run this report."));
}

TEST_F(MainManagerCommandsTest, merge_to_file_drops_the_result_only_after_ok_when_the_manager_asks_for_a_requery)
{
    struct Case
    {
        bool ok;
        bool requery;
        bool closed;
    };
    const Case cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    ActiveManagerWindow::SetInstance(&m_manager);
    m_manager.kind = Kind::Profile;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "ok " << c.ok << ", requery " << c.requery);
        m_manager.resultSet = true;
        m_manager.calls.clear();
        m_openerAnswer = c.ok;
        m_manager.mergeToRequery = c.requery;
        EXPECT_EQ(outcome("File2"), QStringLiteral("opens"));
        EXPECT_EQ(m_manager.calls.contains(QStringLiteral("close")), c.closed);
    }
}

TEST_F(MainManagerCommandsTest, the_manager_window_runs_its_own_commands)
{
    ActiveManagerWindow::SetInstance(&m_manager);
    m_manager.kind = Kind::Profile;
    const std::pair<const char *, const char *> cases[] = {
        {"InvertAll1", "select 0"},      {"SelectAll1", "select 1"},       {"UnselectAll1", "select 2"},
        {"Columns1", "columns"},         {"SaveViewAs1", "save query"},    {"SaveWebSiteAs1", "save web site"},
        {"MergeToLabels1", "merge 0"},   {"MergeToEmail2", "merge 3"},     {"DupeChecker1", "dupe checker"},
        {"Note1", "add 2 1"},            {"Mailer2", "add 2 2"},           {"ResCard2", "add 3 -1"},
        {"Inventory1", "add 4 -1"},      {"AgentProfile1", "add 1 5"},     {"OtherProfile1", "add 1 6"},
        {"HomeManager1", "show 6"},      {"InventoryManager1", "show 4"},
    };
    for (const auto &[item, call] : cases) {
        m_manager.calls.clear();
        EXPECT_EQ(outcome(item), QString()) << item;
        EXPECT_EQ(m_manager.calls, QStringList{QString::fromLatin1(call)}) << item;
    }

    m_manager.queryFrame = false;
    EXPECT_EQ(outcome("Columns1"), QStringLiteral("error: Columns does not support manager"));
}

TEST_F(MainManagerCommandsTest, the_items_follow_the_manager_in_front)
{
    struct Case
    {
        const char *name;
        Kind kind;
        bool dupeTab;
        QStringList shown;
        QStringList hidden;
    };
    const QStringList queryItems{"Edit1", "InvertAll1", "SelectAll1", "N6", "Export1", "MergeTo1", "MergeToLabels1",
                                 "MergeToPNR1", "Reminder2", "N15", "SaveViewAs1", "N1"};
    const Case cases[] = {
        {"profile", Kind::Profile, false, queryItems + QStringList{"SubmitFile1"}, {"SaveWebSiteAs1"}},
        {"activity", Kind::Activity, false, queryItems, {"SubmitFile1", "SaveWebSiteAs1"}},
        {"profile on the duplicate tab", Kind::Profile, true, {"Export1", "Edit1"}, {"SaveViewAs1", "N1"}},
        {"inventory", Kind::Inventory, false, {"Edit1", "MergeTo1", "File2", "SaveViewAs1", "N1"},
         {"Export1", "MergeToLabels1", "Reminder2", "N18", "SubmitFile1"}},
        {"internet", Kind::Internet, false, {"SaveWebSiteAs1", "N1"},
         {"SaveViewAs1", "Export1", "Edit1", "MergeTo1"}},
        {"none", Kind::None, false, {}, {"Edit1", "Export1", "MergeTo1", "SaveViewAs1", "SaveWebSiteAs1", "N1"}},
    };
    ActiveManagerWindow::SetInstance(&m_manager);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_manager.kind = c.kind;
        m_manager.dupeTab = c.dupeTab;
        ActiveManagerWindow::Changed();
        for (const QString &item : c.shown)
            EXPECT_TRUE(visible(item.toLatin1().constData())) << item.toStdString();
        for (const QString &item : c.hidden)
            EXPECT_FALSE(visible(item.toLatin1().constData())) << item.toStdString();
    }

    EXPECT_FALSE(visible("HomeManager1"));
    m_manager.partnerHome = true;
    ActiveManagerWindow::Changed();
    EXPECT_TRUE(visible("HomeManager1")) << "the partner home tab is shown";
}
