/*
 * Holds the res card page of a filter: criteria for the card, its reservations and their service
 * providers. Each criterion is a typed value registered in m_values under a name and a numeric
 * tag, and mostly comes as an operator plus one or two operands. The same values are reset,
 * written to and read from a positional stream or tagged data set rows, turned into summary lines,
 * and consulted to decide which record levels a query must include. The main filter type steers
 * much of this: 0 means no res card filter, 1 means matching cards must exist, 2 means they must
 * not. Categories for the more-field rows have to be set before criteria are loaded, because
 * setting them resets the page.
 */
#include "features/rescards/model/rescardtabbuffer.h"

#include "features/query/model/managerquerybuffer.h"
#include "features/query/model/tabbufferfuncs.h"
#include "features/query/model/filerstream.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace {

using Ops = std::initializer_list<const TabValues::Op *>;
using Vals = std::initializer_list<const TabValues::Value *>;

// Used for the invoice number bounds in the summary, where an empty result means the bound is
// absent and the range text can be left out.
QString zeroBlank(const TabValues::Number &n)
{
    return TabValues::ZeroToBlank(n.text);
}

// Plain function wrapper, so that the date resolver can be handed to DateValueText as a callback.
QDate resolveDate(const QString &expression)
{
    return TabValues::Date::Resolve(expression);
}

QString dateText(const TabValues::Date &d)
{
    // Works from the stored text of the date rather than from a resolved day, and supplies
    // resolveDate for the case where the text is an expression that has to be turned into a day.
    return TabBufferFuncs::DateValueText(d.text, resolveDate);
}

QString shortestNumber(double value)
{
    // Format 'g' with 15 significant digits stays within what a double can represent reliably in
    // decimal, so binary rounding noise does not show. Trailing zeros are dropped and the default
    // locale supplies the separators: 1234.5 reads "1,234.5" under US English settings.
    return QLocale().toString(value, 'g', 15);
}

/// Caption, operator caption and, unless a blank test, the value in double quotes.
QString opSummaryText(TFieldOperation op, const QString &caption, const QString &value)
{
    const QString opCaption = FieldOpBoxes::FieldOpCaption(op);
    // Blank tests have no operand, so printing the value here would add an empty or stale pair of
    // quotes to the line.
    if (op == foIsBlank || op == foIsNotBlank)
        return caption + u' ' + opCaption;
    return caption + u' ' + opCaption + u" \""_s + value + u'"';
}

} // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. The ids do not ascend with position: index 4 holds 8 and index 9 holds 7, so an id
// cannot be worked out by adding one to an index.
const QList<int> &TResCardTabBuffer2::TravelCategoryIds()
{
    static const QList<int> ids{1, 2, 3, 4, 8, 10, 6, 5, 9, 7};
    return ids;
}

// Supplies the captions for both travel category check lists, the reservation one and the service
// provider one. There are ten entries, as many as in TravelCategoryIds(), so a change to the
// length or order here has to be weighed against that list too.
QStringList TResCardTabBuffer2::TravelCategoryItems()
{
    return {u"Air"_s,  u"Hotel"_s, u"Car"_s,  u"Cruise"_s,      u"Insurance"_s,
            u"Miscellaneous"_s, u"Rail"_s, u"Tour"_s, u"Service Fee"_s, u"Transportation"_s};
}

// The captions give cbStatus its entries, so their order fixes what each check position stands
// for.
QStringList TResCardTabBuffer2::StatusItems()
{
    return {u"Active"_s, u"Departed"_s, u"Cancelled"_s};
}

// Each member is bound to the value that m_values.add creates, so m_values must be constructed
// before these initialisers run. The number after the name is the tag by which
// ReadControlsFromDataSet finds the value again, which makes it part of the saved format: changing
// a tag cuts the value off from rows already stored, and a new value needs a tag not used by
// another. Tags follow neither the declaration order nor the stream order.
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
    // Runs after all values are registered, so that ResetAll reaches each of them, and then puts
    // in the defaults that depend on AlwaysInclude() and the branch list.
    Reset();
}

// Both more-field lists, for the card and for the reservation, work from the same set of
// categories.
void TResCardTabBuffer2::SetMoreFieldCategories(const QList<TabValues::MoreFieldRows::Category> &categories)
{
    ResCardMoreFieldItems.SetCategories(categories);
    ResMoreFieldItems.SetCategories(categories);
    // This clears the whole page, not just the more-field rows. Call the method before reading a
    // saved filter, otherwise the criteria just loaded are lost.
    Reset();
}

void TResCardTabBuffer2::Reset()
{
    // The general reset has to come first, since the lines below replace the main filter type it
    // leaves behind.
    m_values.ResetAll();
    // A page that is part of the query in any case starts at 1, so the checks for a value above 0
    // pass without the user choosing a type. Otherwise it starts at 0, which means no res card
    // filter.
    cbMainFilterType.value = AlwaysInclude() ? 1 : 0;
    // The permitted operators are widened before they are narrowed, so a restriction from an
    // earlier reset does not linger once the branch list is gone. While a branch list is in force,
    // foEqual is the one operator left.
    fbResBranch.AllowAll();
    if (hasBranchList())
        fbResBranch.AllowOnly({foEqual});
}

// Falls back to omtProfile when there is no level-3 query buffer, so callers can compare the
// result without a null test of their own. With that fallback the allowed-branches summary line,
// which asks for omtResCard, is not produced.
TOriginalManagerType TResCardTabBuffer2::managerType() const
{
    return QueryL3Buffer() ? QueryL3Buffer()->GetMyManagerType() : omtProfile;
}

// The four city criteria are grouped because any one of them makes CheckIncludeProvider answer
// true before it looks at the main filter type.
bool TResCardTabBuffer2::anyCityOp() const
{
    return fbDepartCityName.IsSet() || fbDepartCityCode.IsSet() || fbArriveCityName.IsSet()
        || fbArriveCityCode.IsSet();
}

// Tells whether the page is untouched. Pass true to ask about the criteria alone, leaving the main
// filter type out of the answer.
bool TResCardTabBuffer2::IsInitialState(bool ignoreMainFilterType) const
{
    // With AlwaysInclude() the main filter type is preset to 1 by Reset and is not a choice of the
    // user, so it must not make the page look edited.
    if (!ignoreMainFilterType && !AlwaysInclude() && !cbMainFilterType.IsInitialState())
        return false;
    // Operators and most operands are tested separately, so an operand filled in without its
    // operator can also count as a change. The amount bounds, such as edResCardFareFrom, are not
    // in the list; for them the operator, here fbResCardFare, decides. A new criterion has to be
    // added here, or a page holding nothing else will be taken for empty.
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
    // The first value that differs settles the answer, so the order of the array has no effect on
    // the result.
    for (const TabValues::Value *value : tested)
        if (!value->IsInitialState())
            return false;
    return true;
}

// Reports a combination that cannot be used: a page asking for records with no matching res card
// while one of the operators below is itself a "not equal".
bool TResCardTabBuffer2::GetHasInvalidFieldOp() const
{
    // Type 2 already negates the whole page. Under types 0 and 1 a "not equal" operator is
    // acceptable, so nothing needs checking.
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

// Copies the pointers into a vector that the loop can own. The array behind a braced list is a
// temporary that may be gone once the range expression has been evaluated, whereas the returned
// vector is kept alive for the whole loop.
std::vector<const TabValues::Value *> constOrder(std::initializer_list<const TabValues::Value *> values)
{
    return values;
}

} // namespace

// The writer and the reader expand this one list, which keeps the nth value written equal to the
// nth value read. Moving, inserting or removing an entry shifts everything after it and changes
// how streams already saved are read. It is a macro rather than a shared array so that the const
// writer can take const pointers while the reader takes modifiable ones.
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

// Writes the values in list order whether or not their operators are set, so criteria that are
// filled in but inactive are kept. SaveControlsToDataSet, by contrast, leaves many of those out.
void TResCardTabBuffer2::SaveControlsToStream(TFilerWriter &writer) const
{
    // The main filter type goes in front of the list only when the user can choose it. The reader
    // makes the same test, so a stream must be read by a buffer whose AlwaysInclude() gives the
    // same answer as the writer's; otherwise every later value is off by one.
    if (!AlwaysInclude())
        cbMainFilterType.Write(writer);
    for (const TabValues::Value *value : constOrder({RESCARD_STREAM_ORDER}))
        value->Write(writer);
}

void TResCardTabBuffer2::ReadControlsFromStream(TFilerReader &reader)
{
    // When the type is not in the stream, cbMainFilterType keeps the value it had before the call,
    // which is 1 after a Reset under AlwaysInclude().
    if (!AlwaysInclude())
        cbMainFilterType.Read(reader);
    // Pointers to non-const values are needed here because Read changes them, so constOrder cannot
    // be used.
    TabValues::Value *order[] = {RESCARD_STREAM_ORDER};
    for (TabValues::Value *value : order)
        value->Read(reader);
}

#undef RESCARD_STREAM_ORDER

// Writes the page as tagged rows under the given dialog link number. Operands of an unset operator
// are mostly skipped, so a filter that was saved and reloaded this way can lose text the user
// typed without choosing an operator.
void TResCardTabBuffer2::SaveControlsToDataSet(DataSet &controls, qint64 dialogLinkNo) const
{
    const auto save = [&](const TabValues::Value &value) { value.SaveRows(controls, dialogLinkNo, GroupBase); };
    // Tests the operator but writes just the listed values. Where the operator itself must be
    // stored, it is either in the list or saved further down.
    const auto saveIf = [&](const TabValues::Op &op, std::initializer_list<const TabValues::Value *> values) {
        if (op.IsSet())
            for (const TabValues::Value *value : values)
                save(*value);
    };
    if (!AlwaysInclude()) {
        save(cbMainFilterType);
        // The type row is written even when it is 0, but the criteria are then dropped: with no
        // res card filter chosen they have no effect, and nothing more is stored for this page.
        if (cbMainFilterType.value <= 0)
            return;
    }
    saveIf(fbResCreateDate, {&deFromResCreateDate, &deToResCreateDate});
    saveIf(fbTripStartDt, {&deFromTripStartDt, &deToTripStartDt});
    saveIf(fbTripEndDt, {&deFromTripEndDt, &deToTripEndDt});
    saveIf(fbGroup, {&cbGroup});
    // Saved without looking at fbRegion. The summary likewise shows the region whenever its text
    // is filled, so tying this to the operator would lose a region that is in use.
    save(cbRegion);
    saveIf(fbRegionOfTrip, {&cbRegionOfTrip});
    saveIf(fbTripName, {&edTripName});
    saveIf(fbTripLocator, {&edTripLocator});
    saveIf(fbSource, {&cbSource});
    save(cbStatus);
    saveIf(fbAgent, {&cbAgent});
    saveIf(fbResCycle, {&cbResCycle});
    // These are stored regardless of any operator. The vendor record number and the two check
    // values have none, and the vendor ID is saved here together with its operator, which the
    // operator loop below leaves out.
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
    // The booking status has no operator of its own, so non-empty text is what marks it as active.
    // The domestic/international indicator below follows the same rule.
    if (!cbConfStatus.Text().isEmpty())
        save(cbConfStatus);
    saveIf(fbResStatus, {&ccResStatus});
    saveIf(fbResDuration, {&edFromResDuration, &edToResDuration});
    saveIf(fbNoUnit, {&edFromNoUnit, &edToNoUnit});
    saveIf(fbNoPax, {&edFromNoPax, &edToNoPax});
    if (!cbIndicator.Text().isEmpty())
        save(cbIndicator);

    save(cbCheckBookings);
    // Invoice dates and numbers refine the invoiced or not invoiced choice. At 0 there is no
    // choice to refine, and the summary does not show them either.
    if (cbCheckBookings.value > 0)
        for (const TabValues::Value *value : Vals{&deInvDateFrom, &deInvDateTo,
                                              &neInvNumFrom, &neInvNumTo})
            save(*value);

    save(ccSPTravCats);
    saveIf(fbSPStartDate, {&dpSPStartDateFrom, &dpSPStartDateTo});
    saveIf(fbSPEndDate, {&dpSPEndDateFrom, &dpSPEndDateTo});
    // The city operators are stored beside their text because the operator loop further down does
    // not contain them. Taking them out of these lists would bring back the text with no operator
    // to apply it.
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

    // The operators follow their operands and are passed on whether set or not. Group ID, rate
    // code, amounts, record number and traveler name are absent here because the last loop of this
    // method handles their operators.
    for (const TabValues::Op *op :
         Ops{&fbTripStartDt, &fbTripEndDt, &fbResCreateDate, &fbAgent, &fbResCycle, &fbSource, &fbTripName,
          &fbTripLocator, &fbGroup, &fbRegion, &fbRegionOfTrip, &fbConfirmationNo, &fbRecordLocator, &fbPromoID,
          &fbSourceOfBooking, &fbHost, &fbResStatus, &fbResDuration, &fbNoUnit, &fbNoPax, &fbResDate,
          &fbDepDueDate, &fbFinPayDate, &fbSPStartDate, &fbSPEndDate, &fbSPCode, &fbSPProvider, &fbSPCategory,
          &fbSPDescription, &fbSPDeck, &fbSPCabinRoom, &fbSPDining, &fbResBranch})
        save(*op);

    save(cbPulledFromInv);
    // Inventory details apply to reservations pulled from inventory, which is value 1. For 0 and 2
    // they are left out, even if their fields are filled.
    if (cbPulledFromInv.value == 1)
        for (const TabValues::Value *value :
             Vals{&fbInventoryID, &fbInvenNo, &fbInvenDtlNo, &edInventoryID,
              &edInvenNo, &edInvenDtlNo})
            save(*value);

    // Amounts are saved with their bounds even if the operator is unset. The operators for group
    // ID and rate code are also here, while their text was saved above under the operator test.
    for (const TabValues::Value *value :
         Vals{&fbResCardFare, &fbResCardComm, &fbResvFare, &fbResvComm,
          &fbServFare, &fbServComm, &edResCardFareFrom, &edResCardFareTo, &edResCardCommFrom, &edResCardCommTo,
          &edResvFareFrom, &edResvFareTo, &edResvCommFrom, &edResvCommTo, &edServFareFrom, &edServFareTo,
          &edServCommFrom, &edServCommTo, &ResCardMoreFieldItems, &ResMoreFieldItems, &fbResCardNo,
          &neResCardNoFrom, &neResCardNoTo, &fbResCardPassName, &edResCardPassName, &fbGroupID, &fbRateCode})
        save(*value);
}

// Loads saved rows by tag, so the order in which they were stored does not matter. It does not
// reset first: a value with no row keeps what it held, so call Reset beforehand to get just the
// saved filter. After loading, it repairs combinations that the rows leave incomplete.
void TResCardTabBuffer2::ReadControlsFromDataSet(DataSet &controls)
{
    ReadGroupRows(controls, [&](int tag) {
        // Non-positive tags are not looked up, and a tag with no registered value is passed over,
        // so rows this page does not know do not stop the load.
        TabValues::Value *value = tag > 0 ? m_values.byTag(tag) : nullptr;
        if (!value)
            return false;
        value->ReadRows(controls, GroupBase);
        return false;
    });
    // The summary prints the agent as a name followed by the number in brackets, so the name is
    // fetched again from the record number. Without a lookup function the text stays as it was
    // read.
    if (cbAgent.recordNo > 0 && AgentLookup) {
        try {
            cbAgent.text = AgentLookup(cbAgent.recordNo);
        } catch (...) {
            // If the lookup fails, the agent is cleared before the exception goes on, so the
            // buffer is not left with a number whose name is missing or out of date. The two
            // corrections below are then not reached.
            cbAgent.Reset();
            throw;
        }
    }
    // An inventory operator without the "pulled from inventory" choice would be ignored by both
    // the summary and the next save. Setting the choice to 1 makes the loaded criterion count.
    if (cbPulledFromInv.value <= 0 && (fbInventoryID.IsSet() || fbInvenNo.IsSet() || fbInvenDtlNo.IsSet()))
        cbPulledFromInv.value = 1;
    // Rows may carry criteria without a usable main filter type. For example, a fare operator read
    // with the type still at 0 becomes type 1, so that CheckIncludeResCard answers true and the
    // criterion takes part in the query.
    if (cbMainFilterType.value <= 0 && !IsInitialState(false))
        cbMainFilterType.value = 1;
}

// ---- summary

bool TResCardTabBuffer2::AddFilterTypeLine(SummaryLines &lines, int &index) const
{
    // Set before anything else so that the caller sees -1 whenever no line is added, in agreement
    // with the false result.
    index = -1;
    QString text;
    if (cbMainFilterType.value == 1)
        text = u"Res Cards Filter Type: Does Have Res Card Records"_s;
    else if (cbMainFilterType.value == 2)
        text = u"Res Cards Filter Type: Does NOT Have Any Res Card Records"_s;
    else
        return false;
    // Taken before the append, when the count equals the position the new line will get: with
    // three lines present the index is 3.
    index = int(lines.count());
    lines.append(text);
    return true;
}

// Words an amount range according to which bounds are given. With bounds of 12500 and 30000,
// foEqual reads "Is From 125 and 300"; with the first alone it reads "Greater than or Equal to
// 125".
QString TResCardTabBuffer2::amountSummary(const TabValues::Op &op, const QString &caption,
                                          const TabValues::Number &from, const TabValues::Number &to) const
{
    // Amounts are kept in hundredths and shown in currency units; a zero bound counts as absent.
    const double v1 = from.Amount() / 100;
    // Both bounds must be scaled alike, since the text shows them side by side.
    const double v2 = to.Amount() / 100;
    const QString t1 = shortestNumber(v1);
    const QString t2 = shortestNumber(v2);
    switch (op.op) {
    case foEqual:
        if (v1 != 0 && v2 != 0)
            return caption + u" Is From "_s + t1 + u" and "_s + t2;
        // One bound leaves the range open on the other side, so the wording turns into a plain
        // comparison that includes the bound itself.
        if (v1 != 0)
            return caption + u" Greater than or Equal to "_s + t1;
        if (v2 != 0)
            return caption + u" Less than or Equal to "_s + t2;
        // An operator that is set with no bounds still gets a line, with gaps where the amounts
        // would be, so the summary shows that the criterion is there.
        return caption + u" Is From  and  "_s;
    case foNotEqual:
        if (v1 != 0 && v2 != 0)
            return caption + u" Is NOT From "_s + t1 + u" and "_s + t2;
        // The negation of an open range is the other side without the bound: not "125 or more" is
        // "Less than 125". The case with just an upper bound mirrors this with "Greater than".
        if (v1 != 0)
            return caption + u" Less than "_s + t1;
        if (v2 != 0)
            return caption + u" Greater than "_s + t2;
        return caption + u" Is NOT From   and  "_s;
    case foIsBlank:
    case foIsNotBlank: return caption + u' ' + op.Caption();
    // Operators that have no meaning for an amount give an empty string, which the add helper in
    // AddCriteriaLines drops.
    default: return {};
    }
}

// Appends one indented line for each active criterion, from card to reservation to service
// provider. It does not look at the main filter type except for the allowed-branches line, so the
// caller decides whether the criteria should be listed at all.
void TResCardTabBuffer2::AddCriteriaLines(SummaryLines &lines) const
{
    const QString indent = GetIndent();
    const QString to = u"to"_s;
    const QString resCardsCaption = u"Res Cards"_s;
    const QString branchCaption = u"Res Card"_s + u' ' + u"Branch"_s;
    // Every line goes through here, which gives it the indent and drops empty texts, so the
    // helpers below can return nothing instead of testing first.
    const auto add = [&](const QString &text) {
        if (!text.isEmpty())
            lines.append(indent + text);
    };
    // The value text is built by the caller before this test runs, so the expressions passed in
    // must be harmless for an unset criterion too.
    const auto summarize = [&](const TabValues::Op &op, const QString &caption, const QString &value) {
        if (op.IsSet())
            add(op.Summarize(caption, value));
    };
    // Both dates go through dateText, so the two ends of a range are worded in the same way.
    const auto dateRange = [&](const TabValues::Op &op, const QString &caption, const TabValues::Date &from,
                               const TabValues::Date &toDate) {
        if (op.IsSet())
            add(op.SummarizeRange(caption, dateText(from), to, dateText(toDate)));
    };
    // Takes the bounds as typed text. A zero is therefore passed on as it stands, unlike in the
    // amount lines, where it counts as no bound.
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
    // Each row carries its own operator, and rows without one are skipped. The caption in front
    // tells a card field from a reservation field that may have the same name.
    const auto moreFields = [&](const TabValues::MoreFieldRows &rows, const QString &caption) {
        for (const auto &row : rows.rows)
            if (row.op != foNoOp)
                add(caption + u' ' + opSummaryText(row.op, row.caption, row.text));
    };

    dateRange(fbResCreateDate, u"Res Card Create Date"_s, deFromResCreateDate, deToResCreateDate);
    dateRange(fbTripStartDt, u"Res Card Trip Start Date"_s, deFromTripStartDt, deToTripStartDt);
    dateRange(fbTripEndDt, u"Res Card Trip End Date"_s, deFromTripEndDt, deToTripEndDt);
    // The record number follows the name in brackets, for example "Smith [42]", which keeps agents
    // with the same name apart.
    summarize(fbAgent, u"Res Card Agent"_s, cbAgent.text + u" ["_s + QString::number(cbAgent.recordNo) + u']');
    if (cbStatus.SomethingChecked())
        add(u"Res Card Status"_s + u' ' + cbStatus.SlashText());
    summarize(fbResCycle, u"Reservation Cycle"_s, cbResCycle.Text());
    summarize(fbSource, u"Res Card Marketing Source"_s, cbSource.Text());
    summarize(fbTripName, u"Trip Name"_s, edTripName.text);
    summarize(fbTripLocator, u"Res Card Locator Number"_s, edTripLocator.text);
    summarize(fbGroup, u"Res Card Group"_s, cbGroup.Text());
    // Goes by the text and not by fbRegion, so the wording is fixed to "Is Equal to Any" rather
    // than taken from the operator.
    if (!cbRegion.Text().isEmpty())
        add(u"Res Card Region"_s + u' ' + u"Is Equal to Any"_s + u' ' + cbRegion.Text());
    summarize(fbRegionOfTrip, u"Res Card Destination"_s, cbRegionOfTrip.Text());
    static const QString activityTexts[] = {u"Has Activities"_s,     u"Not have Activities"_s,
                                            u"Has open Reminders"_s, u"Not have open Reminders"_s,
                                            u"Has closed Reminders"_s, u"Not have closed Reminders"_s};
    // The value counts from 1 and the array from 0, so 3 picks index 2, "Has open Reminders". The
    // range test keeps 0, meaning no choice, and unknown saved values from reading outside the
    // array.
    if (cbCheckActivities.value >= 1 && cbCheckActivities.value <= 6)
        add(activityTexts[cbCheckActivities.value - 1]);
    moreFields(ResCardMoreFieldItems, resCardsCaption);
    // A branch chosen by the user takes precedence. Failing that, a restriction to certain
    // branches is shown so the reader knows the result is limited: allowed branches 3 and 7 appear
    // as "<3,7>". This applies to a res card query with the page in use, and hasBranchList() is
    // tested before BranchesAllowed is dereferenced.
    if (fbResBranch.IsSet())
        add(fbResBranch.Summarize(branchCaption, cbResBranch.text));
    else if (hasBranchList() && managerType() == omtResCard && CheckIncludeResCard(false, false, false, false))
        add(TabBufferFuncs::EqualToSummaryNoQuotes(branchCaption, u'<' + BranchesAllowed->join(u',') + u'>'));
    summarize(fbResCardPassName, u"Res Card Traveler Name"_s, edResCardPassName.text);
    amount(fbResCardFare, u"Res Card"_s + u' ' + u"Confirmed Total Fare"_s, edResCardFareFrom, edResCardFareTo);
    amount(fbResCardComm, u"Res Card"_s + u' ' + u"Confirmed Total Commission"_s, edResCardCommFrom,
           edResCardCommTo);
    // Record numbers are shown as text and not as amounts, so they are not divided by 100.
    textRange(fbResCardNo, u"Res Card Record Number"_s, neResCardNoFrom.text, neResCardNoTo.text);
    if (ccRsvnTravCats.SomethingChecked())
        add(u"Reservation Travel Category"_s + u' ' + ccRsvnTravCats.SlashText());
    // The vendor has no operator; a record number above 0 is what marks it as chosen.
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
    // The dates and numbers are joined to the invoiced text in one line, because they qualify that
    // choice and are not criteria in their own right.
    if (cbCheckBookings.value == 1 || cbCheckBookings.value == 2) {
        QString text = cbCheckBookings.value == 1 ? u"Reservation has been Invoiced"_s
                                                   : u"Reservation has NOT been Invoiced"_s;
        // One filled date is enough to show the range. With both untouched it is left out, as it
        // would add words without a limit.
        if (!deInvDateFrom.IsInitialState() || !deInvDateTo.IsInitialState())
            text += u' ' + TabBufferFuncs::RangeSummary({}, dateText(deInvDateFrom), dateText(deInvDateTo));
        // Zeros are blanked first, so that two zero bounds count as no number range and are not
        // printed as "0".
        const QString numFrom = zeroBlank(neInvNumFrom);
        const QString numTo = zeroBlank(neInvNumTo);
        if (!numFrom.isEmpty() || !numTo.isEmpty())
            text += u' ' + TabBufferFuncs::RangeSummary({}, numFrom, numTo);
        add(text);
    }
    dateRange(fbResDate, u"Date Reserved"_s, deFromResDate, deToResDate);
    dateRange(fbDepDueDate, u"Deposit Due Date"_s, dpDepDueDateFrom, dpDepDueDateTo);
    dateRange(fbFinPayDate, u"Reservation Final Payment Due Date"_s, dpFinPayDateFrom, dpFinPayDateTo);
    // The details are listed under value 1 alone, matching what SaveControlsToDataSet stores.
    // Value 2 gets a single line, since a reservation not pulled from inventory has no inventory
    // record to describe.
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
    // Value 0 means no preference and adds no line.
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
    // Type 2 passes as well as type 1, because asking for records without a res card still
    // involves the res card data. The two unnamed flags have no influence on the answer; they are
    // there for the signature.
    return forceResCard || forceResDestination || cbMainFilterType.value > 0;
}

bool TResCardTabBuffer2::CheckIncludeProvider(bool forceProvider) const
{
    // A city criterion needs the provider data whatever the main filter type is, so this test has
    // to stay ahead of the one below.
    if (anyCityOp())
        return true;
    // With no res card filter the answer is false even if forceProvider is set; the flag takes
    // effect only for types above 0.
    if (cbMainFilterType.value <= 0)
        return false;
    // A date or allocated amount outside its range (NOT Equal) still tests the provider's columns.
    return forceProvider || fbSPStartDate.IsSet() || fbSPEndDate.IsSet() || fbSPCode.IsSet()
        || fbSPProvider.IsSet() || fbSPCategory.IsSet() || fbSPDescription.IsSet() || fbSPDeck.IsSet()
        || fbSPCabinRoom.IsSet() || fbSPDining.IsSet() || ccSPTravCats.SomethingChecked() || cbSPSmoking.value > 0
        || fbServFare.IsSet() || fbServComm.IsSet();
}

// Decides whether reservation data must join the query. Besides the reservation's own criteria it
// counts any need for providers, so the levels are drawn in from the bottom up.
bool TResCardTabBuffer2::CheckIncludeReservation(bool forceReservation, bool forceProvider) const
{
    // More-field rows are looked at before the main filter type, so a filled list is enough by
    // itself.
    if (!ResMoreFieldItems.IsInitialState())
        return true;
    if (cbMainFilterType.value <= 0)
        return false;
    // Invoice state 2, "NOT been Invoiced", does not bring in the reservation by itself, while
    // state 1 does. Inventory differs: both 1 and 2 count. A criterion added to the reservation
    // part of the page needs a term here, or it will not cause the reservation to be included when
    // used alone.
    return forceReservation || fbConfirmationNo.IsSet() || fbRecordLocator.IsSet() || fbPromoID.IsSet()
        || fbGroupID.IsSet() || fbRateCode.IsSet() || fbSourceOfBooking.IsSet() || fbHost.IsSet()
        || !cbConfStatus.Text().isEmpty() || fbResDate.IsSet() || fbDepDueDate.IsSet() || fbFinPayDate.IsSet()
        || fbResDuration.IsSet() || fbNoUnit.IsSet() || fbNoPax.IsSet() || fbResvFare.IsSet() || fbResvComm.IsSet()
        || !cbIndicator.Text().isEmpty() || cbInvOutKSP.value > 0 || ccRsvnTravCats.SomethingChecked()
        || vlVendor.recordNo > 0 || fbVendorID.IsSet() || fbResStatus.IsSet()
        || (cbCheckBookings.value > 0 && cbCheckBookings.value != 2) || CheckIncludeProvider(forceProvider)
        || cbPulledFromInv.value > 0 || fbInventoryID.IsSet() || fbInvenNo.IsSet() || fbInvenDtlNo.IsSet();
}
