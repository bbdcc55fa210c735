// The record, merge and re-query actions of the Query Manager window.
#include "features/query/ui/tfmmanager.h"

#include "client/mailinglabels.h"
#include "client/profilebalances.h"
#include "client/tkscache.h"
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

namespace {

bool managerActionsHaveRows(const DataSet *result)
{
    return result && result->isActive() && !result->isEmpty();
}

/// The agency's default label layout; nullopt when it has none or this program has no label layouts.
std::optional<QString> managerActionsDefaultLabel(TDMAppServerClient *connection)
{
    MailingLabels *labels = MailingLabels::Instance();
    if (!connection || !labels)
        return std::nullopt;
    return labels->DefaultLabelName(*connection);
}

} // namespace

TfrQueryManager *TfmManager::queryFrameOf(TManager manager)
{
    buildTabOf(manager);
    for (const auto &mediator : m_mediators) {
        if (mediator->Manager() != manager)
            continue;
        auto *query = dynamic_cast<TQueryManagerMediator *>(mediator.get());
        if (!query)
            throw Exception(QStringLiteral("Manager is not valid"));
        return query->ManagerFrame();
    }
    if (pageOf(manager))
        throw Exception(QStringLiteral("Manager is not valid"));
    return nullptr;
}

void TfmManager::AddManagerRecord(TManager manager, int typeID)
{
    if (TfrQueryManager *frame = queryFrameOf(manager))
        frame->AddManagerRecord(typeID, GetCurrentManagerDataset());
}

void TfmManager::ModifyManagerRecord(TManager manager, DataSet *dataset)
{
    if (TfrQueryManager *frame = queryFrameOf(manager))
        frame->ModifyManagerRecord(dataset);
}

bool TfmManager::ManagerCurrentDataSetCanBeUsedForReports(TManager manager)
{
    TfrQueryManager *frame = queryFrameOf(manager);
    return frame && frame->ManagerDataSetCanBeUsedForReports();
}

void TfmManager::RequeryManager(TManager manager)
{
    TfrQueryManager *frame = queryFrameOf(manager);
    if (!frame)
        return;
    frame->RunLevel2Query();
    DataSet *result = frame->CurrentDataSet();
    if (!result || !result->isActive())
        frame->RefreshView();
}

void TfmManager::SetMergeToRequery()
{
    auto *frame = qobject_cast<TfrQueryManager *>(GetCurrentManagerFrame());
    if (!frame)
        throw Exception(QStringLiteral("CurrentManagerFrame is not TfrQueryManager"));
    m_isMergeToRequery = frame->MergeToReQuery();
}

void TfmManager::showNoActiveQuery()
{
    MessagePresenter::instance().showError(this, ManagerView::ManagerCaption(GetActiveManager()) + u' '
                                                     + tr("has no active query."));
}

void TfmManager::showMergeUnavailable(const QString &what)
{
    MessagePresenter::instance().showInformation(this, tr("%1 is not available in this version.").arg(what));
}

void TfmManager::MergeTo(MergeTarget target)
{
    switch (target) {
    case MergeTarget::Labels:
        MergeToLabel();
        break;
    case MergeTarget::DocumentTemplates:
        MergeToDocTemp();
        break;
    case MergeTarget::Pnr:
        MergeToPNR();
        break;
    case MergeTarget::Email:
        MergeToEmail();
        break;
    }
}

void TfmManager::MergeToLabel()
{
    const TManager manager = GetActiveManager();
    ManagerMergeRules::CheckMergeSource(ManagerMergeRules::MergeKind::Label, manager, GetCurrentTabLevel());
    auto *frame = qobject_cast<TfrQueryManager *>(GetCurrentManagerFrame());
    if (!frame)
        throw Exception(QStringLiteral("CurrentManagerFrame is not TfrQueryManager"));
    DataSet *result = GetCurrentManagerDataset();
    const bool onlyReQuery = !managerActionsHaveRows(result);
    m_isMergeToRequery = false;

    TDMAppServerClient *connection = m_sources.connection;
    TfmLabelDialog dialog([connection] { return managerActionsDefaultLabel(connection).value_or(QString()); }, this);
    connect(&dialog, &TfmBaseRepDialog::RunRequested, this, [this] { SetMergeToRequery(); });
    dialog.SetCurrentGrid(GetGridByManager(manager));
    dialog.SetCurrentManager(ManagerView::ManagerCaption(manager));
    dialog.SetOnlyReQuery(onlyReQuery);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const bool isCurrentView = dialog.rbCurrentView->isChecked() || dialog.rbReQuery->isChecked();
    const int sortBy = dialog.cbSortBy->currentIndex();
    const bool incMarkPermitOnly = dialog.ckIncMarkPermitOnly->isChecked();
    const QStringList *mergeList = frame->MergeToQuery();
    const bool haveMergeList = mergeList && !mergeList->isEmpty();
    if (m_isMergeToRequery && !haveMergeList)
        return;

    result = GetCurrentManagerDataset();
    if ((!result || !result->isActive()) && !m_isMergeToRequery) {
        showNoActiveQuery();
        return;
    }
    if (connection && !managerActionsDefaultLabel(connection)) {
        MessagePresenter::instance().showError(
            this, tr("Default Label not found. Please set-up default Label at Global Defaults - Label Setup."));
        return;
    }
    if (!m_sources.merges.labels) {
        showMergeUnavailable(tr("Merge to Label"));
        return;
    }
    frame->RunCount();
    ManagerLabelMerge merge;
    merge.isRequery = m_isMergeToRequery && haveMergeList;
    if (mergeList)
        merge.mergeList = *mergeList;
    merge.grid = GetGridByManager(manager);
    merge.query = result;
    merge.sortBy = sortBy;
    merge.curCount = frame->CurrentDataSetCount();
    merge.isCurrentView = isCurrentView;
    merge.incMarkPermitOnly = incMarkPermitOnly;
    m_sources.merges.labels(this, merge);
    if (merge.isRequery)
        CloseResultSet();
}

void TfmManager::MergeToEmail()
{
    m_isMergeToRequery = false;
    const TManager manager = GetActiveManager();
    ManagerMergeRules::CheckMergeSource(ManagerMergeRules::MergeKind::Email, manager, GetCurrentTabLevel());
    DataSet *result = GetCurrentManagerDataset();
    if (!result || !result->isActive()) {
        MessagePresenter::instance().showInformation(this, tr("You must first run a query that return record results."));
        return;
    }
    if (!m_sources.merges.email) {
        showMergeUnavailable(tr("Merge to E-mail"));
        return;
    }
    m_sources.merges.email(this, GetGridByManager(manager), ManagerView::ManagerCaption(manager),
                           manager == TManager::mResCard);
}

void TfmManager::MergeToDocTemp()
{
    const TManager manager = GetActiveManager();
    DataSet *result = GetCurrentManagerDataset();
    const bool onlyReQuery = !managerActionsHaveRows(result);
    m_isMergeToRequery = false;
    ManagerMergeRules::CheckMergeSource(ManagerMergeRules::MergeKind::DocTemp, manager, GetCurrentTabLevel());
    auto *frame = qobject_cast<TfrQueryManager *>(GetCurrentManagerFrame());
    if (!frame)
        throw Exception(QStringLiteral("CurrentManagerFrame is not TfrQueryManager"));
    if (!m_sources.merges.docTemplates) {
        showMergeUnavailable(tr("Merge to Document Template"));
        return;
    }
    ManagerLetterMerge merge;
    merge.grid = GetGridByManager(manager);
    merge.query = result;
    merge.managerCaption = ManagerView::ManagerCaption(manager);
    merge.onlyReQuery = onlyReQuery;
    merge.includeRescard = manager == TManager::mResCard;
    merge.setMergeToRequery = [this] { SetMergeToRequery(); };
    merge.mergeList = [frame] {
        const QStringList *list = frame->MergeToQuery();
        return list ? *list : QStringList();
    };
    m_sources.merges.docTemplates(this, merge);
    const QStringList *mergeList = frame->MergeToQuery();
    if (m_isMergeToRequery && mergeList && !mergeList->isEmpty())
        CloseResultSet();
}

void TfmManager::MergeToPNR()
{
    m_isMergeToRequery = false;
    const TManager manager = GetActiveManager();
    ManagerMergeRules::CheckMergeSource(ManagerMergeRules::MergeKind::Pnr, manager, GetCurrentTabLevel());
    DataSet *result = GetCurrentManagerDataset();
    if (!managerActionsHaveRows(result)) {
        MessagePresenter::instance().showInformation(this, tr("You must first run a query that return record results."));
        return;
    }
    TOPDBGrid *grid = GetGridByManager(manager);
    if (!grid || !result->isActive()) {
        showNoActiveQuery();
        return;
    }
    const Field *typeField = result->findField(QStringLiteral("PROFILETYPE_LINKCODE"));
    const Field *numberField = result->findField(QStringLiteral("PROFILENO"));
    const QString profileType = typeField ? typeField->asString().trimmed() : QString();
    if (!numberField || !ManagerMergeRules::PnrProfileTypeAllowed(profileType)) {
        MessagePresenter::instance().showError(this, tr("Cannot merge profile type."));
        return;
    }
    const qint64 profileNo = numberField->asLargeInt();
    const CachedAgencySettings *global = m_sources.globalSettings;
    ProfileBalances *balances = ProfileBalances::Instance();
    if (global && global->CreditLimitPrompting() && m_sources.connection && balances) {
        const ProfileBalances::Credit credit = balances->CreditOf(*m_sources.connection, profileNo);
        const bool exceeded = ManagerMergeRules::CreditLimitExceeded(credit.limit, credit.openBalance);
        if (exceeded && !MessagePresenter::instance().askYesNo(this, tr("This profile has exceeded their credit limit.")
                                                                         + QStringLiteral("\r\n") + tr("Continue?")))
            return;
    }
    if (!m_sources.merges.pnr) {
        showMergeUnavailable(tr("Merge to PNR"));
        return;
    }
    m_sources.merges.pnr(this, profileNo, profileType);
}

void TfmManager::GotoProfile()
{
    auto *frame = qobject_cast<TfrQueryManager *>(GetCurrentManagerFrame());
    const TManager manager = frame ? frame->Manager() : TManager::mNone;
    if (manager != TManager::mProfile && manager != TManager::mActivity && manager != TManager::mResCard)
        throw Exception(QStringLiteral("CurrentManagerFrame is not valid."));
    ModifyManagerRecord(TManager::mProfile, GetCurrentManagerDataset());
}

void TfmManager::DeleteRecords()
{
    auto *frame = qobject_cast<TfrQueryManager *>(GetCurrentManagerFrame());
    if (!frame)
        throw Exception(QStringLiteral("CurrentManagerFrame is not TfrQueryManager"));
    // The same checks as the results popup's Delete: the login's rights on the row in front, then the server's per row.
    frame->RefreshResultsPopup();
    if (!frame->miDelete->isEnabled()) {
        DataSet *result = frame->CurrentDataSet();
        if (managerActionsHaveRows(result))
            MessagePresenter::instance().showInformation(this, tr("You do not have adequate rights to delete this record."));
        return;
    }
    frame->DeleteManagerRecord();
}

void TfmManager::connectRecordActions()
{
    // A toolbar click has no caller to hand an error to: it is shown here.
    const auto guarded = [this](void (TfmManager::*action)()) {
        return [this, action] {
            try {
                (this->*action)();
            } catch (const std::exception &error) {
                MessagePresenter::instance().showError(this, messageOf(error));
            }
        };
    };
    connect(btnLabel, &QPushButton::clicked, this, guarded(&TfmManager::MergeToLabel));
    connect(btnDocTemp, &QPushButton::clicked, this, guarded(&TfmManager::MergeToDocTemp));
    connect(btnPNR, &QPushButton::clicked, this, guarded(&TfmManager::MergeToPNR));
    connect(btnEMail, &QPushButton::clicked, this, guarded(&TfmManager::MergeToEmail));
    connect(btnGotoProfile, &QPushButton::clicked, this, guarded(&TfmManager::GotoProfile));
    connect(btnDelete, &QPushButton::clicked, this, guarded(&TfmManager::DeleteRecords));
    const std::pair<QPushButton *, int> activities[] = {{btnNewReminder, 0}, {btnNewNote, 1}, {btnNewMailer, 2}};
    for (const auto &[button, type] : activities)
        connect(button, &QPushButton::clicked, this, [this, type] {
            try {
                AddManagerRecord(TManager::mActivity, type);
            } catch (const std::exception &error) {
                MessagePresenter::instance().showError(this, messageOf(error));
            }
        });
    for (QPushButton *b : {btnLabel, btnDocTemp, btnPNR, btnEMail, btnGotoProfile, btnDelete})
        b->setEnabled(true);
    const bool activitiesMerge = activitiesMergeAvailable();
    for (QPushButton *b : {btnNewReminder, btnNewNote, btnNewMailer})
        b->setEnabled(activitiesMerge);
}
