/*
 * Turns the session's app type and login rights into either a normal return or an exception, so a
 * caller that gets control back may go on. App type 1 is judged by its invoice level, app type
 * 2000 by its disable flags, and other app types by administrator level. requireRecordWrite
 * extends requireWrite, while the decision on reading is left to ReadRights.
 */
#include "features/accounting/server/invoicerights.h"

#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "server/readrights.h"
#include "server/sessionrights.h"

namespace InvoiceRights {

namespace {

bool isAdministrator(const TBaseDatabaseDataModule &session)
{
    return SessionRights::IsAdministratorLevel(session.UserAuthorization());
}

} // namespace

void requireView(TBaseDatabaseDataModule &session)
{
    ReadRights::requireInvoices(session);
}

void requireWrite(TBaseDatabaseDataModule &session)
{
    if (session.AppType() == 2000 && session.KSUserPermissions().DisableGenerateInvoice())
        throw EInsertUpdatePermissionException::forRecords(QStringLiteral("invoices"));
}

void requireRefund(TBaseDatabaseDataModule &session)
{
    if (session.AppType() == 2000 && session.KSUserPermissions().DisableRefundInvResCard())
        throw EInsertUpdatePermissionException::forRecords(QStringLiteral("refund invoices"));
}

void requireRecordWrite(TBaseDatabaseDataModule &session)
{
    requireWrite(session);
    const QString records = QStringLiteral("invoices");
    if (session.AppType() == 1) {
        const int level = session.VQZUserPermissions().InvoicePermissions();
        // The allowed levels are listed, so level 3 and unlisted values such as 0 are refused.
        if (level != 1 && level != 2 && level != 4)
            throw EInsertUpdatePermissionException::forRecords(records);
    } else if (session.AppType() != 2000 && !isAdministrator(session)) {
        throw EViewPermissionException(EInsertUpdatePermissionException::forRecords(records).message());
    }
}

void requireVoid(TBaseDatabaseDataModule &session, bool deleting)
{
    bool allowed = true;
    if (session.AppType() == 1) {
        const int level = session.VQZUserPermissions().InvoicePermissions();
        // Level 1 may void and reopen but not delete, level 2 may do both, and level 4, which
        // passes requireRecordWrite, is refused here.
        allowed = deleting ? level == 2 : level == 1 || level == 2;
    } else if (session.AppType() == 2000) {
        allowed = !session.KSUserPermissions().DisableVoidInvResCard();
    } else {
        allowed = isAdministrator(session);
    }
    if (!allowed)
        throw EDeletePermissionException::forRecords(QStringLiteral("invoices"), EDeletePermissionException::Verb::Void);
}

} // namespace InvoiceRights
