/*
 * Runs the small window of a query wait and the wake-up that ends the wait. StartTimer asks the
 * current clock for a delay, after which Timer1Timer shows the window unless CloseWindow came
 * first. Cancelling only emits a signal and leaves the window open; CloseWindow alone lets it
 * close. TQueryDoneSignal carries the end of the query from another thread to the receiver's
 * thread.
 */
#include "features/query/ui/querywait.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace querywaitlocal {

TQueryWaitClock *g_installedClock = nullptr;

} // namespace local

using namespace querywaitlocal;

void TQueryWaitClock::StartOnce(int ms, QObject *context, std::function<void()> fire)
{
    QTimer::singleShot(ms, context, std::move(fire));
}

TQueryWaitClock &TQueryWaitClock::Instance()
{
    static TQueryWaitClock timerClock;
    // Chosen anew at each call, so installing a clock affects later delays and not one already
    // started.
    return g_installedClock ? *g_installedClock : timerClock;
}

TQueryWaitClock *TQueryWaitClock::SetInstance(TQueryWaitClock *clock)
{
    TQueryWaitClock *previous = g_installedClock;
    g_installedClock = clock;
    return previous;
}

// --- the processing window --------------------------------------------------------

TfrmProcessing::TfrmProcessing(QWidget *parent) : TfmKSBase(parent, false)
{
    setObjectName(QStringLiteral("frmProcessing"));
    setWindowTitle(ProcessingText);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *layout = new QVBoxLayout(this);
    lblMessage = new QLabel(ProcessingText, this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setAlignment(Qt::AlignCenter);
    layout->addWidget(lblMessage);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Keeps Enter from pressing Cancel in a dialog that would otherwise make the button its
    // default.
    btnCancel->setAutoDefault(false);
    buttons->addWidget(btnCancel);
    buttons->addStretch();
    layout->addLayout(buttons);
    setMinimumWidth(260);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmProcessing::btnCancelClick);
}

void TfrmProcessing::SetMessage(const QString &text)
{
    setWindowTitle(text);
    lblMessage->setText(text);
}

void TfrmProcessing::StartTimer()
{
    // The clock can be replaced by one that pays no heed to the context object, so the callback
    // checks for itself that the window still exists.
    QPointer<TfrmProcessing> self(this);
    TQueryWaitClock::Instance().StartOnce(ShowDelayMs, this, [self] {
        if (self)
            self->Timer1Timer();
    });
}

void TfrmProcessing::Timer1Timer()
{
    // deleteLater leaves the object alive for a while after CloseWindow, so a delay may still end
    // in between.
    if (m_closing)
        return;
    if (QWidget *owner = parentWidget())
        move(owner->window()->geometry().center() - rect().center());
    show();
    raise();
}

void TfrmProcessing::CloseWindow()
{
    // Has to be set before close(), because closeEvent refuses as long as it is false.
    m_closing = true;
    close();
    deleteLater();
}

void TfrmProcessing::btnCancelClick()
{
    if (m_cancelled)
        return;
    // Set before the signal, so that a receiver already sees Cancelled() as true. The flag also
    // stops repeats by Escape, which calls this method directly and is not held back by the
    // disabled button.
    m_cancelled = true;
    btnCancel->setEnabled(false);
    SetMessage(CancellingText);
    emit CancelRequested();
}

void TfrmProcessing::closeEvent(QCloseEvent *event)
{
    // The wait closes the window when the query has ended; the user cancels with the button.
    if (!m_closing) {
        event->ignore();
        return;
    }
    TfmKSBase::closeEvent(event);
}

void TfrmProcessing::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        btnCancelClick();
        event->accept();
        return;
    }
    TfmKSBase::keyPressEvent(event);
}

// --- the wake-up --------------------------------------------------------------------

void TQueryDoneSignal::Notify()
{
    // Held while posting, so SetReceiver cannot clear the receiver halfway. A call with no
    // receiver set is not remembered, so the receiver must be in place before the query can end.
    std::lock_guard lock(m_mutex);
    if (m_receiver && m_wake)
        QMetaObject::invokeMethod(m_receiver, m_wake, Qt::QueuedConnection);
}

void TQueryDoneSignal::SetReceiver(QObject *receiver, std::function<void()> wake)
{
    std::lock_guard lock(m_mutex);
    m_receiver = receiver;
    m_wake = std::move(wake);
}
