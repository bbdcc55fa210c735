#pragma once

#include "server/tdmserverbasedataset.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The stored content ("data") of one attachment ("AttachNo"), fetched only
 * when a file is opened: records carry their attachments without it. The
 * content is as stored (zipped when the attachment row says so). Read-only;
 * another agency's attachment answers no row.
 */
class TdmServerAttachmentData : public TdmServerBaseDataset
{
public:
    void CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs) override;
    void AddParamDefs(TVelorParamDefs &paramDefs, bool noChildDefs) override;
    QString PrepareQuery() override;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmServerAttachmentDataRemoteClass{{
    .serverModule = "TdmServerAttachmentData",
    .clientModule = "TDMLocalAttachmentData",
    .clientBase = "TDMLocalBaseDataset",
    .sharedSet = "TdmServerBaseDataset"}};
