/*
 * Fills the method table with the remote calls of one hosted class. A handler checks the number of
 * arguments, reads them by position into C++ types, calls the session's module and packs the
 * outcome into a JSON array. Callers also depend on positions in that array, so changing the order
 * of arguments or results changes the protocol.
 */
#include "appserver/remotemodulemethods.h"

#include "features/profiles/server/tdmserverprofile.h"

namespace {

const QString ProfileClass = QStringLiteral("TdmServerProfile");

// Looked up on each call, since the table is one static instance shared by the sessions and an
// entry must not hold on to one session's module.
TdmServerProfile &profile(RemoteSession &session)
{
    return RemoteMethods::hosted<TdmServerProfile>(session, ProfileClass);
}

} // namespace

// The table keys entries by lower-cased name, so two methods here may not differ in letter case
// alone.
void AddProfileRemoteMethods(RemoteMethodTable &table)
{
    using Args = const RemoteArguments &;
    using RemoteMethods::one;
    const auto add = [&table](const char *method, std::function<QJsonArray(TdmServerProfile &, Args)> run) {
        // The false marks the call as not open before login. The handler is copied into the entry
        // because it outlives this function.
        table.add({ProfileClass + u'.' + QLatin1String(method), false,
                   [run](RemoteSession &s, Args a) { return run(profile(s), a); }});
    };

    // Each answers as the session's module answers in process, with its own checks (the card and
    // account numbers come whole only for a user with the right, and are logged then).
    add("GetUnappliedBalance", [](TdmServerProfile &m, Args a) {
        a.expectCount(1);
        return one(m.GetUnappliedBalance(a.int64(0)));
    });
    add("GetCCNumbers", [](TdmServerProfile &m, Args a) {
        a.expectCount(2);
        return one(m.GetCCNumbers(a.int64(0), a.int64(1)));
    });
    add("GetBankNumbers", [](TdmServerProfile &m, Args a) {
        a.expectCount(2);
        return one(m.GetBankNumbers(a.int64(0), a.int64(1)));
    });
    add("GetGLNumbers", [](TdmServerProfile &m, Args a) {
        a.expectCount(5);
        // Arguments 1 to 4 are both input and output: the locals carry the sent values in and hold
        // what the module leaves in them. The answer omits argument 0, so argument 1 comes back at
        // index 0.
        qint64 gl1 = a.int32(1);
        qint64 gl2 = a.int32(2);
        int gl2Rate = a.int32(3);
        qint64 branch = a.int32(4);
        m.GetGLNumbers(a.int64(0), gl1, gl2, gl2Rate, branch);
        return QJsonArray{gl1, gl2, gl2Rate, branch};
    });
    add("CheckInterfaceID", [](TdmServerProfile &m, Args a) {
        a.expectCount(3);
        return one(QJsonValue(m.CheckInterfaceID(a.text(0), a.text(1), a.int64(2))));
    });
    add("GetRateInfo", [](TdmServerProfile &m, Args a) {
        a.expectCount(5);
        int rate1 = a.int32(1);
        int rate2 = a.int32(2);
        QString interfaceID = a.text(3);
        // The last argument is input only, so five arguments give three results.
        m.GetRateInfo(a.int64(0), rate1, rate2, interfaceID, a.int32(4));
        return QJsonArray{rate1, rate2, interfaceID};
    });
    add("FindProfileByID", [](TdmServerProfile &m, Args a) {
        a.expectCount(3);
        return one(m.FindProfileByID(a.text(0), a.text(1), a.boolean(2)));
    });
    add("GetProfileProvince", [](TdmServerProfile &m, Args a) {
        a.expectCount(2);
        QString profileName = a.text(1);
        // Called before the array is built, so that profileName goes out as the module left it.
        // The return value comes first, then the changed parameter.
        const QString province = m.GetProfileProvince(a.int64(0), profileName);
        return QJsonArray{province, profileName};
    });
    add("GetAgentRateInfo", [](TdmServerProfile &m, Args a) {
        a.expectCount(12);
        // Arguments 3 to 11 go in and come back, each three places earlier: ttInsideAmt is read
        // from 9 and answered at index 6.
        int rate = a.int32(3);
        qint64 amount = a.int64(4);
        int profileInside = a.int32(5);
        int profileOutside = a.int32(6);
        int ttInside = a.int32(7);
        int ttOutside = a.int32(8);
        qint64 ttInsideAmt = a.int64(9);
        qint64 ttOutsideAmt = a.int64(10);
        QString interfaceID = a.text(11);
        m.GetAgentRateInfo(a.int64(0), a.text(1), a.int32(2), rate, amount, profileInside, profileOutside, ttInside,
                           ttOutside, ttInsideAmt, ttOutsideAmt, interfaceID);
        return QJsonArray{rate, amount, profileInside, profileOutside, ttInside, ttOutside, ttInsideAmt, ttOutsideAmt,
                          interfaceID};
    });
    add("IsPassengerLinkedToRescardPassengers", [](TdmServerProfile &m, Args a) {
        a.expectCount(1);
        return one(QJsonValue(m.IsPassengerLinkedToRescardPassengers(a.int32(0))));
    });
    add("GetProfileOpenBalance", [](TdmServerProfile &m, Args a) {
        a.expectCount(1);
        return one(m.GetProfileOpenBalance(a.int32(0)));
    });
    add("GetProfileCreditLimit", [](TdmServerProfile &m, Args a) {
        a.expectCount(1);
        return one(m.GetProfileCreditLimit(a.int32(0)));
    });
    add("ProfileHasSingleLinkSPTravelers", [](TdmServerProfile &m, Args a) {
        a.expectCount(1);
        return one(QJsonValue(m.ProfileHasSingleLinkSPTravelers(a.int32(0))));
    });
    add("ProfileHasClientAgents", [](TdmServerProfile &m, Args a) {
        a.expectCount(1);
        return one(QJsonValue(m.ProfileHasClientAgents(a.int64(0))));
    });
}
