/*
 * Hands the base the rule table and one nested set, "qResMandatoryMFTvl", whose rows point to
 * their rule through RESMANDATORYMF_LINKNO.
 */
#include "features/reference/server/tdmrescardmandatorymfserver.h"

#include "features/reference/model/referencecolumns.h"
#include "features/reference/model/referencetables.h"

TdmRescardMandatoryMFServer::TdmRescardMandatoryMFServer()
    : NestedRuleServer(ReferenceTables::ResMandatoryMF,
                       {{"qResMandatoryMFTvl", &ReferenceTables::ResMandatoryMFTvl,
                         ReferenceTables::ResMandatoryMFTvlCols::RESMANDATORYMF_LINKNO}})
{
}
