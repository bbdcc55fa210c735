/*
 * Lets the user set the rules of a duplicate search and turns the controls into a
 * TDupeCheckParams. Its core is nine field rows, each a check box with a length and a direction;
 * their order in kDupeFieldRows, in the pointer tables of buildForm and in fieldRows must agree,
 * because WriteDupeParams passes the row's position on. The caller's parameters are written when
 * they are attached, on OK and after options are loaded. The same controls can also be stored in a
 * stream, read back, or put into words by GenComments. Login restrictions are applied after the
 * defaults and again after each load.
 */
#include "features/profiles/ui/tfmcheckprofiledupe.h"

#include "features/profiles/client/tdmprofiledupecheckclient.h"
#include "features/security/client/tloginsecurity.h"
#include "platform/exception.h"
#include "ui/controlstreams.h"
#include "ui/editcontrols.h"
#include "ui/kspenviron.h"
#include "ui/messagepresenter.h"
#include "ui/velorctl.h"
#include "util/lookupstring.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDataStream>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using ControlStreams::ReadControlFromStream;
using ControlStreams::SetControlTag;
using ControlStreams::WriteControlToStream;

namespace {

// The values are the positions of the entries the constructor adds to each direction list, so the
// two orders must match.
enum DupeDirection { DirectionLeftToRight, DirectionRightToLeft };

// One row of the filter grid, from which buildForm makes three controls and their limits.
struct DupeFieldRowSpec
{
    // Suffix of the three object names: "City" gives chCity, neCity and cbCity.
    const char *name;
    const char *caption;
    // The row takes three tags in sequence: City with 18 uses 18 for the box, 19 for the length
    // and 20 for the direction, and Zip goes on at 21. A new row needs three tags that no other
    // control here uses.
    int firstTag;
    // Upper limit of the length the user may enter; the full name allows 1 to 150 and starts at
    // 10.
    int maxLength;
    int defaultLength;
    bool checked;
};

// In the order of the search's match lengths. The e-mail row has tags of its own.
constexpr DupeFieldRowSpec kDupeFieldRows[] = {
    {"FullName", "Profile Full Name", 6, 150, 10, true},
    {"LastName", "Profile Last Name", 9, 50, 5, false},
    {"FirstName", "Profile First Name", 12, 50, 5, false},
    {"InterfaceID", "Interface ID", 29, 10, 10, false},
    {"AddrLine1", "Primary Addr. Line 1", 15, 80, 5, false},
    {"City", "Primary City", 18, 80, 5, false},
    {"Zip", "Primary Zip Code", 21, 12, 5, false},
    {"Phone", "Profile Primary Phone", 24, 200, 5, false},
    {"Email", "Profile Primary E-mail", 43, 200, 40, false},
};

// A tag of 0 leaves the box untagged, as for chDoNotFilter.
QCheckBox *dupeCheckBox(QWidget *parent, const char *name, const QString &caption, int tag, bool checked)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(checked);
    if (tag > 0)
        SetControlTag(box, tag);
    return box;
}

QLabel *dupeLabel(QWidget *parent, const char *name, const QString &caption)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

TfmCheckProfileDupe::TfmCheckProfileDupe(const TLoginSecurity *login, QWidget *parent)
    : TfmKSBase(parent, true), m_login(login)
{
    setObjectName(QStringLiteral("fmCheckProfileDupe"));
    setWindowTitle(tr("Profile Dupe Checker"));
    buildForm();
    EnsureCreated();

    // These captions replace the fixed ones from buildForm, so the wording follows the lookup
    // strings, with the English text as the fallback.
    chInd->setText(LookupString(QStringLiteral("TEXT_INDIVIDUAL"), QStringLiteral("Leisure")));
    chComm->setText(LookupString(QStringLiteral("TEXT_COMMERCIAL"), QStringLiteral("Corporate")));
    chCity->setText(tr("Primary ") + LookupString(QStringLiteral("TEXT_CITY"), QStringLiteral("City")));
    chZip->setText(tr("Primary ") + LookupString(QStringLiteral("TEXT_ZIPCODE"), QStringLiteral("Zip Code")));
    // The rows are enabled or greyed explicitly, because buildForm set the boxes before connecting
    // their toggled signal.
    for (const FieldRow &row : fieldRows()) {
        row.direction->addItems({tr("Left to Right"), tr("Right to Left")});
        row.direction->setCurrentIndex(DirectionLeftToRight);
        EnableFieldRow(row);
    }
    cbFilterData->setCurrentIndex(0);
    chDoNotFilter->setChecked(false);
    // Called directly because the two lines above change nothing on a fresh form and so send no
    // signal.
    UpdateFilterPanel();
    // Comes last, so that no default set earlier can undo the restrictions.
    ProcessMyLogin();
}

void TfmCheckProfileDupe::buildForm()
{
    GroupBox1 = new QGroupBox(tr("Comparison Rules"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    lbFilterData = dupeLabel(GroupBox1, "lbFilterData", tr("Check for duplicate profiles in:"));
    cbFilterData = new QComboBox(GroupBox1);
    cbFilterData->setObjectName(QStringLiteral("cbFilterData"));
    cbFilterData->addItems({tr("Entire Database"), tr("Current Results in Level 1 Query"),
                            tr("Current Results in Level 2 Query"), tr("Current Results in Level 3 Query")});
    chDoNotFilter = dupeCheckBox(GroupBox1, "chDoNotFilter", tr("Disable Dupe Check Filters"), 0, false);

    pnFilters = new QFrame(GroupBox1);
    pnFilters->setObjectName(QStringLiteral("pnFilters"));
    lbIncProfTypes = dupeLabel(pnFilters, "lbIncProfTypes", tr("Include Profile Types:"));
    chInd = dupeCheckBox(pnFilters, "chInd", tr("Leisure"), 1, true);
    chComm = dupeCheckBox(pnFilters, "chComm", tr("Corporate"), 2, true);
    chVendor = dupeCheckBox(pnFilters, "chVendor", tr("Vendor"), 3, false);
    chOther = dupeCheckBox(pnFilters, "chOther", tr("Other"), 5, false);
    Label2 = dupeLabel(pnFilters, "Label2", tr("Field Name"));
    Label3 = dupeLabel(pnFilters, "Label3", tr("Length"));
    Label4 = dupeLabel(pnFilters, "Label4", tr("Direction"));

    // Addresses of the member pointers, in the order of kDupeFieldRows; the loop fills them by
    // index. Swapping two entries would put one field's control into another field's member.
    QCheckBox **boxes[] = {&chFullName, &chLastName, &chFirstName, &chInterfaceID, &chAddrLine1,
                           &chCity,     &chZip,      &chPhone,     &chEmail};
    TNumEdit **edits[] = {&neFullName, &neLastName, &neFirstName, &neInterfaceID, &neAddrLine1,
                          &neCity,     &neZip,      &nePhone,     &neEmail};
    QComboBox **lists[] = {&cbFullName, &cbLastName, &cbFirstName, &cbInterfaceID, &cbAddrLine1,
                           &cbCity,     &cbZip,      &cbPhone,     &cbEmail};
    auto *rows = new QGridLayout;
    rows->addWidget(Label2, 0, 0);
    rows->addWidget(Label3, 0, 1);
    rows->addWidget(Label4, 0, 2);
    int line = 1;
    int index = 0;
    for (const DupeFieldRowSpec &spec : kDupeFieldRows) {
        const QString name = QString::fromLatin1(spec.name);
        auto *box = new QCheckBox(tr(spec.caption), pnFilters);
        box->setObjectName(QStringLiteral("ch") + name);
        box->setChecked(spec.checked);
        SetControlTag(box, spec.firstTag);
        auto *edit = new TNumEdit(pnFilters);
        edit->setObjectName(QStringLiteral("ne") + name);
        // Three digits are enough, as the largest limit in the table is 200. The minimum of 1
        // keeps 0 apart, which WriteDupeParams uses for an unchecked row.
        edit->setMaxLength(3);
        edit->SetMin(1);
        edit->SetMax(spec.maxLength);
        edit->SetValue(spec.defaultLength);
        edit->setMaximumWidth(60);
        SetControlTag(edit, spec.firstTag + 1);
        auto *list = new QComboBox(pnFilters);
        list->setObjectName(QStringLiteral("cb") + name);
        SetControlTag(list, spec.firstTag + 2);
        *boxes[index] = box;
        *edits[index] = edit;
        *lists[index] = list;
        rows->addWidget(box, line, 0);
        rows->addWidget(edit, line, 1);
        rows->addWidget(list, line, 2);
        // The lambda captures this small struct of pointers by value, because the local is gone
        // after each pass of the loop while the connection lives on.
        const FieldRow row{box, edit, list};
        connect(box, &QCheckBox::toggled, this, [this, row] { EnableFieldRow(row); });
        ++line;
        ++index;
    }

    chActiveProfOnly = dupeCheckBox(pnFilters, "chActiveProfOnly", tr("Active Profiles Only"), 27, true);
    chGroupICTypes =
        dupeCheckBox(pnFilters, "chGroupICTypes", tr("Group Leisure and Corporate Types Together"), 28, false);
    chIgnoreBlanks = dupeCheckBox(pnFilters, "chIgnoreBlanks",
                                  tr("Ignore Profile if ALL filter fields (above) are BLANK"), 42, true);
    lblMaxSearch = dupeLabel(pnFilters, "lblMaxSearch", tr("Maximum Number of Profiles Returned Per Search"));
    neMaxSearch = new TNumEdit(pnFilters);
    neMaxSearch->setObjectName(QStringLiteral("neMaxSearch"));
    neMaxSearch->SetMin(2);
    neMaxSearch->SetMax(TDupeCheckParams::HardMaxLimit);
    neMaxSearch->SetValue(TDupeCheckParams::HardMaxLimit);
    neMaxSearch->setMaximumWidth(80);
    SetControlTag(neMaxSearch, 32);

    btnOk = new QPushButton(tr("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *types = new QHBoxLayout;
    types->addWidget(lbIncProfTypes);
    types->addWidget(chInd);
    types->addWidget(chComm);
    types->addWidget(chVendor);
    types->addWidget(chOther);
    types->addStretch();
    auto *maxSearch = new QHBoxLayout;
    maxSearch->addWidget(lblMaxSearch);
    maxSearch->addWidget(neMaxSearch);
    maxSearch->addStretch();
    auto *filters = new QVBoxLayout(pnFilters);
    filters->setContentsMargins(0, 0, 0, 0);
    filters->addLayout(types);
    filters->addLayout(rows);
    filters->addWidget(chActiveProfOnly);
    filters->addWidget(chGroupICTypes);
    filters->addWidget(chIgnoreBlanks);
    filters->addLayout(maxSearch);

    auto *scope = new QHBoxLayout;
    scope->addWidget(lbFilterData);
    scope->addWidget(cbFilterData, 1);
    auto *group = new QVBoxLayout(GroupBox1);
    group->addLayout(scope);
    group->addWidget(chDoNotFilter);
    group->addWidget(pnFilters);
    group->addStretch();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(buttons);
    // The dialog is held at its size hint, so it shrinks and grows as UpdateFilterPanel hides and
    // shows the filters, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Connected only after the list has been filled, as adding the first entry already changes the
    // current index and would call the handler during the build.
    connect(cbFilterData, &QComboBox::currentIndexChanged, this, [this] { cbFilterDataChange(); });
    connect(chDoNotFilter, &QCheckBox::toggled, this, [this] { UpdateFilterPanel(); });
    connect(btnOk, &QPushButton::clicked, this, &TfmCheckProfileDupe::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Reads the members as they are now, so it is valid only after buildForm. The order is also the
// stream order: moving a row would make options saved earlier load into the wrong controls.
QList<TfmCheckProfileDupe::FieldRow> TfmCheckProfileDupe::fieldRows() const
{
    return {{chFullName, neFullName, cbFullName},    {chLastName, neLastName, cbLastName},
            {chFirstName, neFirstName, cbFirstName}, {chInterfaceID, neInterfaceID, cbInterfaceID},
            {chAddrLine1, neAddrLine1, cbAddrLine1}, {chCity, neCity, cbCity},
            {chZip, neZip, cbZip},                   {chPhone, nePhone, cbPhone},
            {chEmail, neEmail, cbEmail}};
}

QList<QCheckBox *> TfmCheckProfileDupe::typeBoxes() const
{
    return {chInd, chComm, chVendor, chOther};
}

// Only the length and direction follow the box; their values are kept while disabled and come back
// when the row is checked again. The casts give the braced list a single element type.
void TfmCheckProfileDupe::EnableFieldRow(const FieldRow &row)
{
    const bool on = row.box->isChecked();
    const QColor color = on ? UnchangedColor() : ReadOnlyColor();
    for (QWidget *control : {static_cast<QWidget *>(row.length), static_cast<QWidget *>(row.direction)}) {
        control->setEnabled(on);
        EditControls::SetBackground(control, color);
    }
}

// Hiding the panel clears nothing: the hidden controls keep their values and WriteDupeParams still
// reads them. Filters can be switched off only for a query result, not for the entire database at
// index 0.
void TfmCheckProfileDupe::UpdateFilterPanel()
{
    pnFilters->setVisible(!chDoNotFilter->isChecked());
    chDoNotFilter->setEnabled(cbFilterData->currentIndex() > 0);
}

// Picking a query result switches the filters off, and going back to the entire database switches
// them on. The direct call is needed because toggled may not fire: if the user had already cleared
// the box at index 1, moving to 0 leaves it cleared, yet it must now be disabled.
void TfmCheckProfileDupe::cbFilterDataChange()
{
    chDoNotFilter->setChecked(cbFilterData->currentIndex() > 0);
    UpdateFilterPanel();
}

// 0 is the entire database; 1 to 3 are the results of the query at that level.
int TfmCheckProfileDupe::DefCheckDupeIn() const
{
    return cbFilterData->currentIndex();
}

// Setting the index already shown sends no signal, so the box is checked here as well. With level
// 2 shown and the filters switched back on, a call with 2 switches them off again.
void TfmCheckProfileDupe::SetDefCheckDupeIn(int scope)
{
    cbFilterData->setCurrentIndex(scope);
    if (scope >= 1 && scope <= 3)
        chDoNotFilter->setChecked(true);
    UpdateFilterPanel();
}

// Unchecking chInterfaceID also greys its length and direction through the toggled signal. Nothing
// here enables the controls again, and the method must follow any code that sets these boxes.
void TfmCheckProfileDupe::ProcessMyLogin()
{
    if (!m_login || !m_login->DisableProfileManager())
        return;
    const QList<QCheckBox *> boxes = typeBoxes() << chInterfaceID;
    for (QCheckBox *box : boxes) {
        box->setChecked(false);
        box->setEnabled(false);
    }
    btnOk->setEnabled(false);
}

// The form's state goes into the object at once, overwriting what the caller had in it; nothing is
// read from it into the controls. The pointer is kept for later writes, so the object must live as
// long as the dialog uses it, or be detached with nullptr.
void TfmCheckProfileDupe::SetDupeParams(TDupeCheckParams *params)
{
    m_dupeParams = params;
    if (!params)
        return;
    neMaxSearch->SetMax(TDupeCheckParams::HardMaxLimit);
    WriteDupeParams(*params);
}

// Reset comes first, so nothing of an earlier search remains. A value may be refused with an
// exception: btnOkClick shows the message and keeps the dialog open, while LoadFromStream tries
// the values on a separate object first.
void TfmCheckProfileDupe::WriteDupeParams(TDupeCheckParams &params)
{
    params.Reset();
    params.SetIndvType(chInd->isChecked());
    params.SetCommType(chComm->isChecked());
    params.SetVendType(chVendor->isChecked());
    params.SetOtherType(chOther->isChecked());
    const QList<FieldRow> rows = fieldRows();
    for (int i = 0; i < rows.size(); ++i) {
        const FieldRow &row = rows.at(i);
        // The length carries the direction in its sign: 5 from left to right stays 5, from right
        // to left it becomes -5, and 0 means the field is not compared.
        int length = 0;
        if (row.box->isChecked()) {
            length = int(row.length->Value());
            if (row.direction->currentIndex() == DirectionRightToLeft)
                length = -length;
        }
        params.SetLengthOf(i, length);
    }
    params.SetActiveProfOnly(chActiveProfOnly->isChecked());
    params.SetGroupICTypes(chGroupICTypes->isChecked());
    params.SetDoNotFilter(chDoNotFilter->isChecked());
    params.SetIgnoreBlanks(chIgnoreBlanks->isChecked());
    params.SetMaxRecords(int(neMaxSearch->Value()));
}

void TfmCheckProfileDupe::btnOkClick()
{
    const QList<QCheckBox *> types = typeBoxes();
    if (std::none_of(types.begin(), types.end(), [](const QCheckBox *box) { return box->isChecked(); })) {
        MessagePresenter::instance().showInformation(this, tr("Please select the profile types to search."));
        chInd->setFocus();
        return;
    }
    // The dialog is accepted only after the write has succeeded. Without attached parameters it is
    // accepted with nothing written, and the caller reads the controls by other means.
    if (m_dupeParams) {
        try {
            WriteDupeParams(*m_dupeParams);
        } catch (const std::exception &error) {
            MessagePresenter::instance().showError(this, messageOf(error));
            return;
        }
    }
    accept();
}

// Built from the captions on the form, so it follows the lookup wording. With the filters disabled
// only the scope and that fact are listed. A checked row reads like "Profile Last Name, 5, Left to
// Right"; unchecked ones are left out.
QStringList TfmCheckProfileDupe::GenComments() const
{
    QStringList lines;
    lines << lbFilterData->text() + u' ' + cbFilterData->currentText();
    if (chDoNotFilter->isChecked()) {
        lines << chDoNotFilter->text();
        return lines;
    }
    QStringList types;
    for (const QCheckBox *box : typeBoxes()) {
        if (box->isChecked())
            types << box->text();
    }
    if (!types.isEmpty())
        lines << tr("Include Profile Types:") + QStringLiteral(" [") + types.join(QStringLiteral(", ")) + u']';
    for (const FieldRow &row : fieldRows()) {
        if (row.box->isChecked())
            lines << row.box->text() + QStringLiteral(", ") + row.length->text() + QStringLiteral(", ")
                         + row.direction->currentText();
    }
    for (const QCheckBox *box : {chIgnoreBlanks, chActiveProfOnly, chGroupICTypes}) {
        if (box->isChecked())
            lines << box->text();
    }
    lines << tr("Maximum Number of Profiles Returned Per Search") + QStringLiteral(" [") + neMaxSearch->text() + u']';
    return lines;
}

// Writes from the start of the device. The order of the calls is the format, so a control added
// here must be added at the same place in readControls.
void TfmCheckProfileDupe::SaveToStream(QDataStream &stream) const
{
    if (stream.device())
        stream.device()->seek(0);
    WriteControlToStream(stream, *cbFilterData);
    for (const QCheckBox *box : {chDoNotFilter, chInd, chComm, chVendor, chOther})
        WriteControlToStream(stream, *box);
    for (const FieldRow &row : fieldRows()) {
        WriteControlToStream(stream, *row.box);
        WriteControlToStream(stream, *row.length);
        WriteControlToStream(stream, *row.direction);
    }
    for (const QCheckBox *box : {chActiveProfOnly, chGroupICTypes, chIgnoreBlanks})
        WriteControlToStream(stream, *box);
    WriteControlToStream(stream, *neMaxSearch);
}

void TfmCheckProfileDupe::readControls(QDataStream &stream)
{
    if (stream.device())
        stream.device()->seek(0);
    // The scope is read before chDoNotFilter, so whatever cbFilterDataChange does to that box when
    // the scope changes is then replaced by the saved state.
    ReadControlFromStream(stream, *cbFilterData);
    for (QCheckBox *box : {chDoNotFilter, chInd, chComm, chVendor, chOther})
        ReadControlFromStream(stream, *box);
    for (const FieldRow &row : fieldRows()) {
        ReadControlFromStream(stream, *row.box);
        ReadControlFromStream(stream, *row.length);
        ReadControlFromStream(stream, *row.direction);
    }
    for (QCheckBox *box : {chActiveProfOnly, chGroupICTypes, chIgnoreBlanks})
        ReadControlFromStream(stream, *box);
    ReadControlFromStream(stream, *neMaxSearch);
}

void TfmCheckProfileDupe::LoadFromStream(QDataStream &stream)
{
    // Options that are cut short or do not make a search are passed over whole: the dialog keeps what it shows.
    QByteArray shown;
    {
        // Takes the present state in the same format as saved options, so readControls can put it
        // back. The inner block ends the writer before the bytes are used.
        QDataStream out(&shown, QIODevice::WriteOnly);
        SaveToStream(out);
    }
    readControls(stream);
    bool taken = stream.status() == QDataStream::Ok;
    if (taken) {
        // The options are tried on an object of their own, so refused ones never reach the
        // caller's parameters. A stream that reads without error can still hold values that a
        // setter rejects.
        TDupeCheckParams trial;
        try {
            WriteDupeParams(trial);
        } catch (const Exception &) {
            taken = false;
        }
    }
    if (!taken) {
        QDataStream in(shown);
        readControls(in);
    }
    UpdateFilterPanel();
    // The restrictions hold whatever the last options were.
    ProcessMyLogin();
    // Written last, so the caller's parameters match the form after a possible rollback and after
    // the login restrictions.
    if (m_dupeParams)
        WriteDupeParams(*m_dupeParams);
}
