#include "features/reference/server/tdmprofilemandatoryserver.h"

#include "features/reference/model/referencetables.h"

TdmProfileMandatoryServer::TdmProfileMandatoryServer()
    : NestedRuleServer(ReferenceTables::ProfMandatory,
                       {{"MarkMandatoryQuery", &ReferenceTables::MarkMandatory, "PROFMANDATORY_LINKNO"},
                        {"MoreFieldMandatoryQuery", &ReferenceTables::MoreFieldMandatory, "PROFMANDATORY_LINKNO"}})
{
}
