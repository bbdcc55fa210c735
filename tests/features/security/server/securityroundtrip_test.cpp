#include "data/dataset/dataset.h"
#include "data/dataset/datasetcopy.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "features/security/model/securitytables.h"
#include "features/security/server/tdmgroupaccountserver.h"
#include "features/security/server/tdmserveruserprofile.h"
#include "server/loginuserstore.h"

#include "server/loadagencysettings.h"
#include "server/sessiontestfixture.h"

#include <functional>
#include <vector>

namespace {

// Agencies and keys beyond 32 bits.
const qint64 TripAgency = 3'000'000'031;
const qint64 TripOtherAgency = 3'000'000'032;
const qint64 WideKey = 3'000'000'001;

/// Written as the temporary key of a new record; read back as the key the record was saved under.
const qint64 OwnKey = -1;

struct TripColumn
{
    const char *nested; ///< the nested rows holding the field; nullptr for the record's own row
    const char *field;
    QVariant value;
    QVariant changed = {}; ///< the value a second save gives it; none: left as it is
    bool writeOnly = false; ///< written but never read back
};

/// One module's records: what is written and read back, and how the module loads and applies them.
struct ModuleTrip
{
    const char *name;
    std::vector<TripColumn> columns;
    /// The record `key` read through the module on `session`, copied into `rows` (-1: the empty shape).
    std::function<void(TBaseDatabaseDataModule &session, qint64 key, DataSet &rows)> load;
    /// Applies `delta` through the module on `session`; answers the record's key.
    std::function<qint64(TBaseDatabaseDataModule &session, DataSet &delta)> apply;
};

std::unique_ptr<DataSet> nestedRows(DataSet &rows, const char *name)
{
    auto cursor = std::make_unique<DataSet>();
    cursor->setDataSetField(&rows.fieldByName(QLatin1String(name)));
    return cursor;
}

bool isOwnKey(const QVariant &value)
{
    return value.typeId() == QMetaType::LongLong && value.toLongLong() == OwnKey;
}

/// The row of `rows` (or its first nested row) that holds `column`.
DataSet &rowOf(DataSet &rows, const TripColumn &column, std::unique_ptr<DataSet> &cursor)
{
    if (!column.nested)
        return rows;
    cursor = nestedRows(rows, column.nested);
    cursor->first();
    return *cursor;
}

} // namespace

/*
 * Every module of the security feature saves and reloads its records with
 * keys and agencies beyond 32 bits, and each agency's rows stay its own.
 */
class SecurityRoundTripTest : public SessionTestFixture
{
protected:
    void SetUp() override
    {
        SessionTestFixture::SetUp();
        for (const qint64 agency : {TripAgency, TripOtherAgency}) {
            run(QStringLiteral("delete from USERPROFILE where AGENCY_LINKNO=%1").arg(agency));
            run(QStringLiteral("delete from GROUPSECURITYITEM where GROUPSECURITY_LINKNO in "
                               "(select GROUPSECURITYNO from GROUPSECURITY where AGENCY_LINKNO=%1)")
                    .arg(agency));
            run(QStringLiteral("delete from GROUPSECURITY where AGENCY_LINKNO=%1").arg(agency));
            run(QStringLiteral("delete from PROFILE where AGENCY_LINKNO=%1").arg(agency));
            // The agent profiles the trips link.
            for (const qint64 offset : {1, 3, 11})
                run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                                   "values (%1, 'A', 'Agent', %2)")
                        .arg(agentsOf(agency) + offset)
                        .arg(agency));
        }
        for (const char *generator :
             {"USERPROFILENO_GEN", "PNRSETTINGNO_GEN", "USERTIDEWIRENO_GEN", "GROUPSECURITYNO_GENERATOR"})
            run(QStringLiteral("set generator %1 to %2").arg(QLatin1String(generator)).arg(WideKey));
    }

    /// The base of the keys of `agency`'s agent profiles.
    static qint64 agentsOf(qint64 agency) { return agency == TripAgency ? WideKey : WideKey + 1000; }

    /// A SYSDBA session of `agency`: the security settings among the modules are SYSDBA's to change.
    static Session administrator(qint64 agency)
    {
        Session session = makeSession(agency);
        loadAgencySettings(*session);
        session->SetUsername(QStringLiteral("SYSDBA"));
        session->SetUserAuthorization(0);
        return session;
    }

    /// Saves a new record of `trip` with its first values; answers its key.
    static qint64 saveNew(const ModuleTrip &trip, TBaseDatabaseDataModule &session)
    {
        DataSet shape;
        trip.load(session, -1, shape);
        DataSet rows;
        rows.setFieldDefs(shape.fieldDefs());
        rows.createDataSet();
        rows.setLogChanges(true);
        rows.append();
        for (const TripColumn &column : trip.columns) {
            if (!column.nested)
                rows.fieldByName(QLatin1String(column.field)).setValue(column.value);
        }
        rows.post();
        QStringList nestedNames;
        for (const TripColumn &column : trip.columns) {
            if (column.nested && !nestedNames.contains(QLatin1String(column.nested)))
                nestedNames << QLatin1String(column.nested);
        }
        for (const QString &name : nestedNames) {
            auto nested = nestedRows(rows, qPrintable(name));
            nested->append();
            for (const TripColumn &column : trip.columns) {
                if (column.nested && name == QLatin1String(column.nested))
                    nested->fieldByName(QLatin1String(column.field)).setValue(column.value);
            }
            nested->post();
        }
        DataSet delta;
        delta.loadDelta(rows);
        return trip.apply(session, delta);
    }

    /// Gives the record `key` the changed values of `trip` through its module.
    static void change(const ModuleTrip &trip, TBaseDatabaseDataModule &session, qint64 key)
    {
        DataSet loaded;
        trip.load(session, key, loaded);
        DataSet rows;
        CopyToClientDataset(loaded, rows);
        rows.setLogChanges(true);
        rows.first();
        for (const TripColumn &column : trip.columns) {
            if (!column.changed.isValid())
                continue;
            std::unique_ptr<DataSet> cursor;
            DataSet &row = rowOf(rows, column, cursor);
            row.edit();
            row.fieldByName(QLatin1String(column.field)).setValue(column.changed);
            row.post();
        }
        DataSet delta;
        delta.loadDelta(rows);
        trip.apply(session, delta);
    }

    /// Compares the values of `rows` with those `trip` wrote (the changed ones after a change); with
    /// `present`, the columns `rows` does not hold and those never read back are left out.
    static void expectValues(const ModuleTrip &trip, DataSet &rows, qint64 key, bool changed, bool present = false)
    {
        ASSERT_EQ(rows.recordCount(), 1);
        rows.first();
        for (const TripColumn &column : trip.columns) {
            SCOPED_TRACE(QStringLiteral("%1.%2").arg(QLatin1String(column.nested), QLatin1String(column.field)).toStdString());
            if (present && (column.writeOnly || (column.nested && !rows.findField(QLatin1String(column.nested)))))
                continue;
            std::unique_ptr<DataSet> cursor;
            DataSet &row = rowOf(rows, column, cursor);
            const Field *field = row.findField(QLatin1String(column.field));
            if (present && !field)
                continue;
            ASSERT_TRUE(field);
            ASSERT_EQ(row.recordCount(), 1);
            QVariant expected = changed && column.changed.isValid() ? column.changed : column.value;
            if (column.writeOnly)
                expected = QString();
            else if (isOwnKey(expected))
                expected = key;
            EXPECT_EQ(field->asString(), expected.toString());
        }
    }

    /// Every row of the security tables that belongs to `agency`, as text.
    static QStringList agencyRows(qint64 agency)
    {
        QStringList rows;
        for (const TableDecl *table : SecurityTables::All) {
            const ColumnDecl *agencyColumn = table->agencyColumn();
            // Group items are the agency's through their group.
            const QString where = agencyColumn
                ? QStringLiteral("%1=%2").arg(agencyColumn->columnName()).arg(agency)
                : QStringLiteral("GROUPSECURITY_LINKNO in (select GROUPSECURITYNO from GROUPSECURITY where "
                                 "AGENCY_LINKNO=%1)")
                      .arg(agency);
            FbTransaction transaction(database(), {.readOnly = true});
            FbStatement query(database(), transaction,
                              QStringLiteral("select %1 from %2 where %3 order by 1")
                                  .arg(TableStatements::selectList(*table), table->tableName(), where));
            query.execute(transaction);
            while (query.next()) {
                QStringList values;
                for (int i = 0; i < query.columnCount(); ++i)
                    values << query.value(i).toString();
                rows << table->tableName() + u':' + values.join(u'|');
            }
        }
        return rows;
    }
};

/**
 * The records of every module of the feature; the login named `login` (a database login is one per name).
 * The agent profiles the user links are `agents` + 1, 3 and 11: rows of the user's own agency.
 */
std::vector<ModuleTrip> securityTrips(const QString &login, qint64 agents)
{
    return {
        {"user profile",
         {
             {nullptr, "userProfileNo", OwnKey},
             {nullptr, "loginName", login},
             {nullptr, "loginPassword", "Wide#31xyz", {}, true},
             {nullptr, "KSPDefAgentProfile_LinkNo", agents + 1, agents + 11},
             {nullptr, "KSPGroupSecurity_LinkNo", WideKey + 2},
             {nullptr, "title", "Agent", "Senior agent"},
             {nullptr, "privLabWebPassword", "partner-secret", {}, true},
             {"userSecurityItem", "userProfile_LinkNo", OwnKey},
             {"userSecurityItem", "fieldNo1", 7},
             {"userSecurityItem", "fieldNo2", 0},
             {"userSecurityItem", "fieldIntValue", 1, 2},
             {"userSecurityAgents", "userProfile_LinkNo", OwnKey},
             {"userSecurityAgents", "profile_LinkNo", agents + 3},
             {"PNRUserSettings", "userProfile_LinkNo", OwnKey},
             {"PNRUserSettings", "CRS_LinkNo", WideKey + 4, WideKey + 14},
             {"PNRUserSettings", "CRSPassword", "crs-secret"},
             {"userTidewire", "userProfile_LinkNo", OwnKey},
             {"userTidewire", "tidewire_LinkNo", WideKey + 5},
             {"userTidewire", "TWPassword", "site-secret", {}, true},
             {"userTidewire", "misc", "kept", "changed"},
         },
         [](TBaseDatabaseDataModule &session, qint64 key, DataSet &rows) {
             TdmServerUserProfile module;
             module.SetAutoConnectDatabase(false);
             module.SetDatabaseDM(&session);
             Params &params = module.GetParams();
             params.paramByName(QStringLiteral("userProfileNo")).setValue(key);
             CopyToClientDataset(module.GetData(&params), rows);
         },
         [](TBaseDatabaseDataModule &session, DataSet &delta) {
             TdmServerUserProfile module;
             module.SetAutoConnectDatabase(false);
             module.SetDatabaseDM(&session);
             return module.ApplyUpdates(delta);
         }},
        {"security group",
         {
             {nullptr, "GROUPSECURITYNO", OwnKey},
             {nullptr, "NAME", "Front desk", "Back office"},
             {"qGroupItems", "GROUPSECURITY_LINKNO", OwnKey},
             {"qGroupItems", "FIELDNO1", 16},
             {"qGroupItems", "FIELDNO2", 0},
             {"qGroupItems", "FIELDINTVALUE", 1, 3},
         },
         [](TBaseDatabaseDataModule &session, qint64 key, DataSet &rows) {
             TdmGroupAccountServer module;
             module.SetDatabaseDM(&session);
             Params params = module.GetProviderParams();
             params.paramByName(QStringLiteral("GROUPSECURITYNO")).setValue(key);
             DataSet packet;
             module.GetRecords(params, packet);
             CopyToClientDataset(packet, rows);
         },
         [](TBaseDatabaseDataModule &session, DataSet &delta) {
             TdmGroupAccountServer module;
             module.SetDatabaseDM(&session);
             return module.ApplyUpdates(delta);
         }},
    };
}

TEST_F(SecurityRoundTripTest, EveryModuleKeepsWideKeysAndEachAgencysRowsApart)
{
    const std::vector<ModuleTrip> trips = securityTrips(QStringLiteral("WIDE31"), agentsOf(TripAgency));
    const std::vector<ModuleTrip> othersTrips = securityTrips(QStringLiteral("WIDE32"), agentsOf(TripOtherAgency));

    Session session = administrator(TripAgency);
    Session other = administrator(TripOtherAgency);
    qint64 userKey = 0;
    for (std::size_t i = 0; i < trips.size(); ++i) {
        const ModuleTrip &trip = trips[i];
        SCOPED_TRACE(trip.name);
        const qint64 othersKey = saveNew(othersTrips[i], *other);
        const QStringList othersRows = agencyRows(TripOtherAgency);

        const qint64 key = saveNew(trip, *session);
        EXPECT_GT(key, WideKey);
        DataSet reloaded;
        trip.load(*session, key, reloaded);
        expectValues(trip, reloaded, key, false);
        change(trip, *session, key);
        DataSet changed;
        trip.load(*session, key, changed);
        expectValues(trip, changed, key, true);

        EXPECT_EQ(agencyRows(TripOtherAgency), othersRows);
        DataSet othersRecord;
        trip.load(*session, othersKey, othersRecord);
        EXPECT_EQ(othersRecord.recordCount(), 0);
        DataSet ownRecord;
        trip.load(*other, key, ownRecord);
        EXPECT_EQ(ownRecord.recordCount(), 0);
        if (userKey == 0)
            userKey = key;
    }

    // The login reads the same user rows, each column with the type it is declared with.
    DataSet login;
    LoginUserStore(*session).ReadUserRows(QStringLiteral("WIDE31"), login);
    expectValues(trips[0], login, userKey, true, true);
    const std::pair<const char *, const TableDecl *> shapes[] = {{nullptr, &SecurityTables::UserProfile},
                                                                 {"userSecurityItem", &SecurityTables::UserSecurityItem},
                                                                 {"groupSecurityItem", &SecurityTables::GroupSecurityItem},
                                                                 {"userSecurityAgents", &SecurityTables::UserSecurityAgents}};
    for (const auto &[nested, table] : shapes) {
        DataSet rows;
        if (nested)
            rows.setDataSetField(&login.fieldByName(QLatin1String(nested)));
        const DataSet &shape = nested ? rows : login;
        for (int i = 0; i < shape.fieldCount(); ++i) {
            const Field &field = shape.field(i);
            if (field.dataType() == ftDataSet)
                continue;
            SCOPED_TRACE(field.fieldName().toStdString());
            const ColumnDecl *column = table->find(field.fieldName());
            ASSERT_TRUE(column);
            EXPECT_EQ(field.dataType(), column->fieldType());
            EXPECT_EQ(field.size(), column->size);
        }
    }
}
