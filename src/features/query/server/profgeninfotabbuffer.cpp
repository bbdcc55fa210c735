/*
 * Holds the criteria of one profile filter tab and carries them between four forms: summary lines,
 * control rows in a dataset, a positional stream and SQL. The fields are the shared state: Reset
 * or a reader fills them, and the summary, save and SQL methods read them. For an including filter
 * BuildFromJoin2 joins the criteria tables and BuildWhere adds the tests that name those aliases,
 * so both are needed; BuildFromJoin3 builds an excluding filter and runs the same two steps inside
 * a sub-select. The address and group steps can raise UseDistinct where a profile could appear
 * more than once.
 */
#include "features/query/server/profgeninfotabbuffer.h"

#include "features/query/server/addresscriteriasql.h"
#include "features/query/model/managerquerybuffer.h"
#include "features/query/model/filerstream.h"
#include "features/query/sql/sqlfuncs.h"
#include "features/query/sql/sqlgenerator.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/userpermissions.h"
#include "platform/exception.h"
#include "util/dateroutines.h"
#include "util/stringfuncs.h"

#include <QLocale>

using namespace TabValues;

namespace {

// Added to a control's tag to form the CONTROLID of its rows, so tag 94 is stored as 13094. Saved
// views contain these numbers, so a change here would make them unreadable.
constexpr int kGenInfoBase = 13000;

// Indexed like profileTypes and like the letters table in addProfileCriteria, so the three must
// keep one order; the index is also what gets saved for a checked type.
const char *const kGenInfoTypeCaptions[] = {"Leisure", "Corporate", "Vendor", "Service Provider", "Agent", "Other"};
// Indexed by a zero-based month, as fromMonth and toMonth are: index 0 is JAN1, index 11 is DEC12.
const char *const kGenInfoSeasonColumns[] = {"JAN1", "FEB2", "MAR3", "APR4", "MAY5", "JUN6",
                                      "JUL7", "AUG8", "SEP9", "OCT10", "NOV11", "DEC12"};

QString genInfoOneLine(const TKSPlusSQLGenerator &g)
{
    return StringFuncs::FlattenStrings(g.SQL()).trimmed();
}

bool genInfoOpSet(TFieldOperation op)
{
    return op != foNoOp;
}

// Delphi day numbers: day 0 is 30 December 1899.
const QDate kGenInfoDayZero(1899, 12, 30);

// Counts whole days, so 1 January 1900 becomes 2. Rows and streams store dates this way, which
// keeps them independent of the locale.
double genInfoDayNumber(const QDate &date)
{
    return double(kGenInfoDayZero.daysTo(date));
}

// Reverses genInfoDayNumber; a fraction is cut off, so 2.75 gives 1 January 1900 just as 2 does.
QDate genInfoDateOfDayNumber(double number)
{
    return kGenInfoDayZero.addDays(qint64(number));
}

// Gives the checked captions in brackets, "[Red,Blue]", or "[All]" when nothing is unchecked. The
// test for an empty list is needed because zero checked out of zero items would otherwise read as
// All; an empty list gives "[]".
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

bool genInfoAnyChecked(const QList<TProfGenInfoTabBuffer2::CheckItem> &items)
{
    for (const auto &i : items)
        if (i.checked)
            return true;
    return false;
}

} // namespace

TProfGenInfoTabBuffer2::TProfGenInfoTabBuffer2(TManagerQueryBuffer *owner) : TManagerTabBuffer(owner)
{
    Reset();
}

// Replaces the list and numbers it from 1. addTravelCategoryCriteria writes position + 1 into the
// SQL, so the captions have to come in the order of the category numbers: the third caption is
// category 3. Checks are lost, so this belongs before a saved filter is read.
void TProfGenInfoTabBuffer2::SetTravelCategories(const QStringList &captions)
{
    travelCategories.clear();
    for (qsizetype i = 0; i < captions.size(); ++i)
        travelCategories.append({captions.at(i), i + 1, false});
}

// Takes the items with their own ids, since colours are saved and queried by id and not by
// position. Checks that came with the list are cleared.
void TProfGenInfoTabBuffer2::SetColors(const QList<CheckItem> &list)
{
    colors = list;
    for (auto &c : colors)
        c.checked = false;
}

// Returns the criteria to their defaults. The zeros differ in meaning: fromMonth and toMonth are
// zero-based, so 0 is January, while month1 and month2 count from 1 and 0 means no month.
// dateType1 uses -1 for none. profStatus starts at 1, so a fresh tab already limits the result to
// active profiles.
void TProfGenInfoTabBuffer2::Reset()
{
    TManagerTabBuffer::Reset();
    const auto travel = travelCategories;
    const auto colourList = colors;
    const TKSUserPermissions *login = MyLogin;
    const TCountryCodeType edition = Edition;
    const auto resolver = ResolveDate;
    // With AlwaysInclude the type starts at 1, since the save methods then store no value for it.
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

// Reports through index where the line landed, so a caller can find it again; -1 together with
// false means the filter type is neither 1 nor 2 and nothing was appended.
bool TProfGenInfoTabBuffer2::AddFilterTypeLine(SummaryLines &lines, int &index) const
{
    index = -1;
    if (mainFilterType == 1 || mainFilterType == 2) {
        index = int(lines.count());
        lines.append(mainFilterType == 1 ? QStringLiteral("Profile Filter Type: Does Have Profile Records")
                                         : QStringLiteral("Profile Filter Type: Does NOT Have Any Profile Records"));
        return true;
    }
    return false;
}

// Of the field operators, the two profile dates are the ones looked at; a foNotEqual elsewhere, on
// the city say, does not make this true.
bool TProfGenInfoTabBuffer2::HasExcludeFilters() const
{
    return mainFilterType == 2 || profCreateDateOp == foNotEqual || profModDateOp == foNotEqual;
}

// Tests the operators, not the texts: an address typed without an operator leaves this true. A
// false answer is enough for addJoins to want the ADDRESS table.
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

// A ticked profile address type wins over the traveler check box, but addrAttachProfPass 1 selects
// the traveler path whatever is ticked. Joins and WHERE have to agree on this, so addJoins and
// addAddressTypeCriteria both ask here.
bool TProfGenInfoTabBuffer2::UsesTravelerAddress() const
{
    return (travelerAddress && !ProfileAddressTypeChecked()) || addrAttachProfPass == 1;
}

// Settles just how addJoins writes its equalities: true puts the joined table's column on the
// left, false the column of the table already there. The joined rows are the same either way.
bool TProfGenInfoTabBuffer2::JoinedSideFirst() const
{
    if (addrOp == 1)
        return true;
    for (TFieldOperation op : {address1.op, address2.op, aptSuite.op, city.op, state.op, zip.op, country.op})
        if (op == foIsBlank)
            return true;
    return addrMarkPermit == 0 || !addrInvalid;
}

// Picks out a blank test on the special date type with no date range beside it. addJoins treats it
// apart, because it has to keep profiles without a special date, which its ordinary path drops.
bool TProfGenInfoTabBuffer2::OnlyBlankSpecialDateType() const
{
    return month1 <= 0 && month2 <= 0 && day1.isEmpty() && day2.isEmpty() && year1.isEmpty() && year2.isEmpty()
        && dateType1Op == foIsBlank;
}

// True when at least one address operator is set and those set are foNotEqual. City foNotEqual
// alone gives true; adding Zip foEqual gives false, and so does an address without operators.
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

// Decides whether the tab holds a criterion. With ignoreMainFilterType the filter type is left
// out, as BuildFromJoin3 needs when it asks if an excluding filter has criteria at all. Texts
// count even without an operator. profStatus counts too, so the Active default from Reset makes
// the answer false; addrOp and the seasonal months are not looked at, since they merely shape
// address types that are tested.
bool TProfGenInfoTabBuffer2::IsInitialState(bool ignoreMainFilterType) const
{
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
    if (genInfoAnyChecked(travelCategories) || travelCategoryOp != foNoOp || genInfoAnyChecked(colors) || colorOp != foNoOp)
        return false;
    if (profStatus >= 1)
        return false;
    return airlineNoFrom == 0 && airlineNoTo == 0 && airlineNoOp == foNoOp;
}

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

// Turns typed text into midnight of that day. Empty text gives an invalid QDateTime, which
// addProfileCriteria uses for an open bound; text starting with "=" needs ResolveDate. Other text
// is tried in the locale's short form, as an ISO date and as M/d/yyyy, in that order, so
// 03/04/2024 is 3 April where the short form is dd/MM/yyyy. Text that fits none of them throws.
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
    // Drops empty texts, so a summary helper can answer an empty string for a field that has
    // nothing to report.
    const auto add = [&](const QString &text) {
        if (!text.isEmpty())
            lines.append(indent + text);
    };
    // The parameter counts from 0 while QLocale counts months from 1: index 0 is January.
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
        addrTypes += QStringLiteral("Secondary Address[");
        // A month outside 0 to 11 leaves out its half, so fromMonth -1 with toMonth 4 gives
        // "Secondary Address[to May], ".
        if (fromMonth >= 0 && fromMonth <= 11)
            addrTypes += QStringLiteral("From ") + monthName(fromMonth) + u' ';
        if (toMonth >= 0 && toMonth <= 11)
            addrTypes += QStringLiteral("to ") + monthName(toMonth);
        addrTypes += QStringLiteral("], ");
    }
    if (travelerAddress)
        addrTypes += QStringLiteral("Traveler Address, ");
    // Removes the ", " left after the last type: "Primary Address, Ship To Address, " loses two
    // characters. On an empty text chop does nothing.
    addrTypes.chop(2);
    if (!addrTypes.isEmpty())
        add((addrOp == 1 ? QStringLiteral("Address Type Excludes (All)") : QStringLiteral("Address Type Includes (Any)"))
            + QStringLiteral(": ") + addrTypes);
    add(SummarizeOpLine(address1.op, QStringLiteral("Address Line 1"), address1.text));
    add(SummarizeOpLine(address2.op, QStringLiteral("Address Line 2"), address2.text));
    add(SummarizeOpLine(aptSuite.op, QStringLiteral("Apt./Suite"), aptSuite.text));
    // A zip range is summarised for the Ver_US edition; elsewhere a range operator yields no zip
    // line.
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

QString TProfGenInfoTabBuffer2::allowedBranches() const
{
    return MyLogin ? MyLogin->AllowedBranchesCommaText() : QString();
}

// Tells addProfileCriteria to confine the result to the login's own agents. For activities the
// setting has to be exactly 2. Without a login or an owning query there is no restriction.
bool TProfGenInfoTabBuffer2::ownProfilesRestricted() const
{
    if (!MyLogin || !QueryL3Buffer())
        return false;
    const TOriginalManagerType type = QueryL3Buffer()->GetMyManagerType();
    return (type == omtProfile && MyLogin->ViewOwnProfilesOnly())
        || (type == omtActivity && MyLogin->ViewOwnActivitiesOnly() == 2);
}

namespace {

// Row and stream forms of the values that only this tab holds.
void genInfoNumberRow(DataSet &ds, const QString &name, int id, const QString &text, qint64 link)
{
    if (text.isEmpty())
        return;
    const qint64 value = SQLFuncs::ParseInt(text);
    ds.append();
    ds.fieldByName(QStringLiteral("CONTROLNAME")).setAsString(name);
    ds.fieldByName(QStringLiteral("DIALOG_LINKNO")).setAsLargeInt(link);
    ds.fieldByName(QStringLiteral("CONTROLID")).setAsInteger(id);
    ds.fieldByName(QStringLiteral("NUMERICVALUE")).setAsFloat(double(value));
    ds.post();
}

void genInfoRecordNoRow(DataSet &ds, const QString &name, int id, qint64 recNo, const QString &text, qint64 link)
{
    ds.append();
    ds.fieldByName(QStringLiteral("CONTROLNAME")).setAsString(name);
    ds.fieldByName(QStringLiteral("DIALOG_LINKNO")).setAsLargeInt(link);
    ds.fieldByName(QStringLiteral("CONTROLID")).setAsInteger(id);
    if (!text.isEmpty())
        ds.fieldByName(QStringLiteral("TEXTVALUE")).setAsString(text);
    ds.fieldByName(QStringLiteral("NUMERICVALUE")).setAsFloat(double(recNo));
    ds.post();
}

// Writes one row for a checked item and none for the others. The rows share one CONTROLID and
// differ by the key in the name: colour id 12 becomes CCCOLOR.12, while the third travel category,
// saved by position, becomes CCPROFTRAVELCATEGORY.2.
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

// Guards the loops that lengthen a list. Negative positions pass here and are then ignored by the
// callers, which test k >= 0 before they index.
void checkPosition(qint64 k)
{
    if (k > MaxCheckListPosition)
        throw Exception(QStringLiteral("Invalid property value"));
}

// Takes one saved row, so a list is rebuilt over several calls and nothing is unchecked first. By
// id, an item no longer offered is appended with its saved caption, which keeps the criterion
// alive.
void genInfoReadCheckListRow(const DataSet &ds, QList<TProfGenInfoTabBuffer2::CheckItem> &items, bool byId)
{
    const qint64 k = RowIndex(ds);
    if (byId) {
        for (auto &i : items)
            if (i.id == k) {
                i.checked = true;
                return;
            }
        items.append({RowText(ds), k, true});
        return;
    }
    checkPosition(k);
    // Pads with blank items until position k exists: with three items and k = 4, items with ids 4
    // and 5 are added and the last is checked. The criterion thus survives a list that is shorter
    // now or not loaded yet.
    while (items.size() <= k)
        items.append({QString(), items.size() + 1, false});
    if (k >= 0)
        items[k].checked = true;
}

// Writes the number of checked items and then their keys; captions are not in the stream.
// genInfoReadCheckList has to be called with the same byId.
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

// Unchecks the whole list before applying the stored keys, unlike the row reader, which sees one
// item at a time. A key that is not in the list gets an item without a caption, as the stream has
// none.
void genInfoReadCheckList(TFilerReader &r, QList<TProfGenInfoTabBuffer2::CheckItem> &items, bool byId)
{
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

// Writes the value twice, as a float and as text. The text tells the reader whether there was a
// number at all: an empty field is 0.0 with "", a typed 0 is 0.0 with "0".
void genInfoWriteNumber(TFilerWriter &w, const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    w.WriteFloat(ok ? double(value) : 0.0);
    w.WriteString(text);
}

// Consumes both parts even when the field is empty, so the reader stays in step. For a filled
// field the text is rebuilt from the float: 12.0 with "12" gives "12".
QString genInfoReadNumber(TFilerReader &r)
{
    const double value = r.ReadFloat();
    const QString text = r.ReadString();
    if (text.isEmpty())
        return QString();
    // A damaged stream may hold any double; only a whole number a qint64 holds is a stored number.
    if (!(value >= -9.2e18 && value <= 9.2e18))
        throw Exception(QStringLiteral("Invalid property value"));
    return QString::number(qint64(value));
}

// The same pair of float and text for a number where 0 means none: 0 is written as 0.0 with "",
// and 125 as 125.0 with "125".
void genInfoWriteIntNumber(TFilerWriter &w, qint64 value)
{
    w.WriteFloat(double(value));
    w.WriteString(value ? QString::number(value) : QString());
}

qint64 genInfoReadIntNumber(TFilerReader &r)
{
    const double value = r.ReadFloat();
    return r.ReadString().isEmpty() ? 0 : qint64(value);
}

} // namespace

// Stores the tab as rows keyed by control name and CONTROLID, with link in DIALOG_LINKNO. A
// field's value and its operator are separate rows with separate tags: the last name is tag 3, its
// operator tag 54. ReadControlsFromDataSet switches on the same tags, so a new field needs a free
// tag in both methods, and an old tag must not change its meaning.
void TProfGenInfoTabBuffer2::SaveControlsToDataSet(DataSet &ds, qint64 link) const
{
    const auto id = [](int tag) { return kGenInfoBase + tag; };
    const auto text = [&](const char *name, int tag, const QString &value) {
        AddTextRow(ds, QString::fromLatin1(name), id(tag), value, link);
    };
    // A text typed without an operator is left out, so it is gone when the view is read back.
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
    // An expression with "=" is kept as text, so that it can be resolved afresh at a later run; a
    // plain date becomes a day number. dateOf throws on text that is no date, so saving fails
    // then.
    const auto date = [&](const char *name, int tag, const QString &value) {
        if (value.isEmpty())
            return;
        if (value.contains(u'=')) {
            text(name, tag, value);
            return;
        }
        ds.append();
        ds.fieldByName(QStringLiteral("CONTROLNAME")).setAsString(QString::fromLatin1(name));
        ds.fieldByName(QStringLiteral("DIALOG_LINKNO")).setAsLargeInt(link);
        ds.fieldByName(QStringLiteral("CONTROLID")).setAsInteger(id(tag));
        ds.fieldByName(QStringLiteral("NUMERICVALUE")).setAsFloat(genInfoDayNumber(dateOf(value).date()));
        ds.post();
    };

    if (!AlwaysInclude())
        index("CBMAINFILTERTYPE", 94, mainFilterType);
    QList<CheckItem> types;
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
    if (ProfileAddressTypeChecked() || travelerAddress)
        index("CBADDROP", 85, addrOp);
    if (addrAttachProfPass >= 1)
        index("CBADDRATTACHPROFPASS", 102, addrAttachProfPass);
    check("CHPRIMARY", 7, chPrimary);
    check("CHBILLTO", 8, chBillTo);
    check("CHSHIPTO", 9, chShipTo);
    check("CHALTERNATEADDR", 10, chAlternateAddr);
    check("CHSECONDADDR", 11, chSecondAddr);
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
    // The upper bound has no operator of its own; it goes with a range operator on the zip.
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

// Fills the fields from saved rows. It adds to what is there: a check box row sets its field to
// true and no row sets one to false, so the tab has to be reset beforehand. Values and operators
// arrive independently, in whatever order the rows have.
void TProfGenInfoTabBuffer2::ReadControlsFromDataSet(DataSet &ds)
{
    // A relative date comes back as its text; a day number is shown in the locale's short form,
    // the first form dateOf tries. A row with neither gives an empty bound.
    const auto dateText = [&]() {
        const QString text = RowText(ds);
        if (text.contains(u'='))
            return text;
        if (ds.fieldByName(QStringLiteral("NUMERICVALUE")).isNull())
            return QString();
        return QLocale().toString(genInfoDateOfDayNumber(ds.fieldByName(QStringLiteral("NUMERICVALUE")).asFloat()),
                                  QLocale::ShortFormat);
    };
    const auto number = [&]() { return QString::number(qint64(RowIndex(ds))); };
    ReadGroupRows(ds, [&](int tag) {
        switch (tag) {
        case 94: mainFilterType = RowIndex(ds); break;
        case 1: {
            const int k = RowIndex(ds);
            // A row could hold an index outside the fixed array; such a type is ignored.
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
            // An operator that would compare with a value is turned into foNoOp, because no web
            // password value is kept to compare with.
            const TFieldOperation o = RowOp(ds);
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
    if (genInfoAnyChecked(travelCategories) && travelCategoryOp == foNoOp)
        travelCategoryOp = foInAny;
}

// Writes the fields without names or tags, so order and type are the format:
// ReadControlsFromStream has to read exactly the same sequence, and a new field must go in at the
// same place in both. The filter type is left out under AlwaysInclude, so writer and reader must
// agree on that as well.
void TProfGenInfoTabBuffer2::SaveControlsToStream(TFilerWriter &w) const
{
    const auto list = [&](const ListCrit &c) { WriteOpCombo(w, c.list); };
    // Writes the text and, for an absolute date, its day number after it. The text tells the
    // reader whether a float follows: "" and an "=" expression have none.
    const auto date = [&](const QString &text) {
        w.WriteString(text);
        if (!text.isEmpty() && !text.contains(u'='))
            w.WriteFloat(genInfoDayNumber(dateOf(text).date()));
    };
    if (!AlwaysInclude())
        w.WriteInteger(mainFilterType);
    QList<CheckItem> types;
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
    // The operators follow in one block with an order of their own, which differs from that of the
    // values above: city comes after zip here and before it there. The airline operator is not in
    // it, as it was written with its bounds.
    for (TFieldOperation o :
         {profCreateDateOp, profModDateOp, profileName.op, lastName.op, firstName.op, middleInit.op, courtesyTitle.op,
          address1.op, address2.op, aptSuite.op, zip.op, city.op, state.op, country.op, interfaceID.op, primaryAgentOp,
          grouping.op, webID.op, webPasswordOp, vendorID.op, referredBy.op, salutation.op, misc1.op, misc2.op,
          branch.op, profCreateUser.op, profModifyUser.op, dateType1Op, travelCategoryOp, addlName.op, profileID.op,
          colorOp})
        WriteOp(w, o);
    w.WriteInteger(addrAttachProfPass);
}

// Overwrites the fields in the order in which SaveControlsToStream wrote them. Skipping a single
// read would make the later values come from the wrong place.
void TProfGenInfoTabBuffer2::ReadControlsFromStream(TFilerReader &r)
{
    const auto list = [&](ListCrit &c) { c.list = ReadOpCombo(r); };
    // The day number, not the stored text, gives an absolute date, so a filter written under one
    // locale reads properly under another.
    const auto date = [&]() {
        const QString text = r.ReadString();
        if (!text.isEmpty() && !text.contains(u'='))
            return QLocale().toString(genInfoDateOfDayNumber(r.ReadFloat()), QLocale::ShortFormat);
        return text;
    };
    if (!AlwaysInclude())
        mainFilterType = int(r.ReadInteger());
    // Starts with a full set of unchecked items, so that the copy below finds an entry for each
    // type even when the stream lists none. Positions past ProfileTypeCount lengthen this local
    // list and are not copied.
    QList<CheckItem> types;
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
    genInfoReadCheckList(r, travelCategories, false);
    genInfoReadCheckList(r, colors, true);
    profStatus = int(r.ReadInteger());
    list(branch);
    // The order is that of the writer's block; a swap would go unnoticed and attach one field's
    // operator to another.
    for (TFieldOperation *o :
         {&profCreateDateOp, &profModDateOp, &profileName.op, &lastName.op, &firstName.op, &middleInit.op,
          &courtesyTitle.op, &address1.op, &address2.op, &aptSuite.op, &zip.op, &city.op, &state.op, &country.op,
          &interfaceID.op, &primaryAgentOp, &grouping.op, &webID.op, &webPasswordOp, &vendorID.op, &referredBy.op,
          &salutation.op, &misc1.op, &misc2.op, &branch.op, &profCreateUser.op, &profModifyUser.op, &dateType1Op,
          &travelCategoryOp, &addlName.op, &profileID.op, &colorOp})
        *o = ReadOp(r);
    if (webPasswordOp != foIsBlank && webPasswordOp != foIsNotBlank)
        webPasswordOp = foNoOp;
    addrAttachProfPass = int(r.ReadInteger());
}

// Adds the tab's tests to g.Where and records in added what the address, address type, special
// date, travel category and group builders reported. The short string parameters are table
// aliases; nothing is added to FROM here, so addJoins has to supply the same aliases.
// BuildFromJoin3 passes aliases starting with ZA_ to run these tests inside its sub-select.
void TProfGenInfoTabBuffer2::BuildWhere(TKSPlusSQLGenerator &g, const QString &p, const QString &a,
                                        const QString &ad, const QString &sd, const QString &ptc, const QString &tg,
                                        Added &added, bool isLevel1)
{
    added = {};
    addProfileCriteria(g, p, isLevel1);
    added.addr = TabBufferFuncs::AddAddressCriteria(g, a, AddressValues(), Edition);
    added.addrInst = addAddressTypeCriteria(g, p, ad);
    added.spDt = addSpecialDateCriteria(g, sd, p);
    added.prTv = addTravelCategoryCriteria(g, ptc);
    added.zrdGrp = addGroupCriteria(g, p, tg);
}

// Adds the tests on the profile's own columns in numbered steps, and at the end may choose the
// driving table through g.ManagerOverride. The login's settings on types, agents and branches come
// in at their steps.
void TProfGenInfoTabBuffer2::addProfileCriteria(TKSPlusSQLGenerator &g, const QString &p, bool isLevel1) const
{
    auto &w = g.Where();
    const QString type = p + QStringLiteral(".PROFILETYPE_LINKCODE");

    // 1. Profile types.
    QStringList codes;
    // Vendor and Service Provider have no letter because both are stored as 'V' and told apart by
    // SERVICEPROVIDERONLY. With both checked the plain 'V' covers them; with one checked the flag
    // test further down is added.
    const char *const letters[] = {"'I'", "'C'", nullptr, nullptr, "'A'", "'O'"};
    bool agentChecked = false;
    for (int i = 0; i < ProfileTypeCount; ++i)
        if (profileTypes[i] && letters[i]) {
            codes << QString::fromLatin1(letters[i]);
            agentChecked = agentChecked || i == Agent;
        }
    const bool vendor = profileTypes[Vendor];
    const bool provider = profileTypes[ServiceProvider];
    if (vendor && provider)
        codes << QStringLiteral("'V'");
    // Hides the helper function of the same name up to the end of this method. If no type was
    // chosen, DisableViewProfilesTypeOther puts an explicit list without 'O' in place of no test.
    bool genInfoAnyChecked = false;
    for (bool t : profileTypes)
        genInfoAnyChecked = genInfoAnyChecked || t;
    if (!genInfoAnyChecked && MyLogin && MyLogin->DisableViewProfilesTypeOther())
        codes = {QStringLiteral("'I'"), QStringLiteral("'C'"), QStringLiteral("'V'"), QStringLiteral("'A'")};
    QString typeText;
    // Appending ||'' turns the column into an expression, which keeps Firebird from using an index
    // on it. That is done for 'I' and 'C'; the remaining single codes compare the bare column,
    // where an index may serve.
    if (codes.size() == 1) {
        const QString &code = codes.first();
        typeText = (code == QStringLiteral("'I'") || code == QStringLiteral("'C'"))
            ? type + QStringLiteral("||''=") + code
            : type + u'=' + code;
    } else if (codes.size() > 1) {
        const QString list = codes.join(u',');
        // The list is compared as text, so this depends on the order in which codes were added:
        // the types by index, then 'V'. Agent and Other give 'A','O' and a plain IN; Leisure and
        // Agent give 'I','A' and the ||'' form.
        const bool plain = list == QStringLiteral("'A','O'") || list == QStringLiteral("'A','V'")
            || list == QStringLiteral("'O','V'");
        typeText = type + (plain ? QStringLiteral(" IN (") : QStringLiteral("||'' IN (")) + list + u')';
    }
    // Exactly one of the two is checked. Leisure with Vendor gives (type||''='I' OR (type='V' AND
    // SERVICEPROVIDERONLY='N')); the outer brackets keep the OR apart from the other WHERE items.
    if (vendor != provider) {
        const bool hadCodes = !typeText.isEmpty();
        if (hadCodes)
            typeText += QStringLiteral(" OR ");
        typeText += provider ? QStringLiteral("(%1='V' AND %2.SERVICEPROVIDERONLY IN ('Y','S'))").arg(type, p)
                             : QStringLiteral("(%1='V' AND %2.SERVICEPROVIDERONLY='N')").arg(type, p);
        if (hadCodes)
            typeText = u'(' + typeText + u')';
    }
    if (!typeText.isEmpty())
        w.AddItem(typeText);

    // 2. Profile number: typed bounds are integers, anything else is refused.
    const QString key = p + QStringLiteral(".PROFILENO");
    if (!profNoFrom.isEmpty() && !profNoTo.isEmpty())
        w.AddItem(SQLFuncs::BetweenIntsStr(key, SQLFuncs::ParseInt(profNoFrom), SQLFuncs::ParseInt(profNoTo)));
    else if (!profNoFrom.isEmpty())
        w.AddItem(SQLFuncs::GreaterThanEqualIntStr(key, SQLFuncs::ParseInt(profNoFrom)));
    else if (!profNoTo.isEmpty())
        w.AddItem(SQLFuncs::LessThanEqualIntStr(key, SQLFuncs::ParseInt(profNoTo)));

    // 3. Primary agent and the own-profiles restriction.
    const QString agentCol = p + QStringLiteral(".PRIMARYAGENT_LINKNO");
    if (ownProfilesRestricted()) {
        const QString agentList = MyLogin->AgentsAllowedCommaText();
        QString agents = agentList.isEmpty() ? QString() : SQLFuncs::IntListLiteral(agentList);
        if (agents.isEmpty())
            agents = QStringLiteral("0"); // no agent at all: no own profile
        // Profile types other than 'I', 'C' and 'A' are exempt from the own-profiles limit, so
        // this is ORed to the agent tests.
        const QString others = QStringLiteral("(NOT %1 IN ('I','C','A'))").arg(type);
        if (primaryAgentOp == foNoOp) {
            // A profile is the login's own if its number is one of the allowed agents or its
            // primary agent is: with agents 7 and 9 both columns are tested against (7,9).
            w.AddItem(QStringLiteral("((%1 IN (%3)) OR (%2 IN (%3)) OR %4)").arg(key, agentCol, agents, others));
        } else {
            QString cond;
            switch (primaryAgentOp) {
            case foEqual: cond = QStringLiteral(" =") + QString::number(primaryAgentNo); break;
            case foNotEqual: cond = QStringLiteral(" <>") + QString::number(primaryAgentNo); break;
            case foIsBlank: cond = QStringLiteral(" IS NULL"); break;
            default: cond = QStringLiteral(" IS NOT NULL"); break;
            }
            // The chosen agent narrows the own-agent test on both columns. For agent 7 with 7,9
            // allowed: (PROFILENO =7 AND PROFILENO IN (7,9)) OR the same on PRIMARYAGENT_LINKNO.
            // cond starts with a blank because it follows the column name directly.
            const QString own =
                QStringLiteral("(%1%3 AND %1 IN (%4)) OR (%2%3 AND %2 IN (%4))").arg(key, agentCol, cond, agents);
            if (primaryAgentOp == foEqual && !agentChecked) {
                // At level 1 the IS NOT NULL test is a WHERE item of its own and so binds the
                // other profile types as well.
                if (isLevel1) {
                    w.AddItem(u'(' + agentCol + QStringLiteral(" IS NOT NULL)"));
                    w.AddItem(u'(' + own + u' ' + QStringLiteral("OR ") + others + u')');
                } else {
                    // One item: the agent test binds only the own-agent tests, other types pass.
                    w.AddItem(QStringLiteral("((%1 IS NOT NULL AND (%2)) OR %3)").arg(agentCol, own, others));
                }
            } else {
                w.AddItem(u'(' + own + QStringLiteral(" OR ") + others + u')');
            }
        }
    } else if (primaryAgentOp != foNoOp) {
        w.BuildExpInt(primaryAgentOp, agentCol, primaryAgentNo, true);
    }

    // 4. Branch.
    addBranchCriteria(g, p);

    // 5. Text columns.
    w.BuildExpStr(profileName.op, p + QStringLiteral(".NAMEUPPER"), profileName.text.toUpper(), genInfoOpSet(profileName.op),
                  false, true);
    w.BuildExpStr(lastName.op, p + QStringLiteral(".LASTNAME"), lastName.text, genInfoOpSet(lastName.op), true, true);
    w.BuildExpStr(firstName.op, p + QStringLiteral(".FIRSTNAME"), firstName.text, genInfoOpSet(firstName.op), true, true);
    w.BuildExpStr(middleInit.op, p + QStringLiteral(".MIDDLEINIT"), middleInit.text, genInfoOpSet(middleInit.op), true, true);
    w.BuildExpStr(courtesyTitle.op, p + QStringLiteral(".COURTESYTITLE"), courtesyTitle.list.text(),
                  genInfoOpSet(courtesyTitle.op), true, true);
    w.BuildExpStr(interfaceID.op, p + QStringLiteral(".INTERFACEID"), interfaceID.text, genInfoOpSet(interfaceID.op), false,
                  true);
    w.BuildExpStr(addlName.op, p + QStringLiteral(".ADDITIONALNAME"), addlName.text, genInfoOpSet(addlName.op), true, true);
    w.BuildExpStr(profileID.op, p + QStringLiteral(".PROFILEID"), profileID.text.toUpper(), genInfoOpSet(profileID.op), false,
                  true);
    w.BuildExpStr(salutation.op, p + QStringLiteral(".SALUTATION"), salutation.text, genInfoOpSet(salutation.op), true, true);
    w.BuildExpStr(misc1.op, p + QStringLiteral(".MISC1"), misc1.text, genInfoOpSet(misc1.op), true, true);
    w.BuildExpStr(misc2.op, p + QStringLiteral(".MISC2"), misc2.text, genInfoOpSet(misc2.op), true, true);

    // 6. Airline number.
    if (airlineNoOp != foNoOp) {
        const QString col = p + QStringLiteral(".AIRLINENO");
        // A bound of 0 or less counts as missing. The blank tests without bounds are written out
        // here, "not blank" as >=0, which no NULL satisfies; otherwise BuildExpIntRange gets empty
        // text for a missing side.
        const bool hasFrom = airlineNoFrom > 0;
        const bool hasTo = airlineNoTo > 0;
        if (!hasFrom && !hasTo && airlineNoOp == foIsBlank)
            w.AddItem(col + QStringLiteral(" IS NULL"));
        else if (!hasFrom && !hasTo && airlineNoOp == foIsNotBlank)
            w.AddItem(col + QStringLiteral(">=0"));
        else
            w.BuildExpIntRange(airlineNoOp, col, airlineNoFrom, airlineNoTo,
                               hasFrom ? QString::number(airlineNoFrom) : QString(),
                               hasTo ? QString::number(airlineNoTo) : QString(), true);
    }

    // 7. Texts that need a value; the web password only by its blank tests.
    w.BuildExpStr(webID.op, p + QStringLiteral(".WEBID"), webID.text, !webID.text.isEmpty(), true, true);
    if (webPasswordOp == foIsBlank || webPasswordOp == foIsNotBlank)
        w.BuildExpStr(webPasswordOp, p + QStringLiteral(".WEBPASSWORD"), QString(), false, true, true);
    w.BuildExpStr(referredBy.op, p + QStringLiteral(".REFERREDBY"), referredBy.list.text(),
                  !referredBy.list.isEmpty(), true, true);
    w.BuildExpStr(vendorID.op, p + QStringLiteral(".VENDORID"), vendorID.text, !vendorID.text.isEmpty(), false, true);
    w.BuildExpStr(profModifyUser.op, p + QStringLiteral(".MODIFYBY"), profModifyUser.list.text(),
                  !profModifyUser.list.isEmpty(), true, true);

    // 8. Dates; a to-date runs to the end of its day.
    const auto dateRange = [&](TFieldOperation op, const QString &col, const QString &from, const QString &to) {
        if (op == foNoOp)
            return;
        // An empty text gives an invalid QDateTime, so the upper bound is tested before it is
        // shifted. Without the shift a profile changed at 14:30 on the last day would fall outside
        // the range.
        const QDateTime fromDate = dateOf(from);
        QDateTime toDate = dateOf(to);
        if (toDate.isValid())
            toDate = SQLFuncs::EndOfDay(toDate.date());
        w.BuildExpDateTimeRange(op, col, fromDate, toDate, from, to, true, 0);
    };
    dateRange(profModDateOp, p + QStringLiteral(".MODIFYDATETIME"), profFromModDate, profToModDate);
    dateRange(profCreateDateOp, p + QStringLiteral(".CREATIONDATE"), profFromCreateDate, profToCreateDate);

    // 9.-11.
    w.BuildExpStr(profCreateUser.op, p + QStringLiteral(".CREATEBY"), profCreateUser.list.text(),
                  !profCreateUser.list.isEmpty(), true, true);
    if (preferredVendor == 1)
        w.FieldEqualStr(p + QStringLiteral(".PREFERREDVENDOR"), QStringLiteral("Y"), true, false, false);
    else if (preferredVendor == 2)
        w.FieldNotEqualStr(p + QStringLiteral(".PREFERREDVENDOR"), QStringLiteral("Y"), true, false, true);
    if (profStatus == 1)
        w.AddItem(p + QStringLiteral(".ISACTIVE='Y'"));
    else if (profStatus == 2)
        w.AddItem(p + QStringLiteral(".ISACTIVE='N'"));

    // 12. Colour.
    addColorCriteria(g, p);

    // 13. Driving table: a narrow number range or a selective name reads PROFILE first.
    bool driveByProfile = false;
    bool fromOk = false;
    bool toOk = false;
    const qint64 from = profNoFrom.toLongLong(&fromOk);
    const qint64 to = profNoTo.toLongLong(&toOk);
    // A span counts as narrow up to 2500: 1000 to 3000 qualifies with 2000, 1000 to 4000 does not.
    // Without a lower bound the upper one itself is the measure; a lower bound alone does not
    // qualify. Text that is not a number leaves fromOk or toOk false.
    if (profNoFrom.isEmpty() && toOk && to <= 2500)
        driveByProfile = true;
    if (fromOk && toOk && to - from <= 2500)
        driveByProfile = true;
    // One operator of the listed kinds is enough; foNotEqual, for instance, falls to the default
    // and does not count as selective.
    for (TFieldOperation op : {primaryAgentOp, profileName.op, interfaceID.op, lastName.op, firstName.op})
        switch (op) {
        case foEqual:
        case foLessEqual:
        case foGreaterEqual:
        case foLess:
        case foGreater:
        case foStartsWith:
        case foContains:
        case foIsBlank:
        case foInAny:
            driveByProfile = true;
            break;
        default:
            break;
        }
    if (driveByProfile)
        g.ManagerOverride = moProfile;
}

// Writes the branch test from the chosen operator and, in the cases handled below, the login's
// allowed branches. In the profile manager, choosing a number outside the allowed ones throws
// before a branch test is added.
void TProfGenInfoTabBuffer2::addBranchCriteria(TKSPlusSQLGenerator &g, const QString &p) const
{
    auto &w = g.Where();
    const QString col = p + QStringLiteral(".BRANCH_LINKNO");
    const QString allowed = allowedBranches();
    const bool restricted = !allowed.isEmpty();
    const QList<qint64> numbers =
        branch.list.isEmpty() ? QList<qint64>() : SQLFuncs::ParseIntList(branch.list.recNoText());
    const QString numberText = branch.list.isEmpty() ? QString() : SQLFuncs::IntListLiteral(branch.list.recNoText());
    const bool profileManager = g.OriginalManagerType == omtProfile;
    // Lets profiles without a branch through besides the listed ones. An empty list leaves IS
    // NULL, one number gives (col=5 OR col IS NULL), several give an IN list; the brackets hold
    // the OR together among the other WHERE items.
    const auto allowedOrNull = [&](const QString &list) {
        const QStringList parts = list.split(u',', Qt::SkipEmptyParts);
        if (parts.isEmpty())
            return col + QStringLiteral(" IS NULL");
        if (parts.size() == 1)
            return QStringLiteral("(%1=%2 OR %1 IS NULL)").arg(col, parts.first());
        return QStringLiteral("(%1 IN (%2) OR %1 IS NULL)").arg(col, parts.join(u','));
    };
    if (profileManager && restricted && !numbers.isEmpty()) {
        // With 1,2,3 allowed, a choice of 2,5 is refused as a whole because of 5, and the message
        // names the chosen numbers 2,5.
        const QList<qint64> allowedList = SQLFuncs::ParseIntList(allowed);
        QStringList denied;
        for (qint64 n : numbers)
            if (!allowedList.contains(n))
                denied << QString::number(n);
        if (!denied.isEmpty())
            throw Exception(QStringLiteral("Access denied to one or more Branch numbers (") + numberText + u')');
    }
    switch (branch.op) {
    case foNoOp:
        if (restricted)
            w.AddItem(allowedOrNull(allowed));
        return;
    case foInAny:
        if (numbers.isEmpty())
            return;
        // Adding 0 makes the column an expression, so Firebird does not use an index on it for a
        // list of several; a single number keeps the bare column.
        w.FieldIn(numbers.size() > 1 ? col + QStringLiteral("+0") : col, numberText, true);
        return;
    case foNotInAny:
        if (profileManager && restricted) {
            // "Not in" is turned into the allowed numbers that remain: 1,2,3 without 2 gives 1,3
            // or no branch. If nothing remains, profiles without a branch are left.
            w.AddItem(allowedOrNull(StringFuncs::CommaTextDifference(allowed, numberText, false)));
            return;
        }
        if (!numbers.isEmpty())
            w.FieldNotIn(col, numberText, true);
        return;
    case foIsNotBlank:
        if (profileManager && restricted) {
            const bool several = allowed.contains(u',');
            w.AddItem((several ? col + QStringLiteral("+0") : col) + QStringLiteral(" IN (") + allowed + u')');
        } else {
            w.FieldIsNotNull(col);
        }
        return;
    default:
        // -1 is passed when no number was picked, as first() must not be called on an empty list.
        w.BuildExpInt(branch.op, col, numbers.isEmpty() ? qint64(-1) : numbers.first(), true);
        return;
    }
}

// Checked colours without an operator count as foInAny. A list operator with nothing checked adds
// no test rather than an empty IN list.
void TProfGenInfoTabBuffer2::addColorCriteria(TKSPlusSQLGenerator &g, const QString &p) const
{
    QStringList ids;
    for (const auto &c : colors)
        if (c.checked)
            ids << QString::number(c.id);
    const QString col = p + QStringLiteral(".KSPLOOKUPITEM_LINKNO");
    const QString list = ids.join(u',');
    if ((colorOp == foNoOp || colorOp == foInAny) && !ids.isEmpty())
        g.Where().FieldIn(col, list, true);
    else if (colorOp == foNotInAny && !ids.isEmpty())
        g.Where().FieldNotIn(col, list, true);
    else if (colorOp == foIsBlank)
        g.Where().FieldIsNull(col);
    else if (colorOp == foIsNotBlank)
        g.Where().FieldIsNotNull(col);
}

// Builds the test for a secondary address, type 4, that is marked for some month of the chosen
// season. c is put before the column names as it stands, so it is either empty or an alias with
// its dot. An empty answer means the secondary type is not checked. The text contains an AND, so
// callers that OR it to something add brackets.
QString TProfGenInfoTabBuffer2::SeasonalAddressCondition(const QString &c) const
{
    if (!chSecondAddr)
        return {};
    const QString type4 = c + QStringLiteral("ADDRTYPE_LINKNO=4");
    // January to December, or a range that ends in the month before its start, such as June (5) to
    // May (4), covers the whole year and needs no month test.
    if ((fromMonth == 0 && toMonth == 11) || fromMonth == toMonth + 1)
        return type4;
    QStringList months;
    const int from = qBound(0, fromMonth, 11);
    const int to = qBound(0, toMonth, 11);
    // Walks round the year: from 10 to 1 gives NOV11, DEC12, JAN1, FEB2. Both ends are clamped to
    // 0..11 first; otherwise m might not meet to and the loop would not end.
    for (int m = from;; m = (m + 1) % 12) {
        months << c + QString::fromLatin1(kGenInfoSeasonColumns[m]) + QStringLiteral("='X'");
        if (m == to)
            break;
    }
    return type4 + QStringLiteral(" AND (") + months.join(QStringLiteral(" OR ")) + u')';
}

// Tests the profile's address types and answers true when a list of types 1, 2, 3 or 5 was
// written; a season alone gives false. The traveler path skips the test, as it does not go through
// ADDRINSTANCE.
bool TProfGenInfoTabBuffer2::addAddressTypeCriteria(TKSPlusSQLGenerator &g, const QString &p,
                                                    const QString &ad) const
{
    if (UsesTravelerAddress())
        return false;
    QStringList types;
    if (chPrimary)
        types << QStringLiteral("1");
    if (chBillTo)
        types << QStringLiteral("2");
    if (chShipTo)
        types << QStringLiteral("3");
    if (chAlternateAddr)
        types << QStringLiteral("5");
    const QString typeList = types.join(u',');
    // Excluding has to look at the whole set of a profile's addresses, so it uses a sub-select: a
    // test on joined rows would still pass a profile through another of its addresses. Primary and
    // Ship To give ADDRTYPE_LINKNO IN (1,3) inside it. The season is built without an alias
    // because ADDRINSTANCE is the sole table there.
    if (addrOp == 1) {
        const QString season = SeasonalAddressCondition(QString());
        const QString head = QStringLiteral("NOT %1.PROFILENO IN (SELECT PROFILE_LINKNO FROM ADDRINSTANCE WHERE ").arg(p);
        if (types.isEmpty()) {
            if (!season.isEmpty())
                g.Where().AddItem(head + season + u')');
            return false;
        }
        g.Where().AddItem(head + QStringLiteral("ADDRTYPE_LINKNO IN (") + typeList + u')'
                          + (season.isEmpty() ? QString() : QStringLiteral(" OR (") + season + u')') + u')');
        return true;
    }
    const QString season = SeasonalAddressCondition(ad + u'.');
    if (types.isEmpty()) {
        if (!season.isEmpty())
            g.Where().AddItem(season);
        return false;
    }
    const QString typeTest = QStringLiteral("(%1.ADDRTYPE_LINKNO IN (%2))").arg(ad, typeList);
    g.Where().AddItem(season.isEmpty() ? typeTest : u'(' + typeTest + QStringLiteral(" OR (") + season + QStringLiteral("))"));
    return true;
}

bool TProfGenInfoTabBuffer2::hasSpecialDateCriterion() const
{
    return !year1.isEmpty() || !year2.isEmpty() || month1 > 0 || month2 > 0 || !day1.isEmpty() || !day2.isEmpty()
        || dateType1Op != foNoOp;
}

// Adds the tests on a special date and answers whether it did. Days without a month, year or type
// operator add nothing. p may be empty, as in specialDateSubSelect, where no profile table is at
// hand; the profile type test is then left out.
bool TProfGenInfoTabBuffer2::addSpecialDateCriteria(TKSPlusSQLGenerator &g, const QString &sd,
                                                    const QString &p) const
{
    if (year1.isEmpty() && year2.isEmpty() && month1 <= 0 && month2 <= 0 && dateType1Op == foNoOp)
        return false;
    const auto keys = DateRoutines::MakeDateRangeKeys(year1, month1, day1, year2, month2, day2);
    const QString fromKey = SQLFuncs::QuotedStr(keys.lower);
    const QString toKey = SQLFuncs::QuotedStr(keys.upper);
    auto &w = g.Where();
    const bool anyYear = !year1.isEmpty() || !year2.isEmpty();
    // Without years a range may run over New Year: December to January, or 20 March to 10 March,
    // where the keys decide. It is then split in two, from the start to the end of December and
    // from the beginning of January to the end.
    const bool wraps = !anyYear && month1 > 0 && month2 > 0
        && (month1 > month2 || (month1 == month2 && keys.lower > keys.upper));
    const QString monthDay = sd + QStringLiteral(".MONTHDAY");
    const QString yearMonthDay = sd + QStringLiteral(".YEARMONTHDAY");
    if (wraps) {
        w.AddItem(QStringLiteral("((%1 BETWEEN %2 AND '12?\?') OR (%1 BETWEEN '0100' AND %3))")
                      .arg(monthDay, fromKey, toKey));
    } else {
        if (anyYear)
            w.AddItem(QStringLiteral("(%1<>'') AND (%1 IS NOT NULL)").arg(yearMonthDay));
        // The two bounds pick their column separately: with a year the full date is compared, with
        // just a month the yearless MONTHDAY.
        if (!year1.isEmpty())
            w.AddItem(yearMonthDay + QStringLiteral(">=") + fromKey);
        else if (month1 > 0)
            w.AddItem(monthDay + QStringLiteral(">=") + fromKey);
        if (!year2.isEmpty())
            w.AddItem(yearMonthDay + QStringLiteral("<=") + toKey);
        else if (month2 > 0)
            w.AddItem(monthDay + QStringLiteral("<=") + toKey);
    }
    w.BuildExpInt(dateType1Op, sd + QStringLiteral(".SPECIALDATETYPE_LINKNO"), dateType1, dateType1Op != foNoOp);
    if (dateType1Op != foNoOp && !p.isEmpty())
        w.AddItem(p + QStringLiteral(".PROFILETYPE_LINKCODE<>'V'"));
    // Leaves out special dates that belong to a passenger, so the profile's own remain.
    w.AddItem(sd + QStringLiteral(".PASSENGER_LINKNO IS NULL"));
    return true;
}

// Answers whether a test was added by comparing the number of WHERE items before and after.
// Checked categories without an operator count as foInAny. The second and fourth category give the
// list 2,4, matching the ids from SetTravelCategories.
bool TProfGenInfoTabBuffer2::addTravelCategoryCriteria(TKSPlusSQLGenerator &g, const QString &ptc) const
{
    QStringList positions;
    for (qsizetype i = 0; i < travelCategories.size(); ++i)
        if (travelCategories.at(i).checked)
            positions << QString::number(i + 1);
    const QString col = ptc + QStringLiteral(".TRAVELCATEGORY_LINKNO");
    const int before = g.Where().Count();
    if ((travelCategoryOp == foNoOp || travelCategoryOp == foInAny) && !positions.isEmpty())
        g.Where().FieldIn(col, positions.join(u','), true);
    else if (travelCategoryOp == foNotInAny && !positions.isEmpty())
        g.Where().FieldNotIn(col, positions.join(u','), true);
    else if (travelCategoryOp == foIsBlank)
        g.Where().FieldIsNull(col);
    else if (travelCategoryOp == foIsNotBlank)
        g.Where().FieldIsNotNull(col);
    return g.Where().Count() > before;
}

// Tests the marketing values and answers whether an operator is set. foNotEqual and foNotInAny use
// a sub-select on MARKETING: a test on joined rows would pass a profile that has the excluded
// value but also another one. The remaining operators test the joined alias, which addJoins
// supplies for them.
bool TProfGenInfoTabBuffer2::addGroupCriteria(TKSPlusSQLGenerator &g, const QString &p, const QString &tg)
{
    const TFieldOperation op = grouping.op;
    if (op == foNoOp)
        return false;
    const QString value = grouping.list.text().toUpper();
    const QStringList values = value.split(u',', Qt::SkipEmptyParts);
    const QString key = p + QStringLiteral(".PROFILENO");
    auto &w = g.Where();
    switch (op) {
    case foNotEqual:
        w.AddItem(QStringLiteral("NOT %1 IN (SELECT PROFILE_LINKNO FROM MARKETING WHERE MARKETINGVALUE=%2)")
                      .arg(key, SQLFuncs::QuotedStr(value)));
        UseDistinct = true;
        break;
    case foNotInAny: {
        QStringList quoted;
        for (const QString &v : values)
            quoted << SQLFuncs::QuotedStr(v);
        const QString test = quoted.size() == 1 ? QStringLiteral("MARKETINGVALUE=") + quoted.first()
                                                : QStringLiteral("MARKETINGVALUE IN (") + quoted.join(u',') + u')';
        w.AddItem(QStringLiteral("NOT %1 IN (SELECT PROFILE_LINKNO FROM MARKETING WHERE %2)").arg(key, test));
        UseDistinct = true;
        break;
    }
    case foIsBlank:
        w.AddItem(tg + QStringLiteral(".MARKETINGNO IS NULL"));
        break;
    case foNotContains:
        w.BuildExpStr(op, tg + QStringLiteral(".MARKETINGVALUE"), value, true, false, true);
        UseDistinct = true;
        break;
    default: {
        // When BuildExpStr answers below 0, the plain test that a marketing row exists is added.
        if (w.BuildExpStr(op, tg + QStringLiteral(".MARKETINGVALUE"), value, true, false, true) < 0)
            w.AddItem(tg + QStringLiteral(".MARKETINGNO>0"));
        // Leaves UseDistinct false just for foEqual, or foInAny with at most one value. With a
        // list, a profile holding both A and B would match twice. A true value set earlier, by
        // addJoins say, stays true.
        if (!(!UseDistinct && (op == foEqual || (op == foInAny && values.size() <= 1))))
            UseDistinct = true;
        break;
    }
    }
    return true;
}

// Builds the one-line sub-select for the lowest SPECIALDATENO of a profile that meets the date
// criteria, so that a join on it gives one row at most. withType adds the passenger test here,
// because addSpecialDateCriteria adds none when no date criterion is set. With none found MIN
// gives NULL, which matches no row.
QString TProfGenInfoTabBuffer2::specialDateSubSelect(const QString &alias, const QString &profKey,
                                                     bool withType) const
{
    TKSPlusSQLGenerator s;
    s.Select().Add(QStringLiteral("MIN(%1.SPECIALDATENO)+0").arg(alias));
    s.From().Add(QStringLiteral("SPECIALDATE ") + alias);
    s.Where().Add(QStringLiteral("%1.PROFILE_LINKNO=%2").arg(alias, profKey));
    if (withType)
        s.Where().Add(QStringLiteral("PASSENGER_LINKNO IS NULL"));
    addSpecialDateCriteria(s, alias, QString());
    s.Evaluate();
    return genInfoOneLine(s);
}

// Adds the joins that the criteria or the flags in f ask for. za is put before the aliases: empty
// for the main statement, ZA_ in the sub-select of BuildFromJoin3, where the same tables must not
// clash with the outer ones. The conditions for joining have to keep in step with the aliases that
// BuildWhere names.
void TProfGenInfoTabBuffer2::addJoins(TKSPlusSQLGenerator &g, const Aliases &a, const Forces &f,
                                      const QString &za)
{
    const QString p = za + a.prof;
    const QString pp = za + a.addrProfPass;
    const QString pa = za + a.addrPass;
    const QString addr = za + a.addr;
    const QString ad = za + a.addrDef;
    const bool joinedFirst = JoinedSideFirst();
    const auto equality = [&](const QString &x, const QString &y) { return joinedFirst ? y + u'=' + x : x + u'=' + y; };
    auto &from = g.From();

    // The traveler path goes from the profile over PROFILEPASSENGER and PASSENGER to the address.
    // When address types are excluded, the address hangs on the profile directly.
    const auto addressJoin = [&] {
        if (UsesTravelerAddress() && addrOp != 1) {
            from.AddItem(QStringLiteral("LEFT JOIN PROFILEPASSENGER %1 ON %2.PROFILENO=%1.PROFILE_LINKNO").arg(pp, p));
            from.AddItem(QStringLiteral("LEFT JOIN PASSENGER %1 ON %1.PASSENGERNO=%2.PASSENGER_LINKNO").arg(pa, pp));
            from.AddItem(QStringLiteral("LEFT JOIN ADDRESS %1 ON ").arg(addr)
                         + equality(pa + QStringLiteral(".ADDRESS_LINKNO"), addr + QStringLiteral(".ADDRESSNO")));
        } else {
            from.AddItem(QStringLiteral("LEFT JOIN ADDRESS %1 ON ").arg(addr)
                         + equality(p + QStringLiteral(".PROFILENO"), addr + QStringLiteral(".PROFILE_LINKNO")));
        }
    };
    const auto instanceJoin = [&] {
        from.AddItem(QStringLiteral("LEFT JOIN ADDRINSTANCE %1 ON ").arg(ad)
                     + equality(p + QStringLiteral(".PROFILENO"), ad + QStringLiteral(".PROFILE_LINKNO")));
    };
    const auto viaInstanceJoin = [&] {
        from.AddItem(QStringLiteral("LEFT JOIN ADDRESS %1 ON ").arg(addr)
                     + equality(ad + QStringLiteral(".ADDRESS_LINKNO"), addr + QStringLiteral(".ADDRESSNO")));
    };

    const bool needAddr = f.addr || !AddressInInitialState();
    const bool needAddrDef = f.addrDef || (ProfileAddressTypeChecked() && !UsesTravelerAddress());
    // With both wanted, ADDRESS is reached through ADDRINSTANCE, so that the address tested is the
    // one with the chosen type and not some other of the profile. An excluding filter tests types
    // in a sub-select and needs no instance here. A profile may have several addresses, hence
    // UseDistinct.
    if (needAddrDef && needAddr) {
        if (addrOp == 1) {
            addressJoin();
        } else {
            instanceJoin();
            viaInstanceJoin();
        }
        UseDistinct = true;
    } else if (needAddr) {
        addressJoin();
        UseDistinct = true;
    } else if (needAddrDef && addrOp != 1) {
        instanceJoin();
        UseDistinct = true;
    }

    if (f.travCat || genInfoAnyChecked(travelCategories) || travelCategoryOp != foNoOp)
        from.AddItem(QStringLiteral("LEFT OUTER JOIN PROFILETRVLCAT %1 ON %2.PROFILENO=%1.PROFILE_LINKNO")
                         .arg(za + a.profTravCat, p));
    // foNotEqual and foNotInAny are left out because addGroupCriteria answers them with a
    // sub-select and names no MARKETING alias.
    if (f.zrdGrp || (grouping.op != foNoOp && grouping.op != foNotEqual && grouping.op != foNotInAny))
        from.AddItem(QStringLiteral("LEFT JOIN MARKETING %1 ON %2.PROFILENO=%1.PROFILE_LINKNO").arg(za + a.zrdGrp, p));

    const QString sd = za + a.specDate;
    if (f.specDate) {
        // The profile's lowest-numbered own special date that matches.
        const QString join = za.isEmpty() ? QStringLiteral("LEFT OUTER JOIN SPECIALDATE SD1 ON SD1")
                                          : QStringLiteral("LEFT JOIN SPECIALDATE %1SD1 ON %1SD1").arg(za);
        from.AddItem(join + QStringLiteral(".SPECIALDATENO = (")
                     + specialDateSubSelect(QStringLiteral("C_") + a.specDate, p + QStringLiteral(".PROFILENO"), true)
                     + u')');
    }
    if (!hasSpecialDateCriterion())
        return;
    // Joins the matching date record or, if there is none, NULLs. The WHERE test of the other
    // branch is left out so that such profiles remain and their NULL type counts as blank.
    if (OnlyBlankSpecialDateType()) {
        from.AddItem(QStringLiteral("LEFT JOIN SPECIALDATE %1 ON %2.PROFILENO=%1.PROFILE_LINKNO AND %1.SPECIALDATENO=(%3)")
                         .arg(sd, p,
                              specialDateSubSelect(QStringLiteral("M_") + a.specDate, p + QStringLiteral(".PROFILENO"),
                                                   false)));
    } else {
        from.AddItem(QStringLiteral("LEFT JOIN SPECIALDATE %1 ON %2.PROFILENO=%1.PROFILE_LINKNO").arg(sd, p));
        // Drops the rows for which the LEFT JOIN found no special date, so the join acts as an
        // inner one. The +0 keeps an index on the number out of use.
        g.Where().AddItem(sd + QStringLiteral(".SPECIALDATENO+0>0"));
    }
}

// Joins for an including filter under the plain aliases. With filter type 1 the test on PROFILENO
// also removes rows whose profile number is NULL, and its +0 keeps an index from being used.
void TProfGenInfoTabBuffer2::BuildFromJoin2(TKSPlusSQLGenerator &g, const Aliases &a, const Forces &f)
{
    addJoins(g, a, f, QString());
    if (mainFilterType == 1)
        g.Where().AddItem(a.prof + QStringLiteral(".PROFILENO+0>3"));
}

// Excludes the profiles that meet the criteria. These are rebuilt in a sub-select under ZA_
// aliases; BuildWhere's choice of driving table lands in that generator and leaves g's override
// alone. For activities a correlated NOT EXISTS does the work; elsewhere a matching profile is
// joined and the rows where one was found are dropped.
void TProfGenInfoTabBuffer2::BuildFromJoin3(TKSPlusSQLGenerator &g, const Aliases &a, const Forces &f)
{
    const QString za = QStringLiteral("ZA_");
    const auto subSelect = [&](bool correlated) {
        TKSPlusSQLGenerator s;
        s.Select().Add(za + a.prof + QStringLiteral(".PROFILENO"));
        s.From().Add(QStringLiteral("PROFILE ") + za + a.prof);
        // The address joins stay when every address test is NOT Equal: the
        // predicates below name the address alias all the same.
        addJoins(s, a, f, za);
        if (correlated)
            s.Where().Add(QStringLiteral("%1.PROFILENO=%2.PROFILENO").arg(za + a.prof, a.prof));
        Added added;
        BuildWhere(s, za + a.prof, za + a.addr, za + a.addrDef, za + a.specDate, za + a.profTravCat, za + a.zrdGrp,
                   added, false);
        s.Evaluate();
        return std::make_pair(genInfoOneLine(s), s.Where().Count());
    };
    const bool activity = QueryL3Buffer() && QueryL3Buffer()->GetMyManagerType() == omtActivity;
    if (activity) {
        g.From().AddItem(QStringLiteral("LEFT /* OUTER EXCLUDE */ JOIN PROFILE %1 ON %1.PROFILENO=AC.PROFILE_LINKNO")
                             .arg(a.prof));
        // With no criteria, excluding means activities that have no profile at all, and no
        // sub-select is needed.
        if (IsInitialState(true)) {
            g.Where().AddItem(QStringLiteral("AC.PROFILE_LINKNO IS NULL"));
            return;
        }
        g.Where().AddItem(QStringLiteral("NOT EXISTS(") + subSelect(true).first + u')');
        return;
    }
    const auto [sql, whereCount] = subSelect(false);
    // The condition on the outer alias is appended as text, so the statement has to end with its
    // WHERE clause; the count of items tells whether there is one. For alias P the text closes
    // with ZA_P.PROFILENO=ZP.PROFILENO.
    const QString t = sql + (whereCount == 0 ? QStringLiteral(" WHERE ") : QStringLiteral(" AND "));
    const QString z = u'Z' + a.prof;
    g.From().AddItem(QStringLiteral("LEFT /* OUTER EXCLUDE */ JOIN PROFILE %1 ON %1.PROFILENO=%2.PROFILENO AND "
                                    "EXISTS(%3%4.PROFILENO=%1.PROFILENO)")
                         .arg(z, a.prof, t, za + a.prof));
    // The join finds a row just for profiles that meet the criteria, so NULL here marks the ones
    // to keep.
    g.Where().AddItem(z + QStringLiteral(".PROFILENO IS NULL"));
}
