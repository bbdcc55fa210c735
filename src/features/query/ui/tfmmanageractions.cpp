// The record, merge and re-query actions of the Query Manager window.
#include "features/query/ui/tfmmanager.h"

#include "features/query/ui/managerwindowmerges.h"
#include "features/query/ui/managerwindowrecordactions.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/query/client/managermergerules.h"
#include "features/query/client/managerview.h"
#include "features/query/ui/tbasemanagermediator.h"
#include "features/query/ui/tfmlabeldialog.h"
#include "features/query/ui/tfrquerymanager.h"
#include "features/query/ui/topdbgrid.h"
#include "features/query/ui/tquerymanagermediator.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"

#include <QAction>
#include <QPushButton>
#include <QRadioButton>
#include <QComboBox>
#include <QCheckBox>

// Takes a TManager; the overload taking a Kind is the separate ActiveManagerWindow override.
// m_recordActions is dereferenced unchecked, so it must exist before any record action is called.
void TfmManager::AddManagerRecord(TManager manager, int typeID)
{
    m_recordActions->AddManagerRecord(manager, typeID);
}

void TfmManager::ModifyManagerRecord(TManager manager, DataSet *dataset)
{
    m_recordActions->ModifyManagerRecord(manager, dataset);
}

bool TfmManager::ManagerCurrentDataSetCanBeUsedForReports(TManager manager)
{
    return m_recordActions->ManagerCurrentDataSetCanBeUsedForReports(manager);
}

// ProfileReQuery, ActiveManagerReQuery and their siblings all arrive here; the active variant
// picks its manager at the moment of the call.
void TfmManager::RequeryManager(TManager manager)
{
    m_recordActions->RequeryManager(manager);
}

// Runs the merge helper's logic, unlike SetIsMergeToRequery, which only writes the window's flag.
void TfmManager::SetMergeToRequery()
{
    m_merges->SetMergeToRequery();
}

// The caption is that of the manager active now, so call this before switching tabs. Only the tail
// is translated: the caption and the space stay in front in every language.
void TfmManager::showNoActiveQuery()
{
    MessagePresenter::instance().showError(this, ManagerView::ManagerCaption(GetActiveManager()) + u' '
                                                     + tr("has no active query."));
}

// Entry for callers that hold only the ActiveManagerWindow interface and name the target as a
// value; the four methods below are the direct entries.
void TfmManager::MergeTo(MergeTarget target)
{
    m_merges->MergeTo(target);
}

void TfmManager::MergeToLabel()
{
    m_merges->MergeToLabel();
}

void TfmManager::MergeToEmail()
{
    m_merges->MergeToEmail();
}

void TfmManager::MergeToDocTemp()
{
    m_merges->MergeToDocTemp();
}

void TfmManager::MergeToPNR()
{
    m_merges->MergeToPNR();
}

void TfmManager::GotoProfile()
{
    m_recordActions->GotoProfile();
}

void TfmManager::DeleteRecords()
{
    m_recordActions->DeleteRecords();
}

