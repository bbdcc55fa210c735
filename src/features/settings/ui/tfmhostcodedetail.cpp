/*
 * Builds the two-field host code dialog and keeps its OK button in step with the user's typing.
 * The owner calls ShowRow before exec and reads eCode and eDesc after acceptance; nothing is
 * stored here.
 */
#include "features/settings/ui/tfmhostcodedetail.h"

#include "features/settings/ui/entrydialogframe.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TfmHostCodeDetail::TfmHostCodeDetail(QWidget *parent)
    : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmHostCodeDetail"));
    setWindowTitle(tr("Host Code"));
    eCode = new QLineEdit(this);
    eCode->setObjectName(QStringLiteral("eCode"));
    eCode->setMaxLength(10);
    eDesc = new QLineEdit(this);
    eDesc->setObjectName(QStringLiteral("eDesc"));
    eDesc->setMaxLength(128);
    const EntryDialogFrame frame = EntryDialogFrame::Make(this, tr("OK"), QStringLiteral("bOK"));
    bOK = frame.ok;
    bCancel = frame.cancel;
    bCancel->setObjectName(QStringLiteral("bCancel"));
    bCancel->setText(tr("Cancel"));
    frame.form->addRow(tr("Code"), eCode);
    frame.form->addRow(tr("Description"), eDesc);
    resize(420, sizeHint().height());

    // The code is kept in capitals, as typed.
    connect(eCode, &QLineEdit::textEdited, eCode, [this](const QString &text) {
        if (text == text.toUpper())
            return;
        // setText moves the cursor to the end, so its place is put back: typing "b" into "AC"
        // gives "AbC" with the cursor at 2, and "ABC" keeps it there. setText does not emit
        // textEdited, so this handler is not re-entered.
        const int cursor = eCode->cursorPosition();
        eCode->setText(text.toUpper());
        eCode->setCursorPosition(cursor);
    });
    for (QLineEdit *edit : {eCode, eDesc})
        connect(edit, &QLineEdit::textEdited, bOK, [this] { bOK->setEnabled(true); });
    connect(bOK, &QPushButton::clicked, this, &TfmHostCodeDetail::OkClicked);
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmHostCodeDetail::ShowRow(const QString &code, const QString &description)
{
    eCode->setText(code);
    eDesc->setText(description);
    // The setText calls above do not emit textEdited, so filling the fields cannot enable OK
    // again.
    bOK->setEnabled(false);
    eCode->setFocus();
}
