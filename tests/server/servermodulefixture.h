#pragma once

#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/tdatabaseconnectionpool.h"
#include "data/tibdatabasedatamodule.h"
#include "data/userpermissions.h"

#include "data/schematestfixture.h"
#include "common/failureof.h"

#include <QVariant>

#include <memory>

/**
 * Base of the server module suites: a fresh agency database from the schema
 * scripts, sessions of any agency on it (pooled connections, as the program
 * makes them), and single statements run apart from any session to seed rows
 * and to look at what a module wrote.
 */
class ServerModuleFixture : public SchemaTestFixture
{
public:
    static void TearDownTestSuite()
    {
        // Pooled connections still attached would keep the database from being dropped.
        TDatabaseConnectionPool &pool = IBDatabaseModPool();
        for (int members = pool.Count(); members > 0; --members)
            pool.ReleaseTag(QStringLiteral("*"));
        dropDatabase();
    }

protected:
    /// A session of `agency`; the alias keeps the agency cache entries of each suite and agency apart.
    static std::unique_ptr<TBaseDatabaseDataModule> makeSession(qint64 agency, const QString &aliasTag = {},
                                                                int appType = 2000)
    {
        TDatabaseInfo info;
        const QString suite =
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_suite()->name());
        TIBDatabaseDataModule::SetItemInfo(info, suite + aliasTag, databasePath(), QStringLiteral("SYSDBA"), {}, {},
                                           {});
        auto session = std::make_unique<TBaseDatabaseDataModule>(info);
        TSessionIdentity identity;
        identity.AppName = QStringLiteral("Kestrovane");
        identity.AppType = appType;
        identity.AgencyNo = agency;
        identity.AppUserName = QStringLiteral("AGENT") + QString::number(agency);
        identity.Username = identity.AppUserName;
        session->SetSessionIdentity(identity);
        return session;
    }

    /// Gives the session's login every right on profiles, res cards and activities, as an agent has.
    static void grantEveryRecordRight(TBaseDatabaseDataModule &session)
    {
        const TSecAccessTypes all = TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete;
        TKSUserPermissions &rights = session.KSUserPermissions();
        rights.SetIndProfileAccessRights(all);
        rights.SetComProfileAccessRights(all);
        rights.SetVenProfileAccessRights(all);
        rights.SetVenProvProfileAccessRights(all);
        rights.SetAgentProfileAccessRights(all);
        rights.SetOthProfileAccessRights(all);
        rights.SetResCardAccessRights(all);
        rights.SetReminderAccessRights(all);
        rights.SetNotesAccessRights(all);
        rights.SetMailerAccessRights(all);
        rights.SetInventoryAccessRights(all);
    }

    /// Runs one statement in a transaction of its own, committed.
    static void run(const QString &sql)
    {
        FbTransaction transaction(database());
        execute(transaction, sql);
        transaction.commit();
    }

    /// The first column of the first row of a committed read; invalid without rows.
    static QVariant value(const QString &sql)
    {
        FbTransaction transaction(database(), {.readOnly = true});
        return scalar(transaction, sql);
    }
};
