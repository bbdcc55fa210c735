/*
 * Saves bookings through RescardBookingService and compares what reached the database with what
 * the booking held. Tests fill a TPnrRescard by hand with addTraveler and addAir, then save it
 * over a TdmRescardClient. The key passed to Save picks the path: -1 makes a new res card, any
 * other key names the res card to add to. Results are read back by SQL or through a second module,
 * so a value that lives only in the saving module's memory is not mistaken for a stored one.
 */
#include "features/rescards/client/rescardbookingservice.h"

#include "client/tkscache.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/rescards/client/cachedrescardservices.h"
#include "features/rescards/client/rescardprompts.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/security/client/tloginsecurity.h"
#include "platform/exception.h"

#include "features/settings/client/cachesessionfixture.h"
#include "fieldreads.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

/// The agent at the res card's questions: says No.
class SaysNo : public RescardPrompts
{
public:
    bool confirm(const QString &) override { return false; }
    void inform(const QString &) override {}
};

// Appends to the booking's own passenger list and returns the entry by reference. FNameNo stays 1,
// so travelers differ by nameNo and callers pass a new one for each person.
TPnrPassenger &addTraveler(TPnrRescard &booking, const char *last, const char *first, int nameNo)
{
    TPnrPassenger &p = booking.Passengers.add();
    p.LastName = QString::fromLatin1(last);
    p.FirstName = QString::fromLatin1(first);
    p.Name = p.LastName + u'/' + p.FirstName;
    p.LNameNo = nameNo;
    p.FNameNo = 1;
    // Name 2 gives 2 * 10 + 1 = 21, the number an amount row must repeat to mean the same
    // traveler.
    p.AbsNameNo = nameNo * 10 + 1;
    return p;
}

// The base is in hundredths, so 100000 is 1000.00. The reservation copies the booking's record
// locator, so that has to be set before this call if the two are to agree.
TPnrReservation &addAir(TPnrRescard &booking, const char *confirmation, qint64 base)
{
    TPnrReservation &r = booking.Reservations.add();
    r.ResType = 0;
    r.VendorName = QStringLiteral("Sky Air");
    r.ConfirmationNumber = QString::fromLatin1(confirmation);
    r.RecordLocator = booking.RecordLocator;
    r.Status = QStringLiteral("HK");
    r.TotalBase = base;
    r.StartDate = QDate(2027, 6, 1);
    r.EndDate = QDate(2027, 6, 15);
    return r;
}

} // namespace

/// Bookings landed by the service alone, on a res card model made as the program makes it, on a real database.
class RescardBookingServiceTest : public CacheSessionFixture
{
protected:
    void SetUp() override
    {
        CacheSessionFixture::SetUp();
        startSession(1, {"ACTIVITY", "CHANGELOG", "RESCARD", "NEWRESCARDDEFAULT"});
        grantEveryRecordRight(*m_session);
        m_cache = makeCache({
            {TKSCache::Item::MyLogin,
             [] {
                 auto login = std::make_unique<TLoginSecurity>();
                 login->SetLoginName(QStringLiteral("agent1"));
                 return TKSCache::made<TLoginSecurity>(std::move(login));
             }},
            {TKSCache::Item::SelectProfile,
             [] {
                 return TKSCache::made<TdmSelectProfileClient>(
                     CreateClientDM<TdmSelectProfileClient>(ProcessAppServerClient()));
             }},
        });
        // Comes last because the module is made over the cache, which in turn needs the session
        // started above.
        m_module = newModule();
    }

    // The module goes before the base fixture takes down the session it works on.
    void TearDown() override
    {
        m_module.reset();
        CacheSessionFixture::TearDown();
    }

    // Gives an independent module over the same cache, as a second window would have. Tests use it
    // to read back what was saved, or to save from a module that has not seen the earlier booking.
    std::unique_ptr<TdmRescardClient> newModule()
    {
        std::unique_ptr<TdmRescardClient> module = CreateRescardClientOverCache(*m_cache);
        module->SetPrompts(&m_prompts);
        return module;
    }

    static qint64 count(const QString &sql) { return value(sql).toLongLong(); }

    // Modules keep a plain pointer to this, so it is declared before m_module and is destroyed
    // after it.
    SaysNo m_prompts;
    std::unique_ptr<TdmRescardClient> m_module;
};

TEST_F(RescardBookingServiceTest, ABookingSavedIntoANewResCardIsStoredWholeInOneCall)
{
    TPnrRescard booking;
    booking.RecordLocator = QStringLiteral("ABC123");
    booking.AgentRemarks = QStringLiteral("Window seats asked.");
    addTraveler(booking, "SMITH", "ANN", 1);
    addTraveler(booking, "SMITH", "JOHN", 2);
    addAir(booking, "CONF1", 100000);

    RescardBookingService service(*m_module);
    // With -1 as key the service makes the res card itself and hands back the number it was stored
    // under.
    const RescardBookingService::Landed landed = service.Save(booking, -1, {});

    ASSERT_GT(landed.RescardNo, 0);
    EXPECT_EQ(landed.AddedReservations, 1);
    EXPECT_TRUE(landed.CutNotice.isEmpty());
    EXPECT_EQ(m_module->GetRescardNo(), landed.RescardNo) << "the module holds the saved res card";
    EXPECT_EQ(count(QStringLiteral("select count(*) from RESCARD")), 1);

    // What another model reads of it is what the booking held.
    auto reader = newModule();
    // The reader starts empty and loads by key, so the checks below see stored rows and not what
    // the saving module still holds.
    ASSERT_EQ(reader->LoadResCard(landed.RescardNo), landed.RescardNo);
    DataSet &row = reader->GetMainQueryDataset();
    EXPECT_EQ(text(row, "TRIPLOCATOR"), "ABC123");
    EXPECT_EQ(text(row, "AGENTREMARKS"), "Window seats asked.");
    EXPECT_EQ(column(reader->cdsResPass(), "PASSNAME"), (QStringList{"SMITH/ANN", "SMITH/JOHN"}));
    DataSet &reservations = reader->cdsResvtn();
    ASSERT_EQ(reservations.recordCount(), 1);
    EXPECT_EQ(text(reservations, "CONFIRMATIONNUMBER"), "CONF1");
    EXPECT_EQ(text(reservations, "RECORDLOCATOR"), "ABC123");
    // Default options put both travelers on the reservation, although addAir named none.
    EXPECT_EQ(number(reservations, "NOOFPAX"), 2) << "every res card traveler is on the reservation";
}

// Saving into an existing key merges: known travelers and reservations are matched and updated,
// new ones are added, and remarks are joined to those already there.
TEST_F(RescardBookingServiceTest, ABookingSavedIntoAnExistingResCardReusesItsTravelersAndRewritesItsReservation)
{
    TPnrRescard first;
    first.RecordLocator = QStringLiteral("ABC123");
    first.AgentRemarks = QStringLiteral("First.");
    addTraveler(first, "SMITH", "ANN", 1);
    addAir(first, "CONF1", 100000);
    // The service is a temporary; the key is what the second save needs to find this res card
    // again.
    const qint64 key = RescardBookingService(*m_module).Save(first, -1, {}).RescardNo;
    ASSERT_GT(key, 0);

    // The same booking read again later: a changed fare, one more traveler (the known one in other case)
    // and one more reservation; another model opens the res card, as another window would.
    TPnrRescard again;
    again.RecordLocator = QStringLiteral("ABC123");
    again.AgentRemarks = QStringLiteral(" Second.");
    // Matches the stored SMITH/ANN despite the case, so the res card ends with two travelers and
    // not three, and the stored spelling stays.
    addTraveler(again, "Smith", "Ann", 1);
    addTraveler(again, "JONES", "BOB", 2);
    addAir(again, "CONF1", 125000);
    addAir(again, "CONF2", 30000);
    auto other = newModule();
    const RescardBookingService::Landed landed = RescardBookingService(*other).Save(again, key, {});

    EXPECT_EQ(landed.RescardNo, key);
    // CONF1 is rewritten with its new base of 125000, so CONF2 alone counts as added.
    EXPECT_EQ(landed.AddedReservations, 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from RESCARD")), 1);
    auto reader = newModule();
    ASSERT_EQ(reader->LoadResCard(key), key);
    // The second remark brings its own leading space, which keeps the joined sentences apart.
    EXPECT_EQ(text(reader->GetMainQueryDataset(), "AGENTREMARKS"), "First. Second.");
    EXPECT_EQ(text(reader->GetMainQueryDataset(), "TRIPLOCATOR"), "ABC123");
    EXPECT_EQ(column(reader->cdsResPass(), "PASSNAME"), (QStringList{"SMITH/ANN", "JONES/BOB"}));
    EXPECT_EQ(column(reader->cdsResvtn(), "CONFIRMATIONNUMBER"), (QStringList{"CONF1", "CONF2"}));
    EXPECT_EQ(centsColumn(reader->cdsResvtn(), "TOTALBASE"), (QStringList{"125000", "30000"}));
}

// The locator has 29 characters and 20 of them are stored, so the expected text ends in the middle
// of "LONG".
TEST_F(RescardBookingServiceTest, TheRecordLocatorGoesIntoTheResCardInUpperCaseAndCutToItsField)
{
    TPnrRescard booking;
    booking.RecordLocator = QStringLiteral("abc123-of-a-very-long-locator");
    addTraveler(booking, "SMITH", "ANN", 1);
    const qint64 key = RescardBookingService(*m_module).Save(booking, -1, {}).RescardNo;
    EXPECT_EQ(value(QStringLiteral("select TRIPLOCATOR from RESCARD where RESCARDNO = %1").arg(key)).toString(),
              "ABC123-OF-A-VERY-LON");
}

// The key must name a stored res card. An unknown one throws before anything is left behind:
// neither a res card nor the booking's reservation.
TEST_F(RescardBookingServiceTest, ABookingForAResCardThatIsGoneIsRefusedAndWritesNothing)
{
    TPnrRescard booking;
    addTraveler(booking, "SMITH", "ANN", 1);
    addAir(booking, "CONF1", 100000);
    EXPECT_THROW(RescardBookingService(*m_module).Save(booking, 987654, {}), Exception);
    EXPECT_EQ(count(QStringLiteral("select count(*) from RESCARD")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from RESCARDRESERVATION")), 0);
}

// The booking carries two conflicting hints: the reservation's Travelers list names Ann, its
// amounts name John. The options decide which source counts, and the number of stored passenger
// links shows the choice.
TEST_F(RescardBookingServiceTest, WhoTravelsOnAnImportedReservationFollowsTheImporterAndTheAgentsMatch)
{
    const struct
    {
        const char *name;
        bool everyTraveler;
        bool matched;
        int travelers;
    } cases[] = {
        {"every res card traveler", true, false, 2},
        {"the travelers the agent matched to the reservation", true, true, 1},
        {"the travelers the importer named, by their amounts", false, false, 1},
    };
    // The cases share one database, so each saves a new res card and counts links under its own
    // key.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TPnrRescard booking;
        const TPnrPassenger &ann = addTraveler(booking, "SMITH", "ANN", 1);
        addTraveler(booking, "SMITH", "JOHN", 2);
        TPnrReservation &r = addAir(booking, "CONF1", 100000);
        // A copy of Ann, standing for the agent's match. It counts when TravelersMatched is set,
        // giving 1 traveler instead of 2.
        r.Travelers.append(std::make_unique<TPnrPassenger>(ann));
        // Repeats John's names and numbers from addTraveler. With both options off, this row is
        // what puts one traveler on the reservation.
        TPnrResPassengerAmount &amount = r.ResPassengerAmounts.add();
        amount.LName = QStringLiteral("SMITH");
        amount.FName = QStringLiteral("JOHN");
        amount.LNameNo = 2;
        amount.FNameNo = 1;
        amount.AbsNameNo = 21;
        amount.Base = 100000;
        RescardBookingService::Options options;
        options.EveryTravelerOnEachReservation = c.everyTraveler;
        options.TravelersMatched = c.matched;
        auto module = newModule();
        const qint64 key = RescardBookingService(*module).Save(booking, -1, options).RescardNo;
        EXPECT_FALSE(module->IsPNRImport) << "the match is the landing's alone";
        EXPECT_EQ(count(QStringLiteral("select count(*) from RESRVTNPASSENGERS p join RESCARDRESERVATION r on "
                                       "r.RESERVATIONNO = p.RESERVATION_LINKNO where r.RESCARD_LINKNO = %1")
                            .arg(key)),
                  c.travelers);
    }
}
