#include "features/profiles/client/tdmselectprofilecardsclient.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"
#include "data/rijndaelcipher.h"
#include "data/sessionidentity.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/security/client/tdmclientdmfactory.h"
#include "client/tkscache.h"

#include "client/clientmodulefixture.h"
#include "common/failureof.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QStringList>

#include <functional>
#include <memory>

namespace {

const qint64 CardsAgency = 1;
const qint64 CardsOtherAgency = 2;
const qint64 CardsProfile = 10;

const char *const VisaNumber = "4111111111111111";
const char *const TravelerVisaNumber = "4012888888881881";

} // namespace

class TdmSelectProfileCardsClientTest : public ClientModuleFixture
{
protected:
    static void SetUpTestSuite()
    {
        ServerModuleFixture::SetUpTestSuite();
        for (auto [profileNo, agency] : {std::pair{CardsProfile, CardsAgency}, {qint64(11), CardsAgency},
                                         {qint64(20), CardsOtherAgency}})
            run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                               "values (%1, 'I', 'Profile %1', %2)")
                    .arg(profileNo)
                    .arg(agency));
        // Traveler 200 holds cards, 201 none; 202 belongs to the other agency.
        for (auto [passengerNo, agency] : {std::pair{qint64(200), CardsAgency}, {qint64(201), CardsAgency},
                                           {qint64(202), CardsOtherAgency}})
            run(QStringLiteral("insert into PASSENGER (PASSENGERNO, NAME, AGENCY_LINKNO) values (%1, 'T%1', %2)")
                    .arg(passengerNo)
                    .arg(agency));
        for (const char *link : {"10, 200, 1", "10, 201, 1", "20, 202, 2"})
            run(QStringLiteral("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, AGENCY_LINKNO) "
                               "values (%1)")
                    .arg(QLatin1String(link)));
        auto session = makeSession(CardsAgency);
        card(*session, 100, "PROFILE_LINKNO", CardsProfile, 0, VisaNumber);
        card(*session, 101, "PROFILE_LINKNO", CardsProfile, 1, "AC123456");
        card(*session, 102, "PASSENGER_LINKNO", 200, 0, TravelerVisaNumber);
        card(*session, 103, "PASSENGER_LINKNO", 200, 2, "HH998877");
        card(*session, 110, "PROFILE_LINKNO", 11, 0, "5500000000000004");
        // The other agency's cards, one of them on a key of this agency's profile and traveler.
        card(*session, 120, "PROFILE_LINKNO", 20, 0, "4222222222222", CardsOtherAgency);
        card(*session, 121, "PROFILE_LINKNO", CardsProfile, 0, "4000000000000002", CardsOtherAgency);
        card(*session, 122, "PASSENGER_LINKNO", 200, 0, "4000000000000010", CardsOtherAgency);
    }

    /// A card stored as the program stores one: masked when it is a credit card, enciphered in full beside it.
    static void card(const TBaseDatabaseDataModule &session, qint64 ccNo, const char *owner, qint64 ownerNo,
                     int cardType, const QString &number, qint64 agency = CardsAgency)
    {
        QBuffer cipher;
        cipher.open(QIODevice::ReadWrite);
        EncryptStringToStream(number, session.CipherKey128(), cipher);
        FbTransaction transaction(database());
        FbStatement insert(database(), transaction,
                           QStringLiteral("insert into CC (CCNO, %1, CCNUMBER, NUMBERENCRYPT, CARDTYPE_LINKNO, "
                                          "NAMEONACCT, AGENCY_LINKNO) values (:CCNo, :Owner, :Shown, :Cipher, "
                                          ":CardType, :Name, :Agency)")
                               .arg(QLatin1String(owner)));
        insert.bindValue("CCNo", ccNo);
        insert.bindValue("Owner", ownerNo);
        insert.bindValue("Shown", cardType == 0 ? session.MaskNo(number, true) : number);
        insert.bindValue("Cipher", cipher.data());
        insert.bindValue("CardType", cardType);
        insert.bindValue("Name", QStringLiteral("Holder %1").arg(ccNo));
        insert.bindValue("Agency", agency);
        insert.execute(transaction);
        transaction.commit();
    }

    /// Connects a session of `agency` whose user may or may not see whole card numbers.
    void connectAs(qint64 agency, bool mayViewWholeNumbers)
    {
        m_session = makeSession(agency, QStringLiteral("/back office"), LoginProgram::BackOffice);
        m_session->VQZUserPermissions().SetProfilePermissions(0);
        m_session->VQZUserPermissions().SetEnableViewFullCCNo(mayViewWholeNumbers);
        m_manager = std::make_unique<TDMAppServerClient>();
        m_manager->Connect();
        m_manager->SetLocalDatabaseConnection(m_session.get());
        m_module = CreateClientDM<TdmSelectProfileCardsClient>(m_manager.get());
    }

    void TearDown() override
    {
        m_module.reset();
        disconnectClient();
    }

    /// The CCNO of every row ("-" for a row without a card), in order.
    QStringList run(const std::function<void()> &setParams)
    {
        m_module->PrepareQuery();
        setParams();
        m_module->RunQuery();
        QStringList keys;
        DataSet &rows = m_module->GetMainQueryDataset();
        for (rows.first(); !rows.eof(); rows.next()) {
            const Field &key = rows.fieldByName(QStringLiteral("CCNO"));
            keys << (key.isNull() ? QStringLiteral("-") : key.asString());
        }
        return keys;
    }
    using ClientModuleFixture::run;

    void set(const char *name, qint64 value) { m_module->ParamByName(QString::fromLatin1(name)).setAsLargeInt(value); }

    std::unique_ptr<TdmSelectProfileCardsClient> m_module;
};

TEST_F(TdmSelectProfileCardsClientTest, TheCardTypeParametersThatHaveAValueChooseTheTypesOfTheProfileAndItsTravelers)
{
    connectAs(CardsAgency, false);
    struct Case
    {
        const char *name;
        std::function<void()> params;
        QStringList keys;
    };
    const Case cases[] = {
        {"no card type: every card, and the traveler without a card as an empty row",
         [&] { set("LookupValue", CardsProfile); }, {"-", "100", "101", "102", "103"}},
        {"only credit cards", [&] { set("LookupValue", CardsProfile), set("CardTypeCC", 1); }, {"100", "102"}},
        {"any value admits its type", [&] { set("LookupValue", CardsProfile), set("CardTypeCC", 0); },
         {"100", "102"}},
        {"credit cards and hotel programs",
         [&] { set("LookupValue", CardsProfile), set("CardTypeCC", 1), set("CardTypeHP", 1); },
         {"100", "102", "103"}},
        {"frequent flyer", [&] { set("LookupValue", CardsProfile), set("CardTypeFF", 1); }, {"101"}},
        {"a type no card has: no empty row either", [&] { set("LookupValue", CardsProfile), set("CardTypeOther", 1); },
         {}},
        {"another profile", [&] { set("LookupValue", 11); }, {"110"}},
        {"another agency's profile", [&] { set("LookupValue", 20); }, {}},
        {"no profile", [&] { set("LookupValue", -5); }, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList keys = run(c.params);
        keys.sort();
        EXPECT_EQ(keys, c.keys);
    }
}

TEST_F(TdmSelectProfileCardsClientTest, RowsCarryTheMaskedNumberAndTheKeyButNeverTheWholeNumber)
{
    connectAs(CardsAgency, true);
    run([&] { set("LookupValue", CardsProfile); });
    DataSet &rows = m_module->GetMainQueryDataset();
    EXPECT_EQ(rows.findField(QStringLiteral("CCNUMBER")), nullptr);
    ASSERT_TRUE(rows.locate(QStringLiteral("CCNO"), {qlonglong(100)}));
    EXPECT_EQ(rows.fieldByName(QStringLiteral("CCNUMBERMASK")).asString(), m_session->MaskNo(VisaNumber, true));
    EXPECT_EQ(rows.fieldByName(QStringLiteral("NAMEONACCT")).asString(), QStringLiteral("Holder 100"));
    for (rows.first(); !rows.eof(); rows.next()) {
        for (int i = 0; i < rows.fieldCount(); ++i) {
            const QString text = rows.field(i).asString();
            EXPECT_FALSE(text.contains(QLatin1String(VisaNumber)) || text.contains(QLatin1String(TravelerVisaNumber)))
                << rows.field(i).fieldName().toStdString();
        }
    }
}

TEST_F(TdmSelectProfileCardsClientTest, TheWholeNumberOfOnePickedCardIsGivenOnlyForTheProfileAndAgencyAndIsLogged)
{
    run("delete from CHANGELOG");
    connectAs(CardsAgency, true);
    EXPECT_EQ(m_module->GetCardNumber(CardsProfile, 100), VisaNumber);
    EXPECT_EQ(m_module->GetCardNumber(CardsProfile, 102), TravelerVisaNumber) << "a traveler's card";
    EXPECT_EQ(m_module->GetCardNumber(CardsProfile, 101), "AC123456");
    EXPECT_EQ(value("select count(*) from CHANGELOG where LOGACTION = 'View Encrypted Field' and "
                    "TABLENAME = 'PROFILE' and RECNO = 10 and AGENCY_LINKNO = 1")
                  .toLongLong(),
              3);

    struct Case
    {
        const char *name;
        qint64 profileNo;
        qint64 ccNo;
    };
    const Case refused[] = {
        {"another profile's card", CardsProfile, 110},
        {"the card asked for under another profile", 11, 100},
        {"another agency's card", CardsProfile, 120},
        {"another agency's card on this profile's key", CardsProfile, 121},
        {"another agency's card on this traveler's key", CardsProfile, 122},
        {"no such card", CardsProfile, 999},
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failureOf<Exception>([&] { m_module->GetCardNumber(c.profileNo, c.ccNo); }),
                  QStringLiteral("The card does not belong to this profile."));
    }
    EXPECT_EQ(value("select count(*) from CHANGELOG").toLongLong(), 3) << "a refusal logs nothing";
}

TEST_F(TdmSelectProfileCardsClientTest, AUserWithoutTheRightGetsNoWholeNumber)
{
    run("delete from CHANGELOG");
    connectAs(CardsAgency, false);
    EXPECT_EQ(failureOf<Exception>([&] { m_module->GetCardNumber(CardsProfile, 100); }),
              QStringLiteral("No Permission To View Full CC Number"));
    EXPECT_EQ(value("select count(*) from CHANGELOG").toLongLong(), 0);
}

TEST_F(TdmSelectProfileCardsClientTest, TheOtherAgencySeesOnlyItsOwnCards)
{
    connectAs(CardsOtherAgency, true);
    QStringList keys = run([&] { set("LookupValue", 20); });
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"-", "120"})) << "its traveler 202 holds no card";
    keys = run([&] { set("LookupValue", CardsProfile); });
    keys.sort();
    EXPECT_EQ(keys, QStringList{"121"}) << "its own card on that key, never agency 1's";
    EXPECT_EQ(failureOf<Exception>([&] { m_module->GetCardNumber(CardsProfile, 100); }),
              QStringLiteral("The card does not belong to this profile."));
}

TEST_F(TdmSelectProfileCardsClientTest, TheCacheMakesTheModuleOnceWithoutLoadingAndAfreshAfterAClear)
{
    connectAs(CardsAgency, false);
    m_module.reset();
    TdmClientDMFactory factory;
    factory.dmDBConnection()->Connect();
    factory.dmDBConnection()->SetLocalDatabaseConnection(m_session.get());
    // The creator the main window gives the cache.
    TKSCache cache({{TKSCache::Item::SelectProfileCards, [] {
                         return TKSCache::made<TdmSelectProfileCardsClient>(
                             CreateClientDM<TdmSelectProfileCardsClient>(ProcessAppServerClient()));
                     }}});
    cache.SetdmFactory(&factory);

    TdmSelectProfileCardsClient &first = cache.dmSelectProfileCards();
    EXPECT_FALSE(first.GetMainQueryDataset().isActive()) << "made only: its callers run it";
    EXPECT_EQ(&cache.dmSelectProfileCards(), &first);
    first.PrepareQuery();
    first.ParamByName(QStringLiteral("LookupValue")).setAsLargeInt(CardsProfile);
    first.RunQuery();
    EXPECT_EQ(first.GetMainQueryDataset().recordCount(), 5);

    cache.ClearCache();
    EXPECT_FALSE(cache.IsCreated(TKSCache::Item::SelectProfileCards));
    EXPECT_FALSE(cache.dmSelectProfileCards().GetMainQueryDataset().isActive());
}
