// Addresses, marketing codes, remarks and special dates of the profile editing model.

#include "features/profiles/client/tdmprofileclient.h"

#include "features/profiles/client/profileclientrules.h"
#include "features/profiles/client/profileclientservices.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/server/profilemethods.h"
#include "features/settings/model/settingscolumns.h"
#include "util/lookuplist.h"

#include <QCoreApplication>
#include <QLocale>

#include <array>

namespace AddrInstanceCols = ProfilesTables::AddrInstanceCols;
namespace AddressCols = ProfilesTables::AddressCols;
namespace PassengerCols = ProfilesTables::PassengerCols;
namespace ProfileMarketingCols = ProfilesTables::ProfileMarketingCols;
namespace SpecialDateCols = ProfilesTables::SpecialDateCols;

namespace Rules = ProfileClientRules;
using MailingLabelFuncs::TAddressItem;
using CheckState = ProfileMarketingCheckList::CheckState;

namespace {

const QString AddressNoField = AddressCols::AddressNo;

/// The address texts an item mirrors, in the order an edited item is compared with its row.
struct AddressText
{
    // The column name and the member pointer are paired so that one loop can read or write the
    // text on any item.
    QStringView column;
    QString TAddressItem::*member;
};
// Loading, comparing and writing back all run over this table, so a text added here takes part in
// all three. Description is not in it: LoadAddressList reads it separately, and
// SaveAddressItemToDataSet neither compares nor writes it.
const AddressText EditableTexts[] = {
    {AddressCols::Address1, &TAddressItem::Address1},
    {AddressCols::Address2, &TAddressItem::Address2},
    {AddressCols::AptSuite, &TAddressItem::AptSuite},
    {AddressCols::City, &TAddressItem::City},
    {AddressCols::State, &TAddressItem::State},
    {AddressCols::Zip, &TAddressItem::Zip},
    {AddressCols::Country, &TAddressItem::Country},
};

QString textOf(const DataSet &row, QStringView column)
{
    return row.fieldByName(column).asString();
}

/// The column of a seasonal address type that holds month `month` (1 = JAN1 … 12 = DEC12).
QString monthColumn(int month)
{
    // The month must be 1 to 12, as nothing here checks it. Month 3 picks Names[2] and gives
    // "MAR3".
    static const char *const Names[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                        "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    return QString::fromLatin1(Names[month - 1]) + QString::number(month);
}

} // namespace

// ---------------------------------------------------------------------------
// Addresses

void TdmProfileClient::LoadAddressList()
{
    // Clearing destroys the items, so pointers handed out by GetAddressItemByAddressNo end here.
    // With an inactive dataset the list stays empty.
    m_addressList.clear();
    DataSet &addresses = m_dsAddress;
    if (!addresses.isActive())
        return;
    // Puts the items in order of address number. The order stays set on the cursor after the load.
    addresses.setIndexFieldNames(AddressNoField);
    for (addresses.first(); !addresses.eof(); addresses.next()) {
        auto item = std::make_unique<TAddressItem>();
        item->AddressNo = addresses.fieldByName(AddressNoField).asLargeInt();
        for (const AddressText &text : EditableTexts)
            item.get()->*text.member = textOf(addresses, text.column);
        item->Description = textOf(addresses, PassengerCols::Description);
        // The inner loop counts on this cursor showing just the type rows of the address the outer
        // loop stands on.
        DataSet &types = m_dsAddrInstance;
        for (types.first(); types.isActive() && !types.eof(); types.next()) {
            // An address can have several type rows and their flags add up: rows 1 and 4 make it
            // both primary and seasonal. Other type numbers are ignored.
            switch (types.fieldByName(AddrInstanceCols::AddrType_LinkNo).asInteger()) {
            case 1:
                item->IsPrimary = true;
                break;
            case 2:
                item->IsBillTo = true;
                break;
            case 3:
                item->IsShipTo = true;
                break;
            case 4:
                // The months go into zero-based slots: an X in MAR3 sets SecondaryMonths[2], and
                // any other text clears it.
                item->IsSecondary = true;
                // A later seasonal row of the same address decides all twelve months again.
                for (int month = 1; month <= 12; ++month)
                    item->SecondaryMonths[size_t(month - 1)] =
                        types.fieldByName(monthColumn(month)).asString() == QLatin1String("X");
                break;
            case 5:
                item->IsAlternate = true;
                break;
            default:
                break;
            }
        }
        m_addressList.push_back(std::move(item));
    }
    // The cursor ends on the lowest address number, not where it stood before the call.
    addresses.first();
}

// Gives a new row its item at once, so that it can be found by number before the next
// LoadAddressList. The row must already have its key; the texts and flags of the item are left at
// their defaults, and it goes to the end whatever its number.
void TdmProfileClient::addressInserted()
{
    auto item = std::make_unique<TAddressItem>();
    item->AddressNo = m_dsAddress.fieldByName(AddressNoField).asLargeInt();
    m_addressList.push_back(std::move(item));
}

// The list keeps ownership. The pointer survives later additions, because each item is a heap
// object of its own, but not a reload of the list.
TAddressItem *TdmProfileClient::GetAddressItemByAddressNo(qint64 AddressNo)
{
    for (const auto &item : m_addressList) {
        if (item->AddressNo == AddressNo)
            return item.get();
    }
    return nullptr;
}

void TdmProfileClient::SaveAddressItemToDataSet(const TAddressItem &ai)
{
    DataSet &addresses = m_dsAddress;
    if (!addresses.isActive() || addresses.isEmpty())
        return;
    // The search below moves the cursor, so the place is remembered and taken up again at the end.
    const Bookmark here = addresses.bookmark();
    for (addresses.first(); !addresses.eof(); addresses.next()) {
        if (addresses.fieldByName(AddressNoField).asLargeInt() != ai.AddressNo)
            continue;
        // Comparing first keeps an untouched item from putting its row into edit and leaving a
        // change to save.
        bool differs = false;
        for (const AddressText &text : EditableTexts)
            differs = differs || textOf(addresses, text.column) != ai.*text.member;
        if (!differs)
            continue;
        addresses.edit();
        for (const AddressText &text : EditableTexts)
            addresses.fieldByName(text.column).setAsString(ai.*text.member);
        addresses.post();
        break;
    }
    if (addresses.bookmarkValid(here))
        addresses.gotoBookmark(here);
}

qint64 TdmProfileClient::SelectInitialAddressNo(const QDate &today)
{
    // An invalid date has month 0. The test for month >= 1 below then keeps the slot index from
    // becoming -1, and the primary address is chosen.
    const int month = today.month();
    qint64 primary = -1;
    qint64 seasonal = -1;
    // The loop runs to the end, so among several matches the last item wins. With address 5
    // primary and address 9 seasonal for March, a March date gives 9 and a July date gives 5.
    for (const auto &item : m_addressList) {
        if (item->IsPrimary)
            primary = item->AddressNo;
        if (item->IsSecondary && month >= 1 && item->SecondaryMonths[size_t(month - 1)])
            seasonal = item->AddressNo;
    }
    return seasonal != -1 ? seasonal : primary;
}

bool TdmProfileClient::CheckHavePrimaryAddr()
{
    // Reads the rows instead of the address list, so types edited since the last LoadAddressList
    // count too. When the answer is true, both cursors stay on the rows that were found.
    DataSet &addresses = m_dsAddress;
    if (!addresses.isActive())
        return false;
    for (addresses.first(); !addresses.eof(); addresses.next()) {
        DataSet &types = m_dsAddrInstance;
        for (types.first(); types.isActive() && !types.eof(); types.next()) {
            if (types.fieldByName(AddrInstanceCols::AddrType_LinkNo).asInteger() == 1)
                return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// Marketing codes

ProfileMarketingCheckList &TdmProfileClient::MarketingList()
{
    // The codes are assigned once, when the list is made, so the services must be set before the
    // first use. Without them the list has no codes.
    if (!m_marketingList) {
        m_marketingList = std::make_unique<ProfileMarketingCheckList>();
        if (m_services)
            m_marketingList->assign(m_services->MarketingCodes());
    }
    return *m_marketingList;
}

void TdmProfileClient::marketingOpened()
{
    ProfileMarketingCheckList &list = MarketingList();
    // The list is kept between openings, so the ticks of the rows shown before have to go first.
    list.setAll(CheckState::csNotChecked);
    DataSet &marketing = m_dsMarketing;
    for (marketing.first(); !marketing.eof(); marketing.next())
        list.setState(marketing.fieldByName(ProfileMarketingCols::Code_LinkNo).asLargeInt(), CheckState::csChecked);
    // Comes last, because ticks taken from the rows are not changes made by the user.
    list.setChanged(false);
}

void TdmProfileClient::SendValuesToMarketingFields()
{
    DataSet &marketing = m_dsMarketing;
    if (!marketing.isActive())
        return;
    const ProfileMarketingCheckList &list = MarketingList();
    QList<qint64> kept;
    // The count is taken before any row is deleted and limits the loop to one visit per original
    // row.
    const int rows = marketing.recordCount();
    marketing.first();
    for (int i = 0; i < rows && !marketing.eof(); ++i) {
        const qint64 code = marketing.fieldByName(ProfileMarketingCols::Code_LinkNo).asLargeInt();
        const ProfileMarketingCheckList::Code *known = list.find(code);
        // A row whose code is not in the list goes as well as one without a tick. With rows 3, 7
        // and 9 and ticks on 3 and 12, rows 7 and 9 are deleted, 3 is kept and 12 is inserted
        // below.
        if (!known || known->state != CheckState::csChecked) {
            // There is no next() here: after the deletion the cursor is already on the following
            // row, and a further step would skip it.
            marketing.deleteRow();
        } else {
            kept.append(code);
            marketing.next();
        }
    }
    for (int i = 0; i < list.count(); ++i) {
        const ProfileMarketingCheckList::Code &code = list.at(i);
        // Codes that still have their row are passed over, so no code is inserted twice.
        if (code.state != CheckState::csChecked || kept.contains(code.codeNo))
            continue;
        marketing.insert();
        marketing.fieldByName(ProfileMarketingCols::Code_LinkNo).setAsLargeInt(code.codeNo);
        marketing.post();
    }
}

// ---------------------------------------------------------------------------
// Remarks

bool TdmProfileClient::moveRemark(bool up)
{
    DataSet &remarks = m_dsResRemarks;
    // With nothing to move, up answers false and down answers true; the early return further down
    // does the same.
    if (!remarks.isActive() || remarks.isEmpty())
        return !up;
    Rules::ControlsDisabled quiet(remarks);
    const QString key = QStringLiteral("ITININVREMARKSNO");
    const QString sortNo = SettingsTables::ItinInvRemarksCols::SortNo;
    // Key and sort number are read before the cursor leaves the row, as both are needed once it
    // stands on the neighbour.
    const qint64 moved = remarks.fieldByName(key).asLargeInt();
    const int movedSortNo = remarks.fieldByName(sortNo).asInteger();
    // A remark not saved yet still has its temporary key and is not moved.
    const bool atEnd = up ? remarks.recNo() == 1 : remarks.recNo() == remarks.recordCount();
    if (moved < 0 || atEnd)
        return !up;
    if (up)
        remarks.prior();
    else
        remarks.next();
    const qint64 neighbour = remarks.fieldByName(key).asLargeInt();
    const int neighbourSortNo = remarks.fieldByName(sortNo).asInteger();
    bool exchanged = false;
    // The same key again means that the cursor did not move, so there is nothing to exchange.
    if (neighbour != moved) {
        // The two remarks swap sort numbers. Moving number 4 up past number 3 first gives the
        // neighbour 4, then the moved remark 3.
        remarks.edit();
        remarks.fieldByName(sortNo).setAsInteger(movedSortNo);
        remarks.post();
        // Found by key, because after the first post both rows have the same sort number and their
        // places may have changed.
        remarks.locate(key, {moved});
        remarks.edit();
        remarks.fieldByName(sortNo).setAsInteger(neighbourSortNo);
        remarks.post();
        exchanged = true;
    }
    // Leaves the cursor on the moved remark, so that repeated calls carry the same one further.
    remarks.locate(key, {moved});
    return up ? exchanged : true;
}

bool TdmProfileClient::MoveUpRemSortNo()
{
    return moveRemark(true);
}

bool TdmProfileClient::MoveDownRemSortNo()
{
    return moveRemark(false);
}

// ---------------------------------------------------------------------------
// Special dates

bool TdmProfileClient::toSpecialDate(int i)
{
    DataSet &dates = m_dsSpecialDates;
    if (!dates.isActive() || dates.isEmpty())
        return false;
    dates.first();
    // An i of 3 takes two steps; 1 or less stays on the first row. The answer true means that
    // there are rows, not that row i exists.
    for (int step = 1; step < i; ++step)
        dates.next();
    return true;
}

QString TdmProfileClient::GetSpecialDate(int i)
{
    if (!toSpecialDate(i))
        return {};
    // Month and day come from a text such as "0704", the year from the first four characters of
    // one such as "19990704". Either may be empty: together they give "Jul 04, 1999", alone "Jul
    // 04" or "1999".
    const QString monthDay = textOf(m_dsSpecialDates, SpecialDateCols::MonthDay);
    const QString yearMonthDay = textOf(m_dsSpecialDates, SpecialDateCols::YearMonthDay);
    QString monthPart;
    QString dayPart;
    if (!monthDay.isEmpty()) {
        monthPart = monthDay.left(2);
        bool isNumber = false;
        const int month = monthPart.toInt(&isNumber);
        // The name follows the default locale. A month outside 1 to 12 keeps its two characters,
        // so "1304" gives "13 04".
        if (isNumber && month >= 1 && month <= 12)
            monthPart = QLocale().monthName(month, QLocale::ShortFormat);
        dayPart = monthDay.mid(2, 2);
    }
    const QString yearPart = yearMonthDay.isEmpty() ? QString() : yearMonthDay.left(4);
    QString answer;
    if (!monthPart.isEmpty())
        answer = monthPart + u' ' + dayPart;
    // Trimming matters when the day is missing: "Jul " becomes "Jul, " before the year is added.
    if (!answer.isEmpty() && !yearPart.isEmpty())
        answer = answer.trimmed() + QStringLiteral(", ");
    return answer + yearPart;
}

QString TdmProfileClient::GetSpecialDateType(int i, const LookupList &SpecialDateTypesItemList)
{
    if (!toSpecialDate(i))
        return {};
    QString answer;
    const Field &type = m_dsSpecialDates.fieldByName(SpecialDateCols::SpecialDateType_LinkNo);
    // A null type skips the look-up, so it is not searched for as if it were a number.
    if (!SpecialDateTypesItemList.isEmpty() && !type.isNull()) {
        const qsizetype at = SpecialDateTypesItemList.indexOfObject(type.asLargeInt());
        if (at >= 0)
            answer = SpecialDateTypesItemList.text(at);
    }
    // Also reached when the type is not in the list or its text there is empty.
    if (answer.isEmpty())
        answer = textOf(m_dsSpecialDates, PassengerCols::Description);
    return answer;
}

// ---------------------------------------------------------------------------
// Changes over many profiles

void TdmProfileClient::ReplaceGroup(const QList<qint64> &RecNoList, const QString &OldGroup, const QString &NewGroup,
                                    int &ProfilesSkipped)
{
    // Works by profile number through the server method; the cursors of the profile loaded here
    // are not touched.
    call(ProfileMethods::ReplaceGroup, RecNoList, OldGroup, NewGroup, ProfilesSkipped);
}

void TdmProfileClient::AddRemoveGroups(const QList<qint64> &RecNoList, const QString &GroupsToAdd,
                                       const QString &GroupsToRemove, int &ProfilesSkipped)
{
    call(ProfileMethods::AddRemoveGroups, RecNoList, GroupsToAdd, GroupsToRemove, ProfilesSkipped);
}

void TdmProfileClient::AddRemoveMarketingCodes(const QList<qint64> &RecNoList, const QList<qint64> &CodesToAdd,
                                               const QList<qint64> &CodesToRemove, int &ProfilesSkipped)
{
    call(ProfileMethods::AddRemoveMarketingCodes, RecNoList, CodesToAdd, CodesToRemove, ProfilesSkipped);
}
