#include "features/rescards/ui/tfmrescard.h"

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

TfrBaseRecord *TfmRescard::makeRegisteredTab(Tab tab, const char *name)
{
    if (!m_module || m_handedOver || !m_context.connection)
        return nullptr;
    QWidget *page = pcRescard->widget(int(tab));
    TfrBaseRecord *frame = RescardTabRegistry::instance().Make(QLatin1String(name), page);
    if (!frame)
        return nullptr;
    page->layout()->addWidget(frame);
    // A list frame works on the window it is told of.
    if (auto *list = qobject_cast<TfrListView *>(frame))
        list->DoOnCreateFrame(this);
    else
        frame->DoOnCreateFrame();
    frame->SetReadOnlyMode(ReadOnlyMode());
    return frame;
}

TfrBaseRecord *TfmRescard::ActivitiesTab()
{
    if (!m_activitiesTab)
        m_activitiesTab = makeRegisteredTab(Tab::Activities, RescardTabRegistry::Activities);
    return m_activitiesTab;
}

TfmRescard::Shown TfmRescard::ShownRescard()
{
    Shown shown;
    shown.rescard = Module();
    shown.profileNo = GetProfileNo();
    shown.connection = m_context.connection;
    shown.login = m_context.login;
    shown.globalSettings = m_context.globalSettings;
    shown.lookupItems = m_context.lookupItems;
    shown.createDate = dpCreateDate->text();
    shown.startDate = dTripStartDate->text();
    shown.returnDate = dTripEndDate->text();
    shown.checkForActiveAlarms = m_context.checkForActiveAlarms;
    return shown;
}

void TfmRescard::RefreshActivities()
{
    if (auto *tab = dynamic_cast<RescardHostedTab *>(m_activitiesTab))
        tab->RefreshTab();
}

void TfmRescard::runActivitiesCommand(const char *command)
{
    pcRescard->setCurrentIndex(int(Tab::Activities));
    if (auto *tab = dynamic_cast<RescardHostedTab *>(ActivitiesTab()))
        tab->RunTabCommand(QLatin1String(command));
}

void TfmRescard::installActivitiesPage()
{
    pcRescard->setTabEnabled(int(Tab::Activities), m_context.connection != nullptr);
    connect(pcRescard, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == int(Tab::Activities))
            ActivitiesTab();
    });

    pmReminder = new QMenu(this);
    pmReminder->setObjectName(QStringLiteral("pmReminder"));
    QAction *single = pmReminder->addAction(tr("Create Single Reminder"));
    single->setObjectName(QStringLiteral("miCreateSingleReminder"));
    QAction *batched = pmReminder->addAction(tr("Create Batched Reminders"));
    batched->setObjectName(QStringLiteral("miCreateBatchedReminders"));
    connect(single, &QAction::triggered, this, &TfmRescard::CreateSingleReminderClick);
    connect(batched, &QAction::triggered, this, &TfmRescard::CreateBatchedRemindersClick);
    btnRemind->setCheckable(true);
    connect(btnRemind, &QToolButton::clicked, this, [this] {
        // The menu opens below the button's left edge; the button shows down while it is open.
        btnRemind->setChecked(true);
        pmReminder->exec(btnRemind->mapToGlobal(QPoint(0, btnRemind->height())));
        btnRemind->setChecked(false);
    });
    connect(btnLetter, &QToolButton::clicked, this, &TfmRescard::btnMergeToDocClick);
    connect(btnEmail, &QToolButton::clicked, this, &TfmRescard::btnMergeToEmailClick);
    connect(btnLabel, &QToolButton::clicked, this, &TfmRescard::btnMergeToLabelClick);
    updateMergeButtons();
}

void TfmRescard::updateMergeButtons()
{
    const RescardMergeService *merges = RescardMergeService::Instance();
    btnLetter->setEnabled(merges && merges->MergesToDocuments());
    btnEmail->setEnabled(merges && merges->MergesToEmail());
    btnLabel->setEnabled(merges && merges->PrintsLabels());
    btnRemind->setEnabled(m_context.connection && m_context.login && m_context.login->AddReminderEnabled());
}

void TfmRescard::CreateSingleReminderClick()
{
    runActivitiesCommand(RescardTabRegistry::CreateSingleReminder);
}

void TfmRescard::CreateBatchedRemindersClick()
{
    runActivitiesCommand(RescardTabRegistry::CreateBatchedReminders);
}

bool TfmRescard::saveBeforeMerge()
{
    if (!RecordChanged() || !MessagePresenter::instance().askYesNo(this, tr("Save changes to Res Card?")))
        return true;
    try {
        if (!ApplyAndRefresh())
            return false;
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
        return false;
    }
    SetRecordChanged(false);
    return true;
}

QList<qint64> TfmRescard::RescardTravelerNumbers(bool nonNullOnly)
{
    DataSet &travelers = m_module->cdsResPass();
    const Field *traveler = travelers.isActive() ? travelers.findField(QStringLiteral("PASSENGER_LINKNO")) : nullptr;
    if (!traveler)
        return {-1};
    QList<qint64> numbers;
    const DataSetControlLock lock(travelers, true);
    for (travelers.first(); !travelers.eof(); travelers.next()) {
        if (traveler->isNull()) {
            if (!nonNullOnly)
                numbers << 0;
            continue;
        }
        numbers << traveler->asLargeInt();
    }
    return numbers;
}

void TfmRescard::btnMergeToDocClick()
{
    RescardMergeService *merge = RescardMergeService::Instance();
    if (!merge || !merge->MergesToDocuments() || !saveBeforeMerge())
        return;
    merge->MergeToDocument(this, GetProfileNo(), RescardTravelerNumbers(false));
}

void TfmRescard::btnMergeToEmailClick()
{
    RescardMergeService *merge = RescardMergeService::Instance();
    if (!merge || !merge->MergesToEmail() || !saveBeforeMerge())
        return;
    merge->MergeToEmail(this, GetProfileNo(), GetRescardNo());
}

void TfmRescard::btnMergeToLabelClick()
{
    RescardMergeService *merge = RescardMergeService::Instance();
    if (!merge || !merge->PrintsLabels() || !saveBeforeMerge())
        return;
    if (!merge->HasDefaultLabel()) {
        MessagePresenter::instance().showError(
            this, tr("Default Label not found. Please set-up default Label at Global Defaults - Label Setup."));
        return;
    }
    merge->PrintLabel(this, GetProfileNo(), GetRescardNo(), RescardTravelerNumbers(true));
}
