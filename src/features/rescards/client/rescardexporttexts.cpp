#include "features/rescards/client/rescardexporttexts.h"

#include "features/query/client/resultexport.h"
#include "features/rescards/model/rescardscolumns.h"
#include "util/simpleongettextevents.h"

#include <QVariant>

void RegisterRescardExportTexts()
{
    namespace RescardCols = RescardsTables::RescardCols;
    ResultExportTexts::Register(RescardCols::STATUS, {{}, [](const ExportCell &cell) {
                                    return TSimpleOnGetTextEvents::RescardStatusGetText(cell.value());
                                }});
    // An address stays on its line.
    const ExportColumnText oneLine{{}, [](const ExportCell &cell) {
                                       return cell.value().toString().replace(QStringLiteral("\r\n"),
                                                                              QStringLiteral(" "));
                                   }};
    ResultExportTexts::Register(RescardCols::BILLTOADDRESS, oneLine);
    ResultExportTexts::Register(RescardCols::SHIPTOADDRESS, oneLine);
    // The agent's name when the writer can look it up, else the number as shown.
    ResultExportTexts::Register(RescardCols::CREATEAGENT_LINKNO, {{}, [](const ExportCell &cell) {
                                    if (!cell.hasProfileNames())
                                        return cell.shown();
                                    const QVariant agent = cell.value();
                                    return agent.isNull() ? QString() : cell.profileName(agent.toLongLong());
                                }});
}
