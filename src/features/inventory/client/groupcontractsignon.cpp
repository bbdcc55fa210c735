/*
 * Builds the form body of a login, checks the address it is meant for and makes a masked copy of
 * the body. The functions share no state and do not call each other, so a caller has to run
 * CheckPostAddress itself before it posts what BuildPostData answers.
 */
#include "features/inventory/client/groupcontractsignon.h"

#include "features/suppliers/client/tidewirerecords.h"
#include "platform/exception.h"

#include <QUrl>
#include <QUrlQuery>

namespace {

// One key for writing and for masking, so that the two cannot drift apart.
const QString PasswordKey = QStringLiteral("PassWord");

// Form encoding leaves '&', '=' and '+' alone; inside a value they would split or change it.
QString formValue(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

namespace GroupContractSignOn {

QString BuildPostData(const TidewireUserRec &login)
{
    QUrlQuery query;
    // A value a&b goes in as a%26b and stays one item.
    query.addQueryItem(QStringLiteral("LoginID"), formValue(login.LoginName));
    query.addQueryItem(PasswordKey, formValue(login.Password));
    query.addQueryItem(QStringLiteral("AccountNo"), formValue(login.AccountNo));
    query.addQueryItem(QStringLiteral("AgencyCode"), formValue(login.Misc));
    query.addQueryItem(QStringLiteral("IsGroupImport"), QStringLiteral("Y"));
    return query.toString(QUrl::FullyEncoded);
}

void CheckPostAddress(const QString &url)
{
    const QUrl address(url.trimmed());
    // The error text drops user info and query, the parts of an address that can carry
    // credentials.
    if (!address.isValid() || address.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0
        || address.host().isEmpty())
        throw Exception(QStringLiteral("The provider's address %1 is not a secure (https) address; the login is not "
                                       "sent.")
                            .arg(address.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)));
}

QString MaskedPostData(const QString &body)
{
    QUrlQuery query(body);
    if (query.hasQueryItem(PasswordKey)) {
        query.removeAllQueryItems(PasswordKey);
        // The masked item is added last, whatever place the password had in the body.
        query.addQueryItem(PasswordKey, QStringLiteral("*****"));
    }
    return query.toString(QUrl::FullyEncoded);
}

} // namespace GroupContractSignOn
