/*
 * Edits one address of a profile together with its roles and the months of a seasonal address, and
 * lists the profile's addresses in a tab. The tab's prepare() gives the dialog its sources, role
 * rows and defaults before a record is shown. The dialog then reads the address row and its role
 * rows into the controls, and on saving writes both back. Roles are rows of a second data set, and
 * a role belongs to one address of the profile at a time. A season is stored as twelve month flags
 * but shown as a from and a through month, so the two forms are converted on each read and write.
 */
#include "features/profiles/ui/tfmaddress.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/ui/tfmbaseprofile.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/tautocaseconvert.h"
#include "platform/exception.h"
#include "ui/editcontrols.h"
#include "ui/cdslistview.h"
#include "ui/messagepresenter.h"
#include "ui/smartcapedit.h"
#include "ui/veloredits.h"
#include "util/lookupstring.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

namespace {

const QString AddressNoColumn = QStringLiteral("ADDRESSNO");
const QString RoleColumn = QStringLiteral("ADDRTYPE_LINKNO");

/// The order in which roles are taken from other addresses and written.
constexpr int RoleOrder[] = {TfmAddress::Primary, TfmAddress::ShipTo, TfmAddress::BillTo, TfmAddress::Secondary,
                             TfmAddress::Alternate};

/// JAN1 .. DEC12: the month flag columns of a seasonal address.
QString monthFlagColumn(int month)
{
    // Expects a month from 1 to 12. The name is looked up at month - 1 while the suffix is the
    // month itself, so 1 gives "JAN1" and 12 gives "DEC12".
    static const char *const Names[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                        "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    return QString::fromLatin1(Names[month - 1]) + QString::number(month);
}

/// The address columns and the edits that show them.
struct AddressColumn
{
    const char *column;
    QLineEdit *TfmAddress::*edit;
};
// City, state and zip are not in this table because combo boxes show them; reading and writing
// treat those three separately.
const AddressColumn TextColumns[] = {
    {"ADDRESS1", &TfmAddress::edAddress1},   {"ADDRESS2", &TfmAddress::edAddress2},
    {"APTSUITE", &TfmAddress::edAptSuite},   {"COUNTRY", &TfmAddress::edCountry},
    {"DESCRIPTION", &TfmAddress::edDescription},
};

QStringList placeTexts(const std::shared_ptr<QStringListModel> &model, const QStringList &texts)
{
    // A shared model wins over the plain list when both are given.
    return model ? model->stringList() : texts;
}

void setComboText(QComboBox *box, const QString &text)
{
    // A text missing from the list gives index -1, which empties the edit. The text must therefore
    // be set after the index, or a typed city the list does not know would be lost.
    const int at = box->findText(text);
    box->setCurrentIndex(at);
    box->setEditText(text);
}

} // namespace

// Builds the controls, then the layout, and brings everything to a consistent start with empty
// sources. The signals are connected last, so the setup itself triggers neither a zip look-up nor
// a change of the season lists.
TfmAddress::TfmAddress(QWidget *parent)
    : TfmRecordBase(parent)
{
    setObjectName(QStringLiteral("fmAddress"));
    setWindowTitle(LookupString(QStringLiteral("TEXT_ADDRESS"), QStringLiteral("Address")));
    const auto edit = [this](const char *name, int maxLength) {
        auto *line = new QLineEdit(this);
        line->setObjectName(QLatin1String(name));
        line->setMaxLength(maxLength);
        return line;
    };
    const auto combo = [this](const char *name, int maxLength) {
        auto *box = new TVlComboBox(this);
        box->setObjectName(QLatin1String(name));
        box->setEditable(true);
        // Without this Qt would add each text confirmed with Enter to the list.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->lineEdit()->setMaxLength(maxLength);
        return box;
    };
    const auto check = [this](const char *name, const QString &text) {
        auto *box = new QCheckBox(text, this);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    const auto month = [this](const char *name) {
        auto *box = new QComboBox(this);
        box->setObjectName(QLatin1String(name));
        // The blank entry takes index 0, which makes the index of every other entry equal to its
        // month number. Reading and saving the season depend on that.
        box->addItem(QString());
        for (int m = 1; m <= 12; ++m)
            box->addItem(QLocale().monthName(m, QLocale::ShortFormat).toUpper());
        return box;
    };
    edAddress1 = edit("edAddress1", 80);
    edAddress2 = edit("edAddress2", 80);
    edAptSuite = edit("edAptSuite", 20);
    cbCity = combo("cbCity", 80);
    cbState = combo("cbState", 30);
    cbZip = combo("cbZip", 12);
    edCountry = edit("edCountry", 80);
    edDescription = edit("edDescription", 40);
    chAllowMarket = check("chAllowMarket", tr("Marketing Permission"));
    chInvalid = check("chInvalid", tr("Invalid"));
    chPrimary = check("chPrimary", tr("Primary"));
    chBillTo = check("chBillTo", tr("Bill To"));
    chShipTo = check("chShipTo", tr("Ship To"));
    chSecondAddr = check("chSecondAddr", tr("Second Address"));
    cbFromMonth = month("cbFromMonth");
    cbToMonth = month("cbToMonth");
    chAlternateAddr = check("chAlternateAddr", tr("Alternate Address"));
    btnOk = new QPushButton(tr("Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // SetSources() uses this width for the state box in the UK edition, so it has to be set before
    // the call further down.
    edAptSuite->setFixedWidth(120);

    const auto label = [this](const char *name, const QString &text) {
        auto *shown = new QLabel(text, this);
        shown->setObjectName(QLatin1String(name));
        return shown;
    };
    auto *address = new QGridLayout;
    address->addWidget(label("lbAddress1", tr("Line 1")), 0, 0);
    address->addWidget(edAddress1, 0, 1, 1, 3);
    address->addWidget(label("lbAddress2", tr("Line 2")), 1, 0);
    address->addWidget(edAddress2, 1, 1, 1, 3);
    address->addWidget(label("lbAptSuite", tr("Apt/Suite.")), 2, 0);
    address->addWidget(edAptSuite, 2, 1);
    address->addWidget(label("hlZipCode", tr("Zip Code")), 2, 2);
    address->addWidget(cbZip, 2, 3);
    address->addWidget(label("hlCity", tr("City")), 3, 0);
    address->addWidget(cbCity, 3, 1);
    address->addWidget(label("hlState", tr("State")), 3, 2);
    address->addWidget(cbState, 3, 3, Qt::AlignLeft);
    address->addWidget(label("lbCountry", tr("Country")), 4, 0);
    address->addWidget(edCountry, 4, 1, 1, 3);
    address->addWidget(label("lbDescription", tr("Description")), 5, 0);
    address->addWidget(edDescription, 5, 1, 1, 3);
    auto *flags = new QHBoxLayout;
    flags->addWidget(chAllowMarket);
    flags->addWidget(chInvalid);
    flags->addStretch();
    address->addLayout(flags, 6, 1, 1, 3);

    auto *roles = new QGroupBox(tr("Address Type"), this);
    roles->setObjectName(QStringLiteral("gbAddressType"));
    auto *rolesGrid = new QGridLayout(roles);
    rolesGrid->addWidget(chPrimary, 0, 0);
    rolesGrid->addWidget(chBillTo, 0, 1);
    rolesGrid->addWidget(chShipTo, 0, 2);
    rolesGrid->addWidget(chAlternateAddr, 0, 3);
    rolesGrid->addWidget(chSecondAddr, 1, 0);
    rolesGrid->addWidget(label("lbFromMonth", tr("From")), 1, 1, Qt::AlignRight);
    rolesGrid->addWidget(cbFromMonth, 1, 2);
    rolesGrid->addWidget(label("lbToMonth", tr("through")), 1, 3, Qt::AlignRight);
    rolesGrid->addWidget(cbToMonth, 1, 4);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(address);
    layout->addWidget(roles);
    layout->addLayout(buttons);

    // Off until the agency's switches arrive with the sources.
    for (QLineEdit *line : {edAddress1, edAddress2, edAptSuite})
        m_capFilters.push_back(new TSmartCapFilter(line, line, TSmartCapOption::scoNone));
    m_capFilters.push_back(new TSmartCapFilter(cbCity, cbCity->lineEdit(), TSmartCapOption::scoNone));
    m_capFilters.push_back(new TSmartCapFilter(edCountry, edCountry, TSmartCapOption::scoNone));
    // Applies to the country filter only, as the last one added.
    m_capFilters.back()->SetKeepsCodes(true);
    SetSources({});
    SetControlsEnabled(true);
    secondChanged();
    watchOwnedEdits();

    connect(btnOk, &QPushButton::clicked, this, [this] {
        // Checked here as well as through the button's enabled state, so a read-only dialog is
        // never accepted by this button.
        if (!ReadOnlyMode())
            accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(chSecondAddr, &QCheckBox::toggled, this, &TfmAddress::secondChanged);
    connect(cbZip, &QComboBox::editTextChanged, this, &TfmAddress::zipChanged);
}

// May be called again at any time: the lists are replaced while the texts in the boxes stay.
// Without case settings the switches are empty strings, which turns all the filters off.
void TfmAddress::SetSources(const GeneralTabSources &sources)
{
    m_sources = sources;
    const TAutoCaseConvert *caps = sources.autoCase;
    // In the order the filters were made.
    const QString switches[] = {caps ? caps->AddrLine1() : QString(), caps ? caps->AddrLine2() : QString(),
                                caps ? caps->AddrAptSuite() : QString(), caps ? caps->AddrCity() : QString(),
                                caps ? caps->AddrCountry() : QString()};
    // Bounded by both lengths, so neither array is read past its end. Only the value "T" switches
    // a filter on.
    for (std::size_t i = 0; i < m_capFilters.size() && i < std::size(switches); ++i)
        m_capFilters[i]->SetSmartCapOption(switches[i] == u"T" ? TSmartCapOption::scoWhenInitialBlank
                                                               : TSmartCapOption::scoNone);
    const auto fill = [](QComboBox *box, const QStringList &texts) {
        // Clearing the box would also wipe its text, so the text is saved and put back. Signals
        // are blocked meanwhile, because a changed zip text would start a look-up and could
        // overwrite the city, state and country.
        const QString kept = box->currentText();
        const QSignalBlocker quiet(box);
        box->clear();
        box->addItems(texts);
        setComboText(box, kept);
    };
    fill(cbCity, placeTexts(sources.cityModel, sources.cities));
    fill(cbState, placeTexts(sources.stateModel, sources.states));
    fill(cbZip, placeTexts(sources.zipModel, sources.zipCodes));
    // The UK's counties need the apt/suite edit's width; elsewhere a state is a short code.
    const int designed = 60;
    // Multiplying before dividing keeps the integer result at 75; 60 * (5 / 4) would give 60. In
    // the UK edition the width is the 120 set on the apt/suite edit.
    cbState->setFixedWidth(sources.edition == TCountryCodeType::Ver_UK ? edAptSuite->width() : designed * 5 / 4);
}

// Turns the month flags into a from and a through month, with 0 and 0 when none is set. April to
// June gives {4, 6}, and all twelve give {1, 12}. With January, February, November and December
// set, the first run ends at 2 and the next one starts at 11, so the result is {11, 2}.
std::pair<int, int> TfmAddress::SeasonOfMonths(const std::array<bool, 12> &flagged)
{
    int first = 0;
    for (int month = 1; month <= 12 && !first; ++month)
        if (flagged[size_t(month - 1)])
            first = month;
    if (!first)
        return {0, 0};
    int runEnd = first;
    // The index runEnd stands for the month after runEnd, as the array starts at 0. The limit is
    // tested first, so December never reads past the end.
    while (runEnd < 12 && flagged[size_t(runEnd)])
        ++runEnd;
    // A later run is where the season starts: it wraps over the year end into the first one.
    int from = first;
    // The search starts behind the first run. If nothing more is flagged, the season lies within
    // one year and starts with that run.
    for (int month = runEnd + 1; month <= 12; ++month) {
        if (flagged[size_t(month - 1)]) {
            from = month;
            break;
        }
    }
    return {from, runEnd};
}

// Both ends belong to the season. From 11 through 2 wraps over the year end: 12 and 1 are inside,
// 3 is not. From 0 through 0 contains no month, so blank lists flag nothing.
bool TfmAddress::MonthInSeason(int month, int from, int through)
{
    if (through >= from)
        return month >= from && month <= through;
    return month >= from || month <= through;
}

// A role number read from the data may be unknown and gives null, which the reading loop checks.
// The loops over RoleOrder use the result unchecked, so every role listed there needs a case here.
QCheckBox *TfmAddress::roleBox(int role) const
{
    switch (role) {
    case Primary: return chPrimary;
    case BillTo: return chBillTo;
    case ShipTo: return chShipTo;
    case Secondary: return chSecondAddr;
    case Alternate: return chAlternateAddr;
    default: return nullptr;
    }
}

void TfmAddress::SetColors(const QColor &color)
{
    colorOwnedEdits(color);
}

// Switches between editing and viewing; when viewing, the second button reads Close instead of
// Cancel. Line edits become read-only rather than disabled, so their text can still be selected
// and copied.
void TfmAddress::SetControlsEnabled(bool enabled)
{
    btnOk->setEnabled(enabled);
    btnCancel->setText(enabled ? LookupString(QStringLiteral("TEXT_CANCEL"), QStringLiteral("Cancel"))
                               : LookupString(QStringLiteral("TEXT_CLOSE"), QStringLiteral("Close")));
    for (QLineEdit *line : {edAddress1, edAddress2, edAptSuite, edCountry, edDescription})
        line->setReadOnly(!enabled);
    for (QWidget *control : std::initializer_list<QWidget *>{cbCity, cbState, cbZip, chAllowMarket, chInvalid, chPrimary,
                                                             chBillTo, chShipTo, chSecondAddr, chAlternateAddr})
        control->setEnabled(enabled);
    // The month lists need both an editable dialog and a ticked second address, the same condition
    // that secondChanged() applies.
    cbFromMonth->setEnabled(enabled && chSecondAddr->isChecked());
    cbToMonth->setEnabled(enabled && chSecondAddr->isChecked());
}

void TfmAddress::secondChanged()
{
    const bool on = chSecondAddr->isChecked();
    cbFromMonth->setEnabled(on && !ReadOnlyMode());
    cbToMonth->setEnabled(on && !ReadOnlyMode());
    // Unticking blanks both months. Code that sets the months must therefore do so after it has
    // set this box.
    if (!on) {
        cbFromMonth->setCurrentIndex(0);
        cbToMonth->setCurrentIndex(0);
    }
}

void TfmAddress::zipChanged(const QString &zip)
{
    // Zip codes are kept in capitals.
    if (zip != zip.toUpper()) {
        const int at = cbZip->lineEdit()->cursorPosition();
        // Setting the capitals emits the change signal again, and that nested call does the
        // look-up. This outer call must return, or the look-up would run a second time with the
        // uncapitalized text.
        cbZip->setEditText(zip.toUpper());
        // Replacing the text moves the cursor to the end, so it is put back for someone typing in
        // the middle.
        cbZip->lineEdit()->setCursorPosition(at);
        return;
    }
    // While a record is being loaded, the stored city, state and country must not be replaced by
    // those of the zip code.
    if (LoadingRecord() > 0 || !m_sources.zipLookup)
        return;
    QString city, state, country;
    m_sources.zipLookup(zip, city, state, country);
    // An empty answer leaves what the user typed; each of the three parts is judged on its own.
    if (!city.isEmpty())
        setComboText(cbCity, city);
    if (!state.isEmpty())
        setComboText(cbState, state);
    if (!country.isEmpty())
        edCountry->setText(country);
}

void TfmAddress::PrepareNewRecord()
{
    TfmRecordBase::PrepareNewRecord();
    const LoadingScope loading(*this);
    // Comes from the agency's settings through prepare(), which therefore has to run before a new
    // record is shown.
    chAllowMarket->setChecked(m_defaultMarketing);
}

// Needs a record data set standing on the address to show. The loading scope covers the whole
// method, so filling in the zip code starts no look-up.
void TfmAddress::ReadDataSetToForm()
{
    const LoadingScope loading(*this);
    DataSet &row = *RecordDataSet();
    // Each edit holds as much as its field of the address.
    for (const AddressColumn &text : TextColumns) {
        const Field &field = row.fieldByName(QLatin1String(text.column));
        // The length limit is fitted before the text is set, because a line edit cuts a text
        // longer than its current limit.
        EditControls::FitToField(this->*text.edit, &field);
        (this->*text.edit)->setText(field.asString());
    }
    for (const auto &[box, column] : {std::pair<QComboBox *, const char *>{cbCity, "CITY"}, {cbState, "STATE"}, {cbZip, "ZIP"}})
        EditControls::FitToField(box->lineEdit(), row.findField(QString::fromLatin1(column)));
    setComboText(cbCity, row.fieldByName(ProfilesTables::AddressCols::City).asString());
    setComboText(cbState, row.fieldByName(ProfilesTables::AddressCols::State).asString());
    setComboText(cbZip, row.fieldByName(ProfilesTables::AddressCols::Zip).asString());
    chAllowMarket->setChecked(row.fieldByName(ProfilesTables::AddressCols::PermitMarket).asString() == u"Y");
    // The box is the reverse of the column: only "N" ticks it, so an empty value counts as valid.
    // The marketing box above is ticked by "Y" alone.
    chInvalid->setChecked(row.fieldByName(ProfilesTables::AddressCols::IsValid).asString() == u"N");

    // The loop below only ever ticks boxes, so ticks left from a former record must go first.
    // Unticking the second address may also blank the months, which are set further down.
    for (int role : RoleOrder)
        roleBox(role)->setChecked(false);
    std::array<bool, 12> months{};
    bool seasonal = false;
    DataSet *instances = m_instances;
    const qint64 addressNo = row.fieldByName(AddressNoColumn).asLargeInt();
    if (instances && instances->isActive()) {
        for (instances->first(); !instances->eof(); instances->next()) {
            // Rows of other addresses are skipped by their link number, so the result does not
            // depend on how the role set is filtered.
            if (instances->fieldByName(ProfilesTables::AddrInstanceCols::Address_LinkNo).asLargeInt() != addressNo)
                continue;
            const int role = instances->fieldByName(RoleColumn).asInteger();
            if (QCheckBox *box = roleBox(role))
                box->setChecked(true);
            // Only the first row with this role supplies the months; a further one for the same
            // address is ignored.
            if (role == Secondary && !seasonal) {
                seasonal = true;
                for (int month = 1; month <= 12; ++month)
                    months[size_t(month - 1)] = instances->fieldByName(monthFlagColumn(month)).asString() == u"X";
            }
        }
    }
    const auto [from, through] = SeasonOfMonths(months);
    // The month numbers serve directly as list indexes, and 0 selects the blank entry.
    cbFromMonth->setCurrentIndex(from);
    cbToMonth->setCurrentIndex(through);
    // Comes last because the month lists are enabled according to the second address box, which is
    // final only now.
    SetControlsEnabled(!ReadOnlyMode());
}

// The role look-ups on saving search by role number alone, so the address cursor must stand on the
// right address before each of them. An address that has disappeared ends the save with an
// exception instead of changing another address's roles.
void TfmAddress::locateAddress(qint64 addressNo)
{
    DataSet &addresses = *RecordDataSet();
    if (!addresses.locate(AddressNoColumn, {QVariant(addressNo)}))
        throw Exception(LookupString(QStringLiteral("TEXT_ADDRESS_NOT_FOUND"), QStringLiteral("Address record not found")));
}

// Saves in a fixed order: take the ticked roles from other addresses, post the address itself,
// delete its unticked roles, then add the ticked ones with their months. Deciding between a new
// and an existing address comes first, as the following loops move the cursor.
void TfmAddress::WriteFormToDataSet()
{
    DataSet &addresses = *RecordDataSet();
    // Tested before anything is written, so this failure leaves the data unchanged.
    if (!m_instances)
        throw Exception(QStringLiteral("%1 has no address roles to save to.").arg(objectName()));
    DataSet &instances = *m_instances;
    // An empty or closed set has no row to edit, so the address is treated as new there too.
    const bool isNew = IsNew() || !addresses.isActive() || addresses.isEmpty();
    const qint64 editedNo = isNew ? -1 : addresses.fieldByName(AddressNoColumn).asLargeInt();
    // The loop over the other addresses moves the cursor, and the bookmark leads back to the
    // edited row.
    const Bookmark here = isNew ? Bookmark() : addresses.bookmark();

    // A role the user ticked leaves every other address of the profile.
    if (addresses.isActive()) {
        for (int role : RoleOrder) {
            if (!roleBox(role)->isChecked())
                continue;
            for (addresses.first(); !addresses.eof(); addresses.next()) {
                // The edited address keeps its own role rows, so they can be reused below instead
                // of being made again.
                if (addresses.fieldByName(AddressNoColumn).asLargeInt() == editedNo)
                    continue;
                if (instances.isActive() && instances.locate(RoleColumn, {QVariant(role)}))
                    instances.deleteRow();
            }
        }
    }

    if (isNew) {
        TfmRecordBase::AppendRecord();
    } else {
        addresses.gotoBookmark(here);
        // The bookmark is not relied on alone: if it leads to another row, the address is searched
        // by its number.
        if (addresses.fieldByName(AddressNoColumn).asLargeInt() != editedNo)
            locateAddress(editedNo);
        addresses.edit();
    }
    for (const AddressColumn &text : TextColumns)
        addresses.fieldByName(QLatin1String(text.column)).setAsString((this->*text.edit)->text());
    addresses.fieldByName(ProfilesTables::AddressCols::City).setAsString(cbCity->currentText());
    addresses.fieldByName(ProfilesTables::AddressCols::State).setAsString(cbState->currentText());
    addresses.fieldByName(ProfilesTables::AddressCols::Zip).setAsString(cbZip->currentText());
    addresses.fieldByName(ProfilesTables::AddressCols::PermitMarket).setAsString(chAllowMarket->isChecked() ? QStringLiteral("Y")
                                                                                                  : QStringLiteral("N"));
    // Stored in reverse of the box, as it is read: ticked means "N".
    addresses.fieldByName(ProfilesTables::AddressCols::IsValid).setAsString(chInvalid->isChecked() ? QStringLiteral("N")
                                                                                       : QStringLiteral("Y"));
    addresses.post();
    // Read after the post, so that a new address is also found by its number in the loops below.
    const qint64 addressNo = addresses.fieldByName(AddressNoColumn).asLargeInt();

    // Removes the roles the user unticked. The address is located again for each role, so that a
    // deletion cannot leave the next look-up on another address.
    for (int role : RoleOrder) {
        if (roleBox(role)->isChecked())
            continue;
        locateAddress(addressNo);
        if (instances.isActive() && instances.locate(RoleColumn, {QVariant(role)}))
            instances.deleteRow();
    }
    for (int role : RoleOrder) {
        if (!roleBox(role)->isChecked())
            continue;
        locateAddress(addressNo);
        // A role the address already has keeps its row, so saving twice adds no duplicate.
        if (!instances.isActive() || !instances.locate(RoleColumn, {QVariant(role)})) {
            // The address goes back into edit state before a role row is added under it, since it
            // was posted above. The check avoids a second edit when an earlier role has already
            // done this, and the final post ends it.
            if (addresses.state() == DataSetState::Browse)
                addresses.edit();
            instances.append();
            instances.fieldByName(RoleColumn).setAsInteger(role);
            instances.post();
        }
        // Only the second address carries months; for the other roles the row alone is enough.
        if (role != Secondary)
            continue;
        // A list without a selection has index -1, which is treated like the blank entry.
        const int from = cbFromMonth->currentIndex() < 0 ? 0 : cbFromMonth->currentIndex();
        const int through = cbToMonth->currentIndex() < 0 ? 0 : cbToMonth->currentIndex();
        instances.edit();
        // All twelve flags are written, not just the season's, so months of a former season are
        // cleared. From 11 through 2 sets NOV11, DEC12, JAN1 and FEB2, which SeasonOfMonths()
        // reads back as {11, 2}.
        for (int month = 1; month <= 12; ++month) {
            Field &flag = instances.fieldByName(monthFlagColumn(month));
            if (MonthInSeason(month, from, through))
                flag.setAsString(QStringLiteral("X"));
            else
                flag.clear();
        }
        instances.post();
    }
    // Only needed when a role row was added; otherwise the address is already posted.
    if (addresses.state() == DataSetState::Edit)
        addresses.post();
}

// ---------------------------------------------------------------------------

TfrProfileAddress::TfrProfileAddress(QWidget *parent)
    : TfrProfileListView(parent)
{
    setObjectName(QStringLiteral("frProfileAddress"));
    // Each column pairs a translated caption with the name of an address field; the field names
    // are not translated and have to match the data set.
    TCDSListColumns &columns = listview->DefinedColumns();
    columns.Add(tr("Address Line 1"), QStringLiteral("Address1")).Width = 200;
    columns.Add(tr("Address Line 2"), QStringLiteral("Address2")).Width = 200;
    columns.Add(tr("City"), QStringLiteral("City")).Width = 200;
    columns.Add(tr("State"), QStringLiteral("State")).Width = 76;
    columns.Add(tr("Zip Code"), QStringLiteral("Zip")).Width = 76;
    columns.Add(tr("Country"), QStringLiteral("Country")).Width = 100;
    columns.Add(tr("Apt/Suite"), QStringLiteral("AptSuite")).Width = 60;
    columns.Add(tr("Description"), QStringLiteral("Description")).Width = 150;
    columns.Add(tr("Marketing Permission"), QStringLiteral("PermitMarket")).Width = 112;
    columns.Add(tr("Valid"), QStringLiteral("IsValid")).Width = 35;
}

DataSet *TfrProfileAddress::GetDataSet()
{
    // Null while the tab has no profile data.
    return ProfileData() ? &ProfileData()->dsAddress() : nullptr;
}

// Must run before the dialog shows a record, and only with profile data present, which both
// callers check first.
void TfrProfileAddress::prepare(TfmAddress &dialog)
{
    dialog.SetSources(m_sources);
    dialog.SetAddressInstances(&ProfileData()->dsAddrInstance());
    dialog.SetParentFieldName(QStringLiteral("PROFILE_LINKNO"));
    const TfmBaseProfile *form = ProfileForm();
    const TKSGlobalSettings *settings = form ? form->Context().globalSettings : nullptr;
    // Without a form or settings the permission is off by default; only the setting value 1 turns
    // it on.
    dialog.SetDefaultMarketingPermission(settings && settings->DefAddrMarkPerm() == 1);
}

bool TfrProfileAddress::DoAddRecord()
{
    if (!ProfileData())
        return false;
    TfmAddress dialog(this);
    prepare(dialog);
    // The profile's number is passed as the parent key, which goes with the PROFILE_LINKNO field
    // named in prepare().
    return dialog.ShowNewRecord(GetDataSet(), ProfileData()->GetMainQueryDataset().fieldByName(
                                                  ProfilesTables::ProfileCols::ProfileNo).asLargeInt());
}

bool TfrProfileAddress::DoModifyRecord()
{
    if (!ProfileData())
        return false;
    TfmAddress dialog(this);
    prepare(dialog);
    // Set before loading, because reading the record ends by enabling the controls according to
    // this mode.
    dialog.SetReadOnlyMode(ReadOnlyMode());
    return dialog.LoadFromDataSet(GetDataSet(), false);
}

bool TfrProfileAddress::DoDeleteRecord()
{
    // Declining returns false and leaves the row in place; agreeing deletes the current row of the
    // address set.
    if (!MessagePresenter::instance().askYesNo(this, LookupString(QStringLiteral("TEXT_DELETE"), QStringLiteral("Delete?"))))
        return false;
    GetDataSet()->deleteRow();
    return true;
}
