#include "features/merge/ui/tfmmergeemailprogress.h"

#include "ui/formbuilder.h"
#include "ui/messagepresenter.h"

#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>

TfmMergeEmailProgress::TfmMergeEmailProgress(QWidget *parent)
    : TfmProgressBase1(parent)
{
    setObjectName(QStringLiteral("fmMergeEmailProgress"));
    setWindowTitle(tr("Merging E-mail"));
    // The user may go on working in other windows while the messages go out.
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    lbProgress = Named(new QLabel(QStringLiteral("0 ") + tr("of") + QStringLiteral(" ?"), this), "lbProgress");
    lbProgress->setAlignment(Qt::AlignCenter);
    lbErrorCount = Named(new QLabel(tr("Errors = ") + u'0', this), "lbErrorCount");
    lbErrorCount->setAlignment(Qt::AlignCenter);
    lbErrorCount->hide();
    contentLayout()->addWidget(lbProgress);
    contentLayout()->addWidget(lbErrorCount);
    btnCancel()->setText(tr("Stop"));
    connect(btnCancel(), &QPushButton::clicked, this, &TfmMergeEmailProgress::StopClicked);
}

int TfmMergeEmailProgress::MaxProgress() const
{
    return G()->maximum();
}

void TfmMergeEmailProgress::SetMaxProgress(int maximum)
{
    G()->setMaximum(maximum);
}

void TfmMergeEmailProgress::SetErrorCount(int count)
{
    m_errorCount = count;
    lbErrorCount->setVisible(count > 0);
    lbErrorCount->setText(tr("Errors = ") + QString::number(count));
}

void TfmMergeEmailProgress::SetProgress(int progress)
{
    m_progress = progress;
    G()->setValue(progress);
    // A total that turned out too small: the gauge cannot show the rest, so only the count goes on.
    if (!m_gaugeGone && progress > MaxProgress()) {
        m_gaugeGone = true;
        G()->hide();
    }
    const QString total = m_gaugeGone ? QStringLiteral("?") : QString::number(MaxProgress());
    lbProgress->setText(QString::number(progress) + u' ' + tr("of") + u' ' + total);
}

void TfmMergeEmailProgress::UpdateGauge()
{
    lbProgress->setText(QString::number(G()->value()) + u' ' + tr("of") + u' ' + QString::number(MaxProgress()));
    lbProgress->repaint();
    TfmProgressBase1::UpdateGauge();
}

void TfmMergeEmailProgress::StopClicked()
{
    if (MessagePresenter::instance().askYesNo(this, tr("Stop?")))
        Canceled = true;
}
