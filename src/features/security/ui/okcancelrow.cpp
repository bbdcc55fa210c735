/*
 * Creates two buttons as children of the given dialog, lays them out through ButtonRow and returns
 * pointers that stay valid only while the dialog lives.
 */
#include "features/security/ui/okcancelrow.h"

#include "ui/formbuilder.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>

OkCancelButtons AddOkCancelRow(QDialog *dialog, QBoxLayout *layout)
{
    OkCancelButtons buttons;
    buttons.ok = new QPushButton(QCoreApplication::translate("OkCancelRow", "OK"), dialog);
    // The object names let findChild and style sheets reach the buttons.
    buttons.ok->setObjectName(QStringLiteral("btnOK"));
    buttons.ok->setDefault(true);
    buttons.cancel = new QPushButton(QCoreApplication::translate("OkCancelRow", "Cancel"), dialog);
    buttons.cancel->setObjectName(QStringLiteral("btnCancel"));
    layout->addLayout(ButtonRow({buttons.ok, buttons.cancel}));
    QObject::connect(buttons.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return buttons;
}
