/*
 * Loads and saves batches as three nested levels of rows: batches, their dialogs and the controls
 * of those. LoadBatches runs the query and then hangs the two inner datasets on the nested fields
 * of the result, so they are usable only after a load. Inserts link themselves to the current
 * parent row, and SaveBatches sends all levels together.
 */
#include "features/activities/client/tdmbatchclient.h"

#include "data/dataset/field.h"
#include "features/activities/model/activitiescolumns.h"
#include "features/activities/server/tdmbatchserver.h"
#include "features/query/model/querycolumns.h"

namespace BatchCols = ActivitiesTables::BatchCols;
namespace DialogCols = QueryTables::DialogCols;
namespace ControlCols = QueryTables::ControlCols;

TdmBatchClient::TdmBatchClient(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDSEditProvider(ParamDMAppServerClient)
{
    m_dialogs.setName(QStringLiteral("cdsDialogs"));
    m_controls.setName(QStringLiteral("cdsControls"));
    m_dialogs.setAfterInsert([this](DataSet &row) {
        row.fieldByName(DialogCols::DialogNo).setAsLargeInt(GetNextTempRecNo());
        row.fieldByName(DialogCols::Batch_LinkNo).setValue(GetMainQueryDataset().fieldByName(BatchCols::BatchNo).value());
    });
    // The parent key is read from the current dialog row, so the right dialog must be current
    // before a control is added.
    m_controls.setAfterInsert([this](DataSet &row) {
        row.fieldByName(ControlCols::ControlNo).setAsLargeInt(GetNextTempRecNo());
        row.fieldByName(ControlCols::Dialog_LinkNo).setValue(m_dialogs.fieldByName(DialogCols::DialogNo).value());
    });
}

TdmBatchClient::~TdmBatchClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmBatchClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmBatchServer>();
}

void TdmBatchClient::bindNested()
{
    // Opening the main dataset makes its nested fields anew.
    m_controls.setDataSetField(nullptr);
    m_dialogs.setDataSetField(&GetMainQueryDataset().fieldByName(TdmBatchServer::DialogsField()));
    m_controls.setDataSetField(&m_dialogs.fieldByName(TdmBatchServer::ControlsField()));
}

void TdmBatchClient::LoadBatches(int dialogId, qint64 appType)
{
    PrepareQuery();
    ParamByName(DialogCols::DialogId).setAsLargeInt(dialogId);
    ParamByName(BatchCols::AppType_LinkNo).setAsLargeInt(appType);
    RunQuery();
    bindNested();
}

void TdmBatchClient::SaveBatches(const QString &formName)
{
    // A row still being edited would be missing from the apply, so open edits are posted first,
    // from the innermost level outwards.
    for (DataSet *rows : {&m_controls, &m_dialogs, &GetMainQueryDataset()}) {
        if (rows->state() == DataSetState::Edit || rows->state() == DataSetState::Insert)
            rows->post();
    }
    ApplyUpdates(formName);
}
