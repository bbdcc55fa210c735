/*
 * Builds a modal form for one address locality on a shared OK/Cancel frame, corrects the state to
 * capitals while the user types and wires the buttons to the base dialog. Values pass in and out
 * through the public edits.
 */
#include "features/settings/ui/tfmcitystatezipentry.h"

#include "features/settings/ui/entrydialogframe.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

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
    const EntryDialogFrame frame = EntryDialogFrame::Make(this, QStringLiteral("&Ok"), QStringLiteral("btnOkay"));
    btnOkay = frame.ok;
    btnCancel = frame.cancel;
    QFormLayout *form = frame.form;
    form->addRow(QStringLiteral("City"), edCity);
    form->addRow(QStringLiteral("State"), edState);
    form->addRow(QStringLiteral("Zip Code"), edZip);
    form->addRow(QStringLiteral("Country"), edCountry);
    resize(400, sizeHint().height());

    // textChanged also fires when code sets a different text, so filling the fields from outside
    // enables OK as well.
    for (QLineEdit *field : {edCity, edState, edZip, edCountry})
        connect(field, &QLineEdit::textChanged, btnOkay, [this] { btnOkay->setEnabled(true); });
    // The state is kept in capitals, as typed.
    connect(edState, &QLineEdit::textEdited, edState, [this](const QString &text) {
        // Stops here when nothing needs changing, for example when the user types a digit or a
        // capital.
        if (text == text.toUpper())
            return;
        // setText puts the cursor at the end, so an edit in the middle of the text needs its
        // position back. It emits textChanged but not textEdited, so this handler is not entered
        // again.
        const int cursor = edState->cursorPosition();
        edState->setText(text.toUpper());
        edState->setCursorPosition(cursor);
    });
    connect(btnOkay, &QPushButton::clicked, this, &TfmCityStateZipEntry::OkClicked);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}
