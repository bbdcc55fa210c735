#include "features/admin/ui/globalrunwindow.h"

#include <QCloseEvent>

void GlobalRunWindow::ShowRunning(bool running, std::initializer_list<QWidget *> choices, QWidget *cancel)
{
    for (QWidget *choice : choices)
        choice->setEnabled(!running);
    cancel->setEnabled(running);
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
        event->ignore();
        return;
    }
    TfmKSBase::closeEvent(event);
}
