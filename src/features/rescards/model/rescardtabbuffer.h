#pragma once

#include "features/query/model/rescardtabvalues.h"
#include "features/query/model/managertypes.h"
#include "features/query/model/tabbuffer.h"
#include "features/query/model/tabvalues.h"

#include <QStringList>

#include <functional>

class TKSUserPermissions;

/**
 * The "Res Cards" filter tab: the res card header, its reservations, their
 * service providers and segments, and the more fields of both. In the
 * profile manager it keeps profiles that do (or do NOT) have such a res
 * card; the res card manager owns it as its always-included main criteria.
 *
 * Amount values are whole hundredths of the currency unit.
 */
class TResCardTabBuffer2 : public TManagerTabBuffer
{
    TabValues::ValueList m_values;

public:
    static constexpr int GroupBase = 16000;
    inline static const QString AccessDeniedToBranch = QStringLiteral("Access denied to Branch number ");

    /// The travel category id of each position of the two travel-category lists.
    static const QList<int> &TravelCategoryIds();
    static QStringList TravelCategoryItems();
    static QStringList StatusItems();

    explicit TResCardTabBuffer2(TManagerQueryBuffer *owner);

    KV_MANAGER_TAB_CONTRACT(TResCardTabBuffer2, GroupBase);
    bool AddFilterTypeLine(SummaryLines &lines, int &index) const override;
    bool HasExcludeFilters() const override { return cbMainFilterType.value == 2; }
    bool GetHasInvalidFieldOp() const override;

    /// The allowed branch numbers (one a line) of the owning buffer's login; not owned.
    /// Set right after creating the tab; a Reset then limits the branch operator to Is Equal to.
    const QStringList *BranchesAllowed = nullptr;
    /// The login's own-res-cards restriction and allowed agents; none when unset.
    const TKSUserPermissions *MyLogin = nullptr;
    /// Looks the agent profile up again after a view is read: its current name,
    /// or throws when it no longer exists. Unset: the stored name stays.
    std::function<QString(qint64 profileNo)> AgentLookup;
    /// Every value object in creation order.
    const TabValues::ValueList &Values() const { return m_values; }
    /// The login's res card more-field categories, for both more-field values; resets the tab.
    void SetMoreFieldCategories(const QList<TabValues::MoreFieldRows::Category> &categories);

    bool CheckIncludeResCard(bool forceResCard, bool forceResDestination, bool forceReservation,
                             bool forceProvider) const;
    bool CheckIncludeReservation(bool forceReservation, bool forceProvider) const;
    bool CheckIncludeProvider(bool forceProvider) const;

    TabValues::Index &cbMainFilterType;
    TabValues::Op &fbResCreateDate;
    TabValues::Date &deFromResCreateDate;
    TabValues::Date &deToResCreateDate;
    TabValues::Op &fbTripStartDt;
    TabValues::Date &deFromTripStartDt;
    TabValues::Date &deToTripStartDt;
    TabValues::Op &fbTripEndDt;
    TabValues::Date &deFromTripEndDt;
    TabValues::Date &deToTripEndDt;
    TabValues::Op &fbAgent;
    TabValues::RecordNo &cbAgent;
    TabValues::CheckList &cbStatus;
    TabValues::Op &fbResCycle;
    TabValues::OpCombo &cbResCycle;
    TabValues::Op &fbSource;
    TabValues::OpCombo &cbSource;
    TabValues::Op &fbTripName;
    TabValues::Text &edTripName;
    TabValues::Op &fbTripLocator;
    TabValues::Text &edTripLocator;
    TabValues::Op &fbGroup;
    TabValues::OpCombo &cbGroup;
    TabValues::Op &fbRegion;
    TabValues::OpCombo &cbRegion;
    TabValues::Op &fbRegionOfTrip;
    TabValues::OpCombo &cbRegionOfTrip;
    TabValues::Index &cbCheckActivities;
    TabValues::LimitedOp &fbResBranch;
    TabValues::RecordNo &cbResBranch;
    TabValues::Op &fbResCardNo;
    TabValues::Number &neResCardNoFrom;
    TabValues::Number &neResCardNoTo;
    TabValues::Op &fbResCardPassName;
    TabValues::Text &edResCardPassName;
    TabValues::Op &fbResCardFare;
    TabValues::Number &edResCardFareFrom;
    TabValues::Number &edResCardFareTo;
    TabValues::Op &fbResCardComm;
    TabValues::Number &edResCardCommFrom;
    TabValues::Number &edResCardCommTo;
    TabValues::MoreFieldRows &ResCardMoreFieldItems;
    TabValues::CheckList &ccRsvnTravCats;
    TabValues::RecordNo &vlVendor;
    TabValues::Op &fbVendorID;
    TabValues::Text &edVendorID;
    TabValues::Op &fbResDate;
    TabValues::Date &deFromResDate;
    TabValues::Date &deToResDate;
    TabValues::Op &fbConfirmationNo;
    TabValues::Text &edConfirmationNo;
    TabValues::Op &fbRecordLocator;
    TabValues::Text &edRecordLocator;
    TabValues::Op &fbPromoID;
    TabValues::Text &edPromoID;
    TabValues::Op &fbGroupID;
    TabValues::Text &edGroupID;
    TabValues::Op &fbRateCode;
    TabValues::Text &edRateCode;
    TabValues::Op &fbSourceOfBooking;
    TabValues::OpCombo &cbSourceOfBooking;
    TabValues::Op &fbHost;
    TabValues::OpCombo &cbHost;
    TabValues::OpCombo &cbConfStatus;
    TabValues::Op &fbResStatus;
    TabValues::OpCombo &ccResStatus;
    TabValues::Op &fbResDuration;
    TabValues::Number &edFromResDuration;
    TabValues::Number &edToResDuration;
    TabValues::Op &fbNoUnit;
    TabValues::Number &edFromNoUnit;
    TabValues::Number &edToNoUnit;
    TabValues::Op &fbNoPax;
    TabValues::Number &edFromNoPax;
    TabValues::Number &edToNoPax;
    TabValues::OpCombo &cbIndicator;
    TabValues::Index &cbInvOutKSP;
    TabValues::Index &cbCheckBookings;
    TabValues::Date &deInvDateFrom;
    TabValues::Date &deInvDateTo;
    TabValues::Number &neInvNumFrom;
    TabValues::Number &neInvNumTo;
    TabValues::Op &fbDepDueDate;
    TabValues::Date &dpDepDueDateFrom;
    TabValues::Date &dpDepDueDateTo;
    TabValues::Op &fbFinPayDate;
    TabValues::Date &dpFinPayDateFrom;
    TabValues::Date &dpFinPayDateTo;
    TabValues::Index &cbPulledFromInv;
    TabValues::Op &fbInventoryID;
    TabValues::Text &edInventoryID;
    TabValues::Op &fbInvenNo;
    TabValues::Whole &edInvenNo;
    TabValues::Op &fbInvenDtlNo;
    TabValues::Whole &edInvenDtlNo;
    TabValues::Op &fbResvFare;
    TabValues::Number &edResvFareFrom;
    TabValues::Number &edResvFareTo;
    TabValues::Op &fbResvComm;
    TabValues::Number &edResvCommFrom;
    TabValues::Number &edResvCommTo;
    TabValues::MoreFieldRows &ResMoreFieldItems;
    TabValues::CheckList &ccSPTravCats;
    TabValues::Op &fbSPStartDate;
    TabValues::Date &dpSPStartDateFrom;
    TabValues::Date &dpSPStartDateTo;
    TabValues::Op &fbSPEndDate;
    TabValues::Date &dpSPEndDateFrom;
    TabValues::Date &dpSPEndDateTo;
    TabValues::Op &fbSPCode;
    TabValues::OpCombo &cbSPCode;
    TabValues::Op &fbSPProvider;
    TabValues::Lookup &cbSPProvider;
    TabValues::Op &fbSPCategory;
    TabValues::Text &edSPCategory;
    TabValues::Op &fbSPDescription;
    TabValues::Text &edSPDescription;
    TabValues::Op &fbSPDeck;
    TabValues::Text &edSPDeck;
    TabValues::Op &fbSPCabinRoom;
    TabValues::Text &edSPCabinRoom;
    TabValues::Op &fbSPDining;
    TabValues::Text &edSPDining;
    TabValues::Index &cbSPSmoking;
    TabValues::Op &fbServFare;
    TabValues::Number &edServFareFrom;
    TabValues::Number &edServFareTo;
    TabValues::Op &fbServComm;
    TabValues::Number &edServCommFrom;
    TabValues::Number &edServCommTo;
    TabValues::Op &fbDepartCityCode;
    TabValues::Text &edDepartCityCode;
    TabValues::Op &fbDepartCityName;
    TabValues::Text &edDepartCityName;
    TabValues::Op &fbArriveCityCode;
    TabValues::Text &edArriveCityCode;
    TabValues::Op &fbArriveCityName;
    TabValues::Text &edArriveCityName;

    bool takesPart() const { return cbMainFilterType.value > 0 || AlwaysInclude(); }
    TOriginalManagerType managerType() const;
    bool hasBranchList() const { return BranchesAllowed && !BranchesAllowed->isEmpty(); }
    bool anyCityOp() const;

private:
    QString amountSummary(const TabValues::Op &op, const QString &caption, const TabValues::Number &from,
                          const TabValues::Number &to) const;
};
