/*
 * Lets the user enter one meal type and meal code, and refuses to close on a blank type unless
 * Cancel was pressed. The two edits hold the values; nothing here loads or saves them.
 */
#include "features/settings/ui/tfmairmealentry.h"

#include "features/settings/ui/entrydialogframe.h"

#include "ui/messagepresenter.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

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
    const EntryDialogFrame frame = EntryDialogFrame::Make(this, QStringLiteral("&OK"), QStringLiteral("btnOk"));
    btnOk = frame.ok;
    btnCancel = frame.cancel;
    QFormLayout *form = frame.form;
    form->addRow(QStringLiteral("Meal Type"), edMealType);
    form->addRow(QStringLiteral("Meal Code"), edMealCode);
    resize(380, sizeHint().height());

    // textChanged also fires when code sets the text, so filling the edits after construction
    // enables OK too.
    for (QLineEdit *edit : {edMealType, edMealCode})
        connect(edit, &QLineEdit::textChanged, btnOk, [this] { btnOk->setEnabled(true); });
    connect(btnOk, &QPushButton::clicked, this, &TfmAirMealEntry::OkClicked);
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        // Cancel always closes.
        m_cancelled = true;
        // The flag has to be set first: a FormCloseQuery() during closing must find it true, or a
        // blank type would keep the window open.
        reject();
    });
}

bool TfmAirMealEntry::Validate()
{
    // Trimming is for the test only: three spaces are refused, while a name with a leading space
    // passes and keeps it.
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
