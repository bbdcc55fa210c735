/*
 * Looks up an airline's profile by its interface ID and checks that address and phone arrive in
 * the same row. Each test seeds its own vendors through airline(), then asks the module through
 * read(). The agency is never passed as a parameter; it follows from the session attached to the
 * module, which is why the same ID gives different airlines to two sessions.
 */
#include "data/dataset/dataset.h"
#include "features/profiles/server/tdmserverairlineprofile.h"

#include "server/servermodulefixture.h"

#include <gtest/gtest.h>

namespace {

const qint64 Agency = 1;
const qint64 OtherAgency = 2;

} // namespace

class TdmServerAirlineProfileTest : public ServerModuleFixture
{
protected:
    void SetUp() override
    {
        ServerModuleFixture::SetUp();
        // Tests leave their rows behind, so each one starts by clearing them. The tables that
        // refer to PROFILE are emptied before it.
        for (const char *table : {"COMMUNICATION", "ADDRINSTANCE", "ADDRESS", "PROFILE"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        m_session = makeSession(Agency);
        // An agent reads vendor profiles, airlines among them.
        grantEveryRecordRight(*m_session);
        m_module.SetDatabaseDM(m_session.get());
    }

    void TearDown() override
    {
        // Detached before the session is destroyed, so the module is not left with a dangling
        // pointer.
        m_module.SetDatabaseDM(nullptr);
        m_session.reset();
    }

    /// An airline (or, without `airlineNo`, another vendor) of `agency` with its main address and phone.
    static void airline(qint64 profileNo, const char *name, const char *interfaceId, qint64 agency,
                        const QString &airlineNo = QStringLiteral("125"))
    {
        // The airline number is spliced in without quotes, so "125" becomes a number and "null" an
        // SQL null, which is how a vendor that is no airline is made.
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, INTERFACEID, AIRLINENO, RATE1, "
                           "PREFERREDVENDOR, AGENCY_LINKNO) values (%1, 'V', '%2', '%3', %4, 750, 'Y', %5)")
                .arg(profileNo)
                .arg(QLatin1String(name), QLatin1String(interfaceId), airlineNo)
                .arg(agency));
        run(QStringLiteral("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, CITY, COUNTRY, AGENCY_LINKNO) "
                           "values (%1, %1, '1 Runway Road', 'Aeroville', 'GB', %2)")
                .arg(profileNo)
                .arg(agency));
        run(QStringLiteral("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) "
                           "values (%1, 1, %1, %2)")
                .arg(profileNo)
                .arg(agency));
        // The profile number also serves as address and communication number, and it ends the
        // phone number: profile 11 gets "+44 20 0000 11".
        run(QStringLiteral("insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, COMMVALUE, ISPRIMARY, "
                           "AGENCY_LINKNO) values (%1, %1, 2, '+44 20 0000 %1', 'Y', %2)")
                .arg(profileNo)
                .arg(agency));
    }

    DataSet &read(const QString &interfaceId)
    {
        Params params;
        params.createParam(ftString, QStringLiteral("InterfaceID")).setValue(interfaceId);
        return m_module.GetData(&params);
    }

    std::unique_ptr<TBaseDatabaseDataModule> m_session;
    TdmServerAirlineProfile m_module;
};

TEST_F(TdmServerAirlineProfileTest, ReadsTheAirlineOfAnInterfaceIdWithinTheSessionsAgency)
{
    airline(11, "Blue Skies", "BS", Agency);
    airline(12, "Their Skies", "BS", OtherAgency, QStringLiteral("999"));
    // Same ID and same agency, but no airline number. It must be left out, or the count below
    // would be 2.
    airline(13, "Hotel with the code", "BS", Agency, QStringLiteral("null"));

    DataSet &rows = read(QStringLiteral("BS"));
    ASSERT_EQ(rows.recordCount(), 1);
    // Both sides are compared as text, so the numbers 125 and 750 must arrive as "125" and "750".
    const struct
    {
        const char *field;
        QVariant expected;
    } columns[] = {
        {"Name", "Blue Skies"},    {"AirlineNo", 125},          {"Address1", "1 Runway Road"},
        {"City", "Aeroville"},     {"Country", "GB"},           {"PreferredVendor", "Y"},
        {"Rate1", 750},            {"Phone1", "+44 20 0000 11"}, {"InterfaceID", "BS"},
    };
    for (const auto &column : columns) {
        SCOPED_TRACE(column.field);
        EXPECT_EQ(rows.fieldByName(QLatin1String(column.field)).asString(), column.expected.toString());
    }
    // Only one phone number was seeded, so the second column stays null and does not repeat the
    // first.
    EXPECT_TRUE(rows.fieldByName(QStringLiteral("Phone2")).isNull());

    auto theirs = makeSession(OtherAgency);
    grantEveryRecordRight(*theirs);
    // Declared after its session, so it is destroyed before it.
    TdmServerAirlineProfile theirModule;
    theirModule.SetDatabaseDM(theirs.get());
    Params params;
    params.createParam(ftString, QStringLiteral("InterfaceID")).setValue(QStringLiteral("BS"));
    DataSet &their = theirModule.GetData(&params);
    ASSERT_EQ(their.recordCount(), 1);
    EXPECT_EQ(their.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Their Skies"));
}

TEST_F(TdmServerAirlineProfileTest, AnInterfaceIdNoAirlineHasAnswersNoRows)
{
    airline(21, "Blue Skies", "BS", Agency);
    // The ID is matched with regard to case: "bs" does not find "BS". An ID without a match gives
    // an empty data set and no exception.
    for (const char *id : {"XX", "bs", ""}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(read(QLatin1String(id)).isEmpty());
    }
}
