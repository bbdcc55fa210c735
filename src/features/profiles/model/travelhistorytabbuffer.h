#pragma once

#include "features/query/model/tabbuffer.h"
#include "features/query/model/tabvalues.h"

class TProfGenInfoTabBuffer2;

/**
 * The "Travel History" filter tab of the profile manager: profiles chosen by
 * the back-office records attached to them. Which records stand for a
 * profile's history follows the profile types of the general-information
 * tab: a client's invoices (INVOICE by CLIENT_LINKNO and their BOOKING rows),
 * a vendor's bookings (BOOKING by VENDOR_LINKNO) or an agent's agent bookings
 * (AGENTBKG by AGENT_LINKNO); any mixture takes the client's.
 *
 * Amounts are typed in currency units and compared as the integer hundredths
 * the booking columns hold. The tab can also restrict clients by the total of
 * their sales or commissions and keep only the top X clients by sales.
 *
 * The join forms: the plain form (BuildFromJoin1b then BuildWhere1b) on the
 * main query or on an empty generator the manager wraps in EXISTS, for
 * does-have filters; the level-3 form (BuildFromJoin3, which calls BuildWhere)
 * with correlated sub-selects, for does-NOT-have filters, top X and grouping.
 */
class TTravelHistoryTabBuffer2 : public TManagerTabBuffer
{
    // First, so that the value references below are bound after it exists.
    TabValues::ValueList m_values;

public:
    static constexpr int GroupBase = 18000;

    explicit TTravelHistoryTabBuffer2(TManagerQueryBuffer *owner);

    KV_MANAGER_TAB_CONTRACT(TTravelHistoryTabBuffer2, GroupBase);
    bool AddFilterTypeLine(SummaryLines &lines, int &index) const override;
    bool HasExcludeFilters() const override { return cbMainFilterType.value == 2; }
    bool GetHasInvalidFieldOp() const override;

    // Roles by the general-information tab's profile types (this tab's
    // tabGenInfo when none is given); with neither, no role holds.
    bool IsAgentOnlyProf(const TProfGenInfoTabBuffer2 *genInfo = nullptr) const;
    bool IsVendorOnlyProf(const TProfGenInfoTabBuffer2 *genInfo = nullptr) const;
    bool IsClientOnlyProf(const TProfGenInfoTabBuffer2 *genInfo = nullptr) const;

    /// A total type and a client-sales bound that is not zero.
    bool HasClientSalesFilter() const;
    /// A client-sales filter and no other travel-history criterion.
    bool HasClientSalesFilterOnly() const;
    bool HasBookingCriteria() const;
    bool HasInvoiceCriteria() const;
    /// Client-sales amounts without a total type count as sales.
    void ApplyDefaultTotalType();

    static const QStringList &TravelCategoryItems();
    static const QStringList &InvoiceTypeItems();
    static const QStringList &InvoiceStatusItems();

    /// The profile manager's general-information tab; not owned.
    const TProfGenInfoTabBuffer2 *tabGenInfo = nullptr;

    TabValues::Index &cbMainFilterType;
    TabValues::CheckList &ccTravCats;
    TabValues::RecordNo &cbTravHisAgent;
    TabValues::Text &edTicketNo;
    TabValues::Text &edPassenger;
    TabValues::Date &deDepartFrom;
    TabValues::Date &deDepartTo;
    TabValues::Number &edInvoiceNo;
    TabValues::CheckList &ccInvTypes;
    TabValues::CheckList &ccInvStatus;
    TabValues::Date &deIssueFrom;
    TabValues::Date &deIssueTo;
    TabValues::RecordNo &edVendor;
    TabValues::RecordNo &edClient;
    TabValues::Number &deTotalFareFrom;
    TabValues::Number &deTotalFareTo;
    TabValues::Op &fbVendor;
    TabValues::Op &fbTotalFare;
    TabValues::Op &fbTravHisAgent;
    TabValues::Op &fbTicketNo;
    TabValues::Op &fbPassenger;
    TabValues::Op &fbDepart;
    TabValues::Op &fbClient;
    TabValues::Op &fbInvoiceNo;
    TabValues::Op &fbIssue;
    TabValues::Number &deInvTotalFareFrom;
    TabValues::Number &deInvTotalFareTo;
    TabValues::Number &deClientSalesTotalFrom;
    TabValues::Number &deClientSalesTotalTo;
    TabValues::Number &neTopX;
    TabValues::Text &cbInvGroup;
    TabValues::Op &fbInvGroup;
    TabValues::Op &fbBookCommAmt;
    TabValues::Number &deBookCommAmtFrom;
    TabValues::Number &deBookCommAmtTo;
    TabValues::Number &deInvTotCommFrom;
    TabValues::Number &deInvTotCommTo;
    TabValues::Date &deCSIssueFrom;
    TabValues::Date &deCSIssueTo;
    TabValues::Date &deCSDepartFrom;
    TabValues::Date &deCSDepartTo;
    TabValues::RecordNo &edCSVendor;
    TabValues::CheckList &ccCSTravCats;
    /// Shown on the filter screen only; kept in the stream, never in SQL.
    TabValues::Text &edBookVendorID;
    TabValues::Op &fbUDID;
    TabValues::Text &edUDID;
    TabValues::Index &cbTotalType;
    TabValues::Op &fbConfirmNo;
    TabValues::Text &edConfirmNo;

    /// Client-sales amounts are given and no criterion but the client-sales ones.
    bool onlyClientSalesAmount() const;
    /// `genInfo`, or this tab's tabGenInfo when none is given.
    const TProfGenInfoTabBuffer2 *genInfoOr(const TProfGenInfoTabBuffer2 *genInfo) const;
};
