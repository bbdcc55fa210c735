#include "shell/startup.h"

#include "shell/featureregistration.h"
#include "data/debuglog.h"
#include "data/firebird/fbclient.h"
#include "data/taliasfile.h"
#include "data/taliaslist.h"
#include "appserver/servedfeatures.h"
#include "features/query/server/nestedqueries.h"
#include "features/security/client/tdmlocaluserprofile.h"
#include "ui/embeddedbrowser.h"
#include "ui/ttranslationmanager.h"
#include "util/commonstrings.h"

#include <mutex>

namespace {

void initializeTranslations()
{
    DebugLog().Add(QStringLiteral("Initializing Translate"));
    try {
        // The manager picks Spanish or French from the user's locale, English otherwise.
        TranslationManager();
        DebugLog().Add(QStringLiteral("Initialization of Translate complete"));
    } catch (const std::exception &error) {
        DebugLog().AddPriority(QString::fromUtf8(error.what()), 2);
    }
}

void initializeDatabaseClient()
{
    DebugLog().Add(QStringLiteral("Initializing VelorIBUtils"));
    try {
        DebugLog().Add(QStringLiteral("Firebird client ") + FbClient::clientVersionText());
        DebugLog().Add(QStringLiteral("Initialization of VelorIBUtils complete"));
    } catch (const std::exception &error) {
        DebugLog().Add(QString::fromUtf8(error.what()));
    }
}

} // namespace

void InitializeProgram()
{
    static std::once_flag initialized;
    std::call_once(initialized, [] {
        DebugLog();
        initializeTranslations();
        LoadGlobalConsts();
        RegisterFeatureClients();
        // The queries run in process nest the other features' queries as the application server's do: from
        // the features' server registrations.
        NestedQueries::RegisterServed(servedFeatures());
        initializeDatabaseClient();
    });
}

bool BrowserRuntimeStarted()
{
    // The engine is part of the program; its processes start with the first page a browser opens.
    return EmbeddedBrowser::EngineInstalled();
}

QString DemoAliasName()
{
    return QStringLiteral("Kestrovane");
}

bool EnsureDemoAlias(const QString &databasePath)
{
    TAliasList aliases(true, adtIB);
    aliases.RefreshList();
    if (aliases.Count() > 0)
        return false;
    TAliasFile local(false, adtIB);
    return local.AddAlias(DemoAliasName(), databasePath, true, DefaultAliasPort);
}
