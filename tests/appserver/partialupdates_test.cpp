#include "appserver/remotemethodtable.h"
#include "client/remoteproviderconnection.h"
#include "client/tcpappserverconnection.h"
#include "client/tdmappserverclient.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/json/datasetjsonconverter.h"
#include "data/json/jsonutils.h"
#include "remote/remoteprovider.h"

#include "appserverfixture.h"
#include "appserversessiontest.h"
#include "rawclient.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

namespace partialupdates {

const qint64 AgencyOne = 1;
const qint64 AgencyTwo = 2;
const QString LoginCall = QStringLiteral("TVelorAppServerMethods.Login");
const QString LeftOut = QStringLiteral("The following columns oldvalues need to be included even if the values have "
                                       "not changed: ");

/// The values of a result frame, or the message of an error frame as the only value.
QJsonArray valuesOf(const std::optional<QJsonObject> &answer)
{
    if (!answer)
        return {QStringLiteral("(no answer)")};
    if (RemoteFrame::kindOf(*answer) == QLatin1String("error"))
        return {answer->value(QStringLiteral("message"))};
    return answer->value(QStringLiteral("values")).toArray();
}

QString textOf(const QJsonArray &values)
{
    return QString::fromUtf8(QJsonDocument(values).toJson(QJsonDocument::Compact));
}

/// Every hosted module that applies deltas a client sends, and whether it is a dataset module.
QList<HostedModule> deltaModules()
{
    QList<HostedModule> modules;
    for (const HostedModule &module : RemoteMethodTable::hostedModules()) {
        if (module.kind == RemoteModuleKind::Provider || module.kind == RemoteModuleKind::EditProvider
            || module.kind == RemoteModuleKind::UpdateDataset)
            modules << module;
    }
    return modules;
}

/// One update entry naming `columns` with their old value (and `changed` with its new one) as a delta's text.
QString deltaOf(const QJsonObject &update, bool datasetModule)
{
    const QJsonObject named{{QStringLiteral("rows"), QJsonArray{QJsonObject{{QStringLiteral("update"), update}}}}};
    const QJsonObject delta = datasetModule ? QJsonObject{{QStringLiteral("deltaDataset"), named}} : named;
    return QString::fromUtf8(QJsonDocument(delta).toJson(QJsonDocument::Compact));
}

/**
 * One database with two agencies, served to agency one's administrator over
 * the remote-procedure channel on 127.0.0.1.
 */
class PartialUpdateTest : public AppServerSessionTest
{
protected:
    void SetUp() override
    {
        AppServerSessionTest::SetUp();
        seedUsers(AgencyOne);
        // Read, write and delete on profiles, reminders, notes, mailers and res cards, and the program enabled.
        run(QStringLiteral("delete from USERSECURITYITEM"));
        for (const auto &[item, value] : {std::pair{2, 7}, {3, 7}, {4, 7}, {9, 7}, {10, 7}, {11, 7}, {12, 7}, {5000, 1}})
            run(QStringLiteral("insert into USERSECURITYITEM (USERPROFILE_LINKNO, FIELDNO1, FIELDNO2, FIELDINTVALUE, "
                               "AGENCY_LINKNO) values (202, %1, 0, %2, %3)")
                    .arg(item)
                    .arg(value)
                    .arg(AgencyOne));
        AppServerSettings settings;
        settings.loginDelayMs = 0;
        settings.maxLoginDelayMs = 0;
        startServer(AgencyOne, settings);
        m_channel = std::make_unique<RawClient>(m_server->port());
        ASSERT_FALSE(m_channel->hello().isEmpty());
        const QJsonArray login = valuesOf(m_channel->call(LoginCall, loginArguments(QStringLiteral("ADMIN01"))));
        ASSERT_EQ(login.at(0).toInt(), 0) << textOf(login).toStdString();
    }

    void TearDown() override
    {
        m_channel.reset();
        AppServerSessionTest::TearDown();
    }

    QJsonArray call(const QString &method, const QJsonArray &args) { return valuesOf(m_channel->call(method, args)); }

    /// The rows a module answers for no request values into `rows` (its shape even without rows); false for none.
    bool load(const HostedModule &module, DataSet &rows)
    {
        const bool datasetModule = module.kind == RemoteModuleKind::UpdateDataset;
        const QJsonArray answer =
            datasetModule ? call(module.className + QStringLiteral(".GetDataJSON"), {QStringLiteral("{}")})
                          : call(module.className + u'.' + QLatin1String(RemoteProvider::GetRecordsMethod),
                                 {QLatin1String(RemoteProvider::MainProvider), QStringLiteral("{}")});
        try {
            TDatasetJSONConverter::JSONToDataset(answer.at(0).toString(), rows);
        } catch (const std::exception &) {
            // A module that needs request values to answer rows.
            return false;
        }
        return rows.fieldCount() > 0;
    }

    /// Sends the delta text to the module's apply and answers what it answered.
    QJsonArray apply(const HostedModule &module, const QString &delta)
    {
        if (module.kind == RemoteModuleKind::UpdateDataset)
            return call(module.className + QStringLiteral(".ApplyUpdatesJSON"), {delta});
        return call(module.className + u'.' + QLatin1String(RemoteProvider::ApplyUpdatesMethod),
                    {QLatin1String(RemoteProvider::MainProvider), delta});
    }

    /// Every row of every table of the database, one line each: what an apply that wrote nothing leaves as it was.
    static QStringList everyRow()
    {
        FbTransaction transaction(database(), {.readOnly = true});
        QStringList tables;
        {
            FbStatement list(database(), transaction,
                             QStringLiteral("select trim(RDB$RELATION_NAME) from RDB$RELATIONS where "
                                            "coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$VIEW_BLR is null order by 1"));
            list.execute(transaction);
            while (list.next())
                tables << list.value(0).toString();
        }
        QStringList lines;
        for (const QString &table : std::as_const(tables)) {
            FbStatement rows(database(), transaction, QStringLiteral("select * from ") + table);
            rows.execute(transaction);
            while (rows.next()) {
                QStringList values{table};
                for (int column = 0; column < rows.columnCount(); ++column) {
                    const QVariant value = rows.value(column);
                    values << (value.isNull() ? QStringLiteral("NULL") : value.toString());
                }
                lines << values.join(u'|');
            }
        }
        return lines;
    }

    RemoteServerList m_servers;
    std::unique_ptr<RawClient> m_channel;
};

// --- stored rows of two agencies --------------------------------------------------------------

/// The key of the seeded row of `agency`.
constexpr qint64 keyOf(qint64 agency)
{
    return agency * 100000 + 7;
}

struct RowCase
{
    const char *module;
    RemoteModuleKind kind;
    const char *table;
    const char *key;
    /// Statements that seed the row of one agency, one a line: %1 the key, %2 the agency.
    const char *seed;
    /// A column holding a value that the partial update leaves out.
    const char *leftOut;
    /// The text column both updates change, from `from` to `to`.
    const char *changed;
    const char *from;
    const char *to;
    /// Another column the partial update carries with its stored value, if any.
    const char *carried = nullptr;
    const char *carriedValue = nullptr;
};

const RowCase RowCases[] = {
    // A profile update naming the key, the kind and the notes once stored NULL as the profile's name.
    {"TdmServerProfile", RemoteModuleKind::Provider, "PROFILE", "PROFILENO",
     "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, NOTES, AGENCY_LINKNO) "
     "values (%1, 'C', 'Client of agency %2', 'First note', %2)",
     "NAME", "NOTES", "First note", "Second note", "PROFILETYPE_LINKCODE", "C"},
    {"TdmServerRescard", RemoteModuleKind::EditProvider, "RESCARD", "RESCARDNO",
     "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (%1, 'C', 'Traveler', %2)\n"
     "insert into RESCARD (RESCARDNO, PROFILE_LINKNO, STATUS, TRIPTITLE, TRIPLOCATOR, AGENCY_LINKNO) "
     "values (%1, %1, 0, 'Trip of agency %2', 'LOC1', %2)",
     "TRIPTITLE", "TRIPLOCATOR", "LOC1", "LOC2"},
    {"TdmServerBranch", RemoteModuleKind::Provider, "BRANCH", "BRANCHNO",
     "insert into BRANCH (BRANCHNO, NAME, SORTNO, PHONE, AGENCY_LINKNO) values (%1, 'Office %2', 3, '555-1', %2)\n"
     "insert into ITININVDEFAULTS (ITININVDEFNO, BRANCH_LINKNO, AGENCY_LINKNO) values (%1, %1, %2)",
     "NAME", "PHONE", "555-1", "555-2"},
    // An activity, whose large text is left out.
    {"TdmServerActivity", RemoteModuleKind::Provider, "ACTIVITY", "ACTIVITYNO",
     "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (%1, 'C', 'Client', %2)\n"
     "insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, PROFILE_LINKNO, USERNAME, STATUS, SUBJECT, PRIVATE, REMARKS, "
     "LINKDETAILS, AGENCY_LINKNO) values (%1, 0, %1, 'ADMIN01', 0, 'Call agency %2', '0', 'Asked for a quote', 'one', "
     "%2)\n"
     "insert into ACTDATETIME (ACTDATETIMENO, ACTIVITY_LINKNO, ACTDATETIME, AGENCY_LINKNO) "
     "values (%1, %1, '2031-05-06 09:30:00', %2)",
     "REMARKS", "LINKDETAILS", "one", "two"},
    {"TdmServerBank", RemoteModuleKind::UpdateDataset, "BANK", "BANKNO",
     "insert into BANK (BANKNO, NAME, REMARKS, CURRCODE, AGENCY_LINKNO) values (%1, 'Bank of agency %2', 'old', "
     "'USD', %2)",
     "NAME", "REMARKS", "old", "new"},
    // A login of the agency, whose enciphered mail password the client never sees.
    {"TdmServerUserProfile", RemoteModuleKind::UpdateDataset, "USERPROFILE", "USERPROFILENO",
     "insert into USERPROFILE (USERPROFILENO, LOGINNAME, USERNAME, AUTHORIZATION, TITLE, SMTP_PASSWORD_ENCRYPT, "
     "AGENCY_LINKNO) values (%1, 'CLERK%2', 'Clerk of agency %2', 1, 'Mr', x'0102', %2)",
     "USERNAME", "TITLE", "Mr", "Ms"},
    {"TdmServerTravelType", RemoteModuleKind::UpdateDataset, "TRAVELTYPE", "TRAVELTYPENO",
     "insert into TRAVELTYPE (TRAVELTYPENO, TRAVELTYPE, PRINTIND, AGENCY_LINKNO) values (%1, 'Cruise %2', 'Y', %2)",
     "TRAVELTYPE", "PRINTIND", "Y", "N"},
};

void PrintTo(const RowCase &c, std::ostream *out)
{
    *out << c.module;
}

class StoredRowTest : public PartialUpdateTest, public ::testing::WithParamInterface<RowCase>
{
protected:
    void SetUp() override
    {
        PartialUpdateTest::SetUp();
        for (const qint64 agency : {AgencyOne, AgencyTwo}) {
            for (const QString &statement : QString::fromLatin1(GetParam().seed).split(u'\n'))
                run(statement.arg(keyOf(agency)).arg(agency));
        }
    }

    void TearDown() override
    {
        const RowCase &c = GetParam();
        run(QStringLiteral("delete from %1 where %2 in (%3, %4)")
                .arg(QLatin1String(c.table), QLatin1String(c.key))
                .arg(keyOf(AgencyOne))
                .arg(keyOf(AgencyTwo)));
        for (const char *table : {"ACTIVITY", "RESCARD", "ITININVDEFAULTS", "PROFILE"})
            run(QStringLiteral("delete from %1 where AGENCY_LINKNO in (1, 2)").arg(QLatin1String(table)));
        PartialUpdateTest::TearDown();
    }

    HostedModule module() const { return {QLatin1String(GetParam().module), GetParam().kind}; }

    /// The stored row of `agency`, every column.
    static QStringList storedRow(qint64 agency)
    {
        const RowCase &c = GetParam();
        FbTransaction transaction(database(), {.readOnly = true});
        FbStatement row(database(), transaction,
                        QStringLiteral("select * from %1 where %2 = %3 and AGENCY_LINKNO = %4")
                            .arg(QLatin1String(c.table), QLatin1String(c.key))
                            .arg(keyOf(agency))
                            .arg(agency));
        row.execute(transaction);
        QStringList values;
        if (!row.next())
            return values;
        for (int column = 0; column < row.columnCount(); ++column)
            values << row.columns().at(column).alias + u'=' + (row.value(column).isNull() ? QStringLiteral("NULL")
                                                                                 : row.value(column).toString());
        return values;
    }

    /// `row` with the changed column as the updates leave it.
    static QStringList withChange(QStringList row)
    {
        const QString prefix = QLatin1String(GetParam().changed) + u'=';
        for (QString &value : row) {
            if (value.startsWith(prefix))
                value = prefix + QLatin1String(GetParam().to);
        }
        return row;
    }

    /// What a client of the program sends: the row as loaded over the channel, the one column changed.
    QJsonArray clientSave(TDMAppServerClient &manager)
    {
        const RowCase &c = GetParam();
        const qint64 key = keyOf(AgencyOne);
        DataSet rows;
        if (c.kind == RemoteModuleKind::UpdateDataset) {
            const QJsonArray answer = manager.SQLConnection()->Call(
                QLatin1String(c.module) + QStringLiteral(".GetDataJSON"),
                {QStringLiteral("{\"recNo\":%1}").arg(key)});
            TDatasetJSONConverter::JSONToDataset(answer.at(0).toString(), rows);
        } else {
            const RemoteProviderConnection provider(manager.SQLConnection(), QLatin1String(c.module));
            Params params = provider.GetParams(QLatin1String(RemoteProvider::MainProvider));
            params.paramByName(QStringLiteral("RecNo")).setValue(key);
            provider.GetRecords(QLatin1String(RemoteProvider::MainProvider), params, rows);
        }
        rows.setLogChanges(true);
        if (!rows.locate(QLatin1String(c.key), {key}))
            return {QStringLiteral("the row was not loaded")};
        rows.edit();
        rows.fieldByName(QLatin1String(c.changed)).setAsString(QLatin1String(c.to));
        rows.post();
        const std::optional<JsonMember> delta = TDatasetJSONConverter::DeltaDatasetToJSON(rows, QLatin1String(c.table));
        JsonObject holder;
        holder.append(*delta);
        const QString text = c.kind == RemoteModuleKind::UpdateDataset ? JSONToString(holder)
                                                                       : JSONToString(delta->value);
        QJsonArray answer = apply(module(), text);
        if (answer.size() == 2 && answer.at(0).toInt() > 0)
            answer.append(call(QLatin1String(c.module) + QStringLiteral(".GetExceptionMsg"), {}).at(0));
        return answer;
    }

    /// `row` without the record stamps a save sets.
    static QStringList unstamped(QStringList row)
    {
        row.removeIf([](const QString &value) {
            return value.startsWith(QLatin1String("MODIFYBY=")) || value.startsWith(QLatin1String("MODIFYDATETIME="))
                   || value.startsWith(QLatin1String("ROWSTAMP="));
        });
        return row;
    }
};

TEST_P(StoredRowTest, AnUpdateLeavingAColumnOutIsRefusedAndTheClientsWholeUpdateChangesOnlyItsColumn)
{
    const RowCase &c = GetParam();
    const QStringList one = storedRow(AgencyOne);
    const QStringList two = storedRow(AgencyTwo);
    ASSERT_FALSE(one.isEmpty());
    ASSERT_FALSE(one.contains(QLatin1String(c.leftOut) + QStringLiteral("=NULL")));

    // The key and the changed column alone, for the agency's own row and for the other agency's.
    for (const qint64 agency : {AgencyOne, AgencyTwo}) {
        SCOPED_TRACE(agency);
        QJsonObject update{
            {QLatin1String(c.key), QJsonObject{{QStringLiteral("oldValue"), keyOf(agency)}}},
            {QLatin1String(c.changed),
             QJsonObject{{QStringLiteral("oldValue"), QLatin1String(c.from)}, {QStringLiteral("newValue"), QLatin1String(c.to)}}}};
        if (c.carried)
            update.insert(QLatin1String(c.carried), QJsonObject{{QStringLiteral("oldValue"), QLatin1String(c.carriedValue)}});
        const QJsonArray answer = apply(module(), deltaOf(update, c.kind == RemoteModuleKind::UpdateDataset));
        ASSERT_EQ(answer.size(), 1) << textOf(answer).toStdString();
        EXPECT_TRUE(answer.at(0).toString().contains(LeftOut)) << textOf(answer).toStdString();
        EXPECT_TRUE(answer.at(0).toString().contains(QLatin1String(c.leftOut), Qt::CaseInsensitive))
            << textOf(answer).toStdString();
        EXPECT_EQ(storedRow(AgencyOne), one);
        EXPECT_EQ(storedRow(AgencyTwo), two);
    }

    // The program's own client sends every column, and only the changed one changes.
    TDMAppServerClient manager(std::make_unique<TcpAppServerConnection>(), m_servers);
    manager.Connect(serverAddress());
    logIn(manager, QStringLiteral("ADMIN01"));
    const QJsonArray saved = clientSave(manager);
    ASSERT_FALSE(saved.isEmpty());
    EXPECT_FALSE(saved.at(0).isString()) << textOf(saved).toStdString();
    if (c.kind != RemoteModuleKind::UpdateDataset) {
        EXPECT_EQ(saved.at(0).toInt(), 0) << textOf(saved).toStdString();
    }
    EXPECT_EQ(unstamped(storedRow(AgencyOne)), unstamped(withChange(one)));
    EXPECT_EQ(storedRow(AgencyTwo), two);
}

INSTANTIATE_TEST_SUITE_P(Providers, StoredRowTest, ::testing::ValuesIn(RowCases),
                         [](const ::testing::TestParamInfo<RowCase> &info) { return std::string(info.param.module); });

TEST_F(PartialUpdateTest, EveryModuleThatAppliesDeltasRefusesAnUpdateThatLeavesColumnsOut)
{
    int walked = 0;
    for (const HostedModule &module : deltaModules()) {
        SCOPED_TRACE(module.className.toStdString());
        // The first column alone, with its old value (none at all when the module answers no rows without
        // request values): every other column would be written as empty.
        QJsonObject update;
        DataSet shape;
        if (load(module, shape))
            update.insert(shape.field(0).fieldName(), QJsonObject{{QStringLiteral("oldValue"), QJsonValue::Null}});
        const QString delta = deltaOf(update, module.kind == RemoteModuleKind::UpdateDataset);
        const QStringList before = everyRow();
        const QJsonArray answer = apply(module, delta);
        // The survey's category rows are their key alone: an update has no column to leave out, and writes nothing.
        if (module.className == QLatin1String("TdmClientSurveyMarketingServer")) {
            EXPECT_EQ(everyRow(), before);
            ++walked;
            continue;
        }
        ASSERT_EQ(answer.size(), 1) << textOf(answer).toStdString();
        // The purge's provider has no rows of its own: it writes through its methods only.
        if (module.className != QLatin1String("TdmPurgeServer")) {
            EXPECT_TRUE(answer.at(0).toString().contains(LeftOut)) << textOf(answer).toStdString();
        }
        EXPECT_EQ(everyRow(), before);
        ++walked;
    }
    EXPECT_GT(walked, 30);
}

} // namespace partialupdates
