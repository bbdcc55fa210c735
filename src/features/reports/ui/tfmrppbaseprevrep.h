#pragma once

#include "data/dataset/dataset.h"
#include "features/reports/client/reportdatamodule.h"
#include "features/reports/client/reportgridselection.h"
#include "render/recordedreport.h"
#include "ui/tfmksbase.h"
#include "util/privatetempdir.h"

#include <QPointer>
#include <QPrinter>

#include <memory>

class CurrentQueryRows;
class Field;
class QFileDialog;
class QLabel;
class QTableView;
class QToolBar;
class QToolButton;
class ReportPageSection;
class ReportPreviewBox;
class ReportPrinterRenderer;
class TCDSListView;
class TOPDBGrid;

/**
 * The base of the banded reports: a descendant makes its data module and prints its rows into
 * ReportFiler1 (its OnPrint); the base runs the report into recorded pages with the agency's
 * designed page header, page footer, report header and report footer, and shows them in its
 * own preview (maximized in the main window's area) with zoom, paging, page set-up (which runs
 * the report again), printing, saving as PDF, the text file of the hidden key chord and e-mail
 * as a PDF. A run that fails leaves "Report Cancelled. Click on Exit.": zoom, paging, page
 * set-up and print then do nothing.
 */
class TfmRPPBasePrevRep : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmRPPBasePrevRep(QWidget *parent = nullptr);
    ~TfmRPPBasePrevRep() override;

    ReportPreviewBox *ScrollBox1 = nullptr;
    QWidget *Panel1 = nullptr;
    QLabel *PageLabel = nullptr;
    QToolBar *ToolBar1 = nullptr;
    QToolButton *SBZoomIn = nullptr;
    QToolButton *SBZoomOut = nullptr;
    QToolButton *SBZoomPage = nullptr;
    QToolButton *SBNormal = nullptr;
    QToolButton *SBZoomPageWidth = nullptr;
    QToolButton *SBFirstPage = nullptr;
    QToolButton *SBPrevPage = nullptr;
    QToolButton *SBNextPage = nullptr;
    QToolButton *SBLastPage = nullptr;
    QToolButton *SBPageSetup = nullptr;
    QToolButton *SBPrint = nullptr;
    QToolButton *SBSave = nullptr;
    QToolButton *btnEmail = nullptr;
    QToolButton *SBDone = nullptr;
    QFileDialog *dlgSave = nullptr;
    QFileDialog *dlgSaveTxt = nullptr;

    /// The report's writer; a descendant sets its OnPrint (and may set its margins and orientation).
    ReportFiler ReportFiler1;
    /// The second writer of the re-run after a paper-source change.
    ReportFiler ReportFiler2;
    /// The printer the report prints on.
    QPrinter *ReportPrinter1() const { return m_printer.get(); }
    ReportPrinterRenderer *RvRenderPrinter1 = nullptr;

    std::unique_ptr<ReportPageSection> sdHeader, sdFooter, sdRepHeader, sdRepFooter;

    /// The pages of the page header and the page footer: 0 all, 1 the first, 2 all but the first.
    int HeaderPageInd = 1;
    int FooterPageInd = 1;
    /// The height of the page footer and the report footer designs.
    double MaxHeight = 0;
    /// A private file reserved for each run; it goes with the window.
    QString ResultFileName;
    /// The last run failed (or a descendant refused to run).
    bool ReportCancelled = false;

    QString Filter() const { return m_filter; }
    void SetFilter(const QString &filter) { m_filter = filter; }
    QString RepTitle() const { return m_repTitle; }
    void SetRepTitle(const QString &title) { m_repTitle = title; }
    bool IsMDI() const { return m_isMDI; }
    void SetIsMDI(bool mdi) { m_isMDI = mdi; }
    int SortBy() const { return m_sortBy; }
    void SetSortBy(int sortBy) { m_sortBy = sortBy; }
    bool IsPrinting() const { return m_isPrinting; }

    DataSet *CurrentQuery() { return GetdmReport().CurrentQuery(); }
    /// Hands the manager's result (and the lines of its manager query) to the report's module.
    void SetCurrentQuery(DataSet *query, std::optional<QStringList> sql = std::nullopt)
    {
        GetdmReport().SetCurrentQuery(query, std::move(sql));
    }
    const TColList *CurrentColList() { return GetdmReport().CurrentColList(); }
    void SetCurrentColList(const TColList *columns) { GetdmReport().SetCurrentColList(columns); }
    TOPDBGrid *CurrentGrid() const { return GetCurrentGrid(); }
    void SetCurrentGrid(TOPDBGrid *grid) { SetCurrentGridImpl(grid); }
    TCDSListView *CurrentListView() const { return GetCurrentListView(); }
    void SetCurrentListView(TCDSListView *list) { SetCurrentListViewImpl(list); }

    /// E-mails the report as a PDF attachment (E-mail Report), named EmailFileName.
    virtual void EmailAsPDF();
    virtual QString EmailFileName() const;
    /// Runs the report and shows it.
    virtual void Preview();
    /// Prints the report without a preview, once per copy set on the printer.
    virtual void Print();

    ReportDataModule &GetdmReport();
    /// The row of the login agent's branch (closed when there is none).
    DataSet &GetdmSelectBranch() { return m_branch; }
    /// The current grid or list view as rows; raises "CurrentGrid/CurrentListView is not assigned" with neither.
    CurrentQueryRows &GetCurrentWrapper();
    void FreeCurrentWrapper();
    /// The text of `field`, or of `alternative` when `field` is null (or, when `emptyCounts`, empty).
    static QString GetFieldOrAlternative(const Field *field, const Field *alternative, bool emptyCounts);

    void LoadGlobalHeaderFooter();
    void ProcessHeaderFooterField(const QString &caption, QString &value);
    virtual void PrintPageHeader(ReportCanvas &report);
    virtual void PrintPageFooter(ReportCanvas &report);
    virtual void PrintReportHeader(ReportCanvas &report);
    virtual void PrintReportFooter(ReportCanvas &report);

    void ShowPrintDialog();
    /// Prints from the print dialog `sender`; anything else raises "Sender is not TfmPrintSetup".
    void PrintFromDialog(QObject *sender);
    void SaveAsText();
    void SaveAsPDF();
    void PageSetupClick();
    void ExitClick();
    /// Enables or disables every toolbar button but `except`.
    void EnableToolButtons(bool enable, QToolButton *except = nullptr);
    /// The PDF made by the last e-mail (gone once the e-mail form closed).
    QString LastEmailFile() const { return m_lastEmailFile; }

    /// Refused while the report runs.
    bool FormCloseQuery() override;

protected:
    virtual std::unique_ptr<ReportDataModule> CreateReportDM() = 0;
    virtual void SetCurrentGridImpl(TOPDBGrid *grid);
    virtual TOPDBGrid *GetCurrentGrid() const;
    virtual TCDSListView *GetCurrentListView() const;
    virtual void SetCurrentListViewImpl(TCDSListView *list);
    virtual void AssignReportGrid(TOPDBGrid *grid);

    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    QToolButton *addButton(const char *name, const QString &hint, int icon);
    /// Runs `filer`; false (and the cancelled message, the error logged) when the run raises.
    bool runReport(ReportFiler &filer);
    void showWindow();
    void showPageLabel(int page, int count);
    /// The zoom, page, page set-up and print buttons do nothing after a failed run.
    void whenRun(void (ReportPreviewBox::*action)());
    /// The recorded pages, or none.
    std::shared_ptr<const RecordedReport> stream() const;
    void drawSection(ReportCanvas &report, ReportPageSection &section, double top);

    std::unique_ptr<ReportDataModule> m_dmReport;
    std::unique_ptr<ReportGridSelection> m_gridSelection;
    DataSet m_branch;
    std::unique_ptr<CurrentQueryRows> m_currentWrapper;
    std::unique_ptr<QPrinter> m_printer;
    /// The manager's grid or list may go while the report stays open.
    QPointer<QWidget> m_currentGrid;
    QPointer<QWidget> m_currentListView;
    PrivateTempDir m_tempDir{QStringLiteral("TMP")};
    QString m_filter;
    QString m_repTitle;
    QString m_lastEmailFile;
    bool m_isMDI = true;
    bool m_isPrinting = false;
    int m_sortBy = 0;
    /// The report whose sections are being drawn (their "Page No.").
    const ReportCanvas *m_running = nullptr;
};
