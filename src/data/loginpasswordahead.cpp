#include "data/loginpasswordahead.h"

#include "data/firebird/fbattachment.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "data/passwordhash.h"
#include "data/tibdatabasedatamodule.h"

#include <exception>

namespace {

// The agency setting that keeps the GUID the agency key follows from.
constexpr int CipherGuidSetting = 47;

QString firstValue(FbAttachment &attachment, FbTransaction &transaction, const QString &sql,
                   const QList<std::pair<QString, QVariant>> &values)
{
    FbStatement statement(attachment, transaction, sql);
    for (const auto &[name, value] : values)
        statement.bindValue(name, value);
    statement.execute(transaction);
    return statement.next() ? statement.value(0).toString() : QString();
}

} // namespace

bool BeginPasswordCheckForLoginToCome(FbAttachment &attachment, const QString &loginName, const QString &password,
                                      qint64 agencyNo)
{
    if (loginName.isEmpty() || password.isEmpty() || !attachment.isAttached())
        return false;
    try {
        FbTransactionOptions options;
        options.readOnly = true;
        FbTransaction transaction(attachment, options);
        const QString guid = firstValue(attachment, transaction,
                                        QStringLiteral("select FIELDSTRVALUE from VELOR_SETTINGS "
                                                       "where AGENCY_LINKNO=:AgencyNo and FIELDNO=:FieldNo"),
                                        {{QStringLiteral("AgencyNo"), agencyNo},
                                         {QStringLiteral("FieldNo"), CipherGuidSetting}});
        const QString form = firstValue(attachment, transaction,
                                        QStringLiteral("select CurrentPasswordHash from UserProfile "
                                                       "where LoginName=:LoginName and Agency_LinkNo=:AgencyNo"),
                                        {{QStringLiteral("LoginName"), loginName.toUpper()},
                                         {QStringLiteral("AgencyNo"), agencyNo}});
        transaction.commit();
        if (guid.isEmpty() || form.isEmpty())
            return false;
        PasswordCheckAhead::BeginForLoginToCome(password, form, TIBDatabaseDataModule::AgencyCipherKeyOf(guid));
        return true;
    } catch (const std::exception &) {
        // Only a head start: the login reads and checks everything itself.
        return false;
    }
}
