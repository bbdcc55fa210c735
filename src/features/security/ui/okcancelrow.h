#pragma once

class QBoxLayout;
class QDialog;
class QPushButton;

struct OkCancelButtons
{
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;
};

/// The foot of a settings dialog: OK (the default button) and Cancel, named btnOK and btnCancel, in a row at the
/// right added to `layout`. Cancel rejects `dialog`; what OK does is the dialog's own.
OkCancelButtons AddOkCancelRow(QDialog *dialog, QBoxLayout *layout);
