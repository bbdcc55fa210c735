#include "data/loginpasswordahead.h"

#include "data/databasecreator.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "data/passwordhash.h"
#include "data/tibdatabasedatamodule.h"

#include <exception>

namespace {

// Both values in one statement: the key GUID setting of the agency and the login's stored form.
const char ReadSql[] =
    "select (select FIELDSTRVALUE from VELOR_SETTINGS where AGENCY_LINKNO=:AgencyNo and FIELDNO=:FieldNo), "
    "(select CurrentPasswordHash from UserProfile where LoginName=:LoginName and Agency_LinkNo=:AgencyNo) "
    "from RDB$DATABASE";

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
        QString guid;
        QString form;
        {
            FbStatement read(attachment, transaction, QString::fromLatin1(ReadSql));
            read.bindValue(QStringLiteral("AgencyNo"), agencyNo);
            read.bindValue(QStringLiteral("FieldNo"), DatabaseCreator::CipherGuidSetting);
            read.bindValue(QStringLiteral("LoginName"), loginName.toUpper());
            read.execute(transaction);
            if (read.next()) {
                guid = read.value(0).toString();
                form = read.value(1).toString();
            }
        }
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
