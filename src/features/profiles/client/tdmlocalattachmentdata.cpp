/*
 * Supplies the attachment content's server module to the base dataset client, which does the
 * loading; each call creates a new module owned by the caller.
 */
#include "features/profiles/client/tdmlocalattachmentdata.h"

#include "features/profiles/server/tdmserverattachmentdata.h"

TDMLocalAttachmentData::TDMLocalAttachmentData(TDMAppServerClient *ParamDMAppServerClient)
    : TDMLocalBaseDataset(ParamDMAppServerClient)
{
}

std::unique_ptr<TdmBaseDataSnap> TDMLocalAttachmentData::CreateLocalAppServer() const
{
    return std::make_unique<TdmServerAttachmentData>();
}
