/*
 * Tests the client data module for res cards: creating, loading, editing and saving a card, and
 * the figures worked out from its rows. The rows form a tree, with travelers and reservations
 * under the card, amounts and providers under a reservation, and segments under a provider.
 * Inserts and reads go to the children of the row each parent dataset stands on, so the tests
 * place the cursors first. Most tests change the loaded datasets in memory, while the new card
 * test also applies them and loads them back. The second fixture derives from the first and adds
 * rows and helpers for the currency totals.
 */
#include "features/rescards/client/tdmrescardclient.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/velorsettingssource.h"

#include "client/clientmodulefixture.h"
#include "fieldreads.h"
#include "common/failureof.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const qint64 Agency = 1;

/// Agency settings with a fixed agency currency.
class FixedSettings : public VelorSettingsSource
{
public:
    // The currency is fixed at construction, and the values are handed out by reference, so this
    // object has to outlive its readers.
    explicit FixedSettings(const QString &currency) { m_values.agencyCurrCode = currency; }
    const VelorSettingsValues &velorSettingsValues() const override { return m_values; }

private:
    VelorSettingsValues m_values;
};

// Writes to the current row, which must already be in insert or edit state; the callers post it
// afterwards.
void setNumber(DataSet &dataSet, const char *name, qint64 value)
{
    dataSet.fieldByName(QString::fromLatin1(name)).setAsLargeInt(value);
}

void setText(DataSet &dataSet, const char *name, const QString &value)
{
    dataSet.fieldByName(QString::fromLatin1(name)).setAsString(value);
}

} // namespace

// Each test starts from emptied tables, a new connection and a new module. No card is loaded here;
// a test calls loadSeeded, LoadResCard or NewResCard itself.
class TdmRescardClientTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // The tests reuse fixed keys such as 10 and 1001, so rows left by an earlier test have to
        // be gone before the next seeding.
        for (const char *table : {"CHANGELOG", "RESCARD", "ATTACHMENT", "RESCARDRESERVATION", "RESCARDMOREFIELD"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        connectClient(Agency);
        m_settingsSource = std::make_unique<FixedSettings>(QStringLiteral("CAD"));
        // The settings keep a plain pointer to the source, which the fixture owns. It is set
        // before the module is given the settings.
        m_settings.dmVelorSettings = m_settingsSource.get();
        m_module = CreateClientDM<TdmRescardClient>(m_manager.get());
        m_module->SetGlobalSettings(&m_settings);
    }

    void TearDown() override
    {
        // The module goes first, while the connection and the settings it was given still exist.
        m_module.reset();
        disconnectClient();
    }

    /// Res card 10: reservations 1001 to 1003 (sort numbers 3, 7, 5); reservation 1001 has providers 1101
    /// (sort 2) and 1102 (sort 4); provider 1101 has segments 1201 to 1203 (sort 1 to 3).
    static void seedRescard()
    {
        run("insert into RESCARD (RESCARDNO, TRIPTITLE, STATUS, AGENCY_LINKNO) values (10, 'Lisbon', 0, 1)");
        // Key order and sort order differ: by sort number the reservations read 1001, 1003, 1002.
        // Tests that compare whole columns depend on this.
        for (const auto &[key, sortNo] : {std::pair{1001, 3}, {1002, 7}, {1003, 5}})
            run(QStringLiteral("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, SORTNO, "
                               "RESCONFSTATUS_LINKNO, AGENCY_LINKNO) values (%1, 10, %2, 2, 1)")
                    .arg(key)
                    .arg(sortNo));
        for (const auto &[key, sortNo] : {std::pair{1101, 2}, {1102, 4}})
            run(QStringLiteral("insert into RESCARDPROVIDER (PROVIDERNO, RESERVATION_LINKNO, SORTNO, AGENCY_LINKNO) "
                               "values (%1, 1001, %2, 1)")
                    .arg(key)
                    .arg(sortNo));
        for (const auto &[key, sortNo, from] : {std::tuple{1201, 1, "YYZ"}, {1202, 2, "LHR"}, {1203, 3, "CDG"}})
            run(QStringLiteral("insert into RESCARDSEGMENT (RESCARDSEGMENTNO, PROVIDER_LINKNO, SORTNO, STARTCITY, "
                               "AGENCY_LINKNO) values (%1, 1101, %2, '%3', 1)")
                    .arg(key)
                    .arg(sortNo)
                    .arg(QLatin1String(from)));
    }

    /// Loads res card 10 and stands on its first provider (reservation 1001).
    void loadSeeded()
    {
        seedRescard();
        // An ASSERT in a helper leaves only the helper, so a failure here is reported but the
        // calling test still goes on.
        ASSERT_EQ(m_module->LoadResCard(10), 10);
        ASSERT_EQ(number(m_module->cdsResvtn(), "RESERVATIONNO"), 1001);
        ASSERT_EQ(number(m_module->cdsResvtnProv(), "PROVIDERNO"), 1101);
    }

    // Members are destroyed in reverse order of declaration, so the module is declared last in
    // order to go before the settings and their source.
    std::unique_ptr<FixedSettings> m_settingsSource;
    TKSGlobalSettings m_settings;
    std::unique_ptr<TdmRescardClient> m_module;
};

// ---------------------------------------------------------------------------
// New res cards and the defaults of inserted rows

TEST_F(TdmRescardClientTest, ANewResCardWithItsDefaultsIsSavedAndReloadsWithEveryChild)
{
    TdmRescardClient &rc = *m_module;
    // The key is positive and known before anything is saved, which lets the child rows link to it
    // at once.
    const qint64 key = rc.NewResCard();
    ASSERT_GT(key, 0);
    DataSet &main = rc.GetMainQueryDataset();
    EXPECT_EQ(main.state(), DataSetState::Insert);
    EXPECT_EQ(rc.RescardNo(), key);
    EXPECT_EQ(number(main, "STATUS"), 0);
    for (const char *flag : {"USEPROFBILLTO", "USEPROFSHIPTO", "ALLOWTRACKFOREIGNCURR"})
        EXPECT_EQ(text(main, flag), "N") << flag;
    EXPECT_TRUE(main.fieldByName("CREATEDATE").isNull()) << "its create date is the server's";
    // A new card starts with save point 0, whereas -1 is what remains after a restore has used the
    // point up.
    EXPECT_EQ(rc.ResvnSavePointBeforeAddInsurance(), 0);

    rc.cdsResPass().insert();
    // Child rows get negative keys while unsaved. They serve as links between the new rows until
    // the save, and after the reload the reservation's key is positive.
    EXPECT_LT(number(rc.cdsResPass(), "RESCARDPASSENGERNO"), 0);
    EXPECT_EQ(number(rc.cdsResPass(), "RESCARD_LINKNO"), key);
    // Kept because the reservation's and the provider's traveler rows below both refer to this
    // traveler by its temporary key.
    const qint64 travelerKey = number(rc.cdsResPass(), "RESCARDPASSENGERNO");
    setText(rc.cdsResPass(), "PASSNAME", "SMITH/ANN");
    rc.cdsResPass().post();
    for (DataSet *own : {&rc.cdsDest(), &rc.cdsMoreField()}) {
        own->insert();
        EXPECT_EQ(number(*own, "RESCARD_LINKNO"), key) << own->name().toStdString();
        setText(*own, own == &rc.cdsDest() ? "DESTINATION" : "FIELDVALUE", "Portugal");
        own->post();
    }
    // This row is inserted to look at its defaults and then cancelled, so no attachment is part of
    // the save.
    rc.cdsAttach().insert();
    EXPECT_LT(number(rc.cdsAttach(), "ATTACHNO"), 0);
    EXPECT_EQ(number(rc.cdsAttach(), "AGENCY_LINKNO"), Agency);
    rc.cdsAttach().cancel();

    DataSet &res = rc.cdsResvtn();
    res.insert();
    const qint64 reservationKey = number(res, "RESERVATIONNO");
    EXPECT_LT(reservationKey, 0);
    EXPECT_EQ(number(res, "RESCARD_LINKNO"), key);
    EXPECT_EQ(number(res, "RESCONFSTATUS_LINKNO"), 2);
    EXPECT_EQ(text(res, "TIDEWIRECREATED"), "N");
    EXPECT_EQ(text(res, "CCDATAMASKED"), "N");
    // -1 is stored as an ordinary value rather than null, and the reload below expects it back
    // unchanged.
    EXPECT_EQ(number(res, "TRAVELCATEGORY_LINKNO"), -1);
    // The card has no reservations yet, so the highest sort number is 0 and the first row gets 1.
    EXPECT_EQ(number(res, "SORTNO"), 1);
    setText(res, "CONFIRMATIONNUMBER", "AIR1");
    res.post();

    rc.cdsResvtnPass().insert();
    EXPECT_EQ(number(rc.cdsResvtnPass(), "RESERVATION_LINKNO"), reservationKey);
    setNumber(rc.cdsResvtnPass(), "RESCARDPASSENGER_LINKNO", travelerKey);
    setCents(rc.cdsResvtnPass(), "BASE", 12345);
    rc.cdsResvtnPass().post();
    rc.cdsResvtnAmt().insert();
    EXPECT_EQ(number(rc.cdsResvtnAmt(), "RESERVATION_LINKNO"), reservationKey);
    EXPECT_EQ(text(rc.cdsResvtnAmt(), "PRINTREMONINV"), "N");
    EXPECT_EQ(number(rc.cdsResvtnAmt(), "SORTNO"), 1);
    setText(rc.cdsResvtnAmt(), "DESCRIPTION", "Fee");
    rc.cdsResvtnAmt().post();
    rc.cdsResvtnMF().insert();
    EXPECT_EQ(number(rc.cdsResvtnMF(), "RESERVATION_LINKNO"), reservationKey);
    setText(rc.cdsResvtnMF(), "FIELDVALUE", "Aisle");
    rc.cdsResvtnMF().post();

    DataSet &prov = rc.cdsResvtnProv();
    // The provider goes under the reservation just posted, on which the reservation cursor still
    // stands.
    prov.insert();
    const qint64 providerKey = number(prov, "PROVIDERNO");
    EXPECT_EQ(number(prov, "RESERVATION_LINKNO"), reservationKey);
    // The default is the text "0" rather than an empty field, and it survives the save. The
    // itinerary text has to leave it out.
    EXPECT_EQ(text(prov, "DEPARTCITYCODE"), "0");
    EXPECT_EQ(text(prov, "PRINTPROVADDR"), "N");
    EXPECT_EQ(text(prov, "SORTITINBYDATE"), "N");
    EXPECT_EQ(cents(prov, "BASE"), 0);
    EXPECT_FALSE(prov.fieldByName("TAX").isNull());
    EXPECT_EQ(number(prov, "SORTNO"), 1);
    setText(prov, "SERVICEPROVIDERNAME", "Sky Air");
    prov.post();
    for (const char *city : {"YYZ", "LHR"}) {
        rc.cdsProvItin().insert();
        EXPECT_EQ(number(rc.cdsProvItin(), "PROVIDER_LINKNO"), providerKey);
        setText(rc.cdsProvItin(), "STARTCITY", QString::fromLatin1(city));
        rc.cdsProvItin().post();
    }
    // Segments are numbered as they are inserted, 1 for YYZ and 2 for LHR, so the reload can show
    // them in the same order.
    EXPECT_EQ(column(rc.cdsProvItin(), "SORTNO"), (QStringList{"1", "2"}));
    rc.cdsProvPass().insert();
    EXPECT_EQ(number(rc.cdsProvPass(), "PROVIDER_LINKNO"), providerKey);
    setNumber(rc.cdsProvPass(), "RESCARDPASSENGER_LINKNO", travelerKey);
    setText(rc.cdsProvPass(), "SEATNO", "12A");
    rc.cdsProvPass().post();

    // One call saves the card and the rows posted in all the datasets above.
    rc.ApplyUpdates(QStringLiteral("Res Card"));
    // Asks the database directly, so the check does not depend on what the module still holds in
    // memory.
    EXPECT_EQ(value(QStringLiteral("select count(*) from RESCARD where RESCARDNO = %1 and STATUS = 0 and "
                                   "USEPROFBILLTO = 'N' and ALLOWTRACKFOREIGNCURR = 'N'")
                        .arg(key))
                  .toLongLong(),
              1);

    ASSERT_EQ(rc.LoadResCard(key), key);
    EXPECT_EQ(main.state(), DataSetState::Browse);
    EXPECT_EQ(column(rc.cdsResPass(), "PASSNAME"), QStringList{"SMITH/ANN"});
    EXPECT_EQ(column(rc.cdsDest(), "DESTINATION"), QStringList{"Portugal"});
    ASSERT_EQ(rc.cdsResvtn().recordCount(), 1);
    // The temporary negative key has been replaced by a real one. The child rows checked next are
    // found under it, so their links were changed along with it.
    EXPECT_GT(number(rc.cdsResvtn(), "RESERVATIONNO"), 0);
    EXPECT_EQ(text(rc.cdsResvtn(), "TIDEWIRECREATED"), "N");
    EXPECT_EQ(number(rc.cdsResvtn(), "TRAVELCATEGORY_LINKNO"), -1);
    EXPECT_EQ(centsColumn(rc.cdsResvtnPass(), "BASE"), QStringList{"12345"});
    EXPECT_EQ(column(rc.cdsResvtnAmt(), "DESCRIPTION"), QStringList{"Fee"});
    EXPECT_EQ(column(rc.cdsResvtnMF(), "FIELDVALUE"), QStringList{"Aisle"});
    EXPECT_EQ(column(rc.cdsResvtnProv(), "DEPARTCITYCODE"), QStringList{"0"});
    EXPECT_EQ(column(rc.cdsProvItin(), "STARTCITY"), (QStringList{"YYZ", "LHR"}));
    EXPECT_EQ(column(rc.cdsProvPass(), "SEATNO"), QStringList{"12A"});
    // The counter comes from the two reloaded segments, not from the inserts made before the save.
    EXPECT_EQ(rc.MaxItinerarySortNo(), 2);
    // Every load through the module is logged as a view.
    EXPECT_EQ(value(QStringLiteral("select count(*) from CHANGELOG where LOGACTION = 'View' and RECNO = %1").arg(key))
                  .toLongLong(),
              1);
}

// ---------------------------------------------------------------------------
// Sort numbers

TEST_F(TdmRescardClientTest, SortCountersAreTheMaximaOverTheWholeResCard)
{
    // The maxima are taken over the card and not just under the current rows: 7 belongs to
    // reservation 1002 while the cursor stands on 1001. Without any amount rows the maximum is 0.
    loadSeeded();
    TdmRescardClient &rc = *m_module;
    EXPECT_EQ(rc.MaxReservationSortNo(), 7);
    EXPECT_EQ(rc.MaxProviderSortNo(), 4);
    EXPECT_EQ(rc.MaxItinerarySortNo(), 3);
    EXPECT_EQ(rc.MaxItemizeSortNo(), 0);

    // A new reservation gets the highest number plus one, 7 + 1 = 8, and becomes the current row.
    // The provider inserted next therefore goes under it.
    rc.cdsResvtn().insert();
    EXPECT_EQ(number(rc.cdsResvtn(), "SORTNO"), 8);
    EXPECT_LT(number(rc.cdsResvtn(), "RESERVATIONNO"), 0);
    rc.cdsResvtn().post();
    // A provider and a segment under another reservation still sort after all existing ones.
    rc.cdsResvtnProv().insert();
    EXPECT_EQ(number(rc.cdsResvtnProv(), "SORTNO"), 5);
    rc.cdsResvtnProv().post();
    rc.cdsProvItin().insert();
    EXPECT_EQ(number(rc.cdsProvItin(), "SORTNO"), 4);
    rc.cdsProvItin().post();
    rc.cdsResvtnAmt().insert();
    EXPECT_EQ(number(rc.cdsResvtnAmt(), "SORTNO"), 1);
    rc.cdsResvtnAmt().post();
}

// A move exchanges the SORTNO values of two neighbouring rows, and the dataset then shows them in
// their new order. The functions answer whether a step was made, and a segment move also sets
// ItinerarySorted.
TEST_F(TdmRescardClientTest, MovingARowSwapsItsSortNumberWithItsNeighbours)
{
    loadSeeded();
    TdmRescardClient &rc = *m_module;
    DataSet &itin = rc.cdsProvItin();
    const QString sortOf = QStringLiteral("%1:%2");
    // Walks the segments from first to last and leaves the cursor at the end, so each step below
    // has to place it again.
    auto order = [&] {
        QStringList pairs;
        for (itin.first(); !itin.eof(); itin.next())
            pairs << sortOf.arg(text(itin, "STARTCITY")).arg(number(itin, "SORTNO"));
        return pairs;
    };

    // Right after opening, the cursor is before the first segment: nothing moves up.
    EXPECT_FALSE(rc.MoveUpSegment());
    EXPECT_FALSE(rc.ItinerarySorted);

    itin.first();
    // Now on LHR with number 2. Moving it down exchanges numbers with CDG, which gets 2 while LHR
    // gets 3.
    itin.next();
    EXPECT_TRUE(rc.MoveDownSegment());
    EXPECT_TRUE(rc.ItinerarySorted);
    EXPECT_EQ(order(), (QStringList{"YYZ:1", "CDG:2", "LHR:3"}));

    // The last segment, reached by stepping forward: the step stays put and nothing changes.
    rc.ItinerarySorted = false;
    itin.first();
    itin.next();
    itin.next();
    // Two steps from the first of three rows reach the last one without raising eof, which is the
    // position this case needs.
    ASSERT_FALSE(itin.eof());
    EXPECT_TRUE(rc.MoveDownSegment());
    EXPECT_TRUE(rc.ItinerarySorted);
    EXPECT_EQ(order(), (QStringList{"YYZ:1", "CDG:2", "LHR:3"}));

    // The last row is LHR with 3. Moving it up gives it 2 and CDG 3, which restores the original
    // order.
    itin.last();
    EXPECT_TRUE(rc.MoveUpSegment());
    EXPECT_EQ(order(), (QStringList{"YYZ:1", "LHR:2", "CDG:3"}));

    // Providers: none moves up from the opening position; a lone provider does not move.
    DataSet &prov = rc.cdsResvtnProv();
    EXPECT_FALSE(rc.MoveUpProvider());
    prov.last();
    // Provider 1102 trades its 4 for the 2 of 1101 and so comes first.
    EXPECT_TRUE(rc.MoveUpProvider());
    EXPECT_EQ(column(prov, "PROVIDERNO"), (QStringList{"1102", "1101"}));
    // Reservation 1002 has no seeded providers, so the row inserted next is the lone one.
    ASSERT_TRUE(rc.ScrollToReservation(1002));
    rc.cdsResvtnProv().insert();
    rc.cdsResvtnProv().post();
    EXPECT_FALSE(rc.MoveDownProvider());
}

TEST_F(TdmRescardClientTest, RenumberSortWritesOneTwoThreeInTheCurrentOrder)
{
    loadSeeded();
    DataSet &prov = m_module->cdsResvtnProv();
    // Closes the gaps without reordering: 2 and 4 become 1 and 2. The cursor ends up past the last
    // row, so a caller who needs a current row has to move it again.
    TdmRescardClient::RenumberSort(prov, QStringLiteral("SORTNO"));
    EXPECT_TRUE(prov.eof());
    EXPECT_EQ(column(prov, "PROVIDERNO"), (QStringList{"1101", "1102"}));
    EXPECT_EQ(column(prov, "SORTNO"), (QStringList{"1", "2"}));

    // Renumbering under an index on the sort column itself visits every row once.
    DataSet &res = m_module->cdsResvtn();
    TdmRescardClient::RenumberSort(res, QStringLiteral("SORTNO"));
    EXPECT_EQ(column(res, "RESERVATIONNO"), (QStringList{"1001", "1003", "1002"}));
    // The numbers were 3, 5 and 7 for 1001, 1003 and 1002; no row was skipped or numbered twice.
    EXPECT_EQ(column(res, "SORTNO"), (QStringList{"1", "2", "3"}));
}

TEST_F(TdmRescardClientTest, ScrollToReservationFindsTheNumberOrAnswersFalse)
{
    loadSeeded();
    EXPECT_TRUE(m_module->ScrollToReservation(1003));
    EXPECT_EQ(number(m_module->cdsResvtn(), "RESERVATIONNO"), 1003);
    EXPECT_TRUE(m_module->ScrollToReservation(1003));
    // After a miss the cursor is at the end and not on the earlier reservation, so callers have to
    // look at the answer before using the current row.
    EXPECT_FALSE(m_module->ScrollToReservation(4242));
    EXPECT_TRUE(m_module->cdsResvtn().eof());
}

// ---------------------------------------------------------------------------
// The save point before insurance is added

TEST_F(TdmRescardClientTest, RestoringTheInsuranceSavePointUndoesEveryReservationChangeSince)
{
    loadSeeded();
    TdmRescardClient &rc = *m_module;
    DataSet &res = rc.cdsResvtn();
    // This change is posted before the save point is taken, so the restore has to leave it alone.
    res.edit();
    setText(res, "CONFIRMATIONNUMBER", "KEPT");
    res.post();

    // From here on, the new reservation and its provider are what the restore must take back.
    rc.UpdateResvnSavePointBeforeAddInsurance();
    res.insert();
    setText(res, "CONFIRMATIONNUMBER", "INSURANCE");
    res.post();
    rc.cdsResvtnProv().insert();
    rc.cdsResvtnProv().post();
    ASSERT_EQ(res.recordCount(), 4);

    rc.RestoreResvnSavePointBeforeAddInsurance();
    EXPECT_EQ(res.recordCount(), 3);
    // Reservation 1001 has the lowest sort number and so comes first. The other two were seeded
    // without a confirmation number and read as empty.
    EXPECT_EQ(column(res, "CONFIRMATIONNUMBER"), (QStringList{"KEPT", "", ""}));
    // Restoring uses the point up and leaves -1, so a new point has to be taken before the next
    // restore can go back to one.
    EXPECT_EQ(rc.ResvnSavePointBeforeAddInsurance(), -1);

    // After a reset a restore changes nothing.
    rc.UpdateResvnSavePointBeforeAddInsurance();
    res.insert();
    res.post();
    // Drops the point but keeps the changes made since, so the inserted fourth reservation stays.
    rc.ResetResvnSavePointBeforeAddInsurance();
    rc.RestoreResvnSavePointBeforeAddInsurance();
    EXPECT_EQ(res.recordCount(), 4);

    // Without a point taken since the load, a restore goes back to the res card as loaded.
    rc.LoadResCard(10);
    rc.cdsResvtn().insert();
    rc.cdsResvtn().post();
    rc.RestoreResvnSavePointBeforeAddInsurance();
    EXPECT_EQ(rc.cdsResvtn().recordCount(), 3);
}

TEST_F(TdmRescardClientTest, DeletingTheReservationMarkedForCopyingClearsTheMark)
{
    loadSeeded();
    DataSet &res = m_module->cdsResvtn();
    // The mark is a pair of table and record number in the shared settings, outside the
    // reservation dataset.
    m_settings.CopyTable = TCopyTable::ctResCardReservation;
    m_settings.CopyRecNo = 1003;

    ASSERT_TRUE(m_module->ScrollToReservation(1002));
    // Another reservation is deleted first, to show that the mark is compared by number and not
    // cleared by every delete.
    res.deleteRow();
    EXPECT_EQ(m_settings.CopyTable, TCopyTable::ctResCardReservation);
    EXPECT_EQ(m_settings.CopyRecNo, 1003);

    ASSERT_TRUE(m_module->ScrollToReservation(1003));
    res.deleteRow();
    // Both halves are reset together, so no number of a deleted reservation is left behind in the
    // settings.
    EXPECT_EQ(m_settings.CopyTable, TCopyTable::ctNone);
    EXPECT_EQ(m_settings.CopyRecNo, -1);
}

// ---------------------------------------------------------------------------
// Calls straight to the server module

TEST_F(TdmRescardClientTest, ServerCallsReachTheResCardModule)
{
    // The rows are seeded but no card is loaded. The calls below work by key on the server and do
    // not need the client datasets.
    seedRescard();
    TdmRescardClient &rc = *m_module;
    EXPECT_EQ(rc.GetRescardLinkNoFromReservation(1002), 10);
    // An unknown reservation is answered with -1 and not with an exception, so callers must check
    // for it before using the number as a key.
    EXPECT_EQ(rc.GetRescardLinkNoFromReservation(4242), -1);
    EXPECT_FALSE(rc.IsReservationInvoiced(1002));

    rc.DoDummyRescardUpdate(10);
    EXPECT_EQ(value("select DATECHANGEFLAG from RESCARD where RESCARDNO = 10").toLongLong(), 1);

    rc.DeleteRescard(10);
    EXPECT_EQ(value("select count(*) from RESCARD where RESCARDNO = 10").toLongLong(), 0);
    // Deleting the card takes its reservations along; the client does not delete them separately.
    EXPECT_EQ(value("select count(*) from RESCARDRESERVATION where RESCARD_LINKNO = 10").toLongLong(), 0);

    // Without a connection the calls raise: no fixed value stands in for the server's answer.
    m_manager->Disconnect();
    // The message names the method that was called, so each call is checked with its own text.
    EXPECT_EQ(failureOf<Exception>([&] { rc.GetRescardLinkNoFromReservation(1002); }),
              "TdmRescardClient.GetRescardLinkNoFromReservation: not connected");
    EXPECT_EQ(failureOf<Exception>([&] { rc.IsReservationInvoiced(1002); }),
              "TdmRescardClient.IsReservationInvoiced: not connected");
}

// ---------------------------------------------------------------------------
// Totals and amounts

class TdmRescardClientTotalsTest : public TdmRescardClientTest
{
protected:
    /// Res card 20 in the agency's currency CAD and in EUR; see each test for the figures.
    static void seedCurrencies()
    {
        run("insert into RESCARD (RESCARDNO, STATUS, AGENCY_LINKNO) values (20, 0, 1)");
        // An ordinary reservation in the agency's currency. Its stored total of 10000 is used as
        // it stands, with commission 1000 and commission tax 50.
        run("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, SORTNO, RESCONFSTATUS_LINKNO, "
            "ALLOWMULTICURRENCY, CALCTOTALAFTERADJUST, TOTALCOMMISSION, COMMGSTAMT, AGENCY_LINKNO) "
            "values (2001, 20, 1, 2, 'N', 10000, 1000, 50, 1)");
        // Quoted: its currency gets a row, with nothing in it.
        run("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, SORTNO, RESCONFSTATUS_LINKNO, "
            "ALLOWMULTICURRENCY, VENDORCURRENCY, VENDORBASEAMT, CALCTOTALAFTERADJUST, AGENCY_LINKNO) "
            "values (2002, 20, 2, 1, 'Y', 'EUR', 999, 999, 1)");
        // The one confirmed EUR reservation. Per currency it is priced from its vendor figures for
        // 2 units, while the stored total 1234 counts when currencies are not separated.
        // INVOICEOUTOFKSP puts its total in the invoiced outside column.
        run("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, SORTNO, RESCONFSTATUS_LINKNO, "
            "ALLOWMULTICURRENCY, VENDORCURRENCY, VENDORBASEAMT, VENDORTAXAMT, VENDORCOMMAMT, COMMGSTAMT, CHARGEDAS, "
            "NOOFUNITS, INVOICEOUTOFKSP, CALCTOTALAFTERADJUST, TOTALCOMMISSION, AGENCY_LINKNO) "
            "values (2003, 20, 3, 2, 'Y', 'EUR', 400, 100, 40, 7, 2, 2, 'Y', 1234, 60, 1)");
        // Neither confirmed nor quoted: the 5555 must not appear in any total, and it creates no
        // row.
        run("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, SORTNO, RESCONFSTATUS_LINKNO, "
            "CALCTOTALAFTERADJUST, AGENCY_LINKNO) values (2004, 20, 4, 3, 5555, 1)");
    }

    /// Adds an unsaved confirmed agency-currency reservation: (5000 + 500 - 100) x 2 travelers.
    void addUnsavedReservation(qint64 adjustmentType = 2)
    {
        DataSet &res = m_module->cdsResvtn();
        // No stored total is set on this row, so GetRescardTotals has to work it out from the
        // figures below.
        res.insert();
        setCents(res, "TOTALBASE", 5000);
        setCents(res, "TOTALTAX", 500);
        setCents(res, "CLIENTGSTAMT", 0);
        // Type 2 takes the adjustment of 100 off; a type the totals do not know makes them raise.
        setNumber(res, "ADJUSTMENTTYPE", adjustmentType);
        setCents(res, "ADJUSTMENTAMT", 100);
        // With this value the figures are multiplied by NOOFPAX, and so are the commission, 300 x
        // 2 = 600, and its tax, 15 x 2 = 30.
        setNumber(res, "CHARGEDAS", 3);
        setNumber(res, "NOOFPAX", 2);
        setCents(res, "TOTALCOMMISSION", 300);
        setCents(res, "COMMGSTAMT", 15);
        res.post();
    }

    struct TotalRow
    {
        QString currency;
        qint64 resTot, commTot, commGstTot, netTot, invOutTot, balance, sort;
    };

    // Reads the totals dataset into plain rows, in the dataset's order, and checks on the way the
    // columns with the same rule in each test: TOTALINV equals INVOUTTOT, and the other invoice
    // columns are zero. The cursor is left at the end.
    std::vector<TotalRow> totals()
    {
        std::vector<TotalRow> rows;
        DataSet &tot = m_module->cdsRescardTot();
        for (tot.first(); !tot.eof(); tot.next()) {
            EXPECT_EQ(number(tot, "TOTALINV"), number(tot, "INVOUTTOT"));
            for (const char *zero : {"INVTOT", "INVLESSCOMMT", "PAIDINV", "VAVIREZEZINV", "OPENINV"})
                EXPECT_EQ(number(tot, zero), 0) << zero;
            rows.push_back({text(tot, "CURRCODE"), number(tot, "RESTOT"), number(tot, "RESCOMMTOT"),
                            number(tot, "RESCOMMGSTTOT"), number(tot, "NETTOT"), number(tot, "INVOUTTOT"),
                            number(tot, "BALANCE"), number(tot, "SORT")});
        }
        return rows;
    }

    static void expectRow(const TotalRow &actual, const TotalRow &expected)
    {
        // Adds the currency to a failure message, since several rows are compared through this one
        // function.
        SCOPED_TRACE(expected.currency.toStdString());
        EXPECT_EQ(actual.currency, expected.currency);
        EXPECT_EQ(actual.resTot, expected.resTot);
        EXPECT_EQ(actual.commTot, expected.commTot);
        EXPECT_EQ(actual.commGstTot, expected.commGstTot);
        EXPECT_EQ(actual.netTot, expected.netTot);
        EXPECT_EQ(actual.invOutTot, expected.invOutTot);
        EXPECT_EQ(actual.balance, expected.balance);
        EXPECT_EQ(actual.sort, expected.sort);
    }
};

TEST_F(TdmRescardClientTotalsTest, TotalsAddUpTheConfirmedReservationsPerCurrency)
{
    seedCurrencies();
    ASSERT_EQ(m_module->LoadResCard(20), 20);
    addUnsavedReservation();
    // The cursor is put on a middle reservation, so that a walk through all of them would show if
    // the position were not restored.
    ASSERT_TRUE(m_module->ScrollToReservation(2002));

    bool outside = false;
    m_module->GetRescardTotals(true, outside);
    EXPECT_TRUE(outside);
    // The cursor is back on the reservation it stood on.
    EXPECT_EQ(number(m_module->cdsResvtn(), "RESERVATIONNO"), 2002);
    std::vector<TotalRow> rows = totals();
    // Ends the test on a wrong row count, because the rows are then read by index.
    ASSERT_EQ(rows.size(), 2u);
    // CAD: 10000 stored + (5000 + 500 - 100) x 2 unsaved; EUR: (400 + 100) x 2 units, no commission tax,
    // invoiced outside; the EUR row is sorted by the quoted reservation that created it.
    expectRow(rows[0], {"CAD", 20800, 1000 + 600, 50 + 30, 20800 - 1600 - 80, 0, 20800, 0});
    // Commission is 40 x 2 units = 80, so net is 1000 - 80 = 920. The whole 1000 is invoiced
    // outside, which leaves a balance of 0. The 999 of the quoted reservation is in none of the
    // figures.
    expectRow(rows[1], {"EUR", 1000, 80, 0, 920, 1000, 0, 2});

    // Without currencies every reservation counts in the agency's figures, on one row.
    m_module->GetRescardTotals(false, outside);
    rows = totals();
    ASSERT_EQ(rows.size(), 1u);
    // The stored 1234 already covers both units and is added once, while commission and its tax
    // are per unit: 60 x 2 = 120 and 7 x 2 = 14. That makes 22034 in total and 22034 - 1720 - 94 =
    // 20220 net.
    expectRow(rows[0], {"", 10000 + 1234 + 10800, 1000 + 120 + 600, 50 + 14 + 30, 22034 - 1720 - 94, 1234,
                        22034 - 1234, 1});
}

TEST_F(TdmRescardClientTotalsTest, AnUnknownAdjustmentTypeOfAnUnsavedReservationStopsTheTotals)
{
    seedCurrencies();
    m_module->LoadResCard(20);
    // The type is accepted when the row is posted; it is when the total is worked out that it
    // raises.
    addUnsavedReservation(5);
    bool outside = false;
    EXPECT_EQ(failureOf<Exception>([&] { m_module->GetRescardTotals(true, outside); }),
              "5 is not a valid ADJUSTMENTTYPE value");
    // A quoted one is never priced, so its type does not matter.
    m_module->cdsResvtn().edit();
    // The edit goes to the current row, so this relies on the cursor still standing on the unsaved
    // reservation after the failed call.
    setNumber(m_module->cdsResvtn(), "RESCONFSTATUS_LINKNO", 1);
    m_module->cdsResvtn().post();
    m_module->GetRescardTotals(true, outside);
    // The CAD and EUR rows are both there, so the earlier exception does not keep a later call
    // from building the totals.
    EXPECT_EQ(totals().size(), 2u);
}

TEST_F(TdmRescardClientTotalsTest, TravelerPricingConvertsFromTheVendorFiguresRoundingHalvesToEven)
{
    m_module->NewResCard();
    m_module->cdsResvtn().insert();
    m_module->cdsResvtn().post();
    DataSet &pass = m_module->cdsResvtnPass();
    const struct
    {
        // Amounts are in cents and percentages in hundredths of a percent: 1300 of 10000 is 13 %,
        // written 1300. The second traveler has tiny amounts, where rounding shows, and a tax
        // percentage of 0 that does not match its tax of 1.
        qint64 base, tax, commission, taxPercent;
    } travelers[] = {{10000, 1300, 1000, 1300}, {3, 1, 0, 0}};
    for (const auto &t : travelers) {
        pass.append();
        setCents(pass, "BASE", t.base);
        setCents(pass, "TAX", t.tax);
        setCents(pass, "COMMISSION", t.commission);
        setNumber(pass, "TAXPERCENT", t.taxPercent);
        pass.post();
    }
    struct Step
    {
        const char *name;
        std::function<void()> action;
        QStringList base, tax, commission, taxPercent, commPercent, vendorBase, vendorTax;
    };
    // The steps build on each other and must run in this order. The first copies the entered
    // amounts to the vendor fields and converts them: 3 x 1.35 = 4.05 gives 4, and 1.35 gives 1,
    // so the tax becomes 25 %. The second starts from the vendor amounts again, 10000 x 0.5 =
    // 5000, with 1.5 going to 2 and 0.5 to 0. The reset copies the vendor amounts back, so 1 of 3
    // is 33.33 %. Clearing empties the vendor fields only.
    const Step steps[] = {
        {"at 1.35 the first time", [&] { m_module->UpdatePassengerAgencyCurrAmts(13500); },
         {"13500", "4"}, {"1755", "1"}, {"1350", "0"}, {"1300", "2500"}, {"1000", "0"},
         {"10000", "3"}, {"1300", "1"}},
        {"at 0.5 from the vendor figures", [&] { m_module->UpdatePassengerAgencyCurrAmts(5000); },
         {"5000", "2"}, {"650", "0"}, {"500", "0"}, {"1300", "0"}, {"1000", "0"},
         {"10000", "3"}, {"1300", "1"}},
        {"reset to the vendor figures", [&] { m_module->ResetPassengerAgencyCurrAmts(); },
         {"10000", "3"}, {"1300", "1"}, {"1000", "0"}, {"1300", "3333"}, {"1000", "0"},
         {"10000", "3"}, {"1300", "1"}},
        {"vendor figures cleared", [&] { m_module->ClearPassengerForeignCurrAmts(); },
         {"10000", "3"}, {"1300", "1"}, {"1000", "0"}, {"1300", "3333"}, {"1000", "0"},
         {"", ""}, {"", ""}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        // Each action changes both travelers in one call, which is why whole columns are compared.
        step.action();
        EXPECT_EQ(centsColumn(pass, "BASE"), step.base);
        EXPECT_EQ(centsColumn(pass, "TAX"), step.tax);
        EXPECT_EQ(centsColumn(pass, "COMMISSION"), step.commission);
        EXPECT_EQ(column(pass, "TAXPERCENT"), step.taxPercent);
        EXPECT_EQ(column(pass, "COMMPERCENT"), step.commPercent);
        EXPECT_EQ(centsColumn(pass, "VENDORBASE"), step.vendorBase);
        EXPECT_EQ(centsColumn(pass, "VENDORTAX"), step.vendorTax);
    }
}

TEST_F(TdmRescardClientTotalsTest, TicketCheckNamesTheVendorOfTheLastReservationWithABadTicket)
{
    m_module->NewResCard();
    DataSet &res = m_module->cdsResvtn();
    DataSet &pass = m_module->cdsResvtnPass();
    // Adds a reservation with a single traveler row and leaves both cursors on the new rows. The
    // cases below edit that traveler for the last reservation added here.
    auto addReservation = [&](const QString &vendor, const char *arc, const char *outside, const QString &start,
                              const QString &end) {
        res.insert();
        setText(res, "VENDORNAME", vendor);
        setText(res, "ISSUEDTHROUGHARC", QString::fromLatin1(arc));
        setText(res, "INVOICEOUTOFKSP", QString::fromLatin1(outside));
        res.post();
        pass.insert();
        setText(pass, "STARTTICKETNUMBER", start);
        setText(pass, "ENDTICKETNUMBER", end);
        pass.post();
    };
    // Not issued through ARC, or invoiced outside: never checked.
    addReservation("Rail Co", "N", "N", "", "");
    // Both of these hold tickets that would fail if they were looked at, an empty start and the
    // three digits 123, so an empty answer below shows they were passed over.
    addReservation("Outside Air", "Y", "Y", "123", "");
    addReservation("Sky Air", "Y", "N", "0123456789", "");

    // A start ticket is required and must be exactly ten digits. An end ticket may be empty, but
    // if present it follows the same rule. An empty answer means that no bad ticket was found.
    const struct
    {
        const char *name;
        QString start, end, expected;
    } cases[] = {
        {"ten digits, no end ticket", "0123456789", "", ""},
        {"ten digits both", "0123456789", "0123456790", ""},
        {"nine digits", "123456789", "", "Sky Air"},
        {"eleven digits", "01234567890", "", "Sky Air"},
        {"letters", "01234A6789", "", "Sky Air"},
        {"no start ticket", "", "0123456789", "Sky Air"},
        {"bad end ticket", "0123456789", "12345", "Sky Air"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(m_module->ScrollToReservation(number(res, "RESERVATIONNO")));
        // Picks the one traveler of the current reservation; the check may have moved the traveler
        // cursor in the case before.
        pass.first();
        pass.edit();
        setText(pass, "STARTTICKETNUMBER", c.start);
        setText(pass, "ENDTICKETNUMBER", c.end);
        pass.post();
        EXPECT_EQ(m_module->ValidateResARCTickets(), c.expected);
        EXPECT_EQ(text(res, "VENDORNAME"), "Sky Air") << "the cursor stays on its reservation";
    }

    // A later failing reservation names its vendor instead.
    addReservation("Blue Air", "Y", "N", "1", "");
    // Sky Air still has the bad end ticket 12345 from the last case. Two reservations therefore
    // fail, and the later one is named.
    EXPECT_EQ(m_module->ValidateResARCTickets(), "Blue Air");
}

TEST_F(TdmRescardClientTotalsTest, TripDatesSpanTheConfirmedReservationsOnly)
{
    // The date texts follow the default locale, so it is fixed here to make "3/5/27" the same on
    // every machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_module->NewResCard();
    DataSet &res = m_module->cdsResvtn();
    // The rows with status 3 and 1 span wider dates than the confirmed ones, so counting either
    // would move the start or the end. The last row is confirmed but has no dates and must not
    // disturb the result.
    const struct
    {
        int status;
        QDateTime start, end;
    } reservations[] = {
        {2, QDateTime(QDate(2027, 3, 5), QTime(18, 30)), QDateTime(QDate(2027, 3, 9), QTime(8, 0))},
        {2, QDateTime(QDate(2027, 3, 7), QTime(0, 0)), QDateTime(QDate(2027, 3, 20), QTime(23, 59))},
        {3, QDateTime(QDate(2027, 1, 1), QTime(0, 0)), QDateTime(QDate(2027, 12, 31), QTime(0, 0))},
        {1, QDateTime(QDate(2027, 2, 1), QTime(0, 0)), QDateTime(QDate(2027, 4, 1), QTime(0, 0))},
        {2, QDateTime(), QDateTime()},
    };
    for (const auto &r : reservations) {
        res.insert();
        setNumber(res, "RESCONFSTATUS_LINKNO", r.status);
        // An invalid date leaves the field null instead of writing something into it.
        if (r.start.isValid())
            res.fieldByName("STARTDATE").setAsDateTime(r.start);
        if (r.end.isValid())
            res.fieldByName("ENDDATE").setAsDateTime(r.end);
        res.post();
    }

    QString startText, endText;
    QDate start, end;
    m_module->CalculateTripStartEndDate(startText, endText, start, end);
    // The start comes from the first reservation and the end from the second, so the two limits
    // are searched independently. The time of day is dropped.
    EXPECT_EQ(start, QDate(2027, 3, 5));
    EXPECT_EQ(end, QDate(2027, 3, 20));
    EXPECT_EQ(startText, "3/5/27");
    EXPECT_EQ(endText, "3/20/27");

    // Nothing confirmed: no dates and empty texts.
    for (res.first(); !res.eof(); res.next()) {
        res.edit();
        setNumber(res, "RESCONFSTATUS_LINKNO", 1);
        res.post();
    }
    // The same variables are passed again with the earlier result in them, so the call has to
    // clear them and not just leave them alone.
    m_module->CalculateTripStartEndDate(startText, endText, start, end);
    EXPECT_FALSE(start.isValid());
    EXPECT_FALSE(end.isValid());
    EXPECT_EQ(startText, "");
    EXPECT_EQ(endText, "");

    // Over any dataset, whatever the status; an empty first start takes the next row's.
    m_module->cdsResvtn().first();
    // This dataset has no confirmation status and other column names, which is why the static
    // function below takes the names as arguments.
    DataSet &scratch = m_module->cdsTProvItin();
    const struct
    {
        QDateTime start, end;
    } segments[] = {
        {QDateTime(), QDateTime(QDate(2027, 5, 2), QTime(9, 0))},
        {QDateTime(QDate(2027, 5, 4), QTime(10, 0)), QDateTime(QDate(2027, 5, 6), QTime(9, 0))},
        {QDateTime(QDate(2027, 5, 3), QTime(10, 0)), QDateTime()},
    };
    for (const auto &s : segments) {
        scratch.append();
        if (s.start.isValid())
            scratch.fieldByName("STARTDATETIME").setAsDateTime(s.start);
        if (s.end.isValid())
            scratch.fieldByName("ENDDATETIME").setAsDateTime(s.end);
        scratch.post();
    }
    // The first row has no start, the second gives May 4 and the third the earlier May 3. The
    // missing end in the third row leaves May 6 standing.
    TdmRescardClient::CalculateStartEndDates(scratch, "STARTDATETIME", "ENDDATETIME", start, end);
    EXPECT_EQ(start, QDate(2027, 5, 3));
    EXPECT_EQ(end, QDate(2027, 5, 6));
    // The caller's cursor is not restored here, unlike in GetRescardTotals; it stays at the end of
    // the dataset.
    EXPECT_TRUE(scratch.eof());
    // The default locale applies to the whole process, so it is set back for the tests that
    // follow.
    QLocale::setDefault(QLocale::c());
}

TEST_F(TdmRescardClientTotalsTest, EarliestFinalPaymentIgnoresReservationsNotConfirmed)
{
    m_module->NewResCard();
    DataSet &res = m_module->cdsResvtn();
    // Without any reservation the answer is an invalid date, which callers have to test before
    // showing it.
    EXPECT_FALSE(m_module->GetEarliestFinalPayDueDate().isValid());
    const struct
    {
        int status;
        QDateTime due;
    } reservations[] = {
        {2, QDateTime(QDate(2027, 6, 10), QTime(0, 0))},
        {3, QDateTime(QDate(2027, 5, 1), QTime(0, 0))},
        {2, QDateTime()},
        {2, QDateTime(QDate(2027, 6, 2), QTime(0, 0))},
    };
    for (const auto &r : reservations) {
        res.insert();
        setNumber(res, "RESCONFSTATUS_LINKNO", r.status);
        if (r.due.isValid())
            res.fieldByName("FINALPYMNTDUEDATE").setAsDateTime(r.due);
        res.post();
    }
    // May 1 is earlier but belongs to an unconfirmed reservation, and the empty due date is
    // skipped. June 2 comes after June 10 in the rows, so taking the first confirmed date would
    // fail.
    EXPECT_EQ(m_module->GetEarliestFinalPayDueDate(), QDateTime(QDate(2027, 6, 2), QTime(0, 0)));
}

TEST_F(TdmRescardClientTotalsTest, ItineraryTextRunsTheCitiesTogetherOnceEachInARow)
{
    loadSeeded();
    DataSet &prov = m_module->cdsResvtnProv();
    DataSet &itin = m_module->cdsProvItin();
    // Provider 1101: YYZ-LHR, LHR-YYZ, then a segment with no cities of its own.
    const QStringList ends{"LHR", "YYZ", ""};
    int i = 0;
    // The segments edited are those of provider 1101, on which loadSeeded left the cursor. The
    // index picks the cities for each row.
    for (itin.first(); !itin.eof(); itin.next(), ++i) {
        itin.edit();
        setText(itin, "STARTCITY", i == 2 ? QString() : (i == 0 ? "YYZ" : "LHR"));
        setText(itin, "ENDCITY", ends[i]);
        itin.post();
    }
    prov.edit();
    setText(prov, "SERVICEPROVIDERCODE", "AC");
    // The default "0" stands for no city here and must not show up in the text.
    setText(prov, "DEPARTCITYCODE", "0");
    setText(prov, "ARRIVECITYCODE", "YUL");
    prov.post();
    // Moves to provider 1102, which has no segments yet, so the one inserted below goes under it.
    prov.next();
    prov.edit();
    // The code comes out as BAW in the carrier list, while the two letters of AC stay as they are.
    setText(prov, "SERVICEPROVIDERCODE", "BAW1");
    prov.post();
    itin.insert();
    setText(itin, "STARTCITY", "YUL");
    setText(itin, "ENDCITY", "CDG");
    itin.post();

    QString itinerary, carrier;
    m_module->GetReservationItinCarrierList(1001, itinerary, carrier);
    // A city is dropped only when it repeats the one just before it. LHR ends one segment and
    // starts the next, so it appears once, while YYZ appears twice because LHR lies between. The
    // cities of both providers run on in one text.
    EXPECT_EQ(itinerary, "YYZLHRYYZYULCDG");
    EXPECT_EQ(carrier, "AC BAW");

    // For an unknown reservation both texts are emptied, so the results of the previous call do
    // not remain.
    m_module->GetReservationItinCarrierList(4242, itinerary, carrier);
    EXPECT_EQ(itinerary, "");
    EXPECT_EQ(carrier, "");
}
