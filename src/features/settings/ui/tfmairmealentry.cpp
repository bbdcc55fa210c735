#include "features/settings/ui/tfmairmealentry.h"

#include "ui/messagepresenter.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfmAirMealEntry::TfmAirMealEntry(QWidget *parent)
    : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmAirMealEntry"));
    setWindowTitle(QStringLiteral("Air Meal Type"));
    edMealType = new QLineEdit(this);
    edMealType->setObjectName(QStringLiteral("edMealType"));
    edMealType->setMaxLength(60);
    edMealCode = new QLineEdit(this);
    edMealCode->setObjectName(QStringLiteral("edMealCode"));
    edMealCode->setMaxLength(8);
    btnOk = new QPushButton(QStringLiteral("&OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnOk->setEnabled(false);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Meal Type"), edMealType);
    form->addRow(QStringLiteral("Meal Code"), edMealCode);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(380, sizeHint().height());

    for (QLineEdit *edit : {edMealType, edMealCode})
        connect(edit, &QLineEdit::textChanged, btnOk, [this] { btnOk->setEnabled(true); });
    connect(btnOk, &QPushButton::clicked, this, &TfmAirMealEntry::OkClicked);
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        // Cancel always closes.
        m_cancelled = true;
        reject();
    });
}

bool TfmAirMealEntry::Validate()
{
    if (edMealType->text().trimmed().isEmpty()) {
        MessagePresenter::instance().showError(this, QStringLiteral("Meal Type cannot be blank."));
        edMealType->setFocus();
        return false;
    }
    return true;
}

bool TfmAirMealEntry::FormCloseQuery()
{
    // The close box closes only what OK would accept.
    return m_cancelled || Validate();
}
