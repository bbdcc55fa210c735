#include "appserver/remotemodulemethods.h"

#include "features/profiles/server/tdmserverattachmentdata.h"
#include "features/settings/server/tdmserverbank.h"
#include "data/tbasedatabasedatamodule.h"
#include "platform/exception.h"
#include "features/security/server/tdmserveruserprofile.h"

namespace {

using Args = const RemoteArguments &;
using RemoteMethods::none;
using RemoteMethods::one;

/// Adds the entries of one hosted class; each runs on the session's module of that class.
template <typename T>
class ModuleMethods
{
public:
    ModuleMethods(RemoteMethodTable &table, const char *className)
        : m_table(table)
        , m_className(QLatin1String(className))
    {
    }

    void add(const char *method, std::function<QJsonArray(T &, Args)> run)
    {
        const QString className = m_className;
        m_table.add({className + u'.' + QLatin1String(method), false, [className, run](RemoteSession &s, Args a) {
                         return run(RemoteMethods::hosted<T>(s, className), a);
                     }});
    }

private:
    RemoteMethodTable &m_table;
    QString m_className;
};

} // namespace

void AddDatasetModuleRemoteMethods(RemoteMethodTable &table)
{
    // Each entry calls the session's module as a client in process would, so
    // the module's own checks (agency, rights, password rules) apply unchanged.
    ModuleMethods<TdmServerBank> bank(table, "TdmServerBank");
    bank.add("FirstAvailBankNo", [](TdmServerBank &m, Args a) {
        a.expectCount(0);
        return one(m.FirstAvailBankNo());
    });
    bank.add("GetNewCheckNo", [](TdmServerBank &m, Args a) {
        a.expectCount(1);
        return one(m.GetNewCheckNo(a.int32(0)));
    });
    bank.add("UpdateCheckNo", [](TdmServerBank &m, Args a) {
        a.expectCount(2);
        m.UpdateCheckNo(a.int32(0), a.int32(1));
        return none();
    });

    // The module's other two own methods fill objects the caller hands in,
    // which the channel sends by value only: remotely they could answer nothing.
    ModuleMethods<TdmServerAttachmentData> attachment(table, "TdmServerAttachmentData");
    attachment.add("PrepareQuery", [](TdmServerAttachmentData &m, Args a) {
        a.expectCount(0);
        return one(m.PrepareQuery());
    });

    // The permission objects have no form on the channel, so GetVQZPermissions
    // and GetKSPermissions are not offered; the session's rights are the server's.
    ModuleMethods<TdmServerUserProfile> users(table, "TdmServerUserProfile");
    users.add("GeneratePassword", [](TdmServerUserProfile &, Args a) {
        a.expectCount(0);
        return one(TdmServerUserProfile::GeneratePassword());
    });
    users.add("CheckPasswordStrength", [](TdmServerUserProfile &m, Args a) {
        a.expectCount(3);
        m.CheckPasswordStrength(a.text(0), a.text(1), a.int32(2));
        return none();
    });
    users.add("ValidatePassword", [](TdmServerUserProfile &m, Args a) {
        a.expectCount(2);
        // The answer tells whether a text is the login's password: over the
        // network only for the session's own login or an administrator.
        const qint64 userProfileNo = a.int64(0);
        const TBaseDatabaseDataModule *session = m.DatabaseDM();
        const int level = session ? session->UserAuthorization() : -1;
        if (!session || (userProfileNo != session->UserProfileNo() && level != 0 && level != 2))
            throw Exception(QStringLiteral("Insufficient permission to check another user's password"));
        m.ValidatePassword(a.text(1), userProfileNo);
        return none();
    });
    users.add("Grant", [](TdmServerUserProfile &m, Args a) {
        a.expectCount(2);
        m.Grant(a.text(0), a.boolean(1));
        return none();
    });
    users.add("Revoke", [](TdmServerUserProfile &m, Args a) {
        a.expectCount(2);
        m.Revoke(a.text(0), a.boolean(1));
        return none();
    });
    users.add("ResetPassword", [](TdmServerUserProfile &m, Args a) {
        a.expectCount(4);
        m.ResetPassword(a.text(0), a.text(1), a.boolean(2), a.boolean(3));
        return none();
    });
    users.add("GetUserList", [](TdmServerUserProfile &m, Args a) {
        a.expectCount(1);
        return one(m.GetUserList(a.boolean(0)));
    });
}
