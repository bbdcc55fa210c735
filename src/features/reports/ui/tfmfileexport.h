#pragma once

#include "features/reports/client/profileexportwriter.h"
#include "ui/tfmbaserepdialog.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QWidget;
class TDMAppServerClient;
class TKSPColList;
class TMoreFieldsCats;
class TdmFileExportClient;
class TdmSelectProfileMarketingClient;

/**
 * "File Export": writes the profiles, travelers, cards or marketing codes
 * behind a manager's results to a comma- or tab-delimited file. The user
 * picks the kind, the columns and their order, the delimiter, the address
 * and marketing information and the filters, and may keep these choices in
 * an export map ("Save Settings", "Load Settings"). The dialog stays open
 * after an export; Close ends it.
 */
class TfmFileExport : public TfmBaseRepDialog
{
    Q_OBJECT

public:
    /// What the dialog reads of the program.
    struct Sources
    {
        TDMAppServerClient *connection = nullptr;
        /// The profile more-field categories (the general kind's user-defined columns); may be null.
        const TMoreFieldsCats *moreFieldCategories = nullptr;
        /// The marketing categories in SORTNO order.
        std::function<QList<ExportMarketingCategory>()> marketingCategories;
        /// The name of partner segment `number`.
        std::function<QString(qint64 number)> segmentName;
        /// The code page of the files; empty: Windows-1252.
        QString codePage;
    };

    explicit TfmFileExport(Sources sources, QWidget *parent = nullptr);
    ~TfmFileExport() override;

    /// The manager's result and, when a manager query made it, its lines.
    void SetCurrentQuery(const DataSet *dataset, std::optional<QStringList> sql = std::nullopt);
    const DataSet *CurrentQuery() const;

    /// The export kinds in list order.
    static QStringList ExportKinds();
    /// The address choices in list order (their index is the statement's address choice).
    static QStringList AddressChoices();

    QLineEdit *eFileName = nullptr;
    QPushButton *btnFileName = nullptr;
    QComboBox *cbIncludeCol = nullptr;
    QListWidget *bFields = nullptr;
    QListWidget *bExpFields = nullptr;
    QPushButton *IncludeBtn = nullptr;
    QPushButton *IncAllBtn = nullptr;
    QPushButton *ExcludeBtn = nullptr;
    QPushButton *ExAllBtn = nullptr;
    QPushButton *btnUp = nullptr;
    QPushButton *btnDown = nullptr;
    QCheckBox *ckIncMarkPermitOnly = nullptr;
    QWidget *pMarketingInfo = nullptr;
    QComboBox *cbAddrType = nullptr;
    QCheckBox *cIncMarketing = nullptr;
    QLabel *lDelimiter = nullptr;
    QRadioButton *rbCaret = nullptr;
    QRadioButton *rbSemiColon = nullptr;
    QLabel *lCodeFormat = nullptr;
    QComboBox *cbMarkCodeFormat = nullptr;
    QCheckBox *cIncNames = nullptr;
    QCheckBox *chNoSort = nullptr;
    QCheckBox *chCleanExport = nullptr;
    QRadioButton *rCommaDel = nullptr;
    QRadioButton *rTabDel = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;

    void cbIncludeColChange();
    void cIncMarketingClick();
    void IncludeBtnClick();
    void IncAllBtnClick();
    void ExcludeBtnClick();
    void ExAllBtnClick();
    void btnUpClick();
    void btnDownClick();
    void btnFileNameClick();
    void bOKClick() override;
    void Button1Click();
    void Button2Click();

    /// Writes the dialog's choices to the map `fileName`.
    void SaveExportMap(const QString &fileName);
    /// Reads the map `fileName` whole, then applies it; raises before changing anything when it does not fit.
    void LoadExportMap(const QString &fileName);

    /// The outcome of the last export.
    const ProfileExportWriter::Result &LastResult() const { return m_lastResult; }

protected:
    void SetCurrentGridImpl(QTableView *grid) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    void connectControls();
    TKSPColList &columnListOf(int kind) const;
    void fillFieldLists(int kind);
    void moveDefaultColumns(int kind);
    void moveToExport(const QList<QListWidgetItem *> &items);
    void moveToAvailable(const QList<QListWidgetItem *> &items);
    void updateButtons();
    ExportColumns exportColumns() const;
    bool exportHasAddressColumns() const;
    bool validateFileName();
    void runExport();
    ProfileExportLookups lookups();
    QList<ExportMarketingCode> marketingCodesOf(qint64 profileNo);

    Sources m_sources;
    std::unique_ptr<TKSPColList> m_genColList;
    std::unique_ptr<TKSPColList> m_marketingColList;
    std::unique_ptr<TKSPColList> m_passColList;
    std::unique_ptr<TKSPColList> m_cardsColList;
    std::unique_ptr<TdmFileExportClient> m_dmFileExp;
    std::unique_ptr<TdmSelectProfileMarketingClient> m_marketingCodes;
    ProfileExportWriter::Result m_lastResult;
    bool m_shown = false;
};
