/*
 * Serves one attachment's stored content as a read-only dataset: the definitions name its columns
 * and its key parameter, and PrepareQuery asks for the read right before it builds the select.
 */
#include "features/profiles/server/tdmserverattachmentdata.h"

#include "data/tbasedatabasedatamodule.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/server/attachmentreadright.h"

namespace AttachmentCols = ProfilesTables::AttachmentCols;

void TdmServerAttachmentData::CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs)
{
    TdmServerBaseDataset::CreateVelorFieldDefs(fieldDefs);
    fieldDefs.SetTableName(QStringLiteral("attachment"));
    fieldDefs.SetFlags(tdfReadOnly);
    fieldDefs.Add(QStringLiteral("attachNo"), ftLargeint);
    fieldDefs.Add(QStringLiteral("data"), ftBlob);
}

void TdmServerAttachmentData::AddParamDefs(TVelorParamDefs &paramDefs, bool noChildDefs)
{
    TdmServerBaseDataset::AddParamDefs(paramDefs, noChildDefs);
    paramDefs.AddLargeInt(QStringLiteral("AttachNo"));
}

QString TdmServerAttachmentData::PrepareQuery()
{
    TdmServerBaseDataset::PrepareQuery();
    // The right is asked for before any statement text exists. A null number skips this step, but
    // the equality below then matches no row, as SQL finds nothing equal to null.
    if (!ParamIsNull(AttachmentCols::AttachNo))
        AttachmentReadRight::require(GetDatabaseDM(), GetParamAsLargeInt(AttachmentCols::AttachNo));
    Where().add(QStringLiteral("AttachNo=:AttachNo"));
    Where().add(QStringLiteral("Agency_LinkNo=:Agency_LinkNo"));
    return BuildSelectSQL();
}
