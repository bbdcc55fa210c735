/*
 * Shows a running count in a small window and collects a request to cancel while a loop works.
 * Nothing here stops the loop: a Yes only sets a flag, which the loop has to read. Clicks get
 * through because SetProgress runs the pending events.
 */
#include "features/reports/ui/tfmprogressgen.h"

#include "ui/messagepresenter.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

TfmProgressGen::TfmProgressGen(QWidget *parent)
    : TfmProgressBase(parent)
    , m_panel(new QLabel(this))
{
    setObjectName(QStringLiteral("fmProgressGen"));
    setWindowTitle(tr("Progress"));
    m_panel->setObjectName(QStringLiteral("P"));
    m_panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_panel->setLineWidth(2);
    m_panel->setAlignment(Qt::AlignCenter);
    m_panel->setMinimumSize(180, 40);
    contentLayout()->addWidget(m_panel);
    connect(btnCancel(), &QPushButton::clicked, this, &TfmProgressGen::btnCancelClick);
    m_panel->setText(QString::number(m_progress));
}

void TfmProgressGen::FormCreate()
{
    TfmProgressBase::FormCreate();
    m_cancelled = false;
    m_allowClose = false;
    SetProgress(0);
}

void TfmProgressGen::SetProgress(int Value)
{
    m_progress = Value;
    m_panel->setText(QString::number(Value));
    m_panel->repaint();
    // Every row, so that Cancel is seen at the next one even while rows are skipped.
    QCoreApplication::processEvents();
}

void TfmProgressGen::btnCancelClick()
{
    // The question must not hide behind the window.
    const bool wasVisible = isVisible();
    // Changing a window flag hides a visible window in Qt, so each change is followed by show(). A
    // window that was hidden stays hidden.
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    if (wasVisible)
        show();
    if (MessagePresenter::instance().askYesNo(this, tr("Cancel?")))
        m_cancelled = true;
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (wasVisible)
        show();
}

bool TfmProgressGen::FormCloseQuery()
{
    return m_allowClose;
}

void TfmProgressGen::CloseMe()
{
    // Must be set before close(), because FormCloseQuery refuses until then.
    m_allowClose = true;
    close();
}
