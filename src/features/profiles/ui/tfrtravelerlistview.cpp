/*
 * Adds buttons and an optional filter group to a list frame and links it to the traveler window
 * that hosts it. The window is looked up through OwnerForm on every call, not stored, and the
 * calls passed on to it do nothing or return null or -1 when another window is the host. Derived
 * tabs pass the result of each record step through afterStep, which puts the window's cursor back
 * on its traveler.
 */
#include "features/profiles/ui/tfrtravelerlistview.h"

#include "features/profiles/client/parentrecordinfo.h"
#include "ui/listtabwidgets.h"
#include "features/profiles/ui/tfmtravelerdsp.h"
#include "util/lookupstring.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

TfrTravelerListView::TfrTravelerListView(QWidget *parent)
    : TfrListView(parent)
{
    btnAdd = new QPushButton(LookupString(QStringLiteral("ADD"), QStringLiteral("Add")), this);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnModify = new QPushButton(LookupString(QStringLiteral("TEXT_MODIFY"), QStringLiteral("Modify")), this);
    btnModify->setObjectName(QStringLiteral("btnModify"));
    btnDelete = new QPushButton(LookupString(QStringLiteral("DELETE"), QStringLiteral("Delete")), this);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    MakeListTabPanel(this, QString(), {btnAdd, btnModify, btnDelete});
    // Hidden until a tab fills it.
    rgFilter = MakeFilterChoices(this, LookupString(QStringLiteral("FILTERS"), QStringLiteral("Filters")), {}, 3,
                                 &rgFilterBox);
    rgFilterBox->setObjectName(QStringLiteral("rgFilter"));
    rgFilterBox->hide();
    // The move buttons start hidden, yet SetControlsReadOnly keeps their enabled state current, so
    // a tab that shows them needs no extra handling for read-only mode.
    btnUp->hide();
    btnDown->hide();
    connect(btnAdd, &QPushButton::clicked, this, [this] { AddRecord(); });
    connect(btnModify, &QPushButton::clicked, this, [this] { ModifyRecord(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { DeleteRecord(); });
    connect(rgFilter, &QButtonGroup::idClicked, this, [this] { RefreshFilter(); });
}

void TfrTravelerListView::SetFilterChoices(const QStringList &choices, int columns)
{
    auto *grid = rgFilterBox->layout();
    // buttons() returns a copy of the list, so removing entries does not disturb the loop.
    // Deleting a button also takes it out of the grid.
    for (QAbstractButton *button : rgFilter->buttons()) {
        rgFilter->removeButton(button);
        delete button;
    }
    // The button's id is the index of its choice, so rgFilter's checkedId() gives the position in
    // `choices`. Cells fill row by row: with 3 columns, choice 4 goes to row 1, column 1.
    // `columns` must not be 0, as it is the divisor.
    for (int i = 0; i < choices.size(); ++i) {
        auto *choice = new QRadioButton(choices.at(i), rgFilterBox);
        rgFilter->addButton(choice, i);
        static_cast<QGridLayout *>(grid)->addWidget(choice, i / columns, i % columns);
    }
    // Checking a button from code does not emit idClicked, so filling the group does not refresh
    // the filter; only a click does.
    if (!choices.isEmpty())
        rgFilter->button(0)->setChecked(true);
    rgFilterBox->setVisible(!choices.isEmpty());
}

// The cast gives null for any other kind of owner, and the methods below rely on that for their
// fallbacks.
TfmTravelerDSP *TfrTravelerListView::TravelerForm() const
{
    return qobject_cast<TfmTravelerDSP *>(OwnerForm());
}

TdmProfileClient *TfrTravelerListView::ProfileData() const
{
    TfmTravelerDSP *form = TravelerForm();
    return form ? form->ProfileData() : nullptr;
}

TdmTravelerClone *TfrTravelerListView::dmTravelerClone() const
{
    TfmTravelerDSP *form = TravelerForm();
    return form ? form->dmTravelerClone() : nullptr;
}

std::unique_ptr<TPassengerInfo> TfrTravelerListView::GetPassengerInfo() const
{
    TfmTravelerDSP *form = TravelerForm();
    return form ? form->GetCCPassInfoItem() : nullptr;
}

void TfrTravelerListView::DupeSearchCriteriaChanged()
{
    if (TfmTravelerDSP *form = TravelerForm())
        form->DupeSearchCriteraHasChanged();
}

void TfrTravelerListView::RefreshCommHeader()
{
    if (TfmTravelerDSP *form = TravelerForm())
        form->LoadCommHeader();
}

void TfrTravelerListView::RefreshExpireImage()
{
    if (TfmTravelerDSP *form = TravelerForm())
        form->UpdateExpireImage();
}

// Gives -1 when no traveler window hosts the frame, as does GetTravelerRecordNo.
qint64 TfrTravelerListView::GetParentRecordNo() const
{
    TfmTravelerDSP *form = TravelerForm();
    return form ? form->ParentRecordNo() : -1;
}

qint64 TfrTravelerListView::GetTravelerRecordNo() const
{
    TfmTravelerDSP *form = TravelerForm();
    return form ? form->RecordNo() : -1;
}

// The base class handles its own state and the button is set to match; the modify and delete
// versions work the same way.
void TfrTravelerListView::SetAddEnabled(bool value)
{
    TfrListView::SetAddEnabled(value);
    btnAdd->setEnabled(value);
}

void TfrTravelerListView::SetModifyEnabled(bool value)
{
    TfrListView::SetModifyEnabled(value);
    btnModify->setEnabled(value);
}

void TfrTravelerListView::SetDeleteEnabled(bool value)
{
    TfrListView::SetDeleteEnabled(value);
    btnDelete->setEnabled(value);
}

// A traveler window is accepted as the owner at once; other widgets are left to the base class's
// search.
QWidget *TfrTravelerListView::GetOwnerForm(QWidget *sender)
{
    if (qobject_cast<TfmTravelerDSP *>(sender))
        return sender;
    return TfrListView::GetOwnerForm(sender);
}

void TfrTravelerListView::SetControlsReadOnly(bool readOnly)
{
    TfrListView::SetControlsReadOnly(readOnly);
    SetModifyCaption(readOnly);
    // The text is copied after SetModifyCaption has run, so the button and the menu item read the
    // same in both modes.
    btnModify->setText(miModify->text());
    btnUp->setEnabled(!readOnly);
    btnDown->setEnabled(!readOnly);
}

void TfrTravelerListView::scrollToTraveler()
{
    if (TfmTravelerDSP *form = TravelerForm())
        form->ScrollToTravelerRecord();
}

void TfrTravelerListView::BeforeRefreshFilter()
{
    TfrListView::BeforeRefreshFilter();
    scrollToTraveler();
}

// The step itself runs while the argument is evaluated, so by the time this body starts it is
// over. The cursor is put back after a failed or cancelled step too, and the result is returned
// unchanged.
bool TfrTravelerListView::afterStep(bool result)
{
    scrollToTraveler();
    return result;
}
