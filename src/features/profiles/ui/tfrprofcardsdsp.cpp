/*
 * Runs the Cards tab: lists the card rows of the profile client's dsProfileCCFF dataset, narrows
 * them by the chosen filter button and handles add, modify and delete. Passenger_LinkNo splits the
 * rows in two: null marks the profile's own card, which opens in the dialog installed through
 * SetCardEditor, while a set value marks a traveler's card, which the host window opens. The
 * cardTypes table drives the filter buttons, the filter text and the type names, so its order and
 * its numbers both matter.
 */
#include "features/profiles/ui/tfrprofcardsdsp.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/profileformhost.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/reference/model/referencecolumns.h"
#include "ui/listtabwidgets.h"
#include "features/profiles/ui/tfmbaseprofile.h"
#include "features/settings/client/ksglobalsettings.h"
#include "ui/cdslistview.h"
#include "ui/messagepresenter.h"
#include "util/ksenvironment.h"
#include "util/lookupstring.h"

#include <QButtonGroup>
#include <QPushButton>

namespace CardCols = ProfilesTables::CardCols;

namespace {

// A function-local static, built on first use and shared by all Cards tabs. It stays empty until
// SetCardEditor fills it, so callers test it before calling.
ProfileCardEditor &cardEditor()
{
    static ProfileCardEditor editor;
    return editor;
}

QString cardText(const char *key, const char *text)
{
    return LookupString(QString::fromLatin1(key), QString::fromLatin1(text));
}

// One listed card type. The number is what CARDTYPE_LINKNO holds, which need not match the entry's
// place in the table.
struct CardType
{
    int number;
    const char *key;
    const char *name;
};
// In the order of the filter choices: Cruise (5) comes before Other (4); type 6 is never listed.
const CardType cardTypes[] = {{0, "TEXT_CREDIT_CARD", "Credit Card"},   {1, "TEXT_FREQUENT_FLYER", "Frequent Flyer"},
                              {2, "TEXT_HOTEL_PROGRAM", "Hotel Program"}, {3, "TEXT_CAR_PROGRAM", "Car Program"},
                              {5, "TEXT_CRUISE_PROGRAM", "Cruise Program"}, {4, "TEXT_OTHER", "Other"},
                              {7, "TEXT_DISCOUNT_CARD", "Discount Card"}};
// "All Cards" leaves this type out through GetFilterText. It has no table entry, so CardTypeName
// answers an empty text for it.
constexpr int HiddenCardType = 6;

} // namespace

// Searches by number instead of indexing, because the table is not in number order: type 4 sits at
// index 5 and gives "Other".
QString CardTypeName(qint64 type)
{
    for (const CardType &known : cardTypes)
        if (type == known.number)
            return cardText(known.key, known.name);
    return {};
}

// Any other letter gives "Contact", and so does the empty text that travelerWord passes when there
// is no profile form.
QString TravelerContactDisplayText(const QString &profileType)
{
    return profileType == u"I" || profileType == u"C" ? LookupString(QStringLiteral("TRAVELERTEXT"), QStringLiteral("Traveler"))
                                                      : LookupString(QStringLiteral("CONTACTTEXT"), QStringLiteral("Contact"));
}

TfrProfCardsDSP::TfrProfCardsDSP(QWidget *parent)
    : TfrProfileListView(parent)
{
    setObjectName(QStringLiteral("frProfCardsDSP"));
    MakeRecordButtons();
    MakeListTabPanel(this, QStringLiteral("Cards"), {btnAdd, btnModify, btnDelete});
    // "All Cards" takes place 0, so choice n above 0 stands for cardTypes[n - 1]. GetFilterText
    // depends on this shift.
    QStringList choices{cardText("TEXT_ALL_CARDS", "All Cards")};
    for (const CardType &type : cardTypes)
        choices << cardText(type.key, type.name);
    rgFilters = MakeFilterChoices(this, QStringLiteral("Filters"), choices, 6);

    // The "Traveler" caption is a starting value that AdjustColumns replaces to suit the profile
    // type. The security code column is defined in any case; SetupColumns excludes it where the
    // setting is off.
    const struct { const char *caption; QStringView field; int width; } columns[] = {
        {"Card Type", u"CardTypeDesc", 80}, {"Traveler", u"TravelerName", 184},
        {"Card Number", CardCols::CCNumber, 214}, {"Expiration", CardCols::ExpDate, 112},
        {"Name on Card", CardCols::NameOnAcct, 244}, {"Card Description", CardCols::CardDescription, 154},
        {"Issued By", CardCols::IssuedBy, 154}, {"Approx. Miles", CardCols::FFMiles, 75},
        {"Card Limit", CardCols::CardLimit, 64}, {"Security Code", u"SECURITYCODE", 80},
        {"Merge To PNR", CardCols::MergeToPNR, 125}};
    for (const auto &column : columns)
        listview->DefinedColumns().Add(QString::fromLatin1(column.caption), column.field.toString()).Width =
            column.width;

    // The clicked id is dropped because GetFilterText reads the checked button itself.
    connect(rgFilters, &QButtonGroup::idClicked, this, [this] { RefreshFilter(); });
}

// Takes effect for all Cards tabs at once. Installing an empty function makes CanAdd answer false
// again.
void TfrProfCardsDSP::SetCardEditor(ProfileCardEditor editor)
{
    cardEditor() = std::move(editor);
}

// Null while there is no profile client. DoModifyRecord, DoDeleteRecord and GoToAndModifyCard
// dereference the result directly, so they must be called with a client in place.
DataSet *TfrProfCardsDSP::GetDataSet()
{
    return ProfileData() ? &ProfileData()->dsProfileCCFF() : nullptr;
}

void TfrProfCardsDSP::GetColumnsRegKey(QString &key)
{
    TfmBaseProfile *form = ProfileForm();
    key = form && form->Context().environment ? form->Context().environment->GetPROFCARDGRIDREGKEY() : QString();
}

// Shows the security code column only when the global setting allows it. A missing form or missing
// settings count as not allowed.
void TfrProfCardsDSP::SetupColumns()
{
    TfmBaseProfile *form = ProfileForm();
    const bool showCode = form && form->Context().globalSettings && form->Context().globalSettings->EnableCCSecurityCode();
    if (showCode) {
        // An earlier call may have excluded the column, so the exclusion has to be undone here.
        listview->ExcludedColumns.clear();
        return;
    }
    // ExcludedColumns takes positions in QueryColFields, so the column is looked up by name and
    // its index stored.
    const TCDSListColumns &columns = listview->QueryColFields();
    for (int i = 0; i < columns.Count(); ++i) {
        if (columns.Items(i).FieldName().toUpper() == u"SECURITYCODE") {
            listview->ExcludedColumns = {i};
            return;
        }
    }
}

// The base class runs first, so the caption set here is the one that stays.
void TfrProfCardsDSP::AdjustColumns()
{
    TfrProfileListView::AdjustColumns();
    if (TCDSListColumn *traveler = listview->DefinedColumns().ColumnByFieldName(QStringLiteral("TRAVELERNAME")))
        traveler->Caption = travelerWord();
}

QString TfrProfCardsDSP::travelerWord() const
{
    TfmBaseProfile *form = ProfileForm();
    return TravelerContactDisplayText(form ? form->ProfileType() : QString());
}

// No checked button (-1) is treated like "All Cards". Choice 5 reads cardTypes[4] and gives
// CARDTYPE_LINKNO=5, while choice 6 reads cardTypes[5] and gives CARDTYPE_LINKNO=4.
void TfrProfCardsDSP::GetFilterText(QString &text)
{
    const int choice = rgFilters->checkedId();
    text = choice <= 0 ? QStringLiteral("CARDTYPE_LINKNO<>%1").arg(HiddenCardType)
                       : QStringLiteral("CARDTYPE_LINKNO=%1").arg(cardTypes[choice - 1].number);
}

void TfrProfCardsDSP::GetFieldText(int columnIndex, QString &text)
{
    DataSet *rows = listview->Dataset();
    // The index is checked before Items is asked for the column; an unusable one is left to the
    // base class.
    if (!rows || columnIndex < 0 || columnIndex >= listview->QueryColFields().Count()) {
        TfrProfileListView::GetFieldText(columnIndex, text);
        return;
    }
    const QString name = listview->QueryColFields().Items(columnIndex).FieldName().toUpper();
    if (name == u"CARDTYPE_LINKNO") {
        const Field &type = rows->fieldByName(name);
        text = type.isNull() ? QString() : CardTypeName(type.asLargeInt());
    } else if (name == u"CCNUMBER") {
        // Only the stored display number; the enciphered twin is never read here.
        text = rows->fieldByName(name).asString();
    } else if (name == u"MERGETOPNR") {
        const Field &merge = rows->fieldByName(name);
        // The place in this list is the stored value: 0 is the global rule, 1 is always, 2 is
        // optional.
        const QStringList names{cardText("TEXT_USE_GLOBAL_PNR_RULE", "Use Global PNR Rule"), cardText("TEXT_ALWAYS", "Always"),
                                cardText("TEXT_OPTIONAL", "Optional")};
        // Null becomes -1 and shows as blank. Read as 0 it would pass for the global rule.
        const qint64 value = merge.isNull() ? -1 : merge.asLargeInt();
        text = value >= 0 && value < names.size() ? names.at(value) : QString();
    } else {
        TfrProfileListView::GetFieldText(columnIndex, text);
    }
}

// True for the profile's own card and when there is no current row. A traveler's card also needs a
// host whose Travelers tab is visible.
bool TfrProfCardsDSP::travelerCardAllowed()
{
    DataSet *rows = GetDataSet();
    if (!rows || !rows->isActive() || rows->isEmpty() || rows->fieldByName(ProfilesTables::CardCols::Passenger_LinkNo).isNull())
        return true;
    ProfileFormHost *host = Host();
    return host && host->IsTabVisible(ProfileTabType::ptTravelers);
}

bool TfrProfCardsDSP::CanAdd()
{
    return bool(cardEditor());
}

// A traveler's card is opened by the host, so the tab's visibility decides and the dialog is not
// needed. Own cards and an empty list depend on the dialog.
bool TfrProfCardsDSP::CanModify()
{
    DataSet *rows = GetDataSet();
    const bool traveler = rows && rows->isActive() && !rows->isEmpty() && !rows->fieldByName(ProfilesTables::CardCols::Passenger_LinkNo).isNull();
    return traveler ? travelerCardAllowed() : bool(cardEditor());
}

// Deleting goes through the profile client, so an installed dialog is not required.
bool TfrProfCardsDSP::CanDelete()
{
    return travelerCardAllowed();
}

// ccNo keeps its default of -1 because the card does not exist yet. Without a form the profile
// number is -1 too.
bool TfrProfCardsDSP::DoAddRecord()
{
    if (!cardEditor())
        return false;
    TfmBaseProfile *form = ProfileForm();
    ProfileCardRequest request;
    request.owner = this;
    request.isNew = true;
    request.profileNo = form ? form->RecordNo() : -1;
    request.profileData = ProfileData();
    request.cards = GetDataSet();
    return cardEditor()(request);
}

bool TfrProfCardsDSP::DoModifyRecord()
{
    DataSet &rows = *GetDataSet();
    const qint64 ccNo = rows.fieldByName(ProfilesTables::CardCols::CCNo).asLargeInt();
    if (!rows.fieldByName(ProfilesTables::CardCols::Passenger_LinkNo).isNull()) {
        if (ProfileFormHost *host = Host())
            host->GotoAndOpenPassengerCard(rows.fieldByName(ProfilesTables::CardCols::Passenger_LinkNo).asLargeInt(), ccNo);
        // The host has taken over, so no change is reported from this tab.
        return false;
    }
    if (!cardEditor())
        return false;
    ProfileCardRequest request;
    request.owner = this;
    request.ccNo = ccNo;
    request.readOnly = ReadOnlyMode();
    // Taken from the card's own row, whereas DoAddRecord has no row yet and asks the form.
    request.profileNo = rows.fieldByName(ProfilesTables::CardCols::Profile_LinkNo).asLargeInt();
    request.profileData = ProfileData();
    request.cards = &rows;
    return cardEditor()(request);
}

bool TfrProfCardsDSP::DoDeleteRecord()
{
    DataSet &rows = *GetDataSet();
    const Field &passenger = rows.fieldByName(ProfilesTables::CardCols::Passenger_LinkNo);
    TdmProfileClient *data = ProfileData();
    // Own cards are never shared. The null test on the client comes before the call that needs it.
    const bool shared = !passenger.isNull() && data && data->IsTravelerLinkedToMultipleProfiles(passenger.asLargeInt());
    const QString question =
        shared ? cardText("TEXT_DELETE_SHARED_CARD",
                          "This %1 is associated with multiple profiles. Deleting this card will remove it from those "
                          "profiles also. Delete?")
                     .arg(travelerWord())
               : cardText("TEXT_DELETE_CARD", "Delete Card?");
    if (!MessagePresenter::instance().askYesNo(this, question))
        return false;
    return data && data->DeleteCard(rows.fieldByName(ProfilesTables::CardCols::CCNo).asLargeInt());
}

void TfrProfCardsDSP::GoToAndModifyCard(qint64 ccNo)
{
    DataSet &rows = *GetDataSet();
    if (!rows.isActive() || rows.isEmpty())
        return;
    // Moves the dataset only if it stands on another card, and gives up without opening anything
    // when the card is not found.
    if (rows.fieldByName(ReferenceTables::CCNOLookupCols::CCNO).asLargeInt() != ccNo && !rows.locate(ReferenceTables::CCNOLookupCols::CCNO, {QVariant(ccNo)}))
        return;
    // Brings the list to the dataset's row first, so the card that opens is also the focused one.
    SetFocusToCurrentRecord();
    ModifyRecord();
}
