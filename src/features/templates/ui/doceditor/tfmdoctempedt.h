#pragma once

#include "features/templates/ui/doceditor/doctempeditorsources.h"
#include "features/templates/ui/doceditor/templatedesigns.h"
#include "features/templates/ui/doceditor/templatemargins.h"
#include "ui/rtfcodec.h"
#include "ui/tfmksbase.h"

#include <QPointer>

#include <memory>

class QAction;
class QCheckBox;
class QListWidget;
class QMenu;
class QMenuBar;
class QPrinter;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QToolBar;
class DocumentMergePage;
class DocumentPrintRun;
class TdmDocTemplatesClient;
class TdmSpellChecker;

/**
 * "Document Templates": letter templates written in a rich-text editor with «Field» placeholders,
 * their own page and report header and footer designs (or the agency's) and the choices to include
 * them and to use the secondary address; loaded, saved, deleted, imported and exported here.
 *
 * While an include box is ticked the editors' top (bottom) margin holds the height of the page and
 * report header (footer) designs; the stored margins never do: saving, exporting and the page set-up
 * take the heights out around what they do. The same window later merges a template with records on
 * its Document page (dtDocPrev); what it does there is added by PrepareMerge().
 */
class TfmDocTempEdt : public TfmKSBase
{
    Q_OBJECT

public:
    enum class TDocTempMode { dtEditor, dtDocPrev, dtDocEdit };

    explicit TfmDocTempEdt(DocTempEditorSources sources, QWidget *parent = nullptr);
    ~TfmDocTempEdt() override;

    TDocTempMode DocTempMode() const { return m_mode; }
    void SetDocTempMode(TDocTempMode mode);
    /// Prepares the window for its mode: an empty new template in dtEditor, else template `docTempNo` loaded.
    void PrepareDocumentTemplate(qint64 docTempNo);

    /// File > Save ("Save") and Save As ("Save As"); true when the template was saved.
    bool SaveTemplate(const QString &caption, bool saveAs = false);
    void NewTemplate();
    void LoadTemplate();
    void CloseTemplate();
    void DeleteTemplate();
    /// Reads an RTF file into the template editor; false, the editor unchanged, when it is refused.
    bool ImportTemplate(const QString &fileName);
    /// Writes the template as shown (display names, margins without the designs); false when it cannot.
    bool ExportTemplate(const QString &fileName);
    void EditHeaderFooter();
    void PageSetup();
    void FindNext();
    void ToggleFieldList();
    /// Inserts «display name» at the caret of the active editor.
    void InsertField(const QString &displayName);

    /// The Document page's merge: its inputs, records, letters and navigation.
    DocumentMergePage &MergePage() { return *m_mergePage; }
    /// Printing, preview, the word-processor file and the mailers.
    DocumentPrintRun &PrintRun() { return *m_printRun; }

    /// The editor the edit commands act on.
    QTextEdit *ActiveRT() const { return m_activeRT; }
    /// The template editor's paper and margins now (with the heights of the ticked boxes).
    const RtfCodec::PageLayout &TemplatePage() const { return m_margins.TemplatePage(); }
    const RtfCodec::PageLayout &DocumentPage() const { return m_margins.DocumentPage(); }
    /// A new template's page: Letter with margins of 720, 1440, 720 and 1440 twips (left, top, right, bottom).
    static RtfCodec::PageLayout NewTemplatePage();
    const TemplateDesigns &Designs() const { return m_designs; }
    TdmDocTemplatesClient &Templates() { return *m_templates; }
    /// The template number in the editor; -1 while it was never saved.
    qint64 DocTempNo() const;
    /// The largest file Import reads.
    static constexpr qint64 MaxImportBytes = 32 * 1024 * 1024;

    bool IsNew = true;
    bool TemplateEdited = false;
    bool HeaderFooterEdited = false;
    bool UseGlobalHeaderFooter = true;
    int HeaderInd = 0;
    int FooterInd = 1;
    bool Loading = false;
    /// The template's RTF as last taken from the template editor, with IncHeader, IncFooter and UseSecAdd.
    QByteArray BodyS;
    bool IncHeader = false;
    bool IncFooter = false;
    bool UseSecAdd = true;
    QString LastFind;

    QMenuBar *MainMenu = nullptr;
    QTabWidget *pcDocTemp = nullptr;
    QTextEdit *rtTemplate = nullptr;
    QTextEdit *rtDocument = nullptr;
    QToolBar *WPToolBar1 = nullptr;
    QToolBar *WPToolBar2 = nullptr;
    QWidget *WPRuler1 = nullptr;
    QWidget *WPRuler2 = nullptr;
    QPushButton *bInsFields = nullptr;
    QPushButton *bApplyUpdt = nullptr;
    QPushButton *bViewHeaderFooter = nullptr;
    QCheckBox *cbIncH = nullptr;
    QCheckBox *cbIncF = nullptr;
    QCheckBox *ckUseSecond = nullptr;
    QListWidget *lbDocTemp = nullptr;
    QAction *New1 = nullptr, *Load1 = nullptr, *Close1 = nullptr, *Save1 = nullptr, *SaveAs1 = nullptr;
    QAction *Delete1 = nullptr, *SaveEdits1 = nullptr, *ImportSeparator = nullptr, *Import1 = nullptr;
    QAction *Export1 = nullptr, *PageSetup1 = nullptr, *PrintPreview1 = nullptr, *Print1 = nullptr;
    QAction *Exit1 = nullptr, *Find1 = nullptr, *FindNext1 = nullptr, *Replace1 = nullptr;
    QAction *HeaderandFooter1 = nullptr, *Format1 = nullptr, *Tools1 = nullptr, *SpellChecker1 = nullptr;
    QMenu *pmRtf = nullptr;
    TdmSpellChecker *dmSpellCheckerTemplate = nullptr;
    TdmSpellChecker *dmSpellCheckerDocument = nullptr;

    bool FormCloseQuery() override;

protected:
    /// The merge of the Document page; the template editor alone has none.
    virtual void PrepareMerge();
    QString GetFormStateRegKey() override;
    void SetControlsEnabled(bool enabled) override;
    void SetColors(const QColor &color) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    friend class DocumentMergePage;
    friend class DocumentPrintRun;

    void buildMenus();
    QMenu *buildEditMenus();
    QWidget *buildTemplatePage();
    QWidget *buildDocumentPage();
    QTextEdit *makeEditor(const char *name, QWidget *parent);
    void connectCommands();
    void makeSpellCheckers();

    void LoadTemplateToEditor();
    void loadBody(const QByteArray &body, int kind);
    void loadOwnDesigns();
    void loadGlobalDesigns();
    void setIncludeCaptions(bool global);
    void StoreTemplateBody();
    void LoadDocumentFromBody();
    void WriteTemplateRecord(const QString &name);
    void writeHeaderFooterRow();
    /// After a failed save or delete: the module's rows of template `loadedKey` (-1: none) as stored again.
    void undoPending(qint64 loadedKey);
    QByteArray storedBody() const;
    void startNewTemplate();
    /// "Template edited. Save Changes?"; false when the command stops.
    bool askToSave();
    bool askTemplateName(const QString &caption, QString &name);
    QString askImportFile();
    QString askExportFile();
    void setActiveRT(QTextEdit *editor);

    void includeReaction(bool header, bool on);
    /// Adds the design heights to, or takes them from, both editors' top (bottom) margin.
    void AdjustHeaderMargin(bool add);
    void AdjustFooterMargin(bool add);
    /// The heights of the ticked boxes out of the margins, and back in.
    void removeIncludedHeights();
    void addIncludedHeights();
    void applyPage(QTextEdit *editor, const RtfCodec::PageLayout &page);
    void refreshTemplateCommands();
    void setCaption(const QString &title);
    void popupEditMenu(QTextEdit *editor, const QPoint &at);

    DocTempEditorSources m_sources;
    std::unique_ptr<TdmDocTemplatesClient> m_templates;
    TemplateDesigns m_designs;
    TDocTempMode m_mode = TDocTempMode::dtEditor;
    QPointer<QTextEdit> m_activeRT;
    TemplateMargins m_margins;
    std::unique_ptr<QPrinter> m_printer;
    /// The word-processor files handed on; deleted when the window goes.
    QStringList m_handedOffFiles;
    std::unique_ptr<DocumentMergePage> m_mergePage;
    std::unique_ptr<DocumentPrintRun> m_printRun;
};
