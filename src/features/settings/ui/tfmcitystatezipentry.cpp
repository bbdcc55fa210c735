#include "features/settings/ui/tfmcitystatezipentry.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfmCityStateZipEntry::TfmCityStateZipEntry(QWidget *parent)
    : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmCityStateZipEntry"));
    setWindowTitle(QStringLiteral("City/State/Zip"));
    const auto edit = [this](const char *name, int maxLength) {
        auto *made = new QLineEdit(this);
        made->setObjectName(QString::fromLatin1(name));
        made->setMaxLength(maxLength);
        return made;
    };
    edCity = edit("edCity", 80);
    edState = edit("edState", 30);
    edZip = edit("edZip", 12);
    edCountry = edit("edCountry", 80);
    btnOkay = new QPushButton(QStringLiteral("&Ok"), this);
    btnOkay->setObjectName(QStringLiteral("btnOkay"));
    btnOkay->setDefault(true);
    btnOkay->setEnabled(false);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("City"), edCity);
    form->addRow(QStringLiteral("State"), edState);
    form->addRow(QStringLiteral("Zip Code"), edZip);
    form->addRow(QStringLiteral("Country"), edCountry);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOkay);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(400, sizeHint().height());

    for (QLineEdit *field : {edCity, edState, edZip, edCountry})
        connect(field, &QLineEdit::textChanged, btnOkay, [this] { btnOkay->setEnabled(true); });
    // The state is kept in capitals, as typed.
    connect(edState, &QLineEdit::textEdited, edState, [this](const QString &text) {
        if (text == text.toUpper())
            return;
        const int cursor = edState->cursorPosition();
        edState->setText(text.toUpper());
        edState->setCursorPosition(cursor);
    });
    connect(btnOkay, &QPushButton::clicked, this, &TfmCityStateZipEntry::OkClicked);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}
