#include "features/inventory/ui/tfminvqueryl2.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/inventory/client/inventoryfilterbuffer.h"
#include "features/query/model/controlsdataset.h"
#include "features/query/model/managerquerybuffer.h"
#include "features/query/model/tabvalues.h"
#include "ui/hyperlabel.h"
#include "ui/opcombochecklist.h"
#include "ui/recordingmessagepresenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QStringListModel>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString Gen = u"TInvGenTabBuffer"_s;
const QString Itin = u"TInvItinTabBuffer"_s;
const QString Flight = u"TInvFlightInfoTabBuffer"_s;
const QString Addr = u"TInvAddressTabBuffer"_s;
const QString Detail = u"TInvDetailTabBuffer"_s;

InvFilterLists lists()
{
    InvFilterLists l;
    l.vendors = {{u"SKY AIR"_s, 200}, {u"SEA LINES"_s, 201}};
    l.regions = {{u"EUROPE"_s, 7}};
    return l;
}

/// The dialog as the manager and the pull make it: created, reset, Inventory tab first.
class InvQueryL2 : public ::testing::Test
{
protected:
    InvQueryL2() : dialog(lists()) { dialog.EnsureCreated(); }

    bool tabShown(QWidget *tab) const { return dialog.pcTabs->isTabVisible(dialog.pcTabs->indexOf(tab)); }
    QString tabText(QWidget *tab) const { return dialog.pcTabs->tabText(dialog.pcTabs->indexOf(tab)); }
    void chooseCategory(const QString &caption)
    {
        QComboBox *combo = dialog.GetfrInvGen()->Combo(u"cbInvTravCat"_s);
        combo->setCurrentIndex(combo->findText(caption));
    }
    TManagerQueryBuffer &buffer() { return dialog.QueryBuffer(); }
    TFieldOperation op(const QString &tab, const QString &name)
    {
        return InventoryFilterBuffer::Get<TabValues::Op>(buffer(), tab, name).op;
    }
    /// OK as the user clicks it; true when the dialog closed with OK.
    bool ok()
    {
        dialog.btnOk->click();
        return dialog.result() == QDialog::Accepted;
    }

    RecordingMessagePresenter messages;
    TfmInvQueryL2 dialog;
};

TEST_F(InvQueryL2, each_travel_category_lays_out_its_tabs_and_rows)
{
    struct Case
    {
        const char *category;
        bool itinerary, flightInfo, address;
        const char *flightCaption;
        /// Rows of the Details and Inventory tabs with their captions; empty when hidden.
        const char *misc, *cruiseCategory, *providerName, *airlineCode, *stopCity;
    };
    const Case cases[] = {
        {"", false, false, false, "Flight Info", "Misc (Class of Service)", "Category", "Service Provider", "",
         "Stop City Code"},
        {"Air", true, true, false, "Flight Info", "Class of Service", "", "Airline", "Airline Code", ""},
        {"Rail", true, true, false, "Train Info", "Misc (Class of Service)", "", "Rail", "", ""},
        {"Hotel", false, false, true, "Flight Info", "Room Type", "", "Property", "", "Stop City Code"},
        {"Cruise", true, false, false, "Flight Info", "", "Category", "Ship", "", "Stop City Code"},
        {"Tour", true, false, false, "Flight Info", "Tour Name", "", "Service Provider", "", "Stop City Code"},
        {"Miscellaneous", false, false, true, "Flight Info", "", "", "Service Provider", "", ""},
    };
    // Rail first, then Air: the flight tab is renamed back.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.category);
        chooseCategory(QLatin1String(c.category));
        EXPECT_TRUE(tabShown(dialog.tabInventory));
        EXPECT_TRUE(tabShown(dialog.tabInventoryDetails));
        EXPECT_EQ(tabShown(dialog.tabItinerary), c.itinerary);
        EXPECT_EQ(tabShown(dialog.tabFlightInfo), c.flightInfo);
        EXPECT_EQ(tabShown(dialog.tabAddress), c.address);
        if (c.flightInfo) {
            EXPECT_EQ(tabText(dialog.tabFlightInfo), QLatin1String(c.flightCaption));
        }
        const auto row = [](TfrL2InvFilter *frame, const QString &name) {
            return frame->RowShown(name) ? frame->RowCaption(name) : QString();
        };
        EXPECT_EQ(row(dialog.GetfrInvDtl(), u"edMisc"_s), QLatin1String(c.misc));
        EXPECT_EQ(row(dialog.GetfrInvDtl(), u"edCategory"_s), QLatin1String(c.cruiseCategory));
        EXPECT_EQ(row(dialog.GetfrInvDtl(), u"edDeck"_s).isEmpty(), QLatin1String(c.cruiseCategory).isEmpty());
        EXPECT_EQ(row(dialog.GetfrInvGen(), u"cbServProvName"_s), QLatin1String(c.providerName));
        EXPECT_EQ(row(dialog.GetfrInvGen(), u"cbServProvCode"_s), QLatin1String(c.airlineCode));
        EXPECT_EQ(row(dialog.GetfrInvItin(), u"cbStopShortCity"_s), QLatin1String(c.stopCity));
        // Level 2 shows no operator boxes and no departure rows.
        EXPECT_EQ(dialog.findChild<QComboBox *>(u"fbQuantity"_s), nullptr);
        EXPECT_FALSE(dialog.GetfrInvItin()->RowShown(u"dpDepartDateFrom"_s));
    }
    dialog.btnReset->click();
    EXPECT_FALSE(tabShown(dialog.tabItinerary));
    EXPECT_FALSE(tabShown(dialog.tabAddress));
    EXPECT_EQ(dialog.GetfrInvGen()->ChosenTravelCategory(), -1);
}

TEST_F(InvQueryL2, the_filter_states_reach_the_buffer_with_their_fixed_operators)
{
    // An untouched filter writes every operator as none and no travel category.
    ASSERT_TRUE(ok());
    for (const auto &[tab, name] : {std::pair{Gen, u"fbInventoryID"_s}, {Gen, u"fbDateReserved"_s},
                                    {Detail, u"fbAvail"_s}, {Detail, u"fbPrice"_s}, {Detail, u"fbQuantity"_s},
                                    {Detail, u"fbRateCode"_s}, {Itin, u"fbArriveShortCity"_s},
                                    {Flight, u"fbFlightDuration"_s}, {Addr, u"fbCity"_s}})
        EXPECT_EQ(op(tab, name), foNoOp) << name.toStdString();
    EXPECT_EQ(InventoryFilterBuffer::Whole(buffer(), Gen, u"cbInvTravCat"_s), -1);

    dialog.setResult(0);
    chooseCategory(u"Cruise"_s);
    TfrL2InvFilter *gen = dialog.GetfrInvGen();
    TfrL2InvFilter *dtl = dialog.GetfrInvDtl();
    TfrL2InvFilter *itin = dialog.GetfrInvItin();
    gen->Edit(u"edInventoryID"_s)->setText(u"GRP"_s);
    gen->Edit(u"edGrouping"_s)->setText(u"SPRING, FALL"_s);
    dtl->Combo(u"cbAnyAvail"_s)->setCurrentIndex(1);
    dtl->Edit(u"dePriceFrom"_s)->setText(u"0.00"_s);
    dtl->Edit(u"dePriceTo"_s)->setText(u"0.00"_s);
    dtl->Edit(u"edSoldFrom"_s)->setText(u"2"_s);
    itin->Edit(u"cbStopShortCity"_s)->setText(u"FLL"_s);
    // "Yes" shows "from 1" on the available row, which stays out of the query.
    EXPECT_EQ(dtl->Edit(u"edAvailFrom"_s)->text(), u"1"_s);
    ASSERT_TRUE(ok()) << messages.shown.join('|').toStdString();

    EXPECT_EQ(InventoryFilterBuffer::Whole(buffer(), Gen, u"cbInvTravCat"_s), 4);
    EXPECT_EQ(op(Gen, u"fbInventoryID"_s), foStartsWith);
    EXPECT_EQ(InventoryFilterBuffer::Get<TabValues::Text>(buffer(), Gen, u"edInventoryID"_s).text, u"GRP"_s);
    EXPECT_EQ(op(Gen, u"fbGrouping"_s), foInAny);
    EXPECT_EQ(InventoryFilterBuffer::Get<TabValues::OpCombo>(buffer(), Gen, u"cbGrouping"_s).entries.size(), 2);
    EXPECT_EQ(InventoryFilterBuffer::Get<TabValues::Index>(buffer(), Detail, u"cbAnyAvail"_s).value, 1);
    EXPECT_EQ(op(Detail, u"fbAvail"_s), foNoOp);
    EXPECT_EQ(op(Detail, u"fbPrice"_s), foNoOp) << "0.00 to 0.00 is no price";
    EXPECT_EQ(op(Detail, u"fbSold"_s), foEqual);
    EXPECT_EQ(op(Itin, u"fbArriveShortCity"_s), foStartsWith);
    EXPECT_EQ(InventoryFilterBuffer::Get<TabValues::Text>(buffer(), Itin, u"cbArrivalShortCity"_s).text, u"FLL"_s);
    for (const QString &departure : {u"fbDepartShortCity"_s, u"fbDepartLongCity"_s, u"fbDepartDate"_s})
        EXPECT_EQ(op(Itin, departure), foNoOp) << departure.toStdString();

    // Typing an available count takes "Any Available?" back to blank.
    dialog.setResult(0);
    QLineEdit *from = dtl->Edit(u"edAvailFrom"_s);
    from->clear();
    from->setFocus();
    from->insert(u"3"_s);
    emit from->textEdited(from->text());
    EXPECT_EQ(dtl->Combo(u"cbAnyAvail"_s)->currentIndex(), 0);
    ASSERT_TRUE(ok());
    EXPECT_EQ(op(Detail, u"fbAvail"_s), foEqual);
}

TEST_F(InvQueryL2, a_flight_duration_left_at_its_mask_is_not_given)
{
    chooseCategory(u"Air"_s);
    TfrL2InvFilter *flight = dialog.GetfrInvFlt();
    ASSERT_TRUE(ok());
    EXPECT_EQ(op(Flight, u"fbFlightDuration"_s), foNoOp);
    dialog.setResult(0);
    flight->Edit(u"edFlightLengthFrom"_s)->setText(u"2 :3 "_s);
    ASSERT_TRUE(ok());
    EXPECT_EQ(op(Flight, u"fbFlightDuration"_s), foEqual);
    EXPECT_EQ(InventoryFilterBuffer::Get<TabValues::Text>(buffer(), Flight, u"edFlightLengthFrom"_s).text,
              u"20:30"_s);
}

TEST_F(InvQueryL2, criteria_on_a_tab_the_category_hides_are_dropped)
{
    chooseCategory(u"Hotel"_s);
    dialog.GetfrInvAddr()->Edit(u"edCity"_s)->setText(u"MIAMI"_s);
    chooseCategory(u"Air"_s);
    ASSERT_TRUE(ok());
    EXPECT_EQ(op(Addr, u"fbCity"_s), foNoOp);
    EXPECT_TRUE(InventoryFilterBuffer::Get<TabValues::Text>(buffer(), Addr, u"edCity"_s).text.isEmpty());
}

TEST_F(InvQueryL2, ok_refuses_a_price_without_a_category_and_an_unknown_vendor)
{
    TfrL2InvFilter *dtl = dialog.GetfrInvDtl();
    dtl->Edit(u"dePriceFrom"_s)->setText(u"100"_s);
    dtl->Edit(u"dePriceTo"_s)->setText(u"200"_s);
    dialog.pcTabs->setCurrentWidget(dialog.tabInventoryDetails);
    EXPECT_FALSE(ok());
    EXPECT_EQ(messages.shown, QStringList{u"Price filter requires a specified Travel Type for the Inventory"_s});
    EXPECT_EQ(dialog.pcTabs->currentWidget(), dialog.tabInventory);

    messages.shown.clear();
    dialog.GetfrInvGen()->Combo(u"vlVendor"_s)->setEditText(u"NOBODY TRAVEL"_s);
    EXPECT_FALSE(ok());
    EXPECT_EQ(messages.shown, (QStringList{u"Price filter requires a specified Travel Type for the Inventory"_s,
                                           u"No Matching Vendor Profiles Found."_s}));

    messages.shown.clear();
    dialog.GetfrInvGen()->Combo(u"vlVendor"_s)->setEditText(u"sky air"_s);
    chooseCategory(u"Air"_s);
    EXPECT_TRUE(ok()) << messages.shown.join('|').toStdString();
    EXPECT_EQ(op(Detail, u"fbPrice"_s), foEqual);
    EXPECT_EQ(InventoryFilterBuffer::Get<TabValues::RecordNo>(buffer(), Gen, u"vlVendor"_s).recordNo, 200);
}

TEST_F(InvQueryL2, the_filter_round_trips_through_control_rows_and_the_stream)
{
    chooseCategory(u"Rail"_s);
    TfrL2InvFilter *gen = dialog.GetfrInvGen();
    gen->Edit(u"edGroupID"_s)->setText(u"G-77"_s);
    gen->Edit(u"dpStartDateFrom"_s)->setText(QLocale().toString(QDate(2027, 3, 1), QLocale::ShortFormat));
    dialog.GetfrInvItin()->Edit(u"edFlightNo"_s)->setText(u"9A"_s);
    dialog.GetfrInvDtl()->Edit(u"edRateCode"_s)->setText(u"RT"_s);
    dialog.GetfrInvDtl()->Combo(u"cbAnyAvail"_s)->setCurrentIndex(2);
    ASSERT_TRUE(ok());

    DataSet controls;
    controlsdataset::Create(controls);
    dialog.WriteControlsToDataset(controls, 1);
    const QByteArray stream = dialog.SaveToStream();

    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "control rows" : "stream");
        TfmInvQueryL2 other(lists());
        other.EnsureCreated();
        if (way == 0)
            other.ReadControlsFromDataset(controls);
        else
            other.LoadFromStream(stream);
        other.ApplyTravelCategory();
        EXPECT_EQ(other.GetfrInvGen()->ChosenTravelCategory(), 6);
        EXPECT_EQ(other.pcTabs->tabText(other.pcTabs->indexOf(other.tabFlightInfo)), u"Train Info"_s);
        EXPECT_EQ(other.GetfrInvGen()->Edit(u"edGroupID"_s)->text(), u"G-77"_s);
        EXPECT_EQ(other.GetfrInvItin()->Edit(u"edFlightNo"_s)->text(), u"9A"_s);
        EXPECT_EQ(other.GetfrInvDtl()->Edit(u"edRateCode"_s)->text(), u"RT"_s);
        EXPECT_EQ(other.GetfrInvDtl()->Combo(u"cbAnyAvail"_s)->currentIndex(), 2);
        EXPECT_EQ(InventoryFilterBuffer::Get<TabValues::Date>(other.QueryBuffer(), Gen, u"dpStartDateFrom"_s)
                      .DateValue(),
                  QDate(2027, 3, 1));
    }
}

} // namespace

TEST(InvFilterLookupLists, the_region_narrows_the_destinations_and_flight_info_offers_the_agencys_lists)
{
    InvFilterLists l = lists();
    l.regions = {{u"Asia"_s, 6}, {u"Europe"_s, 5}};
    l.destinations = {u"Paris"_s, u"Rome"_s, u"Tokyo"_s};
    l.destinationsByRegion.add(u"Rome"_s, 5);
    l.destinationsByRegion.add(u"Paris"_s, 5);
    l.destinationsByRegion.add(u"Tokyo"_s, 6);
    l.aircraftTypes = {u"Boeing 737"_s};
    l.mealServices = {u"Dinner"_s};
    TfrL2InvFilter general(InvFilterTab::General, l);
    QLineEdit *regions = general.Edit(u"cbNewRegion"_s);
    auto *destinations = qobject_cast<TOpComboCheckList *>(general.Control(u"cbRegion"_s));
    ASSERT_TRUE(regions && destinations);
    const struct
    {
        QString regions;
        QStringList offered;
    } cases[] = {
        {u"Asia"_s, {u"Tokyo"_s}},
        {u"Europe, Asia"_s, {u"Paris"_s, u"Rome"_s, u"Tokyo"_s}},
        {u"Mars"_s, {}},
        {QString(), {u"Paris"_s, u"Rome"_s, u"Tokyo"_s}},
    };
    for (const auto &c : cases) {
        regions->setText(c.regions);
        QStringList offered = destinations->Items().texts();
        offered.sort();
        EXPECT_EQ(offered, c.offered) << c.regions.toStdString();
    }

    THyperControler controller;
    controller.SetOnMasterLabelClick([](THyperLabel *, QStringList &, bool &) {});
    l.listController = &controller;
    l.reload = [l] {
        InvFilterLists again = l;
        again.aircraftTypes << u"Airbus A320"_s;
        return again;
    };
    TfrL2InvFilter flight(InvFilterTab::FlightInfo, l);
    const auto offeredBy = [&flight](const QString &name) {
        QCompleter *completer = flight.Edit(name)->completer();
        auto *model = completer ? qobject_cast<QStringListModel *>(completer->model()) : nullptr;
        return model ? model->stringList() : QStringList();
    };
    EXPECT_EQ(offeredBy(u"cbAircraftType"_s), QStringList({u"Boeing 737"_s}));
    EXPECT_EQ(offeredBy(u"cbMealService"_s), QStringList({u"Dinner"_s}));
    // Back from the program's list editor the tab offers the list as it is now.
    auto *link = flight.findChild<THyperLabel *>(u"hlAircraftType"_s);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->MasterControler(), &controller);
    link->Click();
    EXPECT_EQ(offeredBy(u"cbAircraftType"_s), QStringList({u"Boeing 737"_s, u"Airbus A320"_s}));

    l.addressCities = {u"Miami"_s};
    TfrL2InvFilter address(InvFilterTab::Address, l);
    QCompleter *cities = address.Edit(u"edCity"_s)->completer();
    ASSERT_NE(cities, nullptr);
    EXPECT_EQ(qobject_cast<QStringListModel *>(cities->model())->stringList(), QStringList({u"Miami"_s}));
    EXPECT_NE(address.findChild<THyperLabel *>(u"hlZip"_s), nullptr);
}
