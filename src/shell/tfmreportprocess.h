#pragma once

#include "ui/tfmbasedlg.h"

#include <QThread>

#include <atomic>
#include <exception>

class QLabel;
class QPushButton;
class QTimer;
class TDMBaseLocalDatasnap;

/**
 * Runs a client module's query (and with FetchAll every further packet of
 * its main dataset) off the user-interface thread. A failure of our
 * Exception class is kept as ExceptionMsg, any other failure is kept to be
 * raised again by the waiter.
 */
class TQueryProcessingThread : public QThread
{
    Q_OBJECT

public:
    TQueryProcessingThread(TDMBaseLocalDatasnap *DM, bool FetchAll, QObject *parent = nullptr);

    QString ExceptionMsg;
    std::atomic<int> RecordCount{0};
    std::exception_ptr Failure;

protected:
    void run() override;

private:
    TDMBaseLocalDatasnap *m_dm;
    bool m_fetchAll;
};

/**
 * The progress dialog: a label the caller updates, and Cancel, which sets the
 * connection manager's cancel flag (and the dialog's own when there is no
 * manager). With a thread attached a 100 ms timer shows how far the work is
 * and closes the dialog once the thread has finished.
 */
class TfmReportProcess : public TfmBaseDlg
{
    Q_OBJECT

public:
    explicit TfmReportProcess(QWidget *owner = nullptr);

    bool Cancelled() const;
    void SetLabelCaption(const QString &text);
    void SetLabelCaption(const QString &text, bool &Cancel);
    QLabel *Label1() const { return m_label; }
    QPushButton *Button1() const { return m_button; }

    /**
     * Waits for `QT` (or, without one, a query thread made for `DM`): a
     * thread that finishes within about 2.1 seconds never shows the dialog;
     * otherwise the dialog "Processing <caption>" shows until it finishes or
     * is cancelled. Raises the thread's failure, then `CancelMsg` (default
     * "Query Cancelled") when cancelled; answers true when not cancelled.
     * Takes ownership of `QT`.
     */
    static bool RunRemoteQueryThread(QThread *QT, const QString &WindowCaption, const QString &CancelMsg,
                                     QWidget *ParentForm, TDMBaseLocalDatasnap *DM, bool FetchAll);

private:
    void timerTick();
    void Button1Click();

    QLabel *m_label;
    QPushButton *m_button;
    QTimer *m_timer;
    QThread *m_queryThread = nullptr;
    bool m_cancelled = false;
};
