/*
 * Hands the Query Manager window's active result to one of four merge callbacks held in
 * m_sources.merges. Each merge passes the manager and tab level through CheckMergeSource, gathers
 * the grid, dataset and options (for a PNR just the current row's profile number and type), and
 * calls its callback if one is set. The label and document template merges can also re-query from
 * their dialog: SetMergeToRequery stores the outcome in m_window.m_isMergeToRequery, so that flag
 * is cleared before the dialog opens and read after it closes. A merge fed by a re-query ends by
 * closing the window's result set.
 */
#include "features/query/ui/managerwindowmerges.h"

#include "client/mailinglabels.h"
#include "client/profilebalances.h"
#include "client/tdmbaselocaldatasnap.h"
#include "client/tkscache.h"
#include "data/dataset/dataset.h"
#include "features/query/client/managermergerules.h"
#include "features/query/client/managerprofilecolumns.h"
#include "features/query/client/managerview.h"
#include "features/query/client/tdmmanagerclient.h"
#include "features/query/ui/tfmlabeldialog.h"
#include "features/query/ui/tfmmanager.h"
#include "features/query/ui/tfrquerymanager.h"
#include "features/query/ui/topdbgrid.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include <optional>

namespace {

// Tests the pointer, then the open state, then the rows, so callers can pass
// GetCurrentManagerDataset() without a null check. False makes the label and template merges offer
// only a re-query, and makes the PNR merge stop with a message.
bool managerActionsHaveRows(const DataSet *result)
{
    return result && result->isActive() && !result->isEmpty();
}

/// The agency's default label layout; nullopt when it has none or this program has no label layouts.
std::optional<QString> managerActionsDefaultLabel(TDMAppServerClient *connection)
{
    MailingLabels *labels = MailingLabels::Instance();
    // Without a connection or a MailingLabels instance there is nothing to ask, so the caller gets
    // the same nullopt as for an agency with no default.
    if (!connection || !labels)
        return std::nullopt;
    return labels->DefaultLabelName(*connection);
}

} // namespace

// The switch has no default case, so a MergeTarget added later does nothing here until it gets its
// own case. What a merge throws passes on to the caller.
void ManagerWindowMerges::MergeTo(ActiveManagerWindow::MergeTarget target)
{
    switch (target) {
    case ActiveManagerWindow::MergeTarget::Labels:
        MergeToLabel();
        break;
    case ActiveManagerWindow::MergeTarget::DocumentTemplates:
        MergeToDocTemp();
        break;
    case ActiveManagerWindow::MergeTarget::Pnr:
        MergeToPNR();
        break;
    case ActiveManagerWindow::MergeTarget::Email:
        MergeToEmail();
        break;
    }
}

// Works in three stages: the dialog, a fresh look at the result because the dialog may have
// re-queried, then the filled ManagerLabelMerge. Cancelling the dialog leaves the result set as it
// is.
void ManagerWindowMerges::MergeToLabel()
{
    const TManager manager = m_window.GetActiveManager();
    ManagerMergeRules::CheckMergeSource(ManagerMergeRules::MergeKind::Label, manager, m_window.GetCurrentTabLevel());
    auto *frame = qobject_cast<TfrQueryManager *>(m_window.GetCurrentManagerFrame());
    if (!frame)
        throw Exception(QStringLiteral("CurrentManagerFrame is not TfrQueryManager"));
    DataSet *result = m_window.GetCurrentManagerDataset();
    const bool onlyReQuery = !managerActionsHaveRows(result);
    // RunRequested sets this flag again while the dialog is open. A true left over from an earlier
    // merge would make this one pass for a re-query.
    m_window.m_isMergeToRequery = false;

    TDMAppServerClient *connection = m_window.m_sources.connection;
    // nullopt becomes an empty name for the dialog; the missing default label is reported only
    // after the dialog has been accepted.
    TfmLabelDialog dialog([connection] { return managerActionsDefaultLabel(connection).value_or(QString()); },
                          &m_window);
    QObject::connect(&dialog, &TfmBaseRepDialog::RunRequested, &m_window, [this] { SetMergeToRequery(); });
    dialog.SetCurrentGrid(m_window.GetGridByManager(manager));
    dialog.SetCurrentManager(ManagerView::ManagerCaption(manager));
    dialog.SetOnlyReQuery(onlyReQuery);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A re-query counts as the current view too; with neither button checked, isCurrentView is
    // false.
    const bool isCurrentView = dialog.rbCurrentView->isChecked() || dialog.rbReQuery->isChecked();
    const int sortBy = dialog.cbSortBy->currentIndex();
    const bool incMarkPermitOnly = dialog.ckIncMarkPermitOnly->isChecked();
    const QStringList *mergeList = frame->MergeToQuery();
    const bool haveMergeList = mergeList && !mergeList->isEmpty();
    // MergeToQuery() may give null or an empty list, and both count as no list. After a re-query
    // that means nothing to merge, so the method ends silently; without a re-query the open
    // dataset can still supply the labels.
    if (m_window.m_isMergeToRequery && !haveMergeList)
        return;

    // Fetched again because a re-query in the dialog can have changed the current dataset; the
    // pointer taken before exec() served only to set onlyReQuery.
    result = m_window.GetCurrentManagerDataset();
    // A missing or closed dataset is accepted after a re-query, since the merge list is known to
    // hold entries by then.
    if ((!result || !result->isActive()) && !m_window.m_isMergeToRequery) {
        m_window.showNoActiveQuery();
        return;
    }
    if (connection && !managerActionsDefaultLabel(connection)) {
        MessagePresenter::instance().showError(
            &m_window, TfmManager::tr("Default Label not found. Please set-up default Label at Global Defaults - Label Setup."));
        return;
    }
    if (!m_window.m_sources.merges.labels) {
        showMergeUnavailable(TfmManager::tr("Merge to Label"));
        return;
    }
    // Keep this ahead of CurrentDataSetCount(), which is read into curCount below.
    frame->RunCount();
    ManagerLabelMerge merge;
    merge.isRequery = m_window.m_isMergeToRequery && haveMergeList;
    if (mergeList)
        merge.mergeList = *mergeList;
    merge.grid = m_window.GetGridByManager(manager);
    merge.query = result;
    merge.sortBy = sortBy;
    merge.curCount = frame->CurrentDataSetCount();
    merge.isCurrentView = isCurrentView;
    merge.incMarkPermitOnly = incMarkPermitOnly;
    // The labels of the current results come of the query itself, not only of the rows the grid has fetched.
    if (result) {
        // One list entry per SQL line: "SELECT a\nFROM b" gives two. Empty SQL is skipped because
        // splitting it would give a list with one empty string, and the callback could not tell
        // that from real SQL by the list's size.
        if (const QString sql = frame->GetManagerDM().GetSQL(*result); !sql.isEmpty())
            merge.managerSql = sql.split(u'\n');
    }
    m_window.m_sources.merges.labels(&m_window, merge);
    // The close waits for the callback to return, because merge.query points at the current
    // dataset.
    if (merge.isRequery)
        m_window.CloseResultSet();
}

// There is no re-query on this path, so an open result is required up front. A current frame that
// is not a TfrQueryManager does not throw here as it does for labels: managerSql stays empty and
// the callback has the grid and the dataset to work from.
void ManagerWindowMerges::MergeToEmail()
{
    m_window.m_isMergeToRequery = false;
    const TManager manager = m_window.GetActiveManager();
    ManagerMergeRules::CheckMergeSource(ManagerMergeRules::MergeKind::Email, manager, m_window.GetCurrentTabLevel());
    DataSet *result = m_window.GetCurrentManagerDataset();
    if (!result || !result->isActive()) {
        MessagePresenter::instance().showInformation(&m_window, TfmManager::tr("You must first run a query that return record results."));
        return;
    }
    if (!m_window.m_sources.merges.email) {
        showMergeUnavailable(TfmManager::tr("Merge to E-mail"));
        return;
    }
    ManagerEmailMerge merge;
    merge.grid = m_window.GetGridByManager(manager);
    merge.query = result;
    merge.manager = manager;
    merge.managerCaption = ManagerView::ManagerCaption(manager);
    merge.includeRescard = manager == TManager::mResCard;
    // The current results merge the query itself, not only the rows the grid has fetched.
    if (auto *frame = qobject_cast<TfrQueryManager *>(m_window.GetCurrentManagerFrame())) {
        if (const QString sql = frame->GetManagerDM().GetSQL(*result); !sql.isEmpty())
            merge.managerSql = sql.split(u'\n');
    }
    m_window.m_sources.merges.email(&m_window, merge);
}

// The options come from the callback's own window, so it is given functions to start the re-query
// and to fetch the merge list rather than finished values. merge.query may be null or closed, in
// which case onlyReQuery is true.
void ManagerWindowMerges::MergeToDocTemp()
{
    const TManager manager = m_window.GetActiveManager();
    DataSet *result = m_window.GetCurrentManagerDataset();
    const bool onlyReQuery = !managerActionsHaveRows(result);
    m_window.m_isMergeToRequery = false;
    ManagerMergeRules::CheckMergeSource(ManagerMergeRules::MergeKind::DocTemp, manager, m_window.GetCurrentTabLevel());
    auto *frame = qobject_cast<TfrQueryManager *>(m_window.GetCurrentManagerFrame());
    if (!frame)
        throw Exception(QStringLiteral("CurrentManagerFrame is not TfrQueryManager"));
    if (!m_window.m_sources.merges.docTemplates) {
        showMergeUnavailable(TfmManager::tr("Merge to Document Template"));
        return;
    }
    ManagerLetterMerge merge;
    merge.grid = m_window.GetGridByManager(manager);
    merge.query = result;
    merge.managerCaption = ManagerView::ManagerCaption(manager);
    merge.onlyReQuery = onlyReQuery;
    merge.includeRescard = manager == TManager::mResCard;
    merge.setMergeToRequery = [this] { SetMergeToRequery(); };
    // Read at the moment of the call, since a copy taken now would miss the list a later re-query
    // produces. A null list is handed over as an empty one.
    merge.mergeList = [frame] {
        const QStringList *list = frame->MergeToQuery();
        return list ? *list : QStringList();
    };
    m_window.m_sources.merges.docTemplates(&m_window, merge);
    // Asked for anew because the callback can have changed both the flag and the list. A re-query
    // that produced no entries leaves the result set open.
    const QStringList *mergeList = frame->MergeToQuery();
    if (m_window.m_isMergeToRequery && mergeList && !mergeList->isEmpty())
        m_window.CloseResultSet();
}

// Merges the profile of the dataset's current row, not the whole result, so the row the user
// stands on decides what is handed over.
void ManagerWindowMerges::MergeToPNR()
{
    m_window.m_isMergeToRequery = false;
    const TManager manager = m_window.GetActiveManager();
    ManagerMergeRules::CheckMergeSource(ManagerMergeRules::MergeKind::Pnr, manager, m_window.GetCurrentTabLevel());
    DataSet *result = m_window.GetCurrentManagerDataset();
    if (!managerActionsHaveRows(result)) {
        MessagePresenter::instance().showInformation(&m_window, TfmManager::tr("You must first run a query that return record results."));
        return;
    }
    TOPDBGrid *grid = m_window.GetGridByManager(manager);
    if (!grid || !result->isActive()) {
        m_window.showNoActiveQuery();
        return;
    }
    const std::optional<ManagerProfileColumns::RowProfile> profile = ManagerProfileColumns::ProfileOfRow(*result);
    // A row without a readable profile and a profile of a type the rules refuse get the same
    // message.
    if (!profile || !ManagerMergeRules::PnrProfileTypeAllowed(profile->profileType)) {
        MessagePresenter::instance().showError(&m_window, TfmManager::tr("Cannot merge profile type."));
        return;
    }
    const qint64 profileNo = profile->profileNo;
    const CachedAgencySettings *global = m_window.m_sources.globalSettings;
    ProfileBalances *balances = ProfileBalances::Instance();
    // The credit question needs the prompting setting, a connection and a ProfileBalances
    // instance; if one is missing, the merge goes on without asking. Exceeding the limit does not
    // block the merge by itself, only a No does.
    if (global && global->CreditLimitPrompting() && m_window.m_sources.connection && balances) {
        const ProfileBalances::Credit credit = balances->CreditOf(*m_window.m_sources.connection, profileNo);
        const bool exceeded = ManagerMergeRules::CreditLimitExceeded(credit.limit, credit.openBalance);
        if (exceeded && !MessagePresenter::instance().askYesNo(&m_window, TfmManager::tr("This profile has exceeded their credit limit.")
                                                                         + QStringLiteral("\r\n") + TfmManager::tr("Continue?")))
            return;
    }
    if (!m_window.m_sources.merges.pnr) {
        showMergeUnavailable(TfmManager::tr("Merge to PNR"));
        return;
    }
    m_window.m_sources.merges.pnr(&m_window, profileNo, profile->profileType);
}

// Overwrites the flag with each run's outcome, so a second run in the same dialog that returns
// false cancels an earlier true.
void ManagerWindowMerges::SetMergeToRequery()
{
    auto *frame = qobject_cast<TfrQueryManager *>(m_window.GetCurrentManagerFrame());
    if (!frame)
        throw Exception(QStringLiteral("CurrentManagerFrame is not TfrQueryManager"));
    m_window.m_isMergeToRequery = frame->MergeToReQuery();
}

// The name is put into an already translated sentence, so pass it translated as well: "Merge to
// PNR" gives "Merge to PNR is not available in this version."
void ManagerWindowMerges::showMergeUnavailable(const QString &what)
{
    MessagePresenter::instance().showInformation(&m_window, TfmManager::tr("%1 is not available in this version.").arg(what));
}
