#include "features/pnrbuilder/client/tdmpnrrulesclient.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/pnrbuilder/client/crsfuncs.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/model/referencetables.h"
#include "features/reference/server/tdmpnrrulesserver.h"

#include <QObject>

namespace PNRRuleCols = ReferenceTables::PNRRuleCols;

TdmPNRRulesClient::TdmPNRRulesClient(TDMAppServerClient *ParamDMAppServerClient)
    : LookupProviderClient(ParamDMAppServerClient, ReferenceTables::PNRRule)
{
}

std::unique_ptr<TdmBaseDataSnap> TdmPNRRulesClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmPNRRulesServer>();
}

void TdmPNRRulesClient::LoadPNRRules()
{
    Load();
    DataSet &rows = GetMainQueryDataset();
    if (!rows.isActive())
        return;
    for (const QString &hidden : {QString(PNRRuleCols::PNRRULENO), QString(PNRRuleCols::CRS),
                                  QString(PNRRuleCols::ALWAYSMOVE), QString(PNRRuleCols::DISPLAYONSCREEN),
                                  QString(PNRRuleCols::RULE)})
        rows.fieldByName(hidden).setVisible(false);
    Field &group = rows.fieldByName(PNRRuleCols::FIELDGROUP);
    group.setDisplayLabel(QObject::tr("Field Group"));
    group.setOnGetText([](const Field &sender, QString &text, bool) {
        text = CRSFuncs::StoredToFieldGroup(sender.asString());
    });
    rows.fieldByName(PNRRuleCols::DESCRIPTION).setDisplayLabel(QObject::tr("Description"));
}

bool TdmPNRRulesClient::RuleExists(const QString &crs, const QString &fieldGroup, bool isNew)
{
    Q_UNUSED(crs);
    DataSet &rows = GetMainQueryDataset();
    if (!rows.isActive() || rows.recordCount() == 0)
        return false;
    const Field &key = rows.fieldByName(PNRRuleCols::PNRRULENO);
    const Field &group = rows.fieldByName(PNRRuleCols::FIELDGROUP);
    const qint64 current = key.asLargeInt();
    // Read through the rows shown without moving the cursor of the editor's grid.
    for (int row = 0; row < rows.recordCount(); ++row) {
        if (rows.valueAt(row, group).toString() != fieldGroup)
            continue;
        if (isNew || rows.valueAt(row, key).toLongLong() != current)
            return true;
    }
    return false;
}
