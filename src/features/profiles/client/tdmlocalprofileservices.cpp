// The profile questions of TDMLocalProfile on each path, and their JSON dispatch.

#include "features/profiles/client/tdmlocalprofile.h"

#include "client/restmethodcall.h"
#include "client/tdsremoteproxy.h"
#include "data/json/jsonutils.h"
#include "features/profiles/server/tdmserverprofile.h"

#include <QCoreApplication>
#include <QVariant>
#include <QVariantList>

namespace {

JsonMember pairStr(const char *name, const QString &value)
{
    return NewJSONPairStr(QLatin1String(name), value);
}

JsonMember pairInt(const char *name, qint64 value)
{
    return NewJSONPairInt(QLatin1String(name), value);
}

JsonMember pairBool(const char *name, bool value)
{
    return NewJSONPairBool(QLatin1String(name), value);
}

// Answers are read with missing members allowed: as 0, false or empty.
qint64 intOf(const JsonObject &object, const char *name)
{
    return GetJSONPairValueAsInteger(object, QLatin1String(name), true);
}

QString textOf(const JsonObject &object, const char *name)
{
    return GetJSONPairValueAsString(object, QLatin1String(name), true);
}

bool boolOf(const JsonObject &object, const char *name)
{
    return GetJSONPairValueAsBoolean(object, QLatin1String(name), true);
}

JsonObject answer(std::vector<JsonMember> pairs)
{
    JsonObject object;
    for (JsonMember &pair : pairs)
        object.append(std::move(pair));
    return object;
}

} // namespace

template <typename F>
auto TDMLocalProfile::question(const char *method, F &&call) -> decltype(call())
{
    return RunDSMethod(QStringLiteral("TDMLocalProfile.") + QLatin1String(method), std::forward<F>(call));
}

JsonObject TDMLocalProfile::callJSON(const QString &method, std::vector<JsonMember> pairs)
{
    return CallRESTMethod(DMAppServerClient(), GetServerModuleName(), method, std::nullopt, std::move(pairs));
}

bool TDMLocalProfile::CheckInterfaceID(const QString &ID, const QString &ProfileType, qint64 ProfileNo)
{
    const QString method = QStringLiteral("CheckInterfaceID");
    return question("CheckInterfaceID", [&] {
        if (onJSONPath())
            return boolOf(callJSON(method, {pairStr("ID", ID), pairStr("ProfileType", ProfileType),
                                            pairInt("ProfileNo", ProfileNo)}),
                          "result");
        if (RemoteAppServer())
            return remoteAppServer(method).Invoke<bool>(method, ID, ProfileType, ProfileNo);
        return localProfile(method).CheckInterfaceID(ID, ProfileType, ProfileNo);
    });
}

qint64 TDMLocalProfile::FindProfileByID(const QString &ID, const QString &ProfileType, bool IsAirlineProfile)
{
    const QString method = QStringLiteral("FindProfileByID");
    return question("FindProfileByID", [&] {
        if (onJSONPath())
            return intOf(callJSON(method, {pairStr("ID", ID), pairStr("ProfileType", ProfileType),
                                           pairBool("IsAirlineProfile", IsAirlineProfile)}),
                         "result");
        if (RemoteAppServer())
            return remoteAppServer(method).Invoke<qint64>(method, ID, ProfileType, IsAirlineProfile);
        return localProfile(method).FindProfileByID(ID, ProfileType, IsAirlineProfile);
    });
}

void TDMLocalProfile::GetRateInfo(qint64 ProfileNo, int &Rate1, int &Rate2, QString &InterfaceID, int TravelTypeNo)
{
    const QString method = QStringLiteral("GetRateInfo");
    question("GetRateInfo", [&] {
        if (onJSONPath()) {
            const JsonObject result =
                callJSON(method, {pairInt("ProfileNo", ProfileNo), pairInt("TravelTypeNo", TravelTypeNo)});
            Rate1 = int(intOf(result, "Rate1"));
            Rate2 = int(intOf(result, "Rate2"));
            InterfaceID = textOf(result, "InterfaceID");
        } else if (RemoteAppServer()) {
            remoteAppServer(method).Invoke(method, ProfileNo, Rate1, Rate2, InterfaceID, TravelTypeNo);
        } else {
            localProfile(method).GetRateInfo(ProfileNo, Rate1, Rate2, InterfaceID, TravelTypeNo);
        }
    });
}

QString TDMLocalProfile::GetBankNumbers(qint64 ProfileNo, qint64 InvoiceNo)
{
    const QString method = QStringLiteral("GetBankNumbers");
    return question("GetBankNumbers", [&] {
        if (onJSONPath())
            return textOf(callJSON(method, {pairInt("ProfileNo", ProfileNo), pairInt("InvoiceNo", InvoiceNo)}),
                          "result");
        if (RemoteAppServer())
            return remoteAppServer(method).Invoke<QString>(method, ProfileNo, InvoiceNo);
        return localProfile(method).GetBankNumbers(ProfileNo, InvoiceNo);
    });
}

QString TDMLocalProfile::GetCCNumbers(qint64 ProfileNo, qint64 InvoiceNo)
{
    const QString method = QStringLiteral("GetCCNumbers");
    return question("GetCCNumbers", [&] {
        if (onJSONPath())
            return textOf(callJSON(method, {pairInt("ProfileNo", ProfileNo), pairInt("InvoiceNo", InvoiceNo)}),
                          "result");
        if (RemoteAppServer())
            return remoteAppServer(method).Invoke<QString>(method, ProfileNo, InvoiceNo);
        return localProfile(method).GetCCNumbers(ProfileNo, InvoiceNo);
    });
}

void TDMLocalProfile::GetGLNumbers(qint64 ProfileNo, int &GL1, int &GL2, int &GL2Rate, int &GLBranchNo)
{
    const QString method = QStringLiteral("GetGLNumbers");
    question("GetGLNumbers", [&] {
        if (onJSONPath()) {
            const JsonObject result = callJSON(method, {pairInt("ProfileNo", ProfileNo)});
            GL1 = int(intOf(result, "Gl1"));
            GL2 = int(intOf(result, "Gl2"));
            GL2Rate = int(intOf(result, "Gl2Rate"));
            GLBranchNo = int(intOf(result, "GLBranchNo"));
        } else if (RemoteAppServer()) {
            remoteAppServer(method).Invoke(method, ProfileNo, GL1, GL2, GL2Rate, GLBranchNo);
        } else {
            qint64 gl1 = 0;
            qint64 gl2 = 0;
            qint64 branch = 0;
            localProfile(method).GetGLNumbers(ProfileNo, gl1, gl2, GL2Rate, branch);
            GL1 = int(gl1);
            GL2 = int(gl2);
            GLBranchNo = int(branch);
        }
    });
}

qint64 TDMLocalProfile::GetUnappliedBalance(qint64 ProfileNo)
{
    const QString method = QStringLiteral("GetUnappliedBalance");
    return question("GetUnappliedBalance", [&] {
        if (onJSONPath())
            return intOf(callJSON(method, {pairInt("ProfileNo", ProfileNo)}), "result");
        if (RemoteAppServer())
            return remoteAppServer(method).Invoke<qint64>(method, ProfileNo);
        return localProfile(method).GetUnappliedBalance(ProfileNo);
    });
}

QString TDMLocalProfile::GetProfileProvince(qint64 ProfileNo, QString &ProfileName)
{
    const QString method = QStringLiteral("GetProfileProvince");
    return question("GetProfileProvince", [&] {
        if (onJSONPath()) {
            const JsonObject result = callJSON(method, {pairInt("ProfileNo", ProfileNo)});
            ProfileName = textOf(result, "ProfileName");
            return textOf(result, "Result");
        }
        if (RemoteAppServer())
            return remoteAppServer(method).Invoke<QString>(method, ProfileNo, ProfileName);
        return localProfile(method).GetProfileProvince(ProfileNo, ProfileName);
    });
}

bool TDMLocalProfile::ProfileHasClientAgents(qint64 ProfileNo)
{
    const QString method = QStringLiteral("ProfileHasClientAgents");
    return question("ProfileHasClientAgents", [&] {
        if (onJSONPath())
            return boolOf(callJSON(method, {pairInt("ProfileNo", ProfileNo)}), "result");
        if (RemoteAppServer())
            return remoteAppServer(method).Invoke<bool>(method, ProfileNo);
        return localProfile(method).ProfileHasClientAgents(ProfileNo);
    });
}

void TDMLocalProfile::GetAgentRateInfo(qint64 AgentNo, const QString &AgentType, int TrTyp, int &Rate,
                                       qint64 &Amount, int &ProfileInsideRate, int &ProfileOutsideRate,
                                       int &TTInsideRate, int &TTOutsideRate, qint64 &TTInsideAmt,
                                       qint64 &TTOutsideAmt, QString &InterfaceID)
{
    const QString method = QStringLiteral("GetAgentRateInfo");
    question("GetAgentRateInfo", [&] {
        if (onJSONPath()) {
            const JsonObject result = callJSON(
                method, {pairInt("AgentNo", AgentNo), pairStr("AgentType", AgentType), pairInt("TrTyp", TrTyp)});
            Rate = int(intOf(result, "Rate"));
            Amount = intOf(result, "Amount");
            ProfileInsideRate = int(intOf(result, "ProfileInsideRate"));
            ProfileOutsideRate = int(intOf(result, "ProfileOutsideRate"));
            TTInsideRate = int(intOf(result, "TTInsideRate"));
            TTOutsideRate = int(intOf(result, "TTOutsideRate"));
            TTInsideAmt = intOf(result, "TTInsideAmt");
            TTOutsideAmt = intOf(result, "TTOutsideAmt");
            InterfaceID = textOf(result, "InterfaceID");
        } else if (RemoteAppServer()) {
            remoteAppServer(method).Invoke(method, AgentNo, AgentType, TrTyp, Rate, Amount, ProfileInsideRate,
                                           ProfileOutsideRate, TTInsideRate, TTOutsideRate, TTInsideAmt,
                                           TTOutsideAmt, InterfaceID);
        } else {
            localProfile(method).GetAgentRateInfo(AgentNo, AgentType, TrTyp, Rate, Amount, ProfileInsideRate,
                                                  ProfileOutsideRate, TTInsideRate, TTOutsideRate, TTInsideAmt,
                                                  TTOutsideAmt, InterfaceID);
        }
    });
}

void TDMLocalProfile::AddGroupsToProfiles(const QString &NewValue, const QList<qint64> &RecNoList)
{
    const QString method = QStringLiteral("AddGroupsToProfiles");
    // It writes: a lost connection is not followed by a second send.
    RunDSMethod(
        QStringLiteral("TDMLocalProfile.AddGroupsToProfiles"),
        [&] {
            if (onJSONPath())
                throw Exception(
                    QCoreApplication::translate("TDMLocalProfile", "AddGroupsToProfiles not implemented"));
            if (RemoteAppServer()) {
                // The list travels as a variant array of doubles.
                QVariantList keys;
                for (qint64 key : RecNoList)
                    keys << QVariant(double(key));
                QVariant list(keys);
                remoteAppServer(method).Invoke(method, NewValue, list);
                return;
            }
            localProfile(method).AddGroupsToProfiles(NewValue, RecNoList);
        },
        Repeat::Never);
}

std::optional<JsonObject> TDMLocalProfile::InvokeRESTMethod(const QString &MethodName, const JsonObject &RESTParams,
                                                            QString &ResultParamName, bool &Handled,
                                                            const QString &PathInfo)
{
    const QString name = MethodName.toUpper();
    const auto number = [&](const char *member) { return intOf(RESTParams, member); };
    const auto text = [&](const char *member) { return textOf(RESTParams, member); };
    // A hosting server answers only what is marked handled, so the profile's own names are marked too.
    const auto handled = [&Handled](JsonObject result) {
        Handled = true;
        return std::optional<JsonObject>(std::move(result));
    };

    if (name == u"CHECKINTERFACEID")
        return handled(MakeResultBool(CheckInterfaceID(text("ID"), text("ProfileType"), number("ProfileNo"))));
    if (name == u"FINDPROFILEBYID")
        return handled(answer({pairInt("Result", FindProfileByID(text("ID"), text("ProfileType"),
                                                                 boolOf(RESTParams, "IsAirlineProfile")))}));
    if (name == u"GETRATEINFO") {
        int rate1 = 0;
        int rate2 = 0;
        QString interfaceID;
        GetRateInfo(number("ProfileNo"), rate1, rate2, interfaceID, int(number("TravelTypeNo")));
        return handled(answer({pairInt("Rate1", rate1), pairInt("Rate2", rate2), pairStr("InterfaceId", interfaceID)}));
    }
    if (name == u"GETBANKNUMBERS")
        return handled(MakeResultStr(GetBankNumbers(number("ProfileNo"), number("InvoiceNo"))));
    if (name == u"GETCCNUMBERS")
        return handled(MakeResultStr(GetCCNumbers(number("ProfileNo"), number("InvoiceNo"))));
    if (name == u"GETGLNUMBERS") {
        int gl1 = 0;
        int gl2 = 0;
        int gl2Rate = 0;
        int branch = 0;
        GetGLNumbers(number("ProfileNo"), gl1, gl2, gl2Rate, branch);
        return handled(answer({pairInt("GL1", gl1), pairInt("GL2", gl2), pairInt("GL2Rate", gl2Rate),
                               pairInt("GLBranchNo", branch)}));
    }
    if (name == u"GETUNAPPLIEDBALANCE")
        return handled(answer({pairInt("Result", GetUnappliedBalance(number("ProfileNo")))}));
    if (name == u"GETPROFILEPROVINCE") {
        QString profileName;
        const QString province = GetProfileProvince(number("ProfileNo"), profileName);
        return handled(answer({pairStr("result", province), pairStr("ProfileName", profileName)}));
    }
    if (name == u"PROFILEHASCLIENTAGENTS")
        return handled(MakeResultBool(ProfileHasClientAgents(number("ProfileNo"))));
    if (name == u"GETAGENTRATEINFO") {
        int rate = 0;
        qint64 amount = 0;
        int profileInside = 0;
        int profileOutside = 0;
        int ttInside = 0;
        int ttOutside = 0;
        qint64 ttInsideAmt = 0;
        qint64 ttOutsideAmt = 0;
        QString interfaceID;
        GetAgentRateInfo(number("AgentNo"), text("AgentType"), int(number("TrTyp")), rate, amount, profileInside,
                         profileOutside, ttInside, ttOutside, ttInsideAmt, ttOutsideAmt, interfaceID);
        return handled(answer({pairInt("Rate", rate), pairInt("Amount", amount),
                               pairInt("ProfileInsideRate", profileInside),
                               pairInt("ProfileOutsideRate", profileOutside), pairInt("TTInsideRate", ttInside),
                               pairInt("TTOutsideRate", ttOutside), pairInt("TTInsideAmt", ttInsideAmt),
                               pairInt("TTOutsideAmt", ttOutsideAmt), pairStr("InterfaceID", interfaceID)}));
    }
    return TDMBaseLocalDSEditProvider::InvokeRESTMethod(MethodName, RESTParams, ResultParamName, Handled, PathInfo);
}
