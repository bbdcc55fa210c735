/*
 * Shows the traveler's cards in the list view inherited from the base class, supplying its
 * columns, filter and cell texts, and handles adding, changing and deleting a card. The rows
 * belong to the traveler clone data module, and GetDataSet answers null when there is none, so the
 * methods here test for that first. Deleting also removes the card from the profile's combined
 * list. Add, modify and delete all end in afterStep with their success or failure.
 */
#include "features/profiles/ui/tfrtravelercards.h"

#include "data/cardnumbers.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/parentrecordinfo.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/tdmtravelerclone.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/ui/tfmcreditcard.h"
#include "features/profiles/ui/tfmprofiledsp.h"
#include "features/profiles/ui/tfmtravelerdsp.h"
#include "features/profiles/ui/tfrprofcardsdsp.h"
#include "features/reference/client/tdmccnolookupclient.h"
#include "features/settings/client/ksglobalsettings.h"
#include "ui/cdslistview.h"
#include "ui/messagepresenter.h"
#include "util/ksenvironment.h"
#include "util/lookupstring.h"

#include <QButtonGroup>

namespace CardCols = ProfilesTables::CardCols;

namespace {

QString travCardText(const char *key, const char *text)
{
    return LookupString(QString::fromLatin1(key), QString::fromLatin1(text));
}

/// The filter choices after "All Cards", with their stored types.
struct TravelerCardFilter
{
    // The order here is the order of the filter buttons, and GetFilterText finds an entry by
    // button number less one. The stored types do not follow that order: Cruise Program is the
    // fifth entry with type 5, Other the sixth with type 4.
    const char *key;
    const char *text;
    int cardType;
};
const TravelerCardFilter travelerCardFilters[] = {
    {"TEXT_CREDIT_CARD", "Credit Card", 0},       {"TEXT_FREQUENT_FLYER", "Frequent Flyer", 1},
    {"TEXT_HOTEL_PROGRAM", "Hotel Program", 2},   {"TEXT_CAR_PROGRAM", "Car Program", 3},
    {"TEXT_CRUISE_PROGRAM", "Cruise Program", 5}, {"TEXT_OTHER", "Other", 4},
    {"TEXT_DISCOUNT_CARD", "Discount Card", 7}};
// This type has no filter choice of its own, and GetFilterText leaves it out of "All Cards" as
// well.
constexpr int HiddenTravelerCardType = 6;

} // namespace

TfrTravelerCards::TfrTravelerCards(QWidget *parent)
    : TfrTravelerListView(parent)
{
    setObjectName(QStringLiteral("frTravelerCards"));
    const struct { const char *caption; QStringView field; int width; } columns[] = {
        {"Card Number", CardCols::CCNumber, 180}, {"Name on Card", CardCols::NameOnAcct, 160},
        {"Expiration", CardCols::ExpDate, 90}, {"Card Type", u"CardTypeDesc", 100},
        {"Issued By", CardCols::IssuedBy, 110}, {"Card Description", CardCols::CardDescription, 130},
        {"Approx. Miles", CardCols::FFMiles, 75}, {"Card Limit", CardCols::CardLimit, 70},
        {"Security Code", CardCols::SecurityCode, 80}, {"Merge To PNR", CardCols::MergeToPNR, 120}};
    for (const auto &column : columns)
        listview->DefinedColumns().Add(QString::fromLatin1(column.caption), column.field.toString()).Width =
            column.width;
}

DataSet *TfrTravelerCards::GetDataSet()
{
    TdmTravelerClone *clone = dmTravelerClone();
    return clone ? &clone->dsPassCCFFCLONE() : nullptr;
}

void TfrTravelerCards::GetColumnsRegKey(QString &key)
{
    TfmTravelerDSP *form = TravelerForm();
    TfmProfileDSP *profile = form ? form->ProfileForm() : nullptr;
    // The key comes from the profile window's environment; without a window, profile or
    // environment it is empty.
    key = profile && profile->Context().environment ? profile->Context().environment->GetPASSCCGRIDREGKEY()
                                                    : QString();
}

void TfrTravelerCards::SetupColumns()
{
    TfmTravelerDSP *form = TravelerForm();
    TfmProfileDSP *profile = form ? form->ProfileForm() : nullptr;
    // The column stays hidden unless the settings can be reached and allow it, so a missing form
    // or profile hides it too.
    const bool showCode =
        profile && profile->Context().globalSettings && profile->Context().globalSettings->EnableCCSecurityCode();
    // Reset on each call, so the column comes back once the setting allows it.
    listview->ExcludedColumns.clear();
    if (showCode)
        return;
    const TCDSListColumns &columns = listview->QueryColFields();
    for (int i = 0; i < columns.Count(); ++i) {
        if (columns.Items(i).FieldName().toUpper() == u"SECURITYCODE") {
            // Exclusion goes by position, not by field name, so the index is searched for in the
            // current columns instead of being fixed.
            listview->ExcludedColumns = {i};
            return;
        }
    }
}

void TfrTravelerCards::AfterLoadColumns()
{
    // The buttons are built once; a later loading of the columns leaves them and the current
    // choice alone.
    if (!rgFilter->buttons().isEmpty())
        return;
    // "All Cards" must come first, because GetFilterText treats button 0 as no particular type and
    // counts the types from 1.
    QStringList choices{travCardText("TEXT_ALL_CARDS", "All Cards")};
    for (const TravelerCardFilter &filter : travelerCardFilters)
        choices << travCardText(filter.key, filter.text);
    SetFilterChoices(choices, 4);
}

void TfrTravelerCards::GetFilterText(QString &text)
{
    // checkedId() is -1 while nothing is checked, which falls under "All Cards" like 0. Button 6
    // reads entry 5 and gives CARDTYPE_LINKNO=4; a number past the table also falls back to "All
    // Cards".
    const int choice = rgFilter->checkedId();
    text = choice <= 0 || choice > int(std::size(travelerCardFilters))
               ? QStringLiteral("CARDTYPE_LINKNO<>%1").arg(HiddenTravelerCardType)
               : QStringLiteral("CARDTYPE_LINKNO=%1").arg(travelerCardFilters[choice - 1].cardType);
}

void TfrTravelerCards::GetFieldText(int columnIndex, QString &text)
{
    DataSet *rows = listview->Dataset();
    if (!rows || !rows->isActive() || columnIndex < 0 || columnIndex >= listview->QueryColFields().Count()) {
        TfrTravelerListView::GetFieldText(columnIndex, text);
        return;
    }
    // Upper-cased so that the comparisons below do not depend on how a column spells its field
    // name.
    const QString name = listview->QueryColFields().Items(columnIndex).FieldName().toUpper();
    if (name == u"CARDTYPE_LINKNO") {
        const Field &type = rows->fieldByName(name);
        text = type.isNull() ? QString() : CardTypeName(type.asLargeInt());
    } else if (name == u"CCNUMBER") {
        const Field &type = rows->fieldByName(ProfilesTables::CardCols::CardType_LinkNo);
        const QString stored = rows->fieldByName(name).asString();
        // Looked up with findField because the column may be absent, in which case the stored text
        // is shown. The same holds for card types other than 0 and for a stored number that
        // differs from NumberDecrypt.
        const Field *decrypted = rows->findField(QStringLiteral("NumberDecrypt"));
        // A credit card number held whole (typed in this session) is shown masked.
        if (!type.isNull() && type.asLargeInt() == 0 && decrypted && stored == decrypted->asString())
            text = MaskCardNumber(stored, TdmCCNOLookupClient::CCCodeLookupList().value_or(CardTypePrefixes{}));
        else
            text = stored;
    } else if (name == u"SECURITYCODE") {
        // Security codes are never kept.
        text.clear();
    } else if (name == u"MERGETOPNR") {
        const Field &merge = rows->fieldByName(name);
        const QStringList names{travCardText("TEXT_USE_GLOBAL_PNR_RULE", "Use Global PNR Rule"),
                                travCardText("TEXT_ALWAYS", "Always"), travCardText("TEXT_OPTIONAL", "Optional")};
        // The stored value is the index into the names, so 1 shows "Always". Null becomes -1 and,
        // like a number past the end, gives an empty cell.
        const qint64 value = merge.isNull() ? -1 : merge.asLargeInt();
        text = value >= 0 && value < names.size() ? names.at(value) : QString();
    } else {
        TfrTravelerListView::GetFieldText(columnIndex, text);
    }
}

bool TfrTravelerCards::editCard(bool isNew)
{
    DataSet *rows = GetDataSet();
    // A new card needs only the data set, even an empty one, while changing a card needs a current
    // row to read its key from.
    if (!rows || (!isNew && (!rows->isActive() || rows->isEmpty())))
        return false;
    // A new card has no key yet and is passed as -1. The read-only mode is applied only to
    // existing cards.
    const qint64 ccNo = isNew ? -1 : rows->fieldByName(ProfilesTables::CardCols::CCNo).asLargeInt();
    // Owned here and lent to the form as a plain pointer, so it has to live until ShowCardForm
    // returns.
    std::unique_ptr<TPassengerInfo> info = GetPassengerInfo();
    if (!ShowCardForm(this, isNew, ccNo, isNew ? false : ReadOnlyMode(), info.get(), ProfileData(), rows))
        return false;
    RefreshExpireImage();
    return true;
}

bool TfrTravelerCards::DoAddRecord()
{
    return afterStep(editCard(true));
}

bool TfrTravelerCards::DoModifyRecord()
{
    return afterStep(editCard(false));
}

bool TfrTravelerCards::DoDeleteRecord()
{
    DataSet *rows = GetDataSet();
    if (!rows || !rows->isActive() || rows->isEmpty())
        return afterStep(false);
    if (!MessagePresenter::instance().askYesNo(this, travCardText("TEXT_DELETE_CARD", "Delete Card?")))
        return afterStep(false);
    // The key must be read before deleteRow, because afterwards this row is no longer the current
    // one and the copy could not be found.
    const qint64 ccNo = rows->fieldByName(ProfilesTables::CardCols::CCNo).asLargeInt();
    rows->deleteRow();
    // The profile's list of every card holds a copy of the traveler's.
    if (TdmProfileClient *data = ProfileData()) {
        DataSet &combined = data->dsProfileCCFF();
        // The copy is found by its key, since the combined list has its own current row. If that
        // list is not open or lacks the card, the traveler's row is still deleted.
        if (combined.isActive() && combined.locate(CardCols::CCNo, {ccNo}))
            combined.deleteRow();
    }
    RefreshExpireImage();
    return afterStep(true);
}
