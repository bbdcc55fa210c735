/*
 * Holds the general profile criteria and converts them to and from three forms: CONTROL rows, a
 * stream and the lines of the criteria summary. Rows are found by a tag number and may be absent,
 * while the stream has neither names nor tags, so its writer and reader must handle the same
 * values in the same order. Dates and numbers are kept as the text that was typed and turned into
 * numbers when stored. A group of small predicates answers how the address, date and exclude
 * criteria combine. Reset restores the defaults but keeps the lists and settings the owner
 * supplied.
 */
#include "features/profiles/model/profgeninfotabbuffer.h"

#include "features/query/model/controlrows.h"
#include "features/query/model/managerquerybuffer.h"
#include "features/query/model/filerstream.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/userpermissions.h"
#include "platform/exception.h"
#include "util/dateroutines.h"
#include "util/stringfuncs.h"

#include <QLocale>

using namespace TabValues;

namespace {

// A row's ID is this base plus the tag of its value: the last name has tag 3 and is stored under
// 13003. Saved views carry these IDs, so a tag once used must keep its meaning.
constexpr int kGenInfoBase = 13000;

// The order is that of profileTypes, and the position is what rows and streams store. Inserting a
// caption anywhere but at the end would change the meaning of saved views, and the segment tab
// relies on Leisure and Corporate being 0 and 1.
const char *const kGenInfoTypeCaptions[] = {"Leisure", "Corporate", "Vendor", "Service Provider", "Agent", "Other"};
// Delphi day numbers: day 0 is 30 December 1899.
const QDate kGenInfoDayZero(1899, 12, 30);

// Counts whole days from day 0, so 1 January 1900 gives 2. Earlier dates give negative numbers.
double genInfoDayNumber(const QDate &date)
{
    return double(kGenInfoDayZero.daysTo(date));
}

// The cast drops a time of day stored as a fraction: 2.75 becomes 2, which is 1 January 1900.
QDate genInfoDateOfDayNumber(double number)
{
    return kGenInfoDayZero.addDays(qint64(number));
}

// Joins the captions of the checked items: two checked out of three give "[A,B]", all three give
// "[All]". An empty list gives "[]" and not "[All]", which is why isEmpty is tested first.
QString genInfoCheckListText(const QList<TProfGenInfoTabBuffer2::CheckItem> &items)
{
    QStringList checked;
    for (const auto &i : items)
        if (i.checked)
            checked << i.caption;
    if (!items.isEmpty() && checked.size() == items.size())
        return QStringLiteral("[All]");
    return u'[' + checked.join(u',') + u']';
}

/// A number as a filter row stores it; throws for a text that is not one.
qint64 genInfoWholeNumber(const QString &text)
{
    // Blanks around the digits are accepted; an empty text is not, so callers have to deal with it
    // beforehand.
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

} // namespace

TProfGenInfoTabBuffer2::TProfGenInfoTabBuffer2(TManagerQueryBuffer *owner) : TManagerTabBuffer(owner)
{
    Reset();
}

// IDs run from 1 while positions run from 0. Rows and streams store the position of a travel
// category, so the captions must come in the same order each time for a saved view to check the
// right ones. Earlier checks are lost.
void TProfGenInfoTabBuffer2::SetTravelCategories(const QStringList &captions)
{
    travelCategories.clear();
    for (qsizetype i = 0; i < captions.size(); ++i)
        travelCategories.append({captions.at(i), i + 1, false});
}

QString TProfGenInfoTabBuffer2::allowedBranches() const
{
    // Empty without a login, in which case the summary shows no branch restriction.
    return MyLogin ? MyLogin->AllowedBranchesCommaText() : QString();
}

bool TProfGenInfoTabBuffer2::AnyChecked(const QList<CheckItem> &items)
{
    for (const auto &i : items)
        if (i.checked)
            return true;
    return false;
}

// Takes over captions and IDs but not the checks. Colors are stored by ID, so their order may
// change between saving and loading.
void TProfGenInfoTabBuffer2::SetColors(const QList<CheckItem> &list)
{
    colors = list;
    for (auto &c : colors)
        c.checked = false;
}

// Puts every criterion back to its default. Lists of travel categories and colors stay and only
// lose their checks; the login, the edition and the date resolver are set again at the end, so a
// reset does not cut the tab off from its owner. A criterion added to the tab needs a line here,
// or its old value would survive a reset.
void TProfGenInfoTabBuffer2::Reset()
{
    TManagerTabBuffer::Reset();
    const auto travel = travelCategories;
    const auto colourList = colors;
    const TKSUserPermissions *login = MyLogin;
    const TCountryCodeType edition = Edition;
    const auto resolver = ResolveDate;
    // A tab that is always included starts with "Does Have Profile Records"; any other starts with
    // no filter type.
    const int filterType = AlwaysInclude() ? 1 : 0;
    // Every value back to its default, keeping the lists and what the owner set.
    profileTypes.fill(false);
    profNoFrom.clear();
    profNoTo.clear();
    for (TextCrit *t : {&profileName, &lastName, &firstName, &middleInit, &addlName, &profileID, &address1, &address2,
                        &aptSuite, &country, &interfaceID, &salutation, &webID, &vendorID, &misc1, &misc2})
        *t = {};
    for (ListCrit *l : {&courtesyTitle, &city, &state, &zip, &grouping, &referredBy, &profCreateUser, &profModifyUser,
                        &branch})
        *l = {};
    chPrimary = chBillTo = chShipTo = chAlternateAddr = chSecondAddr = false;
    fromMonth = toMonth = addrOp = addrAttachProfPass = 0;
    travelerAddress = false;
    zipTo.clear();
    addrMarkPermit = 0;
    addrInvalid = false;
    primaryAgentNo = 0;
    primaryAgentText.clear();
    primaryAgentOp = foNoOp;
    webPasswordOp = foNoOp;
    preferredVendor = 0;
    month1 = month2 = 0;
    day1.clear();
    year1.clear();
    day2.clear();
    year2.clear();
    // -1 stands for no type chosen. 0 cannot serve for that, because IsInitialState takes every
    // value other than -1 as a choice.
    dateType1 = -1;
    dateType1Text.clear();
    dateType1Op = foNoOp;
    profFromCreateDate.clear();
    profToCreateDate.clear();
    profCreateDateOp = foNoOp;
    profFromModDate.clear();
    profToModDate.clear();
    profModDateOp = foNoOp;
    travelCategories = travel;
    for (auto &c : travelCategories)
        c.checked = false;
    travelCategoryOp = foNoOp;
    // 1 is Active, so a freshly reset tab already restricts the status and shows a line for it in
    // the summary.
    profStatus = 1;
    airlineNoFrom = airlineNoTo = 0;
    airlineNoOp = foNoOp;
    colors = colourList;
    for (auto &c : colors)
        c.checked = false;
    colorOp = foNoOp;
    mainFilterType = filterType;
    MyLogin = login;
    Edition = edition;
    ResolveDate = resolver;
}

bool TProfGenInfoTabBuffer2::AddFilterTypeLine(SummaryLines &lines, int &index) const
{
    index = -1;
    if (mainFilterType == 1 || mainFilterType == 2) {
        // Taken before the append, so it is the position of the new line: with four lines already
        // there, index is 4.
        index = int(lines.count());
        lines.append(mainFilterType == 1 ? QStringLiteral("Profile Filter Type: Does Have Profile Records")
                                         : QStringLiteral("Profile Filter Type: Does NOT Have Any Profile Records"));
        return true;
    }
    return false;
}

bool TProfGenInfoTabBuffer2::HasExcludeFilters() const
{
    // Filter type 2 asks for records without any profile; the two date operators exclude by a
    // single comparison.
    return mainFilterType == 2 || profCreateDateOp == foNotEqual || profModDateOp == foNotEqual;
}

// Goes by the operators, the permission and the invalid mark. Address text typed without an
// operator does not count here, whereas IsInitialState does count it.
bool TProfGenInfoTabBuffer2::AddressInInitialState() const
{
    for (TFieldOperation op : {address1.op, address2.op, aptSuite.op, city.op, state.op, zip.op, country.op})
        if (op != foNoOp)
            return false;
    return addrMarkPermit <= 0 && !addrInvalid;
}

bool TProfGenInfoTabBuffer2::ProfileAddressTypeChecked() const
{
    return chPrimary || chBillTo || chShipTo || chAlternateAddr || chSecondAddr;
}

// The traveler address is used when its box is the only address box checked. As soon as one of the
// five profile address types is checked too, the box alone no longer suffices; addrAttachProfPass
// equal to 1 asks for the traveler address whatever the boxes say.
bool TProfGenInfoTabBuffer2::UsesTravelerAddress() const
{
    return (travelerAddress && !ProfileAddressTypeChecked()) || addrAttachProfPass == 1;
}

// True when address types are excluded (addrOp 1) or when an address field is tested for blank.
// Otherwise false needs both a marketing permission other than 0 and the invalid mark: permission
// 1 with the mark gives false, permission 1 without it gives true.
bool TProfGenInfoTabBuffer2::JoinedSideFirst() const
{
    if (addrOp == 1)
        return true;
    for (TFieldOperation op : {address1.op, address2.op, aptSuite.op, city.op, state.op, zip.op, country.op})
        if (op == foIsBlank)
            return true;
    return addrMarkPermit == 0 || !addrInvalid;
}

// True when "is blank" on the type is the whole special date criterion. One month, day or year
// filled in on either side makes it false.
bool TProfGenInfoTabBuffer2::OnlyBlankSpecialDateType() const
{
    return month1 <= 0 && month2 <= 0 && day1.isEmpty() && day2.isEmpty() && year1.isEmpty() && year2.isEmpty()
        && dateType1Op == foIsBlank;
}

// City "not equal" alone gives true; with a state "equal" beside it the answer is false. With no
// address operator at all it is false as well, which is what anySet is for.
bool TProfGenInfoTabBuffer2::OnlyNotEqualAddressOps() const
{
    bool anySet = false;
    for (TFieldOperation op : {address1.op, address2.op, aptSuite.op, city.op, state.op, zip.op, country.op}) {
        if (op == foNoOp)
            continue;
        if (op != foNotEqual)
            return false;
        anySet = true;
    }
    return anySet;
}

// Checks the values as well as the operators, so text left behind without its operator already
// makes the tab not initial. Every criterion added to the tab needs a test here, or a filter using
// only that criterion would pass for an empty one.
bool TProfGenInfoTabBuffer2::IsInitialState(bool ignoreMainFilterType) const
{
    // An always included tab has filter type 1 from the start, so its type says nothing about what
    // the user chose and is not looked at.
    if (!ignoreMainFilterType && !AlwaysInclude() && mainFilterType >= 1)
        return false;
    for (bool t : profileTypes)
        if (t)
            return false;
    if (!profNoFrom.isEmpty() || !profNoTo.isEmpty())
        return false;
    for (const TextCrit *t : {&profileName, &lastName, &firstName, &middleInit, &addlName, &profileID, &address1,
                              &address2, &aptSuite, &country, &interfaceID, &salutation, &webID, &vendorID, &misc1,
                              &misc2})
        if (!t->text.isEmpty() || t->op != foNoOp)
            return false;
    for (const ListCrit *l : {&courtesyTitle, &city, &state, &zip, &grouping, &referredBy, &profCreateUser,
                              &profModifyUser, &branch})
        if (!l->list.isEmpty() || l->op != foNoOp)
            return false;
    if (ProfileAddressTypeChecked() || travelerAddress || !zipTo.isEmpty() || addrMarkPermit >= 1 || addrInvalid)
        return false;
    if (primaryAgentNo != 0 || primaryAgentOp != foNoOp || webPasswordOp != foNoOp || preferredVendor >= 1)
        return false;
    if (month1 >= 1 || month2 >= 1 || !day1.isEmpty() || !year1.isEmpty() || !day2.isEmpty() || !year2.isEmpty())
        return false;
    if (dateType1 != -1 || dateType1Op != foNoOp)
        return false;
    if (!profFromCreateDate.isEmpty() || !profToCreateDate.isEmpty() || profCreateDateOp != foNoOp
        || !profFromModDate.isEmpty() || !profToModDate.isEmpty() || profModDateOp != foNoOp)
        return false;
    if (AnyChecked(travelCategories) || travelCategoryOp != foNoOp || AnyChecked(colors) || colorOp != foNoOp)
        return false;
    // Active is 1 and counts as a criterion, so the status Reset leaves behind makes this method
    // return false.
    if (profStatus >= 1)
        return false;
    return airlineNoFrom == 0 && airlineNoTo == 0 && airlineNoOp == foNoOp;
}

// Copies the address criteria into the plain structure the shared address functions take. The
// lists are flattened to their text; operators are copied even where no value is set.
TabBufferFuncs::AddressCriteria TProfGenInfoTabBuffer2::AddressValues() const
{
    TabBufferFuncs::AddressCriteria c;
    c.address1Op = address1.op;
    c.address2Op = address2.op;
    c.aptSuiteOp = aptSuite.op;
    c.cityOp = city.op;
    c.stateOp = state.op;
    c.zipOp = zip.op;
    c.countryOp = country.op;
    c.address1 = address1.text;
    c.address2 = address2.text;
    c.aptSuite = aptSuite.text;
    c.city = city.list.text();
    c.state = state.list.text();
    c.zip = zip.list.text();
    c.zipTo = zipTo.text();
    c.country = country.text;
    c.marketPermit = addrMarkPermit;
    c.invalidOnly = addrInvalid;
    return c;
}

// Gives midnight of the day a text stands for. An empty text gives a null date and no error, so
// callers that store the result test for empty first. Text starting with "=" is an expression only
// the owner's resolver can read; without a resolver it is refused like an unreadable date.
QDateTime TProfGenInfoTabBuffer2::dateOf(const QString &text) const
{
    if (text.isEmpty())
        return {};
    QDate date;
    if (text.startsWith(u'=')) {
        if (!ResolveDate)
            throw Exception(QStringLiteral("Invalid Date. Please enter again."));
        date = ResolveDate(text);
    } else {
        // The user's own short format goes first, so a date that several formats could read is
        // taken the way the user writes it. "2024-03-05" usually fails there and is then read as
        // ISO, 5 March 2024; the last form accepts month first with a four-digit year.
        date = QLocale().toDate(text, QLocale::ShortFormat);
        if (!date.isValid())
            date = QDate::fromString(text, Qt::ISODate);
        if (!date.isValid())
            date = QDate::fromString(text, QStringLiteral("M/d/yyyy"));
    }
    if (!date.isValid())
        throw Exception(QStringLiteral("Invalid Date. Please enter again."));
    return QDateTime(date, QTime(0, 0));
}

void TProfGenInfoTabBuffer2::AddCriteriaLines(SummaryLines &lines) const
{
    using namespace TabBufferFuncs;
    const QString indent = GetIndent();
    // Drops empty texts, which lets the calls below hand over a summary without testing it first.
    const auto add = [&](const QString &text) {
        if (!text.isEmpty())
            lines.append(indent + text);
    };
    // Month indexes count from 0 here and from 1 in QLocale: index 0 is January.
    const auto monthName = [](int index) { return QLocale().monthName(index + 1, QLocale::LongFormat); };

    bool anyType = false;
    QStringList types;
    for (int i = 0; i < ProfileTypeCount; ++i)
        if (profileTypes[i]) {
            anyType = true;
            types << QString::fromLatin1(kGenInfoTypeCaptions[i]);
        }
    if (anyType)
        add(QStringLiteral("Profile Type ")
            + (types.size() == ProfileTypeCount ? QStringLiteral("[All]") : u'[' + types.join(u',') + u']'));
    if (!profNoFrom.isEmpty() || !profNoTo.isEmpty())
        add(RangeSummary(QStringLiteral("Profile No"), profNoFrom, profNoTo));
    add(SummarizeOpLine(profileName.op, QStringLiteral("Profile Name"), profileName.text));
    add(SummarizeOpLine(lastName.op, QStringLiteral("Last Name"), lastName.text));
    add(SummarizeOpLine(firstName.op, QStringLiteral("First Name"), firstName.text));
    add(SummarizeOpLine(middleInit.op, QStringLiteral("Middle Name"), middleInit.text));
    add(SummarizeOpLine(courtesyTitle.op, QStringLiteral("Title"), courtesyTitle.list.text()));
    add(SummarizeOpLine(addlName.op, QStringLiteral("Additional Name"), addlName.text));
    add(SummarizeOpLine(profileID.op, QStringLiteral("Membership ID"), profileID.text));

    QString addrTypes;
    if (chPrimary)
        addrTypes += QStringLiteral("Primary Address, ");
    if (chBillTo)
        addrTypes += QStringLiteral("Bill To Address, ");
    if (chShipTo)
        addrTypes += QStringLiteral("Ship To Address, ");
    if (chAlternateAddr)
        addrTypes += QStringLiteral("Alternate Address, ");
    if (chSecondAddr) {
        // Months 0 and 2 give "Secondary Address[From January to March]". A month outside 0 to 11
        // is left out, so the name lookup gets only valid months.
        addrTypes += QStringLiteral("Secondary Address[");
        if (fromMonth >= 0 && fromMonth <= 11)
            addrTypes += QStringLiteral("From ") + monthName(fromMonth) + u' ';
        if (toMonth >= 0 && toMonth <= 11)
            addrTypes += QStringLiteral("to ") + monthName(toMonth);
        addrTypes += QStringLiteral("], ");
    }
    if (travelerAddress)
        addrTypes += QStringLiteral("Traveler Address, ");
    // Each address type above ends in a comma and a blank; this takes the last pair off. With no
    // type checked the text is empty and stays so.
    addrTypes.chop(2);
    if (!addrTypes.isEmpty())
        add((addrOp == 1 ? QStringLiteral("Address Type Excludes (All)") : QStringLiteral("Address Type Includes (Any)"))
            + QStringLiteral(": ") + addrTypes);
    add(SummarizeOpLine(address1.op, QStringLiteral("Address Line 1"), address1.text));
    add(SummarizeOpLine(address2.op, QStringLiteral("Address Line 2"), address2.text));
    add(SummarizeOpLine(aptSuite.op, QStringLiteral("Apt./Suite"), aptSuite.text));
    // A range of zip codes gets a line in the US edition only. In other editions a range operator
    // adds nothing, as the single-value form is reached only by the other operators.
    if (zip.op == foInRange || zip.op == foNotInRange) {
        if (Edition == TCountryCodeType::Ver_US)
            add(SummarizeRangeLine(zip.op, QStringLiteral("Zip Code"), zip.list.text(), QStringLiteral("to"), zipTo.text()));
    } else {
        add(SummarizeOpLine(zip.op, QStringLiteral("Zip Code"), zip.list.text()));
    }
    add(SummarizeOpLine(city.op, QStringLiteral("City"), city.list.text()));
    add(SummarizeOpLine(state.op, QStringLiteral("State"), state.list.text()));
    add(SummarizeOpLine(country.op, QStringLiteral("Country"), country.text));
    if (addrMarkPermit == 1 || addrMarkPermit == 2)
        add(EqualToSummaryNoQuotes(QStringLiteral("Marketing Permission"),
                                   addrMarkPermit == 1 ? QStringLiteral("Y") : QStringLiteral("N")));
    if (addrInvalid)
        add(QStringLiteral("Invalid"));
    add(SummarizeOpLine(interfaceID.op, QStringLiteral("Interface ID"), interfaceID.text));
    add(SummarizeOpLine(travelCategoryOp, QStringLiteral("Travel Category"), genInfoCheckListText(travelCategories)));
    add(SummarizeOpLine(colorOp, QStringLiteral("Color"), genInfoCheckListText(colors)));
    add(SummarizeOpLine(primaryAgentOp, QStringLiteral("Primary Agent"),
                  primaryAgentText + QStringLiteral(" [") + QString::number(primaryAgentNo) + u']'));
    add(SummarizeOpLine(grouping.op, QStringLiteral("Group"), grouping.list.text()));
    // An airline number of 0 means that end is open and shows as empty text, not as "0".
    if (airlineNoOp != foNoOp)
        add(SummarizeRangeLine(airlineNoOp, QStringLiteral("Airline No."),
                           airlineNoFrom ? QString::number(airlineNoFrom) : QString(), QStringLiteral("to"),
                           airlineNoTo ? QString::number(airlineNoTo) : QString()));
    add(SummarizeOpLine(webID.op, QStringLiteral("Web ID"), webID.text));
    add(SummarizeOpLine(webPasswordOp, QStringLiteral("Web Password"), QString()));
    add(SummarizeOpLine(vendorID.op, QStringLiteral("Vendor ID"), vendorID.text));
    if (preferredVendor == 1)
        add(QStringLiteral("Preferred Vendor Is Preferred Vendor"));
    else if (preferredVendor == 2)
        add(QStringLiteral("Preferred Vendor Is NOT Preferred Vendor"));
    add(SummarizeOpLine(referredBy.op, QStringLiteral("Referred By"), referredBy.list.text()));
    add(SummarizeOpLine(salutation.op, QStringLiteral("Salutation"), salutation.text));
    add(SummarizeOpLine(branch.op, QStringLiteral("Branch"), branch.list.text()));
    const QString allowed = allowedBranches();
    if (!allowed.isEmpty() && QueryL3Buffer() && QueryL3Buffer()->GetMyManagerType() == omtProfile)
        add(EqualToSummaryNoQuotes(QStringLiteral("Branch"), QStringLiteral("<none,") + allowed + u'>'));
    add(SummarizeOpLine(misc1.op, QStringLiteral("Misc. 1"), misc1.text));
    add(SummarizeOpLine(misc2.op, QStringLiteral("Misc. 2"), misc2.text));
    const auto dateText = [&](const QString &text) { return DateValueText(text, ResolveDate); };
    if (profCreateDateOp != foNoOp)
        add(SummarizeRangeLine(profCreateDateOp, QStringLiteral("Profile Create Date"), dateText(profFromCreateDate),
                           QStringLiteral("to"), dateText(profToCreateDate)));
    add(SummarizeOpLine(profCreateUser.op, QStringLiteral("Profile Create User"), profCreateUser.list.text()));
    if (profModDateOp != foNoOp)
        add(SummarizeRangeLine(profModDateOp, QStringLiteral("Profile Modified Date"), dateText(profFromModDate),
                           QStringLiteral("to"), dateText(profToModDate)));
    add(SummarizeOpLine(profModifyUser.op, QStringLiteral("Profile Modified By"), profModifyUser.list.text()));
    // Either end of the special date may be missing; the line appears as soon as one of them has a
    // month, day or year text.
    const QString from = MonthDayYearText(month1, day1, year1);
    const QString to = MonthDayYearText(month2, day2, year2);
    if (!from.isEmpty() || !to.isEmpty())
        add(DateRangeSummary(QStringLiteral("Special Date"), from, to, ResolveDate));
    add(SummarizeOpLine(dateType1Op, QStringLiteral("Special Date Type"), dateType1Text));
    if (profStatus == 1)
        add(EqualToSummaryNoQuotes(QStringLiteral("Profile Status"), QStringLiteral("Active")));
    else if (profStatus == 2)
        add(EqualToSummaryNoQuotes(QStringLiteral("Profile Status"), QStringLiteral("Inactive")));
}

namespace {

// Row and stream forms of the values that only this tab holds.
void genInfoNumberRow(DataSet &ds, const QString &name, int id, const QString &text, qint64 link)
{
    if (text.isEmpty())
        return;
    // Converted before the append, so a text that is no number throws while no new row is open
    // yet.
    const qint64 value = genInfoWholeNumber(text);
    ds.append();
    ds.fieldByName(ControlRows::NameColumn).setAsString(name);
    ds.fieldByName(ControlRows::DialogLinkColumn).setAsLargeInt(link);
    ds.fieldByName(ControlRows::IdColumn).setAsInteger(id);
    ds.fieldByName(ControlRows::NumberColumn).setAsFloat(double(value));
    ds.post();
}

// Stores a record number together with the text shown for it, so a view can show the caption
// without looking the record up. An empty text leaves the text column untouched.
void genInfoRecordNoRow(DataSet &ds, const QString &name, int id, qint64 recNo, const QString &text, qint64 link)
{
    ds.append();
    ds.fieldByName(ControlRows::NameColumn).setAsString(name);
    ds.fieldByName(ControlRows::DialogLinkColumn).setAsLargeInt(link);
    ds.fieldByName(ControlRows::IdColumn).setAsInteger(id);
    if (!text.isEmpty())
        ds.fieldByName(ControlRows::TextColumn).setAsString(text);
    ds.fieldByName(ControlRows::NumberColumn).setAsFloat(double(recNo));
    ds.post();
}

// Writes one row per checked item and none for the others. The key k goes into both the name and
// the number: by position, a checked Vendor (third type) becomes "CCPROFILETYPE.2" with number 2;
// by ID, a color with ID 40 gets the suffix ".40" wherever it stands in the list.
void genInfoCheckListRows(DataSet &ds, const QString &name, int id, const QList<TProfGenInfoTabBuffer2::CheckItem> &items,
                      bool byId, qint64 link)
{
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (!items.at(i).checked)
            continue;
        const qint64 k = byId ? items.at(i).id : i;
        genInfoRecordNoRow(ds, name + u'.' + QString::number(k), id, k, items.at(i).caption, link);
    }
}

// A check list read by position keeps the positions past its own items, up to this one: a saved view
// naming a position beyond is damaged, and filling the list up to it could take all the memory there is.
constexpr qint64 MaxCheckListPosition = 65535;

// Guards the upper end only. A negative position passes, makes no list grow and is then ignored by
// the callers' k >= 0 test.
void checkPosition(qint64 k)
{
    if (k > MaxCheckListPosition)
        throw Exception(QStringLiteral("Invalid property value"));
}

// Takes the key the way genInfoCheckListRows wrote it, so byId must be the same on both sides. It
// checks items and unchecks none: the list must come in without old checks.
void genInfoReadCheckListRow(const DataSet &ds, QList<TProfGenInfoTabBuffer2::CheckItem> &items, bool byId)
{
    const qint64 k = RowIndex(ds);
    if (byId) {
        for (auto &i : items)
            if (i.id == k) {
                i.checked = true;
                return;
            }
        // An ID the list no longer has is added as a checked item under its saved caption, so the
        // criterion is not lost without a trace.
        items.append({RowText(ds), k, true});
        return;
    }
    checkPosition(k);
    // With three items and position 4, two nameless unchecked items with IDs 4 and 5 are added and
    // the second one is checked. The IDs continue the count from 1 that SetTravelCategories uses.
    while (items.size() <= k)
        items.append({QString(), items.size() + 1, false});
    if (k >= 0)
        items[k].checked = true;
}

// Collects the keys first, because their count has to stand in front of them in the stream.
void genInfoWriteCheckList(TFilerWriter &w, const QList<TProfGenInfoTabBuffer2::CheckItem> &items, bool byId)
{
    QList<qint64> checked;
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items.at(i).checked)
            checked << (byId ? items.at(i).id : i);
    w.WriteInteger(checked.size());
    for (qint64 k : checked)
        w.WriteInteger(k);
}

void genInfoReadCheckList(TFilerReader &r, QList<TProfGenInfoTabBuffer2::CheckItem> &items, bool byId)
{
    // The stream names the checked items only, so earlier checks have to go first. A negative
    // count reads nothing.
    for (auto &i : items)
        i.checked = false;
    const qint64 n = r.ReadInteger();
    for (qint64 j = 0; j < n; ++j) {
        const qint64 k = r.ReadInteger();
        if (byId) {
            bool found = false;
            for (auto &i : items)
                if (i.id == k) {
                    i.checked = found = true;
                    break;
                }
            // The stream holds no caption, so an ID unknown to the list is added with an empty
            // one.
            if (!found)
                items.append({QString(), k, true});
        } else {
            checkPosition(k);
            while (items.size() <= k)
                items.append({QString(), items.size() + 1, false});
            if (k >= 0)
                items[k].checked = true;
        }
    }
}

// Writes the number and the typed text. The text tells an empty field from a typed 0, since both
// write 0.0 as the number; a text that is no number also writes 0.0 and does not throw.
void genInfoWriteNumber(TFilerWriter &w, const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    w.WriteFloat(ok ? double(value) : 0.0);
    w.WriteString(text);
}

QString genInfoReadNumber(TFilerReader &r)
{
    // Both parts are read before the test, or an empty field would leave the stream between them.
    // The result comes from the number: a typed "00123" comes back as "123".
    const double value = r.ReadFloat();
    const QString text = r.ReadString();
    if (text.isEmpty())
        return QString();
    // A damaged stream may hold any double; only a whole number a qint64 holds is a stored number.
    if (!(value >= -9.2e18 && value <= 9.2e18))
        throw Exception(QStringLiteral("Invalid property value"));
    return QString::number(qint64(value));
}

// Same layout as genInfoWriteNumber, for a value where 0 means not set: 0 is written with an empty
// text.
void genInfoWriteIntNumber(TFilerWriter &w, qint64 value)
{
    w.WriteFloat(double(value));
    w.WriteString(value ? QString::number(value) : QString());
}

qint64 genInfoReadIntNumber(TFilerReader &r)
{
    // The declaration order matters: the number is taken from the stream before the text that
    // decides whether it counts.
    const double value = r.ReadFloat();
    return r.ReadString().isEmpty() ? 0 : qint64(value);
}

} // namespace

// Appends the tab's criteria as rows, values first and operators after them. Text and list values
// are stored only while their operator is set, so a value typed and then switched off is not
// saved. Names and tags have to agree with the switch in ReadControlsFromDataSet, which goes by
// the tag alone.
void TProfGenInfoTabBuffer2::SaveControlsToDataSet(DataSet &ds, qint64 link) const
{
    const auto id = [](int tag) { return kGenInfoBase + tag; };
    const auto text = [&](const char *name, int tag, const QString &value) {
        AddTextRow(ds, QString::fromLatin1(name), id(tag), value, link);
    };
    const auto textIfSet = [&](const char *name, int tag, const TextCrit &c) {
        if (c.op != foNoOp)
            text(name, tag, c.text);
    };
    const auto listIfSet = [&](const char *name, int tag, const ListCrit &c) {
        if (c.op != foNoOp)
            AddOpComboRow(ds, QString::fromLatin1(name), id(tag), c.list, link);
    };
    const auto index = [&](const char *name, int tag, int value) {
        AddIndexRow(ds, QString::fromLatin1(name), id(tag), value, link);
    };
    const auto check = [&](const char *name, int tag, bool value) {
        AddCheckRow(ds, QString::fromLatin1(name), id(tag), value, link);
    };
    const auto op = [&](const char *name, int tag, TFieldOperation value) {
        AddOpRow(ds, QString::fromLatin1(name), id(tag), value, link);
    };
    // A date goes into the number column as a day count, so a view saved under one regional
    // setting reads correctly under another. A text with "=" is kept as text, because it must be
    // worked out anew each time the view is used. An unreadable date throws from dateOf.
    const auto date = [&](const char *name, int tag, const QString &value) {
        if (value.isEmpty())
            return;
        if (value.contains(u'=')) {
            text(name, tag, value);
            return;
        }
        ds.append();
        ds.fieldByName(ControlRows::NameColumn).setAsString(QString::fromLatin1(name));
        ds.fieldByName(ControlRows::DialogLinkColumn).setAsLargeInt(link);
        ds.fieldByName(ControlRows::IdColumn).setAsInteger(id(tag));
        ds.fieldByName(ControlRows::NumberColumn).setAsFloat(genInfoDayNumber(dateOf(value).date()));
        ds.post();
    };

    // Left out for an always included tab, whose filter type is fixed by Reset.
    if (!AlwaysInclude())
        index("CBMAINFILTERTYPE", 94, mainFilterType);
    QList<CheckItem> types;
    // The types are plain flags, so a temporary check list is built to store them by position in
    // the same form as the real lists.
    for (int i = 0; i < ProfileTypeCount; ++i)
        types.append({QString::fromLatin1(kGenInfoTypeCaptions[i]), i, profileTypes[i]});
    genInfoCheckListRows(ds, QStringLiteral("CCPROFILETYPE"), id(1), types, false, link);
    genInfoNumberRow(ds, QStringLiteral("NEPROFNOFROM"), id(86), profNoFrom, link);
    genInfoNumberRow(ds, QStringLiteral("NEPROFNOTO"), id(87), profNoTo, link);
    textIfSet("EDPROFILENAME", 2, profileName);
    textIfSet("EDLASTNAME", 3, lastName);
    textIfSet("EDFIRSTNAME", 4, firstName);
    textIfSet("EDMIDDLEINIT", 5, middleInit);
    listIfSet("CBCOURTESYTITLE", 6, courtesyTitle);
    textIfSet("EDADDLNAME", 96, addlName);
    textIfSet("EDPROFILEID", 100, profileID);
    // Includes or excludes only means something once an address type is checked.
    if (ProfileAddressTypeChecked() || travelerAddress)
        index("CBADDROP", 85, addrOp);
    if (addrAttachProfPass >= 1)
        index("CBADDRATTACHPROFPASS", 102, addrAttachProfPass);
    check("CHPRIMARY", 7, chPrimary);
    check("CHBILLTO", 8, chBillTo);
    check("CHSHIPTO", 9, chShipTo);
    check("CHALTERNATEADDR", 10, chAlternateAddr);
    check("CHSECONDADDR", 11, chSecondAddr);
    // The two months belong to the secondary address and are dropped with it.
    if (chSecondAddr) {
        index("CBFROMMONTH", 12, fromMonth);
        index("CBTOMONTH", 13, toMonth);
    }
    check("CHKTRAVELERADDRESS", 103, travelerAddress);
    textIfSet("EDADDRESS1", 14, address1);
    textIfSet("EDADDRESS2", 15, address2);
    textIfSet("EDAPTSUITE", 16, aptSuite);
    listIfSet("EDCITY", 17, city);
    listIfSet("EDSTATE", 18, state);
    listIfSet("EDZIP", 19, zip);
    // The upper end is stored only for the two range operators; any other operator uses the zip
    // list alone.
    if (zip.op == foInRange || zip.op == foNotInRange)
        AddOpComboRow(ds, QStringLiteral("EDZIPTO"), id(101), zipTo, link);
    textIfSet("EDCOUNTRY", 20, country);
    index("CBADDRMARKPERMIT", 92, addrMarkPermit);
    check("CHADDRINVALID", 93, addrInvalid);
    textIfSet("EDINTERFACEID", 21, interfaceID);
    listIfSet("EDGROUPING", 22, grouping);
    if (primaryAgentOp != foNoOp)
        genInfoRecordNoRow(ds, QStringLiteral("CBPRIMARYAGENT"), id(23), primaryAgentNo, primaryAgentText, link);
    textIfSet("EDSALUTATION", 24, salutation);
    textIfSet("EDMISC1", 82, misc1);
    textIfSet("EDMISC2", 84, misc2);
    if (airlineNoOp != foNoOp) {
        op("FBAIRLINENO", 88, airlineNoOp);
        if (airlineNoFrom)
            genInfoNumberRow(ds, QStringLiteral("NEAIRLINENOFROM"), id(89), QString::number(airlineNoFrom), link);
        if (airlineNoTo)
            genInfoNumberRow(ds, QStringLiteral("NEAIRLINENOTO"), id(90), QString::number(airlineNoTo), link);
    }
    textIfSet("EDWEBID", 25, webID);
    // The web password's value is never kept; only its blank test is.
    listIfSet("CBREFERREDBY", 27, referredBy);
    textIfSet("EDVENDORID", 28, vendorID);
    index("CBPREFERREDVENDOR", 29, preferredVendor);
    index("CBMONTH1", 34, month1);
    text("EDDAY1", 35, day1);
    text("EDYEAR1", 36, year1);
    if (dateType1Op != foNoOp)
        genInfoRecordNoRow(ds, QStringLiteral("CBDATETYPE1"), id(37), dateType1, dateType1Text, link);
    index("CBMONTH2", 38, month2);
    text("EDDAY2", 39, day2);
    text("EDYEAR2", 40, year2);
    // The dates depend on their operator, while the operators themselves are handed over further
    // down in any case.
    if (profCreateDateOp != foNoOp) {
        date("DEPROFFROMCREATEDATE", 41, profFromCreateDate);
        date("DEPROFTOCREATEDATE", 42, profToCreateDate);
    }
    listIfSet("CBPROFCREATEUSER", 43, profCreateUser);
    if (profModDateOp != foNoOp) {
        date("DEPROFFROMMODDATE", 44, profFromModDate);
        date("DEPROFTOMODDATE", 45, profToModDate);
    }
    listIfSet("CBPROFMODIFYUSER", 46, profModifyUser);
    if (travelCategoryOp != foNoOp)
        genInfoCheckListRows(ds, QStringLiteral("CCPROFTRAVELCATEGORY"), id(47), travelCategories, false, link);
    if (colorOp != foNoOp)
        genInfoCheckListRows(ds, QStringLiteral("CCCOLOR"), id(98), colors, true, link);
    index("CBPROFSTATUS", 48, profStatus);
    listIfSet("CBBRANCH", 49, branch);

    // Each operator has a tag of its own, apart from its value: the last name's text is tag 3 and
    // its operator tag 54. Both rows are needed to restore a criterion.
    op("FBPROFCREATEDATE", 79, profCreateDateOp);
    op("FBPROFMODDATE", 80, profModDateOp);
    op("FBPROFILENAME", 53, profileName.op);
    op("FBLASTNAME", 54, lastName.op);
    op("FBFIRSTNAME", 55, firstName.op);
    op("FBMIDDLEINIT", 56, middleInit.op);
    op("FBCOURTESYTITLE", 57, courtesyTitle.op);
    op("FBADDRESS1", 58, address1.op);
    op("FBADDRESS2", 59, address2.op);
    op("FBAPTSUITE", 60, aptSuite.op);
    op("FBZIP", 61, zip.op);
    op("FBCITY", 62, city.op);
    op("FBSTATE", 63, state.op);
    op("FBCOUNTRY", 64, country.op);
    op("FBINTERFACEID", 65, interfaceID.op);
    op("FBPRIMARYAGENT", 66, primaryAgentOp);
    op("FBGROUPING", 67, grouping.op);
    op("FBWEBID", 68, webID.op);
    op("FBWEBPASSWORD", 69, webPasswordOp);
    op("FBVENDORID", 70, vendorID.op);
    op("FBREFERREDBY", 71, referredBy.op);
    op("FBSALUTATION", 72, salutation.op);
    op("FBMISC1", 81, misc1.op);
    op("FBMISC2", 83, misc2.op);
    op("FBBRANCH", 73, branch.op);
    op("FBPROFCREATEUSER", 74, profCreateUser.op);
    op("FBPROFMODIFYUSER", 75, profModifyUser.op);
    op("FBDATETYPE1", 76, dateType1Op);
    op("FBPROFTRAVELCATEGORY", 91, travelCategoryOp);
    op("FBADDLNAME", 95, addlName.op);
    op("FBPROFILEID", 99, profileID.op);
    op("FBCOLOR", 97, colorOp);
}

// Takes the group's rows in whatever order they come, each setting one value by its tag. Nothing
// is cleared first: a value without a row keeps what it had, so a view should be read into a tab
// that was just reset.
void TProfGenInfoTabBuffer2::ReadControlsFromDataSet(DataSet &ds)
{
    // Reverses the save: an expression comes back as its text, a day number as a date in the
    // current short format. A row without a number gives an empty date.
    const auto dateText = [&]() {
        const QString text = RowText(ds);
        if (text.contains(u'='))
            return text;
        if (ds.fieldByName(ControlRows::NumberColumn).isNull())
            return QString();
        return QLocale().toString(genInfoDateOfDayNumber(ds.fieldByName(ControlRows::NumberColumn).asFloat()),
                                  QLocale::ShortFormat);
    };
    const auto number = [&]() { return QString::number(qint64(RowIndex(ds))); };
    ReadGroupRows(ds, [&](int tag) {
        switch (tag) {
        case 94: mainFilterType = RowIndex(ds); break;
        case 1: {
            const int k = RowIndex(ds);
            // A position outside the known types is ignored, which also keeps the write inside the
            // array.
            if (k >= 0 && k < ProfileTypeCount)
                profileTypes[k] = true;
            break;
        }
        case 86: profNoFrom = number(); break;
        case 87: profNoTo = number(); break;
        case 2: profileName.text = RowText(ds); break;
        case 3: lastName.text = RowText(ds); break;
        case 4: firstName.text = RowText(ds); break;
        case 5: middleInit.text = RowText(ds); break;
        case 6: courtesyTitle.list = RowOpCombo(ds); break;
        case 96: addlName.text = RowText(ds); break;
        case 100: profileID.text = RowText(ds); break;
        case 85: addrOp = RowIndex(ds); break;
        case 102: addrAttachProfPass = RowIndex(ds); break;
        // The row's presence alone means checked; its value is not looked at. The same goes for
        // the other check boxes below.
        case 7: chPrimary = true; break;
        case 8: chBillTo = true; break;
        case 9: chShipTo = true; break;
        case 10: chAlternateAddr = true; break;
        case 11: chSecondAddr = true; break;
        case 12: fromMonth = RowIndex(ds); break;
        case 13: toMonth = RowIndex(ds); break;
        case 103: travelerAddress = true; break;
        case 14: address1.text = RowText(ds); break;
        case 15: address2.text = RowText(ds); break;
        case 16: aptSuite.text = RowText(ds); break;
        case 17: city.list = RowOpCombo(ds); break;
        case 18: state.list = RowOpCombo(ds); break;
        case 19: zip.list = RowOpCombo(ds); break;
        case 101: zipTo = RowOpCombo(ds); break;
        case 20: country.text = RowText(ds); break;
        case 92: addrMarkPermit = RowIndex(ds); break;
        case 93: addrInvalid = true; break;
        case 21: interfaceID.text = RowText(ds); break;
        case 22: grouping.list = RowOpCombo(ds); break;
        case 23:
            primaryAgentNo = RowIndex(ds);
            primaryAgentText = RowText(ds);
            break;
        case 24: salutation.text = RowText(ds); break;
        case 25: webID.text = RowText(ds); break;
        case 27: referredBy.list = RowOpCombo(ds); break;
        case 28: vendorID.text = RowText(ds); break;
        case 29: preferredVendor = RowIndex(ds); break;
        case 34: month1 = RowIndex(ds); break;
        case 35: day1 = RowText(ds); break;
        case 36: year1 = RowText(ds); break;
        case 37:
            dateType1 = RowIndex(ds);
            dateType1Text = RowText(ds);
            break;
        case 38: month2 = RowIndex(ds); break;
        case 39: day2 = RowText(ds); break;
        case 40: year2 = RowText(ds); break;
        case 41: profFromCreateDate = dateText(); break;
        case 42: profToCreateDate = dateText(); break;
        case 43: profCreateUser.list = RowOpCombo(ds); break;
        case 44: profFromModDate = dateText(); break;
        case 45: profToModDate = dateText(); break;
        case 46: profModifyUser.list = RowOpCombo(ds); break;
        case 47: genInfoReadCheckListRow(ds, travelCategories, false); break;
        case 48: profStatus = RowIndex(ds); break;
        case 49: branch.list = RowOpCombo(ds); break;
        case 82: misc1.text = RowText(ds); break;
        case 84: misc2.text = RowText(ds); break;
        case 89: airlineNoFrom = RowIndex(ds); break;
        case 90: airlineNoTo = RowIndex(ds); break;
        case 98: genInfoReadCheckListRow(ds, colors, true); break;
        case 79: profCreateDateOp = RowOp(ds); break;
        case 80: profModDateOp = RowOp(ds); break;
        case 53: profileName.op = RowOp(ds); break;
        case 54: lastName.op = RowOp(ds); break;
        case 55: firstName.op = RowOp(ds); break;
        case 56: middleInit.op = RowOp(ds); break;
        case 57: courtesyTitle.op = RowOp(ds); break;
        case 58: address1.op = RowOp(ds); break;
        case 59: address2.op = RowOp(ds); break;
        case 60: aptSuite.op = RowOp(ds); break;
        case 61: zip.op = RowOp(ds); break;
        case 62: city.op = RowOp(ds); break;
        case 63: state.op = RowOp(ds); break;
        case 64: country.op = RowOp(ds); break;
        case 65: interfaceID.op = RowOp(ds); break;
        case 66: primaryAgentOp = RowOp(ds); break;
        case 67: grouping.op = RowOp(ds); break;
        case 68: webID.op = RowOp(ds); break;
        case 69: {
            const TFieldOperation o = RowOp(ds);
            // Only the two blank tests make sense without a stored password, so any other operator
            // is turned into none.
            webPasswordOp = (o == foIsBlank || o == foIsNotBlank) ? o : foNoOp;
            break;
        }
        case 70: vendorID.op = RowOp(ds); break;
        case 71: referredBy.op = RowOp(ds); break;
        case 72: salutation.op = RowOp(ds); break;
        case 73: branch.op = RowOp(ds); break;
        case 74: profCreateUser.op = RowOp(ds); break;
        case 75: profModifyUser.op = RowOp(ds); break;
        case 76: dateType1Op = RowOp(ds); break;
        case 81: misc1.op = RowOp(ds); break;
        case 83: misc2.op = RowOp(ds); break;
        case 88: airlineNoOp = RowOp(ds); break;
        case 91: travelCategoryOp = RowOp(ds); break;
        case 95: addlName.op = RowOp(ds); break;
        case 97: colorOp = RowOp(ds); break;
        case 99: profileID.op = RowOp(ds); break;
        default: break; // tag 26 (a web password value of old views) is dropped
        }
        return false;
    });
    // Views saved before the travel-category operator existed.
    if (AnyChecked(travelCategories) && travelCategoryOp == foNoOp)
        travelCategoryOp = foInAny;
}

// Writes every value whether or not its operator is set, because the reader has no way to notice a
// gap. A value added, moved or removed here needs the same change at the same place in
// ReadControlsFromStream, and shifts everything after it in streams already stored.
void TProfGenInfoTabBuffer2::SaveControlsToStream(TFilerWriter &w) const
{
    const auto list = [&](const ListCrit &c) { WriteOpCombo(w, c.list); };
    // The day number follows only a plain date. The reader decides by the same test on the text
    // whether a number is there, so the two conditions must stay alike.
    const auto date = [&](const QString &text) {
        w.WriteString(text);
        if (!text.isEmpty() && !text.contains(u'='))
            w.WriteFloat(genInfoDayNumber(dateOf(text).date()));
    };
    // Both sides ask AlwaysInclude, so a stream must be read by a tab that gives the same answer
    // as the one that wrote it.
    if (!AlwaysInclude())
        w.WriteInteger(mainFilterType);
    QList<CheckItem> types;
    // Captions stay empty, as only positions are written.
    for (int i = 0; i < ProfileTypeCount; ++i)
        types.append({QString(), i, profileTypes[i]});
    genInfoWriteCheckList(w, types, false);
    genInfoWriteNumber(w, profNoFrom);
    genInfoWriteNumber(w, profNoTo);
    for (const TextCrit *t : {&profileName, &lastName, &firstName, &middleInit})
        w.WriteString(t->text);
    list(courtesyTitle);
    w.WriteString(addlName.text);
    w.WriteString(profileID.text);
    w.WriteInteger(addrOp);
    for (bool b : {chPrimary, chBillTo, chShipTo, chAlternateAddr, chSecondAddr})
        w.WriteBoolean(b);
    w.WriteInteger(fromMonth);
    w.WriteInteger(toMonth);
    w.WriteBoolean(travelerAddress);
    w.WriteString(address1.text);
    w.WriteString(address2.text);
    w.WriteString(aptSuite.text);
    list(city);
    list(state);
    list(zip);
    WriteOpCombo(w, zipTo);
    w.WriteString(country.text);
    w.WriteInteger(addrMarkPermit);
    w.WriteBoolean(addrInvalid);
    w.WriteString(interfaceID.text);
    list(grouping);
    w.WriteString(primaryAgentText);
    w.WriteInteger(primaryAgentNo);
    w.WriteString(salutation.text);
    w.WriteString(misc1.text);
    w.WriteString(misc2.text);
    genInfoWriteIntNumber(w, airlineNoFrom);
    genInfoWriteIntNumber(w, airlineNoTo);
    WriteOp(w, airlineNoOp);
    w.WriteString(webID.text);
    w.WriteString(QString()); // the web password's place: never its value
    list(referredBy);
    w.WriteString(vendorID.text);
    w.WriteInteger(preferredVendor);
    w.WriteInteger(month1);
    w.WriteString(day1);
    w.WriteString(year1);
    w.WriteString(dateType1Text);
    w.WriteInteger(dateType1);
    w.WriteInteger(month2);
    w.WriteString(day2);
    w.WriteString(year2);
    date(profFromCreateDate);
    date(profToCreateDate);
    list(profCreateUser);
    date(profFromModDate);
    date(profToModDate);
    list(profModifyUser);
    genInfoWriteCheckList(w, travelCategories, false);
    genInfoWriteCheckList(w, colors, true);
    w.WriteInteger(profStatus);
    list(branch);
    // The operators follow in one block, and this order is their only identification. It differs
    // from the order of the values above: zip stands before city and state here.
    for (TFieldOperation o :
         {profCreateDateOp, profModDateOp, profileName.op, lastName.op, firstName.op, middleInit.op, courtesyTitle.op,
          address1.op, address2.op, aptSuite.op, zip.op, city.op, state.op, country.op, interfaceID.op, primaryAgentOp,
          grouping.op, webID.op, webPasswordOp, vendorID.op, referredBy.op, salutation.op, misc1.op, misc2.op,
          branch.op, profCreateUser.op, profModifyUser.op, dateType1Op, travelCategoryOp, addlName.op, profileID.op,
          colorOp})
        WriteOp(w, o);
    w.WriteInteger(addrAttachProfPass);
}

// Reads back value by value what SaveControlsToStream wrote. Values are assigned as they arrive,
// so an exception halfway leaves the tab partly filled.
void TProfGenInfoTabBuffer2::ReadControlsFromStream(TFilerReader &r)
{
    const auto list = [&](ListCrit &c) { c.list = ReadOpCombo(r); };
    // The text decides whether a day number follows. For a plain date the text is then dropped and
    // the date written anew from the number, in the current regional format.
    const auto date = [&]() {
        const QString text = r.ReadString();
        if (!text.isEmpty() && !text.contains(u'='))
            return QLocale().toString(genInfoDateOfDayNumber(r.ReadFloat()), QLocale::ShortFormat);
        return text;
    };
    if (!AlwaysInclude())
        mainFilterType = int(r.ReadInteger());
    QList<CheckItem> types;
    // The six items are set up beforehand so that types.at(i) below exists for each type even when
    // none was checked. A stored position beyond them only makes this temporary list longer.
    for (int i = 0; i < ProfileTypeCount; ++i)
        types.append({QString(), i, false});
    genInfoReadCheckList(r, types, false);
    for (int i = 0; i < ProfileTypeCount; ++i)
        profileTypes[i] = types.at(i).checked;
    profNoFrom = genInfoReadNumber(r);
    profNoTo = genInfoReadNumber(r);
    for (TextCrit *t : {&profileName, &lastName, &firstName, &middleInit})
        t->text = r.ReadString();
    list(courtesyTitle);
    addlName.text = r.ReadString();
    profileID.text = r.ReadString();
    addrOp = int(r.ReadInteger());
    for (bool *b : {&chPrimary, &chBillTo, &chShipTo, &chAlternateAddr, &chSecondAddr})
        *b = r.ReadBoolean();
    fromMonth = int(r.ReadInteger());
    toMonth = int(r.ReadInteger());
    travelerAddress = r.ReadBoolean();
    address1.text = r.ReadString();
    address2.text = r.ReadString();
    aptSuite.text = r.ReadString();
    list(city);
    list(state);
    list(zip);
    zipTo = ReadOpCombo(r);
    country.text = r.ReadString();
    addrMarkPermit = int(r.ReadInteger());
    addrInvalid = r.ReadBoolean();
    interfaceID.text = r.ReadString();
    list(grouping);
    primaryAgentText = r.ReadString();
    primaryAgentNo = r.ReadInteger();
    salutation.text = r.ReadString();
    misc1.text = r.ReadString();
    misc2.text = r.ReadString();
    airlineNoFrom = genInfoReadIntNumber(r);
    airlineNoTo = genInfoReadIntNumber(r);
    airlineNoOp = ReadOp(r);
    webID.text = r.ReadString();
    r.ReadString(); // a web password is never taken over
    list(referredBy);
    vendorID.text = r.ReadString();
    preferredVendor = int(r.ReadInteger());
    month1 = int(r.ReadInteger());
    day1 = r.ReadString();
    year1 = r.ReadString();
    dateType1Text = r.ReadString();
    dateType1 = r.ReadInteger();
    month2 = int(r.ReadInteger());
    day2 = r.ReadString();
    year2 = r.ReadString();
    profFromCreateDate = date();
    profToCreateDate = date();
    list(profCreateUser);
    profFromModDate = date();
    profToModDate = date();
    list(profModifyUser);
    // Travel categories by position, colors by ID, as they were written; swapping the flags would
    // check the wrong items.
    genInfoReadCheckList(r, travelCategories, false);
    genInfoReadCheckList(r, colors, true);
    profStatus = int(r.ReadInteger());
    list(branch);
    // Pointers, so that the loop fills the members themselves. The order is that of the list in
    // SaveControlsToStream, entry for entry.
    for (TFieldOperation *o :
         {&profCreateDateOp, &profModDateOp, &profileName.op, &lastName.op, &firstName.op, &middleInit.op,
          &courtesyTitle.op, &address1.op, &address2.op, &aptSuite.op, &zip.op, &city.op, &state.op, &country.op,
          &interfaceID.op, &primaryAgentOp, &grouping.op, &webID.op, &webPasswordOp, &vendorID.op, &referredBy.op,
          &salutation.op, &misc1.op, &misc2.op, &branch.op, &profCreateUser.op, &profModifyUser.op, &dateType1Op,
          &travelCategoryOp, &addlName.op, &profileID.op, &colorOp})
        *o = ReadOp(r);
    // The same restriction as for rows: only the two blank tests are taken over for the web
    // password.
    if (webPasswordOp != foIsBlank && webPasswordOp != foIsNotBlank)
        webPasswordOp = foNoOp;
    // Stands after the operators, apart from the other address values, because the writer puts it
    // last.
    addrAttachProfPass = int(r.ReadInteger());
}
