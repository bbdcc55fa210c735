#pragma once

#include "ui/tfmksbase.h"

#include <QObject>

#include <functional>
#include <memory>
#include <mutex>

class QLabel;
class QPushButton;

/**
 * When the processing window of a query wait comes up. The default starts a
 * one-shot timer; a test gives its own clock and decides when the time has
 * come.
 */
class TQueryWaitClock
{
public:
    virtual ~TQueryWaitClock() = default;
    /// Calls `fire` once on the caller's thread after `ms`, unless `context` has gone.
    virtual void StartOnce(int ms, QObject *context, std::function<void()> fire);

    /// The clock in use: the one installed, else the timer clock.
    static TQueryWaitClock &Instance();
    /// Installs `clock` (not owned; nullptr restores the timer clock); answers the one replaced.
    static TQueryWaitClock *SetInstance(TQueryWaitClock *clock);
};

/**
 * The window of a running manager query: "Processing..." (or "Counting..."),
 * shown only when the query still runs 2 s after it started, with a Cancel
 * button that asks once and then reads "Cancelling...".
 */
class TfrmProcessing : public TfmKSBase
{
    Q_OBJECT

public:
    static constexpr int ShowDelayMs = 2000;
    inline static const QString ProcessingText = QStringLiteral("Processing...");
    inline static const QString CountingText = QStringLiteral("Counting...");
    inline static const QString CancellingText = QStringLiteral("Cancelling...");

    explicit TfrmProcessing(QWidget *parent = nullptr);

    QLabel *lblMessage = nullptr;
    QPushButton *btnCancel = nullptr;

    void SetMessage(const QString &text);
    bool Cancelled() const { return m_cancelled; }
    /// Starts the delay; the window shows when it ends (Timer1Timer).
    void StartTimer();
    /// The end of the wait: the window closes and is released; a delay still running shows nothing.
    void CloseWindow();

signals:
    /// Cancel was pressed (once: the button is disabled after it).
    void CancelRequested();

public slots:
    void btnCancelClick();
    void Timer1Timer();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_cancelled = false;
    bool m_closing = false;
};

/**
 * The wake-up of a query wait: the data module's done handler (called on the
 * fetching thread) posts the end of the nested loop to the waiting thread.
 * Shared between the handler and the waiter, so either may go first.
 */
class TQueryDoneSignal
{
public:
    /// Called from any thread when the query has ended.
    void Notify();
    /// The object that receives the wake-up (nullptr: nobody waits).
    void SetReceiver(QObject *receiver, std::function<void()> wake);

private:
    std::mutex m_mutex;
    QObject *m_receiver = nullptr;
    std::function<void()> m_wake;
};
