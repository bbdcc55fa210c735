#pragma once

#include "render/documentwriter.h"
#include "render/reportpagesection.h"

#include <array>
#include <memory>

/// The formats a document report writes: 0 PDF, 1 plain text, 2 RTF, 3 plain text for an e-mail body.
enum class DocumentFormat { PDF = 0, Text = 1, RTF = 2, TextEmail = 3 };

/**
 * The drawing layer of the invoice and trip-proposal documents: one moving vertical position
 * YPos, ten tab stops, text, cell, box and rule primitives, automatic page breaks and the four
 * page sections, written straight into a PDF, RTF or text document on US Letter. X is measured
 * from the left margin and Y from the top margin, in inches. Nothing here knows invoices.
 *
 * Use: SetOutputFormat, BeginReport, the primitives, EndReport; the file is ReportFileName().
 */
class DocumentReportBase : public SectionTarget
{
public:
    DocumentReportBase();
    ~DocumentReportBase() override;
    DocumentReportBase(const DocumentReportBase &) = delete;
    DocumentReportBase &operator=(const DocumentReportBase &) = delete;

    /// The page margins; -1 means not set by the caller.
    double FLeftMargin = -1, FTopMargin = -1, FRightMargin = -1, FBottomMargin = -1;
    /// 0 portrait, 1 landscape (PDF only).
    int FOrientation = 0;
    /// On which pages the page header / page footer is drawn: 0 every page, 1 the first only, 2 all but the first.
    int HeaderPageInd = 0;
    int FooterPageInd = 0;
    double YPos = 0;
    int CurrPage = 1;
    /// Tab stops 1 to 10 (index 0 unused); a stop the current layout does not set holds -1.
    std::array<double, 12> TabCols{};
    double Pad005 = 0;
    double Pad015 = 0;

    /// The report header, page header, page footer and report footer; empty sections of the installed
    /// PageSectionMaker at first.
    std::unique_ptr<ReportPageSection> sdRepHeader, sdHeader, sdFooter, sdRepFooter;

    DocumentFormat OutputFormat() const { return m_format; }
    /// Stores the format and picks a fresh temporary file for it (values from 4 up keep the name).
    void SetOutputFormat(DocumentFormat format);
    const QString &ReportFileName() const { return m_repName; }

    void BeginReport();
    void EndReport();
    /// The document being written; none outside BeginReport/EndReport.
    DocumentWriter *Writer() const { return m_writer.get(); }

    // --- measuring -------------------------------------------------------------------
    double LineHeight() const;
    double RowHeight() const { return LineHeight(); }
    double TextWidth(const QString &text) const;
    int FitChars(const QString &text, bool hardCut, double maxWidth) const;
    QString FitText(const QString &text, double maxWidth) const { return text.left(FitChars(text, true, maxWidth)); }
    /// The paper's width in inches; the printable width less the margins.
    double PageWidth() const;
    double PrintableWidth() const;

    // --- vertical movement and pages ---------------------------------------------------
    void AdvanceY(double delta);
    void NewLine() { AdvanceY(LineHeight()); }
    void NeedLines(int lines) { CheckPageBreak(YPos + lines * RowHeight()); }
    void CheckPageBreak(double y);

    // --- fonts -----------------------------------------------------------------------
    void SetDefaultFont();
    void SetCaptionFont();

    // --- text primitives -------------------------------------------------------------
    void PrintLine(const QString &text, double x);
    void PrintLines(const QString &text, double x);
    void PrintCaptionLine(const QString &caption, const QString &value);
    /// Draws `text` cut to `maxWidth`, at least one character an output line; whether anything was drawn.
    bool PrintWrapped(const QString &text, bool singleLine, double maxWidth, double x);
    void PrintRemarksBlock(const QString &text);
    void PrintHeading(const QString &text, bool shaded, bool bold, double x, bool advanceAfter);

    // --- cells -----------------------------------------------------------------------
    void PrintCell(const QString &text, bool bold, bool truncate, int count, int &col);
    void PrintBoxCell(const QString &text, int &col, int count);
    void PrintCaptionCell(const QString &caption, const QString &value, bool wrap, int count, int &col);
    void PrintAmountCell(const QString &text, int &col, bool underline, int count);
    void EndRow(int col, int count);

    // --- boxes, rules and pictures -----------------------------------------------------
    void DrawBox(bool frame, bool shaded, double left, int lines);
    void EndShade();
    void DrawRule(double x1, double x2);
    bool DrawPicture(const QImage &bitmap, double x);

    // SectionTarget
    void DrawSectionText(const SectionTextElement &element, double leftOffset, double topOffset) override;
    void DrawSectionImage(const QImage &picture, const QRectF &box, double leftOffset, double topOffset) override;
    QString SectionFieldValue(const QString &) override { return {}; }
    QImage SectionImageValue(const QString &) override { return {}; }
    double SectionWidth() const override { return PrintableWidth(); }

protected:
    /// Stand-ins for the designed sections in the e-mail text format.
    virtual void TextReportHeader() { NewLine(); }
    virtual void TextPageHeader() {}
    virtual void TextPageFooter() {}
    virtual void TextReportFooter() {}
    /// The first page's header when neither a report header nor a page header is designed.
    virtual void UndesignedReportHeader() { NewLine(); }

    bool isTextFormat() const { return m_format == DocumentFormat::Text || m_format == DocumentFormat::TextEmail; }
    bool isTextEmail() const { return m_format == DocumentFormat::TextEmail; }
    void ResetTabs() { TabCols.fill(-1); }
    double Margin(double value) const { return value < 0 ? 0 : value; }

private:
    void drawReportHeader();
    void drawPageHeader();
    void drawPageFooter();
    void drawReportFooter();
    void advanceColumn(int &col, int count);
    double footerHeight() const { return m_footerHeight; }

    DocumentFormat m_format = DocumentFormat::PDF;
    QString m_repName;
    std::unique_ptr<DocumentWriter> m_writer;
    double m_footerHeight = 0;
};

/// The drawing base of the invoice and itinerary documents: the fixed column layouts of their blocks.
class ItinInvoiceDocumentBase : public DocumentReportBase
{
public:
    double TextOffset = 0;

    int LoadHeaderColumns();
    int LoadReservationColumns();
    int LoadTravelerColumns();
    int LoadTicketColumns();
    int LoadProviderLineColumns();
    int LoadSegmentColumns();
    int LoadNoteColumns();
    int LoadProviderDetailColumns();
    int LoadSeatColumns();
    int LoadItinerarySegmentColumns();
    int LoadItineraryDayColumns();
    int LoadCurrencyPricingColumns(bool withTax);
    int LoadPricingColumns(bool withTax, bool withGST);
    int LoadItemizedColumns(bool withTax);
    int LoadGroupedAmountColumns();
    int LoadPassengerAmountColumns(int passengers);
    int LoadReservationAmountColumns(bool withTax, bool withGST);
    int LoadTotalsColumns(bool withTax, bool withGST);
    int LoadPaymentColumns();

private:
    /// All stops reset, then `stops` from stop 1; answers `count`.
    int setStops(std::initializer_list<double> stops, int count);
};
