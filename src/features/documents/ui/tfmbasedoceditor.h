#pragma once

#include "features/documents/client/documenteditoropener.h"
#include "ui/rtfcodec.h"
#include "ui/tfmksbase.h"
#include "util/privatetempdir.h"

#include <QPrinter>
#include <QPointer>

#include <array>
#include <memory>
#include <vector>

class DataSet;
class DocumentPages;
class QAction;
class QCheckBox;
class QFileDialog;
class QMenu;
class QMenuBar;
class QPainter;
class QTextEdit;
class QToolBar;
class QToolButton;
class ReportPageSection;
class TfmBaseDocPreview;

/**
 * The editor every trip document of a res card reaches the agent through: the document in a
 * rich-text editor laid out at the set-up's page width, printed, previewed and exported as PDF
 * with the branch's (or the agency's) page header, page footer, report header and report footer
 * drawn on its pages, saved as RTF, viewed in the word processor, e-mailed or attached to the
 * res card as a zipped PDF. The header and footer room is part of the top and bottom margins
 * while "Include Header" and "Include Footer" are checked.
 */
class TfmBaseDocEditor : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmBaseDocEditor(QWidget *parent = nullptr);
    ~TfmBaseDocEditor() override;

    // What the caller sets before showing the window.
    QString FDocFileName;
    bool IsTextFormat = false;
    qint64 RecordNo = -1;
    qint64 ProfileNo = 0;
    QString ProfileName;
    DataSet *ResPassDataset = nullptr;
    qint64 BranchNo = 0;
    int HeaderPageInd = 0;
    int FooterPageInd = 0;
    bool UseGlobalHeaderFooter = false;
    AgentRec LoginAgentRec;
    AgentRec RescardAgentRec;
    /// The res card window's module Attach adds to, and what that window does afterwards; null: no res card window.
    TdmRescardClient *Rescard = nullptr;
    std::function<void()> OnAttached;

    // The editor's state.
    bool IsNew = true;
    bool IsEdited = false;
    bool DoDelete = true;
    bool ToPrinter = false;
    int PageCount = 0;
    int CurrentPageNo = 0;
    bool PrintFromPreview = false;
    QPointer<TfmBaseDocPreview> DocPreview;
    QString bmisc1;
    QString pmisc1;

    QMenuBar *MainMenu = nullptr;
    QTextEdit *rtDocument = nullptr;
    QWidget *WPRuler2 = nullptr;
    QToolBar *WPToolBar2 = nullptr;
    QToolButton *sbPrint = nullptr;
    QToolButton *sbSaveEdt = nullptr;
    QToolButton *sbPrintPreview = nullptr;
    QToolButton *sbMergeEmail = nullptr;
    QToolButton *bExit = nullptr;
    QToolButton *sbView = nullptr;
    QToolButton *sbAttach = nullptr;
    QCheckBox *cbIncH = nullptr;
    QCheckBox *cbIncF = nullptr;
    QAction *New1 = nullptr;
    QAction *Load1 = nullptr;
    QAction *Close1 = nullptr;
    QAction *Save1 = nullptr;
    QAction *SaveAs1 = nullptr;
    QAction *IncludeGlobalHeader1 = nullptr;
    QAction *IncludeGlobalFooter1 = nullptr;
    QAction *PageSetup1 = nullptr;
    QAction *PrintPreview1 = nullptr;
    QAction *Print1 = nullptr;
    QAction *Exit1 = nullptr;
    QAction *Find1 = nullptr;
    QAction *FindNext1 = nullptr;
    QAction *Replace1 = nullptr;
    QAction *Tools1 = nullptr;
    QMenu *pmRtf = nullptr;
    QFileDialog *OpenDialog = nullptr;
    QFileDialog *SaveDialog = nullptr;

    /// The page header, page footer, report header and report footer designs.
    std::unique_ptr<ReportPageSection> sdHeader, sdFooter, sdRepHeader, sdRepFooter;

    /// Takes the request's document, res card, designs, margins and agents, as the res card window opens it.
    void SetUp(const DocumentEditorRequest &request);
    /// Loads the saved designs in the order page header, page footer, report header, report footer.
    void LoadDesigns(const std::array<QByteArray, 4> &designs);
    /// The four page margins in inches (left, top, right, bottom), in twips truncated.
    void SetMargins(const std::array<double, 4> &inches);
    /// The paper and the margins now (with the header and footer room that is included).
    const RtfCodec::PageLayout &Page() const { return m_page; }
    QPrinter &Printer() { return m_printer; }

    /// Loads FDocFileName: page breaks dropped, trailing empty lines removed, plain text in Courier New 12.
    void LoadDocument();
    /// The header room (page and report header) and the footer room, in twips.
    int HeaderSpace() const;
    int FooterSpace() const;
    /// The document cut into its pages as they print now.
    std::unique_ptr<DocumentPages> Pages() const;
    /// Draws the headers and footers that belong on page `page` of `pageCount`.
    void PaintHeaderFooter(QPainter &painter, int page, int pageCount, double dpi);
    /// The value of the header and footer field `caption` on the page being drawn.
    QString ProcessHeaderFooterField(const QString &caption);

    void PrintDocument();
    /// The print dialog's printing: fails with "Sender is not TfmPrintSetup" for any other sender.
    void DoPrinting(QObject *sender);
    void PreviewDocument();
    /// Asks for a file ("Save Itinerary") and saves the document there as RTF without the header and footer room.
    bool SaveDocumentAs();
    /// Saves `fileName` as SaveDocumentAs does.
    void SaveDocumentTo(const QString &fileName);
    /// Opens an RTF copy in the word processor (with the right only); answers the copy, empty when none was made.
    QString ViewInWord();
    void MergeToEmail();
    /// The PDF copy of the e-mail in a new "CS" folder of the private temporary folder; answers its path.
    QString CreateEmailPdf();
    /// The document with its headers and footers as a PDF file.
    void ExportPdf(const QString &fileName);
    void sbAttachClick();
    void NewDocument();
    void LoadFromFile();
    void CloseDocument();
    void FindNext();
    /// The last text searched for.
    QString LastFind;

    bool FormCloseQuery() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildMenus();
    void buildToolPanel();
    void buildEditToolBar();
    void connectCommands();
    /// Algorithm of showing: margins kept, document loaded, captions and check boxes, branch and client.
    void formShow();
    /// "Document changed. Save changes?" while edited; false when the command stops.
    bool askToSave();
    void setHeaderIncluded(bool included);
    void setFooterIncluded(bool included);
    /// Takes the included header and footer room out of the margins, or puts it back.
    void removeIncludedSpace();
    void addIncludedSpace();
    void pageSetup();
    /// The paper and margins of `page`, without header or footer room.
    void takePage(const RtfCodec::PageLayout &page);
    void findText();
    void replaceText();
    void chooseFont();
    void paragraphDialog();
    void toggleList(int style);
    QByteArray documentRtf() const;
    void paintDocument(QPrinter &printer, int from, int to, int copies, const QTextDocument *selection = nullptr);
    QString attachmentPrefix(QString *message) const;

    QPrinter m_printer;
    RtfCodec::PageLayout m_page;
    bool m_headerAdded = false;
    bool m_footerAdded = false;
    bool m_shown = false;
    std::unique_ptr<DataSet> m_branch;
    /// The word processor's copies and the attachment PDFs: they go when the editor does.
    PrivateTempDir m_privateFiles{QStringLiteral("RTF")};
    std::vector<std::unique_ptr<PrivateTempDir>> m_emailFolders;
};
