/*
 * Keeps a window open while its run goes and switches its controls between idle and running. The
 * derived window answers IsRunning(), which both reject() and closeEvent() ask. AddRunButtons()
 * has to be called before ShowRunning(), which uses the buttons it creates.
 */
#include "features/admin/ui/globalrunwindow.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QPushButton>

void GlobalRunWindow::AddRunButtons(QBoxLayout &layout)
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    // Cancel is not connected here; the derived window ties it to its own run.
    btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setEnabled(false);
    btnClose = new QPushButton(tr("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnClose);
    layout.addLayout(buttons);
    connect(btnClose, &QPushButton::clicked, this, &GlobalRunWindow::reject);
}

void GlobalRunWindow::ShowRunning(bool running, std::initializer_list<QWidget *> choices)
{
    for (QWidget *choice : choices)
        choice->setEnabled(!running);
    btnClose->setEnabled(!running);
    btnCancel->setEnabled(running);
    if (running)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

void GlobalRunWindow::reject()
{
    if (!IsRunning())
        TfmKSBase::reject();
}

void GlobalRunWindow::closeEvent(QCloseEvent *event)
{
    if (IsRunning()) {
        // An ignored close event leaves the window open.
        event->ignore();
        return;
    }
    TfmKSBase::closeEvent(event);
}
