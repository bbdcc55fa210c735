// The res card statistics from the Reports menu over the client's res cards the res card manager found: the agent
// statistics by reservation cycle and the close ratio on confirmed reservations, each saved as a PDF with the
// shares and the ratio the database gives.

#include "agentsday.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using namespace journey;

namespace {

// What the res card manager finds for the client, and how: her res cards joined to their agent.
const QString ClientsRescards = QStringLiteral(
    "from RESCARD r join PROFILE p on p.PROFILENO = r.PROFILE_LINKNO "
    "left join PROFILE a on a.PROFILENO = r.CREATEAGENT_LINKNO where p.LASTNAME = :LAST");

/// Opens the res card manager on the client's res cards and waits for all of them.
void findClientsRescards(Day &day)
{
    choose(*day.main, {QStringLiteral("Windows"), QStringLiteral("Res Card Manager")});
    QWidget *manager = waitForShown(QStringLiteral("frRescardManager"));
    ASSERT_NE(manager, nullptr);
    auto *results = child<QAbstractItemView>(manager, QStringLiteral("gResults"));
    chooseTab(child<QTabWidget>(manager, QStringLiteral("pcFilterLevels")), QStringLiteral("Level 1"));
    QWidget *level1 = child<QWidget>(manager, QStringLiteral("frResCardQueryLevel1"));
    chooseItem(child<QComboBox>(level1, QStringLiteral("cbResField1")), QStringLiteral("Client"));
    pickProfile(child<QLineEdit>(level1, QStringLiteral("edClient1")), Client.lastName.left(4));
    click(child<QAbstractButton>(level1, QStringLiteral("btnResRefresh")));
    const int found =
        value(QStringLiteral("select count(*) ") + ClientsRescards, {{QStringLiteral("LAST"), Client.lastName}}).toInt();
    ASSERT_GT(found, 0);
    ASSERT_TRUE(waitUntil([results, found] { return results->model() && results->model()->rowCount() == found; }))
        << day.messages.seen().join(u'\n').toStdString();
}

// `part` of `whole` × 100 with `decimals` decimals, halves away from zero, and "%".
QString percentOf(qint64 part, qint64 whole, int decimals)
{
    qint64 scale = 1;
    for (int at = 0; at < decimals; ++at)
        scale *= 10;
    const qint64 scaled = (2 * part * 100 * scale + whole) / (2 * whole);
    QString text = QString::number(scaled / scale);
    if (decimals > 0)
        text += u'.' + QString::number(scaled % scale).rightJustified(decimals, u'0');
    return text + u'%';
}

/// Chooses the menu item over the found res cards, answering the dialog with `sortBy` and `closeBasis`, and
/// saves the report named `report` as a PDF: its text.
QString savedReport(Day &day, const QString &item, const QString &report, const QString &sortBy,
                    const QString &closeBasis, QStringList &sortChoices)
{
    whenDialog(QStringLiteral("fmRescardDialog"), [&](QWidget *options) {
        auto *sort = child<QComboBox>(options, QStringLiteral("cbSortBy"));
        for (int at = 0; at < sort->count(); ++at)
            sortChoices << sort->itemText(at);
        chooseItem(sort, sortBy);
        if (!closeBasis.isEmpty())
            chooseItem(child<QComboBox>(options, QStringLiteral("cbCloseBasis")), closeBasis);
        click(child<QPushButton>(options, QStringLiteral("bOK")));
    });
    QStringList path{QStringLiteral("Reports"), QStringLiteral("Res Card Reports")};
    if (item == u"Agent Statistics")
        path << QStringLiteral("Statistics");
    choose(*day.main, path << item);
    QWidget *window = waitForShown(report);
    if (!window) {
        ADD_FAILURE() << day.messages.seen().join(u'\n').toStdString();
        return {};
    }
    EXPECT_NE(qobject_cast<QMdiSubWindow *>(window->parentWidget()), nullptr) << "the report opens in the main window's area";
    screenshot(day.main, report);
    const QString pdf = saveReportAsPdf(window, QStringLiteral("kv-journey-") + report);
    const QString text = pdf.isEmpty() ? QString() : pdfText(pdf);
    QFile::remove(pdf);
    click(child<QToolButton>(window, QStringLiteral("SBDone")));
    EXPECT_TRUE(waitForGone(report));
    return text;
}

} // namespace

TEST_F(Journey, the_agent_statistics_of_the_clients_res_cards_show_each_cycles_share_of_the_agents_in_the_saved_pdf)
{
    Day day;
    findClientsRescards(day);
    // The agent with the most res cards in one cycle, that cycle's count and the agent's total.
    const QList<QVariantList> cycles =
        rows(QStringLiteral("select coalesce(a.NAME, ''), upper(trim(coalesce(r.RESCYCLE, ''))), count(*) ") + ClientsRescards
                 + QStringLiteral(" group by 1, 2 order by 3 desc, 1, 2"),
             {{QStringLiteral("LAST"), Client.lastName}});
    ASSERT_FALSE(cycles.isEmpty());
    const QString agent = cycles.first().at(0).toString();
    const qint64 matches = cycles.first().at(2).toLongLong();
    const qint64 total = value(QStringLiteral("select count(*) ") + ClientsRescards
                                   + QStringLiteral(" and coalesce(a.NAME, '') = :AGENT"),
                               {{QStringLiteral("LAST"), Client.lastName}, {QStringLiteral("AGENT"), agent}})
                             .toLongLong();

    QStringList sortChoices;
    const QString text = savedReport(day, QStringLiteral("Agent Statistics"), QStringLiteral("fmResAgentStatRep"),
                                     QStringLiteral("Reservation Cycle"), QString(), sortChoices);
    EXPECT_EQ(sortChoices, (QStringList{QStringLiteral("Reservation Cycle"), QStringLiteral("Vendor Name"),
                                        QStringLiteral("Service Provider"), QStringLiteral("Res Card Status")}));
    EXPECT_TRUE(text.contains(QStringLiteral("Agent Statistics"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("% of Results"))) << text.toStdString();
    EXPECT_TRUE(text.contains(agent)) << text.toStdString();
    EXPECT_TRUE(text.contains(percentOf(matches, total, 2))) << percentOf(matches, total, 2).toStdString() << "\n"
                                                              << text.toStdString();
}

TEST_F(Journey, the_close_ratio_of_the_clients_res_cards_on_confirmed_reservations_is_the_databases_in_the_saved_pdf)
{
    Day day;
    findClientsRescards(day);
    // Per agent: the res cards, and those with a confirmed reservation.
    const QList<QVariantList> agents = rows(
        QStringLiteral("select coalesce(a.NAME, ''), count(distinct r.RESCARDNO), count(distinct case when exists "
                       "(select 1 from RESCARDRESERVATION v where v.RESCARD_LINKNO = r.RESCARDNO and "
                       "v.RESCONFSTATUS_LINKNO = 2) then r.RESCARDNO end) ")
            + ClientsRescards + QStringLiteral(" group by 1 order by 1"),
        {{QStringLiteral("LAST"), Client.lastName}});
    ASSERT_FALSE(agents.isEmpty());
    qint64 rescards = 0, closed = 0;
    for (const QVariantList &agent : agents) {
        rescards += agent.at(1).toLongLong();
        closed += agent.at(2).toLongLong();
    }

    QStringList sortChoices;
    const QString text =
        savedReport(day, QStringLiteral("Close Ratio Report"), QStringLiteral("fmResCloseRationRep"),
                    QStringLiteral("Agent"), QStringLiteral("Confirmed Reservations"), sortChoices);
    EXPECT_EQ(sortChoices, (QStringList{QStringLiteral("Agent"), QStringLiteral("Marketing Source")}));
    EXPECT_TRUE(text.contains(QStringLiteral("Close Ratio Report Based on Confirmed Reservations"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Totals:"))) << text.toStdString();
    for (const QVariantList &agent : agents) {
        SCOPED_TRACE(agent.at(0).toString().toStdString());
        EXPECT_TRUE(text.contains(agent.at(0).toString())) << text.toStdString();
        EXPECT_TRUE(text.contains(percentOf(agent.at(2).toLongLong(), agent.at(1).toLongLong(), 1)))
            << percentOf(agent.at(2).toLongLong(), agent.at(1).toLongLong(), 1).toStdString() << "\n"
            << text.toStdString();
    }
    EXPECT_TRUE(text.contains(percentOf(closed, rescards, 1))) << text.toStdString();
}
