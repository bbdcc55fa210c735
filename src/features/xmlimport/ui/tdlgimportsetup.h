#pragma once

#include "features/xmlimport/client/tvelorxmlimpparams.h"
#include "features/xmlimport/client/xmlimportsession.h"
#include "ui/tfmksbase.h"

#include <functional>
#include <memory>

class ImportAssignmentGrid;
class ImportRuleGroup;
class ImportSetupWizard;
class ImportSummaryPage;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPagedPaintDevice;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;
class QVBoxLayout;
class TBaseDatabaseDataModule;
class TfmAboutImport;

enum class TImpType { itDefault, itCustom, itXmlMailer, itTravHistory };

/**
 * The window through which an administrator runs an XML import: the
 * document and log names, the import rule, the branch and vendor of a
 * travel-history import, the checks of the document and the database, the
 * run on the session's own attachment, and the summary with its print.
 *
 * The main window opens it for two import types (SetImpType), in which it
 * works as one page with Run now; a travel-history document whose travel
 * types are not all assigned shows the travel type page first.
 */
class TdlgImportSetup : public TfmKSBase
{
    Q_OBJECT

public:
    /// What the program hands the form.
    struct Sources
    {
        /// The session's own database attachment; none when it goes through the application server.
        TBaseDatabaseDataModule *session = nullptr;
        QString loginName;
        /// Whether the login holds the administrator right.
        bool administrator = false;
        QString aliasName;
        QString databasePath;
        /// Where the default log goes.
        QString documentsFolder;
        /// What a bare file name is taken to be in.
        QString programFolder;
    };

    static const QString NoDirectConnectionMessage;
    static const QString NoRightsMessage;

    explicit TdlgImportSetup(Sources sources, QWidget *parent = nullptr);
    ~TdlgImportSetup() override;

    void SetImpType(TImpType type);
    TImpType ImpType() const { return m_impType; }
    /**
     * What showing the form checks: a direct attachment and the look-up lists
     * with their phone defaults; false after telling the user why.
     */
    bool PrepareToShow();

    bool CheckMainPage();
    bool LoadDatabaseLists();
    /// Run now: the checks, the question, the pages applied, the run and its summary.
    void RunNow();
    /// The heading and every summary line, as plain text lines on `device`.
    void PrintSummary(QPagedPaintDevice &device) const;
    QStringList SummaryPrintLines() const;
    /// Adds the unassigned document categories (codes) to the database; false when refused or failed.
    bool AddNewCategories();
    bool AddNewCodes();

    /// Next and Back over the pages, and the settings file.
    ImportSetupWizard &Wizard() const { return *m_wizard; }
    const TVelorXMLImpParams &Params() const { return m_params; }
    XmlImportSession *Import() const { return m_import.get(); }
    QString Status() const;

private:
    friend class ImportSetupWizard;

    void buildMainPage();
    void buildRulePage();
    void buildFilterPage();
    void buildInfoPage();
    void buildMappingPage();
    QGroupBox *mappingGroup(const QString &title, const char *name, bool withXml, const char *boxName,
                            QRadioButton **constant, QComboBox **box);
    void buildGridPage(const char *objectName, const QString &note, ImportAssignmentGrid *grid);
    void buildSummaryPage();
    void buildButtons();
    QWidget *addPage(const char *objectName);
    void placeImportGroups(std::initializer_list<QWidget *> groups);
    void hideDatabaseControls();

    void setStatus(const QString &text);
    void showError(const QString &text);
    void xmlFileLeft();
    void logFileLeft();
    void browseXml();
    void browseLog();
    void readMainPage();
    void readRuleChoices();
    void readIncludeChoices();
    void readMappingChoices();
    bool travelHistoryChecks();
    void fillChoiceBox(QComboBox *box, const QStringList &lines);
    bool cacheDocumentLists();
    void fillTravelTypeGrid();
    void fillCategoryGrid();
    void fillCodeGrid();
    /// Assigns each unassigned code row the stored code of its assigned category and its value.
    void applyCodeDefaults();
    void applyPages();
    void showSummaryPage();
    void fillSummaryOptions();
    void runImport();
    void cancelClick();
    void backClick();
    void printClick();
    /**
     * Asks `question`, then adds the grid's unassigned rows through `add` (given those rows) and assigns each
     * the line added; a failure leaves the grid and its pick list as they were and is told.
     */
    bool addNewRows(const QString &question, ImportAssignmentGrid *grid, QStringList &pickList,
                    const std::function<QStringList(const QList<int> &rows)> &add);

    Sources m_sources;
    TImpType m_impType = TImpType::itDefault;
    TVelorXMLImpParams m_params;
    std::unique_ptr<XmlImportSession> m_import;
    TfmAboutImport *m_about = nullptr;
    ImportSetupWizard *m_wizard = nullptr;

    QStackedWidget *m_pages = nullptr;
    QWidget *m_mainPage = nullptr;
    QWidget *m_travelPage = nullptr;
    ImportSummaryPage *m_summaryPage = nullptr;
    QLineEdit *m_xmlFile = nullptr;
    QLineEdit *m_logFile = nullptr;
    QLineEdit *m_alias = nullptr;
    QLineEdit *m_databasePath = nullptr;
    QLabel *m_loginLabel = nullptr;
    QLineEdit *m_login = nullptr;
    QGroupBox *m_importGroups = nullptr;
    QVBoxLayout *m_importGroupsLayout = nullptr;

    ImportRuleGroup *m_rules = nullptr;

    QRadioButton *m_noFilter = nullptr;
    QRadioButton *m_filterNumber = nullptr;
    QLineEdit *m_filterNumberBox = nullptr;
    QRadioButton *m_filterType = nullptr;
    QListWidget *m_profileTypes = nullptr;

    QCheckBox *m_travelHistory = nullptr;
    QCheckBox *m_resCards = nullptr;
    QCheckBox *m_moreFields = nullptr;
    QCheckBox *m_activities = nullptr;
    QCheckBox *m_marketing = nullptr;
    QCheckBox *m_cards = nullptr;
    QCheckBox *m_addresses = nullptr;
    QCheckBox *m_communications = nullptr;
    QCheckBox *m_specialDates = nullptr;
    QCheckBox *m_passengers = nullptr;
    QCheckBox *m_groups = nullptr;
    QTreeWidget *m_sections = nullptr;

    QGroupBox *m_agentGroup = nullptr;
    QRadioButton *m_agentConstant = nullptr;
    QComboBox *m_agent = nullptr;
    QGroupBox *m_arcGroup = nullptr;
    QRadioButton *m_arcXml = nullptr;
    QRadioButton *m_arcConstant = nullptr;
    QComboBox *m_arc = nullptr;
    QGroupBox *m_vendorGroup = nullptr;
    QRadioButton *m_vendorConstant = nullptr;
    QComboBox *m_vendor = nullptr;
    QGroupBox *m_bankGroup = nullptr;
    QRadioButton *m_bankConstant = nullptr;
    QRadioButton *m_bankConditional = nullptr;
    QComboBox *m_bank = nullptr;
    QGroupBox *m_branchGroup = nullptr;
    QRadioButton *m_branchConstant = nullptr;
    QComboBox *m_branch = nullptr;
    QGroupBox *m_profileNoGroup = nullptr;
    QCheckBox *m_saveProfileNo = nullptr;
    QComboBox *m_moreField = nullptr;

    ImportAssignmentGrid *m_categoryGrid = nullptr;
    ImportAssignmentGrid *m_codeGrid = nullptr;
    ImportAssignmentGrid *m_travelGrid = nullptr;

    QPushButton *m_next = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_load = nullptr;
    QPushButton *m_run = nullptr;
    QLabel *m_status = nullptr;
};
