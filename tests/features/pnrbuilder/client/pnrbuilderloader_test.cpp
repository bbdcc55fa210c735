#include "features/pnrbuilder/client/pnrbuilderloader.h"

#include "client/tdmappserverclient.h"
#include "data/rijndaelcipher.h"
#include "data/tbasedatabasedatamodule.h"
#include "platform/exception.h"

#include "client/clientmodulefixture.h"

#include <QBuffer>

#include <gtest/gtest.h>

class PnrBuilderLoaderTest : public ClientModuleFixture
{
protected:
    static void SetUpTestSuite()
    {
        ServerModuleFixture::SetUpTestSuite();
        for (const char *sql : {
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, FIRSTNAME, WEBPASSWORD, AGENCY_LINKNO) "
                 "values (5, 'C', 'Whitaker/Nora', 'Whitaker', 'Nora', 'stored-enciphered', 1)",
                 "insert into PASSENGER (PASSENGERNO, NAME, FIRSTNAME, LASTNAME, AGENCY_LINKNO) values (55, 'Whitaker/Nora', 'Nora', 'Whitaker', 1)",
                 "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, SORTNO, AGENCY_LINKNO) values (5, 55, 1, 1)",
                 "insert into PNRENTRY (ENTRYNO, PROFILE_LINKNO, PASSENGER_LINKNO, CRS, ENTRY, DISPLAYONSCREEN, ALWAYSMOVE, "
                 "ASSIGNPOSITION, FIELDGROUP, AGENCY_LINKNO) values (501, 5, 55, 'Teskar', 'OSI VIP', 'T', 'T', 'T', "
                 "'Passenger PNR Entry', 1)",
                 "insert into PNRENTRY (ENTRYNO, PROFILE_LINKNO, CRS, ENTRY, DISPLAYONSCREEN, ALWAYSMOVE, AGENCY_LINKNO) "
                 "values (502, 5, 'Teskar', 'RM PROFILE', 'T', 'T', 1)",
                 "insert into PNRRULE (PNRRULENO, CRS, FIELDGROUP, DESCRIPTION, ALWAYSMOVE, DISPLAYONSCREEN, RULE) "
                 "values (9501, 'Teskar', 'Credit Card', 'Cards', 'T', 'T', 'FP\u00ABCode\u00BB\u00ABNumber\u00BB')",
             })
            run(QString::fromUtf8(sql));
    }

    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        connectClient(1);
        run("delete from CC where PROFILE_LINKNO = 5");
        run("delete from CHANGELOG");
        const std::pair<int, const char *> cards[] = {{71, "5412000000001111"}, {72, "5499000000001111"}};
        for (const auto &[recNo, number] : cards) {
            QBuffer cipher;
            cipher.open(QIODevice::ReadWrite);
            EncryptStringToStream(QLatin1String(number), m_session->CipherKey128(), cipher);
            run(QStringLiteral("insert into CC (CCNO, PROFILE_LINKNO, CCNUMBER, CARDCODE, CARDTYPE_LINKNO, NUMBERENCRYPT, "
                               "AGENCY_LINKNO) values (%1, 5, 'XXXX1111', 'MC', 0, x'%2', 1)")
                    .arg(recNo)
                    .arg(QString::fromLatin1(cipher.data().toHex())));
        }
    }

    void TearDown() override { disconnectClient(); }
};

TEST_F(PnrBuilderLoaderTest, TheProfileArrivesWithoutSecretsAndCardsGetTheirNumbersFromTheServer)
{
    m_session->KSUserPermissions().SetMaskCreditCardNos(false);
    PnrBuilderEngine::Inputs inputs = PnrBuilderLoader::Load(*m_manager, 5, QStringLiteral("ADMIN"), {"Teskar"});
    EXPECT_TRUE(inputs.profile.profile.text(u"WEBPASSWORD").isEmpty());
    ASSERT_EQ(inputs.profile.cards.size(), 2u);
    EXPECT_FALSE(inputs.profile.cards[0].value(u"NUMBERENCRYPT").isValid());
    PnrBuilderEngine engine(std::move(inputs));
    engine.BuildEntryTrees(QStringLiteral("Teskar"), 3);
    PnrEntryTree &travelers = engine.Tree(PnrBuilderEngine::PNRPassenger);
    ASSERT_EQ(travelers.Roots().size(), 1u);
    travelers.UserSetChecked(*travelers.Roots()[0], true);
    engine.BuildPreview();
    QStringList lines = engine.PreviewLines();
    // The stored entries, the masked cards told apart, the traveler's entry with its reference.
    EXPECT_TRUE(lines.contains(QStringLiteral("RM PROFILE")));
    EXPECT_TRUE(lines.contains(QStringLiteral("FPCA54-XXXX-1111")));
    EXPECT_TRUE(lines.contains(QStringLiteral("FPCA54-XXXX-1111(CARD 2)")));
    EXPECT_TRUE(lines.contains(QStringLiteral("OSI VIP-1.1")));
    EXPECT_EQ(value("select count(*) from CHANGELOG").toLongLong(), 0) << "nothing deciphered while building";

    engine.ApplyFullCardNumbers(lines, [this](const CreditCardInfo &card) {
        return PnrBuilderLoader::FullCardNumber(*m_manager, 5, card);
    });
    EXPECT_TRUE(lines.contains(QStringLiteral("FPCA5412000000001111")));
    EXPECT_TRUE(lines.contains(QStringLiteral("FPCA5499000000001111")));
    EXPECT_EQ(value("select count(*) from CHANGELOG where TABLENAME = 'CC'").toLongLong(), 2);
}

TEST_F(PnrBuilderLoaderTest, ALoginWithMaskedNumbersGetsNoCardEntryAndNoNumber)
{
    m_session->KSUserPermissions().SetMaskCreditCardNos(true);
    PnrBuilderEngine::Inputs inputs = PnrBuilderLoader::Load(*m_manager, 5, QStringLiteral("ADMIN"), {"Teskar"});
    inputs.environment.maskCreditCardNumbers = true;
    PnrBuilderEngine engine(std::move(inputs));
    engine.BuildEntryTrees(QStringLiteral("Teskar"), 3);
    EXPECT_TRUE(engine.Group(17).empty());
    CreditCardInfo card;
    card.cardRecNo = 71;
    try {
        PnrBuilderLoader::FullCardNumber(*m_manager, 5, card);
        ADD_FAILURE() << "a number was handed out";
    } catch (const std::exception &error) {
        EXPECT_TRUE(messageOf(error).contains(QStringLiteral("No Permission To View Full CC Number")))
            << messageOf(error).toStdString();
    }
    EXPECT_EQ(value("select count(*) from CHANGELOG").toLongLong(), 0);
}
