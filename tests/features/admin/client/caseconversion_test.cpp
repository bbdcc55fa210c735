/*
 * Checks the conversion of letter case, first on plain texts and then on profiles, travelers and
 * addresses stored in a database. The database tests seed rows, name the columns to convert and
 * send the profile keys through the same run that global modify uses. They compare the run's
 * counts of modified and skipped profiles, and then read the rows back with SQL to see which
 * columns changed.
 */
#include "features/admin/client/caseconversion.h"
#include "features/admin/client/globalmodifyrun.h"

#include "data/dataset/fielddefs.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/tdmprofileclienttest.h"
#include "features/profiles/model/profilescolumns.h"

#include <gtest/gtest.h>

using namespace ProfileClientTest;
using CaseConversion::Kind;
namespace ProfileCols = ProfilesTables::ProfileCols;
namespace AddressCols = ProfilesTables::AddressCols;
namespace PassengerCols = ProfilesTables::PassengerCols;

TEST(CaseConversionTextTest, EachConversionChangesTheLettersItOwns)
{
    struct Case
    {
        const char *text;
        Kind kind;
        const char *expected;
    };
    // Word case starts a new word after a space, a hyphen or a slash but not after an apostrophe,
    // so "o'NEIL" becomes "O'neil". It also converts accented letters, while upper and lower case
    // change only A to Z: "élan niño" in upper case keeps its é and ñ.
    const Case cases[] = {
        {"o'neil", Kind::WordCase, "O'neil"},
        {"jean-luc", Kind::WordCase, "Jean-Luc"},
        {"élan", Kind::WordCase, "Élan"},
        {"JOHN o'NEIL", Kind::WordCase, "John O'neil"},
        {"DOE/JOHN", Kind::WordCase, "Doe/John"},
        {"élan niño", Kind::UpperCase, "éLAN NIñO"},
        {"ÉLAN NIÑO", Kind::LowerCase, "Élan niÑo"},
        {"", Kind::UpperCase, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CaseConversion::Convert(QString::fromUtf8(c.text), c.kind), QString::fromUtf8(c.expected)) << c.text;
}

/// Case conversion runs over profiles of a fresh agency database.
class CaseConversionTest : public TdmProfileClientTest
{
protected:
    // Covers leisure ("I") and company ("C") profiles only, the two types seeded here. A test that
    // seeds another type has to add the right for it.
    static TKSUserPermissions allRights()
    {
        const TSecAccessTypes all = TSecAccessType::atRead | TSecAccessType::atWrite;
        TKSUserPermissions rights;
        rights.SetIndProfileAccessRights(all);
        rights.SetComProfileAccessRights(all);
        return rights;
    }

    /// Converts the profiles `keys` as a run does; answers {modified, skipped}.
    std::pair<int, int> convert(const QList<qint64> &keys, const CaseConversion::Columns &columns, Kind kind,
                                const TKSUserPermissions &rights = allRights())
    {
        // A small data set in memory stands for the manager's result: one row per key, holding
        // only the profile number.
        DataSet result;
        FieldDefs defs;
        defs.add(QStringLiteral("PROFILENO"), ftLargeint);
        result.setFieldDefs(defs);
        result.createDataSet();
        for (qint64 key : keys) {
            result.append();
            result.fieldByName(QStringLiteral("PROFILENO")).setAsLargeInt(key);
            result.post();
        }
        GlobalModifyRun run(*m_module, rights);
        // The empty choice means the current view, so each key becomes one step, in the order
        // given.
        run.Run(RecordPlan::Read(result, {}, QStringLiteral("PROFILENO")),
                [&](TdmProfileClient &profile, const RecordStep &) {
                    return CaseConversion::ConvertProfile(profile, columns, kind);
                });
        return {run.Modified(), run.Skipped()};
    }

    static QString stored(const QString &sql) { return value(sql).toString(); }
};

TEST_F(CaseConversionTest, ALeisureNameIsMadeFromItsNamesAndACompanyNameIsConvertedInPlace)
{
    seedProfile(1, "I", "SMITH/JOHN");
    run("update PROFILE set LASTNAME = 'SMITH', FIRSTNAME = 'JOHN' where PROFILENO = 1");
    seedProfile(2, "C", "ACME TRAVEL-WORKS");
    const CaseConversion::Columns columns{{ProfileCols::Name, ProfileCols::FirstName, ProfileCols::LastName}, {}, {}};
    // For profile 1 the name is put together from the converted last and first names, "Smith" and
    // "John", giving "Smith/John". The company has no such parts, so its own name is converted.
    EXPECT_EQ(convert({1, 2}, columns, Kind::WordCase), std::make_pair(2, 0));
    EXPECT_EQ(stored("select NAME || '|' || LASTNAME || '|' || FIRSTNAME from PROFILE where PROFILENO = 1"),
              "Smith/John|Smith|John");
    EXPECT_EQ(stored("select NAME from PROFILE where PROFILENO = 2"), "Acme Travel-Works");
}

TEST_F(CaseConversionTest, ATravelersNameFollowsOnlyTheChosenParts)
{
    seedProfile(1, "I", "Client");
    seedTraveler(11, "DOE/JANE", 1, "Y");
    run("update PASSENGER set LASTNAME = 'DOE', FIRSTNAME = 'JANE', MIDDLEINIT = 'Q' where PASSENGERNO = 11");
    const CaseConversion::Columns columns{{}, {}, {PassengerCols::FirstName, PassengerCols::Name}};
    // The last name is not among the chosen columns, so NAME becomes "DOE/jane": the part before
    // the slash keeps its capitals. The middle initial stays as it was, too.
    EXPECT_EQ(convert({1}, columns, Kind::LowerCase), std::make_pair(1, 0));
    EXPECT_EQ(stored("select NAME || '|' || LASTNAME || '|' || FIRSTNAME || '|' || MIDDLEINIT from PASSENGER"),
              "DOE/jane|DOE|jane|Q");
}

TEST_F(CaseConversionTest, AddressesAreConvertedAndAProfileWithoutOneIsSkipped)
{
    seedProfile(1, "I", "With Address");
    seedAddress(21, 1, {1}, "12 HIGH STREET");
    seedProfile(2, "I", "No Address");
    const CaseConversion::Columns columns{{}, {AddressCols::Address1, AddressCols::City}, {}};
    // Profile 2 has no address and no other columns were chosen, so nothing changes there and it
    // counts as skipped.
    EXPECT_EQ(convert({1, 2}, columns, Kind::WordCase), std::make_pair(1, 1));
    EXPECT_EQ(stored("select ADDRESS1 from ADDRESS where ADDRESSNO = 21"), "12 High Street");
}

TEST_F(CaseConversionTest, AProfileTheRightsRefuseIsSkippedAndLeftAlone)
{
    seedProfile(1, "I", "refused");
    seedProfile(2, "C", "allowed");
    TKSUserPermissions rights = allRights();
    rights.SetIndProfileAccessRights(TSecAccessType::atRead);
    const CaseConversion::Columns columns{{ProfileCols::Name}, {}, {}};
    // The client may only be read, so the run skips it and goes on to the company. A refused
    // profile does not end the run.
    EXPECT_EQ(convert({1, 2}, columns, Kind::UpperCase, rights), std::make_pair(1, 1));
    // The inner query sorts by profile number so that the joined text has a fixed order.
    EXPECT_EQ(stored("select list(NAME, ',') from (select NAME from PROFILE order by PROFILENO)"), "refused,ALLOWED");
}
