/*
 * Holds its caller in a nested event loop until the client module reports the end of the query.
 * The done signal is shared with the notifier, so a late call after this object is gone finds no
 * receiver. The loop handles events, so the frame and this object can be destroyed inside Run;
 * Abandon ends the loop, and Run then uses only its locals and throws AbortError.
 */
#include "features/query/ui/querymanagerwait.h"

#include "features/query/client/tdmmanagerclient.h"
#include "features/query/ui/querywait.h"
#include "platform/exception.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <thread>

QueryManagerWait::QueryManagerWait(QWidget &owner, RunningChanged runningChanged)
    : m_owner(owner), m_runningChanged(std::move(runningChanged)), m_doneSignal(std::make_shared<TQueryDoneSignal>())
{
}

QueryManagerWait::~QueryManagerWait()
{
    m_doneSignal->SetReceiver(nullptr, {});
}

std::function<void()> QueryManagerWait::DoneNotifier() const
{
    return [signal = m_doneSignal] { signal->Notify(); };
}

void QueryManagerWait::Run(TdmManagerClient &dm, bool counting)
{
    // A call made from within the loop returns at once, without waiting.
    if (m_waiting)
        return;
    m_waiting = true;
    m_cancelAsked = false;
    m_runningChanged(true);
    const QPointer<QWidget> owner(&m_owner);
    std::thread canceller;
    QMetaObject::Connection cancelConnection;
    std::exception_ptr failure;
    {
        QEventLoop loop;
        try {
            auto *window = new TfrmProcessing(&m_owner);
            m_processingWindow = window;
            window->setWindowModality(Qt::ApplicationModal);
            window->SetMessage(counting ? TfrmProcessing::CountingText : TfrmProcessing::ProcessingText);
            cancelConnection = QObject::connect(window, &TfrmProcessing::CancelRequested, &m_owner,
                                                [this, &canceller, &dm] {
                                                    if (m_cancelAsked)
                                                        return;
                                                    m_cancelAsked = true;
                                                    // The cancel waits for the database to stop the statement:
                                                    // not on this thread.
                                                    canceller = std::thread([&dm] { dm.CancelQuery(); });
                                                });
            m_doneSignal->SetReceiver(&loop, [&loop] { loop.quit(); });
            m_endWait = [&loop] { loop.quit(); };
            window->StartTimer();
            // The receiver is set before this check: a query already done skips the loop, and one
            // that ends later quits it.
            if (!dm.IsQueryDone())
                loop.exec();
        } catch (...) {
            // Kept until the end, so that a failure goes through the same cleanup as a normal end.
            failure = std::current_exception();
        }
        if (!owner) {
            // The frame, and this wait with it, was destroyed meanwhile (Abandon): touch none of it.
            if (canceller.joinable())
                canceller.join();
            throw AbortError(QStringLiteral("The query was cancelled: its window has been closed."));
        }
        // Both refer to `loop`, which ends with this block, and the cancel handler refers to the
        // local `canceller`.
        m_endWait = nullptr;
        m_doneSignal->SetReceiver(nullptr, {});
        QObject::disconnect(cancelConnection);
    }
    // Destroying a joinable std::thread terminates the program, and the thread still uses `dm`.
    if (canceller.joinable())
        canceller.join();
    if (m_processingWindow)
        m_processingWindow->CloseWindow();
    m_processingWindow = nullptr;
    // m_waiting is still true here, so a Run started by one of these events returns at once.
    QCoreApplication::processEvents();
    m_waiting = false;
    m_runningChanged(false);
    if (failure)
        std::rethrow_exception(failure);
}

void QueryManagerWait::Abandon()
{
    // The member is emptied before the call, so the loop is told to quit only once.
    if (m_endWait)
        std::exchange(m_endWait, nullptr)();
    m_waiting = false;
    m_runningChanged(false);
}
