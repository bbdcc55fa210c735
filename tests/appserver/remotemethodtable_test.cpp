/*
 * Holds the lists of remote methods against one another: the catalogue of declared methods, the
 * table of bound calls, the table of JSON requests and the methods the features serve. The tests
 * walk one list and look its entries up in another, in both directions, so a method added in one
 * place alone makes a test fail. Methods that must not be served remotely are run all the same, to
 * see the exact refusal. The sessions used here never log in, and no server or database is
 * started.
 */
#include "appserver/jsonrequesttable.h"
#include "appserver/remotemethodtable.h"
#include "appserver/remotesession.h"
#include "appserver/servedmethods.h"
#include "remote/remotemethodcatalogue.h"
#include "remote/remoteprovider.h"
#include "remote/restform.h"

#include "common/failureof.h"

#include <gtest/gtest.h>

#include <QSet>

/*
 * The application server's method table and JSON requests against the
 * declared methods: every method a module declares is bound on both paths,
 * or refused on both as not served.
 */

namespace {

// Compares without regard to case, so a catalogue spelling that differs only in case still counts
// as hosted.
bool hosted(const QString &className)
{
    for (const HostedModule &module : RemoteMethodTable::hostedModules()) {
        if (module.className.compare(className, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

TEST(RemoteMethodTable, EveryDeclaredMethodIsBoundOrRefusedAsNotServed)
{
    const RemoteMethodTable &table = RemoteMethodTable::instance();
    // Never logged in, which does not matter here: the entry is run directly and not through
    // session.call, which would ask for a login first.
    RemoteSession session(QStringLiteral("declared-check"));
    int declared = 0;
    for (const RemoteClass &remoteClass : RemoteMethodCatalogue::classes()) {
        for (const RemoteMethodInfo &method : remoteClass.methods) {
            // Entries without this flag have no binding to look for; the last test in these files
            // of tables deals with them.
            if (!method.declared)
                continue;
            const QString call = remoteClass.serverModule + u'.' + method.name;
            SCOPED_TRACE(call.toStdString());
            ++declared;
            if (!hosted(remoteClass.serverModule)) {
                // A module the server does not host may declare only what stays in process.
                if (method.declaredBy == remoteClass.serverModule) {
                    // Limited to methods the class declares itself; one that it takes over from
                    // another class is not judged here.
                    EXPECT_FALSE(method.servedRemotely);
                }
                continue;
            }
            const RemoteMethodEntry *entry = table.find(call);
            // Stops the test at the first unbound method, because the entry is dereferenced right
            // below.
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->name, call);
            if (!method.servedRemotely) {
                // No arguments are passed, so the refusal has to come before they are counted or
                // read; otherwise the message would be a different one.
                EXPECT_EQ(failureOf<Exception>([&] { entry->run(session, RemoteArguments(call, {})); }),
                          RemoteMethodCatalogue::notServedMessage(call));
            }
        }
    }
    // Keeps the test from passing on an empty or nearly empty catalogue, where the loops would
    // check next to nothing.
    EXPECT_GT(declared, 100);
}

TEST(RemoteMethodTable, TheServerAnswersOnlyCataloguedMethodsAndTheProviderCalls)
{
    // These calls come with the provider and not from the catalogue, so they are allowed by name
    // for any hosted class. Both sides are lowered before the comparison.
    QSet<QString> providerCalls;
    for (const char *call :
         {RemoteProvider::GetParamsMethod, RemoteProvider::GetRecordsMethod, RemoteProvider::ApplyUpdatesMethod})
        providerCalls.insert(QString::fromLatin1(call).toLower());
    for (const QString &name : RemoteMethodTable::instance().names()) {
        // Splits at the first dot: TdmServerProfile.GetCCNumbers gives the class TdmServerProfile
        // and the method GetCCNumbers.
        const QString className = name.section(u'.', 0, 0);
        const QString method = name.section(u'.', 1);
        SCOPED_TRACE(name.toStdString());
        ASSERT_NE(RemoteMethodCatalogue::findServerModule(className), nullptr) << "every hosted module is catalogued";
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
        // The empty argument list is never complained about, which shows that the login is checked
        // before the arguments.
        EXPECT_EQ(failureOf<ERemoteSessionException>([&] { session.call(name, {}); }),
                  QStringLiteral("%1 needs a logged-in session: log in first.").arg(name));
    }
    QStringList beforeLogin;
    for (const QString &name : RemoteMethodTable::instance().names()) {
        if (RemoteMethodTable::instance().find(name)->beforeLogin)
            beforeLogin << name;
    }
    // Compared as a list, so the order counts too: a method newly allowed before login must be
    // added here at the place where names() returns it.
    EXPECT_EQ(beforeLogin,
              (QStringList{"TVelorAppServerMethods.ExpiredPasswordStrength", "TVelorAppServerMethods.GetAliasList",
                           "TVelorAppServerMethods.GetAliasListJSON",
                           "TVelorAppServerMethods.GetVersionStr", "TVelorAppServerMethods.Login",
                           "TVelorAppServerMethods.RecoverPassword"}));
}

TEST(JsonRequestTable, EveryHostedModuleAnswersTheRequestsOfEveryModule)
{
    const JsonRequestTable &table = JsonRequestTable::instance();
    for (const HostedModule &module : RemoteMethodTable::hostedModules()) {
        SCOPED_TRACE(module.className.toStdString());
        // The class name has to survive the round trip through its REST form unchanged.
        EXPECT_EQ(JsonRequestTable::hostedClass(RESTCallName(module.className, {})), module.className);
        for (const char *request : {"GetExceptionMsg", "GETEXCEPTIONSQLCODE", "runQuery", "getParams"})
            EXPECT_NE(table.find(module.className, QLatin1String(request)), nullptr) << request;
        EXPECT_EQ(table.find(module.className, QStringLiteral("NoSuchRequest")), nullptr);
    }
    EXPECT_EQ(JsonRequestTable::hostedClass(QStringLiteral("TVelorAppServerMethods")),
              QStringLiteral("TVelorAppServerMethods"));
    // A class that is not hosted gives an empty name and no exception.
    EXPECT_EQ(JsonRequestTable::hostedClass(QStringLiteral("Nothing")), QString());
}

TEST(JsonRequestTable, EveryServedDeclaredMethodHasItsRequestAndTheOthersAreRefused)
{
    const JsonRequestTable &table = JsonRequestTable::instance();
    RemoteSession session(QStringLiteral("json-check"));
    // The walk includes methods that are not served remotely; they need an entry as well, so that
    // a caller gets the refusal and not an unknown request.
    forEachServedMethod([&](const ServedMethod &method, const QString &className) {
        const QString request = className + u'.' + QLatin1String(method.requestName);
        SCOPED_TRACE(request.toStdString());
        const JsonRequest *answer = table.find(className, QLatin1String(method.requestName));
        // Inside the lambda a failed assertion leaves only this one visit, so the walk goes on
        // with the next method.
        ASSERT_NE(answer, nullptr);
        if (!method.servedRemotely) {
            // The refusal names the request as the JSON caller wrote it, which may differ from the
            // method name used in the other table.
            EXPECT_EQ(failureOf<Exception>([&] { (*answer)(JsonRequestTarget(session, className), {}); }),
                      RemoteMethodCatalogue::notServedMessage(request));
        }
    });
}

TEST(RemoteMethodTable, WhatTheFeaturesServeIsExactlyWhatTheCatalogueHoldsAsDeclaredForTheHostedClasses)
{
    QSet<QString> served;
    forEachServedMethod([&](const ServedMethod &method, const QString &className) {
        served.insert(className + u'.' + QLatin1String(method.name));
    });
    const RemoteMethodTable &table = RemoteMethodTable::instance();
    // The session's own steps are declared by their signature and answered by the session itself.
    const QSet<QString> sessionSteps{"TVelorAppServerMethods.Login", "TVelorAppServerMethods.RecoverPassword",
                                     "TVelorAppServerMethods.Logout"};
    QSet<QString> declared;
    for (const HostedModule &module : RemoteMethodTable::hostedModules()) {
        const RemoteClass *remoteClass = RemoteMethodCatalogue::findServerModule(module.className);
        ASSERT_NE(remoteClass, nullptr) << module.className.toStdString();
        for (const RemoteMethodInfo &method : remoteClass->methods) {
            const QString call = remoteClass->serverModule + u'.' + method.name;
            if (method.declared) {
                declared.insert(call);
                continue;
            }
            // A method declared by its signature only has no binding, so no path serves it.
            SCOPED_TRACE(call.toStdString());
            // Comparing two booleans checks both directions: the three session steps must have an
            // entry, and other methods known by signature alone must have none.
            EXPECT_EQ(table.find(call) != nullptr, sessionSteps.contains(call));
            EXPECT_FALSE(served.contains(call));
        }
    }
    // Equal sets mean that nothing is served without being declared and nothing is declared
    // without being served.
    EXPECT_EQ(served, declared);
}
