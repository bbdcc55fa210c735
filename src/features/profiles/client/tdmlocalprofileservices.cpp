// The profile questions of TDMLocalProfile on each path.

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
