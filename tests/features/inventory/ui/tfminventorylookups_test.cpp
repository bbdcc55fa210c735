#include "inventorywindowfixture.h"

#include "common/settingssandbox.h"
#include "features/inventory/ui/invproviderlookups.h"
#include "features/inventory/ui/tfminventoryview.h"
#include "features/profiles/client/tdmselectprofileairlineclient.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/reference/client/tdmcityclient.h"
#include "platform/registry.h"
#include "shell/modaldriver.h"
#include "ui/hyperlabel.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QHeaderView>
#include <QListWidget>
#include <QTableWidget>

namespace {

const QString DetailGridKey = QStringLiteral("Software\\Kestrovane\\Test\\GRIDS\\INVENDTL");
const QString FormKey = QStringLiteral("Software\\Kestrovane\\Test\\FORMS\\INVENTORY");

QStringList listed(const QListWidget *list, bool checkedOnly = false)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) {
        if (!checkedOnly || list->item(i)->checkState() == Qt::Checked)
            texts << list->item(i)->text();
    }
    return texts;
}

void check(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    found.first()->setCheckState(Qt::Checked);
}

void chooseRegion(TfmInventory &form, const QString &region)
{
    form.cbRegion->setCurrentIndex(form.cbRegion->findText(region));
}

QStringList comboItems(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

} // namespace

class InventoryLookupsTest : public InventoryWindowTest
{
protected:
    /// Leaving a control as a user does: focus moves on inside the active window.
    void activate()
    {
        m_area.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_area));
    }

    /// Europe (5) holds Rome and Paris, Asia (6) Tokyo; the agency checks destinations off a list.
    InventoryFormContext listContext() const
    {
        InventoryFormContext c = context();
        c.regions = {{QStringLiteral("Asia"), 6}, {QStringLiteral("Europe"), 5}};
        c.lookups.destinations = {{QStringLiteral("Paris"), QStringLiteral("Rome"), QStringLiteral("Tokyo")}, 80, false};
        c.lookups.destinationsByRegion.add(QStringLiteral("Rome"), 5);
        c.lookups.destinationsByRegion.add(QStringLiteral("Paris"), 5);
        c.lookups.destinationsByRegion.add(QStringLiteral("Tokyo"), 6);
        return c;
    }

    void typeVendorAndProvider(TfmInventory &form)
    {
        typeInto(form.cbVendor->lineEdit(), VendorName);
        typeInto(form.cbProvider->lineEdit(), QStringLiteral("Aurora"));
    }

    static QString storedDestinations()
    {
        return value("select list(DESTINATION, '|') from (select DESTINATION from INVENTORYDESTINATION order by "
                     "DESTINATION)")
            .toString();
    }
};

TEST_F(InventoryLookupsTest, TheRegionNarrowsTheCheckListAndCheckedDestinationsOfOtherRegionsStay)
{
    TfmInventory *form = TfmInventory::ShowNewInventory(m_manager.get(), listContext(), &m_area, nullptr);
    EXPECT_TRUE(form->clbDestination->isVisible());
    EXPECT_FALSE(form->cbDestination->isVisible());
    EXPECT_EQ(listed(form->clbDestination), QStringList({"Paris", "Rome", "Tokyo"}));

    chooseRegion(*form, QStringLiteral("Asia"));
    EXPECT_EQ(listed(form->clbDestination), QStringList({"Tokyo"}));
    check(form->clbDestination, QStringLiteral("Tokyo"));
    EXPECT_EQ(form->btnCancel->text(), QStringLiteral("Cancel"));
    chooseRegion(*form, QStringLiteral("Europe"));
    EXPECT_EQ(listed(form->clbDestination), QStringList({"Paris", "Rome", "Tokyo"}));
    EXPECT_EQ(listed(form->clbDestination, true), QStringList({"Tokyo"}));
    check(form->clbDestination, QStringLiteral("Rome"));

    typeVendorAndProvider(*form);
    form->btnApply->click();
    EXPECT_EQ(m_messages.errors, QStringList());
    EXPECT_EQ(storedDestinations(), QStringLiteral("Rome|Tokyo"));
    EXPECT_EQ(value("select REGION || ' ' || REGION_LINKNO from INVENTORY").toString(), QStringLiteral("Rome/Tokyo 5"));

    const qint64 stored = count("select INVENTORYNO from INVENTORY");
    form->close();
    TfmInventory *again = TfmInventory::ShowInventory(m_manager.get(), listContext(), &m_area, nullptr, stored);
    EXPECT_EQ(again->cbRegion->currentText(), QStringLiteral("Europe"));
    EXPECT_EQ(listed(again->clbDestination, true), QStringList({"Rome", "Tokyo"}));
    EXPECT_EQ(again->btnCancel->text(), QStringLiteral("Close"));
}

TEST_F(InventoryLookupsTest, TypedDestinationsChooseFromTheRegionsListAndTheLinksJoinTheProgramsController)
{
    InventoryFormContext c = listContext();
    c.lookups.destinations.freeText = true;
    THyperControler lists;
    int clicks = 0;
    lists.SetOnMasterLabelClick([&clicks](THyperLabel *, QStringList &, bool &) { ++clicks; });
    c.listController = &lists;
    // Back from the list editor the destinations are a check list: what was typed is checked there.
    c.reloadLookups = [c] {
        InventoryLookupLists again = c.lookups;
        again.destinations.freeText = false;
        return again;
    };
    TfmInventory *form = TfmInventory::ShowNewInventory(m_manager.get(), c, &m_area, nullptr);
    EXPECT_TRUE(form->cbDestination->isVisible());
    chooseRegion(*form, QStringLiteral("Europe"));
    EXPECT_EQ(comboItems(form->cbDestination), QStringList({"Rome", "Paris"}));
    typeInto(form->cbDestination->lineEdit(), QStringLiteral("Rome"));

    for (THyperLabel *link : {form->hlDestination, form->hlDepartCity, form->hlArriveCity, form->lbAircraftType,
                              form->hlMealService})
        EXPECT_EQ(link->MasterControler(), &lists) << link->objectName().toStdString();
    form->hlDestination->Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(form->cbDestination->isVisible());
    EXPECT_EQ(listed(form->clbDestination, true), QStringList({"Rome"}));
}

TEST_F(InventoryLookupsTest, AircraftTypesAndMealServicesComeFromTheAgencysLists)
{
    InventoryFormContext c = context();
    c.lookups.aircraftTypes = {{QStringLiteral("Airbus A320"), QStringLiteral("Boeing 737")}, 10, false};
    c.lookups.mealServices = {{QStringLiteral("Breakfast"), QStringLiteral("Dinner")}, -1, true};
    TfmInventory *form = TfmInventory::ShowNewInventory(m_manager.get(), c, &m_area, nullptr);
    chooseCategory(*form, QStringLiteral("Air"));
    EXPECT_EQ(comboItems(form->cbAircraftType), QStringList({"Airbus A32", "Boeing 737"}));
    EXPECT_TRUE(form->cbAircraftType->lineEdit()->isReadOnly());
    EXPECT_EQ(form->cbAircraftType->lineEdit()->maxLength(), 10);
    EXPECT_EQ(comboItems(form->cbMealService), QStringList({"Breakfast", "Dinner"}));
    EXPECT_FALSE(form->cbMealService->lineEdit()->isReadOnly());
    EXPECT_EQ(form->cbMealService->lineEdit()->maxLength(), 20);
}

TEST_F(InventoryLookupsTest, LeavingTheProviderFillsTheAddressAndACodeNamesTheAirline)
{
    run("insert into ADDRESS (ADDRESSNO, ADDRESS1, CITY, STATE, ZIP, COUNTRY, AGENCY_LINKNO) values (7102, "
        "'1 Harbour Road', 'Miami', 'FL', '33101', 'USA', 1)");
    run("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRESS_LINKNO, ADDRTYPE_LINKNO, AGENCY_LINKNO) "
        "values (7101, 7102, 1, 1)");
    run("update PROFILE set INTERFACEID = 'BS' where PROFILENO = 7101");
    auto profiles = CreateClientDM<TdmSelectProfileClient>(m_manager.get());
    auto airlines = CreateClientDM<TdmSelectProfileAirlineClient>(m_manager.get());
    InventoryFormContext c = context();
    c.vendorAddress = [&profiles](qint64 profileNo) { return InventoryVendorAddressOf(*profiles, profileNo); };
    c.providerNameForCode = [&](const QString &code) { return InventoryProviderNameOf(*profiles, *airlines, code); };

    ASSERT_TRUE(InventoryVendorAddressOf(*profiles, Vendor).has_value());
    EXPECT_FALSE(InventoryVendorAddressOf(*profiles, 424242).has_value());
    TfmInventory *form = TfmInventory::ShowNewInventory(m_manager.get(), c, &m_area, nullptr);
    activate();
    chooseCategory(*form, QStringLiteral("Hotel"));
    form->edCity->setText(QStringLiteral("typed before"));
    typeInto(form->cbProvider->lineEdit(), VendorName);
    form->cbProvider->completer()->popup()->hide();
    form->edInventoryID->setFocus();
    EXPECT_EQ(QStringList({form->edAddr1->text(), form->edAddr2->text(), form->edCity->text(), form->edState->text(),
                           form->edZip->text(), form->edCountry->text()}),
              QStringList({"1 Harbour Road", "", "Miami", "FL", "33101", "USA"}));

    chooseCategory(*form, QStringLiteral("Air"));
    form->cbProvider->setEditText(QString());
    typeInto(form->cbCode->lineEdit(), QStringLiteral("BS"));
    form->edInventoryID->setFocus();
    EXPECT_EQ(form->cbProvider->currentText(), VendorName);
    // A code no vendor carries and no airline knows leaves the provider as it is.
    form->cbCode->setEditText(QString());
    typeInto(form->cbCode->lineEdit(), QStringLiteral("Q9"));
    form->edInventoryID->setFocus();
    EXPECT_EQ(form->cbProvider->currentText(), VendorName);
}

TEST_F(InventoryLookupsTest, CitiesFillOnFirstEntryAndNamesFollowCodesUnlessTheCodeWasTyped)
{
    run("insert into CITY (CITYNO, CITY, CITYNAME, CODETYPE, AGENCY_LINKNO) values (1, 'YUL', 'Montreal', 'A', 1)");
    run("insert into CITY (CITYNO, CITY, CITYNAME, CODETYPE, AGENCY_LINKNO) values (2, 'CDG', 'Paris', 'A', 1)");
    auto cities = CreateClientDM<TdmCityClient>(m_manager.get());
    cities->PrepareQuery();
    cities->LoadCities();
    InventoryFormContext c = context();
    c.cities = cities.get();
    TfmInventory *form = TfmInventory::ShowNewInventory(m_manager.get(), c, &m_area, nullptr);
    activate();
    chooseCategory(*form, QStringLiteral("Air"));
    form->pcInventory->setCurrentWidget(form->tsItinerary);
    EXPECT_EQ(form->cbArriveCityName->count(), 0);
    typeInto(form->cbDepartCityCode->lineEdit(), QStringLiteral("yul"));
    EXPECT_EQ(comboItems(form->cbArriveCityName), QStringList({"Montreal", "Paris"}));
    typeInto(form->cbArriveCityName->lineEdit(), QStringLiteral("Paris"));
    form->edFlightNo->setFocus();
    EXPECT_EQ(form->cbDepartCityCode->currentText(), QStringLiteral("YUL"));
    EXPECT_EQ(form->cbDepartCityName->currentText(), QStringLiteral("Montreal"));
    EXPECT_EQ(form->cbArriveCityCode->currentText(), QStringLiteral("CDG"));
    // The departure code was typed: naming another city leaves it.
    form->cbDepartCityName->setEditText(QString());
    typeInto(form->cbDepartCityName->lineEdit(), QStringLiteral("Paris"));
    form->edFlightNo->setFocus();
    EXPECT_EQ(form->cbDepartCityCode->currentText(), QStringLiteral("YUL"));
}

TEST_F(InventoryLookupsTest, ThePlaceAndTheDetailGridsLayoutAreKeptForTheUserAndTheViewIsReadOnly)
{
    SettingsSandbox settings;
    const qint64 invNo = seedStored();
    InventoryFormContext c = context();
    c.detailGridKey = DetailGridKey;
    c.formStateKey = FormKey;
    TfmInventory *form = TfmInventory::ShowInventory(m_manager.get(), c, &m_area, nullptr, invNo);
    form->parentWidget()->setGeometry(12, 9, 760, 790);
    form->grDetails->horizontalHeader()->moveSection(2, 0);
    form->grDetails->setColumnWidth(2, 211);
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Registry::readString(HKEY_CURRENT_USER, DetailGridKey, QStringLiteral("FIELDS"))
                    .value_or(QString())
                    .startsWith(QStringLiteral("DESCRIPTION;INVENTORYDETAILNO;")));

    TfmInventory *again = TfmInventory::ShowInventory(m_manager.get(), c, &m_area, nullptr, invNo);
    EXPECT_EQ(again->parentWidget()->geometry(), QRect(12, 9, 760, 790));
    EXPECT_EQ(again->grDetails->horizontalHeader()->logicalIndex(0), 2);
    EXPECT_EQ(again->grDetails->columnWidth(2), 211);
    again->close();

    whenModal<TfmInventoryView>([](TfmInventoryView *view) {
        EXPECT_EQ(view->objectName(), QStringLiteral("fmInventoryView"));
        EXPECT_FALSE(view->btnOK->isVisible());
        EXPECT_FALSE(view->btnDetailNew->isVisible());
        EXPECT_FALSE(view->cbVendor->isEnabled());
        EXPECT_FALSE(view->clbDestination->isEnabled());
        EXPECT_EQ(view->grDetails->horizontalHeader()->logicalIndex(0), 2);
        view->btnCancel->click();
    });
    TfmInventory::ViewInventoryRecord(m_manager.get(), c, &m_area, invNo, 6602);
}
