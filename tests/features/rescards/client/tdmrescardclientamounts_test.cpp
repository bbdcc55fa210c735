/*
 * Tests how the res card module finds and clears foreign-currency fares, itemized amounts and
 * traveler pricing. Each test starts from the same two-reservation card, in which only the second
 * reservation allows several currencies, and compares what the checks report before and after a
 * clearing call. The traveler and amount data sets show the rows of whichever reservation is
 * current, so the position of the reservation cursor decides what a step reads or writes. Several
 * module calls move that cursor, which is why the tests reposition it so often. The last test also
 * saves and reloads the card.
 */
#include "rescardclientfixture.h"

#include <gtest/gtest.h>

class TdmRescardClientAmountsTest : public RescardClientFixture
{
protected:
    /// A new res card with a reservation in the agency's currency and one in a vendor's currency, each
    /// with two travelers and two itemized amounts; the cursor stands on the first reservation.
    void buildTwoReservations()
    {
        m_module->NewResCard();
        // The keys are read between append and post, so they have to be assigned as soon as the
        // row is appended. Both reservations then link to these same two travelers.
        qint64 travelers[2] = {};
        for (qint64 &traveler : travelers) {
            m_module->cdsResPass().append();
            traveler = number(m_module->cdsResPass(), "RESCARDPASSENGERNO");
            m_module->cdsResPass().post();
        }
        DataSet &res = m_module->cdsResvtn();
        for (const char *multiCurrency : {"N", "Y"}) {
            res.insert();
            setText(res, "ALLOWMULTICURRENCY", QString::fromLatin1(multiCurrency));
            res.post();
            for (int i = 0; i < 2; ++i) {
                DataSet &pass = m_module->cdsResvtnPass();
                pass.append();
                setNumber(pass, "RESCARDPASSENGER_LINKNO", travelers[i]);
                setText(pass, "STARTTICKETNUMBER", "0123456789");
                setText(pass, "FARECODE", "YOW");
                // The amounts differ by traveler: the first gets 100 cents and the second 101. A
                // later expectation of "100", "101" therefore proves both the values and the row
                // order.
                for (const char *amount :
                     {"BASE", "TAX", "COMMISSION", "TAX1AMT", "CLIENTGSTAMT", "VENDORBASE", "HIGHFARE"})
                    setCents(pass, amount, 100 + i);
                for (const char *rate : {"TAX4RATE", "COMMGSTRATE", "VENDORCOMMRATE"})
                    setNumber(pass, rate, 100 + i);
                setText(pass, "FAREREMARKS", "kept");
                pass.post();
                DataSet &amt = m_module->cdsResvtnAmt();
                amt.append();
                setText(amt, "DESCRIPTION", QStringLiteral("Fee %1").arg(i));
                amt.post();
            }
        }
        res.first();
    }

    /// Writes one value into the current reservation (or clears every expanded-fare column with null).
    void setReservation(const char *column, const QVariant &value)
    {
        // Works on the row under the cursor, so the caller must first move to the reservation it
        // means to change.
        DataSet &res = m_module->cdsResvtn();
        res.edit();
        res.fieldByName(QString::fromLatin1(column)).setValue(value);
        res.post();
    }
};

TEST_F(TdmRescardClientAmountsTest, ExpandedFareChecksLookAtMultiCurrencyReservationsOnly)
{
    buildTwoReservations();
    DataSet &res = m_module->cdsResvtn();
    // A negative amount such as -1 and a bare fare code both count as an expanded fare, so the
    // check cannot be a plain "greater than zero".
    const struct
    {
        const char *column;
        QVariant value;
    } fares[] = {
        {"ADJUSTMENTAMT", 150}, {"HIGHFARE", 90000}, {"LOWFARE", -1}, {"FARECODE", "YLOW"},
    };
    for (const auto &fare : fares) {
        SCOPED_TRACE(fare.column);
        // On the agency-currency reservation the fare does not count.
        res.first();
        setReservation(fare.column, fare.value);
        // This is false although the travelers of the multi-currency reservation hold HIGHFARE and
        // FARECODE values: only the reservation's own columns matter here. The walk also returns
        // the cursor to the first reservation, which the later next() relies on.
        EXPECT_FALSE(m_module->HasForeignCurrExpandedFare());
        EXPECT_FALSE(m_module->HasResvtnForCurrExpFare());
        res.next();
        EXPECT_FALSE(m_module->HasResvtnForCurrExpFare());
        setReservation(fare.column, fare.value);
        EXPECT_TRUE(m_module->HasResvtnForCurrExpFare());
        EXPECT_TRUE(m_module->HasForeignCurrExpandedFare());
        EXPECT_EQ(text(res, "ALLOWMULTICURRENCY"), "N") << "the walk ends on the first reservation";

        // Clears both reservations and leaves the cursor past the last row, so each round starts
        // with first() and with no fare left from the round before.
        m_module->ClearResExpandedFare();
        EXPECT_TRUE(res.eof());
        EXPECT_FALSE(m_module->HasForeignCurrExpandedFare());
    }

    // Clearing writes zeros and empties the type and code.
    res.last();
    setReservation("ADJUSTMENTTYPE", 1);
    setReservation("ADJUSTMENTRATE", 500);
    setReservation("FARECODE", "Y");
    m_module->ClearResvtnExpandedFare();
    EXPECT_TRUE(isNull(res, "ADJUSTMENTTYPE"));
    EXPECT_TRUE(isNull(res, "FARECODE"));
    // The amounts must be zero and not null, unlike the type and code above, so both conditions
    // are checked.
    for (const char *zero : {"ADJUSTMENTAMT", "ADJUSTMENTRATE", "HIGHFARE", "LOWFARE"}) {
        EXPECT_FALSE(isNull(res, zero)) << zero;
        EXPECT_EQ(number(res, zero), 0) << zero;
    }

    // The travelers' expanded fare is cleared on the current reservation only.
    m_module->ClearPassengerExpandedFare();
    EXPECT_EQ(centsColumn(m_module->cdsResvtnPass(), "HIGHFARE"), (QStringList{"0", "0"}));
    EXPECT_EQ(column(m_module->cdsResvtnPass(), "FARECODE"), (QStringList{"", ""}));
    res.first();
    EXPECT_EQ(centsColumn(m_module->cdsResvtnPass(), "HIGHFARE"), (QStringList{"100", "101"}));
    EXPECT_EQ(column(m_module->cdsResvtnPass(), "FARECODE"), (QStringList{"YOW", "YOW"}));
}

TEST_F(TdmRescardClientAmountsTest, ItemizationAndTravelerPricingChecksFollowTheMultiCurrencyReservation)
{
    buildTwoReservations();
    DataSet &res = m_module->cdsResvtn();
    DataSet &pass = m_module->cdsResvtnPass();
    EXPECT_TRUE(m_module->HasForeignCurrItemization());
    EXPECT_TRUE(m_module->HasForeignCurrPassPricing());
    EXPECT_EQ(text(res, "ALLOWMULTICURRENCY"), "N") << "the walk ends on the first reservation";

    // Only BASE, CLIENTGSTAMT, COMMGSTAMT, TAX and COMMISSION count as traveler amounts.
    res.last();
    m_module->ClearARCFields();
    EXPECT_FALSE(m_module->HasResPassengerAmounts());
    for (const char *amount : {"BASE", "CLIENTGSTAMT", "COMMGSTAMT", "TAX", "COMMISSION", "TAX1AMT"}) {
        SCOPED_TRACE(amount);
        // The foreign-currency check walks the reservations and ends on the first, so both cursors
        // are set again before each write.
        res.last();
        pass.last();
        pass.edit();
        setNumber(pass, amount, -5);
        pass.post();
        const bool counts = QLatin1String(amount) != QLatin1String("TAX1AMT");
        // This has to run before the walking check below, because it looks at the current
        // reservation. Afterwards the cursor would stand on the first reservation, whose travelers
        // still have amounts, and TAX1AMT would wrongly appear to count.
        EXPECT_EQ(m_module->HasResPassengerAmounts(), counts);
        EXPECT_EQ(m_module->HasForeignCurrPassPricing(), counts);
        res.last();
        pass.last();
        pass.edit();
        // Zero is treated as no amount. If it counted, the final TAX1AMT round could not expect
        // false after five columns have been set back to zero.
        setNumber(pass, amount, 0);
        pass.post();
    }

    // The agency-currency reservation's amounts never count as foreign.
    res.last();
    m_module->ClearResvtnItemizeAmounts();
    EXPECT_TRUE(m_module->cdsResvtnAmt().isEmpty());
    EXPECT_FALSE(m_module->HasForeignCurrItemization());
    res.first();
    EXPECT_EQ(m_module->cdsResvtnAmt().recordCount(), 2);
    EXPECT_TRUE(m_module->HasResPassengerAmounts());
}

TEST_F(TdmRescardClientAmountsTest, ClearingItemizedAndTravelerAmountsOfEveryReservationIsSaved)
{
    buildTwoReservations();
    const qint64 key = m_module->RescardNo();
    m_module->ClearResItemizePassAmounts();
    // Saving and loading again makes the checks below read stored values and not the rows still in
    // memory.
    m_module->ApplyUpdates(QStringLiteral("Res Card"));
    ASSERT_EQ(m_module->LoadResCard(key), key);

    // These columns become null, not zero. ENDTICKETNUMBER, TAXPERCENT and COMMPERCENT were never
    // filled, so for them the check shows that clearing writes no value.
    static const char *const emptied[] = {
        "STARTTICKETNUMBER", "ENDTICKETNUMBER", "BASE",       "TAX",         "TAXPERCENT", "COMMISSION",
        "COMMPERCENT",       "TAX1AMT",         "TAX4RATE",   "CLIENTGSTAMT", "COMMGSTRATE", "VENDORBASE",
        "VENDORCOMMRATE"};
    DataSet &res = m_module->cdsResvtn();
    DataSet &pass = m_module->cdsResvtnPass();
    ASSERT_EQ(res.recordCount(), 2);
    for (res.first(); !res.eof(); res.next()) {
        SCOPED_TRACE(text(res, "ALLOWMULTICURRENCY").toStdString());
        EXPECT_TRUE(m_module->cdsResvtnAmt().isEmpty());
        ASSERT_EQ(pass.recordCount(), 2) << "the travelers stay on the reservation";
        for (pass.first(); !pass.eof(); pass.next()) {
            for (const char *column : emptied)
                EXPECT_TRUE(isNull(pass, column)) << column;
            // What is not a ticket or an amount is left alone.
            EXPECT_EQ(text(pass, "FAREREMARKS"), "kept");
            EXPECT_EQ(text(pass, "FARECODE"), "YOW");
        }
    }
    // Counts the whole table, so itemized rows that had lost their reservation would be noticed
    // too.
    EXPECT_EQ(value("select count(*) from RESCARDAMOUNT").toLongLong(), 0);
}
