#pragma once

#include "data/currency.h"
#include "features/reports/client/tdmrescardreportclient.h"
#include "features/reports/ui/reportcells.h"
#include "features/reports/ui/tfmrppbaseprevrep.h"

#include <QDateTime>

class DataSet;
class Field;
class TDMAppServerClient;

/**
 * The base of the reports over the res card manager's results: its report
 * module is a res card report module (made on first use); page 1 carries the
 * Report, Agent, Date/Time and Filter block, every page "Page n".
 *
 * A run prepares and opens the main query, heads the first group, prints
 * every row and, where the group key changes, closes the group (its totals),
 * a blank line and heads the next; the last group is closed and the report
 * ends with what follows the body. A query without rows still prints its one
 * row of blanks and zero amounts inside one group. The main query is closed
 * after the run, also when it failed.
 *
 * Reservation and provider amounts are whole cents; a sum is rounded to
 * whole cents with halves to even before it prints.
 */
class TfmBaseRescardRep : public TfmRPPBasePrevRep
{
    Q_OBJECT

public:
    explicit TfmBaseRescardRep(TDMAppServerClient &connection, QWidget *parent = nullptr);
    ~TfmBaseRescardRep() override;

    TdmRescardReportClient &dmResRep();

    /// Print the itemized amounts under each reservation.
    bool ItemizationDetails() const { return m_itemizationDetails; }
    void SetItemizationDetails(bool details) { m_itemizationDetails = details; }
    /// The login shown as "Agent:".
    QString LoginName() const { return m_loginName; }
    void SetLoginName(const QString &name) { m_loginName = name; }
    /// When the report says it was made; invalid: the time of the run.
    void SetPrintedAt(const QDateTime &at) { m_printedAt = at; }
    /// The agency's currency: a reservation allowed another one is itemized only in it.
    void SetAgencyCurrency(const QString &code) { m_agencyCurrency = code; }

    /// The caption/value tab set of the information block.
    static constexpr int InfoTabs = 1;
    /// The tab sets of a reservation's amounts line without and after itemized lines, and of the itemized lines.
    static constexpr int AmountTabs = 7, ItemizedTabs = 8, ItemizedAmountTabs = 9;

    void PrintPageHeader(ReportCanvas &report) override;
    void PrintPageFooter(ReportCanvas &report) override;

    /// The month name and year of `date`; no date gives January 2000.
    static void GetBirthMonth(QString &month, QString &year, const QDateTime &date);
    static QString TravelCategoryCaption(qint64 category);
    /// The destinations of res card `rescardNo`, comma-separated, appended to `text`.
    void GetDestinations(qint64 rescardNo, QString &text);
    /// The itemized amounts positioned on the first row of `reservationNo`; null when it has none.
    DataSet *FindItemizedAmounts(qint64 reservationNo);
    /// After a reservation's second line: its itemized lines when asked for, then the two blank cells that open
    /// its amounts line (in AmountTabs, or ItemizedAmountTabs below itemized lines).
    void PrintItemizationDetails(ReportCanvas &report);
    /// The itemized lines PrintItemizationDetails prints for the main query's current reservation.
    int ItemizedLineCount();

    /// The whole cents of an amount (halves to even) and its "#,##0.00" text.
    static qint64 Cents(Currency amount);
    static qint64 Cents(const Field &amount);
    static QString CentsText(qint64 cents);

protected:
    std::unique_ptr<ReportDataModule> CreateReportDM() override;

    virtual void ReportBefore(ReportCanvas &report);
    /// Prepares the report's main query; the base opens it.
    virtual void PrepareMainQuery() = 0;
    /// After the main query is prepared: prints the groups of its rows by the group events below. A report
    /// whose lines are not one per row prints its body itself instead, and leaves those events alone.
    virtual void PrintBody(ReportCanvas &report);
    /// The text that tells one group from the next (compared exactly).
    virtual QString GroupKey(const DataSet &row) const;
    /// Whether a row of the main query is printed at all.
    virtual bool Printed(const DataSet &row) const;
    virtual void BodyHeader(ReportCanvas &report);
    virtual void PrintRow(ReportCanvas &report, const DataSet &row);
    /// The lines a row takes: it starts a new page when fewer are left.
    virtual int RowLines(const DataSet &row);
    virtual void BodyFooter(ReportCanvas &report);
    virtual void BodyAfter(ReportCanvas &report);

    /// Fare, base, tax and commission of a group or of the report, in cents.
    struct Totals
    {
        qint64 fare = 0, base = 0, tax = 0, commission = 0;
    };
    /// Zeroes the group's totals (at a group heading) or all of them (at report start).
    void StartGroup() { m_group = {}; }
    void StartTotals() { m_group = m_grand = {}; }
    /// A printed row's base, tax and commission join its group's.
    void AddToGroup(qint64 base, qint64 tax, qint64 commission);
    /// The group's totals, its fare their base and tax, now also counted in the grand totals.
    Totals CloseGroup();
    const Totals &GrandTotals() const { return m_grand; }

    /// A reservation total with what of it is invoiced: a res card's, a reservation's, a group's or the report's.
    struct InvoicedAmounts
    {
        Currency total, commission, invoiced, balance, invoicedOutside;
        void add(const InvoicedAmounts &other);
        /// Invoiced, what is invoiced outside the system counted.
        Currency allInvoiced() const { return invoiced + invoicedOutside; }
        /// The balance less what is invoiced.
        Currency uninvoiced() const { return balance - invoiced; }
    };
    /// A totals block: a blank line, then `caption` in bold and `amounts`, each right-aligned to its end (inches
    /// from the left margin).
    static void PrintTotalsLine(ReportCanvas &report, const QString &caption, double captionEnd,
                                const QStringList &amounts, const QList<double> &ends);

    /// A new page when fewer than `lines` lines are left.
    static void KeepLinesTogether(ReportCanvas &report, int lines);
    /// A new page when less than an inch is left above the bottom margin.
    static void KeepInchTogether(ReportCanvas &report);
    /// Saves as `number` cells of `widths` inches side by side from the left margin, each as `cell` says.
    using Cell = ReportCells::Cell;
    static void DefineTabs(ReportCanvas &report, int number, const QList<Cell> &cells);
    /// `texts` into the tabs of set `number`, then a new line.
    static void PrintCells(ReportCanvas &report, int number, const QStringList &texts);
    /// The group key in white on the grey band.
    static void PrintGroupBand(ReportCanvas &report, const QString &key);
    /// The text of `column` of `row`.
    static QString Text(const DataSet &row, const char *column);
    /// A date cell: `format` (empty: the short date), a blank for no date.
    static QString DateText(const Field &date, const QString &format = {});

    /// `value` as "##0.0": one decimal, no grouping.
    static QString TenthsText(double value);

private:
    void run(ReportCanvas &report);
    void printGroups(ReportCanvas &report);
    /// Moves to the first printed row from the current one on.
    void skipUnprinted(DataSet &rows) const;
    /// Whether the main query's current reservation gets its itemized lines.
    bool itemizes(const DataSet &row) const;
    /// The rows of a look-up query of the module, read once per run.
    DataSet &openedLookup(ServerQuery &query);

    TDMAppServerClient &m_connection;
    QString m_loginName;
    QDateTime m_printedAt;
    QString m_agencyCurrency;
    bool m_itemizationDetails = false;
    Totals m_group, m_grand;
};
