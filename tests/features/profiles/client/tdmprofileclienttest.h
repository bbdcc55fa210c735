/*
 * Sets up and seeds what the profile client tests share. For each test the fixture empties the
 * profile tables, connects a client and creates one `TdmProfileClient` that gets its agency
 * answers from `FixedProfileServices`. The seed functions write rows straight into the database by
 * SQL, past the model, so they have to run before the `LoadProfile` that should see them. The free
 * functions read and set fields of a data set's current row by name.
 */
#pragma once

#include "features/profiles/client/profileclientservices.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "features/settings/client/ksglobalsettings.h"

#include "client/clientmodulefixture.h"

#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>

namespace ProfileClientTest {

// The seed statements below write the same 1 as a literal AGENCY_LINKNO, so both have to change
// together.
inline const qint64 Agency = 1;

// Walks from the first row to the end and does not restore the cursor. A test that cares about the
// current row must check it before calling this or select the row again afterwards.
inline QStringList column(DataSet &dataSet, const char *name)
{
    QStringList values;
    for (dataSet.first(); !dataSet.eof(); dataSet.next())
        values << dataSet.fieldByName(QString::fromLatin1(name)).asString();
    return values;
}

// Reads the current row only; the caller places the cursor.
inline qint64 number(const DataSet &dataSet, const char *name)
{
    return dataSet.fieldByName(QString::fromLatin1(name)).asLargeInt();
}

inline QString text(const DataSet &dataSet, const char *name)
{
    return dataSet.fieldByName(QString::fromLatin1(name)).asString();
}

// Here and in `setText` the row must already be in edit or append state, and the value counts only
// once the caller posts it.
inline void setNumber(DataSet &dataSet, const char *name, qint64 value)
{
    dataSet.fieldByName(QString::fromLatin1(name)).setAsLargeInt(value);
}

inline void setText(DataSet &dataSet, const char *name, const QString &value)
{
    dataSet.fieldByName(QString::fromLatin1(name)).setAsString(value);
}

/// The agency's answers as a test sets them.
class FixedProfileServices : public ProfileClientServices
{
public:
    bool InterfaceIDIsProfileNo() override { return interfaceIdIsProfileNo; }
    QString LoginName() override { return QStringLiteral("AGENT1"); }
    qint64 GetProfileLinkNoFromPassenger(qint64 PassengerNo) override
    {
        // An empty `std::function` would throw when called, so an unset one is answered with 0,
        // which stands for no profile found.
        return profileOfTraveler ? profileOfTraveler(PassengerNo) : 0;
    }
    QList<MarketingCode> MarketingCodes() override { return marketingCodes; }

    bool interfaceIdIsProfileNo = false;
    std::function<qint64(qint64)> profileOfTraveler;
    QList<MarketingCode> marketingCodes;
};

} // namespace ProfileClientTest

/// A profile editing model connected in-process to a fresh agency database.
class TdmProfileClientTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // Link tables such as PROFILEPASSENGER and ADDRINSTANCE come before the tables whose keys
        // they hold, so the order of this list is not free. Emptying them lets every test use the
        // same small key numbers.
        for (const char *table : {"CHANGELOG", "RESCARDPASSENGERS", "RESCARD", "ATTACHMENTPROFILE", "ATTACHMENT",
                                  "ADDRINSTANCE", "COMMUNICATION", "CC", "PROFILEPASSENGER", "PROFILEMARKETING",
                                  "ITININVREMARKS", "SPECIALDATE", "PROFILE", "PASSENGER", "ADDRESS", "CARDTYPE",
                                  "MARKETINGCODE"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        // These types must exist before cards are seeded: `seedCard` uses type 3 unless told
        // otherwise.
        for (const char *type : {"(0, 'Credit Card')", "(3, 'Frequent Flyer')", "(6, 'Bank Account')"})
            run(QStringLiteral("insert into CARDTYPE (CARDTYPENO, DESCRIPTION) values ") + QLatin1String(type));
        // The connection comes first, because the module is created on `m_manager`.
        connectClient(ProfileClientTest::Agency);
        m_module = newModule();
    }

    void TearDown() override
    {
        // The module is released while its connection is still there, the reverse of the order in
        // `SetUp`.
        m_module.reset();
        disconnectClient();
    }

    // Each module gets pointers to this fixture's services and settings and must not outlive the
    // fixture. Tests that need a second model, as the origin of a copied traveler, call this again
    // and share the same answers.
    std::unique_ptr<TdmProfileClient> newModule()
    {
        auto module = CreateClientDM<TdmProfileClient>(m_manager.get());
        module->SetServices(&m_services);
        module->SetGlobalSettings(&m_settings);
        return module;
    }

    static qint64 count(const QString &sql) { return value(sql).toLongLong(); }

    static void seedProfile(qint64 profileNo, const char *type, const char *name)
    {
        // The texts go between quotes as they are, here and in the other seed functions, so they
        // must hold no apostrophe.
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, UNAPPLIEDBALANCE, CREDITLIMIT, "
                           "AGENCY_LINKNO) values (%1, '%2', '%3', 1000, 500000, 1)")
                .arg(profileNo)
                .arg(QLatin1String(type), QLatin1String(name)));
    }

    // Inserts the traveler and one link. To link the same traveler to a further profile, use
    // `linkTraveler` alone, as this would insert the PASSENGER row twice.
    static void seedTraveler(qint64 passengerNo, const char *name, qint64 profileNo, const char *isPrimary,
                             int sortNo = 0)
    {
        run(QStringLiteral("insert into PASSENGER (PASSENGERNO, NAME, AGENCY_LINKNO) values (%1, '%2', 1)")
                .arg(passengerNo)
                .arg(QLatin1String(name)));
        linkTraveler(passengerNo, profileNo, isPrimary, sortNo);
    }

    static void linkTraveler(qint64 passengerNo, qint64 profileNo, const char *isPrimary, int sortNo = 0)
    {
        run(QStringLiteral("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, SORTNO, "
                           "AGENCY_LINKNO) values (%1, %2, '%3', %4, 1)")
                .arg(profileNo)
                .arg(passengerNo)
                .arg(QLatin1String(isPrimary))
                .arg(sortNo));
    }

    /// A card of the profile (`passengerNo` 0) or of a traveler (`profileNo` 0).
    static void seedCard(qint64 ccNo, qint64 profileNo, qint64 passengerNo, int sortNo, int cardType = 3)
    {
        // %1 is used twice, so card 5 gets the number FF5. The arguments follow the column order,
        // type before sort number, while the parameters of the function are the other way round.
        run(QStringLiteral("insert into CC (CCNO, PROFILE_LINKNO, PASSENGER_LINKNO, CCNUMBER, CARDTYPE_LINKNO, SORTNO, "
                           "CCDATAMASKED, AGENCY_LINKNO) values (%1, %2, %3, 'FF%1', %4, %5, 'N', 1)")
                .arg(ccNo)
                .arg(profileNo > 0 ? QString::number(profileNo) : QStringLiteral("null"))
                .arg(passengerNo > 0 ? QString::number(passengerNo) : QStringLiteral("null"))
                .arg(cardType)
                .arg(sortNo));
    }

    /// A communication of the profile (`passengerNo` 0) or of a traveler (`profileNo` 0).
    static void seedComm(qint64 commNo, qint64 profileNo, qint64 passengerNo, int type, const char *commValue,
                         int sortNo, const char *isPrimary = "N")
    {
        // The chained `arg` calls each fill the lowest marker left, so a `commValue` containing
        // something like %6 would be filled by a later call. Keep percent signs followed by digits
        // out of it.
        run(QStringLiteral("insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, PASSENGER_LINKNO, COMMTYPE_LINKNO, "
                           "COMMVALUE, SORTNO, ISPRIMARY, ISVALID, AGENCY_LINKNO) values (%1, %2, %3, %4, '%5', %6, "
                           "'%7', 'Y', 1)")
                .arg(commNo)
                .arg(profileNo > 0 ? QString::number(profileNo) : QStringLiteral("null"))
                .arg(passengerNo > 0 ? QString::number(passengerNo) : QStringLiteral("null"))
                .arg(type)
                .arg(QLatin1String(commValue))
                .arg(sortNo)
                .arg(QLatin1String(isPrimary)));
    }

    static void seedAddress(qint64 addressNo, qint64 profileNo, std::initializer_list<int> types = {},
                            const char *address1 = "1 Main St")
    {
        run(QStringLiteral("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, AGENCY_LINKNO) "
                           "values (%1, %2, '%3', 1)")
                .arg(addressNo)
                .arg(profileNo)
                .arg(QLatin1String(address1)));
        // One row is written per type: {1, 2} gives one address two types, and an empty list
        // leaves it with none. Month columns stay null; the address tests write their seasonal
        // rows themselves.
        for (int type : types)
            run(QStringLiteral("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, "
                               "AGENCY_LINKNO) values (%1, %2, %3, 1)")
                    .arg(profileNo)
                    .arg(type)
                    .arg(addressNo));
    }

    static void seedMarketingCode(qint64 codeNo, qint64 categoryNo)
    {
        // %1 appears twice again: code 900 gets the value "Code 900".
        run(QStringLiteral("insert into MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE) values (%1, %2, 'Code %1')")
                .arg(codeNo)
                .arg(categoryNo));
    }

    // Services and settings are declared ahead of the module, so they outlive it even if it is
    // destroyed with the fixture.
    ProfileClientTest::FixedProfileServices m_services;
    TKSGlobalSettings m_settings;
    std::unique_ptr<TdmProfileClient> m_module;
};
