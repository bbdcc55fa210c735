/*
 * Checks how TfrTidewrTripRes turns the reservations picked in its list into trip cost, vendor,
 * airline and dates, and how its code and airline boxes fill each other. SetUp writes res card 970
 * with two reservations to the database, builds the frame over a cache and hands it the card
 * number; the tests then select rows or type and read the edits back. Amounts in the database are
 * whole cents, while the edits show them with two decimals.
 */
#include "features/suppliers/ui/tfrtidewrtripres.h"

#include "features/suppliers/ui/suppliersformsregistration.h"
#include "ui/cdslistview.h"
#include "ui/veloredits.h"

#include "features/settings/client/cachesessionfixture.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

/// A res card with a tour for three travelers (100.00 + 15.00 each) and a flight of a vendor airline.
class TfrTidewrTripResTest : public CacheSessionFixture
{
protected:
    static void SetUpTestSuite()
    {
        // This static function hides the base fixture's one of the same name, so the base set-up
        // has to be called explicitly.
        CacheSessionFixture::SetUpTestSuite();
        RegisterProfilesClientOnce();
    }

    void SetUp() override
    {
        CacheSessionFixture::SetUp();
        startSession(1);
        // The deletes clear rows left by an earlier run, which would clash with the fixed numbers
        // inserted below. They go from provider rows up to the profiles and the inserts go the
        // other way, so a row is written after the one it links to.
        for (const char *sql : {
                 "delete from RESCARDPROVIDER where RESERVATION_LINKNO in (9701, 9702)",
                 "delete from RESCARDRESERVATION where RESCARD_LINKNO = 970",
                 "delete from RESCARD where RESCARDNO = 970",
                 "delete from PROFILE where PROFILENO in (9710, 9711)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, INTERFACEID, AGENCY_LINKNO) "
                 "values (9710, 'V', 'Lagoon Tours', 'LGT', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, INTERFACEID, AGENCY_LINKNO) "
                 "values (9711, 'V', 'Sky Air', 'SK', 1)",
                 "insert into RESCARD (RESCARDNO, TRIPTITLE, AGENCY_LINKNO) values (970, 'Islands', 1)",
                 "insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, VENDOR_LINKNO, TRAVELCATEGORY_LINKNO, "
                 "CHARGEDAS, NOOFPAX, TOTALBASE, TOTALTAX, STARTDATE, ENDDATE, CONFIRMATIONNUMBER, RESCONFSTATUS_LINKNO, "
                 "AGENCY_LINKNO) values (9701, 970, 9710, 5, 3, 3, 10000, 1500, '2027-03-04', '2027-03-09', 'LT-1', 2, 1)",
                 "insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, VENDOR_LINKNO, TRAVELCATEGORY_LINKNO, "
                 "TOTALBASE, TOTALTAX, STARTDATE, ENDDATE, AGENCY_LINKNO) "
                 "values (9702, 970, 9711, 1, 40000, 0, '2027-03-02', '2027-03-12', 1)",
                 "insert into RESCARDPROVIDER (PROVIDERNO, RESERVATION_LINKNO, TRAVELCATEGORY_LINKNO, SERVICEPROVIDERNAME, "
                 "SERVICEPROVIDERCODE, AGENCY_LINKNO) values (97021, 9702, 1, 'Sky Air', 'sk', 1)",
             })
            run(QString::fromLatin1(sql));
        m_cache = makeCache();
        // The frame sits on a wizard page, as the insurance page holds it.
        m_page = std::make_unique<QWidget>();
        m_page->resize(900, 560);
        auto *layout = new QVBoxLayout(m_page.get());
        m_frame = new TfrTidewrTripRes(*m_cache, m_page.get());
        layout->addWidget(m_frame);
        m_frame->DoOnCreateFrame();
        m_frame->SetDestination(QStringLiteral("Caribbean"));
        m_frame->SetRescardNo(970);
        m_page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page.get()));
    }

    void TearDown() override
    {
        // The page owns the frame as its child, so this deletes both. It comes first because the
        // frame was built on the cache of the base fixture.
        m_page.reset();
        CacheSessionFixture::TearDown();
    }

    /// The row of reservation `number` in the list.
    int rowOf(qint64 number)
    {
        // Searching moves the dataset's current record. List rows count from 0 and setRecNo from
        // 1, hence the + 1 below; -1 means the reservation is not listed.
        DataSet &rows = *m_frame->listview->Dataset();
        for (int row = 0; row < rows.recordCount(); ++row) {
            rows.setRecNo(row + 1);
            if (rows.fieldByName(QStringLiteral("RESERVATIONNO")).asLargeInt() == number)
                return row;
        }
        return -1;
    }

    std::unique_ptr<QWidget> m_page;
    // Owned by m_page through the Qt parent, so it must not be deleted here.
    TfrTidewrTripRes *m_frame = nullptr;
};

TEST_F(TfrTidewrTripResTest, SelectingReservationsFillsTheTravelInformation)
{
    ASSERT_EQ(m_frame->listview->ItemCount(), 2);
    m_frame->listview->SelectRow(rowOf(9701));
    // The tour counts per traveler: 3 x (10000 + 1500) = 34500 cents.
    EXPECT_EQ(m_frame->eTripCost->text(), QStringLiteral("345.00"));
    EXPECT_EQ(m_frame->cbVendor->currentText().toUpper(), QStringLiteral("LAGOON TOURS"));
    // This text comes from SetDestination in SetUp, not from the reservation.
    EXPECT_EQ(m_frame->eDestination->text(), QStringLiteral("Caribbean"));
    EXPECT_EQ(m_frame->dpDepartDate->Date(), QDate(2027, 3, 4));
    EXPECT_EQ(m_frame->ConfirmationNo(), QStringLiteral("LT-1"));
    EXPECT_EQ(m_frame->TripCostCents(), 34500);

    m_frame->listview->selectAll();
    // The flight row has no NOOFPAX and counts once: 34500 + 40000 = 74500 cents.
    EXPECT_EQ(m_frame->eTripCost->text(), QStringLiteral("745.00"));
    // The provider row stores the code as 'sk'; the box shows it in capitals.
    EXPECT_EQ(m_frame->cbCode->currentText(), QStringLiteral("SK"));
    EXPECT_EQ(m_frame->cbAirline->currentText(), QStringLiteral("Sky Air"));
    // With both rows selected the dates span them: the flight's 2 to 12 March encloses the tour's
    // 4 to 9 March.
    EXPECT_EQ(m_frame->dpDepartDate->Date(), QDate(2027, 3, 2));
    EXPECT_EQ(m_frame->dpReturnDate->Date(), QDate(2027, 3, 12));
    QDir().mkpath(QStringLiteral(KV_SHOTS_DIR));
    EXPECT_TRUE(m_page->grab().save(QStringLiteral(KV_SHOTS_DIR "/tfrtidewrtripres.png")));
}

TEST_F(TfrTidewrTripResTest, ATypedCodeBringsItsAirlineAndTheOtherWayRound)
{
    m_frame->cbCode->setFocus();
    // Clears the box first, as typed keys would otherwise join the text already there.
    m_frame->cbCode->setEditText(QString());
    QTest::keyClicks(m_frame->cbCode, QStringLiteral("sk"));
    // Moving the focus away ends the entry before the pair of boxes is read.
    m_frame->eDestination->setFocus();
    EXPECT_EQ(m_frame->cbCode->currentText(), QStringLiteral("SK"));
    EXPECT_EQ(m_frame->cbAirline->currentText().toUpper(), QStringLiteral("SKY AIR"));

    m_frame->cbAirline->setFocus();
    // Lagoon Tours is the tour's vendor and not the flight's, so the airline box also resolves a
    // name from outside the flight; LGT is that profile's INTERFACEID.
    m_frame->cbAirline->setEditText(QStringLiteral("Lagoon Tours"));
    m_frame->eDestination->setFocus();
    EXPECT_EQ(m_frame->cbCode->currentText(), QStringLiteral("LGT"));
}
