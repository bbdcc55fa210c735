#pragma once

// Shared set-up of the suites of the paged query modules that find profiles and res cards:
// the module on a session of agency 1, keeping every statement it built, and the helpers
// that set a request and read the keys it found.

#include "data/json/datasetjsonconverter.h"
#include "server/tdmserverbasequery.h"

#include "servermodulefixture.h"

#include <QStringList>

#include <algorithm>
#include <memory>
#include <span>

/// `Module`, keeping every statement it built.
template<class Module>
class RecordingQuery : public Module
{
public:
    QStringList statements;

    QString PrepareQuery() override
    {
        statements << Module::PrepareQuery();
        return statements.last();
    }
};

/// Sets the request from JSON text, every other value cleared.
inline void setRequest(TdmServerBaseQuery &module, const char *json)
{
    TVelorParamDefs &defs = module.GetParamDefs();
    defs.ResetValues(true);
    TDatasetJSONConverter::JSONToParamDefs(QString::fromUtf8(json), defs);
}

template<class Module>
class QueryModuleTest : public ServerModuleFixture
{
protected:
    /**
     * Agency 3: 2500 profiles 10001…12500 named 'Bulk …' of type `profileType`, each with one
     * res card 20001…22500 titled by the SQL expression `tripTitle` (the counter is :i).
     */
    static void insertBulkProfilesWithResCards(const char *profileType, const char *tripTitle)
    {
        run(QStringLiteral("execute block as declare i integer = 1; begin while (i <= 2500) do begin "
                           "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                           "values (10000 + :i, '%1', 'Bulk ' || :i, 3); "
                           "insert into RESCARD (RESCARDNO, PROFILE_LINKNO, TRIPTITLE, AGENCY_LINKNO) "
                           "values (20000 + :i, 10000 + :i, %2, 3); "
                           "i = i + 1; end end")
                .arg(QLatin1String(profileType), QLatin1String(tripTitle)));
    }

    void SetUp() override
    {
        ServerModuleFixture::SetUp();
        m_session = makeSession(1);
        m_module.SetDatabaseDM(m_session.get());
    }

    /// The ascending values of `field` (the module's key when not given) over `rows`.
    QList<qint64> sortedKeys(DataSet &rows, const char *field = nullptr) const
    {
        QList<qint64> keys;
        if (!rows.isActive())
            return keys;
        const QString name = field ? QString::fromLatin1(field) : m_module.GetPrimaryKeyFields();
        for (rows.first(); !rows.eof(); rows.next())
            keys << rows.fieldByName(name).asLargeInt();
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    /// A request, the one statement it must build and the keys that statement finds.
    struct StatementCase
    {
        const char *name;
        const char *request;
        const char *sql;
        QList<qint64> keys;
    };

    /// Runs every case on the module and checks its statement and the keys it found.
    void expectStatementsAndKeys(std::span<const StatementCase> cases)
    {
        for (const StatementCase &c : cases) {
            SCOPED_TRACE(c.name);
            setRequest(m_module, c.request);
            m_module.statements.clear();
            DataSet &rows = m_module.GetData(&m_module.GetParams());
            EXPECT_EQ(m_module.statements, QStringList{QString::fromUtf8(c.sql)});
            EXPECT_EQ(sortedKeys(rows), c.keys);
        }
    }

    std::unique_ptr<TBaseDatabaseDataModule> m_session;
    RecordingQuery<Module> m_module;
};
