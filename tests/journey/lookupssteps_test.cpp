// Finding profiles by the start of their names in an agent's day: the Res Card Manager's agent filter given the
// first letters of the agent's last name, and the inventory's vendor given the first letters of the vendor's.

#include "agentsday.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace journey;

namespace {

// The vendor the agent entered earlier in the day.
const QString Vendor = QStringLiteral("Air France");

} // namespace

// Windows > Res Card Manager, Level 1: the agent types the first letters of her last name into the Agent Name
// filter and clicks Find: the filter takes her profile and lists every res card she is the agent of.
TEST_F(Journey, the_res_card_managers_agent_filter_finds_her_res_cards_by_the_first_letters_of_her_name)
{
    Day day(AgentLogin, AgentFirstPassword);
    const qint64 agentNo = value(QStringLiteral("select PROFILENO from PROFILE where PROFILETYPE_LINKCODE = 'A' and NAME = :NAME"),
                                 {{QStringLiteral("NAME"), AgentName}})
                               .toLongLong();
    const int hers = value(QStringLiteral("select count(*) from RESCARD where CREATEAGENT_LINKNO = :NO"),
                           {{QStringLiteral("NO"), agentNo}})
                         .toInt();
    ASSERT_GT(hers, 0) << "her res cards of the day";

    choose(*day.main, {QStringLiteral("Windows"), QStringLiteral("Res Card Manager")});
    QWidget *manager = waitForShown(QStringLiteral("frRescardManager"));
    ASSERT_NE(manager, nullptr);
    auto *results = child<QAbstractItemView>(manager, QStringLiteral("gResults"));
    chooseTab(child<QTabWidget>(manager, QStringLiteral("pcFilterLevels")), QStringLiteral("Level 1"));
    QWidget *level1 = child<QWidget>(manager, QStringLiteral("frResCardQueryLevel1"));
    chooseItem(child<QComboBox>(level1, QStringLiteral("cbResField1")), QStringLiteral("Agent Name"));
    auto *agent = child<QLineEdit>(level1, QStringLiteral("edAgent1"));
    typeInto(agent, AgentName.left(4).toLower());
    day.messages.clear();
    click(child<QAbstractButton>(level1, QStringLiteral("btnResRefresh")));
    EXPECT_EQ(day.messages.seen(), QStringList());
    EXPECT_EQ(agent->text(), AgentName);
    EXPECT_TRUE(waitUntil([&] { return results->model() && results->model()->rowCount() == hers; }))
        << "her " << hers << " res cards";
    screenshot(day.main, QStringLiteral("lookups_res_cards_by_agent"));
}

// File > New > Inventory: the administrator types the first letters of the vendor into the Vendor field, the list
// under it offers the vendor and she moves on; OK stores the record with that vendor.
TEST_F(Journey, the_inventory_saves_the_vendor_its_first_letters_offer)
{
    Day day;
    ASSERT_NE(profileManager(), nullptr);
    choose(*day.main, {QStringLiteral("File"), QStringLiteral("New"), QStringLiteral("Inventory")});
    QWidget *inventory = waitForShown(QStringLiteral("fmInventory"));
    ASSERT_NE(inventory, nullptr) << day.messages.seen().join(u'\n').toStdString();
    auto *vendor = child<QComboBox>(inventory, QStringLiteral("cbVendor"));
    typeInto(vendor->lineEdit(), Vendor.left(3));
    QAbstractItemView *offered = vendor->completer()->popup();
    ASSERT_TRUE(waitUntil([offered] { return offered->isVisible(); })) << "the list under the field";
    EXPECT_EQ(offered->model()->index(0, 0).data().toString(), Vendor);
    QTest::keyClick(offered, Qt::Key_Tab);
    typeInto(child<QComboBox>(inventory, QStringLiteral("cbProvider"))->lineEdit(), QStringLiteral("Aurora"));
    const QString description = QStringLiteral("Fjord sailing");
    typeInto(child<QLineEdit>(inventory, QStringLiteral("edDescription")), description);
    day.messages.clear();
    click(child<QPushButton>(inventory, QStringLiteral("btnOK")));
    EXPECT_EQ(day.messages.seen(), QStringList());
    EXPECT_TRUE(waitForGone(QStringLiteral("fmInventory")));
    EXPECT_EQ(value(QStringLiteral("select P.NAME from INVENTORY I join PROFILE P on P.PROFILENO = I.VENDOR_LINKNO "
                                   "where I.DESCRIPTION = :DESCRIPTION"),
                    {{QStringLiteral("DESCRIPTION"), description}})
                  .toString(),
              Vendor);
}
