/*
 * Pins the JSON texts and names that REST calls exchange. An envelope is built, compared as exact
 * text and parsed back into status, text and pairs. Call names are shortened and then expanded
 * into the candidates a server looks up, and a login request goes to JSON and back. Because whole
 * texts are compared, member order and the presence of empty members are part of what is fixed.
 */
#include "remote/restform.h"

#include "data/json/jsonutils.h"

#include "common/failureof.h"

#include <gtest/gtest.h>

TEST(RESTForm, AnEnvelopeReadsBackItsCodeTextAndPairs)
{
    JsonObject pairs;
    pairs.append(NewJSONPairStr(QStringLiteral("requestID"), QStringLiteral("r-1")));
    const JsonObject envelope = RESTEnvelope(RESTResultCode::StillRunning, QStringLiteral("busy"), pairs);
    // The caller's pairs come first inside "result", followed by the code and the text.
    EXPECT_EQ(envelope.toJson(), R"({"result":{"requestID":"r-1","resultcode":7,"resulttext":"busy"}})");

    // Starting at -1 shows that ParseRESTResult really wrote the status.
    int status = -1;
    QString text;
    const JsonObject result = ParseRESTResult(envelope.toJson(), status, text);
    EXPECT_EQ(status, RESTResultCode::StillRunning);
    EXPECT_EQ(text, QStringLiteral("busy"));
    EXPECT_EQ(GetJSONPairValueAsString(result, QStringLiteral("requestID"), false), QStringLiteral("r-1"));

    // An answer that is valid JSON but has no "result" member throws rather than reporting a
    // status.
    EXPECT_EQ(failureOf<ERemoteHTTPException>([&] { ParseRESTResult(QStringLiteral(R"({"other":1})"), status, text); }),
              QStringLiteral("The application server's answer holds no result."));
}

TEST(RESTForm, CallNamesDropTheServerPrefixAndTheServerTriesItBack)
{
    // The TdmServer prefix is matched without regard to case, an empty method name leaves out the
    // dot, and a class without the prefix keeps its full name.
    EXPECT_EQ(RESTCallName(QStringLiteral("TdmServerBank"), QStringLiteral("runQuery")), QStringLiteral("Bank.runQuery"));
    EXPECT_EQ(RESTCallName(QStringLiteral("TDMSERVERBank"), {}), QStringLiteral("Bank"));
    EXPECT_EQ(RESTCallName(QStringLiteral("TVelorAppServerMethods"), QStringLiteral("GetUserProfileNo")),
              QStringLiteral("TVelorAppServerMethods.GetUserProfileNo"));
    // A shortened name does not show whether a prefix was dropped, so both candidates are
    // returned, the prefixed one first.
    EXPECT_EQ(RESTServerModuleNames(QStringLiteral("Bank")),
              (QStringList{QStringLiteral("TdmServerBank"), QStringLiteral("Bank")}));
}

TEST(RESTForm, TheLoginBodyReadsBackWhatItCarries)
{
    RESTLoginRequest login;
    login.userName = QStringLiteral("AGENT01");
    login.password = QStringLiteral("Right#Pass1");
    login.aliasName = QStringLiteral("MAIN");
    login.appType = 2000;
    login.appName = QStringLiteral("Kestrovane");
    const JsonObject body = login.toJson();
    // An empty newPassword is still written, whereas an empty access key is left out.
    EXPECT_EQ(body.toJson(), R"({"username":"AGENT01","password":"Right#Pass1","PCC":"MAIN","appType":2000,)"
                             R"("appName":"Kestrovane","newPassword":""})")
        << "no access key member without a key";

    login.accessKey = QStringLiteral("K-1");
    const RESTLoginRequest read = RESTLoginRequest::fromJson(login.toJson());
    EXPECT_EQ(read.userName, login.userName);
    EXPECT_EQ(read.password, login.password);
    EXPECT_EQ(read.aliasName, login.aliasName);
    EXPECT_EQ(read.appType, 2000);
    EXPECT_EQ(read.appName, login.appName);
    EXPECT_EQ(read.accessKey, QStringLiteral("K-1"));
    // A body without members reads as a default request instead of failing.
    EXPECT_EQ(RESTLoginRequest::fromJson({}).appType, 0);
}
