/*
 * Lets the user rename one travel type and pick its category, leaving the storing to the caller.
 * ShowType fills the controls and must run before the dialog is used, because it also records the
 * name that nameLeft puts back. The caller then reads the name from edTravelType and the category
 * through Category.
 */
#include "features/settings/ui/tfmtraveltypedetail.h"

#include "features/settings/ui/entrydialogframe.h"
#include "ui/messagepresenter.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfmTravelTypeDetail::TfmTravelTypeDetail(QWidget *parent)
    : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmTravelTypeDetail"));
    setWindowTitle(tr("Travel Type"));
    lTravTypeNo = new QLabel(this);
    lTravTypeNo->setObjectName(QStringLiteral("lTravTypeNo"));
    edTravelType = new QLineEdit(this);
    edTravelType->setObjectName(QStringLiteral("edTravelType"));
    edTravelType->setMaxLength(40);
    cbTravelCat = new QComboBox(this);
    cbTravelCat->setObjectName(QStringLiteral("cbTravelCat"));
    const EntryDialogFrame frame = EntryDialogFrame::Make(this, tr("OK"), QStringLiteral("btnOK"));
    btnOK = frame.ok;
    btnCancel = frame.cancel;
    btnCancel->setText(tr("Cancel"));
    frame.form->addRow(lTravTypeNo);
    frame.form->addRow(tr("Travel Type"), edTravelType);
    frame.form->addRow(tr("Travel Category"), cbTravelCat);
    // Taken after the rows are added, so the height hint includes them.
    resize(400, sizeHint().height());

    // textEdited and activated come only from the user, so ShowType can fill the controls without
    // enabling OK. activated also fires when the same category is picked again.
    connect(edTravelType, &QLineEdit::textEdited, btnOK, [this] { btnOK->setEnabled(true); });
    connect(cbTravelCat, &QComboBox::activated, btnOK, [this] { btnOK->setEnabled(true); });
    connect(edTravelType, &QLineEdit::editingFinished, this, &TfmTravelTypeDetail::nameLeft);
    connect(btnOK, &QPushButton::clicked, this, &TfmTravelTypeDetail::OkClicked);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmTravelTypeDetail::ShowType(qint64 number, const QString &name, qint64 category,
                                   const NumberedTextList &categories)
{
    lTravTypeNo->setText(tr("Travel Type No.: ") + QString::number(number));
    cbTravelCat->clear();
    for (const NumberedText &each : categories)
        cbTravelCat->addItem(each.text, each.number);
    // findData gives -1 for an unknown category, which clears the selection; Category then returns
    // the caller's `unchanged` number instead of 0.
    cbTravelCat->setCurrentIndex(cbTravelCat->findData(category));
    m_shownName = name;
    edTravelType->setText(name);
    btnOK->setEnabled(false);
}

qint64 TfmTravelTypeDetail::Category(qint64 unchanged) const
{
    return cbTravelCat->currentIndex() < 0 ? unchanged : cbTravelCat->currentData().toLongLong();
}

// Runs when the edit is left or Enter is pressed, and again from Validate. A name of spaces counts
// as blank.
void TfmTravelTypeDetail::nameLeft()
{
    if (!edTravelType->text().trimmed().isEmpty())
        return;
    MessagePresenter::instance().showError(this, tr("Travel Type cannot be blank."));
    edTravelType->setText(m_shownName);
    edTravelType->setFocus();
}

bool TfmTravelTypeDetail::Validate()
{
    // A name cleared with the keyboard still on it is put back before OK writes.
    nameLeft();
    // After nameLeft this is false only when the name first shown was itself blank.
    return !edTravelType->text().trimmed().isEmpty();
}
