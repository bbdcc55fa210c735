/*
 * Keeps the free text setting of each group type in a list, so that GetGroupTypeIsFreeFlow answers
 * without a query. LoadGroupTypeSettings runs the base's Load, which leads to RebuildLists, where
 * the types that share one setting are brought to the same value.
 */
#include "features/reference/client/tdmgrouptypesettingsclient.h"

#include "data/dataset/field.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/model/referencetables.h"
#include "features/reference/server/tdmgrouptypesettingsserver.h"

#include <vector>

namespace GroupTypeSettingsCols = ReferenceTables::GroupTypeSettingsCols;

namespace {

const QString Yes = QStringLiteral("Y");

} // namespace

TdmGroupTypeSettingsClient::TdmGroupTypeSettingsClient(TDMAppServerClient *ParamDMAppServerClient)
    : LookupProviderClient(ParamDMAppServerClient, ReferenceTables::GroupTypeSettings)
{
}

std::unique_ptr<TdmBaseDataSnap> TdmGroupTypeSettingsClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmGroupTypeSettingsServer>();
}

void TdmGroupTypeSettingsClient::LoadGroupTypeSettings()
{
    Load();
}

void TdmGroupTypeSettingsClient::RebuildLists()
{
    m_settings.clear();
    DataSet &rows = GetMainQueryDataset();
    if (!rows.isActive())
        return;
    const Field &type = rows.fieldByName(GroupTypeSettingsCols::GROUPTYPE_LINKNO);
    const Field &freeFlow = rows.fieldByName(GroupTypeSettingsCols::ISFREEFLOW);
    std::vector<LookupList::Item> entries;
    entries.reserve(size_t(rows.recordCount()));
    // Two passes are needed: a shared type's value is known only after every row has been seen,
    // since the 'Y' may stand in the last one.
    bool sharedFreeFlow = false;
    for (int row = 0; row < rows.recordCount(); ++row) {
        LookupList::Item entry{rows.valueAt(row, freeFlow).toString(), rows.valueAt(row, type).toLongLong()};
        if (TdmGroupTypeSettingsServer::SharesFreeFlow(entry.object) && entry.text == Yes)
            sharedFreeFlow = true;
        entries.push_back(std::move(entry));
    }
    // A database written before the shared types were kept together may disagree; any 'Y' wins.
    for (const LookupList::Item &entry : entries) {
        // With rows 5 'N', 6 'Y' and 7 'N', types 5 and 6 both read 'Y', while 7 is not shared and
        // keeps its 'N'.
        const bool shared = TdmGroupTypeSettingsServer::SharesFreeFlow(entry.object);
        m_settings.add(shared ? (sharedFreeFlow ? Yes : QStringLiteral("N")) : entry.text, entry.object);
    }
}

bool TdmGroupTypeSettingsClient::GetGroupTypeIsFreeFlow(qint64 GroupTypeNo) const
{
    const qsizetype index = m_settings.indexOfObject(GroupTypeNo);
    // indexOfObject gives a negative index for an unlisted type, which counts as free text; so
    // does every type before loading.
    return index < 0 || m_settings.text(index) == Yes;
}
