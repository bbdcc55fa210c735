#pragma once

#include "render/documentwriter.h"
#include "render/renderengine.h"
#include "render/reportpagesection.h"
#include "render/reporttable.h"

#include <QDateTime>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class DataSet;

/**
 * The model of the table-based reports: a list of report tables, the four page sections
 * (page header, page footer, report header, report footer) and one render engine, producing
 * the whole report in GenerateReport. A report is a descendant that adds its tables and
 * columns in CreateTables (after calling the base), sets titles, dates, margins and fonts,
 * hooks the table and column events and calls GenerateReport. The model decides the flow:
 * the criteria page, the report header and footer pages, the page sections by their page
 * indicators, the column layout, headings repeated on every page, wrapped and shaded rows,
 * detail tables under each row, sub-totals and grand totals, page breaks, progress and
 * cancelling. Positions and sizes are inches.
 */
class TrmBaseReport
{
public:
    using ReportPrintEvent = std::function<void()>;
    /// Receives "Generating Page n"; setting the flag cancels the report.
    using StatusProc = std::function<void(const QString &message, bool &cancel)>;

    /// Draws on `engine`; none means a document file (PDF until OutputFormat is set).
    explicit TrmBaseReport(std::unique_ptr<RenderEngine> engine = nullptr);
    TrmBaseReport(const TrmBaseReport &) = delete;
    TrmBaseReport &operator=(const TrmBaseReport &) = delete;
    virtual ~TrmBaseReport();

    /// Free text for descendants.
    QString Criteria;
    QString ReportTitle, ReportSubTitle;
    /// The stored header/footer record the caller loaded; kept for the caller.
    qint64 HeaderFooterNo = 0;
    int HeaderFooterType = 0;
    /// On which pages the page header and footer print: 0 every page, 1 the first only, 2 all but the first.
    int HeaderPageInd = 1, FooterPageInd = 0;
    ReportPrintEvent OnBeforePrintReport, OnAfterPrintReport, OnBeforePrintReportBody, OnAfterPrintReportBody;
    /// The first step of GenerateReport.
    ReportPrintEvent OnGenerateReport;
    /// The default dataset of new tables.
    DataSet *ReportDataset = nullptr;
    StatusProc StatusCallback;
    /// The range the captions "From Date" and "To Date" show; an invalid one means none.
    QDateTime FromDate, ToDate;
    double LeftMargin = 0.25, TopMargin = 0.25, RightMargin = 0.25, BottomMargin = 0.25;
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
    /// Empty and 0 mean Arial 10.
    QString FontName;
    int FontSize = 0;
    /// A printer paper code; 0 means Letter in documents.
    unsigned PaperSize = 0;
    int CurrentPage = 0, FirstPage = 1;
    /// Owned, in definition order.
    std::vector<std::unique_ptr<TReportTable>> Tables;

    ReportPageSection &PageHeader() { return *m_pageHeader; }
    ReportPageSection &PageFooter() { return *m_pageFooter; }
    ReportPageSection &ReportHeader() { return *m_reportHeader; }
    ReportPageSection &ReportFooter() { return *m_reportFooter; }
    /// Each section loads itself from its saved form.
    void LoadHeaderFooterSections(const QByteArray &pageHeader, const QByteArray &pageFooter,
                                  const QByteArray &reportHeader, const QByteArray &reportFooter);
    /// The selection criteria, one line each: a name, a tab, a value. Set, they print a criteria page first.
    void SetReportParams(const QStringList &params);

    RenderEngine &Engine() { return *m_engine; }
    /// The document's format; a printer has none.
    void SetOutputFormat(ReportOutputFormat format);
    /// The document written; empty on a printer.
    QString ReportFileName();
    double TextHeight() { return m_engine->TextHeight(); }
    double PageWidth() const;
    /// Whole lines left above the page footer, less one.
    int RowsLeft();
    int CurrentRow();
    double yPos() const { return m_engine->YPos; }
    void setYPos(double y) { m_engine->YPos = y; }

    /// A new table named `name` in upper case on `dataset`, else on ReportDataset; headings on every page, sub-totals.
    TReportTable &AddTable(const QString &name, DataSet *dataset = nullptr);
    /// The table of that name in any case; none raises "Table Not Found: " and the upper-cased name unless allowed.
    TReportTable *FindTable(const QString &name, bool allowMissing = false) const;

    /// A caption right-justified in the 3 inches left of the named column and the value in the column.
    void PrintColumnValue(const QString &caption, const QString &value, const QString &tableName,
                          const QString &colName, bool lineAbove, bool printNewLine, bool printBold,
                          ColumnJustification alignment, bool dropCaption);
    /// A total under the named column, as its type shows it: cents for integer and currency columns.
    void PrintColumnTotal(const QString &caption, qint64 value, const QString &tableName, const QString &colName,
                          bool lineAbove, bool printNewLine, bool printBold);
    /// A float total in the column's DisplayFormat; rounded to cents on a currency column.
    void PrintColumnFloatTotal(const QString &caption, double value, const QString &tableName, const QString &colName,
                          bool lineAbove, bool printNewLine, bool printBold);
    /// Passes a progress message on; stops the report with "Report Processing Cancelled" when asked.
    void UpdateStatus(const QString &message);

    /// The whole report; the engine is finished whatever happens, and an error reaches the caller.
    virtual void GenerateReport();

protected:
    virtual void StartReport();
    virtual void FinishReport();
    virtual void PrintSection(ReportPageSection &section, double yPos = -1);
    /// The value of a caption of the sections; an unknown caption keeps `value`.
    virtual void ProcessField(const QString &fieldName, QString &value);
    virtual void PrintCriteriaPage();
    virtual void PrintPosition(const QString &value, double x, double width, ColumnJustification justification,
                               int fontStyle, const ReportFont *font);
    virtual void DrawLine(double x, double width, double y);
    virtual void DrawRectangle(bool border, bool filled, double x, double y, double width, double height,
                               unsigned fillColor);
    /// One line down, or a new page with its sections and headings when `minLines` do not fit.
    virtual void NewLine(int minLines = 1);
    virtual void NewPage(bool printPageSections, bool printTableHeaders);
    /// The base frees every table; a report calls it first and then adds its own.
    virtual void CreateTables();
    virtual void PrintTableHeaders(TReportTable *parentTable);
    virtual void AfterNewPage() {}

    void CalculateColumnWidths();
    void PrintTables();
    void PrintTable(TReportTable &table, bool singleRow);
    void PrintRow(TReportTable &table);
    void PrintRowValues(TReportTable &table);
    void PrintTableHeader(TReportTable &table, bool shaded);
    void PrintPageSections();
    void PrintReportHeader();
    void PrintReportFooter();
    void PrintSubTotals(TReportTable &table);
    void PrintGrandTotals(TReportTable &table);
    QString WrapColumnText(QString &text, double width);

    bool m_cancel = false;

private:
    /// The lines the page footer takes, halves to even.
    int footerLines();
    bool pageAllows(int indicator) const;
    void shadedBand(int lines);
    void printColumnValue(const TReportTable &table, const TReportTableColumn &column, const QString &caption,
                          const QString &value, bool lineAbove, bool printNewLine, bool printBold,
                          ColumnJustification alignment, bool dropCaption);
    /// A sub-total or grand total under its column, right-justified.
    void printTotal(const TReportTable &table, const TReportTableColumn &column, bool bold, bool subTotal);
    /// The tables whose headings print together at the top of a page (none) or when `parent` starts.
    std::vector<TReportTable *> headingGroup(TReportTable *parent) const;

    std::unique_ptr<RenderEngine> m_engine;
    std::unique_ptr<ReportPageSection> m_pageHeader, m_pageFooter, m_reportHeader, m_reportFooter;
    std::optional<QStringList> m_params;
};

/**
 * The base of the reports on the back-office accounting data: the agency's title lines and
 * the login's name and database alias as captions.
 */
class TrmBaseVQZReport : public TrmBaseReport
{
public:
    using TrmBaseReport::TrmBaseReport;

    QString RepTitle1, RepTitle2, RepTitle3, RepTitle4, RepTitle5;
    QString GlobalUserName, GlobalAlias;

protected:
    void ProcessField(const QString &fieldName, QString &value) override;
};
