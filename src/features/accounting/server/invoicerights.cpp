#include "features/accounting/server/invoicerights.h"

#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"

namespace InvoiceRights {

void requireWrite(TBaseDatabaseDataModule &session)
{
    if (session.AppType() == 2000 && session.KSUserPermissions().DisableGenerateInvoice())
        throw EInsertUpdatePermissionException::forRecords(QStringLiteral("invoices"));
}

} // namespace InvoiceRights
