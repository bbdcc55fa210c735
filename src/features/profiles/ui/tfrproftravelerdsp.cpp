/*
 * Drives the traveler or contact list inside a profile form: fills the grid from the client's
 * passenger dataset, and lets the user search, add, modify, unlink, reorder and export its rows.
 * The profile type decides the wording, some captions, which buttons show and which access right
 * is checked. Editor, search and export steps go through the callbacks in Hooks, and an empty
 * callback disables or skips the matching action. Record actions first test whether a traveler
 * form is already open, then act through Hooks or the profile client, and some finish by asking
 * the host form to reload its preview. Hooks must be in place before DoOnCreateFrame, which reads
 * them to enable the buttons.
 */
#include "features/profiles/ui/tfrproftravelerdsp.h"

#include "data/columnname.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/birthdateencodingfuncs.h"
#include "features/profiles/client/tdmlocalnewprofile.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/profileformhost.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/ui/tfmbaseprofile.h"
#include "features/profiles/ui/tfmexportprofiledetails.h"
#include "features/profiles/ui/tfrbaseprofiledsp.h"
#include "features/settings/client/ksglobalsettings.h"
#include "platform/exception.h"
#include "remote/serverexceptions.h"
#include "ui/cdslistview.h"
#include "ui/messagepresenter.h"
#include "util/ksenvironment.h"
#include "util/lookupstring.h"
#include "util/smartcap.h"

#include <QAction>
#include <QBoxLayout>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

namespace PassengerCols = ProfilesTables::PassengerCols;
namespace ProfilePassengerCols = ProfilesTables::ProfilePassengerCols;

// One grid column. The field is a view that owns no text, so it must point at characters that
// outlive the table, as string literals and the column constants do. The caption is read as
// Latin-1.
struct TravelerColumn
{
    const char *caption;
    /// A traveler's column, or one the grid's query computes.
    QStringView field;
};

// In the order the tab shows them.
const TravelerColumn TravelerColumns[] = {
    {"Age", PassengerCols::BirthMDYYear},
    {"Relationship", ProfilePassengerCols::Relationship},
    {"Primary", ProfilePassengerCols::IsPrimary},
    {"Name", PassengerCols::Name},
    {"Last Name", PassengerCols::LastName},
    {"Primary Phone Number", u"COMMVALUE_PHONE"},
    {"Primary E-mail Address", u"COMMVALUE_EMAIL"},
    {"Primary FAX Number", u"COMMVALUE_FAX"},
    {"Primary Web Site Address", u"COMMVALUE_WEB"},
    {"First Name", PassengerCols::FirstName},
    {"Middle Name", PassengerCols::MiddleInit},
    {"Smoking", PassengerCols::Smoking},
    {"Cruise Size", PassengerCols::CruiseSize},
    {"Cruise Dining", PassengerCols::CruiseDining},
    {"Hotel Bedding", PassengerCols::HtlBedding},
    {"Hotel Special", PassengerCols::HtlSpecial},
    {"Hotel Room Location", PassengerCols::HtlRoomLocation},
    {"Air Special", PassengerCols::AirSpecial},
    {"Car Special", PassengerCols::CarSpecial},
    {"Passport Number", PassengerCols::PassportNo},
    {"Passport Expire", PassengerCols::PassportExpire},
    {"Courtesy Title", PassengerCols::CourtesyTitle},
    {"Passport Issuing Country", PassengerCols::OriginCountry},
    {"Seat Preference", PassengerCols::AirSeats},
    {"Passport Number 2", PassengerCols::PassportNo2},
    {"Passport Expire 2", PassengerCols::PassportExpire2},
    {"Passport Issuing Country 2", PassengerCols::OriginCountry2},
    {"Passport Issue Date", PassengerCols::IssueDate},
    {"Passport Issuing City", PassengerCols::IssueCity},
    {"Passport Issue Date 2", PassengerCols::IssueDate2},
    {"Passport Issuing City 2", PassengerCols::IssueCity2},
    {"Gender", PassengerCols::Gender},
    {"Citizenship", PassengerCols::Citizenship},
    {"Salutation", PassengerCols::Salutation},
    {"Birthday", PassengerCols::BirthMDYMonth},
    {"Redress No", PassengerCols::RedressNo},
    {"Known Traveler No", PassengerCols::KnownTravNo},
    {"Emergency Contact Name", PassengerCols::EmergncName},
    {"Emergency Contact Phone", PassengerCols::EmergncPhone},
    {"Emergency Contact Misc", PassengerCols::EmergncMisc},
    {"Associate ID", PassengerCols::TravelerID},
    {"Meal Preference", PassengerCols::AirMealPref},
    {"Meal Preference Code", PassengerCols::AirMealPrefCode},
    {"Aircraft Preference", PassengerCols::Aircraft},
    {"Cruise Special", PassengerCols::CruiseSpecial},
    {"Tour Special", PassengerCols::TourSpecial},
    {"Ship Name", PassengerCols::CruiseShipName},
    {"Departure Port", PassengerCols::DepartPort},
};

// Shown only where the agency shows associate IDs.
const ColumnName AssociateOnlyFields[] = {
    PassengerCols::TravelerID, PassengerCols::CruiseSize,
    PassengerCols::CruiseDining, PassengerCols::HtlBedding,
    PassengerCols::HtlSpecial, PassengerCols::HtlRoomLocation,
    PassengerCols::AirSpecial, PassengerCols::CarSpecial,
    PassengerCols::PassportNo2, PassengerCols::PassportExpire2,
    PassengerCols::OriginCountry2, PassengerCols::IssueDate2,
    PassengerCols::IssueCity2, PassengerCols::AirMealPref,
    PassengerCols::AirMealPrefCode, PassengerCols::Aircraft,
    PassengerCols::CruiseSpecial, PassengerCols::TourSpecial,
    PassengerCols::CruiseShipName, PassengerCols::DepartPort};

// Maps a profile type letter to the access kind whose rights apply. Whatever is not matched,
// including "I" and an empty type, counts as an individual profile.
TLoginSecurity::AccessKind accessKindOfType(const QString &type)
{
    using K = TLoginSecurity::AccessKind;
    if (type == QLatin1String("C"))
        return K::ComProf;
    if (type == QLatin1String("V"))
        return K::VenProf;
    if (type == QLatin1String("S"))
        return K::ProvProf;
    if (type == QLatin1String("A"))
        return K::AgtProf;
    if (type == QLatin1String("O"))
        return K::OthProf;
    return K::IndProf;
}

// Hands the birth date reader a lookup on the current record. A missing field and a null field
// both come back as an invalid QVariant, so the reader cannot tell them apart.
BirthDateEncodingFuncs::BirthDateParts birthPartsOf(const DataSet &rows)
{
    return BirthDateEncodingFuncs::ReadBirthDateParts([&rows](const QString &name) -> QVariant {
        const Field *field = rows.findField(name);
        return field && !field->isNull() ? field->value() : QVariant();
    });
}

// Holds the shared installer in a function-local static, which is built on first use and is
// therefore ready even if another static initializer calls SetHooksInstaller early.
std::function<void(TfrProfTravelerDSP &)> &hooksInstaller()
{
    static std::function<void(TfrProfTravelerDSP &)> installer;
    return installer;
}

} // namespace

// Replaces the one installer shared by all frames. The constructor runs it, so frames that already
// exist keep the hooks they have; an empty function switches the installing off for later frames.
void TfrProfTravelerDSP::SetHooksInstaller(std::function<void(TfrProfTravelerDSP &)> installer)
{
    hooksInstaller() = std::move(installer);
}

// Builds the columns, the button panel with the remarks box, and the extra menu entries, then
// connects them. Nothing here depends on the profile type; that part waits for DoOnCreateFrame.
TfrProfTravelerDSP::TfrProfTravelerDSP(QWidget *parent)
    : TfrProfileListView(parent)
{
    setObjectName(QStringLiteral("frProfTravelerDSP"));
    // A column's position in this table is the index that GetFieldText receives and SetupColumns
    // excludes by, so both look the field name up again instead of relying on fixed numbers.
    for (const TravelerColumn &column : TravelerColumns)
        listview->DefinedColumns().Add(QString::fromLatin1(column.caption), column.field.toString());
    // The order of the rows is data here: DoMoveRecord exchanges sort numbers between neighbouring
    // rows of the dataset, which would not match what the user sees if the grid sorted itself by a
    // column.
    listview->AllowSort = false;

    auto *buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("pnlButtons"));
    btnSearch = new QPushButton(LookupString(QStringLiteral("SEARCH"), QStringLiteral("Search")), buttons);
    btnAdd = new QPushButton(LookupString(QStringLiteral("ADD"), QStringLiteral("Add")), buttons);
    btnModify = new QPushButton(LookupString(QStringLiteral("TEXT_MODIFY"), QStringLiteral("Modify")), buttons);
    btnDelete = new QPushButton(LookupString(QStringLiteral("UNLINK"), QStringLiteral("Unlink")), buttons);
    btnResetSort = new QPushButton(LookupString(QStringLiteral("RESETSORTING"), QStringLiteral("Reset Sorting")), buttons);
    lbRemarks = new QLabel(LookupString(QStringLiteral("REMARKSLABEL"), QStringLiteral(" Remarks")), buttons);
    mmRemarks = new QPlainTextEdit(buttons);
    mmRemarks->setReadOnly(true);
    auto *column = new QVBoxLayout(buttons);
    for (QPushButton *button : {btnSearch, btnAdd, btnModify, btnDelete, btnResetSort})
        column->addWidget(button);
    column->addWidget(lbRemarks);
    column->addWidget(mmRemarks, 1);
    // The panel joins the row that holds the base's right-hand panel. If that parent's layout is
    // not a box layout, the cast gives null and the panel stays a plain child of this frame.
    if (auto *row = qobject_cast<QBoxLayout *>(pnlListViewRight->parentWidget()->layout()))
        row->addWidget(buttons);
    pnlListViewRight->show();

    miSearch = pmListView->addAction(LookupString(QStringLiteral("SEARCH"), QStringLiteral("Search")));
    miResetSort = pmListView->addAction(LookupString(QStringLiteral("RESETSORTING"), QStringLiteral("Reset Sorting")));
    ExportTraveler1 = pmListView->addAction(LookupString(QStringLiteral("EXPORTTRAVELER"), QStringLiteral("Export Traveler")));
    ExportTraveler1->setObjectName(QStringLiteral("ExportTraveler1"));

    connect(btnSearch, &QPushButton::clicked, this, &TfrProfTravelerDSP::SearchClick);
    connect(miSearch, &QAction::triggered, this, &TfrProfTravelerDSP::SearchClick);
    // Add, Modify and Delete get no connect of their own here, and the call has to come after the
    // three buttons have been created.
    ConnectRecordButtons();
    connect(btnResetSort, &QPushButton::clicked, this, &TfrProfTravelerDSP::ResetSortClick);
    connect(miResetSort, &QAction::triggered, this, &TfrProfTravelerDSP::ResetSortClick);
    // The installer runs last, when the widgets and actions exist, so it may touch them as well as
    // fill Hooks.
    connect(ExportTraveler1, &QAction::triggered, this, &TfrProfTravelerDSP::ExportTravelerClick);
    if (hooksInstaller())
        hooksInstaller()(*this);
}

// Asks the owner form first and falls back to the form found from this widget. Without either the
// type is empty, which the rest of the code treats as neither "I" nor "C", so the wording becomes
// that of contacts.
QString TfrProfTravelerDSP::profileType() const
{
    auto *form = qobject_cast<TfmBaseProfile *>(OwnerForm());
    if (!form)
        form = ProfileFormOf(this);
    return form ? form->ProfileType() : QString();
}

// Gives the noun for messages: types "I" and "C" have travelers, the others contacts. Callers
// lower-case or capitalize it to suit the sentence.
QString TfrProfTravelerDSP::SingularWord() const
{
    const QString type = profileType();
    return type == QLatin1String("I") || type == QLatin1String("C")
               ? LookupString(QStringLiteral("TRAVELERTEXT"), QStringLiteral("Traveler"))
               : LookupString(QStringLiteral("CONTACTTEXT"), QStringLiteral("Contact"));
}

QString TfrProfTravelerDSP::PluralWord() const
{
    const QString type = profileType();
    return type == QLatin1String("I") || type == QLatin1String("C")
               ? LookupString(QStringLiteral("TRAVELERSTEXT"), QStringLiteral("Travelers"))
               : LookupString(QStringLiteral("CONTACTSTEXT"), QStringLiteral("Contacts"));
}

// Applies what depends on the profile type and the hooks. The base runs first so that its setup
// does not undo the visibility, text and enabled states set here.
void TfrProfTravelerDSP::DoOnCreateFrame(QWidget *sender)
{
    TfrProfileListView::DoOnCreateFrame(sender);
    const QString type = profileType();
    // Types "I" and "A" get no sorting reset, neither as a button nor in the menu. A company
    // profile, "C", shows both.
    const bool resetShown = type != QLatin1String("I") && type != QLatin1String("A");
    btnResetSort->setVisible(resetShown);
    miResetSort->setVisible(resetShown);
    const bool travelers = type == QLatin1String("I") || type == QLatin1String("C");
    ExportTraveler1->setText(travelers ? LookupString(QStringLiteral("EXPORTTRAVELER"), QStringLiteral("Export Traveler"))
                                       : LookupString(QStringLiteral("EXPORTCONTACT"), QStringLiteral("Export Contact")));
    // Search needs a writable frame and a search callback. The menu entry copies the button's
    // state, so the two cannot differ.
    btnSearch->setEnabled(!ReadOnlyMode() && bool(Hooks.searchTraveler));
    miSearch->setEnabled(btnSearch->isEnabled());
    UpdateButtons();
    UpdateExportEnabled();
}

// Returns null when there is no profile data; the methods that read the list's dataset test for
// that.
DataSet *TfrProfTravelerDSP::GetDataSet()
{
    TdmProfileClient *profile = ProfileData();
    return profile ? &profile->dsPassenger() : nullptr;
}

// The key comes from the environment in the form's context. With no form or no environment it is
// set to an empty string, so a value the caller passed in does not survive.
void TfrProfTravelerDSP::GetColumnsRegKey(QString &key)
{
    auto *form = ProfileFormOf(this);
    key = form && form->Context().environment ? form->Context().environment->GetPROFPASSENGERGRIDREGKEY() : QString();
}

// Decides afresh which columns are left out. The set is emptied first, since otherwise exclusions
// from an earlier call would remain after associate IDs were switched on. Without a form or global
// settings the associate columns are left out.
void TfrProfTravelerDSP::SetupColumns()
{
    listview->ExcludedColumns.clear();
    auto *form = ProfileFormOf(this);
    const bool showAssociate = form && form->Context().globalSettings && form->Context().globalSettings->DisplayAssociateId();
    if (showAssociate)
        return;
    // Finds each field's index by name, ignoring case. For example, the cruise size column is the
    // thirteenth entry of TravelerColumns, so index 12 goes into the excluded set; reordering the
    // table needs no change here.
    for (ColumnName field : AssociateOnlyFields) {
        for (int i = 0; i < listview->DefinedColumns().Count(); ++i)
            if (listview->DefinedColumns().Items(i).FieldName().compare(field, Qt::CaseInsensitive) == 0)
                listview->ExcludedColumns.insert(i);
    }
}

// The same field is captioned Relationship for type "I" and Position for the other types. This
// must run after the columns are defined, and it does nothing if the field is not among them.
void TfrProfTravelerDSP::AdjustColumns()
{
    if (TCDSListColumn *column = listview->DefinedColumns().ColumnByFieldName(ProfilePassengerCols::Relationship))
        column->Caption = profileType() == QLatin1String("I")
                              ? LookupString(QStringLiteral("RELATIONSHIP"), QStringLiteral("Relationship"))
                              : LookupString(QStringLiteral("POSITION"), QStringLiteral("Position"));
}

// Returns the value of the first communication row that has the given type and is marked "Y" as
// primary, or an empty string if there is none. Rows are read by index with valueAt, so painting a
// cell does not move the dataset's current record. The method takes no traveler number: the answer
// depends on the rows dsPassCommun holds at the time of the call.
QString TfrProfTravelerDSP::primaryCommValue(int commType) const
{
    TdmProfileClient *profile = ProfileData();
    if (!profile)
        return {};
    DataSet &comms = profile->dsPassCommun();
    if (!comms.isActive())
        return {};
    // All three fields are looked up once before the loop; if one is absent the cell stays blank
    // rather than failing while the grid paints.
    const Field *type = comms.findField(ProfilesTables::CommunicationCols::CommType_LinkNo);
    const Field *primary = comms.findField(ProfilesTables::CommunicationCols::IsPrimary);
    const Field *value = comms.findField(ProfilesTables::CommunicationCols::CommValue);
    if (!type || !primary || !value)
        return {};
    for (int row = 0; row < comms.recordCount(); ++row) {
        if (comms.valueAt(row, *type).toInt() == commType && comms.valueAt(row, *primary).toString() == QLatin1String("Y"))
            return comms.valueAt(row, *value).toString();
    }
    return {};
}

// Produces the text of one cell from the dataset's current record. Columns that need translating
// or computing are handled here and the rest go to the base. An inactive dataset or an index out
// of range gives empty text.
void TfrProfTravelerDSP::GetFieldText(int columnIndex, QString &text)
{
    DataSet *rows = listview->Dataset();
    if (!rows || !rows->isActive() || columnIndex < 0 || columnIndex >= listview->DefinedColumns().Count()) {
        text.clear();
        return;
    }
    // The name is upper-cased because the comparisons below are exact and in capitals. A new case
    // must be written in capitals too, or it will never match.
    const QString field = listview->DefinedColumns().Items(columnIndex).FieldName().toUpper();
    if (field == QLatin1String("AIRSEATS")) {
        const Field *seats = rows->findField(PassengerCols::AirSeats);
        text.clear();
        // A null seat stays blank, whereas a stored 0 reads "No Preference" and a stored -1 reads
        // "Unknown". Other numbers, such as 3, also leave the cell blank.
        if (seats && !seats->isNull()) {
            switch (seats->asInteger()) {
            case 0: text = LookupString(QStringLiteral("NOPREFERENCE"), QStringLiteral("No Preference")); break;
            case 1: text = LookupString(QStringLiteral("AISLE"), QStringLiteral("Aisle")); break;
            case 2: text = LookupString(QStringLiteral("WINDOW"), QStringLiteral("Window")); break;
            case -1: text = LookupString(QStringLiteral("UNKNOWN"), QStringLiteral("Unknown")); break;
            default: break;
            }
        }
    } else if (field == QLatin1String("BIRTHMDYYEAR")) {
        // A negative age means that none could be worked out, and the cell is left blank; an age
        // of 0 is shown as "0".
        const int age = BirthDateEncodingFuncs::AgeOf(birthPartsOf(*rows));
        text = age < 0 ? QString() : QString::number(age);
    } else if (field == QLatin1String("BIRTHMDYMONTH")) {
        text = BirthDateEncodingFuncs::PartialBirthDateText(birthPartsOf(*rows));
    } else if (field == QLatin1String("SMOKING")) {
        TfrProfileListView::GetFieldText(columnIndex, text);
        // A traveler with no smoking value is shown as "U" instead of a blank. This changes the
        // display text, not the record.
        if (text.isEmpty())
            text = QStringLiteral("U");
    } else if (field == QLatin1String("COMMVALUE_FAX")) {
        // The numbers 1 to 4 are the communication types for fax, phone, e-mail and web. These
        // columns exist only as names in TravelerColumns and their values come from the
        // communications dataset.
        text = primaryCommValue(1);
    } else if (field == QLatin1String("COMMVALUE_PHONE")) {
        text = primaryCommValue(2);
    } else if (field == QLatin1String("COMMVALUE_EMAIL")) {
        text = primaryCommValue(3);
    } else if (field == QLatin1String("COMMVALUE_WEB")) {
        text = primaryCommValue(4);
    } else {
        TfrProfileListView::GetFieldText(columnIndex, text);
    }
}

// Shows the notes of the selected traveler. NOTES is read from the dataset's current record and
// not from the given row, so the base call, which comes first, and the list must have the dataset
// on that row by then. Deselecting clears the box.
void TfrProfTravelerDSP::ItemSelected(int row, bool selected)
{
    TfrProfileListView::ItemSelected(row, selected);
    DataSet *rows = listview->Dataset();
    const Field *notes = rows && rows->isActive() ? rows->findField(QStringLiteral("NOTES")) : nullptr;
    mmRemarks->setPlainText(selected && row >= 0 && notes ? notes->asString() : QString());
    UpdateExportEnabled();
}

// Follows a switch between read-only and editable. Search still needs its callback when the frame
// is writable, so it is not simply the reverse of readOnly; export is left alone, as it only
// reads.
void TfrProfTravelerDSP::SetControlsReadOnly(bool readOnly)
{
    TfrProfileListView::SetControlsReadOnly(readOnly);
    btnUp->setEnabled(!readOnly);
    btnDown->setEnabled(!readOnly);
    btnSearch->setEnabled(!readOnly && bool(Hooks.searchTraveler));
    miSearch->setEnabled(btnSearch->isEnabled());
    btnResetSort->setEnabled(!readOnly);
    miResetSort->setEnabled(!readOnly);
}

// Adding needs nothing but an editor callback here; whether another editor is already open is
// tested when the action runs.
bool TfrProfTravelerDSP::CanAdd()
{
    return bool(Hooks.openTravelerEditor);
}

bool TfrProfTravelerDSP::CanModify()
{
    return bool(Hooks.openTravelerEditor);
}

// Tests one right of the logged-in user for this type of profile. The right arrives as an int and
// is cast back to TSecAccessType. With no form or no login the answer is no.
bool TfrProfTravelerDSP::hasProfileRight(int right) const
{
    auto *form = ProfileFormOf(this);
    if (!form || !form->Context().login)
        return false;
    return form->Context().login->Access(accessKindOfType(profileType())).testFlag(TSecAccessType(right));
}

// Gives the passenger number of the selected record, or -1 when nothing is selected, the dataset
// is closed or empty, or the key is null. Callers treat any negative number as no traveler.
qint64 TfrProfTravelerDSP::selectedPassengerNo() const
{
    DataSet *rows = listview->Dataset();
    if (!HasSelectedRecord() || !rows || !rows->isActive() || rows->isEmpty())
        return -1;
    const Field *key = rows->findField(PassengerCols::PassengerNo);
    return key && !key->isNull() ? key->asLargeInt() : -1;
}

// The delete right is enough by itself. With the write right alone, the traveler must also be
// linked to more than one profile, because then the action merely unlinks: a LinkedProfileCount of
// 2 allows it, 1 does not. DoDeleteRecord checks the link again through the profile client.
bool TfrProfTravelerDSP::CanDelete()
{
    if (hasProfileRight(int(TSecAccessType::atDelete)))
        return true;
    DataSet *rows = listview->Dataset();
    const Field *links = rows && rows->isActive() ? rows->findField(QStringLiteral("LinkedProfileCount")) : nullptr;
    return hasProfileRight(int(TSecAccessType::atWrite)) && links && links->asInteger() > 1;
}

// Returns true, after telling the user, when an open traveler form stands in the way of the
// action. A host that is not a ProfileFormHost, or has no traveler forms, never blocks.
bool TfrProfTravelerDSP::editorOpenRefuses(const QString &action, qint64 allowedPassNo)
{
    auto *host = dynamic_cast<ProfileFormHost *>(ProfileFormOf(this));
    if (!host || !host->TravelerFormsExist())
        return false;
    // Lets an action through if the open form shows that very traveler, so Modify on traveler 7
    // passes while 7 is open. The value -2 turns this exception off, because -1 can itself be a
    // traveler number passed in here.
    if (allowedPassNo != -2 && Hooks.openTravelerNo && Hooks.openTravelerNo() == allowedPassNo)
        return false;
    const QString word = SingularWord().toLower();
    MessagePresenter::instance().showInformation(
        this, LookupString(QStringLiteral("TRAVELERALREADYOPENMSG"),
                           QStringLiteral("A %1 is already open. To %2 another %1, you must close the record that is "
                                          "currently open."))
                  .arg(word, action));
    return true;
}

// Opens the editor with -1 in place of a passenger number, which stands for a new record. The
// method returns false on every path, also when the editor has opened.
bool TfrProfTravelerDSP::DoAddRecord()
{
    if (editorOpenRefuses(QStringLiteral("add")) || !Hooks.openTravelerEditor)
        return false;
    try {
        Hooks.openTravelerEditor(-1, gsNone, 0);
    } catch (const ERecordAlreadyOpen &) {
        MessagePresenter::instance().showError(
            this, QStringLiteral("This %1 is already open from another profile. Please close it before opening from "
                                 "this profile.")
                      .arg(SingularWord().toLower()));
    }
    return false;
}

// Opens the editor on the selected traveler, at the section and child record held in m_gotoSection
// and m_openChildNo. An ordinary Modify finds the section at gsNone. As with adding, the result is
// false even when the editor opens.
bool TfrProfTravelerDSP::DoModifyRecord()
{
    const qint64 passNo = selectedPassengerNo();
    if (editorOpenRefuses(QStringLiteral("modify"), passNo) || !Hooks.openTravelerEditor)
        return false;
    try {
        Hooks.openTravelerEditor(passNo, m_gotoSection, m_openChildNo);
    } catch (const ERecordAlreadyOpen &) {
        MessagePresenter::instance().showError(
            this, QStringLiteral("This %1 is already open from another profile. Please close it before opening from "
                                 "this profile.")
                      .arg(SingularWord().toLower()));
    }
    return false;
}

// Opens the editor on an existing traveler found by a search. It does not test for other open
// forms itself; SearchClick has done so before calling it.
void TfrProfTravelerDSP::LinkPassenger(qint64 PassNo)
{
    if (!Hooks.openTravelerEditor)
        return;
    try {
        Hooks.openTravelerEditor(PassNo, gsNone, 0);
    } catch (const ERecordAlreadyOpen &) {
        MessagePresenter::instance().showError(
            this, QStringLiteral("%1 is currently opened in another profile. Please close it before linking to this "
                                 "profile.")
                      .arg(SmartCapEdit::CapitalizeWords(SingularWord())));
    }
}

// Opens the selected traveler at one communication record. The target travels through members
// because ModifyRecord takes no arguments, so both are set before the call.
void TfrProfTravelerDSP::ModifyPassengerAndOpenComm(qint64 CommNo)
{
    m_openChildNo = CommNo;
    m_gotoSection = gsCommunications;
    ModifyRecord();
    // Put back so that the next plain Modify does not jump to the communications section again.
    m_gotoSection = gsNone;
}

void TfrProfTravelerDSP::ModifyPassengerAndOpenCard(qint64 CardNo)
{
    m_openChildNo = CardNo;
    m_gotoSection = gsCards;
    ModifyRecord();
    m_gotoSection = gsNone;
}

// The open-form test comes before the search so that the user does not pick a traveler who then
// cannot be opened. The callback writes the chosen number into passNo, which is used only if it
// returns true.
void TfrProfTravelerDSP::SearchClick()
{
    if (editorOpenRefuses(QStringLiteral("search for")) || !Hooks.searchTraveler)
        return;
    qint64 passNo = -1;
    if (Hooks.searchTraveler(passNo))
        LinkPassenger(passNo);
}

// Unlinks the traveler from this profile, or deletes the record outright if no other profile uses
// it. All refusals and questions come before the dataset is touched, so a No at any point leaves
// the data as it was.
bool TfrProfTravelerDSP::DoDeleteRecord()
{
    if (editorOpenRefuses(QStringLiteral("delete")))
        return false;
    TdmProfileClient *profile = ProfileData();
    const qint64 passNo = selectedPassengerNo();
    if (!profile || passNo < 0)
        return false;
    MessagePresenter &messages = MessagePresenter::instance();
    const QString word = SingularWord();
    // This decides the rest of the method: the wording, whether the delete right is required, and
    // whether the extra questions about outright deletion are asked.
    const bool linked = profile->IsTravelerLinkedToMultipleProfiles(passNo);
    if (Hooks.haveTravelerOpen && Hooks.haveTravelerOpen(passNo)) {
        messages.showError(this, (linked ? QStringLiteral("This %1 is already open from another profile. Please close it "
                                                          "before unlink from this profile.")
                                         : QStringLiteral("This %1 is already open from another profile. Please close it "
                                                          "before deleting from this profile."))
                                     .arg(SmartCapEdit::CapitalizeWords(word)));
        return false;
    }
    // Removing the last link deletes the traveler, so the write right no longer suffices. This
    // stops a delete that CanDelete allowed on a link count which has since dropped.
    if (!linked && !hasProfileRight(int(TSecAccessType::atDelete))) {
        messages.showError(this, QStringLiteral("Delete Not Allowed.  Reason:  Traveler is only linked to this profile."));
        return false;
    }
    const QString question =
        linked ? QStringLiteral("Unlink this %1? It will continue to exist in any other Profiles it is linked to.").arg(word)
               : QStringLiteral("This %1 is only linked to this Profile. Choosing to Unlink will delete the %1 from the "
                                "system entirely.")
                         .arg(word)
                     + QStringLiteral("\r\n Do you want to continue?");
    if (!messages.askYesNo(this, question))
        return false;
    if (!linked) {
        if (profile->IsPassengerLinkedToRescardPassengers(passNo)
            && !messages.askYesNo(this, QStringLiteral("This %1 is linked to res cards.  Are you sure you want to delete "
                                                       "this traveler?")
                                            .arg(word)))
            return false;
        // The synchronization question appears only if the callback yields a non-blank list and
        // this traveler has a non-empty unique ID; a traveler without one is deleted without this
        // question.
        const Field *spId = profile->dsPassenger().findField(PassengerCols::SPUniqueID);
        const QString pccs = Hooks.profileSyncPCCs ? Hooks.profileSyncPCCs() : QString();
        if (!pccs.trimmed().isEmpty() && spId && !spId->asString().isEmpty()
            && !messages.askYesNo(this, QStringLiteral("Your database is syncing with Teskar Profiles. Deleting "
                                                       "Travelers/Contacts is not recommended. Do you wish to delete "
                                                       "anyway?")))
            return false;
    }
    // Takes no passenger number, so the selection must still be on the traveler that was checked
    // above.
    profile->DeleteSelectedTraveler();
    if (auto *host = dynamic_cast<ProfileFormHost *>(ProfileFormOf(this)))
        host->LoadPreviewPrimaryTraveler();
    return true;
}

// Moves the current traveler one place by exchanging sort numbers with the row above or below.
// Returns false and exchanges nothing if there is no such row.
bool TfrProfTravelerDSP::DoMoveRecord(bool up)
{
    TdmProfileClient *profile = ProfileData();
    if (!profile)
        return false;
    DataSet &rows = profile->dsPassenger();
    if (!rows.isActive() || rows.isEmpty())
        return false;
    // Runs before the sort numbers are read, so that the exchange uses the values it leaves
    // behind.
    profile->FixPassengerSortNos();
    rows.disableControls();
    qint64 fromNo = 0;
    int fromSort = 0;
    qint64 toNo = 0;
    int toSort = 0;
    bool moved = false;
    {
        // recNo counts from 1 and valueAt from 0. With the third of five rows current and up set,
        // the neighbour is 2 and is read at index 1. From the first row it would be 0, from the
        // last row moving down 6, and both fail the range test.
        const int at = rows.recNo();
        fromNo = rows.fieldByName(PassengerCols::PassengerNo).asLargeInt();
        fromSort = rows.fieldByName(QStringLiteral("SORTNO")).asInteger();
        const int neighbour = up ? at - 1 : at + 1;
        if (neighbour >= 1 && neighbour <= rows.recordCount()) {
            toNo = rows.valueAt(neighbour - 1, rows.fieldByName(PassengerCols::PassengerNo)).toLongLong();
            toSort = rows.valueAt(neighbour - 1, rows.fieldByName(QStringLiteral("SORTNO"))).toInt();
            moved = true;
        }
    }
    // Comes before the early return, so that the controls are switched on again whether or not a
    // neighbour was found.
    rows.enableControls();
    if (!moved)
        return false;
    profile->ChangePassSortNos(fromNo, fromSort, toNo, toSort);
    // Finds the moved traveler again by key, so the selection follows the record to its new place
    // and a second click moves the same one further.
    rows.locate(QStringLiteral("PASSENGERNO"), {fromNo});
    if (auto *host = dynamic_cast<ProfileFormHost *>(ProfileFormOf(this)))
        host->LoadPreviewCommun();
    return true;
}

// Drops the manual order after a confirmation. Since the sort numbers are cleared and not saved
// anywhere here, the old order cannot be brought back from this method.
void TfrProfTravelerDSP::ResetSortClick()
{
    TdmProfileClient *profile = ProfileData();
    if (!profile)
        return;
    const QString plural = SmartCapEdit::CapitalizeWords(PluralWord());
    if (!MessagePresenter::instance().askYesNo(
            this, QStringLiteral("All sorting of %1 will be undone. %1 will be listed in alphabetical order.").arg(plural)
                      + QStringLiteral("\r\n\r\nContinue?")))
        return;
    DataSet &clone = profile->dsPassengerCLONE();
    if (clone.isActive())
        clone.first();
    profile->ClearTravelerSortNos();
    if (auto *host = dynamic_cast<ProfileFormHost *>(ProfileFormOf(this)))
        host->LoadPreviewCommun();
    // Marks the profile as changed explicitly, as this action runs from its own click handler and
    // not through one of the record methods.
    SetRecordChanged(true);
}

// Export needs a selected traveler and sufficient authorization. The SYSDBA level passes by
// itself, the manager level only if the callback is set and returns true, and other levels do not.
// A missing login counts as an ordinary user, which leaves the action disabled.
void TfrProfTravelerDSP::UpdateExportEnabled()
{
    auto *form = ProfileFormOf(this);
    const TLoginSecurity *login = form ? form->Context().login : nullptr;
    const int authorization = login ? login->AuthorizationNo() : TLoginSecurity::AuthorizationUser;
    const bool authorized = authorization == TLoginSecurity::AuthorizationSysdba
                            || (authorization == TLoginSecurity::AuthorizationManager && Hooks.exportCommandEnabled
                                && Hooks.exportCommandEnabled());
    ExportTraveler1->setEnabled(authorized && selectedPassengerNo() >= 0);
}

// Adds ".json" to a name without an extension: "smith" becomes "smith.json" and "smith.txt" stays.
// An empty name, meaning the user cancelled, stays empty so that the caller can still recognize
// it.
QString TfrProfTravelerDSP::WithExportExtension(const QString &fileName)
{
    if (fileName.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName + QStringLiteral(".json");
}

// Asks for the target file and returns an empty string if the dialog is cancelled.
QString TfrProfTravelerDSP::chooseExportFile(const QString &title)
{
    QFileDialog dialog(this, title);
    dialog.setObjectName(QStringLiteral("dlgExportTraveler"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({QStringLiteral("JSON file (*.json)"), QStringLiteral("All files (*.*)")});
    dialog.setDefaultSuffix(QStringLiteral("json"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// Exports the selected traveler as JSON: checks permission, asks for confirmation, asks for a
// file, then fetches the data and writes it. Cancelling either question ends it before anything is
// fetched or written.
void TfrProfTravelerDSP::ExportTravelerClick()
{
    // Works the permission out again at the moment of the click, because the login's rights or the
    // selection may differ from when the action was last updated.
    UpdateExportEnabled();
    if (!ExportTraveler1->isEnabled())
        return;
    TdmProfileClient *profile = ProfileData();
    auto *form = ProfileFormOf(this);
    if (!profile || !form)
        return;
    const bool travelers = profileType() == QLatin1String("I") || profileType() == QLatin1String("C");
    // A callback replaces the notice dialog. The trailing call belongs to the lambda alone, so the
    // dialog is built only when there is no callback.
    const bool go = Hooks.confirmExport ? Hooks.confirmExport(travelers) : [&] {
        TfmExportProfileDetails notice(this);
        return travelers ? notice.ShowModalTravelerExport() : notice.ShowModalContactExport();
    }();
    if (!go)
        return;
    const QString title = ExportTraveler1->text();
    const QString fileName = WithExportExtension(Hooks.chooseExportFile ? Hooks.chooseExportFile(title)
                                                                        : chooseExportFile(title));
    if (fileName.isEmpty())
        return;
    try {
        const qint64 profileNo = profile->GetMainQueryDataset().fieldByName(ProfilesTables::ProfileCols::ProfileNo).asLargeInt();
        const qint64 travelerNo = selectedPassengerNo();
        QString json;
        // The JSON is fetched before the file is opened; if fetching fails, an existing file of
        // that name is not truncated.
        if (Hooks.travelerToJSON) {
            json = Hooks.travelerToJSON(profileNo, travelerNo);
        } else {
            json = CreateClientDM<TDMLocalNewProfile>(form->Context().connection)->TravelerToJSON(profileNo, travelerNo);
        }
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            throw Exception(file.errorString());
        file.write(json.toUtf8());
        file.close();
        MessagePresenter::instance().showInformation(this, travelers ? QStringLiteral("Traveler data saved.")
                                                                     : QStringLiteral("Contact data saved."));
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
    }
}
