#pragma once

#include "client/tdmlocalbasedataset.h"

/// The stored content of one attachment (parameter "AttachNo"); everything but its server module is the base's.
class TDMLocalAttachmentData : public TDMLocalBaseDataset
{
public:
    explicit TDMLocalAttachmentData(TDMAppServerClient *ParamDMAppServerClient);

    QString ClassName() const override { return QStringLiteral("TDMLocalAttachmentData"); }
    static QString ServerModuleName() { return QStringLiteral("TdmServerAttachmentData"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;
};
