#pragma once

#include "reservationfixture.h"

#include "features/rescards/ui/tfrmdataentrylistview.h"
#include "features/rescards/ui/tfrreservationdelvpassengers.h"

#include <QApplication>
#include <QTimer>

#include <functional>

/**
 * The reservation fixture with what traveler pricing needs: service providers
 * carrying the travelers, rows priced directly, the reservation turned into
 * an Air one, and a way to act inside a modal dialog a button opens.
 */
class TravelerPricingFixture : public ReservationFixture
{
protected:
    /// Two providers of the reservation, each with every traveler of the reservation.
    void seedProviders()
    {
        DataSet &providers = module->cdsResvtnProv();
        for (const char *name : {"GRAND HOTEL", "CITY TOURS"}) {
            providers.append();
            providers.fieldByName("TRAVELCATEGORY_LINKNO").setAsLargeInt(2);
            providers.fieldByName("SERVICEPROVIDERNAME").setAsString(QLatin1String(name));
            providers.post();
            DataSet &onReservation = module->cdsResvtnPass();
            for (onReservation.first(); !onReservation.eof(); onReservation.next()) {
                module->cdsProvPass().append();
                module->cdsProvPass().fieldByName("RESCARDPASSENGER_LINKNO")
                    .setAsLargeInt(onReservation.fieldByName("RESCARDPASSENGER_LINKNO").asLargeInt());
                module->cdsProvPass().post();
            }
        }
    }

    /// Res card traveler numbers on the two seeded providers (the last two), provider by provider.
    QStringList seededProviderTravelers()
    {
        const QStringList all = providerTravelers();
        return all.mid(all.size() - 2);
    }

    /// Res card traveler numbers on every provider, provider by provider.
    QStringList providerTravelers()
    {
        QStringList links;
        DataSet &providers = module->cdsResvtnProv();
        for (providers.first(); !providers.eof(); providers.next()) {
            QStringList onProvider;
            DataSet &rows = module->cdsProvPass();
            for (rows.first(); !rows.eof(); rows.next())
                onProvider << QString::number(rows.fieldByName("RESCARDPASSENGER_LINKNO").asLargeInt());
            links << onProvider.join(u',');
        }
        return links;
    }

    qint64 rescardTraveler(int index)
    {
        DataSet &travelers = module->cdsResPass();
        travelers.setRecNo(index + 1);
        return travelers.fieldByName("RESCARDPASSENGERNO").asLargeInt();
    }

    /// The current reservation's traveler rows as "link:column=value" for the columns asked.
    QStringList travelerRows(std::initializer_list<const char *> columns)
    {
        QStringList rows;
        DataSet &pass = module->cdsResvtnPass();
        for (pass.first(); !pass.eof(); pass.next()) {
            QStringList values;
            for (const char *column : columns) {
                const Field &field = pass.fieldByName(QLatin1String(column));
                values << QLatin1String(column) + u'=' + (field.isNull() ? QStringLiteral("<null>") : field.asString());
            }
            rows << values.join(u' ');
        }
        return rows;
    }

    /// Prices the row at `index` of the current reservation's travelers directly.
    void priceRow(int index, const std::function<void(DataSet &)> &write)
    {
        DataSet &pass = module->cdsResvtnPass();
        pass.setRecNo(index + 1);
        pass.edit();
        write(pass);
        pass.post();
    }

    /// The reservation becomes an Air one charged per person for `travelers`.
    void makeAir(int chargedAs = 0, int travelers = 2)
    {
        DataSet &res = module->cdsResvtn();
        res.first();
        res.edit();
        res.fieldByName("TRAVELCATEGORY_LINKNO").setAsLargeInt(1);
        res.fieldByName("CHARGEDAS").setAsInteger(chargedAs);
        res.fieldByName("NOOFPAX").setAsInteger(travelers);
        res.post();
    }

    /// Runs `act` on the first modal dialog shown while `open` runs (the dialog must be closed by `act`).
    template<typename Dialog>
    void whenShown(const std::function<void(Dialog &)> &act, const std::function<void()> &open)
    {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget())) {
                seen = true;
                act(*dialog);
            }
        });
        open();
        EXPECT_TRUE(seen) << "no dialog of the expected kind was shown";
    }

    static TfrReservationDELVPassengers &pricingPage(TfrmDataEntryListView &dialog)
    {
        return *static_cast<TfrReservationDELVPassengers *>(dialog.frListView());
    }
};
