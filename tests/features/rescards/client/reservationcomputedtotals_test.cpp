/*
 * Compares the totals ReservationComputedTotals::Fill puts on an unsaved reservation with those
 * the database works out for itself. The first test saves each pricing twice, once filled and once
 * without totals, and expects both rows to read the same after a reload. The second test covers a
 * loaded reservation, where Fill has to respect stored totals and hand-written ones. price writes
 * the inputs and computed reads the results, both on the dataset's current row.
 */
#include "features/rescards/client/reservationcomputedtotals.h"

#include "features/rescards/client/tdmrescardclient.h"
#include "features/settings/client/ksglobalsettings.h"

#include "client/clientmodulefixture.h"
#include "fieldreads.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const char *const ComputedColumns[] = {"CALCTOTALBASE", "CALCTOTALTAX",        "CALCTOTALCOMM",
                                       "CALCTOTALGST",  "CALCTOTALFARE",       "CALCTOTALADJUSTMENT",
                                       "CALCTOTALAFTERADJUST"};

/// A reservation's amounts (hundredths) and the count it is charged by.
struct Pricing
{
    const char *name;
    qint64 base, tax, commission, clientGst;
    int chargedAs, duration, units, travelers;
    int adjustmentType;
    qint64 adjustment;
};

// The dataset must already be in insert or edit state. Amounts go in as hundredths, counts as
// plain integers.
void price(DataSet &res, const Pricing &p)
{
    for (auto [column, amount] : {std::pair{"TOTALBASE", p.base}, std::pair{"TOTALTAX", p.tax},
                                  std::pair{"TOTALCOMMISSION", p.commission}, std::pair{"CLIENTGSTAMT", p.clientGst},
                                  std::pair{"ADJUSTMENTAMT", p.adjustment}})
        setCents(res, column, amount);
    for (auto [column, count] : {std::pair{"CHARGEDAS", p.chargedAs}, std::pair{"DURATION", p.duration},
                                 std::pair{"NOOFUNITS", p.units}, std::pair{"NOOFPAX", p.travelers},
                                 std::pair{"ADJUSTMENTTYPE", p.adjustmentType}})
        res.fieldByName(QLatin1String(column)).setAsLargeInt(count);
}

QStringList computed(const DataSet &res)
{
    QStringList values;
    // Null is kept apart from 0, so a total that was not worked out cannot pass for one that came
    // to nothing.
    for (const char *column : ComputedColumns)
        values << (isNull(res, column) ? QStringLiteral("<null>") : QString::number(cents(res, column)));
    return values;
}

} // namespace

class ReservationComputedTotalsTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        for (const char *table : {"CHANGELOG", "RESCARDRESERVATION", "RESCARD"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        connectClient(1);
        m_module = CreateClientDM<TdmRescardClient>(m_manager.get());
        m_module->SetGlobalSettings(&m_settings);
    }

    void TearDown() override
    {
        m_module.reset();
        disconnectClient();
    }

    // The module holds a pointer to these settings, so they are declared first and destroyed last.
    TKSGlobalSettings m_settings;
    std::unique_ptr<TdmRescardClient> m_module;
};

// Every way of charging and adjusting: the totals a reservation shows before its save are those the
// database gives the same reservation when it reaches it without them.
TEST_F(ReservationComputedTotalsTest, AnUnsavedReservationsTotalsAreThoseTheDatabaseWorksOut)
{
    // Values follow the order of Pricing: four amounts, then basis, duration, units, travelers,
    // adjustment type and adjustment. "per night" is thus basis 1 with a duration of 3.
    const Pricing cases[] = {
        {"once", 50000, 5000, 4000, 0, 0, 0, 0, 0, 0, 0},
        {"per night", 12000, 1500, 1000, 250, 1, 3, 0, 0, 0, 0},
        {"per unit", 3000, 0, 300, 0, 2, 0, 4, 0, 0, 0},
        {"per traveler with a markup", 40000, 2500, 0, 100, 3, 0, 0, 2, 1, 1500},
        {"per traveler with a discount", 40000, 2500, 0, 100, 3, 0, 0, 2, 2, 1500},
        {"per traveler, none travel", 40000, 2500, 0, 0, 3, 0, 0, 0, 0, 0},
        {"an unknown charge counts once", 700, 70, 7, 0, 9, 5, 5, 5, 0, 0},
    };
    const qint64 rescardNo = m_module->NewResCard();
    // The same dataset object is used before the save and after the reload, so this reference
    // stays in use throughout.
    DataSet &res = m_module->cdsResvtn();
    QList<QStringList> shown;
    for (const Pricing &p : cases) {
        // One reservation as the editor writes it, one that leaves the totals to the database.
        for (const bool filled : {true, false}) {
            res.append();
            price(res, p);
            res.fieldByName(QStringLiteral("CONFIRMATIONNUMBER")).setAsString(QLatin1String(filled ? "E" : "D"));
            if (filled) {
                // Runs after price and before post: it needs the amounts in place and the row
                // still open for writing.
                ReservationComputedTotals::Fill(res);
                shown << computed(res);
            }
            res.post();
        }
    }
    m_module->ApplyUpdates(QStringLiteral("Res Card"));
    ASSERT_EQ(m_module->LoadResCard(rescardNo), rescardNo);
    // Two rows per case. The loop below relies on their coming back in the order they were
    // appended, the filled one first.
    ASSERT_EQ(res.recordCount(), 2 * int(std::size(cases)));
    res.first();
    for (qsizetype i = 0; i < qsizetype(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].name);
        const QStringList stored = computed(res);
        res.next();
        EXPECT_EQ(shown.at(i), stored) << "as it showed, so it is stored";
        EXPECT_EQ(computed(res), stored) << "as the database works it out";
        res.next();
    }
}

// A loaded reservation keeps its stored totals unless its amounts or count change, and totals written by
// hand stay as written.
TEST_F(ReservationComputedTotalsTest, ALoadedReservationIsWorkedOutAgainOnlyWhenItsPricingChanged)
{
    run("insert into RESCARD (RESCARDNO, STATUS, AGENCY_LINKNO) values (30, 0, 1)");
    run("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, SORTNO, RESCONFSTATUS_LINKNO, TOTALBASE, "
        "TOTALTAX, CHARGEDAS, CALCTOTALBASE, CALCTOTALTAX, CALCTOTALCOMM, CALCTOTALGST, CALCTOTALFARE, "
        "CALCTOTALADJUSTMENT, CALCTOTALAFTERADJUST, AGENCY_LINKNO) "
        "values (3001, 30, 1, 2, 10000, 1000, 0, 9999, 999, 0, 0, 10998, 0, 10998, 1)");
    // One hundredth off what the pricing gives (9999 against a base of 10000), so that any
    // recalculation would show.
    const QStringList imported{"9999", "999", "0", "0", "10998", "0", "10998"};
    ASSERT_EQ(m_module->LoadResCard(30), 30);
    DataSet &res = m_module->cdsResvtn();

    res.edit();
    res.fieldByName(QStringLiteral("CONFIRMATIONNUMBER")).setAsString(QStringLiteral("X1"));
    ReservationComputedTotals::Fill(res);
    EXPECT_EQ(computed(res), imported) << "nothing priced changed";

    // A total that differs from its loaded value counts as written by hand, and the new base does
    // not override it.
    setCents(res, "CALCTOTALBASE", 5);
    setCents(res, "TOTALBASE", 20000);
    ReservationComputedTotals::Fill(res);
    EXPECT_EQ(cents(res, "CALCTOTALBASE"), 5) << "a total written by hand stays";
    // Putting the loaded value back ends the hand-written state, so the next Fill may replace it.
    setCents(res, "CALCTOTALBASE", 9999);

    ReservationComputedTotals::Fill(res);
    // The new base is 20000 and the tax goes from the stored 999 to the priced 1000, which makes
    // 21000.
    EXPECT_EQ(computed(res), (QStringList{"20000", "1000", "0", "0", "21000", "0", "21000"}));
    res.post();
}
