#include "features/accounting/server/invoicerights.h"

#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"

namespace InvoiceRights {

void requireWrite(TBaseDatabaseDataModule &session)
{
    if (session.AppType() == 2000 && session.KSUserPermissions().DisableGenerateInvoice())
        throw EInsertUpdatePermissionException::forRecords(QStringLiteral("invoices"));
}

void requireVoid(TBaseDatabaseDataModule &session, bool deleting)
{
    bool allowed = true;
    if (session.AppType() == 1) {
        const int level = session.VQZUserPermissions().InvoicePermissions();
        allowed = deleting ? level == 2 : level == 1 || level == 2;
    } else if (session.AppType() == 2000) {
        allowed = !session.KSUserPermissions().DisableVoidInvResCard();
    }
    if (!allowed)
        throw EDeletePermissionException::forRecords(QStringLiteral("invoices"), EDeletePermissionException::Verb::Void);
}

} // namespace InvoiceRights
