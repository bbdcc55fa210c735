#pragma once

#include "server/tdmbasedsprovider.h"

/**
 * The supplier-connection providers (TIDEWIREPROVIDER, shared by every
 * agency) as the login editor offers them: TIDEWIRENO, PROVIDERNAME and
 * ISACTIVE, by provider name. Read-only.
 */
class TdmSupplierProvidersServer : public TdmBaseDSProvider
{
public:
    QString ClassName() const override { return QStringLiteral("TdmSupplierProvidersServer"); }

protected:
    void CreateFieldDefs(FieldDefs &fieldDefs) override;
    void GetData(DataSet &dataSet, DataSet *sourceDataSet) override;
};
