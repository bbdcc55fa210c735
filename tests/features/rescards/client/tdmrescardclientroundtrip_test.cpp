/*
 * Builds a res card through TdmRescardClient and checks that its contents survive saving,
 * reloading and a return to a save point. The datasets form a tree: the child datasets show the
 * rows of the current reservation or provider, so a parent row has to be posted and current before
 * its children are added or read. Two of the tests turn the whole tree into a list of text lines
 * and compare the lists from before and after an operation. The remaining one writes very large
 * amounts and reads them back both with SQL and through the module.
 */
#include "rescardclientfixture.h"

#include <gtest/gtest.h>

#include <QHash>

// The values written differ by reservation, traveler and row number, so a row that lands under the
// wrong parent or in the wrong order changes the text that the tests compare.
class TdmRescardClientRoundTripTest : public RescardClientFixture
{
protected:
    /// Builds a res card through the module: 3 travelers, 4 reservations (every traveler on each, with
    /// pricing), 2 itemized amounts each, a provider with 2 segments and 2 of the travelers.
    void build()
    {
        // All edits go through the module's own datasets, so links and sort numbers that are not
        // set here have to come from the module.
        TdmRescardClient &rc = *m_module;
        rc.NewResCard();
        setText(rc.GetMainQueryDataset(), "TRIPTITLE", "Iberia");
        const char *const travelers[][3] = {{"SMITH", "ANN", "Adult"}, {"SMITH", "BEN", "Child"}, {"LEE", "KIM", "Adult"}};
        for (const auto &t : travelers) {
            rc.cdsResPass().append();
            setText(rc.cdsResPass(), "PASSLASTNAME", QString::fromLatin1(t[0]));
            setText(rc.cdsResPass(), "PASSFIRSTNAME", QString::fromLatin1(t[1]));
            setText(rc.cdsResPass(), "PASSNAME", QStringLiteral("%1/%2").arg(QLatin1String(t[0]), QLatin1String(t[1])));
            setText(rc.cdsResPass(), "PASSTYPE", QString::fromLatin1(t[2]));
            rc.cdsResPass().post();
        }
        const char *const cities[][2] = {{"YYZ", "MAD"}, {"MAD", "LIS"}, {"LIS", "OPO"}, {"OPO", "YYZ"}};
        // The children below attach to whichever reservation is current, so each pass finishes one
        // reservation completely before the next append moves the cursor.
        for (int r = 0; r < 4; ++r) {
            DataSet &res = rc.cdsResvtn();
            res.append();
            setText(res, "CONFIRMATIONNUMBER", QStringLiteral("CONF%1").arg(r));
            setCents(res, "TOTALBASE", 10000 * (r + 1));
            // The first three reservations get status 2 and the last gets 1, so the comparison
            // also covers a reservation whose status differs from the rest.
            setNumber(res, "RESCONFSTATUS_LINKNO", r == 3 ? 1 : 2);
            res.fieldByName("STARTDATE").setAsDateTime(QDateTime(QDate(2027, 9, 1 + r), QTime(10, 15)));
            res.post();
            // Creates a row for each of the three travelers on the reservation just posted; the
            // loop below finds those rows and edits them instead of adding its own.
            rc.DefaultReservationPassengers();
            DataSet &pass = rc.cdsResvtnPass();
            int i = 0;
            for (pass.first(); !pass.eof(); pass.next(), ++i) {
                pass.edit();
                // The base identifies both reservation and traveler: for r = 2 and i = 1 it is
                // 1000 * 3 + 1 = 3001 cents, and the ticket number below ends in 21.
                setCents(pass, "BASE", 1000 * (r + 1) + i);
                setCents(pass, "TAX", 130 + i);
                setText(pass, "STARTTICKETNUMBER", QStringLiteral("01234567%1%2").arg(r).arg(i));
                pass.post();
            }
            for (int a = 0; a < 2; ++a) {
                // The raw value has four decimals: 125050 is 12.505 and 125051 is 12.5051. The two
                // amounts of a reservation differ only in the last decimal, so rounding to cents
                // on the way to the database would show up in the comparison.
                rc.cdsResvtnAmt().append();
                setText(rc.cdsResvtnAmt(), "DESCRIPTION", QStringLiteral("Fee %1.%2").arg(r).arg(a));
                // Itemized amounts are per-unit currency amounts with decimals.
                rc.cdsResvtnAmt().fieldByName("BASE").setAsCurrency(Currency::fromRaw(125050 + a));
                setNumber(rc.cdsResvtnAmt(), "QTY", 100 * (a + 1));
                rc.cdsResvtnAmt().post();
            }
            rc.cdsResvtnProv().append();
            setText(rc.cdsResvtnProv(), "SERVICEPROVIDERNAME", QStringLiteral("Carrier %1").arg(r));
            rc.cdsResvtnProv().post();
            // Both entries of a pair are start cities, one for each segment. Reservation 0
            // therefore gets a segment starting in YYZ and another starting in MAD, not one
            // segment between the two.
            for (const char *city : cities[r]) {
                rc.cdsProvItin().append();
                setText(rc.cdsProvItin(), "STARTCITY", QString::fromLatin1(city));
                rc.cdsProvItin().post();
            }
            // The link needs the number of the current traveler row, so this cursor is stepped
            // along with p. It stops after two of the three travelers, which makes the provider's
            // list differ from the reservation's.
            DataSet &travelersOf = rc.cdsResPass();
            travelersOf.first();
            for (int p = 0; p < 2; ++p, travelersOf.next()) {
                rc.cdsProvPass().append();
                setNumber(rc.cdsProvPass(), "RESCARDPASSENGER_LINKNO", number(travelersOf, "RESCARDPASSENGERNO"));
                // Seats run from 10A and 10B on the first reservation to 13A and 13B on the last.
                setText(rc.cdsProvPass(), "SEATNO", QStringLiteral("%1%2").arg(10 + r).arg(QChar(u'A' + p)));
                rc.cdsProvPass().post();
            }
        }
    }

    /// Calls `action` on every row of `dataSet` from the first.
    template <typename Action>
    static void eachRow(DataSet &dataSet, Action action)
    {
        // Leaves the cursor past the last row, so a caller that needs a current row afterwards has
        // to position it again. The action may walk child datasets but must not move this one, or
        // rows would be skipped or repeated.
        for (dataSet.first(); !dataSet.eof(); dataSet.next())
            action(dataSet);
    }

    /// Everything the res card holds, by value: keys left out, links shown as the traveler's name.
    QStringList snapshot()
    {
        TdmRescardClient &rc = *m_module;
        // Filled from the travelers before any reservation is read, because the passenger and seat
        // lines below turn their link numbers into names with it.
        QHash<qint64, QString> names;
        QStringList lines{QStringLiteral("title %1").arg(text(rc.GetMainQueryDataset(), "TRIPTITLE"))};
        eachRow(rc.cdsResPass(), [&](DataSet &traveler) {
            names.insert(number(traveler, "RESCARDPASSENGERNO"), text(traveler, "PASSNAME"));
            lines << QStringLiteral("traveler %1 %2").arg(text(traveler, "PASSNAME"), text(traveler, "PASSTYPE"));
        });
        // The nested walks list the children of the reservation the outer walk stands on. Moving
        // the inner walks out of this one would give the children of a single reservation.
        eachRow(rc.cdsResvtn(), [&](DataSet &res) {
            lines << QStringLiteral("reservation %1 sort %2 base %3 status %4 start %5")
                         .arg(text(res, "CONFIRMATIONNUMBER"))
                         .arg(number(res, "SORTNO"))
                         .arg(cents(res, "TOTALBASE"))
                         .arg(number(res, "RESCONFSTATUS_LINKNO"))
                         .arg(res.fieldByName("STARTDATE").asDateTime().toString(Qt::ISODate));
            eachRow(rc.cdsResvtnPass(), [&](DataSet &pass) {
                // A link that matches no traveler prints as "?", which makes a broken link visible
                // in the text instead of failing here.
                lines << QStringLiteral("  on it %1 base %2 tax %3 ticket %4")
                             .arg(names.value(number(pass, "RESCARDPASSENGER_LINKNO"), "?"))
                             .arg(cents(pass, "BASE"))
                             .arg(cents(pass, "TAX"))
                             .arg(text(pass, "STARTTICKETNUMBER"));
            });
            eachRow(rc.cdsResvtnAmt(), [&](DataSet &amt) {
                lines << QStringLiteral("  amount %1 base %2 qty %3 sort %4")
                             .arg(text(amt, "DESCRIPTION"), amt.fieldByName("BASE").asCurrency().toString())
                             .arg(number(amt, "QTY"))
                             .arg(number(amt, "SORTNO"));
            });
            eachRow(rc.cdsResvtnProv(), [&](DataSet &prov) {
                lines << QStringLiteral("  provider %1 sort %2").arg(text(prov, "SERVICEPROVIDERNAME")).arg(number(prov, "SORTNO"));
                // Segments and seats belong to the current provider, so they are read inside the
                // provider walk, one level deeper than the amounts.
                eachRow(rc.cdsProvItin(), [&](DataSet &itin) {
                    lines << QStringLiteral("    segment %1 sort %2").arg(text(itin, "STARTCITY")).arg(number(itin, "SORTNO"));
                });
                eachRow(rc.cdsProvPass(), [&](DataSet &seat) {
                    lines << QStringLiteral("    seat %1 %2")
                                 .arg(names.value(number(seat, "RESCARDPASSENGER_LINKNO"), "?"), text(seat, "SEATNO"));
                });
            });
        });
        return lines;
    }
};

TEST_F(TdmRescardClientRoundTripTest, AResCardBuiltThroughTheModuleIsSavedAndReloadedEqual)
{
    build();
    TdmRescardClient &rc = *m_module;
    // Every child cursor starts on its first row for the snapshot.
    rc.cdsResvtn().first();
    const QStringList built = snapshot();
    // That is 1 title, 3 travelers and 4 * 11 lines for the reservations, 48 in all. Without this
    // check, two equally incomplete snapshots would still compare equal.
    ASSERT_EQ(built.size(), 1 + 3 + 4 * (1 + 3 + 2 + 1 + 2 + 2));
    EXPECT_FALSE(built.join(u'\n').contains(u'?')) << "every link names a traveler";

    // Read before saving and used to load afterwards, so the res card's own number must stay the
    // same through the save.
    const qint64 key = rc.RescardNo();
    rc.ApplyUpdates(QStringLiteral("Res Card"));
    ASSERT_EQ(rc.LoadResCard(key), key);
    EXPECT_EQ(snapshot(), built);
    // Counts in the database itself, through both joins: 4 reservations with one provider of 2
    // segments each give 8. A segment saved with a link to a number that no stored provider has
    // would drop out of the count.
    EXPECT_EQ(value(QStringLiteral("select count(*) from RESCARDSEGMENT s join RESCARDPROVIDER p on p.PROVIDERNO = "
                                   "s.PROVIDER_LINKNO join RESCARDRESERVATION r on r.RESERVATIONNO = "
                                   "p.RESERVATION_LINKNO where r.RESCARD_LINKNO = %1")
                        .arg(key))
                  .toLongLong(),
              8);
}

TEST_F(TdmRescardClientRoundTripTest, RestoringTheSavePointDropsOnlyTheEditsMadeAfterIt)
{
    build();
    TdmRescardClient &rc = *m_module;
    const qint64 key = rc.RescardNo();
    rc.ApplyUpdates(QStringLiteral("Res Card"));
    // Starts the edits from stored rows, so the later save has to handle changes to existing rows
    // as well as added and deleted ones.
    rc.LoadResCard(key);
    DataSet &res = rc.cdsResvtn();

    // Before the point: a changed confirmation and a traveler's base.
    res.first();
    // These edits are still unsaved when the point is taken. Restoring must keep them as pending
    // changes, since the save at the end has to write them.
    res.edit();
    setText(res, "CONFIRMATIONNUMBER", "KEPT");
    res.post();
    rc.cdsResvtnPass().first();
    rc.cdsResvtnPass().edit();
    setCents(rc.cdsResvtnPass(), "BASE", 777);
    rc.cdsResvtnPass().post();
    // Taking the snapshot leaves the reservation cursor at the end, which is why the test
    // positions it again before each step that depends on a particular row.
    res.first();
    const QStringList atPoint = snapshot();
    rc.UpdateResvnSavePointBeforeAddInsurance();

    // After it: an insurance reservation with a traveler and an amount, a changed reservation, a deleted
    // amount and a moved segment.
    res.append();
    setText(res, "CONFIRMATIONNUMBER", "INSURANCE");
    res.post();
    rc.DefaultReservationPassengers();
    rc.cdsResvtnAmt().append();
    rc.cdsResvtnAmt().post();
    // Confirms that the new reservation can be found by its number before the restore has to
    // remove it.
    ASSERT_TRUE(rc.ScrollToReservation(number(res, "RESERVATIONNO")));
    // Moves to the second reservation, which existed at the point, so the restore is also tested
    // on a changed row and not just on an added one.
    res.first();
    res.next();
    res.edit();
    setText(res, "CONFIRMATIONNUMBER", "DROPPED");
    res.post();
    rc.cdsResvtnAmt().first();
    rc.cdsResvtnAmt().deleteRow();
    // Moving up needs a segment above the current one, so the second of the two is chosen.
    rc.cdsProvItin().last();
    ASSERT_TRUE(rc.MoveUpSegment());
    // Proves that the edits did change the contents; otherwise the comparison after the restore
    // could pass without anything having been undone.
    ASSERT_NE(snapshot(), atPoint);

    rc.RestoreResvnSavePointBeforeAddInsurance();
    res.first();
    EXPECT_EQ(snapshot(), atPoint);

    // What is saved is the state at the point.
    rc.ApplyUpdates(QStringLiteral("Res Card"));
    rc.LoadResCard(key);
    EXPECT_EQ(snapshot(), atPoint);
}

TEST_F(TdmRescardClientRoundTripTest, ProviderAmountsBeyondTwentyOneMillionAreStoredAsHundredths)
{
    TdmRescardClient &rc = *m_module;
    rc.NewResCard();
    rc.cdsResPass().append();
    setText(rc.cdsResPass(), "PASSNAME", QStringLiteral("SMITH/ANN"));
    rc.cdsResPass().post();
    rc.cdsResvtn().append();
    rc.cdsResvtn().post();
    // A signed 32-bit integer ends at 2,147,483,647, which is 21,474,836.47 in hundredths, so this
    // value fits only if each step handles 64 bits. The fields below add 0 to 3 to it, so that a
    // mix-up between columns is noticed too.
    constexpr qint64 thirtyMillion = 3'000'000'000; // 30,000,000.00
    rc.cdsResvtnProv().append();
    setCents(rc.cdsResvtnProv(), "DEDUCTIBLES", thirtyMillion);
    setCents(rc.cdsResvtnProv(), "MAXCOVEREGE", thirtyMillion + 1);
    rc.cdsResvtnProv().post();
    rc.cdsProvItin().append();
    setCents(rc.cdsProvItin(), "SEGMENTFARE", thirtyMillion + 2);
    rc.cdsProvItin().post();
    rc.cdsProvPass().append();
    setNumber(rc.cdsProvPass(), "RESCARDPASSENGER_LINKNO", number(rc.cdsResPass(), "RESCARDPASSENGERNO"));
    setCents(rc.cdsProvPass(), "SEGMENTFARE", thirtyMillion + 3);
    rc.cdsProvPass().post();

    const qint64 key = rc.RescardNo();
    rc.ApplyUpdates(QStringLiteral("Res Card"));
    // One provider with one segment and one traveler makes the joins return a single row. Joining
    // the four columns as text compares the stored digits exactly, before the module converts
    // anything.
    const QString stored = value(QStringLiteral(
                                     "select p.DEDUCTIBLES || ' ' || p.MAXCOVEREGE || ' ' || s.SEGMENTFARE || ' ' || "
                                     "pp.SEGMENTFARE from RESCARDPROVIDER p join RESCARDRESERVATION r on "
                                     "r.RESERVATIONNO = p.RESERVATION_LINKNO join RESCARDSEGMENT s on "
                                     "s.PROVIDER_LINKNO = p.PROVIDERNO join RESPROVPASSENGERS pp on "
                                     "pp.PROVIDER_LINKNO = p.PROVIDERNO where r.RESCARD_LINKNO = %1")
                                     .arg(key))
                               .toString();
    EXPECT_EQ(stored, QStringLiteral("3000000000 3000000001 3000000002 3000000003"));

    // The SQL check covers writing; loading again covers the way back into the datasets.
    ASSERT_EQ(rc.LoadResCard(key), key);
    EXPECT_EQ(cents(rc.cdsResvtnProv(), "DEDUCTIBLES"), thirtyMillion);
    EXPECT_EQ(cents(rc.cdsResvtnProv(), "MAXCOVEREGE"), thirtyMillion + 1);
    EXPECT_EQ(cents(rc.cdsProvItin(), "SEGMENTFARE"), thirtyMillion + 2);
    EXPECT_EQ(cents(rc.cdsProvPass(), "SEGMENTFARE"), thirtyMillion + 3);
}
