/*
 * Checks one constexpr table declaration against three uses of it: the SQL text from
 * TableStatements, the field definitions made for datasets and for TVelorFieldDefs, and the
 * comparison with a real Firebird table. The first two tests work on the declaration alone; the
 * last runs against a TRIP table that the fixture creates with planted differences. Statements,
 * field count and differences follow TripColumns, so a column added there has to be carried into
 * the expected values and the fixture's table.
 */
#include "data/dataset/fielddefs.h"
#include "data/declaredtablecheck.h"
#include "data/tabledeclaration.h"
#include "data/velorfielddefs.h"
#include "firebirdtestfixture.h"

#include <gtest/gtest.h>

namespace {

constexpr ColumnDecl TripColumns[] = {
    Col::key("TripNo").generatedBy("TripNo_Gen"),
    Col::link("Profile_LinkNo"),
    Col::text("Name", 40).required(),
    Col::flag("IsActive"),
    Col::money("Fare", MoneyUnit::Cents),
    Col::money("Deposit", MoneyUnit::TenThousandths),
    Col::rate("ConvRate").addedIn(2),
    Col::dateTime("Departs"),
    Col::memo("Notes"),
    Col::bigNumber("TicketNo"),
    Col::agency(),
};
constexpr TableDecl TripTable{"Trip", TripColumns};

} // namespace

TEST(TableDeclarationTest, WriteStatementsBindEveryColumnAndIdentifyRowsByKeyAndAgency)
{
    EXPECT_EQ(TableStatements::insertStatement(TripTable),
              "insert into Trip (TripNo, Profile_LinkNo, Name, IsActive, Fare, Deposit, ConvRate, Departs, Notes, "
              "TicketNo, Agency_LinkNo) values (:TripNo, :Profile_LinkNo, :Name, :IsActive, :Fare, :Deposit, "
              ":ConvRate, :Departs, :Notes, :TicketNo, :Agency_LinkNo)");
    // The key and the agency column stay out of the set list and appear in the where clause, so an
    // update cannot renumber a row or move it to another agency.
    EXPECT_EQ(TableStatements::updateStatement(TripTable),
              "update Trip set Profile_LinkNo=:Profile_LinkNo, Name=:Name, IsActive=:IsActive, Fare=:Fare, "
              "Deposit=:Deposit, ConvRate=:ConvRate, Departs=:Departs, Notes=:Notes, TicketNo=:TicketNo "
              "where TripNo=:TripNo and Agency_LinkNo=:Agency_LinkNo");
    EXPECT_EQ(TableStatements::deleteStatement(TripTable),
              "delete from Trip where TripNo=:TripNo and Agency_LinkNo=:Agency_LinkNo");
    // Compares just the first two names; they are joined by a bare comma, where the insert list
    // has a comma and a space.
    EXPECT_EQ(TableStatements::selectList(TripTable, QStringLiteral("T")).section(u',', 0, 1),
              "T.TripNo,T.Profile_LinkNo");
}

TEST(TableDeclarationTest, DatasetAndFrameworkFieldsCarryKindsSizesAndMoneyUnits)
{
    const FieldDefs defs = declaredFieldDefs(TripTable);
    ASSERT_EQ(defs.count(), 11);
    // Declared as Profile_LinkNo but looked up in lower case: field names match regardless of
    // case.
    EXPECT_EQ(defs.at(defs.indexOf(QStringLiteral("profile_linkno"))).type, ftLargeint);
    EXPECT_EQ(defs.at(defs.indexOf(QStringLiteral("Name"))).size, 40);
    EXPECT_EQ(defs.at(defs.indexOf(QStringLiteral("Fare"))).type, ftCurrency);
    EXPECT_EQ(defs.at(defs.indexOf(QStringLiteral("Fare"))).moneyUnit, MoneyUnit::Cents);
    EXPECT_EQ(defs.at(defs.indexOf(QStringLiteral("Deposit"))).moneyUnit, MoneyUnit::TenThousandths);
    EXPECT_EQ(defs.at(defs.indexOf(QStringLiteral("Agency_LinkNo"))).type, ftLargeint);
    EXPECT_EQ(defs.at(defs.indexOf(QStringLiteral("TicketNo"))).type, ftLargeint);

    TVelorFieldDefs velor;
    addDeclaredFields(velor, TripTable);
    EXPECT_EQ(velor.TableName(), "Trip");
    EXPECT_EQ(velor.GeneratorName(), "TripNo_Gen");
    EXPECT_EQ(velor.GetPrimaryKeyFields(), "TripNo");
    EXPECT_EQ(velor.FindField(QStringLiteral("IsActive"))->DefaultValue(), "N");
    EXPECT_EQ(velor.FindField(QStringLiteral("Fare"))->moneyUnit(), MoneyUnit::Cents);
    EXPECT_TRUE(velor.FindField(QStringLiteral("Agency_LinkNo"))->Flags() & tffInsertOnly);
    EXPECT_EQ(TripTable.find(u"CONVRATE")->since, 2);
    EXPECT_THROW(TripTable.column(u"Missing"), Exception);
}

class DeclaredTableCheckTest : public FirebirdTestFixture
{
protected:
    // Runs once for the suite. FARE as BIGINT fits money in cents and DEPOSIT as NUMERIC(18,4)
    // fits money in ten-thousandths, so neither shows up among the differences.
    static void SetUpTestSuite()
    {
        createDatabase({QStringLiteral(
            "create table TRIP (TRIPNO BIGINT NOT NULL, PROFILE_LINKNO INTEGER, NAME VARCHAR(40) NOT NULL, "
            "ISACTIVE CHAR(1), FARE BIGINT, DEPOSIT NUMERIC(18,4), CONVRATE DOUBLE PRECISION, DEPARTS TIMESTAMP, "
            "NOTES BLOB SUB_TYPE TEXT, TICKETNO INTEGER, AGENCY_LINKNO BIGINT NOT NULL, LEFTOVER VARCHAR(5));")});
    }
};

TEST_F(DeclaredTableCheckTest, PlantedMismatchesAreNamedByTableColumnAndDifference)
{
    // Comparing the whole list also proves that nothing else is reported, and pins the order:
    // declared columns in declaration order, then the table's undeclared ones.
    EXPECT_EQ(declaredTableDifferences(database(), TripTable),
              QStringList({"TRIP.PROFILE_LINKNO: a key or link column narrower than 64 bits, the database has INTEGER",
                           "TRIP.CONVRATE: a rate kept as floating point, the database has DOUBLE PRECISION",
                           "TRIP.TICKETNO: declared a 64-bit whole number (BIGINT), the database has INTEGER",
                           "TRIP.LEFTOVER: in the table but not declared"}));

    // TripNo matches the table, the others do not. Name is wrong twice, 30 against 40 characters
    // and nullable against NOT NULL, and gives two separate lines.
    constexpr ColumnDecl wrongColumns[] = {
        Col::key("TripNo"),
        Col::money("Fare", MoneyUnit::TenThousandths),
        Col::text("Name", 30),
        Col::date("Returns"),
    };
    // Columns left out of the declaration, such as DEPOSIT, are reported too, so the checks look
    // for single lines instead of the full list.
    const QStringList differences = declaredTableDifferences(database(), TableDecl{"Trip", wrongColumns});
    EXPECT_TRUE(differences.contains(
        "TRIP.FARE: declared money with four decimals (NUMERIC(18,4)), the database has BIGINT"));
    EXPECT_TRUE(differences.contains("TRIP.NAME: declared text of 30 characters, the database has VARCHAR(40)"));
    EXPECT_TRUE(differences.contains("TRIP.NAME: declared nullable, the database has NOT NULL"));
    EXPECT_TRUE(differences.contains("TRIP.RETURNS: declared but missing from the table"));
    EXPECT_TRUE(differences.contains("TRIP.DEPOSIT: in the table but not declared"));

    // A missing table gives one line for the table and none for the declared Id column.
    constexpr ColumnDecl noColumns[] = {Col::key("Id")};
    EXPECT_EQ(declaredTableDifferences(database(), TableDecl{"Nowhere", noColumns}),
              QStringList({"NOWHERE: the database has no such table"}));
}
