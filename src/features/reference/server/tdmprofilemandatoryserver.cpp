/*
 * Describes a master table and its two detail tables to the nested rule base.
 */
#include "features/reference/server/tdmprofilemandatoryserver.h"

#include "features/reference/model/referencecolumns.h"
#include "features/reference/model/referencetables.h"

// Each detail entry gives the nested dataset's name, its table and the column linking it to the
// master row.
TdmProfileMandatoryServer::TdmProfileMandatoryServer()
    : NestedRuleServer(ReferenceTables::ProfMandatory,
                       {{"MarkMandatoryQuery", &ReferenceTables::MarkMandatory,
                         ReferenceTables::MarkMandatoryCols::PROFMANDATORY_LINKNO},
                        {"MoreFieldMandatoryQuery", &ReferenceTables::MoreFieldMandatory,
                         ReferenceTables::MoreFieldMandatoryCols::PROFMANDATORY_LINKNO}})
{
}
