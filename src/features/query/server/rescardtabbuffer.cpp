/*
 * Keeps the res card tab's criteria and turns them into saved rows, a stream, summary lines and
 * SQL. The constructor registers the values in m_values by control name and tag; rows are loaded
 * by tag, while the stream relies on one fixed order. For SQL, the CheckInclude methods decide
 * which tables take part, a BuildFromJoin method adds them, and BuildWhere adds the conditions
 * with the same aliases. The joins must come first, since BuildWhere can append further joins that
 * name the card and reservation aliases.
 */
#include "features/query/server/rescardtabbuffer.h"

#include "features/query/server/fieldopsqlfuncs.h"
#include "features/query/model/managerquerybuffer.h"
#include "features/query/server/rangecriteria.h"
#include "features/query/model/tabbufferfuncs.h"
#include "features/query/model/filerstream.h"
#include "features/query/sql/sqlfuncs.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/userpermissions.h"
#include "platform/exception.h"
#include "util/stringfuncs.h"

#include <QLocale>
#include <QSet>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

using Ops = std::initializer_list<const TabValues::Op *>;
using Vals = std::initializer_list<const TabValues::Value *>;

// Amounts and counts are held as doubles but compared as whole numbers in SQL. In the default
// rounding mode halves go to the even neighbour, so 2.5 gives 2.
qint64 rounded(double value)
{
    return static_cast<qint64>(std::nearbyint(value));
}

qint64 roundedOf(const TabValues::Number &n)
{
    return rounded(n.Amount());
}

QString zeroBlank(const TabValues::Number &n)
{
    return TabValues::ZeroToBlank(n.text);
}

// A plain function around the static resolver, in the form dateText can hand on as an argument.
QDate resolveDate(const QString &expression)
{
    return TabValues::Date::Resolve(expression);
}

QString dateText(const TabValues::Date &d)
{
    return TabBufferFuncs::DateValueText(d.text, resolveDate);
}

// Fifteen significant digits hide the noise of binary fractions, so 12345 hundredths divided by
// 100 shows as 123.45 and not as a long tail of digits. The separators are those of the default
// locale.
QString shortestNumber(double value)
{
    return QLocale().toString(value, 'g', 15);
}

/// Caption, operator caption and, unless a blank test, the value in double quotes.
QString opSummaryText(TFieldOperation op, const QString &caption, const QString &value)
{
    const QString opCaption = FieldOpBoxes::FieldOpCaption(op);
    if (op == foIsBlank || op == foIsNotBlank)
        return caption + u' ' + opCaption;
    return caption + u' ' + opCaption + u" \""_s + value + u'"';
}

// Reads row indexes, one per line and counted from zero. Lines that are not numbers are skipped
// and repeats collapse: "0", "2", "x", "2" gives the set 0 and 2. Trimming also removes a carriage
// return left by a Windows line end.
QSet<int> forcedRows(const QString &lines)
{
    QSet<int> rows;
    for (const QString &line : lines.split(u'\n', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int i = line.trimmed().toInt(&ok);
        if (ok)
            rows.insert(i);
    }
    return rows;
}

// Gives the record numbers in the order of the entries, such as "3,7"; an empty list gives an
// empty text.
QString recNoList(const TabValues::OpCombo &list)
{
    QStringList numbers;
    for (const auto &entry : list.entries)
        numbers << QString::number(entry.recNo);
    return numbers.join(u',');
}

// Evaluate must run before SQL() is read. The statement is then made into one text, because the
// callers place it between parentheses inside another statement.
QString flattened(TKSPlusSQLGenerator &g)
{
    g.Evaluate();
    return StringFuncs::FlattenStrings(g.SQL()).trimmed();
}

/// A date range's to-value: the to-date one hundredth of a second before the next day.
QDateTime endOfToDay(const TabValues::Date &d)
{
    // A to-date of 31 March becomes 31 March 23:59:59.990, so records from during that day still
    // fall inside the range. An invalid date gives a null moment.
    const QDate date = d.DateValue();
    return date.isValid() ? QDateTime(date, QTime(23, 59, 59, 990)) : QDateTime();
}

} // namespace

// ---- aliases

ResCardAliases ResCardAliases::Managers()
{
    // The aliases are assigned by position, so their order has to match the members of
    // ResCardAliases. Swapping two would compile and quietly give two tables each other's alias.
    return {u"P"_s,  u"RC"_s, u"RDST"_s, u"RCP"_s, u"RCMF"_s, u"RV"_s, u"RVMF"_s, u"RVP"_s,
            u"RP"_s, u"RSG"_s, u"RCA"_s, u"RVB"_s, u"RVI"_s,  u"IY"_s, u"IYD"_s,  u"IYI"_s};
}

// Renames the aliases for use inside a sub-select: with "z1_", RC becomes z1_RC and RV becomes
// z1_RV. The profile alias p is left out on purpose of the link: the sub-select still has to name
// the outer statement's profile row.
ResCardAliases ResCardAliases::Prefixed(const QString &prefix) const
{
    ResCardAliases a = *this;
    for (QString *alias : {&a.rc, &a.rdst, &a.rcp, &a.rcmf, &a.rv, &a.rvmf, &a.rvp, &a.rp, &a.rsg, &a.rca, &a.rvb,
                           &a.rvi, &a.iy, &a.iyd, &a.iyi})
        *alias = prefix + *alias;
    return a;
}

// ---- the tab

const QList<int> &TResCardTabBuffer2::TravelCategoryIds()
{
    // Database numbers in the order of TravelCategoryItems, which is not numeric order: Insurance
    // is fifth and has number 8, Miscellaneous is sixth and has number 10. The two lists have to
    // be changed together, because addTravelCategory translates a check box to its number by
    // position.
    static const QList<int> ids{1, 2, 3, 4, 8, 10, 6, 5, 9, 7};
    return ids;
}

QStringList TResCardTabBuffer2::TravelCategoryItems()
{
    return {u"Air"_s,  u"Hotel"_s, u"Car"_s,  u"Cruise"_s,      u"Insurance"_s,
            u"Miscellaneous"_s, u"Rail"_s, u"Tour"_s, u"Service Fee"_s, u"Transportation"_s};
}

QStringList TResCardTabBuffer2::StatusItems()
{
    // The position is itself the code that addStatus compares with RESCARD.STATUS: Active 0,
    // Departed 1, Cancelled 2. Reordering the captions would therefore change what the saved check
    // boxes select.
    return {u"Active"_s, u"Departed"_s, u"Cancelled"_s};
}

// Each add call creates a value inside m_values and binds the member to it, so one object is
// reached both by member name and by walking m_values. The tag is what ReadControlsFromDataSet
// searches by when it loads rows. Tags follow no order here, so a new one must be checked against
// the whole list, and changing an existing one would leave rows saved under it without their
// value.
TResCardTabBuffer2::TResCardTabBuffer2(TManagerQueryBuffer *owner)
    : TManagerTabBuffer(owner),
      cbMainFilterType(m_values.add<TabValues::Index>(QStringLiteral("CBRCMAINFILTERTYPE"), 104)),
      fbResCreateDate(m_values.add<TabValues::Op>(QStringLiteral("FBRESCREATEDATE"), 44)),
      deFromResCreateDate(m_values.add<TabValues::Date>(QStringLiteral("DEFROMRESCREATEDATE"), 1)),
      deToResCreateDate(m_values.add<TabValues::Date>(QStringLiteral("DETORESCREATEDATE"), 2)),
      fbTripStartDt(m_values.add<TabValues::Op>(QStringLiteral("FBTRIPSTARTDT"), 73)),
      deFromTripStartDt(m_values.add<TabValues::Date>(QStringLiteral("DEFROMTRIPSTARTDT"), 74)),
      deToTripStartDt(m_values.add<TabValues::Date>(QStringLiteral("DETOTRIPSTARTDT"), 75)),
      fbTripEndDt(m_values.add<TabValues::Op>(QStringLiteral("FBTRIPENDDT"), 76)),
      deFromTripEndDt(m_values.add<TabValues::Date>(QStringLiteral("DEFROMTRIPENDDT"), 77)),
      deToTripEndDt(m_values.add<TabValues::Date>(QStringLiteral("DETOTRIPENDDT"), 78)),
      fbAgent(m_values.add<TabValues::Op>(QStringLiteral("FBAGENT"), 45)),
      cbAgent(m_values.add<TabValues::RecordNo>(QStringLiteral("CBAGENT"), 9)),
      cbStatus(m_values.add<TabValues::CheckList>(QStringLiteral("CBSTATUS"), 8, StatusItems())),
      fbResCycle(m_values.add<TabValues::Op>(QStringLiteral("FBRESCYCLE"), 46)),
      cbResCycle(m_values.add<TabValues::OpCombo>(QStringLiteral("CBRESCYCLE"), 10)),
      fbSource(m_values.add<TabValues::Op>(QStringLiteral("FBSOURCE"), 47)),
      cbSource(m_values.add<TabValues::OpCombo>(QStringLiteral("CBSOURCE"), 7)),
      fbTripName(m_values.add<TabValues::Op>(QStringLiteral("FBTRIPNAME"), 48)),
      edTripName(m_values.add<TabValues::Text>(QStringLiteral("EDTRIPNAME"), 5)),
      fbTripLocator(m_values.add<TabValues::Op>(QStringLiteral("FBTRIPLOCATOR"), 49)),
      edTripLocator(m_values.add<TabValues::Text>(QStringLiteral("EDTRIPLOCATOR"), 6)),
      fbGroup(m_values.add<TabValues::Op>(QStringLiteral("FBGROUP"), 50)),
      cbGroup(m_values.add<TabValues::OpCombo>(QStringLiteral("CBGROUP"), 3)),
      fbRegion(m_values.add<TabValues::Op>(QStringLiteral("FBREGION"), 132)),
      cbRegion(m_values.add<TabValues::OpCombo>(QStringLiteral("CBREGION"), 131)),
      fbRegionOfTrip(m_values.add<TabValues::Op>(QStringLiteral("FBREGIONOFTRIP"), 51)),
      cbRegionOfTrip(m_values.add<TabValues::OpCombo>(QStringLiteral("CBREGIONOFTRIP"), 4)),
      cbCheckActivities(m_values.add<TabValues::Index>(QStringLiteral("CBCHECKACTIVITIES"), 38)),
      fbResBranch(m_values.add<TabValues::LimitedOp>(QStringLiteral("FBRESBRANCH"), 71)),
      cbResBranch(m_values.add<TabValues::RecordNo>(QStringLiteral("CBRESBRANCH"), 72)),
      fbResCardNo(m_values.add<TabValues::Op>(QStringLiteral("FBRESCARDNO"), 105)),
      neResCardNoFrom(m_values.add<TabValues::Number>(QStringLiteral("NERESCARDNOFROM"), 106, 0)),
      neResCardNoTo(m_values.add<TabValues::Number>(QStringLiteral("NERESCARDNOTO"), 107, 0)),
      fbResCardPassName(m_values.add<TabValues::Op>(QStringLiteral("FBRESCARDPASSNAME"), 110)),
      edResCardPassName(m_values.add<TabValues::Text>(QStringLiteral("EDRESCARDPASSNAME"), 111)),
      fbResCardFare(m_values.add<TabValues::Op>(QStringLiteral("FBRESCARDFARE"), 79)),
      edResCardFareFrom(m_values.add<TabValues::Number>(QStringLiteral("EDRESCARDFAREFROM"), 80, 0)),
      edResCardFareTo(m_values.add<TabValues::Number>(QStringLiteral("EDRESCARDFARETO"), 81, 0)),
      fbResCardComm(m_values.add<TabValues::Op>(QStringLiteral("FBRESCARDCOMM"), 82)),
      edResCardCommFrom(m_values.add<TabValues::Number>(QStringLiteral("EDRESCARDCOMMFROM"), 83, 0)),
      edResCardCommTo(m_values.add<TabValues::Number>(QStringLiteral("EDRESCARDCOMMTO"), 84, 0)),
      ResCardMoreFieldItems(m_values.add<TabValues::MoreFieldRows>(QStringLiteral("RCMOREFIELDITEMS"), 103)),
      ccRsvnTravCats(m_values.add<TabValues::CheckList>(QStringLiteral("CCRESCARDTRAVCATS"), 11, TravelCategoryItems())),
      vlVendor(m_values.add<TabValues::RecordNo>(QStringLiteral("VLVENDOR"), 12)),
      fbVendorID(m_values.add<TabValues::Op>(QStringLiteral("FBVENDORID"), 116)),
      edVendorID(m_values.add<TabValues::Text>(QStringLiteral("EDVENDORID"), 117)),
      fbResDate(m_values.add<TabValues::Op>(QStringLiteral("FBRESDATE"), 58)),
      deFromResDate(m_values.add<TabValues::Date>(QStringLiteral("DEFROMRESDATE"), 13)),
      deToResDate(m_values.add<TabValues::Date>(QStringLiteral("DETORESDATE"), 14)),
      fbConfirmationNo(m_values.add<TabValues::Op>(QStringLiteral("FBCONFIRMATIONNO"), 52)),
      edConfirmationNo(m_values.add<TabValues::Text>(QStringLiteral("EDCONFIRMATIONNO"), 16)),
      fbRecordLocator(m_values.add<TabValues::Op>(QStringLiteral("FBRECORDLOCATOR"), 53)),
      edRecordLocator(m_values.add<TabValues::Text>(QStringLiteral("EDRECORDLOCATOR"), 17)),
      fbPromoID(m_values.add<TabValues::Op>(QStringLiteral("FBPROMOID"), 128)),
      edPromoID(m_values.add<TabValues::Text>(QStringLiteral("EDPROMOID"), 129)),
      fbGroupID(m_values.add<TabValues::Op>(QStringLiteral("FBGROUPID"), 136)),
      edGroupID(m_values.add<TabValues::Text>(QStringLiteral("EDGROUPID"), 137)),
      fbRateCode(m_values.add<TabValues::Op>(QStringLiteral("FBRATECODE"), 138)),
      edRateCode(m_values.add<TabValues::Text>(QStringLiteral("EDRATECODE"), 139)),
      fbSourceOfBooking(m_values.add<TabValues::Op>(QStringLiteral("FBSOURCEOFBOOKING"), 54)),
      cbSourceOfBooking(m_values.add<TabValues::OpCombo>(QStringLiteral("CBSOURCEOFBOOKING"), 18)),
      fbHost(m_values.add<TabValues::Op>(QStringLiteral("FBHOST"), 134)),
      cbHost(m_values.add<TabValues::OpCombo>(QStringLiteral("CBHOST"), 133)),
      cbConfStatus(m_values.add<TabValues::OpCombo>(QStringLiteral("CBCONFSTATUS"), 114)),
      fbResStatus(m_values.add<TabValues::Op>(QStringLiteral("FBRESSTATUS"), 70)),
      ccResStatus(m_values.add<TabValues::OpCombo>(QStringLiteral("CCRESSTATUS"), 15)),
      fbResDuration(m_values.add<TabValues::Op>(QStringLiteral("FBRESDURATION"), 55)),
      edFromResDuration(m_values.add<TabValues::Number>(QStringLiteral("EDFROMRESDURATION"), 19, 0)),
      edToResDuration(m_values.add<TabValues::Number>(QStringLiteral("EDTORESDURATION"), 20, 0)),
      fbNoUnit(m_values.add<TabValues::Op>(QStringLiteral("FBNOUNIT"), 56)),
      edFromNoUnit(m_values.add<TabValues::Number>(QStringLiteral("EDFROMNOUNIT"), 21, 0)),
      edToNoUnit(m_values.add<TabValues::Number>(QStringLiteral("EDTONOUNIT"), 22, 0)),
      fbNoPax(m_values.add<TabValues::Op>(QStringLiteral("FBNOPAX"), 57)),
      edFromNoPax(m_values.add<TabValues::Number>(QStringLiteral("EDFROMNOPAX"), 23, 0)),
      edToNoPax(m_values.add<TabValues::Number>(QStringLiteral("EDTONOPAX"), 24, 0)),
      cbIndicator(m_values.add<TabValues::OpCombo>(QStringLiteral("CBINDICATOR"), 115)),
      cbInvOutKSP(m_values.add<TabValues::Index>(QStringLiteral("CBINVOUTKSP"), 112)),
      cbCheckBookings(m_values.add<TabValues::Index>(QStringLiteral("CBCHECKBOOKINGS"), 39)),
      deInvDateFrom(m_values.add<TabValues::Date>(QStringLiteral("DEINVDATEFROM"), 108)),
      deInvDateTo(m_values.add<TabValues::Date>(QStringLiteral("DEINVDATETO"), 109)),
      neInvNumFrom(m_values.add<TabValues::Number>(QStringLiteral("NEINVNUMFROM"), 118, 0)),
      neInvNumTo(m_values.add<TabValues::Number>(QStringLiteral("NEINVNUMTO"), 119, 0)),
      fbDepDueDate(m_values.add<TabValues::Op>(QStringLiteral("FBDEPDUEDATE"), 59)),
      dpDepDueDateFrom(m_values.add<TabValues::Date>(QStringLiteral("DPDEPDUEDATEFROM"), 40)),
      dpDepDueDateTo(m_values.add<TabValues::Date>(QStringLiteral("DPDEPDUEDATETO"), 41)),
      fbFinPayDate(m_values.add<TabValues::Op>(QStringLiteral("FBFINPAYDATE"), 60)),
      dpFinPayDateFrom(m_values.add<TabValues::Date>(QStringLiteral("DPFINPAYDATEFROM"), 42)),
      dpFinPayDateTo(m_values.add<TabValues::Date>(QStringLiteral("DPFINPAYDATETO"), 43)),
      cbPulledFromInv(m_values.add<TabValues::Index>(QStringLiteral("CBPULLEDFROMINV"), 130)),
      fbInventoryID(m_values.add<TabValues::Op>(QStringLiteral("FBINVENTORYID"), 100)),
      edInventoryID(m_values.add<TabValues::Text>(QStringLiteral("EDINVENTORYID"), 97)),
      fbInvenNo(m_values.add<TabValues::Op>(QStringLiteral("FBINVENNO"), 101)),
      edInvenNo(m_values.add<TabValues::Whole>(QStringLiteral("EDINVENNO"), 98)),
      fbInvenDtlNo(m_values.add<TabValues::Op>(QStringLiteral("FBINVENDTLNO"), 102)),
      edInvenDtlNo(m_values.add<TabValues::Whole>(QStringLiteral("EDINVENDTLNO"), 99)),
      fbResvFare(m_values.add<TabValues::Op>(QStringLiteral("FBRESVFARE"), 85)),
      edResvFareFrom(m_values.add<TabValues::Number>(QStringLiteral("EDRESVFAREFROM"), 86, 0)),
      edResvFareTo(m_values.add<TabValues::Number>(QStringLiteral("EDRESVFARETO"), 87, 0)),
      fbResvComm(m_values.add<TabValues::Op>(QStringLiteral("FBRESVCOMM"), 88)),
      edResvCommFrom(m_values.add<TabValues::Number>(QStringLiteral("EDRESVCOMMFROM"), 89, 0)),
      edResvCommTo(m_values.add<TabValues::Number>(QStringLiteral("EDRESVCOMMTO"), 90, 0)),
      ResMoreFieldItems(m_values.add<TabValues::MoreFieldRows>(QStringLiteral("RESMOREFIELDITEMS"), 135)),
      ccSPTravCats(m_values.add<TabValues::CheckList>(QStringLiteral("CCSPTRAVCATS"), 25, TravelCategoryItems())),
      fbSPStartDate(m_values.add<TabValues::Op>(QStringLiteral("FBSPSTARTDATE"), 61)),
      dpSPStartDateFrom(m_values.add<TabValues::Date>(QStringLiteral("DPSPSTARTDATEFROM"), 26)),
      dpSPStartDateTo(m_values.add<TabValues::Date>(QStringLiteral("DPSPSTARTDATETO"), 27)),
      fbSPEndDate(m_values.add<TabValues::Op>(QStringLiteral("FBSPENDDATE"), 62)),
      dpSPEndDateFrom(m_values.add<TabValues::Date>(QStringLiteral("DPSPENDDATEFROM"), 28)),
      dpSPEndDateTo(m_values.add<TabValues::Date>(QStringLiteral("DPSPENDDATETO"), 29)),
      fbSPCode(m_values.add<TabValues::Op>(QStringLiteral("FBSPCODE"), 63)),
      cbSPCode(m_values.add<TabValues::OpCombo>(QStringLiteral("CBSPCODE"), 30)),
      fbSPProvider(m_values.add<TabValues::Op>(QStringLiteral("FBSPPROVIDER"), 64)),
      cbSPProvider(m_values.add<TabValues::Lookup>(QStringLiteral("CBSPPROVIDER"), 31)),
      fbSPCategory(m_values.add<TabValues::Op>(QStringLiteral("FBSPCATEGORY"), 65)),
      edSPCategory(m_values.add<TabValues::Text>(QStringLiteral("EDSPCATEGORY"), 32)),
      fbSPDescription(m_values.add<TabValues::Op>(QStringLiteral("FBSPDESCRIPTION"), 66)),
      edSPDescription(m_values.add<TabValues::Text>(QStringLiteral("EDSPDESCRIPTION"), 33)),
      fbSPDeck(m_values.add<TabValues::Op>(QStringLiteral("FBSPDECK"), 67)),
      edSPDeck(m_values.add<TabValues::Text>(QStringLiteral("EDSPDECK"), 34)),
      fbSPCabinRoom(m_values.add<TabValues::Op>(QStringLiteral("FBSPCABINROOM"), 68)),
      edSPCabinRoom(m_values.add<TabValues::Text>(QStringLiteral("EDSPCABINROOM"), 35)),
      fbSPDining(m_values.add<TabValues::Op>(QStringLiteral("FBSPDINING"), 69)),
      edSPDining(m_values.add<TabValues::Text>(QStringLiteral("EDSPDINING"), 36)),
      cbSPSmoking(m_values.add<TabValues::Index>(QStringLiteral("CBSPSMOKING"), 37)),
      fbServFare(m_values.add<TabValues::Op>(QStringLiteral("FBSERVFARE"), 91)),
      edServFareFrom(m_values.add<TabValues::Number>(QStringLiteral("EDSERVFAREFROM"), 92, 0)),
      edServFareTo(m_values.add<TabValues::Number>(QStringLiteral("EDSERVFARETO"), 93, 0)),
      fbServComm(m_values.add<TabValues::Op>(QStringLiteral("FBSERVCOMM"), 94)),
      edServCommFrom(m_values.add<TabValues::Number>(QStringLiteral("EDSERVCOMMFROM"), 95, 0)),
      edServCommTo(m_values.add<TabValues::Number>(QStringLiteral("EDSERVCOMMTO"), 96, 0)),
      fbDepartCityCode(m_values.add<TabValues::Op>(QStringLiteral("FBDEPARTCITYCODE"), 125)),
      edDepartCityCode(m_values.add<TabValues::Text>(QStringLiteral("EDDEPARTCITYCODE"), 121)),
      fbDepartCityName(m_values.add<TabValues::Op>(QStringLiteral("FBDEPARTCITYNAME"), 124)),
      edDepartCityName(m_values.add<TabValues::Text>(QStringLiteral("EDDEPARTCITYNAME"), 120)),
      fbArriveCityCode(m_values.add<TabValues::Op>(QStringLiteral("FBARRIVECITYCODE"), 127)),
      edArriveCityCode(m_values.add<TabValues::Text>(QStringLiteral("EDARRIVECITYCODE"), 123)),
      fbArriveCityName(m_values.add<TabValues::Op>(QStringLiteral("FBARRIVECITYNAME"), 126)),
      edArriveCityName(m_values.add<TabValues::Text>(QStringLiteral("EDARRIVECITYNAME"), 122))
{
    // Besides clearing the values, this sets the main filter type and the operators permitted for
    // the branch.
    Reset();
}

// Both more-field lists, the card's and the reservation's, get the same categories. The closing
// Reset clears the tab's criteria as well, so the categories have to be set before a saved filter
// is loaded, not after.
void TResCardTabBuffer2::SetMoreFieldCategories(const QList<TabValues::MoreFieldRows::Category> &categories)
{
    ResCardMoreFieldItems.SetCategories(categories);
    ResMoreFieldItems.SetCategories(categories);
    Reset();
}

void TResCardTabBuffer2::Reset()
{
    // ResetAll has to come first, because the lines after it set a state that differs from the
    // plain initial one.
    m_values.ResetAll();
    // A tab that is part of its manager's query in any case starts as "does have" (1); elsewhere
    // it starts with no filter type (0) and takes no part until one is chosen.
    cbMainFilterType.value = AlwaysInclude() ? 1 : 0;
    // The choice is opened fully before it is narrowed, so that a limit from an earlier Reset does
    // not linger once the branch list is gone. With a branch list, Equal is the one operator left.
    fbResBranch.AllowAll();
    if (hasBranchList())
        fbResBranch.AllowOnly({foEqual});
}

// A tab without a level-3 buffer behaves as in the profile manager, which also means that the
// rules reserved for the res card manager do not apply to it.
TOriginalManagerType TResCardTabBuffer2::managerType() const
{
    return QueryL3Buffer() ? QueryL3Buffer()->GetMyManagerType() : omtProfile;
}

// The restriction belongs to the res card manager. In another manager the same login leads
// addAgent to use the agent criterion just as it was entered.
bool TResCardTabBuffer2::ownResCardsOnly() const
{
    return managerType() == omtResCard && MyLogin && MyLogin->ViewOwnResCardsOnly();
}

QString TResCardTabBuffer2::agentsAllowed() const
{
    return MyLogin ? MyLogin->AgentsAllowedCommaText() : QString();
}

// The four city criteria read RESCARDSEGMENT, which is reached through the provider. One set
// operator is therefore enough to bring in the provider and the segment joins.
bool TResCardTabBuffer2::anyCityOp() const
{
    return fbDepartCityName.IsSet() || fbDepartCityCode.IsSet() || fbArriveCityName.IsSet()
        || fbArriveCityCode.IsSet();
}

// Reports whether the tab holds no criterion. The main filter type is left out of the test on
// request, and also for a tab that is included in any case: Reset gives that tab type 1, which
// would otherwise look like a change made by the user.
bool TResCardTabBuffer2::IsInitialState(bool ignoreMainFilterType) const
{
    if (!ignoreMainFilterType && !AlwaysInclude() && !cbMainFilterType.IsInitialState())
        return false;
    const TabValues::Value *tested[] = {
        &deFromResCreateDate, &deToResCreateDate, &deFromTripStartDt, &deToTripStartDt, &deFromTripEndDt,
        &deToTripEndDt, &deFromResDate, &deToResDate, &dpDepDueDateFrom, &dpDepDueDateTo, &dpFinPayDateFrom,
        &dpFinPayDateTo, &dpSPStartDateFrom, &dpSPStartDateTo, &dpSPEndDateFrom, &dpSPEndDateTo,
        &cbPulledFromInv, &fbInventoryID, &fbInvenNo, &fbInvenDtlNo, &cbStatus, &ccRsvnTravCats, &ccSPTravCats,
        &ccResStatus, &cbAgent, &vlVendor, &fbVendorID, &cbSPCode, &cbResBranch, &cbSPProvider,
        &cbCheckActivities, &cbCheckBookings, &deInvDateFrom, &deInvDateTo, &neInvNumFrom, &neInvNumTo,
        &cbInvOutKSP, &cbSPSmoking, &edTripName, &edTripLocator, &edConfirmationNo, &edRecordLocator, &edPromoID,
        &edGroupID, &edRateCode, &edFromResDuration, &edToResDuration, &edFromNoUnit, &edToNoUnit, &edFromNoPax,
        &edToNoPax, &cbIndicator, &fbDepartCityCode, &fbDepartCityName, &fbArriveCityCode, &fbArriveCityName,
        &edDepartCityCode, &edDepartCityName, &edArriveCityCode, &edArriveCityName, &edSPCategory,
        &edSPDescription, &edSPDeck, &edSPCabinRoom, &edSPDining, &cbResCycle, &cbGroup, &cbRegion,
        &cbRegionOfTrip, &cbSource, &cbSourceOfBooking, &cbHost, &cbConfStatus, &fbTripStartDt, &fbTripEndDt,
        &fbResCreateDate, &fbAgent, &fbResCycle, &fbSource, &fbTripName, &fbTripLocator, &fbGroup, &fbRegion,
        &fbRegionOfTrip, &fbConfirmationNo, &fbRecordLocator, &fbPromoID, &fbSourceOfBooking, &fbHost,
        &fbResDuration, &fbNoUnit, &fbNoPax, &fbResDate, &fbDepDueDate, &fbFinPayDate, &fbSPStartDate,
        &fbSPEndDate, &fbSPCode, &fbSPProvider, &fbSPCategory, &fbSPDescription, &fbSPDeck, &fbSPCabinRoom,
        &fbSPDining, &fbResStatus, &fbResBranch, &fbResCardFare, &fbResCardComm, &fbResvFare, &fbResvComm,
        &fbServFare, &fbServComm, &fbResCardNo, &fbResCardPassName, &ResCardMoreFieldItems, &ResMoreFieldItems};
    // One changed value settles the answer. Operators and their values are tested separately, so
    // an operator alone, such as a blank test, is enough.
    for (const TabValues::Value *value : tested)
        if (!value->IsInitialState())
            return false;
    return true;
}

bool TResCardTabBuffer2::GetHasInvalidFieldOp() const
{
    // Not Equal is refused only in combination with the "does NOT have" type (2). Under the other
    // types the answer is false without looking at the operators.
    if (cbMainFilterType.value != 2)
        return false;
    for (const TabValues::Op *op :
         Ops{&fbResBranch, &fbResCreateDate, &fbAgent, &fbResCycle, &fbSource,
          &fbTripName, &fbTripLocator, &fbGroup, &fbRegion, &fbRegionOfTrip, &fbConfirmationNo, &fbRecordLocator,
          &fbPromoID, &fbGroupID, &fbRateCode, &fbSourceOfBooking, &fbHost, &fbResDuration, &fbNoUnit, &fbNoPax,
          &fbResDate, &fbDepDueDate, &fbFinPayDate, &fbSPStartDate, &fbSPEndDate, &fbSPCode, &fbSPProvider,
          &fbSPCategory, &fbSPDescription, &fbSPDeck, &fbSPCabinRoom, &fbSPDining, &fbResStatus, &fbResCardFare,
          &fbResCardComm, &fbResvFare, &fbResvComm, &fbServFare, &fbServComm})
        if (op->op == foNotEqual)
            return true;
    return false;
}

// ---- level-3 stream and CONTROL rows

namespace {

// The macro below lists addresses of many different value types. Passing them through this
// parameter gives them one common const base type, which the writing loop needs.
std::vector<const TabValues::Value *> constOrder(std::initializer_list<const TabValues::Value *> values)
{
    return values;
}

} // namespace

// The single order for writing and reading the level-3 stream. The loops using it pass no name or
// tag along, so position alone says which value comes next: moving, inserting or dropping an entry
// would load an existing stream into the wrong values. Keeping the list in one macro stops the two
// directions from drifting apart. It is not the constructor's order, nor that of the tags.
#define RESCARD_STREAM_ORDER                                                                                        \
    &deFromResCreateDate, &deToResCreateDate, &deFromTripStartDt, &deToTripStartDt, &deFromTripEndDt,              \
        &deToTripEndDt, &fbTripStartDt, &fbTripEndDt, &cbGroup, &cbRegion, &cbRegionOfTrip, &edTripName,           \
        &edTripLocator, &cbSource, &cbStatus, &cbAgent, &cbResCycle, &cbCheckActivities, &ccRsvnTravCats,          \
        &vlVendor, &deFromResDate, &deToResDate, &edConfirmationNo, &edRecordLocator, &edPromoID,                  \
        &cbSourceOfBooking, &cbHost, &cbConfStatus, &ccResStatus, &edFromResDuration, &edToResDuration,           \
        &edFromNoUnit, &edToNoUnit, &edFromNoPax, &edToNoPax, &cbIndicator, &cbCheckBookings, &ccSPTravCats,      \
        &dpSPStartDateFrom, &dpSPStartDateTo, &dpSPEndDateFrom, &dpSPEndDateTo, &cbSPCode, &cbSPProvider,         \
        &edSPCategory, &edSPDescription, &edSPDeck, &edSPCabinRoom, &edSPDining, &cbSPSmoking, &cbInvOutKSP,      \
        &dpDepDueDateFrom, &dpDepDueDateTo, &dpFinPayDateFrom, &dpFinPayDateTo, &cbResBranch, &fbResCreateDate,   \
        &fbAgent, &fbResCycle, &fbSource, &fbTripName, &fbTripLocator, &fbGroup, &fbRegion, &fbRegionOfTrip,      \
        &fbConfirmationNo, &fbRecordLocator, &fbPromoID, &fbSourceOfBooking, &fbHost, &fbResStatus,              \
        &fbResDuration, &fbNoUnit, &fbNoPax, &fbResDate, &fbDepDueDate, &fbFinPayDate, &fbSPStartDate,           \
        &fbSPEndDate, &fbSPCode, &fbSPProvider, &fbSPCategory, &fbSPDescription, &fbSPDeck, &fbSPCabinRoom,      \
        &fbSPDining, &fbResBranch, &cbPulledFromInv, &fbInventoryID, &edInventoryID, &fbInvenNo, &edInvenNo,     \
        &fbInvenDtlNo, &edInvenDtlNo, &fbResCardFare, &fbResCardComm, &fbResvFare, &fbResvComm, &fbServFare,     \
        &fbServComm, &edResCardFareFrom, &edResCardFareTo, &edResCardCommFrom, &edResCardCommTo,                 \
        &edResvFareFrom, &edResvFareTo, &edResvCommFrom, &edResvCommTo, &edServFareFrom, &edServFareTo,          \
        &edServCommFrom, &edServCommTo, &ResCardMoreFieldItems, &ResMoreFieldItems, &fbResCardNo,                \
        &neResCardNoFrom, &neResCardNoTo, &deInvDateFrom, &deInvDateTo, &neInvNumFrom, &neInvNumTo,             \
        &fbResCardPassName, &edResCardPassName, &fbVendorID, &edVendorID, &fbDepartCityCode, &fbDepartCityName, \
        &fbArriveCityCode, &fbArriveCityName, &edDepartCityCode, &edDepartCityName, &edArriveCityCode,          \
        &edArriveCityName, &edGroupID, &edRateCode, &fbGroupID, &fbRateCode

void TResCardTabBuffer2::SaveControlsToStream(TFilerWriter &writer) const
{
    // The filter type leads the stream, but only for a tab that can be left out. The reader makes
    // the same test, so a stream written with one answer of AlwaysInclude cannot be read with the
    // other: the values after it would shift by one.
    if (!AlwaysInclude())
        cbMainFilterType.Write(writer);
    for (const TabValues::Value *value : constOrder({RESCARD_STREAM_ORDER}))
        value->Write(writer);
}

void TResCardTabBuffer2::ReadControlsFromStream(TFilerReader &reader)
{
    if (!AlwaysInclude())
        cbMainFilterType.Read(reader);
    // The array has non-const pointers, since Read fills the very objects that the members refer
    // to.
    TabValues::Value *order[] = {RESCARD_STREAM_ORDER};
    for (TabValues::Value *value : order)
        value->Read(reader);
}

#undef RESCARD_STREAM_ORDER

// Writes the criteria as CONTROL rows. Unlike the stream, which holds each listed value, the rows
// leave out values whose operator or choice is not in effect.
void TResCardTabBuffer2::SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo) const
{
    const auto save = [&](const TabValues::Value &value) { value.SaveRows(controls, dialogLinkNo, GroupBase); };
    // Values belonging to an unset operator are passed over, so dates left in the boxes after the
    // operator was cleared do not reach the saved filter. The operators themselves are mostly
    // written further down.
    const auto saveIf = [&](const TabValues::Op &op, std::initializer_list<const TabValues::Value *> values) {
        if (op.IsSet())
            for (const TabValues::Value *value : values)
                save(*value);
    };
    if (!AlwaysInclude()) {
        save(cbMainFilterType);
        // With no filter type chosen, the type's own row is all that is saved. A tab that is
        // included in any case skips this test and goes on to save its criteria.
        if (cbMainFilterType.value <= 0)
            return;
    }
    saveIf(fbResCreateDate, {&deFromResCreateDate, &deToResCreateDate});
    saveIf(fbTripStartDt, {&deFromTripStartDt, &deToTripStartDt});
    saveIf(fbTripEndDt, {&deFromTripEndDt, &deToTripEndDt});
    saveIf(fbGroup, {&cbGroup});
    // The region is saved without asking its operator, because the summary and the WHERE criteria
    // go by the picked regions alone.
    save(cbRegion);
    saveIf(fbRegionOfTrip, {&cbRegionOfTrip});
    saveIf(fbTripName, {&edTripName});
    saveIf(fbTripLocator, {&edTripLocator});
    saveIf(fbSource, {&cbSource});
    save(cbStatus);
    saveIf(fbAgent, {&cbAgent});
    saveIf(fbResCycle, {&cbResCycle});
    for (const TabValues::Value *value :
         Vals{&cbCheckActivities, &ccRsvnTravCats, &vlVendor, &fbVendorID,
          &edVendorID})
        save(*value);

    saveIf(fbResDate, {&deFromResDate, &deToResDate});
    saveIf(fbConfirmationNo, {&edConfirmationNo});
    saveIf(fbRecordLocator, {&edRecordLocator});
    saveIf(fbPromoID, {&edPromoID});
    saveIf(fbGroupID, {&edGroupID});
    saveIf(fbRateCode, {&edRateCode});
    saveIf(fbSourceOfBooking, {&cbSourceOfBooking});
    saveIf(fbHost, {&cbHost});
    // The booking status has no operator of its own; having something picked is what puts it in
    // effect.
    if (!cbConfStatus.Text().isEmpty())
        save(cbConfStatus);
    saveIf(fbResStatus, {&ccResStatus});
    saveIf(fbResDuration, {&edFromResDuration, &edToResDuration});
    saveIf(fbNoUnit, {&edFromNoUnit, &edToNoUnit});
    saveIf(fbNoPax, {&edFromNoPax, &edToNoPax});
    if (!cbIndicator.Text().isEmpty())
        save(cbIndicator);

    save(cbCheckBookings);
    // Invoice dates and numbers refine the invoiced choice, so they are kept only while a choice
    // is made.
    if (cbCheckBookings.value > 0)
        for (const TabValues::Value *value : Vals{&deInvDateFrom, &deInvDateTo,
                                              &neInvNumFrom, &neInvNumTo})
            save(*value);

    save(ccSPTravCats);
    saveIf(fbSPStartDate, {&dpSPStartDateFrom, &dpSPStartDateTo});
    saveIf(fbSPEndDate, {&dpSPEndDateFrom, &dpSPEndDateTo});
    // The city operators are saved here next to their texts because the operator loop further down
    // does not contain them.
    saveIf(fbDepartCityCode, {&fbDepartCityCode, &edDepartCityCode});
    saveIf(fbDepartCityName, {&fbDepartCityName, &edDepartCityName});
    saveIf(fbArriveCityCode, {&fbArriveCityCode, &edArriveCityCode});
    saveIf(fbArriveCityName, {&fbArriveCityName, &edArriveCityName});
    saveIf(fbSPCode, {&cbSPCode});
    saveIf(fbSPProvider, {&cbSPProvider});
    saveIf(fbSPCategory, {&edSPCategory});
    saveIf(fbSPDescription, {&edSPDescription});
    saveIf(fbSPDeck, {&edSPDeck});
    saveIf(fbSPCabinRoom, {&edSPCabinRoom});
    saveIf(fbSPDining, {&edSPDining});
    save(cbSPSmoking);
    save(cbInvOutKSP);
    saveIf(fbDepDueDate, {&dpDepDueDateFrom, &dpDepDueDateTo});
    saveIf(fbFinPayDate, {&dpFinPayDateFrom, &dpFinPayDateTo});
    saveIf(fbResBranch, {&cbResBranch});

    // The operators follow after the values they belong to. Loading does not depend on that order,
    // as rows are matched by tag.
    for (const TabValues::Op *op :
         Ops{&fbTripStartDt, &fbTripEndDt, &fbResCreateDate, &fbAgent, &fbResCycle, &fbSource, &fbTripName,
          &fbTripLocator, &fbGroup, &fbRegion, &fbRegionOfTrip, &fbConfirmationNo, &fbRecordLocator, &fbPromoID,
          &fbSourceOfBooking, &fbHost, &fbResStatus, &fbResDuration, &fbNoUnit, &fbNoPax, &fbResDate,
          &fbDepDueDate, &fbFinPayDate, &fbSPStartDate, &fbSPEndDate, &fbSPCode, &fbSPProvider, &fbSPCategory,
          &fbSPDescription, &fbSPDeck, &fbSPCabinRoom, &fbSPDining, &fbResBranch})
        save(*op);

    save(cbPulledFromInv);
    // The inventory operators and their values mean something only for "pulled from inventory"
    // (1); for the other choices they are not written.
    if (cbPulledFromInv.value == 1)
        for (const TabValues::Value *value :
             Vals{&fbInventoryID, &fbInvenNo, &fbInvenDtlNo, &edInventoryID,
              &edInvenNo, &edInvenDtlNo})
            save(*value);

    // These are passed on without looking at an operator first. Group ID and rate code have their
    // texts saved above, while their operators are saved here.
    for (const TabValues::Value *value :
         Vals{&fbResCardFare, &fbResCardComm, &fbResvFare, &fbResvComm,
          &fbServFare, &fbServComm, &edResCardFareFrom, &edResCardFareTo, &edResCardCommFrom, &edResCardCommTo,
          &edResvFareFrom, &edResvFareTo, &edResvCommFrom, &edResvCommTo, &edServFareFrom, &edServFareTo,
          &edServCommFrom, &edServCommTo, &ResCardMoreFieldItems, &ResMoreFieldItems, &fbResCardNo,
          &neResCardNoFrom, &neResCardNoTo, &fbResCardPassName, &edResCardPassName, &fbGroupID, &fbRateCode})
        save(*value);
}

// Loads the saved rows and then repairs states that the rest of the class could not work with. The
// rows go to their values by tag, so their order does not matter; values without a row keep what
// they had.
void TResCardTabBuffer2::ReadControlsFromDataSet(DataSet &controls)
{
    ReadGroupRows(controls, [&](int tag) {
        // A tag of zero or less, or one that no value is registered under, is passed over. Rows of
        // controls unknown to this tab therefore do not stop the loading.
        TabValues::Value *value = tag > 0 ? m_values.byTag(tag) : nullptr;
        if (!value)
            return false;
        value->ReadRows(controls, GroupBase);
        return false;
    });
    // The agent's name is looked up from the record number and replaces the saved text. If the
    // lookup throws, the agent is cleared before the error goes on, so that no record number stays
    // behind with a name that does not belong to it.
    if (cbAgent.recordNo > 0 && AgentLookup) {
        try {
            cbAgent.text = AgentLookup(cbAgent.recordNo);
        } catch (...) {
            cbAgent.Reset();
            throw;
        }
    }
    // Rows may hold an inventory operator but no inventory choice. Without choice 1 neither
    // addInventory nor the summary would consider these operators, so the choice is filled in from
    // their presence.
    if (cbPulledFromInv.value <= 0 && (fbInventoryID.IsSet() || fbInvenNo.IsSet() || fbInvenDtlNo.IsSet()))
        cbPulledFromInv.value = 1;
    // In the same way, criteria without a filter type become "does have" (1), since type 0 would
    // keep the card out of the query. This has to run after the inventory repair, whose result
    // counts as a criterion too.
    if (cbMainFilterType.value <= 0 && !IsInitialState(false))
        cbMainFilterType.value = 1;
}

// ---- summary

bool TResCardTabBuffer2::AddFilterTypeLine(SummaryLines &lines, int &index) const
{
    // The index is -1 unless a line is added, and otherwise the position of that line: with four
    // lines already present it becomes 4. It has to be taken before the append.
    index = -1;
    QString text;
    if (cbMainFilterType.value == 1)
        text = u"Res Cards Filter Type: Does Have Res Card Records"_s;
    else if (cbMainFilterType.value == 2)
        text = u"Res Cards Filter Type: Does NOT Have Any Res Card Records"_s;
    else
        return false;
    index = int(lines.count());
    lines.append(text);
    return true;
}

// Words an amount range by which bounds are present. Equal with a lower bound of 15000 and no
// upper one gives "Greater than or Equal to 150".
QString TResCardTabBuffer2::amountSummary(const TabValues::Op &op, const QString &caption,
                                          const TabValues::Number &from, const TabValues::Number &to) const
{
    // Amounts are kept in hundredths and shown in currency units; a zero bound counts as absent.
    const double v1 = from.Amount() / 100;
    const double v2 = to.Amount() / 100;
    const QString t1 = shortestNumber(v1);
    const QString t2 = shortestNumber(v2);
    switch (op.op) {
    case foEqual:
        if (v1 != 0 && v2 != 0)
            return caption + u" Is From "_s + t1 + u" and "_s + t2;
        if (v1 != 0)
            return caption + u" Greater than or Equal to "_s + t1;
        if (v2 != 0)
            return caption + u" Less than or Equal to "_s + t2;
        return caption + u" Is From  and  "_s;
    // The negation turns a one-sided range around: everything outside "150 and up" is "Less than
    // 150". amountHaving builds its conditions for the card totals by the same rule, so summary
    // and SQL have to be changed together.
    case foNotEqual:
        if (v1 != 0 && v2 != 0)
            return caption + u" Is NOT From "_s + t1 + u" and "_s + t2;
        if (v1 != 0)
            return caption + u" Less than "_s + t1;
        if (v2 != 0)
            return caption + u" Greater than "_s + t2;
        return caption + u" Is NOT From   and  "_s;
    case foIsBlank:
    case foIsNotBlank: return caption + u' ' + op.Caption();
    // Other operators have no wording for amounts; the empty text makes the caller leave the line
    // out.
    default: return {};
    }
}

// Lists the criteria in effect, one line per criterion, card first, then reservation, then
// provider. The small helpers hold the common rule that a criterion whose operator is not set
// gives no line, so the calls below need no test of their own.
void TResCardTabBuffer2::AddCriteriaLines(SummaryLines &lines) const
{
    const QString indent = GetIndent();
    const QString to = u"to"_s;
    const QString resCardsCaption = u"Res Cards"_s;
    const QString branchCaption = u"Res Card"_s + u' ' + u"Branch"_s;
    // Lines pass through here to get the indent, and empty texts are dropped, which is how a
    // summary function can decline a line.
    const auto add = [&](const QString &text) {
        if (!text.isEmpty())
            lines.append(indent + text);
    };
    const auto summarize = [&](const TabValues::Op &op, const QString &caption, const QString &value) {
        if (op.IsSet())
            add(op.Summarize(caption, value));
    };
    const auto dateRange = [&](const TabValues::Op &op, const QString &caption, const TabValues::Date &from,
                               const TabValues::Date &toDate) {
        if (op.IsSet())
            add(op.SummarizeRange(caption, dateText(from), to, dateText(toDate)));
    };
    const auto textRange = [&](const TabValues::Op &op, const QString &caption, const QString &from,
                               const QString &toText) {
        if (op.IsSet())
            add(op.SummarizeRange(caption, from, to, toText));
    };
    const auto amount = [&](const TabValues::Op &op, const QString &caption, const TabValues::Number &from,
                            const TabValues::Number &toValue) {
        if (op.IsSet())
            add(amountSummary(op, caption, from, toValue));
    };
    // Each row with an operator gets its own line, starting with the group it belongs to, as
    // "Reservation" followed by the field's caption, operator and text.
    const auto moreFields = [&](const TabValues::MoreFieldRows &rows, const QString &caption) {
        for (const auto &row : rows.rows)
            if (row.op != foNoOp)
                add(caption + u' ' + opSummaryText(row.op, row.caption, row.text));
    };

    dateRange(fbResCreateDate, u"Res Card Create Date"_s, deFromResCreateDate, deToResCreateDate);
    dateRange(fbTripStartDt, u"Res Card Trip Start Date"_s, deFromTripStartDt, deToTripStartDt);
    dateRange(fbTripEndDt, u"Res Card Trip End Date"_s, deFromTripEndDt, deToTripEndDt);
    // The record number follows the name in brackets, as in "Name [12]", which tells agents of the
    // same name apart.
    summarize(fbAgent, u"Res Card Agent"_s, cbAgent.text + u" ["_s + QString::number(cbAgent.recordNo) + u']');
    if (cbStatus.SomethingChecked())
        add(u"Res Card Status"_s + u' ' + cbStatus.SlashText());
    summarize(fbResCycle, u"Reservation Cycle"_s, cbResCycle.Text());
    summarize(fbSource, u"Res Card Marketing Source"_s, cbSource.Text());
    summarize(fbTripName, u"Trip Name"_s, edTripName.text);
    summarize(fbTripLocator, u"Res Card Locator Number"_s, edTripLocator.text);
    summarize(fbGroup, u"Res Card Group"_s, cbGroup.Text());
    // There is no operator to ask for the region: several picks are alternatives, which is why the
    // wording is fixed to "Is Equal to Any".
    if (!cbRegion.Text().isEmpty())
        add(u"Res Card Region"_s + u' ' + u"Is Equal to Any"_s + u' ' + cbRegion.Text());
    summarize(fbRegionOfTrip, u"Res Card Destination"_s, cbRegionOfTrip.Text());
    static const QString activityTexts[] = {u"Has Activities"_s,     u"Not have Activities"_s,
                                            u"Has open Reminders"_s, u"Not have open Reminders"_s,
                                            u"Has closed Reminders"_s, u"Not have closed Reminders"_s};
    // The choice counts from 1 and the array from 0, so choice 3 gives "Has open Reminders". The
    // order has to stay that of the conditions in addActivities.
    if (cbCheckActivities.value >= 1 && cbCheckActivities.value <= 6)
        add(activityTexts[cbCheckActivities.value - 1]);
    moreFields(ResCardMoreFieldItems, resCardsCaption);
    // Without a branch criterion the res card manager still limits the cards to the permitted
    // branches. That limit is shown as well: a list of 3 and 5 appears as "<3,5>". The conditions
    // mirror the ones in addBranch.
    if (fbResBranch.IsSet())
        add(fbResBranch.Summarize(branchCaption, cbResBranch.text));
    else if (hasBranchList() && managerType() == omtResCard && CheckIncludeResCard(false, false, false, false))
        add(TabBufferFuncs::EqualToSummaryNoQuotes(branchCaption, u'<' + BranchesAllowed->join(u',') + u'>'));
    summarize(fbResCardPassName, u"Res Card Traveler Name"_s, edResCardPassName.text);
    amount(fbResCardFare, u"Res Card"_s + u' ' + u"Confirmed Total Fare"_s, edResCardFareFrom, edResCardFareTo);
    amount(fbResCardComm, u"Res Card"_s + u' ' + u"Confirmed Total Commission"_s, edResCardCommFrom,
           edResCardCommTo);
    textRange(fbResCardNo, u"Res Card Record Number"_s, neResCardNoFrom.text, neResCardNoTo.text);
    if (ccRsvnTravCats.SomethingChecked())
        add(u"Reservation Travel Category"_s + u' ' + ccRsvnTravCats.SlashText());
    if (vlVendor.recordNo > 0)
        add(u"Reservation Vendor"_s + u' ' + vlVendor.text + u" ["_s + QString::number(vlVendor.recordNo) + u']');
    summarize(fbVendorID, u"Reservation VendorID"_s, edVendorID.text);
    summarize(fbConfirmationNo, u"Reservation Confirmation Number"_s, edConfirmationNo.text);
    summarize(fbRecordLocator, u"Reservation Locator"_s, edRecordLocator.text);
    summarize(fbPromoID, u"PROMOID"_s, edPromoID.text);
    summarize(fbGroupID, u"Group ID"_s, edGroupID.text);
    summarize(fbRateCode, u"Rate Code"_s, edRateCode.text);
    summarize(fbSourceOfBooking, u"Reservation Booking Method"_s, cbSourceOfBooking.Text());
    summarize(fbHost, u"Host"_s, cbHost.Text());
    if (!cbConfStatus.Text().isEmpty())
        add(u"Booking Status"_s + u' ' + u"Is Equal to Any"_s + u' ' + cbConfStatus.Text());
    summarize(fbResStatus, u"Reservation Status"_s, ccResStatus.Text());
    textRange(fbResDuration, u"Reservation Duration"_s, edFromResDuration.text, edToResDuration.text);
    textRange(fbNoUnit, u"Reservation Number of Units"_s, edFromNoUnit.text, edToNoUnit.text);
    textRange(fbNoPax, u"Reservation Number of Travelers"_s, edFromNoPax.text, edToNoPax.text);
    if (!cbIndicator.Text().isEmpty())
        add(u"Dom/Int'l"_s + u' ' + u"Is Equal to Any"_s + u' ' + u'"' + cbIndicator.Text() + u'"');
    if (cbInvOutKSP.value == 1)
        add(u"Invoiced from outside of KS"_s);
    else if (cbInvOutKSP.value == 2)
        add(u"NOT Invoiced from outside of KS (Invoice from inside of KS)"_s);
    // The invoice date and number ranges are added to the end of the invoiced line and do not get
    // lines of their own.
    if (cbCheckBookings.value == 1 || cbCheckBookings.value == 2) {
        QString text = cbCheckBookings.value == 1 ? u"Reservation has been Invoiced"_s
                                                   : u"Reservation has NOT been Invoiced"_s;
        if (!deInvDateFrom.IsInitialState() || !deInvDateTo.IsInitialState())
            text += u' ' + TabBufferFuncs::RangeSummary({}, dateText(deInvDateFrom), dateText(deInvDateTo));
        // A number of zero is turned into a blank text, so it counts as not given. The range is
        // mentioned if at least one end remains.
        const QString numFrom = zeroBlank(neInvNumFrom);
        const QString numTo = zeroBlank(neInvNumTo);
        if (!numFrom.isEmpty() || !numTo.isEmpty())
            text += u' ' + TabBufferFuncs::RangeSummary({}, numFrom, numTo);
        add(text);
    }
    dateRange(fbResDate, u"Date Reserved"_s, deFromResDate, deToResDate);
    dateRange(fbDepDueDate, u"Deposit Due Date"_s, dpDepDueDateFrom, dpDepDueDateTo);
    dateRange(fbFinPayDate, u"Reservation Final Payment Due Date"_s, dpFinPayDateFrom, dpFinPayDateTo);
    // The three inventory criteria are listed only below "pulled from Inventory", the one choice
    // for which addInventory uses them.
    if (cbPulledFromInv.value == 1) {
        add(u"Reservation has been pulled from Inventory"_s);
        summarize(fbInventoryID, u"Inventory ID"_s, edInventoryID.text);
        summarize(fbInvenNo, u"Inventory Record #"_s, edInvenNo.Text());
        summarize(fbInvenDtlNo, u"Inventory Detail Record #"_s, edInvenDtlNo.Text());
    } else if (cbPulledFromInv.value == 2) {
        add(u"Reservation has not been pulled from Inventory"_s);
    }
    amount(fbResvFare, u"Reservation"_s + u' ' + u"Total Fare"_s, edResvFareFrom, edResvFareTo);
    amount(fbResvComm, u"Reservation"_s + u' ' + u"Total Commission"_s, edResvCommFrom, edResvCommTo);
    moreFields(ResMoreFieldItems, u"Reservation"_s);
    if (ccSPTravCats.SomethingChecked())
        add(u"Service Provider Travel Category"_s + u' ' + ccSPTravCats.SlashText());
    dateRange(fbSPStartDate, u"Service Provider Start Date"_s, dpSPStartDateFrom, dpSPStartDateTo);
    dateRange(fbSPEndDate, u"Service Provider End Date"_s, dpSPEndDateFrom, dpSPEndDateTo);
    summarize(fbDepartCityCode, u"Depart City Code"_s, edDepartCityCode.text);
    summarize(fbDepartCityName, u"Depart City Name"_s, edDepartCityName.text);
    summarize(fbArriveCityCode, u"Arrive City Code"_s, edArriveCityCode.text);
    summarize(fbArriveCityName, u"Arrive City Name"_s, edArriveCityName.text);
    summarize(fbSPCode, u"Air Code"_s, cbSPCode.Text());
    summarize(fbSPProvider, u"Service Provider"_s, cbSPProvider.text);
    summarize(fbSPCategory, u"Service Provider Category"_s, edSPCategory.text);
    summarize(fbSPDescription, u"Service Provider Description"_s, edSPDescription.text);
    summarize(fbSPDeck, u"Service Provider Deck"_s, edSPDeck.text);
    summarize(fbSPCabinRoom, u"Service Provider Cabin/Room"_s, edSPCabinRoom.text);
    summarize(fbSPDining, u"Service Provider Dining"_s, edSPDining.text);
    if (cbSPSmoking.value == 1)
        add(u"Smoking"_s);
    else if (cbSPSmoking.value == 2)
        add(u"Non-Smoking"_s);
    amount(fbServFare, u"Service Provider"_s + u' ' + u"Total Fare"_s, edServFareFrom, edServFareTo);
    amount(fbServComm, u"Service Provider"_s + u' ' + u"Total Commission"_s, edServCommFrom, edServCommTo);
}

// ---- include decisions

bool TResCardTabBuffer2::CheckIncludeResCard(bool forceResCard, bool forceResDestination, bool,
                                             bool) const
{
    // The two unnamed flags, for the reservation and the provider, have no influence here. What
    // counts is a chosen filter type or a demand for the card or its destination.
    return forceResCard || forceResDestination || cbMainFilterType.value > 0;
}

bool TResCardTabBuffer2::CheckIncludeProvider(bool forceProvider) const
{
    // A city criterion answers before the filter type is looked at, as its condition cannot be
    // written without the provider and its segments.
    if (anyCityOp())
        return true;
    if (cbMainFilterType.value <= 0)
        return false;
    // A date or allocated amount outside its range (NOT Equal) still tests the provider's columns.
    return forceProvider || fbSPStartDate.IsSet() || fbSPEndDate.IsSet() || fbSPCode.IsSet()
        || fbSPProvider.IsSet() || fbSPCategory.IsSet() || fbSPDescription.IsSet() || fbSPDeck.IsSet()
        || fbSPCabinRoom.IsSet() || fbSPDining.IsSet() || ccSPTravCats.SomethingChecked() || cbSPSmoking.value > 0
        || fbServFare.IsSet() || fbServComm.IsSet();
}

bool TResCardTabBuffer2::CheckIncludeReservation(bool forceReservation, bool forceProvider) const
{
    // More-field criteria of the reservation bring it in whatever the filter type says, because
    // their joins refer to the reservation's row.
    if (!ResMoreFieldItems.IsInitialState())
        return true;
    if (cbMainFilterType.value <= 0)
        return false;
    // Besides its own criteria the reservation is needed whenever the provider is, since the
    // provider is linked by the reservation's number. "NOT invoiced" (2) is left out on purpose of
    // its form: addInvoiced answers it with a sub-select that reads the reservations by itself.
    return forceReservation || fbConfirmationNo.IsSet() || fbRecordLocator.IsSet() || fbPromoID.IsSet()
        || fbGroupID.IsSet() || fbRateCode.IsSet() || fbSourceOfBooking.IsSet() || fbHost.IsSet()
        || !cbConfStatus.Text().isEmpty() || fbResDate.IsSet() || fbDepDueDate.IsSet() || fbFinPayDate.IsSet()
        || fbResDuration.IsSet() || fbNoUnit.IsSet() || fbNoPax.IsSet() || fbResvFare.IsSet() || fbResvComm.IsSet()
        || !cbIndicator.Text().isEmpty() || cbInvOutKSP.value > 0 || ccRsvnTravCats.SomethingChecked()
        || vlVendor.recordNo > 0 || fbVendorID.IsSet() || fbResStatus.IsSet()
        || (cbCheckBookings.value > 0 && cbCheckBookings.value != 2) || CheckIncludeProvider(forceProvider)
        || cbPulledFromInv.value > 0 || fbInventoryID.IsSet() || fbInvenNo.IsSet() || fbInvenDtlNo.IsSet();
}

// ---- joins

void TResCardTabBuffer2::addResCardMoreFieldJoins(TKSPlusSQLGenerator &g, const ResCardAliases &a,
                                                  const QString &forced, bool subSelect) const
{
    // Gives each used row a join of its own, because the more-field values lie in separate
    // records. The alias carries the row index and the category number is one higher: row 2
    // becomes RCMF2 with category 3. addMoreFieldCriteria numbers its aliases in the same way, so
    // both have to change together.
    const QSet<int> forcedSet = forcedRows(forced);
    const auto &rows = ResCardMoreFieldItems.rows;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // A forced row is joined even without a criterion, for a caller that needs the field's
        // value itself.
        const bool isForced = forcedSet.contains(int(i));
        if (!ResCardMoreFieldItems.RowInUse(i) && !isForced)
            continue;
        const QString m = a.rcmf + QString::number(i);
        const QString n = QString::number(i + 1);
        const bool blank = rows.at(i).op == foIsBlank;
        // The branches write the same LEFT JOIN with the same two conditions and differ in SQL
        // remarks, order and spacing. The +0 makes the category column an expression, which keeps
        // an index on it from being used.
        if (!subSelect && (blank || isForced))
            g.From().AddItem(u"LEFT /*OUTER*/ JOIN /*EXCLUDE*/ RESCARDMOREFIELD %1 ON %1.RESCARDMOREFIELDCAT_LINKNO+0 =%2 "
                             u"AND %3.RESCARDNO=%1.RESCARD_LINKNO"_s.arg(m, n, a.rc));
        else if (!subSelect)
            g.From().AddItem(u"LEFT JOIN RESCARDMOREFIELD %1 ON %3.RESCARDNO=%1.RESCARD_LINKNO AND "
                             u"%1.RESCARDMOREFIELDCAT_LINKNO+0=%2"_s.arg(m, n, a.rc));
        else
            g.From().AddItem(u"LEFT JOIN RESCARDMOREFIELD %1 ON %1.RESCARDMOREFIELDCAT_LINKNO+0%4=%2 AND "
                             u"%3.RESCARDNO=%1.RESCARD_LINKNO"_s.arg(m, n, a.rc, blank ? u" "_s : QString()));
    }
}

void TResCardTabBuffer2::addReservationMoreFieldJoins(TKSPlusSQLGenerator &g, const ResCardAliases &a,
                                                      const QString &forced, bool subSelect) const
{
    // Follows addResCardMoreFieldJoins, with two differences: the link is the reservation's
    // number, and a forced row gets the plain spelling of the join unless its operator is a blank
    // test.
    const QSet<int> forcedSet = forcedRows(forced);
    const auto &rows = ResMoreFieldItems.rows;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const bool isForced = forcedSet.contains(int(i));
        if (!ResMoreFieldItems.RowInUse(i) && !isForced)
            continue;
        const QString m = a.rvmf + QString::number(i);
        const QString n = QString::number(i + 1);
        const bool blank = rows.at(i).op == foIsBlank;
        if (!subSelect && blank)
            g.From().AddItem(u"LEFT /*OUTER*/ JOIN /*EXCLUDE*/ RESCARDMOREFIELD %1 ON %1.RESCARDMOREFIELDCAT_LINKNO+0 =%2 "
                             u"AND %3.RESERVATIONNO=%1.RESERVATION_LINKNO"_s.arg(m, n, a.rv));
        else if (!subSelect)
            g.From().AddItem(u"LEFT JOIN RESCARDMOREFIELD %1 ON %3.RESERVATIONNO=%1.RESERVATION_LINKNO AND "
                             u"%1.RESCARDMOREFIELDCAT_LINKNO+0=%2"_s.arg(m, n, a.rv));
        else
            g.From().AddItem(u"LEFT JOIN RESCARDMOREFIELD %1 ON %1.RESCARDMOREFIELDCAT_LINKNO+0%4=%2 AND "
                             u"%3.RESERVATIONNO=%1.RESERVATION_LINKNO"_s.arg(m, n, a.rv, blank ? u" "_s : QString()));
    }
}

// An inventory item can hang on the reservation itself or on one of its passengers. Both ways are
// joined, with the suffix 1 for the reservation's instance and 2 for the passenger's, and
// addInventory then accepts a match on either.
void TResCardTabBuffer2::addInventoryJoins(TKSPlusSQLGenerator &g, const ResCardAliases &a, bool subSelect) const
{
    const bool pulledChoice = cbPulledFromInv.value == 1 || cbPulledFromInv.value == 2;
    const QString head = u"LEFT /*OUTER*/ JOIN /*EXCLUDE/FORCE*/ "_s;
    if (pulledChoice)
        g.From().AddItem(head + u"RESRVTNPASSENGERS %1 ON %1.RESERVATION_LINKNO=%2.RESERVATIONNO"_s.arg(a.rvp, a.rv));
    if (cbPulledFromInv.value == 1) {
        const QString iyi1 = a.iyi + u'1';
        const QString iyi2 = a.iyi + u'2';
        // The instances are needed only for a criterion on the inventory's data. Whether something
        // was pulled at all can be seen from the link columns of the reservation and the
        // passenger.
        if (fbInventoryID.IsSet() || fbInvenNo.IsSet() || fbInvenDtlNo.IsSet()) {
            g.From().AddItem(head + u"INVENTORYINSTANCE %1 ON %2.INVENTORYINSTANCE_LINKNO=%1.INVENTORYINSTANCENO"_s
                                        .arg(iyi1, a.rv));
            g.From().AddItem(head + u"INVENTORYINSTANCE %1 ON %2.INVENTORYINSTANCE_LINKNO=%1.INVENTORYINSTANCENO"_s
                                        .arg(iyi2, a.rvp));
        }
        // The joins go just as deep as the criteria ask. A detail number is already found on the
        // instance, the inventory number needs the detail, and the inventory ID needs the detail
        // and the inventory behind it.
        if (fbInvenNo.IsSet() || fbInventoryID.IsSet())
            g.From().AddItem(head + u"INVENTORYDETAIL %3 ON (%1.INVENTORYDETAIL_LINKNO=%3.INVENTORYDETAILNO OR "
                                    u"%2.INVENTORYDETAIL_LINKNO=%3.INVENTORYDETAILNO)"_s.arg(iyi1, iyi2, a.iyd));
        if (fbInventoryID.IsSet())
            g.From().AddItem(head + u"INVENTORY %1 ON %2.INVENTORY_LINKNO=%1.INVENTORYNO"_s.arg(a.iy, a.iyd));
    }
    // The passenger join repeats a reservation for each passenger, so three passengers would give
    // three equal rows without DISTINCT. The sub-select takes a MIN, which repeated rows do not
    // change.
    if (pulledChoice && !subSelect)
        g.UseSelectDistinct = true;
}

// Adds the tables as joins of the main statement. Their order follows the links: card, then
// reservation, then provider, then segment, as each ON condition names an alias that must already
// have been introduced.
void TResCardTabBuffer2::BuildFromJoin1(TKSPlusSQLGenerator &g, const ResCardAliases &a,
                                        const ResCardJoinNeeds &needs) const
{
    // With nothing demanded, no filter type chosen and a tab that can be left out, the statement
    // stays as it is.
    if (!needs.resCard && !needs.resDestination && !needs.reservation && !needs.provider
        && cbMainFilterType.value <= 0 && !AlwaysInclude())
        return;
    if (CheckIncludeResCard(needs.resCard, needs.resDestination, needs.reservation, needs.provider)
        || AlwaysInclude()) {
        // The first table of a FROM has no ON condition. If the card is that table, its link to
        // the profile goes into the WHERE clause, and the profile itself has to be supplied by the
        // statement around it.
        if (g.From().Count() == 0) {
            g.From().AddItem(u"RESCARD "_s + a.rc);
            g.Where().AddItem(a.p + u".PROFILENO="_s + a.rc + u".PROFILE_LINKNO"_s);
        } else {
            g.From().AddItem(u"LEFT JOIN RESCARD %1 ON %2.PROFILENO=%1.PROFILE_LINKNO"_s.arg(a.rc, a.p));
        }
    }
    // "Is blank" brings in the destination by a spelling of its own; the other operators, or a
    // caller that wants the column, use the plain LEFT JOIN.
    if (fbRegionOfTrip.op == foIsBlank)
        g.From().AddItem(u"LEFT /*OUTER*/ JOIN /*EXCLUDE/FORCE*/ RESCARDDESTINATION %1 ON %2.RESCARDNO=%1.RESCARD_LINKNO"_s
                             .arg(a.rdst, a.rc));
    else if (needs.resDestination || fbRegionOfTrip.IsSet())
        g.From().AddItem(u"LEFT JOIN RESCARDDESTINATION %1 ON %2.RESCARDNO=%1.RESCARD_LINKNO"_s.arg(a.rdst, a.rc));
    if (fbResCardPassName.IsSet()) {
        // For these operators the join text carries the outer remark. The list is separate from
        // the similar one in buildWhere, which decides whether a traveler row must exist, and the
        // two are not equal.
        static const QList<TFieldOperation> outerOps{foLessEqual, foGreaterEqual, foLess,        foGreater, foNotEqual,
                                                     foIsBlank,   foNotContains,  foNotInAny, foNotInRange};
        const QString head = outerOps.contains(fbResCardPassName.op) ? u"LEFT /*OUTER*/ JOIN /*EXCLUDE*/ "_s
                                                                     : u"LEFT JOIN "_s;
        g.From().AddItem(head + u"RESCARDPASSENGERS %1 ON %2.RESCARDNO=%1.RESCARD_LINKNO"_s.arg(a.rcp, a.rc));
        // A card has one row per traveler here, so two matching travelers would list the card
        // twice without DISTINCT.
        g.UseSelectDistinct = true;
    }
    if (CheckIncludeReservation(needs.reservation, needs.provider)) {
        const bool pulledChoice = cbPulledFromInv.value == 1 || cbPulledFromInv.value == 2;
        g.From().AddItem((pulledChoice ? u"LEFT /*OUTER*/ JOIN /*EXCLUDE/FORCE*/ "_s : u"LEFT JOIN "_s)
                         + u"RESCARDRESERVATION %1 ON %2.RESCARDNO=%1.RESCARD_LINKNO"_s.arg(a.rv, a.rc));
        if (!cbConfStatus.Text().isEmpty())
            g.From().AddItem(u"LEFT JOIN RESCONFSTATUS RCNF ON RCNF.RESCONFSTATUSNO=%1.RESCONFSTATUS_LINKNO"_s.arg(a.rv));
        // The vendor's profile can be joined twice: as RV_V for the vendor ID criterion and as
        // RV_R for a caller that wants the vendor's columns. The separate aliases let both stand
        // in one statement.
        if (fbVendorID.IsSet())
            g.From().AddItem(u"LEFT JOIN PROFILE %1_V ON %1_V.PROFILENO=%1.VENDOR_LINKNO"_s.arg(a.rv));
        if (needs.incVendor)
            g.From().AddItem(u"LEFT JOIN PROFILE %1_R ON %1_R.PROFILENO=%1.VENDOR_LINKNO"_s.arg(a.rv));
        if (needs.incTravCat)
            g.From().AddItem(u"LEFT JOIN TRAVELCATEGORY TCAT_R ON %1.TRAVELCATEGORY_LINKNO=TCAT_R.TRAVELCATEGORYNO"_s
                                 .arg(a.rv));
    }
    if (CheckIncludeProvider(needs.provider)) {
        g.From().AddItem(u"LEFT JOIN RESCARDPROVIDER %1 ON %2.RESERVATIONNO=%1.RESERVATION_LINKNO"_s.arg(a.rp, a.rv));
        if (needs.incProTravCat)
            g.From().AddItem(u"LEFT JOIN TRAVELCATEGORY TCAT_P ON %1.TRAVELCATEGORY_LINKNO=TCAT_P.TRAVELCATEGORYNO"_s
                                 .arg(a.rp));
        if (anyCityOp())
            g.From().AddItem(u"LEFT JOIN RESCARDSEGMENT %1 ON %2.PROVIDERNO=%1.PROVIDER_LINKNO"_s.arg(a.rsg, a.rp));
    }
    // These come last because their conditions refer to the card and reservation aliases joined
    // above.
    addResCardMoreFieldJoins(g, a, needs.rcMoreFieldIncludes, false);
    addInventoryJoins(g, a, false);
    addReservationMoreFieldJoins(g, a, needs.resMoreFieldIncludes, false);
}

// Places the criteria in the ON condition and not in the WHERE clause. A profile without a
// matching card therefore keeps its row, with the card's columns NULL, where a WHERE condition
// would remove it.
void TResCardTabBuffer2::BuildFromJoin3Partial(TKSPlusSQLGenerator &g, const ResCardAliases &a,
                                               const ResCardJoinNeeds &needs) const
{
    if (!CheckIncludeResCard(needs.resCard, needs.resDestination, needs.reservation, needs.provider))
        return;
    // The criteria are collected in a scratch generator and its WHERE items are appended one by
    // one. With nothing but the status Active checked, the condition goes on with RC.RESCARDNO+0>0
    // and RC.STATUS+0=0. The true argument makes the activity criterion use its EXISTS form.
    TKSPlusSQLGenerator t;
    QString extra;
    // Only the WHERE items reach the join condition, so every criterion takes a form
    // that needs no join of its own.
    if (buildWhere(t, a, true))
        for (int i = 0; i < t.Where().Count(); ++i)
            extra += u" AND "_s + t.Where().ProcessItem(i);
    const QString head = HasExcludeFilters() ? u"LEFT /*OUTER*/ JOIN /*EXCLUDE*/ RESCARD "_s : u"LEFT JOIN RESCARD "_s;
    g.From().AddItem(head + a.rc + u" ON "_s + a.p + u".PROFILENO="_s + a.rc + u".PROFILE_LINKNO"_s + extra);
}

// Joins at most one card to a profile: the lowest-numbered one that meets the criteria. If cards
// 12 and 30 both match, the profile gets card 12, and its row is not multiplied by further cards.
void TResCardTabBuffer2::BuildFromJoin3a(TKSPlusSQLGenerator &g, const ResCardAliases &a,
                                         const ResCardJoinNeeds &needs) const
{
    if (!CheckIncludeResCard(needs.resCard, needs.resDestination, needs.reservation, needs.provider))
        return;
    // Criteria that read just the card's own row can stand in the ON condition, which
    // BuildFromJoin3Partial handles. As soon as another table is involved the sub-select is
    // needed.
    const bool needsSubSelect = CheckIncludeProvider(needs.provider)
        || CheckIncludeReservation(needs.reservation, needs.provider) || !ResCardMoreFieldItems.IsInitialState()
        || fbResCardPassName.IsSet() || fbResCardFare.IsSet() || fbResCardComm.IsSet() || fbRegionOfTrip.IsSet();
    if (!needsSubSelect) {
        BuildFromJoin3Partial(g, a, needs);
        return;
    }
    // The sub-select gets its own aliases, as the outer statement already uses RC and the others.
    // The profile alias stays the same, which ties the sub-select to the outer row being joined.
    const ResCardAliases z = a.Prefixed(u"z1_"_s);
    TKSPlusSQLGenerator t;
    t.Select().Add(u"MIN("_s + z.rc + u".RESCARDNO)+0"_s);
    t.From().AddItem(u"RESCARD "_s + z.rc);
    t.Where().AddItem(z.rc + u".PROFILE_LINKNO="_s + a.p + u".PROFILENO"_s);
    if (amountCriterionOn()) {
        // One level further down a third set of aliases is needed, z_RC and z_RV, because this
        // select is placed inside the one that uses z1_RC.
        const QString zRc = u"z_"_s + a.rc;
        const QString s = amountSubSelect(zRc, u"z_"_s + a.rv, zRc + u".PROFILE_LINKNO="_s + a.p + u".PROFILENO"_s);
        t.Where().AddItem(z.rc + u".RESCARDNO IN ("_s + s + u')');
    }
    if (fbResCardPassName.IsSet()) {
        t.From().AddItem(u"LEFT JOIN RESCARDPASSENGERS %1 ON %2.RESCARDNO=%1.RESCARD_LINKNO"_s.arg(z.rcp, z.rc));
        t.UseSelectDistinct = true;
    }
    if (fbRegionOfTrip.op == foIsBlank)
        t.From().AddItem(u"LEFT /*OUTER*/ JOIN /*EXCLUDE/FORCE*/ RESCARDDESTINATION %1 ON %2.RESCARDNO=%1.RESCARD_LINKNO"_s
                             .arg(z.rdst, z.rc));
    else if (needs.resDestination || fbRegionOfTrip.IsSet())
        t.From().AddItem(u"LEFT JOIN RESCARDDESTINATION %1 ON %2.RESCARDNO=%1.RESCARD_LINKNO"_s.arg(z.rdst, z.rc));
    // Plain JOINs are used here where the main statement has LEFT JOINs: a card without a
    // reservation cannot be the one sought when a reservation criterion is set, and no profile row
    // can be lost inside the sub-select.
    if (CheckIncludeReservation(needs.reservation, needs.provider)) {
        t.From().AddItem(u"JOIN RESCARDRESERVATION %1 ON %2.RESCARDNO=%1.RESCARD_LINKNO"_s.arg(z.rv, z.rc));
        if (!cbConfStatus.Text().isEmpty())
            t.From().AddItem(u"LEFT JOIN RESCONFSTATUS RCNF ON RCNF.RESCONFSTATUSNO=%1.RESCONFSTATUS_LINKNO"_s.arg(z.rv));
        // The vendor ID criterion reads the vendor's profile row.
        if (fbVendorID.IsSet())
            t.From().AddItem(u"LEFT JOIN PROFILE %1_V ON %1_V.PROFILENO=%1.VENDOR_LINKNO"_s.arg(z.rv));
    }
    if (CheckIncludeProvider(needs.provider)) {
        t.From().AddItem(u"JOIN RESCARDPROVIDER %1 ON %2.RESERVATIONNO=%1.RESERVATION_LINKNO"_s.arg(z.rp, z.rv));
        if (anyCityOp())
            t.From().AddItem(u"JOIN RESCARDSEGMENT %1 ON %2.PROVIDERNO=%1.PROVIDER_LINKNO"_s.arg(z.rsg, z.rp));
    }
    // The same helpers serve both kinds of statement; the true argument selects the sub-select's
    // spelling and leaves out the DISTINCT for inventory.
    addResCardMoreFieldJoins(t, z, needs.rcMoreFieldIncludes, true);
    addInventoryJoins(t, z, true);
    addReservationMoreFieldJoins(t, z, needs.resMoreFieldIncludes, true);
    // Has to follow the joins and come before the text is taken: it can still add joins for
    // activities and bookings, which refer to the aliases introduced above.
    buildWhere(t, z, false);
    const QString s2 = flattened(t);
    const QString head = HasExcludeFilters() ? u"LEFT /*OUTER*/ JOIN /*EXCLUDE*/ RESCARD "_s : u"LEFT JOIN RESCARD "_s;
    g.From().AddItem(head + a.rc + u" ON "_s + a.p + u".PROFILENO="_s + a.rc + u".PROFILE_LINKNO AND "_s + a.rc
                     + u".RESCARDNO=("_s + s2 + u')');
}

// ---- WHERE criteria

bool TResCardTabBuffer2::amountCriterionOn() const
{
    return fbResCardFare.IsSet() || fbResCardComm.IsSet();
}

// Builds the test on a card's summed amounts. The bounds are already in hundredths like the
// columns, so nothing is scaled: 10000 to 25000 gives SUM(...) BETWEEN 10000 AND 25000, and Not
// Equal wraps this in NOT.
QString TResCardTabBuffer2::amountHaving(const QString &zRc, const QString &zRv) const
{
    Q_UNUSED(zRc);
    const auto test = [](const TabValues::Op &op, const QString &f, const TabValues::Number &fromValue,
                         const TabValues::Number &toValue) {
        const QString from = SQLFuncs::IntLiteral(roundedOf(fromValue));
        const QString to = SQLFuncs::IntLiteral(roundedOf(toValue));
        const bool hasFrom = roundedOf(fromValue) != 0;
        const bool hasTo = roundedOf(toValue) != 0;
        // NOT Equal is the range's complement, as its summary words it.
        if (op.op == foNotEqual) {
            // With a single bound the complement is the other side without the bound itself: not
            // "10000 and up" is below 10000.
            if (hasFrom && hasTo)
                return u"NOT ("_s + f + u" BETWEEN "_s + from + u" AND "_s + to + u')';
            if (hasFrom)
                return f + u'<' + from;
            if (hasTo)
                return f + u'>' + to;
            return f + u"<>0"_s;
        }
        if (hasFrom && hasTo)
            return f + u" BETWEEN "_s + from + u" AND "_s + to;
        if (hasFrom)
            return f + u">="_s + from;
        if (hasTo)
            return f + u"<="_s + to;
        // With no bound the test looks for a total of nothing. NULL is included because SUM over
        // nothing but NULL amounts gives NULL and not 0.
        return u'(' + f + u" IS NULL OR "_s + f + u"=0)"_s;
    };
    QStringList tests;
    if (fbResCardFare.IsSet())
        tests << test(fbResCardFare, u"SUM("_s + zRv + u".CALCTOTALFARE)"_s, edResCardFareFrom, edResCardFareTo);
    if (fbResCardComm.IsSet())
        tests << test(fbResCardComm, u"SUM("_s + zRv + u".CALCTOTALCOMM)"_s, edResCardCommFrom, edResCardCommTo);
    // If fare and commission are both restricted, the same card has to meet both.
    return tests.join(u" AND "_s);
}

// Selects the numbers of the cards whose totals pass the test. The link condition comes from the
// caller and limits the search to the cards of one profile of the statement around it.
QString TResCardTabBuffer2::amountSubSelect(const QString &zRc, const QString &zRv, const QString &link) const
{
    TKSPlusSQLGenerator s;
    s.Select().Add(zRc + u".RESCARDNO"_s);
    s.From().Add(u"RESCARD "_s + zRc);
    s.From().Add(u"LEFT JOIN RESCARDRESERVATION %1 ON %1.RESCARD_LINKNO=%2.RESCARDNO"_s.arg(zRv, zRc));
    // Booking status 2: the confirmed reservations.
    s.Where().Add(zRv + u".RESCONFSTATUS_LINKNO=2"_s);
    s.Where().Add(link);
    // One group per card makes the SUM a total of that card. The status condition is applied
    // before grouping, so other reservations add nothing, and a card without a confirmed one forms
    // no group.
    s.GroupBy().Add(zRc + u".RESCARDNO"_s);
    s.Having().Add(amountHaving(zRc, zRv));
    return flattened(s);
}

// The aliases get a leading z, which keeps them apart from those of the statement that receives
// the condition.
void TResCardTabBuffer2::addAmountCriterion(TKSPlusSQLGenerator &g, const ResCardAliases &a) const
{
    const QString zRc = u"z"_s + a.rc;
    const QString s = amountSubSelect(zRc, u"z"_s + a.rv, zRc + u".PROFILE_LINKNO="_s + a.p + u".PROFILENO"_s);
    // In the profile manager it is enough that the profile has some card with such totals, hence
    // EXISTS. Elsewhere the condition must hold for the very card of the row, hence the comparison
    // by card number.
    if (g.OriginalManagerType == omtProfile)
        g.Where().AddItem(u"EXISTS ("_s + s + u')');
    else
        g.Where().AddItem(a.rc + u".RESCARDNO IN  ("_s + s + u')');
}

// Outside the res card manager the branch is an ordinary criterion. Inside it the permitted
// branches count as well: they limit which branch may be asked for, and they stand in as the
// criterion when none is set.
void TResCardTabBuffer2::addBranch(TKSPlusSQLGenerator &g, const ResCardAliases &a) const
{
    const QString field = a.rc + u".BRANCH_LINKNO"_s;
    if (managerType() != omtResCard) {
        if (fbResBranch.IsSet())
            g.Where().BuildExpInt(fbResBranch.op, field, cbResBranch.recordNo, true);
        return;
    }
    if (cbResBranch.recordNo != -1 && hasBranchList()) {
        // The chosen number is compared as text with each permitted line, trimmed of blanks. With
        // 3 and 5 permitted, asking for 4 raises the error and no statement is built.
        bool allowed = false;
        for (const QString &line : *BranchesAllowed)
            allowed = allowed || line.trimmed() == QString::number(cbResBranch.recordNo);
        if (!allowed)
            throw Exception(AccessDeniedToBranch + QString::number(cbResBranch.recordNo));
    }
    // A chosen branch has passed the check above, so it is used by itself; without one the whole
    // permitted list becomes the condition.
    if (fbResBranch.IsSet())
        g.Where().BuildExpInt(fbResBranch.op, field, cbResBranch.recordNo, true);
    else if (hasBranchList() && CheckIncludeResCard(false, false, false, false))
        g.Where().FieldIn(field, BranchesAllowed->join(u','), true);
}

// Combines two things: the agent the user asked for and, for a login limited to its own res cards,
// the agents it may see. The limit is written even when no agent criterion is set.
void TResCardTabBuffer2::addAgent(TKSPlusSQLGenerator &g, const ResCardAliases &a) const
{
    const QString field = a.rc + u".CREATEAGENT_LINKNO"_s;
    const bool ownOnly = ownResCardsOnly();
    if (!fbAgent.IsSet()) {
        if (ownOnly)
            g.Where().FieldIn(field, agentsAllowed(), true);
        return;
    }
    if (!ownOnly) {
        g.Where().BuildExpInt(fbAgent.op, field, cbAgent.recordNo, true);
        return;
    }
    // Under the limit the agent test and the permitted agents go into one WHERE item joined by
    // AND. Asking for agent 12 therefore finds cards only if 12 is among the permitted agents as
    // well.
    QString test;
    switch (fbAgent.op) {
    case foEqual: test = u" ="_s + SQLFuncs::IntLiteral(cbAgent.recordNo); break;
    case foNotEqual: test = u" <>"_s + SQLFuncs::IntLiteral(cbAgent.recordNo); break;
    case foIsBlank: test = u" IS NULL"_s; break;
    default: test = u" IS NOT NULL"_s; break;
    }
    // A scratch clause writes the agent list in the usual FieldIn form, and its first item is
    // taken out again as text. The real clause would have made it an item of its own.
    TWhereClause scratch;
    scratch.FieldIn(field, agentsAllowed(), true);
    g.Where().AddItem(field + test + u" AND "_s + scratch.Item(0));
}

// Hands over both the computed moments and the texts as entered. The from-date counts from the
// start of its day and the to-date up to the last hundredth of a second of its day, so a range
// from and to the same date covers that day.
void TResCardTabBuffer2::addDateRange(TWhereClause &w, const QString &field, const TabValues::Op &op,
                                      const TabValues::Date &from, const TabValues::Date &to) const
{
    w.BuildExpDateTimeRange(op.op, field, from.StartOfDay(), endOfToDay(to), from.text, to.text, op.IsSet(), 0);
}

// The position of a check box is its status code. Active and Cancelled give the list "0,2"; a
// single status is written as a comparison.
void TResCardTabBuffer2::addStatus(TWhereClause &w, const ResCardAliases &a) const
{
    QStringList codes;
    for (int i = 0; i < cbStatus.checked.size(); ++i)
        if (cbStatus.checked.at(i))
            codes << QString::number(i);
    if (codes.size() > 1) {
        w.FieldIn(a.rc + u".STATUS"_s, codes.join(u','), true);
    } else if (codes.size() == 1) {
        // A trip date criterion counts only with an operator that picks dates out; Not Equal and
        // Not In Any leave too much over to lead the search.
        const auto plain = [](const TabValues::Op &op) {
            return op.IsSet() && op.op != foNotEqual && op.op != foNotInAny;
        };
        // With both trip dates in play the status may use its index; otherwise the dates lead.
        const bool keepIndex = plain(fbTripEndDt) && plain(fbTripStartDt);
        w.AddItem(a.rc + (keepIndex ? u".STATUS="_s : u".STATUS+0="_s) + codes.first());
    }
}

// Turns the check boxes into category numbers by way of TravelCategoryIds: Insurance and Rail give
// IN (8,6), Car alone gives =3. With nothing checked no condition is written.
void TResCardTabBuffer2::addTravelCategory(TWhereClause &w, const TabValues::CheckList &list,
                                           const QString &column) const
{
    // With the complete list checked the numbers are not spelled out; the condition then asks only
    // that a category is present, which also leaves out rows without one.
    if (list.AllChecked()) {
        w.AddItem(column + u" IS NOT NULL"_s);
        return;
    }
    QStringList ids;
    for (int i = 0; i < list.checked.size() && i < TravelCategoryIds().size(); ++i)
        if (list.checked.at(i))
            ids << QString::number(TravelCategoryIds().at(i));
    if (ids.size() > 1)
        w.AddItem(column + u" IN ("_s + ids.join(u',') + u')');
    else if (ids.size() == 1)
        w.AddItem(column + u'=' + ids.first());
}

// Writes one condition per row that has an operator, on the alias that the join helpers gave to
// the same row index. A row whose join is missing would leave the statement with an unknown alias.
void TResCardTabBuffer2::addMoreFieldCriteria(TWhereClause &w, const TabValues::MoreFieldRows &rows,
                                              const QString &prefix) const
{
    for (qsizetype i = 0; i < rows.rows.size(); ++i) {
        const auto &row = rows.rows.at(i);
        if (row.op == foNoOp)
            continue;
        const QString m = prefix + QString::number(i) + u".FIELDVALUE"_s;
        // A field counts as blank if its record is missing, which the LEFT JOIN shows as NULL, or
        // if the record holds an empty text. The opposite test has to exclude both.
        if (row.op == foIsBlank)
            w.AddItem(u"(("_s + m + u" IS NULL) OR ("_s + m + u"=''))"_s);
        else if (row.op == foIsNotBlank)
            w.AddItem(u'(' + m + u" IS NOT NULL) AND ("_s + m + u"<>'')"_s);
        else
            w.BuildExpStr(row.op, m, row.text, true, true, true);
    }
}

// Tests the two ways an inventory item can be attached, by the reservation or by a passenger. It
// uses the aliases set up by addInventoryJoins.
void TResCardTabBuffer2::addInventory(TWhereClause &w, const ResCardAliases &a) const
{
    // "Not pulled" requires both links to be missing, so the two items are joined by AND, whereas
    // "pulled" needs only one link and uses OR.
    if (cbPulledFromInv.value == 2) {
        w.AddItem(a.rv + u".INVENTORYINSTANCE_LINKNO IS NULL"_s);
        w.AddItem(a.rvp + u".INVENTORYINSTANCE_LINKNO IS NULL"_s);
        return;
    }
    if (cbPulledFromInv.value != 1)
        return;
    if (fbInvenDtlNo.IsSet()) {
        QString t[2] = {a.rv + u".INVENTORYINSTANCE_LINKNO IS NOT NULL"_s,
                        a.rvp + u".INVENTORYINSTANCE_LINKNO IS NOT NULL"_s};
        // The detail number is tested once per way, k = 0 with instance alias IYI1 and k = 1 with
        // IYI2. Link and number stay together inside each half of the OR, so a link on one side
        // cannot be paired with a number from the other.
        for (int k = 0; k < 2; ++k) {
            const QString c = FieldOpSQLFuncs::IntRangeCriterionStr(
                fbInvenDtlNo.op, a.iyi + QString::number(k + 1) + u".INVENTORYDETAIL_LINKNO"_s, edInvenDtlNo.value, 0,
                edInvenDtlNo.Text(), edInvenDtlNo.Text(), true);
            if (!c.isEmpty())
                t[k] = u'(' + t[k] + u") AND ("_s + c + u')';
        }
        w.AddItem(u"(("_s + t[0] + u") OR ("_s + t[1] + u"))"_s);
    } else {
        w.AddItem(u'(' + a.rv + u".INVENTORYINSTANCE_LINKNO IS NOT NULL OR "_s + a.rvp
                  + u".INVENTORYINSTANCE_LINKNO IS NOT NULL)"_s);
    }
    // Inventory ID and number are tested on the shared joins behind both instances, so they need
    // no OR. They come in addition to the condition above.
    w.BuildExpStr(fbInventoryID.op, a.iy + u".INVENTORYID"_s, edInventoryID.text, fbInventoryID.IsSet(), false, true);
    w.BuildExpInt(fbInvenNo.op, a.iyd + u".INVENTORY_LINKNO"_s, edInvenNo.value, fbInvenNo.IsSet());
}

void TResCardTabBuffer2::addReservationNumber(TWhereClause &w, const ResCardAliases &a, const QString &column,
                                              const TabValues::Op &op, const TabValues::Number &from,
                                              const TabValues::Number &to, const QString &subTable,
                                              const QString &subColumn) const
{
    // A bound that rounds to zero counts as not given in the Not Equal forms below.
    const qint64 f = roundedOf(from);
    const qint64 t = roundedOf(to);
    // Not Equal is answered for the profile as a whole and not for the joined reservation. With a
    // duration of 7 to 10, a profile with reservations of 5 and 8 days is left out, although its
    // first one lies outside the range.
    if (op.op == foNotEqual) {
        // Profiles with any reservation inside the range are left out.
        QString cond;
        if (f != 0 && t != 0)
            cond = subColumn + u" BETWEEN "_s + SQLFuncs::IntLiteral(f) + u" AND "_s + SQLFuncs::IntLiteral(t);
        else if (f != 0)
            cond = subColumn + u">="_s + SQLFuncs::IntLiteral(f);
        else if (t != 0)
            cond = subColumn + u"<="_s + SQLFuncs::IntLiteral(t);
        else
            cond = subColumn + u" IS NULL"_s;
        w.AddItem(a.p + u".PROFILENO NOT IN (SELECT xR1.PROFILE_LINKNO FROM "_s + subTable + u" WHERE "_s + cond
                  + u')');
        return;
    }
    w.BuildExpIntRange(op.op, a.rv + u'.' + column, f, t, from.text, to.text, op.IsSet());
}

void TResCardTabBuffer2::addIndicator(TWhereClause &w, const ResCardAliases &a) const
{
    const QString text = cbIndicator.Text();
    static const struct
    {
        const char16_t *entry;
        const char16_t *code;
    } indicators[] = {{u"<none>", u"''"}, {u"Domestic", u"'D'"}, {u"International", u"'I'"},
                      {u"Transborder", u"'T'"}};
    QStringList codes;
    for (const auto &indicator : indicators)
        if (text.contains(QString::fromUtf16(indicator.entry)))
            codes << QString::fromUtf16(indicator.code);
    // If none of the known captions is found, no condition is written, since an empty IN () would
    // not be valid SQL.
    if (codes.isEmpty())
        return;
    const QString field = a.rv + u".INTER_LINKCODE"_s;
    if (text.contains(u"<none>"_s))
        w.AddItem(u'(' + field + u" IN ("_s + codes.join(u',') + u") OR "_s + field + u" IS NULL)"_s);
    else
        w.AddItem(field + u" IN ("_s + codes.join(u',') + u')');
}

// The six choices come in pairs, odd for "has" and even for "has not": 1 and 2 for activities, 3
// and 4 for open reminders, 5 and 6 for closed ones.
void TResCardTabBuffer2::addActivities(TKSPlusSQLGenerator &g, const ResCardAliases &a,
                                       bool activityExistsOnly) const
{
    const int item = cbCheckActivities.value;
    if (item < 1 || item > 6)
        return;
    const QString rca = a.rca;
    const QString activityExists = u"EXISTS (SELECT %1.ACTIVITYNO FROM ACTIVITY %1 WHERE %1.RESCARD_LINKNO=%2.RESCARDNO)"_s
                                       .arg(rca, a.rc);
    const auto reminderExists = [&](bool open) {
        // Type 0 marks the reminders. An open one has no completion date; a closed one has some
        // date, which the comparison with the earliest date expresses, as NULL fails it.
        return u"EXISTS (SELECT %1.ACTIVITYNO FROM ACTIVITY %1 LEFT JOIN ACTDATETIME RCADT ON RCADT.ACTIVITY_LINKNO=%1.ACTIVITYNO "
               u"WHERE %1.RESCARD_LINKNO=%2.RESCARDNO AND %1.ACTTYPE_LINKNO=0 AND "_s.arg(rca, a.rc)
            + (open ? u"RCADT.COMPLETIONDATE IS NULL)"_s : u"RCADT.COMPLETIONDATE>='1-JAN-0001')"_s);
    };
    // The sub-select form is needed where a join cannot serve: for the "has not" choices, for
    // statements with grouping, for the "does NOT have" type, and for BuildFromJoin3Partial, which
    // carries over WHERE items but no joins.
    if (g.WillHaveGroupByHavingClause || cbMainFilterType.value == 2 || item % 2 == 0 || activityExistsOnly) {
        const QString text[] = {activityExists,
                                u"NOT "_s + activityExists,
                                reminderExists(true),
                                u"NOT "_s + reminderExists(true),
                                reminderExists(false),
                                u"NOT "_s + reminderExists(false)};
        // Ordered like the choices, so choice 4 takes the fourth text, the negated test for open
        // reminders. The captions in AddCriteriaLines use the same order.
        g.Where().AddItem(text[item - 1]);
        return;
    }
    if (item == 1) {
        // The WHERE condition on the joined row removes the cards for which the LEFT JOIN found no
        // activity.
        g.From().AddItem(u"LEFT JOIN ACTIVITY %1 ON %1.RESCARD_LINKNO=%2.RESCARDNO"_s.arg(rca, a.rc));
        g.Where().AddItem(rca + u".RESCARD_LINKNO>0"_s);
        return;
    }
    g.From().AddItem(u"LEFT JOIN ACTIVITY %1 ON %1.RESCARD_LINKNO=%2.RESCARDNO AND %1.ACTTYPE_LINKNO=0"_s.arg(rca, a.rc));
    g.From().AddItem(u"LEFT JOIN ACTDATETIME RCADT ON RCADT.ACTIVITY_LINKNO=%1.ACTIVITYNO"_s.arg(rca));
    if (item == 3) {
        // Asking only for a missing completion date would also accept cards without a reminder,
        // because their joined columns are NULL too. The test on the record number demands that a
        // date record really exists.
        g.Where().AddItem(u"RCADT.ACTDATETIMENO+0>0"_s);
        g.Where().AddItem(u"RCADT.COMPLETIONDATE IS NULL"_s);
    } else {
        g.Where().AddItem(u"RCADT.COMPLETIONDATE>='1-JAN-0001'"_s);
    }
}

// Handles the invoiced choice. "Not invoiced" is a closed sub-select on the card, while "invoiced"
// adds joins to the statement and therefore needs the reservation alias in the FROM.
void TResCardTabBuffer2::addInvoiced(TKSPlusSQLGenerator &g, const ResCardAliases &a) const
{
    if (cbCheckBookings.value == 2) {
        // The card matches as soon as one of its reservations has no booking; its other
        // reservations may well be invoiced. A card without reservations does not match.
        g.Where().AddItem(u"EXISTS (SELECT xNoBkRes.RESERVATIONNO FROM RESCARDRESERVATION xNoBkRes WHERE NOT EXISTS "
                          u"(SELECT %1.BOOKINGNO FROM BOOKING %1 WHERE %1.RESERVATION_LINKNO=xNoBkRes.RESERVATIONNO) "
                          u"AND xNoBkRes.RESCARD_LINKNO=%2.RESCARDNO)"_s.arg(a.rvb, a.rc));
        return;
    }
    if (cbCheckBookings.value != 1)
        return;
    const QString rvb = a.rvb;
    g.From().AddItem(u"LEFT JOIN BOOKING %1 ON %1.RESERVATION_LINKNO=%2.RESERVATIONNO"_s.arg(rvb, a.rv));
    // The booking joins by LEFT JOIN, so these conditions turn "may have a booking" into "has
    // one". Bookings with the code 'V' for the client's or the vendor's payment do not count.
    g.Where().AddItem(rvb + u".BOOKINGNO+0>0"_s);
    g.Where().AddItem(rvb + u".RESERVATION_LINKNO>0"_s);
    g.Where().AddItem(rvb + u".CLIENTPAYSTATUS_LINKCODE<>'V'"_s);
    g.Where().AddItem(rvb + u".VENDORPAYSTATUS_LINKCODE<>'V'"_s);
    const bool dates = !deInvDateFrom.IsInitialState() || !deInvDateTo.IsInitialState();
    const bool numbers = !neInvNumFrom.IsInitialState() || !neInvNumTo.IsInitialState();
    if (!dates && !numbers)
        return;
    // The invoice table is joined only if a date or number range is given; without one the booking
    // is proof enough.
    g.From().AddItem(u"LEFT JOIN INVOICE %1 ON %2.INVOICE_LINKNO=%1.INVOICENO"_s.arg(a.rvi, rvb));
    if (dates)
        RangeCriteria::AddDateTimeRange(g.Where(), a.rvi + u".ISSUEDATE"_s, deInvDateFrom, deInvDateTo, false);
    if (numbers)
        RangeCriteria::AddWholeNumberRange(g.Where(), a.rvi + u".INVOICENUMBER"_s, neInvNumFrom, neInvNumTo);
}

// The public form lets the activity criterion add joins. Only BuildFromJoin3Partial asks for the
// other form.
bool TResCardTabBuffer2::BuildWhere(TKSPlusSQLGenerator &g, const ResCardAliases &a) const
{
    return buildWhere(g, a, false);
}

// Writes the conditions for the whole tab and answers whether the tab takes part; if not, the
// generator is left untouched. The items are joined by AND, and each names an alias that the join
// methods introduce under the matching condition, so a new criterion on another table also needs
// its entry in the CheckInclude methods.
bool TResCardTabBuffer2::buildWhere(TKSPlusSQLGenerator &g, const ResCardAliases &a, bool activityExistsOnly) const
{
    if (!takesPart())
        return false;
    TWhereClause &w = g.Where();
    // Passes on whether the operator is set, which lets the calls below go without a test. The
    // last argument says whether upper and lower case matter.
    const auto str = [&](const TabValues::Op &op, const QString &field, const QString &value, bool caseSensitive) {
        w.BuildExpStr(op.op, field, value, op.IsSet(), caseSensitive, true);
    };
    const auto dotted = [](const QString &alias, const char16_t *column) { return alias + u'.' + QString::fromUtf16(column); };

    if (amountCriterionOn())
        addAmountCriterion(g, a);
    // Without a number range there is still a test on the card's number. As the card may come from
    // a LEFT JOIN, it drops the rows in which no card was found.
    if (fbResCardNo.IsSet())
        w.BuildExpIntRange(fbResCardNo.op, a.rc + u".RESCARDNO"_s, roundedOf(neResCardNoFrom), roundedOf(neResCardNoTo),
                           zeroBlank(neResCardNoFrom), zeroBlank(neResCardNoTo), true);
    else
        w.AddItem(a.rc + u".RESCARDNO+0>0"_s);
    addBranch(g, a);
    if (fbResCreateDate.IsSet())
        addDateRange(w, a.rc + u".CREATEDATE"_s, fbResCreateDate, deFromResCreateDate, deToResCreateDate);
    // A scratch generator's trip dates keep off their index.
    const QString plus = g.OriginalManagerType == omtNone ? u"+0"_s : QString();
    if (fbTripStartDt.IsSet())
        addDateRange(w, a.rc + u".TRIPSTARTDATE"_s + plus, fbTripStartDt, deFromTripStartDt, deToTripStartDt);
    if (fbTripEndDt.IsSet())
        addDateRange(w, a.rc + u".TRIPENDDATE"_s + plus, fbTripEndDt, deFromTripEndDt, deToTripEndDt);
    // The picked group names are turned to upper case and compared without regard to case.
    w.BuildExpStr(fbGroup.op, a.rc + u".GROUPNAME"_s, cbGroup.Text().toUpper(), fbGroup.IsSet(), false, true);
    // Uses the record numbers of the picked regions, not their names, and treats them as
    // alternatives: two picks mean a card of one region or the other.
    if (!cbRegion.Text().isEmpty())
        w.BuildExpIntSeries(foInAny, a.rc + u".REGION_LINKNO"_s, recNoList(cbRegion), true);
    str(fbRegionOfTrip, dotted(a.rdst, u"DESTINATION"), cbRegionOfTrip.Text(), true);
    str(fbTripName, dotted(a.rc, u"TRIPTITLE"), edTripName.text, true);
    str(fbTripLocator, dotted(a.rc, u"TRIPLOCATOR"), edTripLocator.text, true);
    str(fbSource, dotted(a.rc, u"TRIPSOURCE"), cbSource.Text(), true);
    if (cbStatus.SomethingChecked())
        addStatus(w, a);
    addAgent(g, a);
    str(fbResCycle, dotted(a.rc, u"RESCYCLE"), cbResCycle.Text(), true);
    // The reservation is joined by LEFT JOIN, so this makes its presence a requirement. The false
    // arguments matter: if a caller joined the reservation merely to show its columns, cards
    // without one must stay in the result.
    if (cbMainFilterType.value > 0 && CheckIncludeReservation(false, false))
        w.AddItem(a.rv + u".RESERVATIONNO IS NOT NULL"_s);
    if (fbResCardPassName.IsSet()) {
        if (w.BuildExpStr(fbResCardPassName.op, a.rcp + u".PASSNAME"_s, edResCardPassName.text, true, true, true) >= 0)
            g.UseSelectDistinct = true;
        // These operators can also hold for a card without travelers, so no traveler row is
        // demanded for them. With the others a traveler must exist. Under the "does NOT have" type
        // the demand is dropped as well.
        static const QList<TFieldOperation> negated{foIsBlank, foNotEqual, foNotContains, foNotInAny, foNotInRange,
                                                    foLessEqual, foLess};
        if (cbMainFilterType.value != 2 && !negated.contains(fbResCardPassName.op)) {
            w.AddItem(a.rcp + u".RESCARDPASSENGERNO IS NOT NULL"_s);
            g.UseSelectDistinct = true;
        }
    }
    addMoreFieldCriteria(w, ResCardMoreFieldItems, a.rcmf);
    if (ccRsvnTravCats.SomethingChecked())
        addTravelCategory(w, ccRsvnTravCats, a.rv + u".TRAVELCATEGORY_LINKNO"_s);
    if (vlVendor.recordNo > 0)
        w.FieldEqualInt(a.rv + u".VENDOR_LINKNO"_s, vlVendor.recordNo, true);
    // Reads the vendor's own profile under the alias RV_V, which the join methods add when this
    // operator is set.
    str(fbVendorID, a.rv + u"_V.VENDORID"_s, edVendorID.text, false);
    if (fbResDate.IsSet())
        addDateRange(w, a.rv + u".RESDATE"_s, fbResDate, deFromResDate, deToResDate);
    if (fbDepDueDate.IsSet())
        addDateRange(w, a.rv + u".DEPOSITDUEDATE"_s, fbDepDueDate, dpDepDueDateFrom, dpDepDueDateTo);
    if (fbFinPayDate.IsSet())
        addDateRange(w, a.rv + u".FINALPYMNTDUEDATE"_s, fbFinPayDate, dpFinPayDateFrom, dpFinPayDateTo);
    // Adds nothing unless an inventory choice is made, so it needs no test here.
    addInventory(w, a);
    str(fbConfirmationNo, dotted(a.rv, u"CONFIRMATIONNUMBER"), edConfirmationNo.text, true);
    str(fbRecordLocator, dotted(a.rv, u"RECORDLOCATOR"), edRecordLocator.text, true);
    str(fbPromoID, dotted(a.rv, u"PROMOID"), edPromoID.text, false);
    str(fbGroupID, dotted(a.rv, u"GROUPID"), edGroupID.text, true);
    str(fbRateCode, dotted(a.rv, u"GROUPRATECODE"), edRateCode.text, true);
    str(fbSourceOfBooking, dotted(a.rv, u"SOURCEOFBOOKING"), cbSourceOfBooking.Text(), true);
    // The host is stored as a record number, so the blank tests become NULL tests and the rest
    // compare numbers. A picked number of -1 adds no criterion.
    if (fbHost.op == foIsBlank) {
        w.AddItem(a.rv + u".HOMEHOST_LINKNO IS NULL"_s);
    } else if (fbHost.op == foIsNotBlank) {
        w.AddItem(a.rv + u".HOMEHOST_LINKNO IS NOT NULL"_s);
    } else {
        const QString hosts = recNoList(cbHost);
        w.BuildExpInt(fbHost.op, a.rv + u".HOMEHOST_LINKNO"_s, hosts, fbHost.IsSet() && hosts != u"-1"_s);
    }
    // RCNF is a fixed alias without a prefix, also inside the sub-select of BuildFromJoin3a, which
    // joins the table under that same name.
    if (!cbConfStatus.Text().isEmpty())
        w.BuildExpStr(foInAny, u"RCNF.RESCONFSTATUS"_s, cbConfStatus.Text(), true, true, true);
    if (fbResStatus.IsSet())
        w.BuildExpStr(fbResStatus.op, a.rv + u".STATUS"_s, ccResStatus.Text(), true, true, true);
    if (cbInvOutKSP.value == 1 || cbInvOutKSP.value == 2)
        w.FieldEqualStr(a.rv + u".INVOICEOUTOFKSP"_s, cbInvOutKSP.value == 1 ? u"Y"_s : u"N"_s, true, false, true);
    addMoreFieldCriteria(w, ResMoreFieldItems, a.rvmf);
    // For Not Equal these three counts need a sub-select that leads from the reservation back to
    // its card and so to the profile. The x aliases keep it apart from the joined tables.
    const QString leftJoined = u"RESCARDRESERVATION xRR1 LEFT JOIN RESCARD xR1 ON xR1.RESCARDNO=xRR1.RESCARD_LINKNO"_s;
    if (fbResDuration.IsSet())
        addReservationNumber(w, a, u"DURATION"_s, fbResDuration, edFromResDuration, edToResDuration, leftJoined,
                             u"xRR1.DURATION"_s);
    if (fbNoUnit.IsSet())
        addReservationNumber(w, a, u"NOOFUNITS"_s, fbNoUnit, edFromNoUnit, edToNoUnit, leftJoined,
                             u"xRR1.NOOFUNITS"_s);
    if (fbNoPax.IsSet())
        addReservationNumber(w, a, u"NOOFPAX"_s, fbNoPax, edFromNoPax, edToNoPax,
                             u"RESCARDRESERVATION xRR1 JOIN RESCARD xR1 ON xR1.RESCARDNO=xRR1.RESCARD_LINKNO"_s,
                             u"xRR1.NOOFPAX"_s);
    if (!cbIndicator.Text().isEmpty())
        addIndicator(w, a);
    // Bounds go in as hundredths, just as the columns hold them, along with their texts, in which
    // a zero has become blank.
    const auto amountRange = [&](const TabValues::Op &op, const QString &field, const TabValues::Number &from,
                                 const TabValues::Number &to) {
        if (op.IsSet())
            w.AddItem(FieldOpSQLFuncs::IntRangeCriterionStr(op.op, field, roundedOf(from), roundedOf(to),
                                                            zeroBlank(from), zeroBlank(to), true));
    };
    // Tests each reservation's own totals. The card's fare and commission are sums over its
    // confirmed reservations and go through amountHaving, so both criteria may be set and mean
    // different things.
    amountRange(fbResvFare, a.rv + u".CALCTOTALFARE"_s, edResvFareFrom, edResvFareTo);
    amountRange(fbResvComm, a.rv + u".CALCTOTALCOMM"_s, edResvCommFrom, edResvCommTo);
    if (ccSPTravCats.SomethingChecked())
        addTravelCategory(w, ccSPTravCats, a.rp + u".TRAVELCATEGORY_LINKNO"_s);
    // The city criteria read the provider's segments, which the joins include as soon as one of
    // these operators is set, and they ignore case.
    str(fbDepartCityCode, dotted(a.rsg, u"STARTCITY"), edDepartCityCode.text, false);
    str(fbDepartCityName, dotted(a.rsg, u"STARTCITYNAME"), edDepartCityName.text, false);
    str(fbArriveCityCode, dotted(a.rsg, u"ENDCITY"), edArriveCityCode.text, false);
    str(fbArriveCityName, dotted(a.rsg, u"ENDCITYNAME"), edArriveCityName.text, false);
    if (fbSPStartDate.IsSet())
        addDateRange(w, a.rp + u".STARTDATE"_s, fbSPStartDate, dpSPStartDateFrom, dpSPStartDateTo);
    if (fbSPEndDate.IsSet())
        addDateRange(w, a.rp + u".ENDDATE"_s, fbSPEndDate, dpSPEndDateFrom, dpSPEndDateTo);
    str(fbSPCode, dotted(a.rp, u"SERVICEPROVIDERCODE"), cbSPCode.Text(), false);
    str(fbSPProvider, dotted(a.rp, u"SERVICEPROVIDERNAME"), cbSPProvider.text, true);
    str(fbSPCategory, dotted(a.rp, u"CATEGORY"), edSPCategory.text, true);
    str(fbSPDescription, dotted(a.rp, u"DESCRIPTION"), edSPDescription.text, true);
    str(fbSPDeck, dotted(a.rp, u"SHIPDECK"), edSPDeck.text, true);
    str(fbSPCabinRoom, dotted(a.rp, u"CABINROOM"), edSPCabinRoom.text, true);
    str(fbSPDining, dotted(a.rp, u"DINING"), edSPDining.text, true);
    if (cbSPSmoking.value == 1 || cbSPSmoking.value == 2)
        w.FieldEqualStr(a.rp + u".SMOKING"_s, cbSPSmoking.value == 1 ? u"T"_s : u"F"_s, true, false, true);
    // These two may append joins to the FROM as well as conditions, so the card and reservation
    // have to be in place already.
    addActivities(g, a, activityExistsOnly);
    addInvoiced(g, a);
    // The allocated totals honour their operator, as their summary states.
    const auto allocated = [&](const TabValues::Op &op, const QString &field, const TabValues::Number &from,
                               const TabValues::Number &to) {
        if (op.IsSet())
            w.BuildExpIntRange(op.op, field, roundedOf(from), roundedOf(to), zeroBlank(from), zeroBlank(to), true);
    };
    // The fare is not stored as one column: base and tax are added in SQL, so 10000 and 1500 are
    // compared as 11500, in hundredths.
    allocated(fbServFare, a.rp + u".BASE+"_s + a.rp + u".TAX"_s, edServFareFrom, edServFareTo);
    allocated(fbServComm, a.rp + u".COMMISSION"_s, edServCommFrom, edServCommTo);
    return true;
}
