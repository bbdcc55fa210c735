#pragma once

#include "data/dataset/dataset.h"
#include "features/settings/client/tresinvsettings.h"
#include "render/recordedreport.h"
#include "ui/tfmksbase.h"

#include <QDateTime>
#include <QString>

#include <vector>

class TdmRescardClient;

/// One currency's totals of a trip document, in whole hundredths.
struct InvTotalsRow
{
    QString CURRCODE;
    qint64 RESBASE = 0, RESTAX = 0, RESGST = 0, RESTOTAL = 0;
    qint64 INVBASE = 0, INVTAX = 0, INVGST = 0, INVTOTAL = 0;
    qint64 SFBASE = 0, SFTAX = 0, SFGST = 0, SFTOTAL = 0;
    qint64 PRIORBASE = 0, PRIORTAX = 0, PRIORGST = 0, PRIORTOTAL = 0;
};

/// One row of the current provider's itinerary, by day (a segment's start or end) or by segment.
struct ProvItinRow
{
    // By day.
    int ITINTYPE = 0;
    qint64 RESCARDSEGMENTNO = 0;
    QDateTime ITINDATE;
    QString ITINCITY, ITINNAME, ITINDESC;
    QDateTime ITINDATE2;
    QString ITINCITY2;
    // By segment.
    qint64 SORTNO = 0, SEGMENTNO = 0;
    QString DESCRIPTION, AIRFLIGHTNUMBER, STARTCITY, STARTCITYNAME;
    QDateTime STARTDATETIME;
    QString ENDCITY, ENDCITYNAME;
    QDateTime ENDDATETIME;
};

/**
 * The base of the trip documents of one res card: it holds the res card's client module, the
 * print settings and the caption language, and prints the money of the current reservation
 * (multi-currency pricing, the pricing block, the itemized amounts one by one, grouped or
 * crossed by traveler), keeps the totals per currency, builds the current provider's
 * itinerary rows and collects remarks. It prints nothing by itself. The form stays unseen: a
 * descendant runs its document into ReportFiler1 (its OnPrint), and Preview shows the recorded
 * pages in the program's report preview.
 */
class TfmBaseItinPropRep : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmBaseItinPropRep(QWidget *parent = nullptr);

    ReportFiler ReportFiler1;
    /// The preview's entry in the Windows menu and its caption; "Report Preview" unless a descendant names it.
    QString RepTitle = QStringLiteral("Report Preview");
    /// Runs the document and shows its pages in "Report Preview"; raises when no preview is installed.
    virtual void Preview();

    TdmRescardClient *dmRes() const { return FdmRes; }
    void SetdmRes(TdmRescardClient *module) { FdmRes = module; }
    TResInvSettings &InvSettings() { return FInvSettings; }

    void CheckMultiCurrency();
    bool PrintMultiCurrencyPricing(ReportCanvas &report);
    void PrintPricingBlock(ReportCanvas &report, bool showBreakdown, qint64 base, qint64 gst, qint64 tax,
                           const QString &currencyCode);
    void PrintItemizedAmounts(ReportCanvas &report, const QString &currencyCode, bool showBaseTax,
                              bool passengerInColumn);
    bool PrintAmountsByPassenger(ReportCanvas &report, int chargedAs, const QString &currencyCode, bool showBaseTax,
                                 bool wrapNames, qint64 duration, qint64 units, qint64 travelers);
    bool PrintAmountsByCategory(ReportCanvas &report, int chargedAs, const QString &currencyCode, bool showBaseTax,
                                bool wrapNames, qint64 duration, qint64 units, qint64 travelers);
    bool PrintAmountsByDescription(ReportCanvas &report, int chargedAs, const QString &currencyCode, bool showBaseTax,
                                   bool wrapNames, qint64 duration, qint64 units, qint64 travelers);
    void AddCurrencyTotals(const QString &currCode, bool isServiceFee, qint64 base, qint64 tax, qint64 gst,
                           qint64 invBase, qint64 invTax, qint64 invGst, qint64 priorBase, qint64 priorTax,
                           qint64 priorGst);
    static bool HasItineraryPlaces(const DataSet &segments);
    void LoadProviderItinerary(bool byDate);
    static QString GetAlwaysIncludeRemarks(const DataSet &remarks, qint64 profileNo);
    QString GetInvoiceRemarks();
    static QString GetQuantityCaption(int chargedAs, int category);
    static QString PadText(const QString &text, int width, bool padLeft);

    const std::vector<InvTotalsRow> &dsInvTot() const { return m_invTot; }
    const std::vector<ProvItinRow> &dsProvItin() const { return m_provItin; }

    /// 1 English, 2 French, 3 Spanish.
    int iLang = 1;

protected:
    /// The database's country edition is the US edition.
    bool IsUSEdition() const;
    /// The country edition's currency sign: blank for the UK and AMEA editions, "$" otherwise.
    QString CountrySign() const;
    /// The translated GST caption.
    static QString GSTText();
    /// A tab `offset` inches right of the left margin; a negative offset follows the last tab.
    static void AddTab(ReportCanvas &report, double offset, double width, TabJustify justify = TabJustify::Left,
                       double margin = 0);

    TdmRescardClient *FdmRes = nullptr;
    TResInvSettings FInvSettings;
    QString AgencyCurr;
    bool AllowMultiCurr = false;
    std::vector<InvTotalsRow> m_invTot;
    std::vector<ProvItinRow> m_provItin;
    /// The current row of dsProvItin.
    size_t m_provItinRow = 0;

private:
    void printCurrencyLines(ReportCanvas &report, const QString &currency, qint64 base, qint64 tax, qint64 adjustment,
                            const QString &quantityText, qint64 n);
    bool printGrouped(ReportCanvas &report, QStringView field, int chargedAs, bool showBaseTax, qint64 duration,
                      qint64 units, qint64 travelers);
    bool printCrossTab(ReportCanvas &report, QStringView field, int chargedAs, qint64 duration, qint64 units,
                       qint64 travelers);
    bool everyAmountHasTraveler();
    void printAmountDetailsTitle(ReportCanvas &report);
};
