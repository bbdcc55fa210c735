#include "features/settings/ui/tfmcardentry.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfmCardEntry::TfmCardEntry(QWidget *parent)
    : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmCardEntry"));
    setWindowTitle(QStringLiteral("Cards"));
    cbCardType = new QComboBox(this);
    cbCardType->setObjectName(QStringLiteral("cbCardType"));
    cbCardType->addItems({QStringLiteral("Credit Card"), QStringLiteral("Frequent Flyer"), QStringLiteral("Hotel Program"),
                          QStringLiteral("Car Program"), QStringLiteral("Cruise Program"), QStringLiteral("Other"),
                          QStringLiteral("Discount Card")});
    edCardCode = new QLineEdit(this);
    edCardCode->setObjectName(QStringLiteral("edCardCode"));
    edCardCode->setMaxLength(8);
    edDescription = new QLineEdit(this);
    edDescription->setObjectName(QStringLiteral("edDescription"));
    edDescription->setMaxLength(40);
    btnOk = new QPushButton(QStringLiteral("&OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnOk->setEnabled(false);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Card Type"), cbCardType);
    form->addRow(QStringLiteral("Card Code"), edCardCode);
    form->addRow(QStringLiteral("Description"), edDescription);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(400, sizeHint().height());

    const auto changed = [this] { btnOk->setEnabled(true); };
    connect(cbCardType, &QComboBox::currentIndexChanged, btnOk, changed);
    for (QLineEdit *edit : {edCardCode, edDescription})
        connect(edit, &QLineEdit::textChanged, btnOk, changed);
    connect(btnOk, &QPushButton::clicked, this, &TfmCardEntry::OkClicked);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}
