/*
 * Fits the category loading shared through MoreFieldCatsClient to the res card family. The
 * constructor gives the base the category and item tables and the list to fill, and the overrides
 * supply the item module and one category object per row. The header's accessors cast to these
 * concrete types without a check, so what is made here must stay of those types.
 */
#include "features/reference/client/tdmrescardmorefieldcatsclient.h"

#include "data/dataset/field.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/model/referencetables.h"
#include "features/reference/server/tdmrescardmorefieldcatsserver.h"

namespace RescardMoreFieldCatCols = ReferenceTables::RescardMoreFieldCatCols;

TdmRescardMoreFieldCatsClient::TdmRescardMoreFieldCatsClient(TDMAppServerClient *ParamDMAppServerClient)
    : MoreFieldCatsClient(ParamDMAppServerClient, ReferenceTables::RescardMoreFieldCat,
                          ReferenceTables::RescardMoreFieldItem, std::make_unique<TRescardMoreFieldsCats>())
{
}

TdmRescardMoreFieldCatsClient::~TdmRescardMoreFieldCatsClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmRescardMoreFieldCatsClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmRescardMoreFieldCatsServer>();
}

std::unique_ptr<LookupProviderClient> TdmRescardMoreFieldCatsClient::makeItemsModule()
{
    // Made on this module's own manager; dmRescardMoreFieldItems relies on the result being
    // exactly this class.
    return CreateClientDM<TdmRescardMoreFieldItemsClient>(&DMAppServerClient());
}

// Reads by row number, so the result does not depend on the dataset's cursor.
std::unique_ptr<TMoreFieldsCat> TdmRescardMoreFieldCatsClient::makeCategory(const DataSet &rows, int row, int catNo)
{
    auto cat = std::make_unique<TRescardMoreFieldCat>(catNo);
    // NULL reads as 0: no profile category, no UDID.
    const Field &profileLink = rows.fieldByName(RescardMoreFieldCatCols::PROFMOREFIELDCAT_LINKNO);
    const Field &udid = rows.fieldByName(RescardMoreFieldCatCols::UDIDNO);
    cat->SetProfileMoreFieldLink(int(rows.valueAt(row, profileLink).toLongLong()));
    cat->SetUDIDLink(int(rows.valueAt(row, udid).toLongLong()));
    return cat;
}
