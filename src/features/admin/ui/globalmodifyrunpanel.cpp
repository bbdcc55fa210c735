/*
 * Runs a global change in the background and turns its reports into counters, a progress bar and
 * closing messages. Start() and StartSteps() replace m_run and pass it through begin(), which ties
 * its progress to AddResults() and its end to runFinished(). StartBulk() is followed by a timer
 * instead, which calls pollBulk() until the call is finished. Both ways set m_running and disable
 * the run button at the start and undo this at the end. ClearResults() belongs before Start() or
 * StartSteps(), because AddResults() adds to whatever the labels and the bar already show.
 */
#include "features/admin/ui/globalmodifyrunpanel.h"

#include "data/dataset/dataset.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "ui/datasettablemodel.h"
#include "ui/messagepresenter.h"
#include "util/lookupstring.h"

#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace {

// The text has to be a number from the start, because AddResults() reads the count back from the
// label.
QLabel *numberLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(QStringLiteral("0"), parent);
    label->setObjectName(QLatin1String(name));
    label->setMinimumWidth(60);
    return label;
}

} // namespace

GlobalModifyRunPanel::GlobalModifyRunPanel(const QString &runCaption, ProfileModuleFactory newProfileModule,
                                           TKSUserPermissions rights, QWidget *parent)
    : QWidget(parent)
    , m_newProfileModule(std::move(newProfileModule))
    , m_rights(std::move(rights))
{
    setObjectName(QStringLiteral("pnResults1"));
    auto *grid = new QGridLayout(this);
    lbRecMod1 = numberLabel(this, "lbRecMod1");
    lbRecSkip1 = numberLabel(this, "lbRecSkip1");
    lbTotal1 = numberLabel(this, "lbTotal1");
    grid->addWidget(new QLabel(tr("Records Modified:"), this), 0, 0);
    grid->addWidget(lbRecMod1, 0, 1);
    grid->addWidget(new QLabel(tr("Records Skipped:"), this), 1, 0);
    grid->addWidget(lbRecSkip1, 1, 1);
    grid->addWidget(new QLabel(tr("Records Total:"), this), 2, 0);
    grid->addWidget(lbTotal1, 2, 1);
    pbGlobalMod1 = new QProgressBar(this);
    pbGlobalMod1->setObjectName(QStringLiteral("pbGlobalMod1"));
    pbGlobalMod1->setRange(0, 1);
    pbGlobalMod1->setValue(0);
    grid->addWidget(pbGlobalMod1, 3, 0, 1, 3);
    btnDoProfModify1 = new QPushButton(runCaption, this);
    btnDoProfModify1->setObjectName(QStringLiteral("btnDoProfModify1"));
    grid->addWidget(btnDoProfModify1, 0, 2, Qt::AlignRight);
    grid->setColumnStretch(2, 1);
}

GlobalModifyRunPanel::~GlobalModifyRunPanel()
{
    Stop();
}

// Both kinds of work are told to cancel before either is waited for, so the waits need not last
// for the whole run. m_running stays set here; if the panel lives on, runFinished() or the next
// pollBulk() clears it.
void GlobalModifyRunPanel::Stop()
{
    Cancel();
    if (m_run)
        m_run->Wait();
    if (m_bulk)
        m_bulk->Wait();
}

// A grid whose model is not itself a DataSetTableModel, for instance a proxy over one, also gives
// null.
DataSet *GlobalModifyRunPanel::ResultSetOf(const QTableView *grid)
{
    const auto *model = grid ? qobject_cast<const DataSetTableModel *>(grid->model()) : nullptr;
    return model ? model->dataSet() : nullptr;
}

int GlobalModifyRunPanel::RecordTotal(const QTableView *grid, bool selectedOnly)
{
    if (selectedOnly && grid && grid->selectionModel())
        return int(grid->selectionModel()->selectedRows().size());
    // A positive tag wins over the rows in the set: tag 250 with a recordCount() of 100 gives 250,
    // tag 0 gives 100. Without a result set the total is 0.
    const DataSet *result = ResultSetOf(grid);
    return result ? (result->tag() > 0 ? int(result->tag()) : result->recordCount()) : 0;
}

void GlobalModifyRunPanel::ClearResults(int total)
{
    lbRecMod1->setText(QStringLiteral("0"));
    lbRecSkip1->setText(QStringLiteral("0"));
    // A maximum of 0 would draw a busy bar.
    pbGlobalMod1->setRange(0, std::max(total, 1));
    pbGlobalMod1->setValue(0);
    pbGlobalMod1->show();
    lbTotal1->setText(QString::number(total));
}

void GlobalModifyRunPanel::AddResults(int modified, int skipped)
{
    lbRecMod1->setText(QString::number(lbRecMod1->text().toInt() + modified));
    lbRecSkip1->setText(QString::number(lbRecSkip1->text().toInt() + skipped));
    const int position = pbGlobalMod1->value() + modified + skipped;
    // More records than announced make the total grow. With a maximum of 3 and the bar at 3, one
    // more record gives position 4: the bar is hidden and maximum and total become 4. The maximum
    // is raised before setValue() below, because QProgressBar ignores a value outside its range.
    if (position > pbGlobalMod1->maximum()) {
        pbGlobalMod1->hide();
        pbGlobalMod1->setMaximum(position);
        lbTotal1->setText(QString::number(position));
    } else {
        pbGlobalMod1->show();
    }
    pbGlobalMod1->setValue(position);
}

void GlobalModifyRunPanel::Start(DataSet &result, const RecordChoice &choice, GlobalModifyRun::Change change)
{
    const QString key = result.findField(QStringLiteral("PROFILENO")) ? QStringLiteral("PROFILENO")
                                                                       : QStringLiteral("PROFILE_LINKNO");
    // The chosen rows are read into the plan here, on the caller's thread, and the run is handed
    // the plan rather than the result set.
    RecordPlan plan = RecordPlan::Read(result, choice, key,
                                       {QStringLiteral("PASSENGERNO"), QStringLiteral("PASSENGER_LINKNO"),
                                        QStringLiteral("PASSENGERNO_PASS"), QStringLiteral("PASSENGER_LINKNO_PASS")});
    // Made at the first run and kept for later ones. m_profile is declared before m_run, so it is
    // destroyed after the run that refers to it.
    if (!m_profile)
        m_profile = m_newProfileModule();
    auto run = std::make_unique<GlobalModifyRun>(*m_profile, m_rights);
    // m_run holds the base type, so this reference keeps the derived type at hand for Start() once
    // the pointer has been moved away.
    GlobalModifyRun &profiles = *run;
    m_run = std::move(run);
    begin(profiles);
    profiles.Start(std::move(plan), std::move(change));
}

void GlobalModifyRunPanel::StartSteps(RecordPlan plan, RecordRun::Step step)
{
    m_run = std::make_unique<RecordRun>();
    begin(*m_run);
    m_run->Start(std::move(plan), std::move(step));
}

// Called before the run's own Start(), so no early signal is lost. The queued connections make the
// slots run in the panel's thread, where widgets may be touched, and not in the worker's.
void GlobalModifyRunPanel::begin(RecordRun &run)
{
    connect(&run, &RecordRun::Progress, this, &GlobalModifyRunPanel::AddResults, Qt::QueuedConnection);
    connect(&run, &RecordRun::Finished, this, &GlobalModifyRunPanel::runFinished, Qt::QueuedConnection);
    m_running = true;
    btnDoProfModify1->setEnabled(false);
    emit RunningChanged(true);
}

void GlobalModifyRunPanel::StartBulk(int keysSent, int recordsToModify, BulkProfileCall::Call call)
{
    // Each bulk call takes a new module of its own; m_profile is not used here.
    m_bulk = std::make_unique<BulkProfileCall>(m_newProfileModule());
    m_bulkKeys = keysSent;
    m_bulkRecords = recordsToModify;
    // During the call the bar counts percent; pollBulk() sets it back to records at the end.
    pbGlobalMod1->setRange(0, 100);
    pbGlobalMod1->setValue(0);
    m_running = true;
    btnDoProfModify1->setEnabled(false);
    emit RunningChanged(true);
    m_bulk->Start(std::move(call));
    // The timer is created once and started again for each later call.
    if (!m_bulkPoll) {
        m_bulkPoll = new QTimer(this);
        m_bulkPoll->setInterval(100);
        connect(m_bulkPoll, &QTimer::timeout, this, &GlobalModifyRunPanel::pollBulk);
    }
    m_bulkPoll->start();
}

void GlobalModifyRunPanel::pollBulk()
{
    pbGlobalMod1->setValue(m_bulk->Progress());
    if (!m_bulk->IsFinished())
        return;
    // Stopped first, so no further tick handles the same finished call again.
    m_bulkPoll->stop();
    m_bulk->Wait();
    ClearResults(m_bulkRecords);
    MessagePresenter &messages = MessagePresenter::instance();
    m_running = false;
    btnDoProfModify1->setEnabled(true);
    emit RunningChanged(false);
    if (m_bulk->Committed()) {
        // With 10 chosen rows, 8 keys sent and 1 profile skipped by the server, Modified is 8 - 1
        // = 7 and Skipped is 10 + 1 - 8 = 3, which together make the 10 rows again.
        const int modified = m_bulkKeys - m_bulk->ProfilesSkipped();
        AddResults(modified, m_bulkRecords + m_bulk->ProfilesSkipped() - m_bulkKeys);
        messages.showInformation(window(), LookupString(QStringLiteral("DONEMSG"), QStringLiteral("Done.")));
    } else {
        // Nothing of a failed call was kept: every chosen record is as it was.
        AddResults(0, m_bulkRecords);
        messages.showInformation(window(), m_bulk->Error());
    }
    emit RunEnded();
}

void GlobalModifyRunPanel::Cancel()
{
    if (m_run)
        m_run->Cancel();
    if (m_bulk && !m_bulk->IsFinished())
        m_bulk->Cancel();
}

void GlobalModifyRunPanel::runFinished()
{
    // The worker is waited for before its first error is read below.
    m_run->Wait();
    m_running = false;
    btnDoProfModify1->setEnabled(true);
    emit RunningChanged(false);
    MessagePresenter &messages = MessagePresenter::instance();
    // The error comes in addition to the closing message, not in its place.
    if (!m_run->FirstError().isEmpty())
        messages.showError(window(), m_run->FirstError());
    messages.showInformation(window(), LookupString(QStringLiteral("DONEMSG"), QStringLiteral("Done.")));
    emit RunEnded();
}
