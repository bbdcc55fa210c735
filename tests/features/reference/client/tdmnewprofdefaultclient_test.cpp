/*
 * Checks how the defaults for new profiles are read from NEWPROFDEFAULT into an object the module
 * owns, and how a new row is saved for the session's agency. Tests put rows into the table or
 * insert them through the module, then call load() and look at the object from NewProfDefaults().
 * A load takes the agency's row with the lowest key and sets the object back to its reset values
 * when there is none.
 */
#include "features/reference/client/tdmnewprofdefaultclient.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"
#include "features/reference/client/tnewprofiledefaults.h"

#include "client/clientmodulefixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

/// The loaded defaults as one line.
QString defaultsSummary(const TNewProfileDefaults &d)
{
    // The formats are shown as their enum numbers. The texts go into one arg() call, which fills
    // them in a single pass, so a "%" in a value is not taken for a place marker.
    return QStringLiteral("sal %1, id %2, mask '%3', title '%4', zip '%5', city '%6', state '%7', country '%8'")
        .arg(int(d.SalFormat))
        .arg(int(d.InterfaceIDFormat))
        .arg(d.NFLMask(), d.CourtesyTitle, d.Zipcode, d.City, d.State, d.Country);
}

const char *const ResetDefaults = "sal 0, id 0, mask '', title '', zip '', city '', state '', country ''";

} // namespace

class TdmNewProfDefaultClientTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        run("delete from NEWPROFDEFAULT");
        connectClient(1);
        m_module = CreateClientDM<TdmNewProfDefaultClient>(m_manager.get());
    }

    void TearDown() override
    {
        m_module.reset();
        disconnectClient();
        // Emptied once more after the test, so that no defaults are left in the database for tests
        // that follow.
        run("delete from NEWPROFDEFAULT");
    }

    // The tests change the table between loads, so the query is prepared and read afresh each
    // time.
    void load()
    {
        m_module->PrepareQuery();
        m_module->LoadNewProfDefaults();
    }

    std::unique_ptr<TdmNewProfDefaultClient> m_module;
};

TEST_F(TdmNewProfDefaultClientTest, LoadingRefillsTheHeldDefaultsFromTheAgencysFirstRow)
{
    const struct
    {
        const char *name;
        // "key, agency, SALFORMATIDX, IFIDFORMATIDX, COURTESYTITLE, ZIPCODE, CITY, STATE, COUNTRY, NFLMASK" rows
        QStringList rows;
        const char *expected;
    } cases[] = {
        {"no row: the reset values", {}, ResetDefaults},
        {"a full row; the mask is kept upper case",
         {"7001, 1, 3, 5, 'Dr.', 'M5V 2T6', 'Toronto', 'ON', 'Canada', 'lllff12'"},
         "sal 3, id 5, mask 'LLLFF12', title 'Dr.', zip 'M5V 2T6', city 'Toronto', state 'ON', country 'Canada'"},
        {"null formats stay none", {"7002, 1, null, null, null, null, null, null, null, null"}, ResetDefaults},
        {"another agency's row is never read", {"7003, 2, 1, 1, 'Mr.', null, null, null, null, 'NN'"}, ResetDefaults},
        {"of several rows the lowest key wins",
         {"7005, 1, 1, 2, null, null, null, null, null, 'LATER'",
          "7004, 1, 2, 3, null, null, null, null, null, 'FIRST'"},
         "sal 2, id 3, mask 'FIRST', title '', zip '', city '', state '', country ''"},
    };
    // Taken once before the first load and used for all cases. As the same object is refilled,
    // nothing of an earlier case may remain: the row of nulls comes after the full row and must
    // still give the reset values.
    TNewProfileDefaults &held = m_module->NewProfDefaults();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        run("delete from NEWPROFDEFAULT");
        // The rows are inserted in the order given. In the last case 7005 comes before 7004, so
        // the order of insertion cannot be what makes 7004 win.
        for (const QString &row : c.rows) {
            run(QStringLiteral("insert into NEWPROFDEFAULT (NEWPROFDEFNO, AGENCY_LINKNO, SALFORMATIDX, IFIDFORMATIDX, "
                               "COURTESYTITLE, ZIPCODE, CITY, STATE, COUNTRY, NFLMASK) values (%1)")
                    .arg(row));
        }
        load();
        EXPECT_EQ(&m_module->NewProfDefaults(), &held) << "a load refills the object callers hold";
        EXPECT_EQ(defaultsSummary(held), QString::fromLatin1(c.expected));
    }
}

TEST_F(TdmNewProfDefaultClientTest, AnInsertedRowIsStoredForTheSessionsAgencyWithAGeneratorKey)
{
    load();
    // Opens a new row under a temporary key; the fields set below belong to that row until post().
    const qint64 temporaryKey = m_module->InsertNewProfDefault();
    EXPECT_LT(temporaryKey, 0);
    DataSet &rows = m_module->GetMainQueryDataset();
    rows.fieldByName(QStringLiteral("IFIDFORMATIDX")).setAsInteger(int(TInterfaceIDFormat::ifNFLMask));
    rows.fieldByName(QStringLiteral("NFLMASK")).setAsString(QStringLiteral("nnn9"));
    rows.post();
    m_module->ApplyUpdates(QStringLiteral("New Profile Defaults"));

    // The list holds every row with a positive key, so it also shows that exactly one was stored
    // and that it belongs to agency 1.
    EXPECT_EQ(value("select list(AGENCY_LINKNO || ':' || NFLMASK) from NEWPROFDEFAULT where NEWPROFDEFNO > 0")
                  .toString(),
              "1:nnn9");
    load();
    EXPECT_EQ(m_module->NewProfDefaults().InterfaceIDFormat, TInterfaceIDFormat::ifNFLMask);
    // The mask is read back in upper case as NNN9. The three N take "ACM" from "Acme", and the 9
    // takes the 3 from the string of digits.
    EXPECT_EQ(m_module->NewProfDefaults().GenInterfaceIDFromMask(QStringLiteral("Acme"), {}, {},
                                                                 QStringLiteral("3055551234"), TProfType::ptCommercial),
              "ACM3");
}
