/*
 * Prepares the data behind a reservation's service-provider area and gives tests short ways to act
 * on that area and read back its rows. SetUp loads the city and airline data and puts plain
 * pointers to it in the context, so those objects have to outlive the window. One group of helpers
 * works through the page's widgets, the other reads or fills the module's datasets directly. The
 * accessors dereference the window and the module unchecked, so a test opens or loads them first.
 */
#pragma once

#include "reservationfixture.h"

#include "features/profiles/client/tdmselectprofileairlineclient.h"
#include "features/rescards/client/cachedgstregionrates.h"
#include "features/reference/client/manditoryfields.h"
#include "features/reference/client/tdmcityclient.h"
#include "features/rescards/ui/tfmprovpassengerlist.h"
#include "features/rescards/ui/tfrreservationdelvsppassengers.h"
#include "features/rescards/ui/tfrreservationdelvspitinerary.h"
#include "features/rescards/ui/tfrreservationsp.h"
#include "features/rescards/ui/tfrresspassdet.h"
#include "features/rescards/ui/tfrresspgeneral.h"
#include "features/rescards/ui/tfrresspitinerary.h"
#include "platform/exception.h"
#include "ui/cdslistview.h"
#include "features/rescards/ui/tfrmdataentrylistview.h"
#include "ui/timeedit.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

/**
 * The service providers of a reservation on the seeded res card: cities
 * (YYZ Toronto; PAR two cities), the airline "AC" (AIR CANADA) and the
 * agency's new-res-card defaults and date rules as each test sets them.
 */
class ProviderAreaTest : public ReservationFixture
{
protected:
    void SetUp() override
    {
        ReservationFixture::SetUp();
        // Only the four rows below remain, so a lookup by YYZ finds one city while PAR matches
        // three.
        run("delete from CITY");
        city(1, "YYZ", "Toronto", "A", "O.N.", "CA");
        city(2, "PAR", "Paris", "");
        city(3, "PAR", "Paris Orly", "");
        city(4, "PAR", "Paris Nord", "R");
        cities = CreateClientDM<TdmCityClient>(m_factory->dmDBConnection());
        cities->PrepareQuery();
        cities->LoadCities();
        airlines = CreateClientDM<TdmSelectProfileAirlineClient>(m_factory->dmDBConnection());
        airlines->PrepareQuery();
        airlines->LoadProfileAirlines();
        // The fixture keeps ownership and the context gets addresses only. Because defaults and
        // rules are passed by address too, a test can change their members after SetUp.
        context.cities = cities.get();
        context.airlines = airlines.get();
        context.newRescardDefaults = &defaults;
        context.resMandatory = &rules;
    }

    void TearDown() override
    {
        // The window goes first, while the city and airline objects its context points to still
        // exist. Deleting a null pointer does nothing, so a test without a window can end here as
        // well.
        delete window.data();
        cities.reset();
        airlines.reset();
        ReservationFixture::TearDown();
    }

    static void city(int key, const char *code, const char *name, const char *type, const char *province = "",
                     const char *country = "")
    {
        // The key is filled in first; the five texts then go in through one arg call, which
        // replaces their markers together, so a percent sign in a name is not taken for a marker.
        run(QStringLiteral("insert into CITY (CITYNO, CITY, CITYNAME, CODETYPE, STATECOUNTRY, COUNTRYCODE, "
                           "AGENCY_LINKNO) values (%1, '%2', '%3', '%4', '%5', '%6', 1)")
                .arg(key)
                .arg(QLatin1String(code), QLatin1String(name), QLatin1String(type), QLatin1String(province),
                     QLatin1String(country)));
    }

    TfrReservationSP &area() { return *window->frReservationSP(); }
    TfrResSPGeneral &page() { return *area().frSPGeneral(); }
    DataSet &providers() { return module->cdsResvtnProv(); }

    /// Names the provider and picks its category as the user would.
    void enterProvider(int category, const QString &name)
    {
        TfrResSPGeneral &general = page();
        // For a category that is not in the list, findData returns -1 and the box ends up with no
        // selection.
        general.cbSPTravelCat->setCurrentIndex(general.cbSPTravelCat->findData(category));
        // The handler is called directly, so it runs even if the index was already the wanted one
        // and the box had no change to report.
        general.cbSPTravelCatChange();
        general.vlProvider->SetText(name);
        area().DataEntryChange();
    }

    void setDates(const QDate &start, const QDate &end)
    {
        page().StartDateEdit()->SetDate(start);
        page().EndDateEdit()->SetDate(end);
    }

    QStringList column(DataSet &rows, const char *name)
    {
        // The walk leaves the dataset past its last row, so a caller that needs a current row must
        // move there again. An empty dataset gives an empty list.
        QStringList values;
        for (rows.first(); !rows.eof(); rows.next())
            values << rows.fieldByName(QLatin1String(name)).asString();
        return values;
    }

    QStringList travelerLinks()
    {
        QStringList links;
        DataSet &rows = module->cdsProvPass();
        for (rows.first(); !rows.eof(); rows.next())
            links << QString::number(rows.fieldByName("RESCARDPASSENGER_LINKNO").asLargeInt());
        return links;
    }

    /// A saved res card whose reservation has one Hotel provider (with both travelers) and, when asked, a
    /// Cruise provider with one segment from YYZ.
    void seedProviders(bool withCruise = false)
    {
        // The hotel is posted before its travelers are added, so they are appended while it is the
        // current provider.
        providers().append();
        providers().fieldByName("TRAVELCATEGORY_LINKNO").setAsLargeInt(2);
        providers().fieldByName("SERVICEPROVIDERNAME").setAsString("GRAND HOTEL");
        // 12345 cents is an amount of 123.45.
        providers().fieldByName("BASE").setAsAmount(Currency::fromCents(12345));
        providers().post();
        DataSet &onReservation = module->cdsResvtnPass();
        for (onReservation.first(); !onReservation.eof(); onReservation.next()) {
            module->cdsProvPass().append();
            module->cdsProvPass().fieldByName("RESCARDPASSENGER_LINKNO")
                .setAsLargeInt(onReservation.fieldByName("RESCARDPASSENGER_LINKNO").asLargeInt());
            module->cdsProvPass().fieldByName("SEATNO").setAsString("1A");
            module->cdsProvPass().post();
        }
        // The cruise comes after the traveler loop, so no traveler rows are written for it here.
        if (withCruise) {
            providers().append();
            providers().fieldByName("TRAVELCATEGORY_LINKNO").setAsLargeInt(4);
            providers().fieldByName("SERVICEPROVIDERNAME").setAsString("SEA LINES");
            providers().post();
            module->cdsProvItin().append();
            module->cdsProvItin().fieldByName("STARTCITY").setAsString("YYZ");
            module->cdsProvItin().fieldByName("STARTCITYNAME").setAsString("Toronto");
            module->cdsProvItin().post();
        }
        // Saving and loading again makes the test start from stored rows instead of pending edits.
        module->ApplyUpdates(QStringLiteral("Res Card"));
        module->LoadResCard(rescardNo);
        module->cdsResvtn().first();
    }

    /// Runs `step` on the next modal dialog of type Dialog once it shows.
    template <class Dialog>
    void onModal(std::function<void(Dialog &)> step)
    {
        // The zero timer fires when an event loop next runs, which is the dialog's own loop, so
        // call this before the action that opens the dialog. The step is copied into the lambda
        // because the parameter is gone by then, and it has to close the dialog itself.
        QTimer::singleShot(0, [step] {
            auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            step(*dialog);
        });
    }

    std::unique_ptr<TdmCityClient> cities;
    std::unique_ptr<TdmSelectProfileAirlineClient> airlines;
    TNewRescardDefaults defaults;
    TResMandatoryField rules;
};
