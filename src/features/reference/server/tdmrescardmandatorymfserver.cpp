#include "features/reference/server/tdmrescardmandatorymfserver.h"

#include "features/reference/model/referencetables.h"

TdmRescardMandatoryMFServer::TdmRescardMandatoryMFServer()
    : NestedRuleServer(ReferenceTables::ResMandatoryMF,
                       {{"qResMandatoryMFTvl", &ReferenceTables::ResMandatoryMFTvl, "RESMANDATORYMF_LINKNO"}})
{
}
