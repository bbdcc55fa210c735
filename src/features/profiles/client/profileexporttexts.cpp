#include "features/profiles/client/profileexporttexts.h"

#include "features/profiles/model/profilescolumns.h"
#include "features/query/client/resultexport.h"
#include "util/simpleongettextevents.h"

#include <QVariant>

void RegisterProfileExportTexts()
{
    namespace ProfileCols = ProfilesTables::ProfileCols;
    // The type's word, "Service Provider" for a vendor that is one.
    ResultExportTexts::Register(ProfileCols::ProfileType_LinkCode,
                                {ProfileCols::ServiceProviderOnly.toString(), [](const ExportCell &cell) {
                                     return TSimpleOnGetTextEvents::ProfTypeGetText(cell.value().toString(),
                                                                                    cell.companionText());
                                 }});
    // The agent's name the statement selects beside the number.
    ResultExportTexts::Register(ProfileCols::PrimaryAgent_LinkNo,
                                {QStringLiteral("PRIMAGT1_NAMEUPPER"), [](const ExportCell &cell) {
                                     return cell.companionText().value_or(QString());
                                 }});
}
