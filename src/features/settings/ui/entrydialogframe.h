#pragma once

#include <QString>

class QFormLayout;
class QPushButton;
class QWidget;

/**
 * The frame every list entry dialog shares: its fields in a form, and under
 * them OK (the default button, disabled until the user changes something) and
 * Cancel, on the right. Made after the dialog's fields, so that the keyboard
 * reaches the fields before the buttons.
 */
struct EntryDialogFrame
{
    QFormLayout *form = nullptr;
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;

    static EntryDialogFrame Make(QWidget *dialog, const QString &okCaption, const QString &okName);
};
