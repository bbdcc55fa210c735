#pragma once

#include <QDate>
#include <QDialog>

class QLabel;
class QPushButton;
class TVlDateEdit;

/// "Payment Due Date": which booking lines keep an open balance, and the date the rest is due on.
class TfmInvoicePayDueMsg : public QDialog
{
    Q_OBJECT

public:
    explicit TfmInvoicePayDueMsg(QWidget *parent = nullptr);

    /// The date typed; a null date when the editor is left empty or holds no date.
    QDate DueDate();

    QLabel *lMessage = nullptr;
    TVlDateEdit *vlPymntDueDt = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
};
