/*
 * Shows a gauge window that refuses to close until a flag allows it. ShowProgress() lowers the
 * flag, CloseMe() or a confirmed Cancel raises it, and the running loop has to poll Canceled
 * itself.
 */
#include "ui/tfmprogresspercent.h"

#include "ui/messagepresenter.h"

#include <QProgressBar>
#include <QPushButton>

TfmProgressPercent::TfmProgressPercent(QWidget *parent)
    : TfmProgressBase1(parent)
{
    setObjectName(QStringLiteral("fmProgressPercent"));
    setWindowTitle(tr("Progress"));
    connect(btnCancel(), &QPushButton::clicked, this, &TfmProgressPercent::btnCancelClick);
}

void TfmProgressPercent::ShowProgress(const QString &title, int maxVal, const QString &cancelMsg)
{
    SetProgress(0);
    m_allowClose = false;
    setWindowTitle(title);
    m_canMsg = cancelMsg;
    // With a maximum of 0, Qt shows a busy indicator instead of steps.
    G()->setMaximum(maxVal);
    show();
}

int TfmProgressPercent::Progress() const
{
    return G()->value();
}

void TfmProgressPercent::SetProgress(int value)
{
    G()->setValue(value);
}

void TfmProgressPercent::CloseMe()
{
    // Raised before close(), because FormCloseQuery() answers with this flag.
    m_allowClose = true;
    close();
}

void TfmProgressPercent::btnCancelClick()
{
    // A No leaves both flags alone, so the loop goes on.
    if (!MessagePresenter::instance().askYesNo(this, m_canMsg))
        return;
    // The loop ends when it sees Canceled; the window closes when it is told to.
    m_allowClose = true;
    Canceled = true;
}

bool TfmProgressPercent::FormCloseQuery()
{
    return m_allowClose;
}
