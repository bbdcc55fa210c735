/*
 * Builds and runs a modal-style form for one res card category record: loaded by Prepare,
 * baselined when shown, checked by Validate and written to a dataset row by AssignFieldValues.
 * Prepare has to run before the dialog is shown, because showEvent takes the loaded length and
 * format as the old values that later checks compare against. Choosing a profile link drives the
 * format list and a moving minimum length, which the length box's change handler enforces. Whether
 * the record counts as new is read back from the category number label, so that label is state as
 * well as display.
 */
#include "features/reference/ui/tfmrescardcategoryname.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/formattabargs.h"
#include "features/reference/model/referencecolumns.h"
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

namespace ResCardCatCols = ReferenceTables::RescardMoreFieldCatCols;

namespace {


void fillList(QComboBox *list, const LookupList &entries)
{
    // Emptying first lets Prepare run again on the same dialog without doubling the entries; each
    // entry's number travels as item data and is what the selection helpers read.
    list->clear();
    for (const LookupList::Item &entry : entries)
        list->addItem(entry.text, entry.object);
}

int selectedNumber(const QComboBox *list)
{
    // No selection gives 0, the same answer as the blank entry, so callers need only test for a
    // number below 1.
    return list->currentIndex() < 0 ? 0 : list->currentData().toInt();
}

/// Selects the entry carrying `number`, or the first (blank) entry for a number below 1 or one not listed.
void selectNumber(QComboBox *list, int number)
{
    const int index = number < 1 ? -1 : list->findData(number);
    list->setCurrentIndex(index < 0 ? 0 : index);
}

} // namespace

// The labels and editors are created without a parent; they become children of the dialog when the
// grid is added to its top-level layout.
TfmRescardCategoryName::TfmRescardCategoryName(QWidget *parent, Hooks hooks)
    : TfmKSBase(parent, true)
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("fmRescardCategoryName"));
    auto *lblCategoryNameTitle = new QLabel(tr("Category Name"));
    auto *lblCategoryNo = new QLabel(tr("Category No:"));
    lbCatNo = new QLabel(QStringLiteral("???"));
    lbCatNo->setObjectName(QStringLiteral("lbCatNo"));
    edCatName = new QLineEdit;
    edCatName->setObjectName(QStringLiteral("edCatName"));
    edCatName->setMaxLength(20);
    edCatName->setMinimumWidth(220);
    lblCategoryNameTitle->setBuddy(edCatName);
    lblProfLink = new QLabel(tr("Profile More Field Link"));
    cbProfLink = new QComboBox;
    cbProfLink->setObjectName(QStringLiteral("cbProfLink"));
    lblProfLink->setBuddy(cbProfLink);
    lblUdid = new QLabel(tr("UDID No."));
    cbUdid = new QComboBox;
    cbUdid->setObjectName(QStringLiteral("cbUdid"));
    cbUdid->setMaxVisibleItems(20);
    lblUdid->setBuddy(cbUdid);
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
    int row = 0;
    fields->addWidget(lblCategoryNo, row, 0);
    fields->addWidget(lbCatNo, row++, 1);
    fields->addWidget(lblCategoryNameTitle, row, 0);
    fields->addWidget(edCatName, row++, 1);
    fields->addWidget(lblProfLink, row, 0);
    fields->addWidget(cbProfLink, row++, 1);
    fields->addWidget(lblUdid, row, 0);
    fields->addWidget(cbUdid, row++, 1);
    fields->addWidget(lblFormatType, row, 0);
    fields->addWidget(cmbFormatType, row++, 1);
    fields->addWidget(lblMaxLength, row, 0);
    fields->addWidget(edtMaxLength, row++, 1);
    fields->addWidget(chInactive, row, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(ButtonRow({btnOk, btnCancel}));
    // The dialog keeps to its size hint, so it cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // textEdited, activated and clicked follow user action, so filling the form from code does not
    // trigger them. The spin box's valueChanged also fires for setValue, which is why its handler
    // has to cope with values set by Prepare and by a link change.
    connect(edCatName, &QLineEdit::textEdited, this, [this] { SetChanged(true); });
    connect(cbProfLink, &QComboBox::activated, this, &TfmRescardCategoryName::cbProfLinkChange);
    connect(cbUdid, &QComboBox::activated, this, [this] { SetChanged(true); });
    connect(cmbFormatType, &QComboBox::activated, this, [this] { SetChanged(true); });
    connect(edtMaxLength, &QSpinBox::valueChanged, this, &TfmRescardCategoryName::edtMaxLengthChange);
    connect(chInactive, &QCheckBox::clicked, this, [this] { SetChanged(true); });
    connect(btnOk, &QPushButton::clicked, this, &TfmRescardCategoryName::OkClicked);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    SetChanged(false);
}

TfmRescardCategoryName::~TfmRescardCategoryName() = default;

// Keeps the flag and the OK button in step; setting FChanged alone would leave OK in the wrong
// state.
void TfmRescardCategoryName::SetChanged(bool Changed)
{
    FChanged = Changed;
    btnOk->setEnabled(Changed);
}

int TfmRescardCategoryName::CatNo() const
{
    bool ok = false;
    const int number = lbCatNo->text().toInt(&ok);
    return ok ? number : -1;
}

int TfmRescardCategoryName::ProfileLink() const
{
    return selectedNumber(cbProfLink);
}

int TfmRescardCategoryName::UdidNo() const
{
    return selectedNumber(cbUdid);
}

int TfmRescardCategoryName::FormatType() const
{
    return CategoryFormatTypes::Selected(cmbFormatType);
}

void TfmRescardCategoryName::Prepare(bool pIsNew, bool pInactive, const LookupList &pMoreFieldCatList,
                                     const LookupList &pUdidList, const LookupList &pResMFCatUdidNoList,
                                     int pResMFCatNo, int pProfMFCatNo, int pUDIDNo, int pFormatType, int pMaxLen,
                                     const QString &pCatName)
{
    setWindowTitle(tr("Res Card More Fields Category"));
    fillList(cbProfLink, pMoreFieldCatList);
    fillList(cbUdid, pUdidList);
    FUdidList = pResMFCatUdidNoList;
    // A new category starts active and its box stays disabled, so the inactivation checks only
    // matter for existing ones.
    chInactive->setChecked(pInactive && !pIsNew);
    chInactive->setEnabled(!pIsNew);
    // IsNew() depends on this text and not on pIsNew, so a caller passing pIsNew as true must also
    // pass a category number below 1.
    lbCatNo->setText(pResMFCatNo < 1 ? QStringLiteral("???") : QString::number(pResMFCatNo));
    edCatName->setText(pCatName);
    selectNumber(cbProfLink, pProfMFCatNo);
    cmbFormatType->setEnabled(pIsNew);
    lblFormatType->setEnabled(pIsNew);
    if (pIsNew)
        cmbFormatType->setCurrentIndex(0);
    else
        CategoryFormatTypes::Select(cmbFormatType, pFormatType);
    // Lowered before the value is set, since setValue runs edtMaxLengthChange and a minimum left
    // from an earlier use could reject the loaded length with an error message.
    m_minLength = 1;
    const int length = pMaxLen == 0 ? CategoryFormatTypes::FullLength : pMaxLen;
    edtMaxLength->setValue(length);
    // An existing category's length can only grow, so the box opens only if there is room: a
    // stored 30 is editable, while 0 or 80 already means full length.
    edtMaxLength->setEnabled(pIsNew || (pMaxLen > 0 && pMaxLen < CategoryFormatTypes::FullLength));
    selectNumber(cbUdid, pUDIDNo);
    // Consent belongs to one loaded category and must not carry over to the next one prepared.
    m_ruleRemovalAgreed = false;
}

// Besides answering the length, this changes the format list, even while that list is disabled.
// For an existing category that change is what lets Validate notice a link with a different
// format.
int TfmRescardCategoryName::LinkedProfileMaxLen(int profCatNo)
{
    ProfileCategory category;
    if (!m_hooks.profileCategory || !m_hooks.profileCategory(profCatNo, category))
        return CategoryFormatTypes::FullLength;
    CategoryFormatTypes::Select(cmbFormatType, category.formatType);
    return category.maxLength == 0 ? CategoryFormatTypes::FullLength : category.maxLength;
}

// Used while choosing an error message, where changing the selected format would be an unwanted
// side effect.
int TfmRescardCategoryName::LinkedProfileLength(int profCatNo) const
{
    ProfileCategory category;
    if (!m_hooks.profileCategory || !m_hooks.profileCategory(profCatNo, category) || category.maxLength == 0)
        return CategoryFormatTypes::FullLength;
    return category.maxLength;
}

void TfmRescardCategoryName::showEvent(QShowEvent *event)
{
    TfmKSBase::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window; taking them as a fresh start would replace the old values and disable OK despite
    // pending edits.
    if (event->spontaneous())
        return;
    FOldMaxLen = edtMaxLength->value();
    FOldFormat = cmbFormatType->currentIndex();
    if (!IsNew())
        m_minLength = edtMaxLength->value();
    else if (ProfileLink() > 0)
        m_minLength = LinkedProfileMaxLen(ProfileLink());
    // Comes last because filling the length box, in Prepare or before, may already have marked the
    // form as changed.
    SetChanged(false);
}

void TfmRescardCategoryName::cbProfLinkChange()
{
    SetChanged(true);
    const int link = ProfileLink();
    // The format can be chosen only for a new category without a link; a link dictates it and an
    // existing category keeps its own.
    const bool formatFree = cbProfLink->isEnabled() && link <= 0 && IsNew();
    lblFormatType->setEnabled(formatFree);
    cmbFormatType->setEnabled(formatFree);
    int target = edtMaxLength->maximum();
    int minimum = IsNew() ? 1 : FOldMaxLen;
    if (link > 0) {
        target = LinkedProfileMaxLen(link);
        // An existing category must satisfy both its own old length and the profile's. With an old
        // length of 30, a link of 20 gives minimum and target 30, and a link of 50 gives 50 for
        // both.
        minimum = IsNew() ? target : std::max(target, FOldMaxLen);
        target = std::max(target, minimum);
    }
    edtMaxLength->setValue(edtMaxLength->maximum());
    // Replaced before the target is set: on a new category, moving from a link of 50 to one of 20
    // would otherwise have 20 rejected against the old minimum of 50.
    m_minLength = minimum;
    edtMaxLength->setValue(target);
    // With a link whose minimum already equals the box's maximum there is nothing left to choose,
    // so the box is locked.
    edtMaxLength->setEnabled(link <= 0 || minimum < edtMaxLength->maximum());
}

void TfmRescardCategoryName::edtMaxLengthChange(int length)
{
    if (length < m_minLength) {
        const int link = ProfileLink();
        // Picks the limit that was really hit. An existing length of 30 linked to a profile length
        // of 20 blames the previous value; linked to 50, it blames the profile category.
        const bool belowOwn = link <= 0 || (!IsNew() && FOldMaxLen > LinkedProfileLength(link));
        MessagePresenter::instance().showError(
            this, belowOwn ? tr("Max Length cannot be less than the previous value.")
                           : tr("Res Card More Field Max Length cannot be less than the linked Profile More Field "
                                "Max Length."));
        // Calls this handler again with the minimum itself, which passes the test, so the
        // recursion ends after one level.
        edtMaxLength->setValue(m_minLength);
    }
    SetChanged(true);
}

bool TfmRescardCategoryName::inactivationAllowed()
{
    if (!chInactive->isChecked())
        return true;
    MessagePresenter &messages = MessagePresenter::instance();
    if (!m_ruleRemovalAgreed && m_hooks.hasResCardRule && m_hooks.hasResCardRule(CatNo())) {
        if (!messages.askOkCancel(this, tr("This More Field is currently set to Required or Optional. Once you set "
                                           "it to Inactive status, this will no longer be the case. Continue?")))
            return false;
        // Remembered so that a refusal further down, followed by another OK, does not ask the same
        // question twice.
        m_ruleRemovalAgreed = true;
    }
    if (UdidNo() > 0) {
        messages.showInformation(this, tr("This More Field is mapped to a UDID. You must remove the UDID Number "
                                          "from this More Field before inactivating it."));
        cbUdid->setFocus();
        return false;
    }
    if (!IsNew() && ProfileLink() > 0) {
        messages.showInformation(
            this, FormatTabArgs(tr("This Res Card More Field has been linked to Profile More Field (%1). You must "
                                   "remove the link before you make this More Field inactive."),
                                QString::number(ProfileLink())));
        cbProfLink->setFocus();
        return false;
    }
    return true;
}

bool TfmRescardCategoryName::Validate()
{
    if (!inactivationAllowed())
        return false;
    const int udid = UdidNo();
    if (udid > 0) {
        // The category's own entry is skipped, so category 12 may keep its UDID number while
        // category 7 cannot take it. A new category compares as "-1".
        const QString own = QString::number(CatNo());
        for (const LookupList::Item &use : FUdidList) {
            if (use.object == udid && use.text != own)
                ValidateError(tr("UDID number is already assigned to a More Field Category."), cbUdid);
        }
    }
    if (cmbFormatType->currentIndex() < 0)
        ValidateError(tr("Please select a Format Type"), cmbFormatType);
    const int length = edtMaxLength->value();
    if (length < 0)
        ValidateError(tr("Max Length cannot be negative"), edtMaxLength);
    if (!IsNew() && length != 0 && length < FOldMaxLen)
        ValidateError(tr("Max Length cannot be less than the previous value."), edtMaxLength);
    // The format list is locked for existing categories, so a difference here comes from the
    // chosen link; that is why the error points at the link list.
    if (!IsNew() && cmbFormatType->currentIndex() != FOldFormat)
        ValidateError(tr("Profile More Field Link Format Type must be the same as the previous value."), cbProfLink);
    return true;
}

void TfmRescardCategoryName::AssignFieldValues(DataSet &rows) const
{
    rows.fieldByName(ResCardCatCols::CATEGORY).setAsString(edCatName->text());
    Field &link = rows.fieldByName(ResCardCatCols::PROFMOREFIELDCAT_LINKNO);
    // No link is stored as null, not as 0; the UDID number below is treated the same way.
    if (ProfileLink() < 1)
        link.clear();
    else
        link.setAsInteger(ProfileLink());
    Field &udid = rows.fieldByName(ResCardCatCols::UDIDNO);
    if (UdidNo() < 1)
        udid.clear();
    else
        udid.setAsInteger(UdidNo());
    rows.fieldByName(ResCardCatCols::FORMATTYPE).setAsInteger(FormatType());
    const int length = edtMaxLength->value();
    // Full length, or a locked box, is stored as 0, which Prepare turns back into 80; an editable
    // 30 is stored as 30.
    rows.fieldByName(ResCardCatCols::MAXLENGTH).setAsInteger(edtMaxLength->isEnabled() && length != CategoryFormatTypes::FullLength ? length : 0);
    // The column holds the opposite of the check box: ticked Inactive writes "N".
    rows.fieldByName(ResCardCatCols::ISACTIVE).setAsString(chInactive->isChecked() ? QStringLiteral("N") : QStringLiteral("Y"));
}
