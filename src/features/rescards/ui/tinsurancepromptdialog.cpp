/*
 * Builds a modal-style question whose answer is the dialog's result: Accept ends it as Accepted,
 * Decline as Rejected. It stores nothing itself, so acting on the answer is left to the caller.
 */
#include "features/rescards/ui/tinsurancepromptdialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TInsurancePromptDialog::TInsurancePromptDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("InsurancePromptDialog"));
    setWindowTitle(tr("Insurance Prompt"));
    auto *image = new QLabel(this);
    image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    auto *text = new QLabel(tr("No Insurance Reservations exist for this trip. Accept or Decline Insurance."), this);
    text->setWordWrap(true);
    btnAccept = new QPushButton(tr("Accept"), this);
    btnAccept->setObjectName(QStringLiteral("btnAccept"));
    // The default button, so pressing Enter accepts the insurance.
    btnAccept->setDefault(true);
    btnDecline = new QPushButton(tr("Decline"), this);
    btnDecline->setObjectName(QStringLiteral("btnDecline"));

    auto *message = new QHBoxLayout;
    message->addWidget(image, 0, Qt::AlignTop);
    message->addWidget(text, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnAccept);
    buttons->addWidget(btnDecline);
    auto *main = new QVBoxLayout(this);
    main->addLayout(message);
    main->addLayout(buttons);

    connect(btnAccept, &QPushButton::clicked, this, &QDialog::accept);
    // Escape and closing the window reject a QDialog as well, so a caller cannot tell them from a
    // click on Decline.
    connect(btnDecline, &QPushButton::clicked, this, &QDialog::reject);
}
