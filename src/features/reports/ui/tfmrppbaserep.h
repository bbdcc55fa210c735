#pragma once

#include "data/dataset/dataset.h"
#include "features/reports/client/reportdatamodule.h"
#include "render/recordedreport.h"
#include "ui/tfmksbase.h"

#include <QPointer>
#include <QPrinter>

#include <memory>

class QFileDialog;
class TfmRPPPreview;

/**
 * The base of the document reports (receipts, surveys, itineraries, trip statements and
 * proposals): the form stays unseen, runs its document into ReportFiler1 (a descendant sets its
 * OnPrint) and shows the recorded pages in "Report Preview", whose buttons call back here. The
 * base gives page set-up (which runs again on OK and on Cancel), e-mail and save as PDF, the text
 * file and printing; viewing in the word processor, attaching, generating and previewing again
 * are a descendant's, and the base versions raise "<Operation> not defined for class <class>".
 */
class TfmRPPBaseRep : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmRPPBaseRep(QWidget *parent = nullptr);
    ~TfmRPPBaseRep() override;

    ReportFiler ReportFiler1;
    ReportFiler ReportFiler2;
    QPrinter *ReportPrinter1() const { return m_printer.get(); }
    QFileDialog *dlgSave = nullptr;
    QFileDialog *dlgSaveTxt = nullptr;

    /// Set by Preview and PageSetup; descendants read it when they print headers and footers.
    bool bPrintHeaderFooter = false;

    QString RepTitle() const { return m_repTitle; }
    /// Stores the title; a title that is not empty becomes the window caption.
    void SetRepTitle(const QString &title);
    bool IsMDI() const { return m_isMDI; }
    void SetIsMDI(bool mdi) { m_isMDI = mdi; }
    /// True from the first page set-up on.
    bool GenFromPageSetup() const { return m_genFromPageSetup; }
    TfmRPPPreview *PreviewWindow() const { return m_preview; }

    ReportDataModule &GetdmReport();
    DataSet &GetdmSelectBranch() { return m_branch; }

    virtual void PageSetup();
    virtual void MergeToEmail();
    virtual void ViewInWord();
    virtual void AttachToRescard();
    virtual void Generate();
    /// Runs the document and shows it in a new preview; a failing run raises and makes none.
    virtual void Preview();
    /// Prints without a preview, once per copy set on the printer.
    virtual void Print();
    virtual void Repreview();
    virtual void PrintSetup();

    /// Runs the document again into ReportFiler2 with ReportFiler1's margins; answers its pages.
    std::shared_ptr<const RecordedReport> RegenerateReport();
    void RunPageSetup(ReportFiler &writer, TfmRPPPreview *preview);
    void SaveAsText();
    void SaveAsPDF();
    /// The place of `printerName` in the printer list; -1 (the default printer) when empty or not listed.
    static int FindPrinterIndex(const QString &printerName);
    /// The PDF made by the last e-mail (gone once the e-mail form closed).
    QString LastEmailFile() const { return m_lastEmailFile; }

protected:
    virtual std::unique_ptr<ReportDataModule> CreateReportDM() = 0;
    /// `operation` + " not defined for class " + the form's class.
    [[noreturn]] void notDefined(const char *operation) const;

private:
    /// Runs a button's action; what it raises is shown as an error.
    void guarded(void (TfmRPPBaseRep::*action)());
    void wirePreview(TfmRPPPreview &preview);

    std::unique_ptr<ReportDataModule> m_dmReport;
    DataSet m_branch;
    std::unique_ptr<QPrinter> m_printer;
    QPointer<TfmRPPPreview> m_preview;
    QString m_repTitle;
    QString m_lastEmailFile;
    bool m_isMDI = true;
    bool m_genFromPageSetup = false;
};
