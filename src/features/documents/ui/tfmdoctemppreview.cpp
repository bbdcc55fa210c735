/*
 * Adds a profile label to the status bar of the base preview and switches between two modes.
 * SetMode keeps the mode and shows the navigation and the label together for merged documents
 * only. RefreshPreview first stores the record's index, which rewrites the label, and then
 * repaints the pages.
 */
#include "features/documents/ui/tfmdoctemppreview.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>
#include <QToolButton>

TfmDocTempPreview::TfmDocTempPreview(QPrinter *printer, QWidget *parent)
    : TfmBaseDocPreview(printer, parent)
{
    setObjectName(QStringLiteral("fmDocTempPreview"));
    Panel2 = new QFrame(Panel1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ProfileLabel = new QLabel(tr("Profile 1 of 1"), Panel2);
    ProfileLabel->setObjectName(QStringLiteral("ProfileLabel"));
    auto *inside = new QHBoxLayout(Panel2);
    inside->setContentsMargins(6, 0, 6, 0);
    inside->addWidget(ProfileLabel);
    Panel1->addPermanentWidget(Panel2);
    SBFirstPage->setToolTip(tr("First Profile"));
    SBPrevPage->setToolTip(tr("Previous Profile"));
    SBNextPage->setToolTip(tr("Next Profile"));
    SBLastPage->setToolTip(tr("Last Profile"));
    // Comes after Panel2 is built, because SetMode sets its visibility through the pointer. A new
    // window thus starts without navigation or label.
    SetMode(TPrevMode::dtTemplate);
}

void TfmDocTempPreview::SetMode(TPrevMode mode)
{
    m_mode = mode;
    const bool document = mode == TPrevMode::dtDocument;
    SetNavigationVisible(document);
    Panel2->setVisible(document);
}

void TfmDocTempPreview::SetTotalProf(int total)
{
    m_totalProf = total;
    updateProfileLabel();
}

void TfmDocTempPreview::SetCurrentProf(int index)
{
    m_currentProf = index;
    updateProfileLabel();
}

void TfmDocTempPreview::RefreshPreview(int documentIndex)
{
    SetCurrentProf(documentIndex);
    Repaint();
}

void TfmDocTempPreview::updateProfileLabel()
{
    // The index counts from 0 and the label from 1: index 0 with a total of 3 reads "Profile 1 of
    // 3".
    ProfileLabel->setText(tr("Profile") + u' ' + QString::number(m_currentProf + 1) + tr(" of ")
                          + QString::number(m_totalProf));
}
