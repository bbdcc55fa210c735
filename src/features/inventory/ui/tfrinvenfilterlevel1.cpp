/*
 * Shows two filter lines, each with a combo that picks one kind of criterion and the controls for
 * that kind, plus a check box for expired inventory. buildLine creates the controls for all kinds
 * in both lines, and showLineControls shows only those of the chosen kind. The state goes two
 * ways: saveLineToBuffer turns a line into operators and values of the query buffer, while saved
 * views store single controls by group number plus tag. DoOnCreateFrame fills the lists and has to
 * run before a kind can be chosen.
 */
#include "features/inventory/ui/tfrinvenfilterlevel1.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/inventory/client/inventoryfilterbuffer.h"
#include "features/query/model/managerquerybuffer.h"
#include "features/query/model/tabvalues.h"
#include "features/query/ui/saveviewdatasetfuncs.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "ui/tvlprofileedit.h"
#include "ui/veloredits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
namespace SV = SaveViewDatasetFuncs;

namespace {

// Both lines write to this one section of the buffer; the level-2 and level-3 windows read the
// travel category from the same section.
const QString Gen = u"TInvGenTabBuffer"_s;

/// The CONTROL tags of a line's controls: line 1, line 2. The expiration dates have tags of their own.
struct Tags
{
    int filter, groupName, region, destination, endFrom, endTo, startFrom, startTo, durFrom, durTo, description,
        inventoryID, venTypes, servProvName, vendor, resFrom, resTo, newRegion, groupID, utilFrom, utilTo, expFrom,
        expTo;
};

constexpr Tags LineTags[2] = {
    {1, 3, 38, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 38, 40, 33, 34, 42, 43},
    {2, 18, 39, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 39, 41, 35, 36, 44, 45},
};

QString upperCased(const QString &text)
{
    return text.toUpper();
}

/// The date edit's value as the buffer keeps it: a relative "=" expression as typed, else the date.
void setDate(TabValues::Date &value, TVlDateEdit &edit)
{
    const QString text = edit.text().trimmed();
    // A relative expression is kept as text with day number 0, so it is not pinned to the day it
    // was saved.
    if (text.startsWith(u'=')) {
        value.text = text;
        value.dayNumber = 0;
        return;
    }
    value.SetDate(text.isEmpty() ? QDate() : edit.Date());
}

} // namespace

// The table is indexed by the kind's value, so its order has to follow the enum. The result is
// translated, and KindOf and ChooseKind compare against this same translated text.
QString TfrInvenFilterLevel1::KindCaption(Kind kind)
{
    static const char *const captions[] = {"Travel Category", "Date Reserved", "Vendor", "Service Provider",
                                           "Inventory ID",    "Description",   "Duration", "Start Date",
                                           "End Date",        "Utilization Date", "Expiration Date", "Region",
                                           "Destination",     "Group Name",    "Group ID"};
    return tr(captions[kind]);
}

// The controls whose visibility and enabled state are set per line: the saved ones plus the four
// "to" labels. cbFilter is in neither list and is handled separately by the callers.
QList<QWidget *> TfrInvenFilterLevel1::Line::valueControls() const
{
    return {cbGroupName,   cbNewRegion,   cbRegion,     dpEndDateFrom, dpEndDateTo,    dpStartDateFrom,
            dpStartDateTo, edDurationFrom, edDurationTo, edDescription, edInventoryID, cbVenTypes,
            cbServProvName, vlVendor,     dpResDateFrom, dpResDateTo,  edGroupID,      dpUtilDateFrom,
            dpUtilDateTo,  dpExpireFrom,  dpExpireTo,   lbResDateTo,   lbDurTo,        lbStartDateTo,
            lbEndDtTo};
}

// The controls that hold a value. saveLineToView and controlOfTag walk this list, so a new control
// missing here would be neither saved in a view nor restored from one.
QList<QWidget *> TfrInvenFilterLevel1::Line::savedControls() const
{
    return {cbGroupName,    cbNewRegion,   cbRegion,     dpEndDateFrom,  dpEndDateTo,   dpStartDateFrom,
            dpStartDateTo,  edDurationFrom, edDurationTo, edDescription, edInventoryID, cbVenTypes,
            cbServProvName, vlVendor,      dpResDateFrom, dpResDateTo,   edGroupID,     dpUtilDateFrom,
            dpUtilDateTo,   dpExpireFrom,  dpExpireTo};
}

// Ties each kind to its controls. End, utilization and expiration date share lbEndDtTo, as a line
// shows one kind at a time. An unknown kind such as -1 gives an empty list, so the line then shows
// no value control.
QList<QWidget *> TfrInvenFilterLevel1::Line::controlsOf(int kind) const
{
    switch (kind) {
    case kTravelCategory: return {cbVenTypes};
    case kDateReserved: return {dpResDateFrom, lbResDateTo, dpResDateTo};
    case kVendor: return {vlVendor};
    case kServiceProvider: return {cbServProvName};
    case kInventoryID: return {edInventoryID};
    case kDescription: return {edDescription};
    case kDuration: return {edDurationFrom, lbDurTo, edDurationTo};
    case kStartDate: return {dpStartDateFrom, lbStartDateTo, dpStartDateTo};
    case kEndDate: return {dpEndDateFrom, lbEndDtTo, dpEndDateTo};
    case kUtilizationDate: return {dpUtilDateFrom, lbEndDtTo, dpUtilDateTo};
    case kExpirationDate: return {dpExpireFrom, lbEndDtTo, dpExpireTo};
    case kRegion: return {cbNewRegion};
    case kDestination: return {cbRegion};
    case kGroupName: return {cbGroupName};
    case kGroupID: return {edGroupID};
    default: return {};
    }
}

TfrInvenFilterLevel1::TfrInvenFilterLevel1(const InvFilterLists &lists, TDMBaseLocalDatasnap *profileLookup,
                                           QWidget *parent)
    : TfrBaseFilterLevel1(parent)
    , m_lists(lists)
    , m_profileLookup(profileLookup)
{
    setObjectName(u"frInvenFilterLevel1"_s);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto *rows = new QWidget(this);
    // buildLine adds its row through parent->layout(), so rows has to have this layout before the
    // first call.
    auto *rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    buildLine(line1, 1, rows);
    buildLine(line2, 2, rows);
    chIncExpiredInv = new QCheckBox(tr("Include Expired Inventory"), rows);
    chIncExpiredInv->setObjectName(u"chIncExpiredInv"_s);
    // 37 lies outside both rows of LineTags. Saved controls need tags that are unique in the
    // frame, since controlOfTag returns the first match.
    SV::SetControlTag(chIncExpiredInv, 37);
    rowsLayout->addWidget(chIncExpiredInv);
    rowsLayout->addStretch(1);
    layout->addWidget(rows, 1);
    auto *buttons = new QVBoxLayout;
    btnFind = new QPushButton(tr("Refresh"), this);
    btnFind->setObjectName(u"btnFind"_s);
    btnResetFilters = new QPushButton(tr("Reset"), this);
    btnResetFilters->setObjectName(u"btnResetFilters"_s);
    buttons->addWidget(btnFind);
    buttons->addWidget(btnResetFilters);
    buttons->addStretch(1);
    layout->addLayout(buttons);
}

// Makes one row with the controls of every kind side by side; DoOnCreateFrame fills the lists and
// showLineControls hides what the kind does not use. The number is 1 or 2: it selects the tag row
// and ends each object name, as in vlVendor1 and vlVendor2.
void TfrInvenFilterLevel1::buildLine(Line &line, int number, QWidget *parent)
{
    const Tags &tags = LineTags[number - 1];
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    parent->layout()->addWidget(row);
    const QString n = QString::number(number);
    const auto place = [&](auto *control, const char *name, int tag) {
        control->setObjectName(QLatin1String(name) + n);
        if (tag > 0)
            SV::SetControlTag(control, tag);
        layout->addWidget(control);
        return control;
    };
    const auto date = [&](const char *name, int tag) { return place(new TVlDateEdit(row), name, tag); };
    const auto to = [&](const char *name) { return place(new QLabel(tr("to"), row), name, 0); };
    const auto edit = [&](const char *name, int tag, int maxLength) {
        QLineEdit *made = place(new QLineEdit(row), name, tag);
        made->setMaxLength(maxLength);
        return made;
    };
    const auto combo = [&](const char *name, int tag, bool editable) {
        QComboBox *made = place(new QComboBox(row), name, tag);
        made->setEditable(editable);
        return made;
    };

    line.cbFilter = combo("cbFilter", tags.filter, false);
    line.cbVenTypes = combo("cbVenTypes", tags.venTypes, false);
    line.dpResDateFrom = date("dpResDateFrom", tags.resFrom);
    line.lbResDateTo = to("lbResDateTo");
    line.dpResDateTo = date("dpResDateTo", tags.resTo);
    line.vlVendor = place(new TVLProfileEdit(row), "vlVendor", tags.vendor);
    line.vlVendor->SetProfileTypes(int(ProfileTypeValue::prVendor));
    line.vlVendor->setMaxLength(150);
    line.cbServProvName = combo("cbServProvName", tags.servProvName, true);
    line.cbServProvName->lineEdit()->setMaxLength(150);
    line.edInventoryID = edit("edInventoryID", tags.inventoryID, 20);
    // textEdited fires for typing only, so the setText inside does not trigger it again, and text
    // set by code keeps its case. The cursor is put back because setText moves it to the end.
    connect(line.edInventoryID, &QLineEdit::textEdited, line.edInventoryID, [e = line.edInventoryID] {
        const int at = e->cursorPosition();
        e->setText(upperCased(e->text()));
        e->setCursorPosition(at);
    });
    line.edDescription = edit("edDescription", tags.description, 80);
    line.edDurationFrom = edit("edDurationFrom", tags.durFrom, 9);
    line.lbDurTo = to("lbDurTo");
    line.edDurationTo = edit("edDurationTo", tags.durTo, 9);
    for (QLineEdit *duration : {line.edDurationFrom, line.edDurationTo})
        duration->setValidator(new QIntValidator(0, 999999999, duration));
    line.dpStartDateFrom = date("dpStartDateFrom", tags.startFrom);
    line.lbStartDateTo = to("lbStartDateTo");
    line.dpStartDateTo = date("dpStartDateTo", tags.startTo);
    line.dpEndDateFrom = date("dpEndDateFrom", tags.endFrom);
    line.lbEndDtTo = to("lbEndDtTo");
    line.dpEndDateTo = date("dpEndDateTo", tags.endTo);
    line.dpUtilDateFrom = date("dpUtilDateFrom", tags.utilFrom);
    line.dpUtilDateTo = date("dpUtilDateTo", tags.utilTo);
    line.dpExpireFrom = date("dpExpireFrom", tags.expFrom);
    line.dpExpireTo = date("dpExpireTo", tags.expTo);
    // The end, utilization and expiration ranges share the line's "to" label.
    layout->insertWidget(layout->indexOf(line.dpUtilDateFrom) + 1, line.lbEndDtTo);
    line.cbNewRegion = combo("cbNewRegion", tags.newRegion, false);
    line.cbRegion = combo("cbRegion", tags.destination, true);
    line.cbRegion->lineEdit()->setMaxLength(30);
    line.cbGroupName = combo("cbGroupName", tags.groupName, true);
    line.cbGroupName->lineEdit()->setMaxLength(128);
    connect(line.cbGroupName->lineEdit(), &QLineEdit::textEdited, line.cbGroupName, [c = line.cbGroupName] {
        QLineEdit *e = c->lineEdit();
        const int at = e->cursorPosition();
        e->setText(upperCased(e->text()));
        e->setCursorPosition(at);
    });
    line.edGroupID = edit("edGroupID", tags.groupID, 128);
    layout->addStretch(1);
}

void TfrInvenFilterLevel1::DoOnCreateFrame()
{
    TfrBaseFilterLevel1::DoOnCreateFrame();
    const LoadingScope loading(*this);
    SetFrameGroupNo(GroupNo);
    for (Line *line : {&line1, &line2}) {
        if (m_profileLookup)
            line->vlVendor->SetDataset(m_profileLookup);
        const QSignalBlocker blockTypes(line->cbVenTypes);
        line->cbVenTypes->clear();
        // Category 0 has to stay first, because clearLine goes back to index 0. The number travels
        // as item data, and saveLineToBuffer writes that, not the caption.
        for (int category : {0, int(InvCategory::Air), int(InvCategory::Cruise), int(InvCategory::Hotel),
                             int(InvCategory::Miscellaneous), int(InvCategory::Rail), int(InvCategory::Tour)})
            line->cbVenTypes->addItem(InventoryFilterBuffer::CategoryCaption(category), category);
        const QSignalBlocker blockKinds(line->cbFilter);
        line->cbFilter->clear();
        for (int kind = kTravelCategory; kind <= kGroupID; ++kind)
            line->cbFilter->addItem(KindCaption(Kind(kind)));
        // The lists are filled once per frame.
        const QSignalBlocker blockProviders(line->cbServProvName);
        line->cbServProvName->clear();
        for (const auto &[vendor, number] : m_lists.vendors)
            line->cbServProvName->addItem(vendor, number);
        QList<QPair<QString, qint64>> regions = m_lists.regions;
        // Sorted on a copy with the numbers attached, so each region keeps its own number. This
        // comparison is case sensitive, unlike the two sorts below.
        std::sort(regions.begin(), regions.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        line->cbNewRegion->clear();
        for (const auto &[region, number] : regions)
            line->cbNewRegion->addItem(region, number);
        QStringList destinations = m_lists.destinations;
        // removeDuplicates compares exactly: "Rome" twice becomes one entry, but "Rome" and "ROME"
        // both stay.
        destinations.removeDuplicates();
        destinations.sort(Qt::CaseInsensitive);
        line->cbRegion->clear();
        line->cbRegion->addItems(destinations);
        QStringList groups = m_lists.groupNames;
        groups.sort(Qt::CaseInsensitive);
        line->cbGroupName->clear();
        line->cbGroupName->addItems(groups);
    }
    ChooseKind(line1, kTravelCategory);
    ChooseKind(line2, kDateReserved);
}

void TfrInvenFilterLevel1::Translate()
{
    LoadTranslations(u"frInvenFilterLevel1"_s);
    TfrBaseFilterLevel1::Translate();
}

// The kind is found by the caption shown, not by the index. An empty combo gives -1; if two
// captions had the same translation, the lower kind would be returned.
int TfrInvenFilterLevel1::KindOf(const Line &line)
{
    const QString text = line.cbFilter->currentText();
    for (int kind = kTravelCategory; kind <= kGroupID; ++kind)
        if (text == KindCaption(Kind(kind)))
            return kind;
    return -1;
}

void TfrInvenFilterLevel1::ChooseKind(Line &line, Kind kind)
{
    line.cbFilter->setCurrentIndex(line.cbFilter->findText(KindCaption(kind)));
    showLineControls(line);
}

void TfrInvenFilterLevel1::showLineControls(Line &line)
{
    const QList<QWidget *> shown = line.controlsOf(KindOf(line));
    for (QWidget *control : line.valueControls())
        control->setVisible(shown.contains(control));
}

// Empties the values but leaves cbFilter alone, so the line keeps its kind.
void TfrInvenFilterLevel1::clearLine(Line &line)
{
    for (QWidget *control : line.savedControls()) {
        if (auto *profile = qobject_cast<TVLProfileEdit *>(control)) {
            profile->SetProfileNo(0);
            profile->SetText(QString());
        } else if (auto *edit = qobject_cast<QLineEdit *>(control)) {
            edit->clear();
        }
    }
    line.cbVenTypes->setCurrentIndex(0);
    {
        const QSignalBlocker block(line.cbServProvName);
        line.cbServProvName->setCurrentIndex(-1);
        line.cbServProvName->setEditText(QString());
    }
    line.cbNewRegion->setCurrentIndex(-1);
    for (QComboBox *combo : {line.cbRegion, line.cbGroupName}) {
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
    }
}

// Puts the lines back to the kinds DoOnCreateFrame starts with, then empties the controls of all
// kinds, hidden ones included, so that no old value reappears when the kind is changed later.
void TfrInvenFilterLevel1::ClearFrame()
{
    ChooseKind(line1, kTravelCategory);
    ChooseKind(line2, kDateReserved);
    clearLine(line1);
    clearLine(line2);
    chIncExpiredInv->setChecked(false);
    showLineControls(line1);
    showLineControls(line2);
    TfrBaseFilterLevel1::ClearFrame();
}

void TfrInvenFilterLevel1::SetControlsReadOnly(bool readOnly)
{
    TfrBaseFilterLevel1::SetControlsReadOnly(readOnly);
    for (const Line *line : {&line1, &line2}) {
        line->cbFilter->setEnabled(!readOnly);
        for (QWidget *control : line->valueControls())
            control->setEnabled(!readOnly);
    }
    for (QWidget *control : std::initializer_list<QWidget *>{btnFind, btnResetFilters, chIncExpiredInv})
        control->setEnabled(!readOnly);
}

// A vendor edit passes only when it is not invalid and has a record number of at least 1; other
// controls are left to the base class.
bool TfrInvenFilterLevel1::IsComponentValid(QObject *sender)
{
    for (const Line *line : {&line1, &line2})
        if (sender == line->vlVendor)
            return !line->vlVendor->IsInvalid() && line->vlVendor->Value() >= 1;
    return TfrBaseFilterLevel1::IsComponentValid(sender);
}

bool TfrInvenFilterLevel1::VendorUnresolved()
{
    // isVisibleTo asks about the frame, not the screen: a vendor edit of the chosen kind counts
    // even while the frame itself is hidden, and one hidden by another kind does not.
    for (const Line *line : {&line1, &line2})
        if (line->vlVendor->isVisibleTo(this) && line->vlVendor->Unresolved())
            return true;
    return false;
}

bool TfrInvenFilterLevel1::VendorChoosing() const
{
    return line1.vlVendor->Choosing() || line2.vlVendor->Choosing();
}

void TfrInvenFilterLevel1::UpdateFilter(QObject *sender)
{
    if (sender == line1.cbFilter)
        ShowFilter1Controls();
    else if (sender == line2.cbFilter)
        ShowFilter2Controls();
}

void TfrInvenFilterLevel1::SaveToBuffer(TManagerQueryBuffer &buffer)
{
    // Tested before Reset, so a buffer of another manager is left untouched when this throws.
    if (buffer.GetMyManagerType() != omtInventory)
        throw Exception(u"Buffer is not TInventoryQueryL3Buffer"_s);
    // A level-1 run starts from nothing: criteria the level-2 window put there are dropped.
    buffer.Reset();
    InventoryFilterBuffer::Get<TabValues::Check>(buffer, Gen, u"chNotExpired"_s).checked = chIncExpiredInv->isChecked();
    saveLineToBuffer(line1, buffer);
    if (KindOf(line2) != KindOf(line1))
        saveLineToBuffer(line2, buffer);
}

// Writes the criterion of the line's kind and nothing else; values left in hidden controls are
// ignored. The operators are fixed per kind: dates, duration and region use foEqual; service
// provider, inventory ID, description, destination and both group kinds use foStartsWith. Travel
// category and vendor are written without one.
void TfrInvenFilterLevel1::saveLineToBuffer(const Line &line, TManagerQueryBuffer &buffer) const
{
    using namespace InventoryFilterBuffer;
    const auto op = [&](const char *name, TFieldOperation value) {
        Get<TabValues::Op>(buffer, Gen, QLatin1String(name)).op = value;
    };
    const auto text = [&](const char *name, const QString &value) {
        Get<TabValues::Text>(buffer, Gen, QLatin1String(name)).text = value.trimmed();
    };
    const auto dates = [&](const char *opName, const char *from, const char *to, TVlDateEdit *fromEdit,
                           TVlDateEdit *toEdit) {
        op(opName, foEqual);
        setDate(Get<TabValues::Date>(buffer, Gen, QLatin1String(from)), *fromEdit);
        setDate(Get<TabValues::Date>(buffer, Gen, QLatin1String(to)), *toEdit);
    };
    switch (KindOf(line)) {
    case kTravelCategory:
        if (!line.cbVenTypes->currentText().isEmpty())
            SetWhole(buffer, Gen, u"cbInvTravCat"_s, line.cbVenTypes->currentData().toLongLong());
        break;
    case kDateReserved:
        dates("fbDateReserved", "deDateReservedFrom", "deDateReservedTo", line.dpResDateFrom, line.dpResDateTo);
        break;
    case kVendor:
        // Without a valid record number the vendor is left out altogether; typed text alone is no
        // criterion.
        if (!line.vlVendor->IsInvalid() && line.vlVendor->Value() > 0) {
            auto &vendor = Get<TabValues::RecordNo>(buffer, Gen, u"vlVendor"_s);
            vendor.recordNo = line.vlVendor->Value();
            vendor.text = line.vlVendor->text();
        }
        break;
    case kServiceProvider:
        op("fbServProvName", foStartsWith);
        text("cbServProvName", line.cbServProvName->currentText());
        break;
    case kInventoryID:
        op("fbInventoryID", foStartsWith);
        text("edInventoryID", line.edInventoryID->text());
        break;
    case kDescription:
        op("fbDescription", foStartsWith);
        text("edDescription", line.edDescription->text());
        break;
    case kDuration:
        op("fbDuration", foEqual);
        // The texts are stored as typed, so an empty bound stays empty and does not become 0.
        Get<TabValues::Number>(buffer, Gen, u"edDurationFrom"_s).text = line.edDurationFrom->text().trimmed();
        Get<TabValues::Number>(buffer, Gen, u"edDurationTo"_s).text = line.edDurationTo->text().trimmed();
        break;
    case kStartDate:
        dates("fbStartDate", "dpStartDateFrom", "dpStartDateTo", line.dpStartDateFrom, line.dpStartDateTo);
        break;
    case kEndDate:
        dates("fbEndDate", "dpEndDateFrom", "dpEndDateTo", line.dpEndDateFrom, line.dpEndDateTo);
        break;
    case kExpirationDate:
        dates("fbExpireDate", "dpExpireFrom", "dpExpireTo", line.dpExpireFrom, line.dpExpireTo);
        break;
    case kUtilizationDate:
        dates("fbUtilDate", "dpUtilDateFrom", "dpUtilDateTo", line.dpUtilDateFrom, line.dpUtilDateTo);
        break;
    // Mind the names: the Region kind writes fbNewRegion and cbNewRegion, while Destination below
    // writes fbRegion and cbRegion.
    case kRegion: {
        op("fbNewRegion", foEqual);
        const QString region = line.cbNewRegion->currentText();
        Get<TabValues::OpCombo>(buffer, Gen, u"cbNewRegion"_s)
            .Add(region, region.isEmpty() ? 0 : line.cbNewRegion->currentData().toLongLong());
        break;
    }
    case kDestination:
        op("fbRegion", foStartsWith);
        text("cbRegion", line.cbRegion->currentText());
        break;
    case kGroupName:
        op("fbGrouping", foStartsWith);
        Get<TabValues::OpCombo>(buffer, Gen, u"cbGrouping"_s).Add(line.cbGroupName->currentText().trimmed(), 0);
        break;
    case kGroupID:
        op("fbGroupID", foStartsWith);
        text("edGroupID", line.edGroupID->text());
        break;
    default:
        break;
    }
}

void TfrInvenFilterLevel1::saveLineToView(const Line &line, DataSet &controls, qint64 dialogLinkNo) const
{
    const auto id = [this](const QObject *control) { return FrameGroupNo() + SV::ControlTag(control); };
    SV::SaveControlToView(*line.cbFilter, controls, dialogLinkNo, id(line.cbFilter));
    for (QWidget *control : line.savedControls()) {
        if (!control->isVisibleTo(this))
            continue;
        // Profile and date edits are tested before QLineEdit, since a class derived from it would
        // match that cast too and get the wrong overload.
        if (auto *profile = qobject_cast<TVLProfileEdit *>(control))
            SV::SaveControlToView(static_cast<const TVLBaseComboEdit &>(*profile), controls, dialogLinkNo, id(control));
        else if (auto *date = qobject_cast<TVlDateEdit *>(control))
            SV::SaveControlToView(*date, controls, dialogLinkNo, id(control));
        else if (auto *edit = qobject_cast<QLineEdit *>(control))
            SV::SaveControlToView(*edit, controls, dialogLinkNo, id(control));
        else if (auto *combo = qobject_cast<QComboBox *>(control))
            SV::SaveControlToView(*combo, controls, dialogLinkNo, id(control));
    }
}

void TfrInvenFilterLevel1::SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo)
{
    SV::SaveControlToView(*chIncExpiredInv, controls, dialogLinkNo, FrameGroupNo() + SV::ControlTag(chIncExpiredInv));
    saveLineToView(line1, controls, dialogLinkNo);
    if (KindOf(line2) != KindOf(line1))
        saveLineToView(line2, controls, dialogLinkNo);
}

// The reverse of the id used for saving: finds the control for a tag on either line, or gives null
// for a number no control has.
QWidget *TfrInvenFilterLevel1::controlOfTag(int tag) const
{
    if (SV::ControlTag(chIncExpiredInv) == tag)
        return chIncExpiredInv;
    for (const Line *line : {&line1, &line2}) {
        if (SV::ControlTag(line->cbFilter) == tag)
            return line->cbFilter;
        for (QWidget *control : line->savedControls())
            if (SV::ControlTag(control) == tag)
                return control;
    }
    return nullptr;
}

// Expects the dataset on this frame's first row and reads on until the id leaves the group,
// leaving the cursor on the first foreign row or at the end. ResetFrame goes first, so a control
// with no stored row does not keep its old value.
void TfrInvenFilterLevel1::ReadControlsFromDataSet(DataSet &controls)
{
    {
        const LoadingScope loading(*this);
        ResetFrame();
        const int group = FrameGroupNo();
        const QString idField = u"CONTROLID"_s;
        const auto inFrame = [&] {
            const int id = controls.fieldByName(idField).asInteger();
            // In a group of 2000 the ids 2001 to 2999 belong to this frame; 2000 and 3000 end the
            // loop.
            return id > group && id < group + 1000;
        };
        while (!controls.eof() && inFrame()) {
            // A tag without a control gives null; every cast below then fails and the row is
            // skipped.
            QWidget *control = controlOfTag(controls.fieldByName(idField).asInteger() - group);
            if (auto *profile = qobject_cast<TVLProfileEdit *>(control)) {
                // A vendor that is gone is reported; the other rows are still restored.
                try {
                    SV::LoadControlFromView(static_cast<TVLBaseComboEdit &>(*profile), controls, group);
                } catch (const std::exception &error) {
                    MessagePresenter::instance().showInformation(this, messageOf(error));
                }
            } else if (auto *date = qobject_cast<TVlDateEdit *>(control)) {
                SV::LoadControlFromView(*date, controls, group);
            } else if (auto *edit = qobject_cast<QLineEdit *>(control)) {
                SV::LoadControlFromView(*edit, controls, group);
            } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
                SV::LoadControlFromView(*combo, controls, group);
            } else if (auto *box = qobject_cast<QCheckBox *>(control)) {
                SV::LoadControlFromView(*box, controls, group);
            }
            controls.next();
        }
    }
    // The restored kinds may differ from the ones shown before, so the visibility is worked out
    // again from them.
    showLineControls(line1);
    showLineControls(line2);
}
