/*
 * Asks for a marketing code's category, text and partner ID and leaves storing them to the caller.
 * The caller loads the categories first, fills the fields if a code exists already, runs the
 * dialog and reads the fields and GetCatNo after acceptance. OK follows FChanged, so it stays
 * disabled until the user edits something.
 */
#include "features/reference/ui/tfmmarkitem.h"

#include "features/reference/model/tmarketinglist.h"
#include "ui/formbuilder.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TfmMarkItem::TfmMarkItem(QWidget *parent)
    : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmMarkItem"));
    setWindowTitle(tr("Marketing Code"));
    // The widgets start without a parent; the layout installed on the dialog adopts them, and the
    // dialog then deletes them.
    cbNumber = new QComboBox;
    cbNumber->setObjectName(QStringLiteral("cbNumber"));
    edItem = new QLineEdit;
    edItem->setObjectName(QStringLiteral("edItem"));
    edItem->setMaxLength(80);
    edItem->setMinimumWidth(300);
    edMCode = new QLineEdit;
    edMCode->setObjectName(QStringLiteral("edMCode"));
    edMCode->setMaxLength(5);
    btnOk = new QPushButton(tr("OK"));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(tr("Cancel"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *fields = new QFormLayout;
    fields->addRow(tr("Category"), cbNumber);
    fields->addRow(tr("Marketing Code"), edItem);
    fields->addRow(tr("Marketing Partner's ID (if applicable)"), edMCode);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(ButtonRow({btnOk, btnCancel}));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // activated and textEdited report user actions only, so a caller that fills the fields does
    // not mark the dialog as changed.
    connect(cbNumber, &QComboBox::activated, this, [this] { SetChanged(true); });
    connect(edItem, &QLineEdit::textEdited, this, [this] { SetChanged(true); });
    connect(edMCode, &QLineEdit::textEdited, this, [this](const QString &text) {
        // The partner's IDs are upper case, whatever is typed.
        const int cursor = edMCode->cursorPosition();
        edMCode->setText(text.toUpper());
        edMCode->setCursorPosition(cursor);
        SetChanged(true);
    });
    connect(btnOk, &QPushButton::clicked, this, &TfmMarkItem::OkClicked);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    SetChanged(false);
}

TfmMarkItem::~TfmMarkItem() = default;

void TfmMarkItem::LoadMarketingCategories(const TMarkCatList &categories)
{
    cbNumber->clear();
    for (int i = 0; i < categories.Count(); ++i)
        cbNumber->addItem(categories.CatNames(i), categories.CatNos(i));
    cbNumber->setCurrentIndex(cbNumber->count() > 0 ? 0 : -1);
}

qint64 TfmMarkItem::GetCatNo() const
{
    // With nothing selected the result is -1.
    return cbNumber->currentIndex() < 0 ? -1 : cbNumber->currentData().toLongLong();
}

void TfmMarkItem::SetChanged(bool Changed)
{
    FChanged = Changed;
    btnOk->setEnabled(Changed);
}

void TfmMarkItem::showEvent(QShowEvent *event)
{
    TfmKSBase::showEvent(event);
    // Showing the dialog starts it as unchanged, but a restore by the window system must not
    // disable OK after the user has typed.
    if (!event->spontaneous())
        SetChanged(false);
}
