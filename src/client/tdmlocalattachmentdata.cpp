/*
 * Gives the generic dataset client its in-process server module, a new TdmServerAttachmentData
 * owned by whoever calls CreateLocalAppServer.
 */
#include "client/tdmlocalattachmentdata.h"

#include "server/tdmserverattachmentdata.h"

TDMLocalAttachmentData::TDMLocalAttachmentData(TDMAppServerClient *ParamDMAppServerClient)
    : TDMLocalBaseDataset(ParamDMAppServerClient)
{
}

std::unique_ptr<TdmBaseDataSnap> TDMLocalAttachmentData::CreateLocalAppServer() const
{
    return std::make_unique<TdmServerAttachmentData>();
}
