// The res card's header as the agent fills it in: a reservation widens the trip's dates but never cuts a
// later end date short, the client's own addresses stand in for Ship To and Bill To while their boxes are
// ticked, and a new reservation shows its amounts and its booking date before the res card is saved.

#include "agentsday.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTabWidget>

using namespace journey;

namespace {

// The trip the agent plans: she knows it ends on 22 April; the flight she books first is 10 to 15 March.
const QDate TripEnd(2027, 4, 22);
const QDate FlightOut(2027, 3, 10);
const QDate FlightBack(2027, 3, 15);
const char *const FlightBase = "500.00";
const char *const FlightTax = "50.00";

QString shortDate(const QDate &date)
{
    return QLocale().toString(date, QLocale::ShortFormat);
}

QString endDateShown(const QWidget *rescard)
{
    return child<QLineEdit>(rescard, QStringLiteral("dTripEndDate"))->text();
}

QString startDateShown(const QWidget *rescard)
{
    return child<QLineEdit>(rescard, QStringLiteral("dTripStartDate"))->text();
}

// Both address boxes ticked and both memos holding the client's name and the address she gave at quick entry.
void expectTheClientsAddresses(const QWidget *rescard, const char *when)
{
    for (const char *box : {"ckUseProfShipTo", "ckUseProfBillTo"})
        EXPECT_TRUE(child<QCheckBox>(rescard, QLatin1String(box))->isChecked()) << box << " " << when;
    for (const char *memo : {"mmShipTo", "mmBillTo"}) {
        const QString shown = child<QPlainTextEdit>(rescard, QLatin1String(memo))->toPlainText();
        for (const QString &part : {Client.firstName, Client.lastName, Client.address,
                                    Client.city + QStringLiteral(", ") + Client.state + u' ' + Client.zip})
            EXPECT_TRUE(shown.contains(part)) << memo << " " << when << " shows \"" << shown.toStdString()
                                              << "\", not " << part.toStdString();
    }
}

// The Reservations tab's Add: Air France, out on FlightOut and back on FlightBack, at FlightBase and FlightTax.
void addTheFlight(QWidget *rescard)
{
    chooseTab(child<QTabWidget>(rescard, QStringLiteral("pcRescard")), QStringLiteral("Reservations"));
    click(child<QAbstractButton>(child<QWidget>(rescard, QStringLiteral("frResReservations")), QStringLiteral("btnAdd")));
    QWidget *reservation = waitForShown(QStringLiteral("fmReservation"));
    ASSERT_NE(reservation, nullptr);
    chooseItem(child<QComboBox>(reservation, QStringLiteral("cbTravelCat")), QStringLiteral("Air"));
    pickProfile(child<QLineEdit>(reservation, QStringLiteral("vlVendor")), QStringLiteral("Air"));
    ASSERT_EQ(child<QLineEdit>(reservation, QStringLiteral("vlVendor"))->text(), QStringLiteral("Air France"));
    for (auto [name, amount] : {std::pair{"edBase", FlightBase}, std::pair{"edTax", FlightTax}}) {
        typeInto(child<QLineEdit>(reservation, QLatin1String(name)), typedMoney(amount));
        pressTab(child<QLineEdit>(reservation, QLatin1String(name)));
    }
    // The flight goes in as the reservation's service provider with its departure and arrival days.
    QWidget *providers = waitForShown(QStringLiteral("frReservationSP"));
    ASSERT_NE(providers, nullptr);
    chooseItem(child<QComboBox>(providers, QStringLiteral("cbSPTravelCat")), QStringLiteral("Air"));
    typeInto(child<QLineEdit>(providers, QStringLiteral("vlProvider")), QStringLiteral("AIR FRANCE"));
    for (auto [name, date] : {std::pair{"dpDepartDate", FlightOut}, std::pair{"dpArrivalDate", FlightBack}}) {
        typeInto(child<QLineEdit>(providers, QLatin1String(name)), shortDate(date));
        pressTab(child<QLineEdit>(providers, QLatin1String(name)));
    }
    click(child<QAbstractButton>(providers, QStringLiteral("btnInsert")));
    click(child<QAbstractButton>(reservation, QStringLiteral("bOK")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmReservation")));
}

// The client's res card whose trip ends on TripEnd, opened from her profile's Res Cards tab; null when none.
QWidget *openTheTrip(Day &day, const QString &rescardNo)
{
    QWidget *profile = openClient(day);
    if (!profile || rescardNo.isEmpty())
        return nullptr;
    chooseTab(child<QTabWidget>(profile, QStringLiteral("pcNotebook")), QStringLiteral("Res Cards"));
    QWidget *rescards = waitForShown(QStringLiteral("frProfResCardsDSP"));
    auto *list = rescards ? rescards->findChild<QAbstractItemView *>() : nullptr;
    if (!list || !waitUntil([list] { return list->model()->rowCount() > 0; }))
        return nullptr;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        if (cellOf(list, row, QStringLiteral("Res Card No.")) == rescardNo) {
            doubleClickRow(list, row);
            return waitForShown(QStringLiteral("fmRescard"));
        }
    }
    return nullptr;
}

QString theTripsRescardNo()
{
    return value(QStringLiteral("select max(RESCARDNO) from RESCARD where TRIPENDDATE = :TRIPEND"),
                 {{QStringLiteral("TRIPEND"), TripEnd}})
        .toString();
}

} // namespace

// A new res card for the client, its end date typed before the first flight is booked: the flight sets the
// trip's start and keeps its later end; the client's addresses fill Ship To and Bill To and stay there when the
// res card comes back from the reservation; the grid shows the flight's amounts and the day it was booked as a
// date, all before the first save; the save keeps it all.
TEST_F(Journey, a_reservation_widens_the_trips_dates_and_the_res_card_keeps_the_clients_addresses)
{
    Day day(AgentLogin, AgentFirstPassword);
    QWidget *manager = profileManager();
    ASSERT_NE(manager, nullptr);
    QWidget *rescard = newRescardOnReservationsTab(*day.main, manager);
    ASSERT_NE(rescard, nullptr) << day.messages.seen().join(u'\n').toStdString();
    expectTheClientsAddresses(rescard, "on the new res card");
    typeInto(child<QLineEdit>(rescard, QStringLiteral("dTripEndDate")), shortDate(TripEnd));
    pressTab(child<QLineEdit>(rescard, QStringLiteral("dTripEndDate")));
    ASSERT_EQ(endDateShown(rescard), shortDate(TripEnd));

    addTheFlight(rescard);
    rescard = waitForShown(QStringLiteral("fmRescard"));
    ASSERT_NE(rescard, nullptr) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(startDateShown(rescard), shortDate(FlightOut)) << "the flight starts the trip";
    EXPECT_EQ(endDateShown(rescard), shortDate(TripEnd)) << "an earlier flight does not cut the trip short";
    EXPECT_TRUE(child<QLineEdit>(rescard, QStringLiteral("dTripEndDate"))->isEnabled())
        << "the end date beyond the reservations stays the agent's to change";
    expectTheClientsAddresses(rescard, "back from the reservation");
    EXPECT_EQ(child<QLineEdit>(rescard, QStringLiteral("dpCreateDate"))->text(), shortDate(QDate::currentDate()))
        << "the res card is made today, saved or not";
    EXPECT_EQ(child<QLabel>(rescard, QStringLiteral("lRescardNo"))->text(), QString()) << "no number before the save";

    auto *grid = child<QWidget>(rescard, QStringLiteral("frResReservations"))->findChild<QAbstractItemView *>();
    ASSERT_TRUE(waitUntil([grid] { return grid->model()->rowCount() == 1; }));
    screenshot(rescard, QStringLiteral("resheader_before_the_save"));
    EXPECT_EQ(cellOf(grid, 0, QStringLiteral("Base")), money(FlightBase));
    EXPECT_EQ(cellOf(grid, 0, QStringLiteral("Tax")), money(FlightTax));
    EXPECT_EQ(cellOf(grid, 0, QStringLiteral("Res Date")), shortDate(QDate::currentDate()))
        << "booked today, shown as a date";
    EXPECT_EQ(cellOf(grid, 0, QStringLiteral("Start Date")), shortDate(FlightOut));

    click(child<QAbstractButton>(rescard, QStringLiteral("btnApply")));
    rescard = waitForShown(QStringLiteral("fmRescard"));
    ASSERT_NE(rescard, nullptr);
    ASSERT_FALSE(child<QLabel>(rescard, QStringLiteral("lRescardNo"))->text().isEmpty()) << "saved";
    EXPECT_EQ(endDateShown(rescard), shortDate(TripEnd)) << "after the save";
    EXPECT_EQ(startDateShown(rescard), shortDate(FlightOut)) << "after the save";
    expectTheClientsAddresses(rescard, "after the save");
    grid = child<QWidget>(rescard, QStringLiteral("frResReservations"))->findChild<QAbstractItemView *>();
    ASSERT_TRUE(waitUntil([grid] { return grid->model()->rowCount() == 1; }));
    EXPECT_EQ(cellOf(grid, 0, QStringLiteral("Base")), money(FlightBase)) << "after the save";
    EXPECT_EQ(cellOf(grid, 0, QStringLiteral("Res Date")), shortDate(QDate::currentDate())) << "after the save";
    click(child<QAbstractButton>(rescard, QStringLiteral("btnClose")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmRescard")));
    EXPECT_EQ(day.messages.seen(), QStringList());
}

// The next start: the saved res card opens with the trip's dates and the client's addresses as the agent left
// them; unticking Bill To lets her type another, ticking it again brings the client's back, and OK keeps that.
// The database holds the addresses with the ticked boxes, the trip's dates and the flight's totals.
TEST_F(Journey, the_reopened_res_card_shows_the_trips_dates_and_the_clients_addresses_as_saved)
{
    Day day(AgentLogin, AgentFirstPassword);
    const QString rescardNo = theTripsRescardNo();
    ASSERT_FALSE(rescardNo.isEmpty()) << "the res card of the trip ending on 22 April was saved with that end";
    QWidget *rescard = openTheTrip(day, rescardNo);
    ASSERT_NE(rescard, nullptr) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(startDateShown(rescard), shortDate(FlightOut));
    EXPECT_EQ(endDateShown(rescard), shortDate(TripEnd));
    EXPECT_EQ(child<QLineEdit>(rescard, QStringLiteral("dpCreateDate"))->text(), shortDate(QDate::currentDate()));
    expectTheClientsAddresses(rescard, "reopened");
    screenshot(rescard, QStringLiteral("resheader_reopened"));
    auto *billTo = child<QPlainTextEdit>(rescard, QStringLiteral("mmBillTo"));
    const QString clientsBillTo = billTo->toPlainText();
    auto *useBillTo = child<QCheckBox>(rescard, QStringLiteral("ckUseProfBillTo"));
    click(useBillTo);
    EXPECT_FALSE(billTo->isReadOnly()) << "unticked, the agent types the address";
    typeInto(billTo, QStringLiteral("c/o the office"));
    click(useBillTo);
    EXPECT_TRUE(billTo->isReadOnly());
    EXPECT_EQ(billTo->toPlainText(), clientsBillTo) << "ticked again, the client's address is back";
    const QString shipTo = child<QPlainTextEdit>(rescard, QStringLiteral("mmShipTo"))->toPlainText();
    click(child<QAbstractButton>(rescard, QStringLiteral("btnOk")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmRescard")));
    EXPECT_EQ(day.messages.seen(), QStringList());

    const QList<QVariantList> stored = rows(
        QStringLiteral("select USEPROFSHIPTO, USEPROFBILLTO, SHIPTOADDRESS, BILLTOADDRESS, cast(TRIPSTARTDATE as date), "
                       "cast(TRIPENDDATE as date), cast(CREATEDATE as date) from RESCARD where RESCARDNO = :NO"),
        {{QStringLiteral("NO"), rescardNo}});
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().at(0).toString(), QStringLiteral("Y"));
    EXPECT_EQ(stored.first().at(1).toString(), QStringLiteral("Y"));
    EXPECT_EQ(stored.first().at(2).toString(), shipTo) << "the Ship To the res card showed";
    EXPECT_EQ(stored.first().at(3).toString(), clientsBillTo) << "the Bill To the res card showed";
    EXPECT_TRUE(stored.first().at(2).toString().contains(Client.address));
    EXPECT_EQ(stored.first().at(4).toDate(), FlightOut);
    EXPECT_EQ(stored.first().at(5).toDate(), TripEnd);
    EXPECT_EQ(stored.first().at(6).toDate(), QDate::currentDate());
    EXPECT_EQ(rows(QStringLiteral("select CALCTOTALBASE, CALCTOTALTAX, cast(RESDATE as date) from RESCARDRESERVATION "
                                  "where RESCARD_LINKNO = :NO"),
                   {{QStringLiteral("NO"), rescardNo}}),
              (QList<QVariantList>{{qlonglong(50000), qlonglong(5000), QDate::currentDate()}}));
}
