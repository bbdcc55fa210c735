/*
 * Runs a query on a worker thread while the user-interface thread waits, and shows a progress
 * dialog only when the work is slow. RunRemoteQueryThread starts the worker, polls it briefly,
 * then hands the wait to a dialog whose timer reads the worker's atomic row count. Cancel travels
 * the other way: the button sets flags, the next tick turns them into an interruption request, and
 * the worker looks at that between packets. Failures stay in the worker's fields until it has
 * finished and are then raised in the waiting thread.
 */
#include "shell/tfmreportprocess.h"

#include "client/tdmappserverclient.h"
#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "features/security/client/tdmclientdmfactory.h"
#include "platform/exception.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

TQueryProcessingThread::TQueryProcessingThread(TDMBaseLocalDatasnap *DM, bool FetchAll, QObject *parent)
    : QThread(parent)
    , m_dm(DM)
    , m_fetchAll(FetchAll)
{
}

void TQueryProcessingThread::run()
{
    try {
        DataSet &main = m_dm->GetMainQueryDataset();
        // A dataset that is already open is not queried again; only its rows are counted and, with
        // FetchAll, its remaining packets fetched.
        if (!main.isActive()) {
            const bool raised = m_dm->RaiseQueryException;
            m_dm->RaiseQueryException = true;
            try {
                m_dm->RunQuery();
            } catch (...) {
                m_dm->RaiseQueryException = raised;
                throw;
            }
            m_dm->RaiseQueryException = raised;
        }
        RecordCount = main.recordCount();
        // The interruption request is seen only between packets, so a cancel takes effect after
        // the current packet has arrived.
        if (m_fetchAll && main.packetRecords() > 0) {
            while (!isInterruptionRequested() && main.getNextPacket() > 0)
                RecordCount = main.recordCount();
        }
    } catch (const Exception &error) {
        ExceptionMsg = error.message();
    } catch (...) {
        // No exception may leave run(), as that would end the process.
        Failure = std::current_exception();
    }
}

TfmReportProcess::TfmReportProcess(QWidget *owner)
    : TfmBaseDlg(owner, true)
    , m_label(new QLabel(tr("Processing..."), this))
    , m_button(new QPushButton(tr("Cancel"), this))
    , m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("TfmReportProcess"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    m_label->setMinimumWidth(300);
    m_button->setObjectName(QStringLiteral("Button1"));
    m_timer->setInterval(100);
    // Single shot, because timerTick starts it again itself; after accept() no further tick
    // follows.
    m_timer->setSingleShot(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label, 1);
    layout->addWidget(m_button, 0, Qt::AlignHCenter);

    connect(m_button, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(m_timer, &QTimer::timeout, this, [this] { timerTick(); });
}

bool TfmReportProcess::Cancelled() const
{
    const TDMAppServerClient *manager = ProcessAppServerClient();
    return m_cancelled || (manager && manager->CancelQuery());
}

void TfmReportProcess::SetLabelCaption(const QString &text)
{
    m_label->setText(text);
    m_label->repaint();
    // Lets a caller that is busy on this thread still receive the Cancel click; the overload below
    // therefore reads the flag afterwards.
    QApplication::processEvents();
}

void TfmReportProcess::SetLabelCaption(const QString &text, bool &Cancel)
{
    SetLabelCaption(text);
    Cancel = Cancelled();
}

void TfmReportProcess::Button1Click()
{
    // The dialog stays open here; it closes on the first tick that finds the thread finished.
    m_cancelled = true;
    if (TDMAppServerClient *manager = ProcessAppServerClient())
        manager->SetCancelQuery(true);
}

void TfmReportProcess::timerTick()
{
    if (!m_queryThread || m_queryThread->isFinished()) {
        accept();
        return;
    }
    if (Cancelled()) {
        m_queryThread->requestInterruption();
    } else {
        // Null for a caller's own thread class, which leaves the manager's progress as the only
        // figure to show.
        auto *query = qobject_cast<TQueryProcessingThread *>(m_queryThread);
        const TDMAppServerClient *manager = ProcessAppServerClient();
        if (query && query->RecordCount > 0)
            m_label->setText(tr("Fetching Results... %1").arg(query->RecordCount.load()));
        else if (manager && manager->QueryProgress() > 0)
            m_label->setText(tr("Processing... %1").arg(manager->QueryProgress()));
    }
    m_timer->start();
}

bool TfmReportProcess::RunRemoteQueryThread(QThread *QT, const QString &WindowCaption, const QString &CancelMsg,
                                            QWidget *ParentForm, TDMBaseLocalDatasnap *DM, bool FetchAll)
{
    TDMAppServerClient *manager = ProcessAppServerClient();
    if (manager) {
        // A cancel left over from an earlier query would otherwise end this one with the cancel
        // exception.
        manager->SetCancelQuery(false);
        manager->SetQueryProgress(0);
    }
    std::unique_ptr<QThread> thread(QT);
    if (!thread && DM)
        thread = std::make_unique<TQueryProcessingThread>(DM, FetchAll);
    if (!thread)
        return true;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct CursorRestore { ~CursorRestore() { QApplication::restoreOverrideCursor(); } } cursorRestore;

    thread->start();
    // Ten waits of 10 ms and twenty of 100 ms make 2.1 seconds; each wait returns early when the
    // thread ends.
    for (int pass = 0; pass < 30 && !thread->isFinished(); ++pass) {
        QApplication::processEvents();
        thread->wait(pass < 10 ? 10 : 100);
    }

    bool result = true;
    bool cancelled = false;
    if (!thread->isFinished()) {
        TfmReportProcess dialog(ParentForm);
        dialog.setWindowTitle(tr("Processing %1").arg(WindowCaption));
        dialog.m_queryThread = thread.get();
        dialog.m_timer->start();
        dialog.exec();
        cancelled = dialog.Cancelled();
        result = !cancelled;
        // The dialog closes only once the thread has ended; a closed window must not leave it running.
        thread->requestInterruption();
        thread->wait();
    }
    if (manager && manager->CancelQuery())
        cancelled = true;

    // The fields are read only after the thread has finished, and a failure takes precedence over
    // a cancel.
    if (auto *query = qobject_cast<TQueryProcessingThread *>(thread.get())) {
        if (query->Failure)
            std::rethrow_exception(query->Failure);
        if (!query->ExceptionMsg.isEmpty())
            throw Exception(query->ExceptionMsg);
    }
    // A cancel leaves by exception, so a normal return carries true.
    if (cancelled)
        throw Exception(CancelMsg.isEmpty() ? tr("Query Cancelled") : CancelMsg);
    return result;
}
