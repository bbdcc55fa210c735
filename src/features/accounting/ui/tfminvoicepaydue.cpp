/*
 * Builds a small modal-style message box that shows a text beside an information icon and asks for
 * a due date. The caller fills lMessage, runs the dialog and reads DueDate() after it is accepted;
 * the OK and Cancel buttons do no more than accept or reject. The date is not checked on OK, so
 * the caller has to deal with a null one.
 */
#include "features/accounting/ui/tfminvoicepaydue.h"

#include "platform/exception.h"
#include "ui/veloredits.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TfmInvoicePayDueMsg::TfmInvoicePayDueMsg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fmInvoicePayDueMsg"));
    setWindowTitle(tr("Payment Due Date"));
    auto *image = new QLabel(this);
    // The icon takes the size the current style gives its own message boxes.
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(size, size));
    lMessage = new QLabel(this);
    lMessage->setObjectName(QStringLiteral("lMessage"));
    lMessage->setWordWrap(true);
    auto *dueLabel = new QLabel(tr("Payment Due On:"), this);
    vlPymntDueDt = new TVlDateEdit(this);
    vlPymntDueDt->setObjectName(QStringLiteral("vlPymntDueDt"));
    dueLabel->setBuddy(vlPymntDueDt);
    btnOK = new QPushButton(tr("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *top = new QHBoxLayout;
    top->addWidget(image, 0, Qt::AlignTop);
    top->addWidget(lMessage, 1);
    auto *due = new QHBoxLayout;
    due->addWidget(dueLabel);
    due->addWidget(vlPymntDueDt);
    due->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(due);
    layout->addLayout(buttons);

    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// An editor text that raises an Exception is turned into a null date, so callers test isValid()
// instead of catching.
QDate TfmInvoicePayDueMsg::DueDate()
{
    try {
        return vlPymntDueDt->Value();
    } catch (const Exception &) {
        return {};
    }
}
