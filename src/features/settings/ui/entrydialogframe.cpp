/*
 * Builds the button row and an empty form layout for a dialog, and returns the pieces for the
 * caller to fill and connect.
 */
#include "features/settings/ui/entrydialogframe.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

EntryDialogFrame EntryDialogFrame::Make(QWidget *dialog, const QString &okCaption, const QString &okName)
{
    EntryDialogFrame frame;
    frame.ok = new QPushButton(okCaption, dialog);
    frame.ok->setObjectName(okName);
    frame.ok->setDefault(true);
    frame.ok->setEnabled(false);
    frame.cancel = new QPushButton(QStringLiteral("&Cancel"), dialog);
    frame.cancel->setObjectName(QStringLiteral("btnCancel"));

    frame.form = new QFormLayout;
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(frame.ok);
    buttons->addWidget(frame.cancel);
    // Constructing the layout on the dialog installs it there, so the dialog must not have a
    // layout yet.
    auto *layout = new QVBoxLayout(dialog);
    layout->addLayout(frame.form);
    layout->addLayout(buttons);
    return frame;
}
