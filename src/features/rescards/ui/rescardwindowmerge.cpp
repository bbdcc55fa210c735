/*
 * Makes the Activities frame on demand, passes commands to it, and runs the letter, e-mail and
 * label merges for one res card window. installActivitiesPage wires the page, the menu and the
 * buttons; the handlers then work on the window's own members through m_w, so nothing is stored
 * here. Reminder commands go through runActivitiesCommand, which shows the page before it
 * addresses the frame. Merge commands go through saveBeforeMerge and stop when it answers false. A
 * merge service or tab that is not there leaves its command without effect.
 */
#include "features/rescards/ui/rescardwindowmerge.h"

#include "features/rescards/ui/tfmrescard.h"
#include "ui/veloredits.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/client/tksdatasetlist.h"
#include "features/rescards/client/rescardformhost.h"
#include "features/security/client/tloginsecurity.h"
#include "ui/tfrlistview.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"

#include <QLayout>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

// The Activities page, the Remind menu and the merge commands of the res card window.

TfrBaseRecord *RescardWindowMerge::makeRegisteredTab(TfmRescard::Tab tab, const char *name)
{
    // Each of these refusals gives nullptr, which ActivitiesTab does not take as final: it tries
    // again at its next call.
    if (!m_w.m_module || m_w.m_handedOver || !m_w.m_context.connection)
        return nullptr;
    QWidget *page = m_w.pcRescard->widget(int(tab));
    TfrBaseRecord *frame = RescardTabRegistry::instance().Make(QLatin1String(name), page);
    if (!frame)
        return nullptr;
    // The page must have its layout before the first frame is made, since the layout is used here
    // directly.
    page->layout()->addWidget(frame);
    // A list frame works on the window it is told of.
    if (auto *list = qobject_cast<TfrListView *>(frame))
        list->DoOnCreateFrame(&m_w);
    else
        frame->DoOnCreateFrame();
    // The frame takes the window's read-only state as it is now, after its own set-up has run.
    frame->SetReadOnlyMode(m_w.ReadOnlyMode());
    return frame;
}

TfrBaseRecord *RescardWindowMerge::ActivitiesTab()
{
    // Only a frame that was really made is kept. While the member is null, each call asks the
    // registry again.
    if (!m_w.m_activitiesTab)
        m_w.m_activitiesTab = makeRegisteredTab(TfmRescard::Tab::Activities, RescardTabRegistry::Activities);
    return m_w.m_activitiesTab;
}

TfmRescard::Shown RescardWindowMerge::ShownRescard()
{
    TfmRescard::Shown shown;
    shown.rescard = m_w.Module();
    shown.profileNo = m_w.GetProfileNo();
    shown.connection = m_w.m_context.connection;
    shown.login = m_w.m_context.login;
    shown.globalSettings = m_w.m_context.globalSettings;
    shown.lookupItems = m_w.m_context.lookupItems;
    shown.createDate = m_w.dpCreateDate->text();
    shown.startDate = m_w.dTripStartDate->text();
    shown.returnDate = m_w.dTripEndDate->text();
    shown.checkForActiveAlarms = m_w.m_context.checkForActiveAlarms;
    return shown;
}

void RescardWindowMerge::RefreshActivities()
{
    // Reads the member instead of calling ActivitiesTab(), so a refresh never makes the frame. A
    // null member and a frame without the RescardHostedTab interface both end in a null cast and
    // are skipped.
    if (auto *tab = dynamic_cast<RescardHostedTab *>(m_w.m_activitiesTab))
        tab->RefreshTab();
}

void RescardWindowMerge::runActivitiesCommand(const char *command)
{
    // If another page was current, this switch fires currentChanged, whose handler already makes
    // the frame. If Activities was current no signal comes, and the ActivitiesTab() call below
    // makes it when needed.
    m_w.pcRescard->setCurrentIndex(int(TfmRescard::Tab::Activities));
    if (auto *tab = dynamic_cast<RescardHostedTab *>(ActivitiesTab()))
        tab->RunTabCommand(QLatin1String(command));
}

void RescardWindowMerge::installActivitiesPage()
{
    m_w.pcRescard->setTabEnabled(int(TfmRescard::Tab::Activities), m_w.m_context.connection != nullptr);
    // The window is the context object, so the connection ends with it. The lambda keeps `this`,
    // so this object must live as long as the window can emit the signal.
    QObject::connect(m_w.pcRescard, &QTabWidget::currentChanged, &m_w, [this](int index) {
        if (index == int(TfmRescard::Tab::Activities))
            ActivitiesTab();
    });

    m_w.pmReminder = new QMenu(&m_w);
    m_w.pmReminder->setObjectName(QStringLiteral("pmReminder"));
    QAction *single = m_w.pmReminder->addAction(m_w.tr("Create Single Reminder"));
    single->setObjectName(QStringLiteral("miCreateSingleReminder"));
    QAction *batched = m_w.pmReminder->addAction(m_w.tr("Create Batched Reminders"));
    batched->setObjectName(QStringLiteral("miCreateBatchedReminders"));
    QObject::connect(single, &QAction::triggered, &m_w, &TfmRescard::CreateSingleReminderClick);
    QObject::connect(batched, &QAction::triggered, &m_w, &TfmRescard::CreateBatchedRemindersClick);
    // Qt ignores setChecked on a button that is not checkable, so the pressed look below depends
    // on this.
    m_w.btnRemind->setCheckable(true);
    QObject::connect(m_w.btnRemind, &QToolButton::clicked, &m_w, [this] {
        // The menu opens below the button's left edge; the button shows down while it is open.
        m_w.btnRemind->setChecked(true);
        // exec returns only once the menu has closed, so the button stays down until then and is
        // released by the next line.
        m_w.pmReminder->exec(m_w.btnRemind->mapToGlobal(QPoint(0, m_w.btnRemind->height())));
        m_w.btnRemind->setChecked(false);
    });
    QObject::connect(m_w.btnLetter, &QToolButton::clicked, &m_w, &TfmRescard::btnMergeToDocClick);
    QObject::connect(m_w.btnEmail, &QToolButton::clicked, &m_w, &TfmRescard::btnMergeToEmailClick);
    QObject::connect(m_w.btnLabel, &QToolButton::clicked, &m_w, &TfmRescard::btnMergeToLabelClick);
    updateMergeButtons();
}

void RescardWindowMerge::updateMergeButtons()
{
    // With no merge service installed the three merge buttons are off. The click handlers test the
    // same conditions again, so they do not rely on the button state being current.
    const RescardMergeService *merges = RescardMergeService::Instance();
    m_w.btnLetter->setEnabled(merges && merges->MergesToDocuments());
    m_w.btnEmail->setEnabled(merges && merges->MergesToEmail());
    m_w.btnLabel->setEnabled(merges && merges->PrintsLabels());
    // Reminders need no merge service, only a connection and a login that may add them.
    m_w.btnRemind->setEnabled(m_w.m_context.connection && m_w.m_context.login && m_w.m_context.login->AddReminderEnabled());
}

void RescardWindowMerge::CreateSingleReminderClick()
{
    runActivitiesCommand(RescardTabRegistry::CreateSingleReminder);
}

void RescardWindowMerge::CreateBatchedRemindersClick()
{
    runActivitiesCommand(RescardTabRegistry::CreateBatchedReminders);
}

bool RescardWindowMerge::saveBeforeMerge()
{
    // An unchanged record is not asked about. Answering No also returns true: the merge goes ahead
    // and the edits stay unsaved in the window.
    if (!m_w.RecordChanged() || !MessagePresenter::instance().askYesNo(&m_w, m_w.tr("Save changes to Res Card?")))
        return true;
    try {
        // False ends the merge with no message from here, while a thrown error is shown below.
        // Either way the record keeps its changed mark.
        if (!m_w.ApplyAndRefresh())
            return false;
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(&m_w, messageOf(error));
        return false;
    }
    m_w.SetRecordChanged(false);
    return true;
}

QList<qint64> RescardWindowMerge::RescardTravelerNumbers(bool nonNullOnly)
{
    DataSet &travelers = m_w.m_module->cdsResPass();
    // A closed dataset or a missing column gives the single -1, whereas an open dataset without
    // rows gives an empty list; callers can tell the two apart.
    const Field *traveler = travelers.isActive() ? travelers.findField(QStringLiteral("PASSENGER_LINKNO")) : nullptr;
    if (!traveler)
        return {-1};
    QList<qint64> numbers;
    const DataSetControlLock lock(travelers, true);
    for (travelers.first(); !travelers.eof(); travelers.next()) {
        // The field object follows the dataset's current row, so one look-up serves the whole
        // walk. Rows 12, null, 15 give 12, 0, 15, or 12, 15 with nonNullOnly.
        if (traveler->isNull()) {
            if (!nonNullOnly)
                numbers << 0;
            continue;
        }
        numbers << traveler->asLargeInt();
    }
    return numbers;
}

void RescardWindowMerge::btnMergeToDocClick()
{
    RescardMergeService *merge = RescardMergeService::Instance();
    // The service is tested before the save, so nobody is asked to save for a merge that cannot
    // run. The other two merge commands keep the same order.
    if (!merge || !merge->MergesToDocuments() || !saveBeforeMerge())
        return;
    // Travelers without a number are passed as 0 here, so the list has one entry per traveler row.
    merge->MergeToDocument(&m_w, m_w.GetProfileNo(), RescardTravelerNumbers(false));
}

void RescardWindowMerge::btnMergeToEmailClick()
{
    RescardMergeService *merge = RescardMergeService::Instance();
    if (!merge || !merge->MergesToEmail() || !saveBeforeMerge())
        return;
    merge->MergeToEmail(&m_w, m_w.GetProfileNo(), m_w.GetRescardNo());
}

void RescardWindowMerge::btnMergeToLabelClick()
{
    RescardMergeService *merge = RescardMergeService::Instance();
    if (!merge || !merge->PrintsLabels() || !saveBeforeMerge())
        return;
    // Tested after the save, so a changed record may already be stored when this stops the
    // printing.
    if (!merge->HasDefaultLabel()) {
        MessagePresenter::instance().showError(
            &m_w, m_w.tr("Default Label not found. Please set-up default Label at Global Defaults - Label Setup."));
        return;
    }
    // The traveler numbers are read after the save, and rows without a number are left out.
    merge->PrintLabel(&m_w, m_w.GetProfileNo(), m_w.GetRescardNo(), RescardTravelerNumbers(true));
}
