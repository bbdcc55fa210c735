#pragma once

#include "client/tdmbaselocaldsprovider.h"
#include "data/dataset/dataset.h"
#include "features/accounting/client/reportcaptions.h"
#include "features/rescards/model/rescardinvoicerecords.h"
#include "features/settings/client/tresinvsettings.h"
#include "render/pagesection.h"

#include <QString>

/**
 * The print data of one res card while its invoice or trip proposal is built: the loaded
 * packet of TdmServerKSInvoicePrint with its nested datasets bound, the res card's branch row,
 * and the rows derived from them for the report: the invoice header and agent, the payment
 * totals, the dated itinerary entries of a provider, and, for an invoice not yet issued, the
 * bookings, agents and payments the caller gives.
 *
 * Usage: PrepareQuery() (every load writes the "Reprint" view rows), set ResCardNo, InvoiceNo,
 * LoginAgentProfileNo (and BranchHeaderFooter), RunQuery(), AssignChildDataSets(), then the
 * Cache... and Add... operations. Amounts are whole hundredths, keys 64-bit.
 */
class TDMLocalKSInvoicePrint : public TDMBaseLocalDSProvider
{
public:
    explicit TDMLocalKSInvoicePrint(TDMAppServerClient *ParamDMAppServerClient);
    ~TDMLocalKSInvoicePrint() override;

    QString ClassName() const override { return QStringLiteral("TDMLocalKSInvoicePrint"); }
    static QString ServerModuleName() { return QStringLiteral("TdmServerKSInvoicePrint"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;
    /// The base preparation, then "logView" set.
    void PrepareQuery() override;

    /// Binds the nested datasets to the loaded res card and loads its branch row into cdsbranch.
    void AssignChildDataSets();
    /// Deletes every row of `D`.
    static void ClearDataSet(DataSet &D);

    /// The agency's country (1 without a country setting), multi-currency flag and currency.
    void CacheAgencyInfo(int &Country, bool &GlobalEnableCurr, QString &GlobalAgencyCurr);
    /// The header of the stored invoice `InvoiceNo` and its invoice agent.
    void CacheInvoiceRec(qint64 InvoiceNo, InvoicePrintHeader &Header);
    /// Rebuilds cdsPayTot from the bookings of invoice `InvoiceNo` and their payments.
    void CachePayment(qint64 InvoiceNo, bool RescardTrackForCurr, const QString &AgencyCurr);
    /// Appends one payment under the current booking.
    void AddPaymentRec(qint64 InvoiceNo, qint64 BookingNo, qint64 PayNo, qint64 FormOfPayment,
                       const QString &PaymentNo, const QString &CurrCode, qint64 Amount, qint64 ConvRate);
    /// Appends one agent row under the current booking.
    void AddAgentRec(qint64 BookAgentNo, qint64 InvoiceNO, qint64 BookingNo, qint64 Agent_Linkno,
                     const QString &Status);
    /// Adds the caller's payments, under their bookings or (BookingNo 0) under the current booking.
    void AddPaymentOverride(qint64 InvoiceNo, const std::vector<TResCardInvoicePayment> &PayOverride);
    /// Adds the caller's bookings of an invoice not yet issued; answers its header.
    void AddBookings(const std::vector<TResCardInvoiceBooking> &Bookings, InvoicePrintHeader &Header);
    /// Rebuilds cdsProvItinDate from the segments of the current provider.
    void CacheProvItinDate();

    // --- print settings and page layout -------------------------------------------------
    /// The branch's invoice settings into `iSet` when `FromDB`; otherwise the caller's stand.
    void CacheInvSettings(TResInvSettings &iSet, bool FromDB);
    /// The branch's proposal settings and remarks into `iSet` when `FromDB`.
    void CachePropSettings(TResInvSettings &iSet, bool FromDB);
    /// The branch's always-included proposal remarks ahead of the given remarks.
    void CachePropRemarks(TResInvSettings &iSet);
    /// Page margins in inches and the page indicators of the header and the footer.
    struct PageLayout
    {
        double L = 0;
        double T = 0;
        double R = 0;
        double B = 0;
        int HeaderPageInd = 0;
        int FooterPageInd = 0;
    };
    /**
     * The four sections of the invoice (IsInv) or proposal setup of branch `BranchNo`; when
     * they are all empty, those of the agency-wide setup. With `OverrideMargins` the margins
     * start at 0.5/1.0/0.5/1.0 inches and take the counted row's margins.
     */
    void CacheHeaderFooter(qint64 BranchNo, bool IsInv, PageSection &sdHeader, PageSection &sdFooter,
                           PageSection &sdRepHeader, PageSection &sdRepFooter, PageLayout &Layout,
                           bool OverrideMargins);
    /// The margins and page indicators of the agency-wide setup; no branch row is read.
    void CacheMargins(bool IsInv, PageLayout &Layout, bool OverrideMargins);
    /**
     * The four receipt sections (document kind 5) of branch `BranchNo` with that branch's
     * margins and indicators; when none of them holds anything, the agency-wide receipt
     * sections with the margins and indicators of the record without branch (0.5/1.0/0.5/1.0
     * and indicators 0 when there is none).
     */
    static void CacheReceiptHeaderFooter(TDMAppServerClient &Connection, qint64 BranchNo, PageSection &sdHeader,
                                         PageSection &sdFooter, PageSection &sdRepHeader, PageSection &sdRepFooter,
                                         PageLayout &Layout);

    /// A picture as the report loads it: the file's bytes and its format (the name's extension).
    struct AgentLogoPicture
    {
        QByteArray data;
        QString format;
    };
    /**
     * The logged-in agent's logo of the loaded res card (AgentNo is not used); unchanged when
     * the res card has none. A packed logo is unpacked alone (only the entry named like the
     * file) in a private temporary folder; every temporary folder is removed whatever happens.
     */
    void CacheAgentLogo(qint64 AgentNo, AgentLogoPicture &AgentLogo);
    /// The contact texts of agent profile `AgentNo` as the designs' agent fields print them.
    ReportAgentRec GetAgentRec(qint64 AgentNo);

    DataSet &cdsRescard() { return GetMainQueryDataset(); }
    DataSet cdsMoreField, cdsPassenger, cdsReservation, cdsBranchRemarks;
    DataSet cdsResPassenger, cdsResAmount, cdsResProvider, cdsResMoreField, cdsResBooking;
    DataSet cdsPayment, cdsBookAgent, cdsProvPassenger, cdsProvItin;
    DataSet cdsbranch;
    DataSet cdsInvTot, cdsPayTot, cdsDueDate, cdsProvItinDate;

private:
    void createWorkDatasets();
    bool mergeBookingCard(bool trackCurr, const QString &agencyCurr);
    void addPaymentTotal(bool trackCurr, const QString &agencyCurr);
    bool mergeInto(bool trackCurr, const QString &agencyCurr, const QString &sourceCurr, qint64 amount,
                   qint64 convAmount);
    void appendPayTot(qint64 payTotNo, const QString &formOfPay, const QString &payNo, qint64 amount,
                      const QString &currCode, qint64 convRate);
    void invoiceAgentInfo(qint64 agentNo, InvoicePrintHeader &Header);
};
