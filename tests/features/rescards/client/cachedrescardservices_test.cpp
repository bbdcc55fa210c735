/*
 * Runs a res card model over the application cache of a session of agency 1 and checks the answers
 * it gets from there: region tax rates, payment reminder defaults, and print defaults with branch
 * remarks. The rows are inserted once for the suite, some of them for agency 2 to show that they
 * stay out of reach. Each test starts with a new cache and model from openProgram(), and
 * closeProgram() drops them model first. A test that changes cached tables reopens the program, so
 * that the new rows are read. Questions to the user are answered with No and recorded.
 */
#include "features/rescards/client/cachedrescardservices.h"

#include "features/activities/client/activitiesclientregistration.h"

#include "features/rescards/client/cachedgstregionrates.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/rescards/client/rescardprompts.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/security/client/tloginsecurity.h"
#include "features/security/client/tdmclientdmfactory.h"
#include "client/tkscache.h"
#include "features/settings/client/tresinvsettings.h"
#include "platform/timezoneutils.h"

#include "features/settings/client/cachesessionfixture.h"

#include <QLocale>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <memory>

/// The user at the dialogs: says No and keeps what was asked.
class NoToEveryPrompt : public RescardPrompts
{
public:
    // The No matters to the reminder test: it stops the second reminder, so the count of
    // activities stays at one.
    bool confirm(const QString &text) override
    {
        questions << text;
        return false;
    }
    void inform(const QString &) override {}

    QStringList questions;
};

namespace {

// Walks the data set itself, not a copy, and so leaves its cursor at the end.
QStringList remarkTexts(DataSet &remarks)
{
    QStringList texts;
    for (remarks.first(); !remarks.eof(); remarks.next())
        texts << remarks.fieldByName(QStringLiteral("REMARKS")).asString();
    return texts;
}

} // namespace

/// A res card model made over the application cache of agency 1's session, as the program makes it.
class CachedRescardServicesTest : public CacheSessionFixture
{
protected:
    static void SetUpTestSuite()
    {
        CacheSessionFixture::SetUpTestSuite();
        // The activity look-up list comes from its feature, registered as the program's start-up does.
        RegisterActivitiesClient();
        for (const char *profile : {"(50, 'I', 'Client', 1)", "(61, 'V', 'Montreal Inn', 1)",
                                    "(62, 'V', 'Toronto Air', 1)", "(63, 'V', 'Boston Tours', 1)",
                                    "(64, 'V', 'Laval Hotel', 2)"})
            run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values ")
                + QLatin1String(profile));
        // Vendor 64 is agency 2's: its Quebec address never reaches agency 1.
        for (auto [address, profile, state, country, agency] :
             {std::tuple{1, 61, "qc", "Canada", 1}, {2, 62, "ON", "CA", 1}, {3, 63, "MA", "USA", 1}, {4, 64, "QC", "", 2}}) {
            // Vendor 61 is stored as "qc" and "Canada" on purpose: the rate row has "QC" and "CA",
            // and the look-up must still match them.
            run(QStringLiteral("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, STATE, COUNTRY, AGENCY_LINKNO) "
                               "values (%1, %2, '%3', '%4', %5)")
                    .arg(address)
                    .arg(profile)
                    .arg(QLatin1String(state), QLatin1String(country))
                    .arg(agency));
            // Ties each address to its profile under address type 1, through the same agency as
            // the address.
            run(QStringLiteral("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, "
                               "AGENCY_LINKNO) values (%1, 1, %2, %3)")
                    .arg(profile)
                    .arg(address)
                    .arg(agency));
        }
        // The city names its province in full, "Quebec", while the rate is stored under "QC"; the
        // car case has to get from one to the other.
        run("insert into CITY (CITYNO, CITY, CITYNAME, STATECOUNTRY, COUNTRYCODE, CODETYPE, AGENCY_LINKNO) "
            "values (1, 'YUL', 'Montreal', 'Quebec', 'CA', 'A', 1)");
        // Agency 1 has rates for QC and ON. The MA row belongs to agency 2, so it must not supply
        // a rate to this session.
        for (auto [key, region, rate, agency] : {std::tuple{1, "QC", 1497, 1}, {2, "ON", 1300, 1}, {3, "MA", 625, 2}})
            run(QStringLiteral("insert into REGIONTAXRATE (REGIONTAXRATENO, REGIONCODE, COUNTRYCODE, TAXCODE, RATE, "
                               "AGENCY_LINKNO) values (%1, '%2', 'CA', 'HST', %3, %4)")
                    .arg(key)
                    .arg(QLatin1String(region))
                    .arg(rate)
                    .arg(agency));
    }

    void SetUp() override
    {
        CacheSessionFixture::SetUp();
        // The reminder question shows its date in the default locale's form, so it is fixed to
        // give 5/1/2027 on any machine. The time zone is fixed for the same independence.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        TimeZoneUtils::SetLocalTimeZone(QTimeZone(QByteArrayLiteral("America/Toronto")));
        startSession(1, {"ACTIVITY", "CHANGELOG", "RESCARD", "NEWRESCARDDEFAULT"});
        grantEveryRecordRight(*m_session);
        // Comes last, since the cache and the model are made for the session and the rights set up
        // above.
        openProgram();
    }

    void TearDown() override
    {
        // The model and the cache are dropped while the session still exists; the locale and time
        // zone are process-wide and are put back for the tests that follow.
        closeProgram();
        TimeZoneUtils::SetLocalTimeZone(QTimeZone());
        QLocale::setDefault(QLocale::c());
        CacheSessionFixture::TearDown();
    }

    /// The cache with the items the shell makes, and a res card model over it.
    void openProgram()
    {
        // These are recipes, not objects: the cache makes an item when it is first asked for,
        // which the first test checks through IsCreated().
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
        // The model works on this cache by reference, so m_cache must live at least as long as
        // m_module.
        m_module = CreateRescardClientOverCache(*m_cache);
        m_module->SetPrompts(&m_prompts);
    }

    void closeProgram()
    {
        // The model goes before the cache it refers to.
        m_module.reset();
        m_cache.reset();
    }

    /// A saved res card of client 50, loaded.
    qint64 savedRescard()
    {
        // The card is created, given its client, saved and then loaded again by its key, so later
        // calls work on the stored record. Client 50 must exist as a profile.
        const qint64 key = m_module->NewResCard();
        m_module->GetMainQueryDataset().fieldByName(QStringLiteral("PROFILE_LINKNO")).setAsLargeInt(50);
        m_module->ApplyUpdates(QStringLiteral("Res Card"));
        m_module->LoadResCard(key);
        return key;
    }

    // Declared before the model, which holds a plain pointer to it, so it is destroyed after the
    // model.
    NoToEveryPrompt m_prompts;
    std::unique_ptr<TKSCache> m_cache;
    std::unique_ptr<TdmRescardClient> m_module;
};

TEST_F(CachedRescardServicesTest, TheCommissionTaxTakesTheRegionRateOfTheVendorOrThePickUpCity)
{
    using Item = TKSCache::Item;
    for (Item item : {Item::RegionTaxRate, Item::City, Item::SelectProfile, Item::SelectActivity,
                      Item::NewRescardDefault, Item::MyLogin})
        EXPECT_FALSE(m_cache->IsCreated(item)) << "nothing is read before it is asked for";

    // The vendor's address decides the rate, except for the car, which has no vendor and uses its
    // pick-up city. The last two cases give 0: there is no rate for the American address, and the
    // address of vendor 64 belongs to agency 2.
    const struct
    {
        const char *name;
        int resType;
        int vendor;
        const char *pickUpCity;
        int rate;
    } cases[] = {
        {"a hotel of a Quebec vendor", 1, 61, "", 1497},
        {"a car picked up in Montreal", 2, 0, "YUL", 1497},
        {"an Ontario airline", 0, 62, "", 1300},
        {"a vendor in the United States", 7, 63, "", 0},
        {"another agency's Quebec vendor", 1, 64, "", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TPnrReservation r;
        r.ResType = c.resType;
        r.VendorNo = c.vendor;
        // Cases with an empty city add no provider, so their reservation carries the vendor alone.
        if (*c.pickUpCity) {
            TPnrProvider &car = r.Providers.add();
            car.ProviderType = 2;
            car.DepCityCode = QString::fromLatin1(c.pickUpCity);
        }
        // The result is kept in the model and read back by the getter. The cases share one model,
        // so the 0 after 1300 also shows that an earlier rate does not linger.
        m_module->CalcDefaultCommGSTRate(r);
        EXPECT_EQ(m_module->GetDefaultCommGSTRate(), c.rate);
    }
    EXPECT_TRUE(m_cache->IsCreated(Item::RegionTaxRate));
    EXPECT_TRUE(m_cache->IsCreated(Item::SelectProfile));

    // Each question goes through the cache: after a clear, the cache's new module answers.
    const CachedGstRegionRates rates(*m_cache);
    // The model is released before the cache is emptied beneath it. The rates object was made
    // before the clearing and must still answer, by asking the cache again.
    m_module.reset();
    m_cache->ClearCache();
    EXPECT_EQ(rates.GetRegionTaxRate(QStringLiteral("QC"), QStringLiteral("CA"), QStringLiteral("HST")), 1497);
    EXPECT_TRUE(m_cache->IsCreated(Item::RegionTaxRate));
}

// The same reminder is requested twice: the first request creates it silently, the second must
// find it and ask. In the second case the defaults give reminders a time of 09:30 while the
// request says midnight, so the search has to allow for that time.
TEST_F(CachedRescardServicesTest, AnExistingPaymentReminderIsFoundAsTheAgencysDefaultsStoreIt)
{
    const QDateTime may1(QDate(2027, 5, 1), QTime(0, 0));
    const QString asked = QStringLiteral("A Deposit Due reminder for 5/1/2027 already exist for this Res Card. "
                                         "Continue creating Deposit Due reminder?");
    const struct
    {
        const char *name;
        const char *defaults; // NEWRESCARDDEFAULT row, or none
    } cases[] = {
        {"to-do reminders on the day", nullptr},
        {"reminders with an alarm at 09:30",
         "insert into NEWRESCARDDEFAULT (NEWRESCARDDEFAULTNO, PAYMENTREMINDERTIME) values (1, '09:30:00')"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the reminders and the defaults row of earlier rounds, so that each case starts
        // from its own defaults alone.
        run("delete from ACTIVITY");
        run("delete from NEWRESCARDDEFAULT");
        if (c.defaults)
            run(QString::fromLatin1(c.defaults));
        // The defaults are read through the cache, so a new one is needed for the row just
        // inserted to count.
        closeProgram();
        openProgram();
        const qint64 key = savedRescard();
        m_prompts.questions.clear();
        m_module->CreateRescardReminders(key, false, false, false, QStringLiteral("AGENT1"), may1, QDateTime());
        EXPECT_EQ(m_prompts.questions, QStringList{}) << "the first reminder is made without a question";

        m_module->CreateRescardReminders(key, false, false, false, QStringLiteral("AGENT1"), may1, QDateTime());
        EXPECT_EQ(m_prompts.questions, QStringList{asked});
        // The card is new in each round, so its key picks out this round's reminders; the refused
        // second one has added nothing.
        EXPECT_EQ(value(QStringLiteral("select count(*) from ACTIVITY where RESCARD_LINKNO = %1").arg(key)).toInt(), 1);
    }
}

// Both branches get the same kind of defaults and remarks, and differ only in number and agency.
// What is returned for branch 3 and missing for branch 4 therefore depends on the agency of the
// session.
TEST_F(CachedRescardServicesTest, PrintingTakesTheBranchsOwnDefaultsAndRemarks)
{
    for (auto [branch, agency] : {std::pair{3, 1}, {4, 2}}) {
        // One arg() call fills every %1, so branch 3 gets its number, its name "Branch 3" and its
        // sort number together.
        run(QStringLiteral("insert into BRANCH (BRANCHNO, NAME, SORTNO, AGENCY_LINKNO) values (%1, 'Branch %1', %1, "
                           "%2)")
                .arg(branch)
                .arg(agency));
        run(QStringLiteral("insert into ITININVDEFAULTS (ITININVDEFNO, BRANCH_LINKNO, AGENCY_LINKNO, ITINFORMAT) "
                           "values (gen_id(ITININVDEFNO_GEN, 1), %1, %2, 2)")
                .arg(branch)
                .arg(agency));
        run(QStringLiteral("insert into ITININVREMARKS (ITININVREMARKSNO, BRANCH_LINKNO, DESCRIPTION, ALWAYSINCLUDE, "
                           "REMARKS, SORTNO, SETUPIND, AGENCY_LINKNO) values (%1, %1, 'R', 'Y', 'Branch %1 itinerary', 1, 1, %2)")
                .arg(branch)
                .arg(agency));
    }
    savedRescard();

    TResInvSettings settings;
    m_module->GetReportDefaults(1, 3, 0, 50, settings);
    EXPECT_EQ(settings.BranchNo, 3);
    // The stored ITINFORMAT is 2 and the setting is a position from 0, hence 2 - 1 = 1.
    EXPECT_EQ(settings.DefaultItinFormat, 1) << "counted from 0";
    EXPECT_EQ(settings.FRemarks, QStringList{"Branch 3 itinerary"});
    EXPECT_EQ(remarkTexts(m_module->cdsBranchRemarks()), QStringList{"Branch 3 itinerary"});

    // Agency 2's branch is not the session's: no print defaults, no remarks.
    TResInvSettings other;
    m_module->GetReportDefaults(1, 4, 0, 50, other);
    EXPECT_EQ(other.DefaultItinFormat, -1);
    // The same data set held branch 3's remark a moment ago, so being empty shows that it was
    // refilled for the new branch.
    EXPECT_EQ(remarkTexts(m_module->cdsBranchRemarks()), QStringList{});
}
