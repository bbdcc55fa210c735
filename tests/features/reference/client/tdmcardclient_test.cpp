/*
 * Covers the card module, which splits the CARD table into a code list and a description list per
 * program kind, and the lookup from credit card number prefixes to card codes. The card tests
 * start from an empty table and an unloaded module, insert their rows and call LoadCards
 * themselves. The prefix list is asked of the class rather than of a module object and outlives a
 * test, so its fixture clears it both before and after each one.
 */
#include "features/reference/client/tdmcardclient.h"
#include "features/reference/client/tdmccnolookupclient.h"

#include "client/tdmappserverclient.h"
#include "data/cardnumbers.h"
#include "data/dataset/field.h"
#include "data/tbasedatabasedatamodule.h"

#include "client/clientmodulefixture.h"
#include "server/loadagencysettings.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const qint64 Agency = 1;

using Kind = TdmCardClient::Kind;

} // namespace

class TdmCardClientTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        run("delete from CARD");
        connectClient(Agency);
        m_module = CreateClientDM<TdmCardClient>(m_manager.get());
    }

    void TearDown() override
    {
        // The module was created from the session's m_manager, so it is released before that
        // session is closed.
        m_module.reset();
        disconnectClient();
    }

    static void card(qint64 cardNo, const QString &type, const QString &code, const QString &description)
    {
        // The texts are put between single quotes unchanged, so a value must not contain a quote
        // itself. Passing all three to one arg() keeps a "%3" inside a value from being taken for
        // a placeholder.
        run(QStringLiteral("insert into CARD (CARDNO, CARDTYPE, CARDCODE, CARDDESC) values (%1, '%2', '%3', '%4')")
                .arg(cardNo)
                .arg(type, code, description));
    }

    std::unique_ptr<TdmCardClient> m_module;
};

// The match on CARDTYPE is exact, including case: card 4, "credit card", is missing from the
// credit card lists, and card 10, "Loyalty", shows up in none of them.
TEST_F(TdmCardClientTest, EachProgramKindListsTheCodesAndDescriptionsOfRowsOfExactlyItsName)
{
    card(1, "Credit Card", "VI", "Visa");
    card(2, "Frequent Flyer", "AC", "Aeroplan");
    card(3, "Credit Card", "AX", "American Express");
    card(4, "credit card", "MC", "Master Card");
    card(5, "Hotel Program", "HH", "Honors");
    card(6, "Car Program", "ZE", "Gold");
    card(7, "Cruise Program", "CC", "Captains Club");
    card(8, "Other", "OT", "Museum pass");
    card(9, "Discount Card", "SN", "Seniors");
    card(10, "Loyalty", "LY", "Unknown kind");
    m_module->LoadCards();

    struct Case
    {
        // Serves only to label a failure through KindName; the lists themselves come from each
        // kind's own accessors.
        Kind kind;
        const LookupList &codes;
        const LookupList &descriptions;
        QStringList wantCodes;
        QStringList wantDescriptions;
    };
    // VI is expected before AX, so the lists follow the card numbers and are not sorted by text.
    // Codes and descriptions keep the same order.
    const Case cases[] = {
        {Kind::CreditCard, m_module->CCCardCodeItemList(), m_module->CCCardDescItemList(), {"VI", "AX"},
         {"Visa", "American Express"}},
        {Kind::FrequentFlyer, m_module->FFCardCodeItemList(), m_module->FFCardDescItemList(), {"AC"}, {"Aeroplan"}},
        {Kind::HotelProgram, m_module->HPCardCodeItemList(), m_module->HPCardDescItemList(), {"HH"}, {"Honors"}},
        {Kind::CarProgram, m_module->CPCardCodeItemList(), m_module->CPCardDescItemList(), {"ZE"}, {"Gold"}},
        {Kind::CruiseProgram, m_module->CruiseProgCardCodeItemList(), m_module->CruiseProgCardDescItemList(), {"CC"},
         {"Captains Club"}},
        {Kind::Other, m_module->OtherCardCodeItemList(), m_module->OtherCardDescItemList(), {"OT"}, {"Museum pass"}},
        {Kind::DiscountCard, m_module->DiscountCardCodeItemList(), m_module->DiscountCardDescItemList(), {"SN"},
         {"Seniors"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(TdmCardClient::KindName(c.kind).toStdString());
        EXPECT_EQ(c.codes.texts(), c.wantCodes);
        EXPECT_EQ(c.descriptions.texts(), c.wantDescriptions);
    }

    // A reload rebuilds the lists rather than adding to them.
    run("delete from CARD where CARDNO = 1");
    m_module->LoadCards();
    // Without clearing, the second load would give VI, AX, AX.
    EXPECT_EQ(m_module->CCCardCodeItemList().texts(), QStringList{"AX"});
}

TEST_F(TdmCardClientTest, InsertedCardsGetTemporaryKeysAndAreSavedWithGeneratorKeys)
{
    m_module->LoadCards();
    DataSet &rows = m_module->GetMainQueryDataset();
    const qint64 first = m_module->InsertCard();
    rows.fieldByName("CARDTYPE").setAsString("Hotel Program");
    rows.fieldByName("CARDCODE").setAsString("MR");
    rows.post();
    const qint64 second = m_module->InsertCard();
    rows.fieldByName("CARDTYPE").setAsString("Hotel Program");
    rows.fieldByName("CARDCODE").setAsString("HY");
    rows.post();
    EXPECT_LT(first, 0);
    // Temporary keys run downwards, for example -1 and then -2, so several unsaved rows stay
    // distinct and cannot collide with positive stored keys.
    EXPECT_LT(second, first);

    m_module->ApplyUpdates(QStringLiteral("Cards"));
    m_module->LoadCards();
    // MR before HY shows that the rows keep their order of insertion through the save.
    EXPECT_EQ(m_module->HPCardCodeItemList().texts(), (QStringList{"MR", "HY"}));
    EXPECT_EQ(value("select count(*) from CARD where CARDNO > 0").toLongLong(), 2);
}

// Does not connect in SetUp, because the test has to see the prefix list before and after the
// agency settings are loaded.
class TdmCCNOLookupClientTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        ClearCardTypeList();
        run("delete from CCNO_LOOKUP");
        run("delete from CCTYPES");
        run("insert into CCTYPES (TYPENO, CODE) values (0, 'AX')");
        run("insert into CCTYPES (TYPENO, CODE) values (2, 'VI')");
        // Each pair is a prefix and a card type number: 37 and 34 lead to AX, 4 leads to VI, and
        // 99 points to type 7, which has no row in CCTYPES. They are inserted out of order so that
        // the ordering of the list becomes visible.
        for (const char *row : {"37, 0", "4, 2", "34, 0", "99, 7"})
            run(QStringLiteral("insert into CCNO_LOOKUP (CCNO, CCTYPE_LINKNO) values (%1)").arg(QLatin1String(row)));
    }

    void TearDown() override
    {
        ClearCardTypeList();
        disconnectClient();
    }
};

TEST_F(TdmCCNOLookupClientTest, ThePrefixListIsNullUntilASessionHasLoadedTheAgencySettingsThenListsEveryPrefix)
{
    connectClient(Agency);
    auto module = CreateClientDM<TdmCCNOLookupClient>(m_manager.get());
    module->PrepareQuery();
    module->LoadCCNos();
    // Loading the module's own rows is not enough to fill the list; it stays without a value until
    // loadAgencySettings has run.
    EXPECT_FALSE(TdmCCNOLookupClient::CCCodeLookupList().has_value());

    // The settings are read over a database connection of the session, so it is taken before the
    // call and given back straight after.
    m_session->GrabDatabaseConnection(QStringLiteral("Login"));
    loadAgencySettings(*m_session);
    m_session->ReleaseDatabaseConnection(false);
    const std::optional<CardTypePrefixes> list = TdmCCNOLookupClient::CCCodeLookupList();
    ASSERT_TRUE(list.has_value());

    // In prefix order; a prefix of an unknown type has no code.
    QStringList listed;
    for (const CardTypePrefix &entry : *list)
        listed << QString::number(entry.prefix) + u'=' + entry.code;
    // The order is numeric: compared as text, 4 would come after 34 and 37.
    EXPECT_EQ(listed, (QStringList{"4=VI", "34=AX", "37=AX", "99="}));

    // The module's own rows are the same table read through the same join.
    module->Load();
    DataSet &rows = module->GetMainQueryDataset();
    QStringList stored;
    for (rows.first(); !rows.eof(); rows.next())
        stored << rows.fieldByName("CCNO").asString() + u'=' + rows.fieldByName("CODE").asString().trimmed();
    // Both sides are sorted as text, since only the content is compared here and not the row
    // order. Prefix 99 gives "99=" on both.
    stored.sort();
    listed.sort();
    EXPECT_EQ(stored, listed);
    module.reset();
}
