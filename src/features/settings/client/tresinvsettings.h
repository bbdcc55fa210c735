#pragma once

#include <QString>
#include <QtGlobal>
#include <QStringList>

/**
 * The options of one invoice, itinerary, trip statement or trip proposal
 * print. A new object has the currencies and the zero balance shown and
 * everything else off; Reset gives the print defaults (English, preview,
 * graphics, all reservations, service fees as line items). Objects copy as
 * values, remark lists included.
 */
class TResInvSettings
{
public:
    /// Every field back to the print defaults.
    void Reset();
    /// Copies every field of `SourceInvSet`.
    void LoadSetting(const TResInvSettings &SourceInvSet) { *this = SourceInvSet; }

    bool operator==(const TResInvSettings &) const = default;

    QStringList FAgentRemarks;
    QStringList FClientRemarks;
    QStringList FRemarks;
    qint64 BranchNo = 0;
    qint64 HeaderFooterBranch = 0;
    bool InvoiceOnly = false;
    /// 1 English, 2 French, 3 Spanish.
    int Language = 0;
    bool PreviewBeforePrint = false;
    bool IncludeSPGraphics = false;
    bool PrintAllRes = false;
    bool HideResVenName = false;
    bool HideResTotals = false;
    bool PrintSFLineItem = false;
    QString SFLabel;
    bool PrintAirLineItem = false;
    bool PrintHotelLineItem = false;
    bool PrintCarLineItem = false;
    bool PrintCruiseLineItem = false;
    bool PrintInsLineItem = false;
    bool PrintMiscLineItem = false;
    bool PrintRailLineItem = false;
    bool PrintTourLineItem = false;
    bool PrintTransLineItem = false;
    QString InsDeclineMsg;
    bool IsReprint = false;
    bool ShowAgencyCurr = true;
    bool ShowVendorCurr = true;
    bool ShowClientCurr = true;
    bool PreviewPrintInDefaultPDF = false;
    bool PrintBalZero = true;
    int DefaultItinFormat = 0;
    bool IsTextFormat = false;
    int DefaultPropFormat = 0;
    bool IncludeVoucher = false;
    bool IncludeBalance = false;
    bool IncludeResDetails = false;
    bool IncludeRemarks = false;
};
