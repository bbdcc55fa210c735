/*
 * Tests how travel preferences are read from and written to a traveler's row and vendor rows.
 * TravelPrefStorage turns the cloned datasets into preference objects and back; the tests change
 * those objects, write them and save with ApplyProfileUpdates, then compare what the database
 * holds. load() starts again from the stored data with a new model and clone. General preferences
 * are columns of PASSENGER, vendor preferences are rows of PASPREFVENDOR, and the two follow
 * different rules for null and unchanged values.
 */
#include "features/profiles/client/vendortravelprefs.h"

#include "features/profiles/client/tdmtravelerclone.h"

#include "tdmprofileclienttest.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ProfileClientTest;

/**
 * Profile 10 with traveler 101; vendor profiles 20 "Zed Air", 21 "alpha cruise"
 * and 22 "Beta Tours". Traveler 101 prefers Zed Air for air (desirability 2,
 * aircraft A320, no seat value), alpha cruise for cruises (no desirability)
 * and has a row of category 7 for Beta Tours.
 */
class TravelPrefStorageTest : public TdmProfileClientTest
{
protected:
    void SetUp() override
    {
        TdmProfileClientTest::SetUp();
        seedProfile(10, "C", "Acme");
        seedProfile(20, "V", "Zed Air");
        seedProfile(21, "V", "alpha cruise");
        seedProfile(22, "V", "Beta Tours");
        seedTraveler(101, "LEE/ANN", 10, "Y", 1);
        seedVendor(20, 1, "2", "AIRCRAFT", "'A320'");
        seedVendor(21, 4, "null", "CRUISEDINING", "'Late'");
        seedVendor(22, 7, "1", "SPECIAL", "'Other'");
    }

    void TearDown() override
    {
        // The clone shares the model's rows, so it has to go before the base class releases the
        // model.
        m_clone.reset();
        TdmProfileClientTest::TearDown();
    }

    static void seedVendor(qint64 vendorNo, int category, const char *desirability, const char *column,
                           const char *value)
    {
        // Column and value are pasted in as SQL, so a text value must bring its own quotes, as in
        // "'A320'", and "null" gives a real null. Traveler 101 and agency 1 are fixed.
        run(QStringLiteral("insert into PASPREFVENDOR (PASSENGER_LINKNO, VENDOR_LINKNO, TRAVELCATEGORY_LINKNO, "
                           "DESIRABILITY, %4, AGENCY_LINKNO) values (101, %1, %2, %3, %5, 1)")
                .arg(vendorNo)
                .arg(category)
                .arg(QLatin1String(desirability), QLatin1String(column), QLatin1String(value)));
    }

    /// Loads profile 10 and clones traveler `passengerNo`.
    void load(qint64 passengerNo = 101)
    {
        // The old clone is dropped before the model it shares rows with is replaced. Calling
        // load() again after a save therefore reads what was stored.
        m_clone.reset();
        m_module = newModule();
        m_module->LoadProfile(10, false);
        ASSERT_TRUE(m_module->dsPassenger().locate(QStringLiteral("PASSENGERNO"), {passengerNo}));
        m_clone = std::make_unique<TdmTravelerClone>();
        m_clone->CloneCurrentTraveler(*m_module);
    }

    DataSet &passenger() { return m_clone->dsPassengerCLONE(); }
    DataSet &vendors() { return m_clone->dsPassVendorPrefsCLONE(); }

    /// The traveler's six general preferences, read from the row, in the tab's order.
    struct General
    {
        TAirVendorTravelPref air;
        TCarVendorTravelPref car;
        TCruiseVendorTravelPref cruise;
        THotelVendorTravelPref hotel;
        TTourVendorTravelPref tour;
        TGeneralTravelPref general;
        // The pointers lead into this object, so it must outlive the list.
        std::vector<TVendorTravelPref *> all() { return {&air, &car, &cruise, &hotel, &tour, &general}; }
    };
    std::unique_ptr<General> readGeneral()
    {
        // Kept on the heap so that pointers from all() stay valid when the result is handed on.
        auto prefs = std::make_unique<General>();
        for (TVendorTravelPref *pref : prefs->all())
            TravelPrefStorage::readGeneral(passenger(), *pref);
        return prefs;
    }

    // Gives the write methods plain pointers without passing ownership; the vector passed in must
    // stay alive while they are used.
    static std::vector<TVendorTravelCatTravelPref *> raw(const std::vector<std::unique_ptr<TVendorTravelCatTravelPref>> &v)
    {
        std::vector<TVendorTravelCatTravelPref *> result;
        for (const auto &pref : v)
            result.push_back(pref.get());
        return result;
    }

    /// The stored vendor rows as "vendor:category:desirability", in vendor and category order.
    static QString storedVendors()
    {
        // The inner select puts the rows in order before LIST joins them. A null desirability
        // shows as the word null, to tell it from 0.
        return value("select list(t, ',') from (select VENDOR_LINKNO || ':' || TRAVELCATEGORY_LINKNO || ':' || "
                     "coalesce(DESIRABILITY, 'null') as t from PASPREFVENDOR order by VENDOR_LINKNO, "
                     "TRAVELCATEGORY_LINKNO)")
            .toString();
    }

    std::unique_ptr<TdmTravelerClone> m_clone;
};

// Sorted by character code, "Zed Air" would come before "alpha cruise", as capitals precede small
// letters. The category 7 row of Beta Tours is left out of the list but must survive a save.
TEST_F(TravelPrefStorageTest, vendors_come_in_name_order_ignoring_case_without_other_categories)
{
    load();
    const auto prefs = TravelPrefStorage::readVendors(vendors());
    ASSERT_EQ(prefs.size(), 2u) << "the category 7 row is not shown";
    EXPECT_EQ(prefs[0]->ProfileName(), QStringLiteral("alpha cruise"));
    EXPECT_EQ(prefs[0]->TravelCategory(), TravelCategoryNo::Cruise);
    EXPECT_EQ(prefs[0]->Desirability(), 0) << "a null desirability reads 0";
    // The cast to a reference throws if the row was read into the class of another category.
    EXPECT_EQ(dynamic_cast<TCruiseVendorTravelPref &>(*prefs[0]).Dining(), QStringLiteral("Late"));
    EXPECT_EQ(prefs[1]->ProfileName(), QStringLiteral("Zed Air"));
    EXPECT_EQ(prefs[1]->ProfileNo(), 20);
    EXPECT_EQ(prefs[1]->Desirability(), 2);
    const auto &air = dynamic_cast<TAirVendorTravelPref &>(*prefs[1]);
    EXPECT_EQ(air.AirCraft(), QStringLiteral("A320"));
    EXPECT_EQ(air.Seat(), -1) << "a null column keeps the default";
    EXPECT_EQ(air.ClassOfService(), -1);
}

TEST_F(TravelPrefStorageTest, general_columns_follow_the_write_rules)
{
    run("update PASSENGER set AIRCLASS = 3, AIRSEATS = 2, CARTYPE = 4, AIRSPECIAL = 'Exit row', "
        "HTLBEDDING = 'King', SMOKING = 'N' where PASSENGERNO = 101");
    load();
    std::unique_ptr<General> prefs = readGeneral();
    EXPECT_EQ(prefs->air.ClassOfService(), 3);
    EXPECT_EQ(prefs->general.Smoking(), QStringLiteral("N"));
    EXPECT_EQ(prefs->tour.Escorted(), -1) << "a null column keeps the default";
    prefs->air.SetClassOfService(-1);   // "Unknown": stored as -1
    prefs->air.SetSeat(-2);             // no choice: null
    prefs->air.SetSpecial(QString());   // empty: null
    prefs->air.SetMeal(QStringLiteral("  Vegan  "));
    prefs->general.SetSpecial(QStringLiteral("Wheelchair\nAisle"));
    // Writes into the cloned row; the database changes with ApplyProfileUpdates.
    TravelPrefStorage::writeGeneral(passenger(), prefs->all());
    m_module->ApplyProfileUpdates();

    struct Case
    {
        const char *column;
        const char *stored;
    };
    // Covers changed and unchanged columns. AIRSEATS goes from 2 to null through -2, the meal
    // loses its outer blanks, and a line break inside a text is kept. ESCORTPREFID was null, was
    // read as the default -1 and is stored as -1, although the test never set it.
    const Case cases[] = {
        {"AIRCLASS", "-1"},       {"AIRSEATS", "null"},   {"AIRSPECIAL", "null"},
        {"AIRMEALPREF", "Vegan"}, {"CARTYPE", "4"},       {"HTLBEDDING", "King"},
        {"SMOKING", "N"},         {"ESCORTPREFID", "-1"}, {"SPECIALSERVICES", "Wheelchair\nAisle"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.column);
        const QVariant stored =
            value(QStringLiteral("select %1 from PASSENGER where PASSENGERNO = 101").arg(QLatin1String(c.column)));
        EXPECT_EQ(stored.isNull() ? QStringLiteral("null") : stored.toString(), QLatin1String(c.stored));
    }
}

// The first save turns nulls that were read as defaults into stored values. The second therefore
// finds nothing to change in the general columns, while vendor rows are replaced each time.
TEST_F(TravelPrefStorageTest, a_second_save_without_changes_writes_no_general_column_but_appends_the_vendors_again)
{
    load();
    {
        std::unique_ptr<General> prefs = readGeneral();
        const auto found = TravelPrefStorage::readVendors(vendors());
        TravelPrefStorage::writeGeneral(passenger(), prefs->all());
        TravelPrefStorage::writeVendors(vendors(), 101, raw(found));
        m_module->ApplyProfileUpdates();
    }
    const QString afterFirst = storedVendors();
    EXPECT_EQ(afterFirst, QStringLiteral("20:1:2,21:4:0,22:7:1")) << "desirability 0 is stored; category 7 untouched";
    EXPECT_EQ(value("select AIRCRAFT || '/' || coalesce(AIRSEATS, 'null') from PASPREFVENDOR where VENDOR_LINKNO = 20")
                  .toString(),
              QStringLiteral("A320/-1"))
        << "the aircraft kept; a seat never chosen is written as Unknown";

    load();
    std::unique_ptr<General> prefs = readGeneral();
    const auto found = TravelPrefStorage::readVendors(vendors());
    TravelPrefStorage::writeGeneral(passenger(), prefs->all());
    EXPECT_EQ(passenger().updateStatus(), UpdateStatus::Unmodified) << "no general column written";
    TravelPrefStorage::writeVendors(vendors(), 101, raw(found));
    // Two vendor rows, each counted once as deleted and once as appended, make 4. The category 7
    // row is not among them.
    EXPECT_EQ(vendors().changeCount(), 4) << "each vendor row deleted and appended";
    m_module->ApplyProfileUpdates();
    EXPECT_EQ(storedVendors(), afterFirst);
    // The row is a new one, so the aircraft survives because it was read into the object and
    // written back from it.
    EXPECT_EQ(value("select AIRCRAFT from PASPREFVENDOR where VENDOR_LINKNO = 20").toString(), QStringLiteral("A320"));
}

TEST_F(TravelPrefStorageTest, deleted_vendors_go_unless_added_again_and_one_vendor_may_serve_two_categories)
{
    load();
    auto found = TravelPrefStorage::readVendors(vendors());
    ASSERT_EQ(found[1]->ProfileNo(), 20);
    // Zed Air deleted and added again for air, alpha cruise deleted, Zed Air added for hotels.
    std::vector<std::unique_ptr<TVendorTravelCatTravelPref>> deleted;
    // Moving leaves empty pointers in found, which must not be read from here on. By name order,
    // found[0] is alpha cruise and found[1] is Zed Air.
    deleted.push_back(std::move(found[1]));
    deleted.push_back(std::move(found[0]));
    std::vector<std::unique_ptr<TVendorTravelCatTravelPref>> kept;
    kept.push_back(TravelPrefStorage::createForCategory(TravelCategoryNo::Air));
    kept.push_back(TravelPrefStorage::createForCategory(TravelCategoryNo::Hotel));
    for (const auto &pref : kept) {
        pref->SetProfileNo(20);
        pref->SetProfileName(QStringLiteral("Zed Air"));
    }
    kept[1]->SetDesirability(-2);
    TravelPrefStorage::writeVendors(vendors(), 101, raw(kept));
    // The kept list is passed along so that deleting the old Zed Air preference does not remove
    // the row just written for the same vendor and category.
    TravelPrefStorage::writeDeletedVendors(vendors(), 101, raw(deleted), raw(kept));
    m_module->ApplyProfileUpdates();
    // The new air row has the default desirability 0 instead of the old 2, vendor 21 is gone, and
    // -2 is stored as it stands, whereas in the general seat column it becomes null.
    EXPECT_EQ(storedVendors(), QStringLiteral("20:1:0,20:2:-2,22:7:1"));
    EXPECT_EQ(value("select count(*) from PASPREFVENDOR where VENDOR_LINKNO = 20 and AIRCRAFT is not null").toInt(), 0)
        << "the air row was written anew";
}

TEST_F(TravelPrefStorageTest, a_new_travelers_vendor_rows_get_its_number_on_apply)
{
    load();
    DataSet &travelers = passenger();
    travelers.append();
    setText(travelers, "NAME", QStringLiteral("KAY/DEE"));
    travelers.post();
    // Until it is saved the traveler has a negative number, and the vendor row is written under
    // that one.
    const qint64 temporary = number(travelers, "PASSENGERNO");
    ASSERT_LT(temporary, 0);
    auto pref = TravelPrefStorage::createForCategory(TravelCategoryNo::Car);
    pref->SetProfileNo(21);
    pref->SetDesirability(1);
    TravelPrefStorage::writeVendors(vendors(), temporary, {pref.get()});
    m_module->ApplyProfileUpdates();

    // Saving gives the traveler a positive number. The vendor row must take it over, or it would
    // point to a traveler that does not exist.
    const qint64 stored = value("select PASSENGERNO from PASSENGER where NAME = 'KAY/DEE'").toLongLong();
    EXPECT_GT(stored, 0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from PASPREFVENDOR where PASSENGER_LINKNO = %1 and "
                                   "VENDOR_LINKNO = 21 and TRAVELCATEGORY_LINKNO = 3 and DESIRABILITY = 1")
                        .arg(stored))
                  .toInt(),
              1);
}
