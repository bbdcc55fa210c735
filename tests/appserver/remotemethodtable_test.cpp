#include "appserver/jsonrequesttable.h"
#include "appserver/remotemethodtable.h"
#include "appserver/remotesession.h"
#include "remote/remotemethodcatalogue.h"
#include "remote/remoteprovider.h"
#include "remote/restform.h"

#include "common/failureof.h"

#include <gtest/gtest.h>

#include <QSet>

/*
 * The application server's method table against the method catalogue: what
 * a client may call and what the server answers are declared once.
 */

TEST(RemoteMethodTable, EveryCataloguedMethodOfAHostedModuleIsAnsweredOrRefusedAsNotServed)
{
    const RemoteMethodTable &table = RemoteMethodTable::instance();
    RemoteSession session(QStringLiteral("catalogue-check"));
    int hostedWithCatalogue = 0;
    for (const HostedModule &module : RemoteMethodTable::hostedModules()) {
        const RemoteClass *remoteClass = RemoteMethodCatalogue::findServerModule(module.className);
        if (!remoteClass)
            continue;
        ++hostedWithCatalogue;
        SCOPED_TRACE(module.className.toStdString());
        for (const RemoteMethod &method : remoteClass->methods) {
            const QString call = module.className + u'.' + method.name;
            SCOPED_TRACE(call.toStdString());
            const RemoteMethodEntry *entry = table.find(call);
            const QString failure = failureOf<Exception>([&] { session.call(call, {}); });
            if (entry) {
                EXPECT_EQ(entry->name.toLower(), call.toLower());
                EXPECT_NE(failure, QStringLiteral("The application server has no method %1.").arg(call));
            } else if (RemoteMethodTable::isWithheld(method.name)) {
                EXPECT_EQ(failure, QStringLiteral("Method %1 is not served by the application server.").arg(call));
            } else {
                EXPECT_EQ(failure, QStringLiteral("The application server has no method %1.").arg(call));
            }
        }
    }
    EXPECT_GT(hostedWithCatalogue, 0);
}

TEST(RemoteMethodTable, TheServerAnswersOnlyCataloguedMethodsAndTheProviderCalls)
{
    QSet<QString> providerCalls;
    for (const char *call :
         {RemoteProvider::GetParamsMethod, RemoteProvider::GetRecordsMethod, RemoteProvider::ApplyUpdatesMethod})
        providerCalls.insert(QString::fromLatin1(call).toLower());
    for (const QString &name : RemoteMethodTable::instance().names()) {
        const QString className = name.section(u'.', 0, 0);
        const QString method = name.section(u'.', 1);
        if (!RemoteMethodCatalogue::findServerModule(className))
            continue; // a hosted module the catalogue does not describe
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(RemoteMethodCatalogue::findCommand(name) || providerCalls.contains(method.toLower()));
    }
}

TEST(RemoteMethodTable, BeforeLoginOnlyTheLoginsOwnQuestionsAreAnswered)
{
    RemoteSession session(QStringLiteral("login-check"));
    for (const QString &name : RemoteMethodTable::instance().names()) {
        if (RemoteMethodTable::instance().find(name)->beforeLogin)
            continue;
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(failureOf<ERemoteSessionException>([&] { session.call(name, {}); }),
                  QStringLiteral("%1 needs a logged-in session: log in first.").arg(name));
    }
    QStringList beforeLogin;
    for (const QString &name : RemoteMethodTable::instance().names()) {
        if (RemoteMethodTable::instance().find(name)->beforeLogin)
            beforeLogin << name;
    }
    EXPECT_EQ(beforeLogin,
              (QStringList{"TVelorAppServerMethods.GetAliasList", "TVelorAppServerMethods.GetAliasListJSON",
                           "TVelorAppServerMethods.GetVersionStr", "TVelorAppServerMethods.Login",
                           "TVelorAppServerMethods.RecoverPassword"}));
}

TEST(JsonRequestTable, EveryHostedModuleAnswersTheRequestsOfEveryModule)
{
    const JsonRequestTable &table = JsonRequestTable::instance();
    for (const HostedModule &module : RemoteMethodTable::hostedModules()) {
        SCOPED_TRACE(module.className.toStdString());
        EXPECT_EQ(JsonRequestTable::hostedClass(RESTCallName(module.className, {})), module.className);
        for (const char *request : {"GetExceptionMsg", "GETEXCEPTIONSQLCODE", "runQuery", "getParams"})
            EXPECT_NE(table.find(module.className, QLatin1String(request)), nullptr) << request;
        EXPECT_EQ(table.find(module.className, QStringLiteral("NoSuchRequest")), nullptr);
    }
    EXPECT_EQ(JsonRequestTable::hostedClass(QStringLiteral("TVelorAppServerMethods")),
              QStringLiteral("TVelorAppServerMethods"));
    EXPECT_EQ(JsonRequestTable::hostedClass(QStringLiteral("Nothing")), QString());
}
