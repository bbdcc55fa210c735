#pragma once

#include "client/tdmlocalbaseupdatedataset.h"

/**
 * Client of the agency's fare codes (TdmServerFareCode): the main dataset
 * holds the codes with their descriptions; saving is the base's
 * ApplyUpdates. A code may be changed in place: the server replaces the row.
 */
class TDMLocalFareCode : public TDMLocalBaseUpdateDataset
{
public:
    explicit TDMLocalFareCode(TDMAppServerClient *ParamDMAppServerClient);
    ~TDMLocalFareCode() override;

    static QString ServerModuleName() { return QStringLiteral("TdmServerFareCode"); }
    QString ClassName() const override { return QStringLiteral("TDMLocalFareCode"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;
};
