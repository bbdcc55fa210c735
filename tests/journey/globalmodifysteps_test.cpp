// The administrator changes the client found in the Profile Manager through Utilities > Global Modify and
// Utilities > Case Converter: the selected row only, the counters telling what was changed.

#include "agentsday.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace journey;

namespace {

// Clicks the row on its first shown cell, as the user clicks a row of the result.
void clickShownCell(QTableView *view, int row)
{
    ASSERT_NE(view, nullptr);
    for (int column = 0; column < view->model()->columnCount(); ++column) {
        if (view->isColumnHidden(column))
            continue;
        const QModelIndex index = view->model()->index(row, column);
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        return;
    }
    ADD_FAILURE() << "The result shows no column";
}

} // namespace

TEST_F(Journey, global_modify_from_the_profile_managers_selected_client_sets_her_referred_by_and_counts_her_modified)
{
    Day day;
    QWidget *manager = profileManager();
    ASSERT_NE(manager, nullptr);
    const int row = findClientInLevel1(manager);
    ASSERT_GE(row, 0);
    auto *results = child<QTableView>(manager, QStringLiteral("gResults"));
    clickShownCell(results, row);
    ASSERT_TRUE(waitUntil([results] { return results->selectionModel()->selectedRows().size() == 1; }));
    const QString client = QStringLiteral("select %1 from PROFILE where LASTNAME = :LAST and FIRSTNAME = :FIRST");
    const QList<std::pair<QString, QVariant>> names{{QStringLiteral("LAST"), Client.lastName},
                                                    {QStringLiteral("FIRST"), Client.firstName}};
    const QString referredBefore = value(client.arg(QStringLiteral("coalesce(REFERREDBY, '')")), names).toString();
    ASSERT_NE(referredBefore, QStringLiteral("Harbour Club"));

    bool seen = false;
    QString counts;
    whenDialog(QStringLiteral("fmGlobalModify"), [&](QWidget *window) {
        seen = true;
        day.messages.attend(window);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Global Modify from Profile Manager"));
        chooseItem(child<QComboBox>(window, QStringLiteral("cbFieldName")), QStringLiteral("PROFILE.Referred By"));
        typeInto(child<QLineEdit>(window, QStringLiteral("edEditValue")), QStringLiteral("Harbour Club"));
        click(child<QRadioButton>(window, QStringLiteral("rbSelected")));
        EXPECT_TRUE(day.messages.waitFor(QStringLiteral("1 rows are selected")));
        screenshot(window, QStringLiteral("global_modify"));
        day.messages.answerWith(QStringLiteral("Are you sure you want to Global Modify Now?"), QMessageBox::Yes);
        click(child<QAbstractButton>(window, QStringLiteral("btnDoProfModify1")));
        EXPECT_TRUE(day.messages.waitFor(QStringLiteral("Done."), 60000));
        auto *close = child<QAbstractButton>(window, QStringLiteral("btnClose"));
        EXPECT_TRUE(waitUntil([close] { return close->isEnabled(); }));
        counts = child<QLabel>(window, QStringLiteral("lbRecMod1"))->text() + u'/'
                 + child<QLabel>(window, QStringLiteral("lbRecSkip1"))->text() + u'/'
                 + child<QLabel>(window, QStringLiteral("lbTotal1"))->text();
        click(close);
    });
    choose(*day.main, {QStringLiteral("Utilities"), QStringLiteral("Global Modify")});
    ASSERT_TRUE(waitUntil([&] { return seen; })) << day.messages.seen().join(u'\n').toStdString();
    ASSERT_TRUE(waitForGone(QStringLiteral("fmGlobalModify")));
    EXPECT_EQ(counts, QStringLiteral("1/0/1")) << day.messages.seen().join(u'\n').toStdString();

    EXPECT_EQ(value(client.arg(QStringLiteral("REFERREDBY")), names).toString(), QStringLiteral("Harbour Club"));
    EXPECT_EQ(value(client.arg(QStringLiteral("MODIFYBY")), names).toString(), AdminLogin);
    EXPECT_EQ(value("select count(*) from PROFILE where REFERREDBY = 'Harbour Club'").toInt(), 1)
        << "only the selected client";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The same selected client gets her primary agent through the agent search of Global Modify: a name that is no
// agent's is refused, the start of the agent's name finds her.
TEST_F(Journey, global_modify_sets_the_selected_clients_primary_agent_found_by_the_start_of_her_name)
{
    Day day;
    QWidget *manager = profileManager();
    ASSERT_NE(manager, nullptr);
    const int row = findClientInLevel1(manager);
    ASSERT_GE(row, 0);
    auto *results = child<QTableView>(manager, QStringLiteral("gResults"));
    clickShownCell(results, row);
    ASSERT_TRUE(waitUntil([results] { return results->selectionModel()->selectedRows().size() == 1; }));
    const QString agentOfClient =
        QStringLiteral("select coalesce(a.NAME, '') from PROFILE f left join PROFILE a on a.PROFILENO = "
                       "f.PRIMARYAGENT_LINKNO where f.LASTNAME = :LAST and f.FIRSTNAME = :FIRST");
    const QList<std::pair<QString, QVariant>> names{{QStringLiteral("LAST"), Client.lastName},
                                                    {QStringLiteral("FIRST"), Client.firstName}};
    const QString agentBefore = value(agentOfClient, names).toString();
    ASSERT_NE(agentBefore, AgentName);

    bool seen = false;
    QString counts;
    whenDialog(QStringLiteral("fmGlobalModify"), [&](QWidget *window) {
        seen = true;
        day.messages.attend(window);
        chooseItem(child<QComboBox>(window, QStringLiteral("cbFieldName")), QStringLiteral("PROFILE.Primary Agent"));
        auto *agent = child<QLineEdit>(window, QStringLiteral("edAgentProfile"));
        if (!agent) {
            ADD_FAILURE() << "Primary Agent offers no agent search";
            click(child<QAbstractButton>(window, QStringLiteral("btnClose")));
            return;
        }
        click(child<QRadioButton>(window, QStringLiteral("rbSelected")));
        EXPECT_TRUE(day.messages.waitFor(QStringLiteral("1 rows are selected")));
        day.messages.answerWith(QStringLiteral("Are you sure you want to Global Modify Now?"), QMessageBox::Yes);
        typeInto(agent, QStringLiteral("Nobody Such"));
        click(child<QAbstractButton>(window, QStringLiteral("btnDoProfModify1")));
        EXPECT_TRUE(day.messages.waitFor(QStringLiteral("No Matching Agent Profiles Found.")));
        pickProfile(agent, AgentName.left(4));
        screenshot(window, QStringLiteral("global_modify_primary_agent"));
        click(child<QAbstractButton>(window, QStringLiteral("btnDoProfModify1")));
        EXPECT_TRUE(day.messages.waitFor(QStringLiteral("Done."), 60000));
        auto *close = child<QAbstractButton>(window, QStringLiteral("btnClose"));
        EXPECT_TRUE(waitUntil([close] { return close->isEnabled(); }));
        counts = child<QLabel>(window, QStringLiteral("lbRecMod1"))->text() + u'/'
                 + child<QLabel>(window, QStringLiteral("lbRecSkip1"))->text();
        click(close);
    });
    choose(*day.main, {QStringLiteral("Utilities"), QStringLiteral("Global Modify")});
    ASSERT_TRUE(waitUntil([&] { return seen; })) << day.messages.seen().join(u'\n').toStdString();
    ASSERT_TRUE(waitForGone(QStringLiteral("fmGlobalModify")));
    EXPECT_EQ(counts, QStringLiteral("1/0")) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(value(agentOfClient, names).toString(), AgentName);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Over the same selected client Utilities > Case Converter writes her first and last names in capitals, and a
// second run in word case gives them back as they were.
TEST_F(Journey, the_case_converter_writes_the_selected_clients_names_in_capitals_and_back_in_word_case)
{
    Day day;
    QWidget *manager = profileManager();
    ASSERT_NE(manager, nullptr);
    const int row = findClientInLevel1(manager);
    ASSERT_GE(row, 0);
    auto *results = child<QTableView>(manager, QStringLiteral("gResults"));
    clickShownCell(results, row);
    ASSERT_TRUE(waitUntil([results] { return results->selectionModel()->selectedRows().size() == 1; }));
    const QString names = QStringLiteral("select LASTNAME || '|' || FIRSTNAME || '|' || NAME from PROFILE "
                                         "where upper(LASTNAME) = upper(:LAST) and upper(FIRSTNAME) = upper(:FIRST)");
    const QList<std::pair<QString, QVariant>> client{{QStringLiteral("LAST"), Client.lastName},
                                                     {QStringLiteral("FIRST"), Client.firstName}};
    const QString before = value(names, client).toString();
    ASSERT_TRUE(before.startsWith(Client.lastName + u'|' + Client.firstName + u'|')) << before.toStdString();

    // One run of the converter in `conversion` ("rbUpperCase", "rbWordCase"); answers the counters.
    const auto convert = [&](const QString &conversion) {
        bool seen = false;
        QString counts;
        whenDialog(QStringLiteral("fmGlobalCaseConverter"), [&](QWidget *window) {
            seen = true;
            day.messages.attend(window);
            EXPECT_EQ(window->windowTitle(), QStringLiteral("Global Case Convert from Profile Manager"));
            click(child<QAbstractButton>(window, QStringLiteral("chProfFName")));
            click(child<QAbstractButton>(window, QStringLiteral("chProfLName")));
            click(child<QRadioButton>(window, conversion));
            click(child<QRadioButton>(window, QStringLiteral("rbSelected")));
            screenshot(window, QStringLiteral("case_converter_") + conversion);
            day.messages.answerWith(QStringLiteral("Are you sure you want to Global Case Convert Now?"), QMessageBox::Yes);
            click(child<QAbstractButton>(window, QStringLiteral("btnDoProfModify1")));
            EXPECT_TRUE(day.messages.waitFor(QStringLiteral("Done."), 60000));
            auto *close = child<QAbstractButton>(window, QStringLiteral("btnClose"));
            EXPECT_TRUE(waitUntil([close] { return close->isEnabled(); }));
            counts = child<QLabel>(window, QStringLiteral("lbRecMod1"))->text() + u'/'
                     + child<QLabel>(window, QStringLiteral("lbRecSkip1"))->text() + u'/'
                     + child<QLabel>(window, QStringLiteral("lbTotal1"))->text();
            click(close);
        });
        choose(*day.main, {QStringLiteral("Utilities"), QStringLiteral("Case Converter")});
        EXPECT_TRUE(waitUntil([&] { return seen; })) << day.messages.seen().join(u'\n').toStdString();
        EXPECT_TRUE(waitForGone(QStringLiteral("fmGlobalCaseConverter")));
        return counts;
    };

    EXPECT_EQ(convert(QStringLiteral("rbUpperCase")), QStringLiteral("1/0/1")) << day.messages.seen().join(u'\n').toStdString();
    const QString name = before.section(u'|', 2);
    EXPECT_EQ(value(names, client).toString(), Client.lastName.toUpper() + u'|' + Client.firstName.toUpper() + u'|' + name)
        << "the leisure client's NAME is rebuilt only when Company Name is chosen";
    EXPECT_EQ(convert(QStringLiteral("rbWordCase")), QStringLiteral("1/0/1"));
    EXPECT_EQ(value(names, client).toString(), before);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
