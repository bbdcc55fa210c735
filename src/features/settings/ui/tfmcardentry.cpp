/*
 * Builds a modal form for one card entry on a shared OK/Cancel frame and wires its buttons to the
 * base dialog. It neither loads nor stores data, so whoever opens it fills and reads the public
 * controls.
 */
#include "features/settings/ui/tfmcardentry.h"

#include "features/settings/ui/entrydialogframe.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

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
    const EntryDialogFrame frame = EntryDialogFrame::Make(this, QStringLiteral("&OK"), QStringLiteral("btnOk"));
    btnOk = frame.ok;
    btnCancel = frame.cancel;
    QFormLayout *form = frame.form;
    form->addRow(QStringLiteral("Card Type"), cbCardType);
    form->addRow(QStringLiteral("Card Code"), edCardCode);
    form->addRow(QStringLiteral("Description"), edDescription);
    // The height comes from the size hint, so the rows have to be added first.
    resize(400, sizeHint().height());

    // Connected after the list is filled, because adding the first item already changes the
    // current index. These signals also fire when code sets a value, so a caller that fills the
    // fields with new values enables OK too.
    const auto changed = [this] { btnOk->setEnabled(true); };
    connect(cbCardType, &QComboBox::currentIndexChanged, btnOk, changed);
    for (QLineEdit *edit : {edCardCode, edDescription})
        connect(edit, &QLineEdit::textChanged, btnOk, changed);
    connect(btnOk, &QPushButton::clicked, this, &TfmCardEntry::OkClicked);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}
