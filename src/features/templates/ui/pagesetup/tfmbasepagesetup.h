#pragma once

#include <QDialog>
#include <QStringList>

#include <array>
#include <memory>

class QComboBox;
class QPushButton;
class QTabWidget;
class RuledSectionDesignerPane;
class TDMAppServerClient;
class TdmReportHeaderFooterClient;

/// What a page set-up window works with; the login's cache supplies it.
struct PageSetupSources
{
    /// The connection the window's own header/footer module runs on.
    TDMAppServerClient *connection = nullptr;
    /// The login's cached design files that printing reads; not owned, may be null.
    TdmReportHeaderFooterClient *designFiles = nullptr;
    /// A synchronised copy of the database: nothing can be changed.
    bool syncCopy = false;
};

/**
 * "<Kind> Page Setup": the page header, page footer, report header and report footer designs of one
 * header/footer row (a set-up kind, agency-wide or of one branch, of no template or of one), and on
 * which pages the page header and footer print. Saving writes only the designs that changed and,
 * once the row is applied, the files printing reads them from: a failed save leaves the printed
 * designs as they were. A design that does not read is kept as stored unless the user replaces it.
 */
class TfmBasePageSetup : public QDialog
{
    Q_OBJECT

public:
    /// The designs in the order of the pages: report header, report footer, page header, page footer.
    enum Design { ReportHeader, ReportFooter, PageHeader, PageFooter, DesignCount };

    explicit TfmBasePageSetup(PageSetupSources sources, QWidget *parent = nullptr);
    ~TfmBasePageSetup() override;

    /// The row's branch; -1 for the agency-wide row.
    qint64 BranchNo = -1;
    int SetupInd = 0;
    /// The row's template; -1 for none.
    qint64 DocTempNo = -1;

    /// The word of a set-up kind that starts the caption ("Invoice", "Reports", ...).
    static QString KindWord(int setupInd);

    /// Reads the row and shows it: the caption, the field captions, the designs and print lists.
    virtual void Prepare();
    /// Prepare, then modal; true when left with OK.
    bool ShowSetup();

    /// Saves and applies the row, then rewrites the design files; raises "Error Saving changes.  Reason: ..."
    void SaveSetup();
    /// Writes the four designs into the files printing reads them from.
    void RefreshDesignFiles(const std::array<QByteArray, DesignCount> &designs);

    bool RecordChanged() const { return m_recordChanged; }
    RuledSectionDesignerPane *Designer(Design design) const { return m_designers[design]; }
    const QStringList &MergeFieldList() const { return m_mergeFieldList; }
    bool IsNewRow() const { return m_newRow; }

    QTabWidget *PageControl1 = nullptr;
    QComboBox *cbHeaderPrint = nullptr;
    QComboBox *cbFooterPrint = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bCancel = nullptr;
    QPushButton *bAddText = nullptr;
    QPushButton *btnAddBmpFile = nullptr;
    QPushButton *btnAddRtf = nullptr;

protected:
    /// The window without a module of its own, for the document template's designs.
    TfmBasePageSetup(QWidget *parent, PageSetupSources sources, bool withModule);
    /// Cancel, Escape and the close box: with changes, "Save changes before closing?".
    void reject() override;

    /// The field captions of the kind beyond the branch's; the page set-up adds the profile ones for templates.
    virtual QStringList KindFieldCaptions() const;
    virtual void ReadDataSetToForm();
    virtual void WriteFormToDataSet();
    /// Disables what changes the designs on a synchronised copy.
    virtual void LockForSyncCopy();
    void setRecordChanged(bool changed) { m_recordChanged = changed; }
    void fillFieldNames();
    void askOnClose(bool ask) { m_askOnClose = ask; }
    TdmReportHeaderFooterClient *module() const { return m_module.get(); }
    const PageSetupSources &sources() const { return m_sources; }
    std::array<QByteArray, DesignCount> savedDesigns();
    /// Loads a design; one that does not read is reported ("Error loading Header. ...") and marked damaged.
    void loadDesign(Design design, const QByteArray &bytes);
    /// False when the user keeps a damaged stored design rather than replacing it.
    bool mayReplace(Design design);
    bool designChanged(Design design) const { return m_designChanged[design]; }

private:
    void buildForm();
    RuledSectionDesignerPane *visibleDesigner() const;
    void okClicked();

    PageSetupSources m_sources;
    std::unique_ptr<TdmReportHeaderFooterClient> m_module;
    std::array<RuledSectionDesignerPane *, DesignCount> m_designers{};
    std::array<bool, DesignCount> m_designChanged{};
    std::array<bool, DesignCount> m_damaged{};
    QStringList m_mergeFieldList;
    bool m_recordChanged = false;
    bool m_newRow = true;
    bool m_askOnClose = true;
    bool m_loading = false;
};
