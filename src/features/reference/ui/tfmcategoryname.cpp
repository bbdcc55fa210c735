/*
 * Edits the name, format, length and inactive flag of one category and decides whether OK may
 * close the dialog. Prepare fills the controls, showEvent then takes the shown state as the
 * unchanged starting point, and Validate checks the result against it. Questions about rules and
 * linked categories go to the caller through the hooks. Nothing is saved here: the caller reads
 * the values from the controls and accessors.
 */
#include "features/reference/ui/tfmcategoryname.h"

#include "data/formattabargs.h"
#include "features/reference/ui/categoryformattypes.h"
#include "ui/formbuilder.h"
#include "ui/messagepresenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {


} // namespace

TfmCategoryName::TfmCategoryName(QWidget *parent, Hooks hooks)
    : TfmKSBase(parent, true)
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("fmCategoryName"));
    lblCategoryName = new QLabel(tr("Category Name"));
    edCatName = new QLineEdit;
    edCatName->setObjectName(QStringLiteral("edCatName"));
    edCatName->setMaxLength(20);
    lblCategoryName->setBuddy(edCatName);
    lblCategoryNoTitle = new QLabel(tr("Category No:"));
    lbCatNo = new QLabel(QStringLiteral("???"));
    lbCatNo->setObjectName(QStringLiteral("lbCatNo"));
    lblCategoryNoTitle->hide();
    lbCatNo->hide();
    lblFormatType = new QLabel(tr("Format Type"));
    cmbFormatType = CategoryFormatTypes::NewFormatList();
    lblFormatType->setBuddy(cmbFormatType);
    lblMaxLength = new QLabel(tr("Max Length"));
    edtMaxLength = CategoryFormatTypes::NewLengthBox();
    lblMaxLength->setBuddy(edtMaxLength);
    chInactive = Named(new QCheckBox(tr("Inactive")), "chInactive");
    btnOk = NamedButton(this, "btnOk", tr("OK"));
    btnOk->setDefault(true);
    btnCancel = NamedButton(this, "btnCancel", tr("Cancel"));

    auto *fields = new QGridLayout;
    fields->addWidget(lblCategoryNoTitle, 0, 0);
    fields->addWidget(lbCatNo, 0, 1);
    fields->addWidget(lblCategoryName, 1, 0);
    fields->addWidget(edCatName, 1, 1);
    fields->addWidget(lblFormatType, 2, 0);
    fields->addWidget(cmbFormatType, 2, 1);
    fields->addWidget(lblMaxLength, 3, 0);
    fields->addWidget(edtMaxLength, 3, 1);
    fields->addWidget(chInactive, 4, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(ButtonRow({btnOk, btnCancel}));
    // The fixed size constraint ties the window to its layout's size hint, so it shrinks or grows
    // when SetFormattingEnabled hides or shows the option rows.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    edCatName->setMinimumWidth(220);

    connect(edCatName, &QLineEdit::textEdited, this, [this] { SetChanged(true); });
    connect(cmbFormatType, &QComboBox::activated, this, [this] { SetChanged(true); });
    // Unlike the other three signals, valueChanged also fires when code sets the value, so Prepare
    // can enable OK through it. The SetChanged(false) in showEvent undoes that.
    connect(edtMaxLength, &QSpinBox::valueChanged, this, [this] { SetChanged(true); });
    connect(chInactive, &QCheckBox::clicked, this, [this] { SetChanged(true); });
    connect(btnOk, &QPushButton::clicked, this, &TfmCategoryName::OkClicked);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    SetFormattingEnabled(false);
    SetChanged(false);
}

TfmCategoryName::~TfmCategoryName() = default;

void TfmCategoryName::SetCatNo(int CatNo)
{
    FCatNo = CatNo;
    lbCatNo->setText(CatNo < 0 ? QStringLiteral("???") : QString::number(CatNo));
}

void TfmCategoryName::SetFormattingEnabled(bool Enabled)
{
    FFormattingEnabled = Enabled;
    // The Inactive box belongs to the formatting options and disappears with them.
    for (QWidget *option : std::initializer_list<QWidget *>{lblFormatType, cmbFormatType, edtMaxLength, lblMaxLength,
                                                            chInactive})
        option->setVisible(Enabled);
    adjustSize();
}

void TfmCategoryName::SetChanged(bool Changed)
{
    FChanged = Changed;
    btnOk->setEnabled(Changed);
}

int TfmCategoryName::FormatType() const
{
    return CategoryFormatTypes::Selected(cmbFormatType);
}

void TfmCategoryName::Prepare(int pCatNo, bool pIsNew, bool pInactive, bool pFormattingEnabled,
                              const QString &CatName, int pFormatType, int pMaxLen)
{
    setWindowTitle(tr("More Fields Category"));
    if (pIsNew) {
        SetCatNo(-1);
        // A new category starts at the first format in the list; pFormatType is ignored.
        cmbFormatType->setCurrentIndex(0);
    } else {
        SetCatNo(pCatNo);
        CategoryFormatTypes::Select(cmbFormatType, pFormatType);
    }
    SetFormattingEnabled(pFormattingEnabled);
    edCatName->setText(CatName);
    cmbFormatType->setEnabled(pIsNew);
    // A new category is never shown as inactive, whatever pInactive says.
    chInactive->setChecked(pInactive && !pIsNew);
    chInactive->setEnabled(!pIsNew);
    const int length = pMaxLen == 0 ? CategoryFormatTypes::FullLength : pMaxLen;
    edtMaxLength->setValue(length);
    // For an existing category only a length between 1 and one below the full length can be
    // edited. A stored 30 stays open; a stored 0 becomes the full length above and is locked.
    edtMaxLength->setEnabled(pIsNew || (length > 0 && length < CategoryFormatTypes::FullLength));
    // The agreement counts for one filling of the dialog, so a reused dialog asks again.
    m_rulesRemovalAgreed = false;
}

void TfmCategoryName::showEvent(QShowEvent *event)
{
    TfmKSBase::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Going on would take a half-edited length as the old one and disable OK.
    if (event->spontaneous())
        return;
    // The length as first shown is the lower limit that checkFormatting applies, so Prepare has to
    // run before the dialog is shown.
    FOldMaxLen = edtMaxLength->value();
    SetChanged(false);
    // The buttons come first in the focus chain and OK starts disabled: the name is what is typed.
    edCatName->setFocus(Qt::OtherFocusReason);
}

// Runs up to two questions in order, first the profile rules and then the res card link;
// cancelling either keeps the dialog open. A category that isn't being made inactive passes at
// once.
bool TfmCategoryName::inactivationAllowed()
{
    if (!chInactive->isChecked())
        return true;
    MessagePresenter &messages = MessagePresenter::instance();
    // Once given, the agreement is remembered, so a later OK after some other refusal doesn't
    // repeat the question.
    if (!m_rulesRemovalAgreed && m_hooks.hasProfileRules && m_hooks.hasProfileRules(FCatNo)) {
        if (!messages.askOkCancel(this, tr("This More Field is currently set to Required or Optional for one or "
                                           "more profile types. Once you set it to Inactive status, this will no "
                                           "longer be the case. Continue?")))
            return false;
        m_rulesRemovalAgreed = true;
    }
    // A negative number means a new category, to which no link is looked up.
    if (FCatNo < 0 || !m_hooks.linkedResCardCategory)
        return true;
    const int linked = m_hooks.linkedResCardCategory(FCatNo);
    if (linked <= 0)
        return true;
    if (!messages.askOkCancel(
            this, FormatTabArgs(tr("This Profile More Field has been linked to Res Card More Field (%1). You must "
                                   "remove the link before you make this More Field inactive. Click OK to go to the "
                                   "Res Card More Field to modify it."),
                                QString::number(linked))))
        return false;
    if (m_hooks.editResCardCategory)
        m_hooks.editResCardCategory(linked);
    // The hook is asked again because the user may have closed the other dialog without removing
    // the link; only an answer of 0 or less lets the category become inactive.
    return m_hooks.linkedResCardCategory(FCatNo) <= 0;
}

// Returns no result, so Validate can learn of a refusal only if ValidateError leaves by an
// exception.
void TfmCategoryName::checkFormatting()
{
    if (cmbFormatType->currentIndex() < 0)
        ValidateError(tr("Please select a Format Type"), cmbFormatType);
    // A locked length can't have been changed by the user, so the limits below are skipped.
    if (!edtMaxLength->isEnabled())
        return;
    const int length = edtMaxLength->value();
    if (length < 0)
        ValidateError(tr("Max Length cannot be negative"), edtMaxLength);
    // With an old length of 30, 20 is refused and 40 passes. 0 passes too, since Prepare reads it
    // as the full length. New categories have no earlier value to respect.
    if (FCatNo >= 0 && length != 0 && length < FOldMaxLen)
        ValidateError(tr("Max Length cannot be less than the previous value."), edtMaxLength);
    const int linkedMax = m_hooks.linkedResCardMaxLength ? m_hooks.linkedResCardMaxLength(FCatNo) : 0;
    // A limit of 0 means no linked category restricts the length. With a limit of 25, 25 passes
    // and 26 is refused.
    if (linkedMax > 0 && length > linkedMax) {
        ValidateError(tr("Max Length cannot be greater than the Max Length of the linked Res Card More Field "
                         "Categories."),
                      edtMaxLength);
    }
}

bool TfmCategoryName::Validate()
{
    // The inactive questions come before the field checks, so a removed link or a given agreement
    // stands even if the length is then refused.
    if (!inactivationAllowed())
        return false;
    if (FFormattingEnabled)
        checkFormatting();
    return true;
}
