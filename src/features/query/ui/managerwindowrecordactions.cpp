/*
 * Turns toolbar and menu actions into calls on the TfrQueryManager frame that handles the records.
 * Commands that name a manager go through queryFrameOf, which builds a pending tab before it
 * searches m_window.m_mediators, so even a question about a manager can create its widgets. Go To
 * and Delete start from the frame in front instead. The methods report trouble by throwing, and
 * the handlers set up in Connect turn that into a message.
 */
#include "features/query/ui/managerwindowrecordactions.h"

#include "features/query/ui/managertabs.h"

#include "data/dataset/dataset.h"
#include "features/query/ui/managerwindowtabs.h"
#include "features/query/ui/tbasemanagermediator.h"
#include "features/query/ui/tfmmanager.h"
#include "features/query/ui/tfrquerymanager.h"
#include "features/query/ui/tquerymanagermediator.h"
#include "platform/exception.h"
#include "ui/activemanagerwindow.h"
#include "ui/messagepresenter.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace {

/// The group-contract import window's entry among the manager window's openers.
const QString GroupContractImportItem = QStringLiteral("ImportGroupContract1");

// Null, closed and empty all give false. DeleteRecords uses this to keep its rights message for
// the case where there is a row to refuse.
bool hasRows(const DataSet *result)
{
    return result && result->isActive() && !result->isEmpty();
}

} // namespace

TfrQueryManager *ManagerWindowRecordActions::queryFrameOf(TManager manager)
{
    // Has to come before the search: a mediator enters m_mediators only when its tab is built. For
    // a tab already built this does nothing.
    m_window.m_tabParts->BuildTabOf(manager);
    for (const auto &mediator : m_window.m_mediators) {
        if (mediator->Manager() != manager)
            continue;
        auto *query = dynamic_cast<TQueryManagerMediator *>(mediator.get());
        if (!query)
            throw Exception(QStringLiteral("Manager is not valid"));
        return query->ManagerFrame();
    }
    // A manager that has a page instead of a query frame is the wrong kind for these commands, so
    // it throws. With neither, the result is nullptr, which callers take as nothing to do.
    if (m_window.pageOf(manager))
        throw Exception(QStringLiteral("Manager is not valid"));
    return nullptr;
}

// typeID is passed on unchanged to the frame or, when there is no frame, to the manager's opener.
// With neither of them the call ends silently.
void ManagerWindowRecordActions::AddManagerRecord(TManager manager, int typeID)
{
    if (TfrQueryManager *frame = queryFrameOf(manager)) {
        // The dataset belongs to the manager in front, which need not be `manager`: New Note
        // clicked on the Profiles tab gives the activity frame the profile result.
        frame->AddManagerRecord(typeID, m_window.GetCurrentManagerDataset());
        return;
    }
    // Records whose list is not built yet still open from the menu and the toolbar.
    if (const ManagerTabs::NewRecordOpener open = ManagerTabs::NewRecord(manager))
        open(typeID);
}

void ManagerWindowRecordActions::ModifyManagerRecord(TManager manager, DataSet *dataset)
{
    if (TfrQueryManager *frame = queryFrameOf(manager))
        frame->ModifyManagerRecord(dataset);
}

// The answer comes from the frame, so asking builds the manager's tab if that is still pending. No
// frame means false.
bool ManagerWindowRecordActions::ManagerCurrentDataSetCanBeUsedForReports(TManager manager)
{
    TfrQueryManager *frame = queryFrameOf(manager);
    return frame && frame->ManagerDataSetCanBeUsedForReports();
}

void ManagerWindowRecordActions::RequeryManager(TManager manager)
{
    TfrQueryManager *frame = queryFrameOf(manager);
    if (!frame)
        return;
    frame->RunLevel2Query();
    // Read only after the level 2 query has run. If that left no open result, refreshing the view
    // is the fallback.
    DataSet *result = frame->CurrentDataSet();
    if (!result || !result->isActive())
        frame->RefreshView();
}

// The row comes from the frame in front, but the profile manager's frame opens it. No query frame
// counts as mNone and throws just like a manager outside the three accepted ones.
void ManagerWindowRecordActions::GotoProfile()
{
    auto *frame = qobject_cast<TfrQueryManager *>(m_window.GetCurrentManagerFrame());
    const TManager manager = frame ? frame->Manager() : TManager::mNone;
    if (manager != TManager::mProfile && manager != TManager::mActivity && manager != TManager::mResCard)
        throw Exception(QStringLiteral("CurrentManagerFrame is not valid."));
    ModifyManagerRecord(TManager::mProfile, m_window.GetCurrentManagerDataset());
}

void ManagerWindowRecordActions::DeleteRecords()
{
    auto *frame = qobject_cast<TfrQueryManager *>(m_window.GetCurrentManagerFrame());
    if (!frame)
        throw Exception(QStringLiteral("CurrentManagerFrame is not TfrQueryManager"));
    // The same checks as the results popup's Delete: the login's rights on the row in front, then the server's per row.
    frame->RefreshResultsPopup();
    // RefreshResultsPopup() has just brought miDelete up to date; read before that call, its state
    // could belong to another row. With no rows the method ends without a message.
    if (!frame->miDelete->isEnabled()) {
        DataSet *result = frame->CurrentDataSet();
        if (hasRows(result))
            MessagePresenter::instance().showInformation(&m_window, TfmManager::tr("You do not have adequate rights to delete this record."));
        return;
    }
    frame->DeleteManagerRecord();
}

// Meant to run once per window: a second call would connect the lambdas again, and one click would
// then carry out its command twice.
void ManagerWindowRecordActions::Connect()
{
    // A toolbar click has no caller to hand an error to: it is shown here.
    const auto guarded = [this](void (TfmManager::*action)()) {
        // `action` is captured by value because the click comes long after guarded has returned; a
        // reference to its parameter would dangle.
        return [this, action] {
            try {
                (m_window.*action)();
            } catch (const std::exception &error) {
                MessagePresenter::instance().showError(&m_window, messageOf(error));
            }
        };
    };
    QObject::connect(m_window.btnLabel, &QPushButton::clicked, &m_window, guarded(&TfmManager::MergeToLabel));
    QObject::connect(m_window.btnDocTemp, &QPushButton::clicked, &m_window, guarded(&TfmManager::MergeToDocTemp));
    QObject::connect(m_window.btnPNR, &QPushButton::clicked, &m_window, guarded(&TfmManager::MergeToPNR));
    QObject::connect(m_window.btnEMail, &QPushButton::clicked, &m_window, guarded(&TfmManager::MergeToEmail));
    QObject::connect(m_window.btnGotoProfile, &QPushButton::clicked, &m_window, guarded(&TfmManager::GotoProfile));
    QObject::connect(m_window.btnDelete, &QPushButton::clicked, &m_window, guarded(&TfmManager::DeleteRecords));
    const std::pair<QPushButton *, int> activities[] = {{m_window.btnNewReminder, 0}, {m_window.btnNewNote, 1}, {m_window.btnNewMailer, 2}};
    for (const auto &activity : activities) {
        // The number is copied for the lambda, which outlives the local array. It becomes the
        // typeID, so a click on btnNewMailer ends in AddManagerRecord(TManager::mActivity, 2).
        const int type = activity.second;
        QObject::connect(activity.first, &QPushButton::clicked, &m_window, [this, type] {
            try {
                AddManagerRecord(TManager::mActivity, type);
            } catch (const std::exception &error) {
                MessagePresenter::instance().showError(&m_window, messageOf(error));
            }
        });
    }
    QObject::connect(m_window.CreateKestrovaneInventory1, &QAction::triggered, &m_window, [this] {
        try {
            AddManagerRecord(TManager::mInventory, -1);
        } catch (const std::exception &error) {
            MessagePresenter::instance().showError(&m_window, messageOf(error));
        }
    });
    QObject::connect(m_window.ImportGroupContract1, &QAction::triggered, &m_window, [this] {
        try {
            // Looked up at each click, so an opener that becomes available after Connect() is
            // still found; without one the click does nothing.
            if (const ManagerWindowOpeners::Opener open = ManagerWindowOpeners::OpenerFor(GroupContractImportItem))
                open(&m_window, m_window);
        } catch (const std::exception &error) {
            MessagePresenter::instance().showError(&m_window, messageOf(error));
        }
    });
    // Both entries are judged anew whenever the menu opens, not just once at start-up.
    QObject::connect(m_window.pmNewInventory, &QMenu::aboutToShow, &m_window, [this] {
        m_window.CreateKestrovaneInventory1->setEnabled(bool(ManagerTabs::NewRecord(TManager::mInventory)));
        m_window.ImportGroupContract1->setVisible(bool(ManagerWindowOpeners::OpenerFor(GroupContractImportItem)));
    });
    m_window.btnNewInventory->setEnabled(bool(ManagerTabs::NewRecord(TManager::mInventory)));
    for (QPushButton *b : {m_window.btnLabel, m_window.btnDocTemp, m_window.btnPNR, m_window.btnEMail, m_window.btnGotoProfile, m_window.btnDelete})
        b->setEnabled(true);
    const bool activitiesMerge = m_window.activitiesMergeAvailable();
    for (QPushButton *b : {m_window.btnNewReminder, m_window.btnNewNote, m_window.btnNewMailer})
        b->setEnabled(activitiesMerge);
}
