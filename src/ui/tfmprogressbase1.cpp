/*
 * Adds a progress bar to the inherited content layout and gives a loop that blocks the event loop
 * a way to refresh it.
 */
#include "ui/tfmprogressbase1.h"

#include <QCoreApplication>
#include <QLayout>
#include <QProgressBar>

TfmProgressBase1::TfmProgressBase1(QWidget *parent)
    : TfmProgressBase(parent)
    , m_gauge(new QProgressBar(this))
{
    m_gauge->setObjectName(QStringLiteral("G"));
    m_gauge->setValue(0);
    m_gauge->setMinimumWidth(300);
    contentLayout()->addWidget(m_gauge);
}

void TfmProgressBase1::UpdateGauge()
{
    repaint();
    // Values 10 and 20 handle events, 11 to 19 only repaint. Handlers such as a Cancel click run
    // inside this call.
    if (m_gauge->value() % 10 == 0)
        QCoreApplication::processEvents();
}
