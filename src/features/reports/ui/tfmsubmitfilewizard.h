#pragma once

#include "features/reports/client/handoffprofilerow.h"
#include "features/reports/client/handoffsettings.h"
#include "features/reports/client/mailercreator.h"
#include "ui/tfmksbase.h"
#include "util/privatetempdir.h"

#include <QPointer>

#include <functional>
#include <memory>

class DataSet;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TDMAppServerClient;
class TOPDBGrid;
class TdmProfileClient;

/**
 * "File Handoff": writes one tab-delimited line per profile of the profile
 * manager's results (current or selected) for a partner, in three steps
 * (profile information and the default branch ID, the marketing categories
 * of the seven marketing fields, the delivery) and a summary; Finish writes
 * the file, saves it to disk or hands it to an e-mail as its attachment, and
 * keeps the choices for the login. "Mailer" records one mailer per profile.
 */
class TfmSubmitFileWizard : public TfmKSBase
{
    Q_OBJECT

public:
    /// What the wizard reads of the login and the agency.
    struct Sources
    {
        TDMAppServerClient *connection = nullptr;
        QString loginName;
        QString userName;
        /// The agency's branches as (BRANCHNO, BRANCHID), in their order.
        QList<QPair<qint64, QString>> branchIds;
        /// The agency's marketing categories as (CATEGORYNO, name), in their order.
        QList<QPair<qint64, QString>> marketingCategories;
        /// The value of a marketing code.
        std::function<QString(qint64 codeNo)> codeValueOf;
        /// The workstation or the login has a default e-mail: delivery starts as e-mail.
        bool emailByDefault = false;
        /// Neither "Mailer1" nor "Mailer2" is taken from the login.
        bool mayCreateMailers = false;
    };

    enum Step { Step1 = 0, Step2 = 1, Step3 = 2, SummaryStep = 3, Finished = 4 };

    explicit TfmSubmitFileWizard(Sources sources, QWidget *parent = nullptr);
    ~TfmSubmitFileWizard() override;

    /// The profile manager's result grid and its dataset (none when the grid has no data).
    void SetCurrentGrid(TOPDBGrid *grid);
    int StepNo() const { return m_stepNo; }
    /// Goes to `step` when the current page allows it (blank branch ID, missing file name).
    void GoToStep(int step);
    /// The summary's lines, as shown.
    QStringList SummaryLines() const;
    /// Prints the summary as plain text: Courier 10, each line after seven blanks.
    void PrintSummary(QPrinter &printer) const;
    /// The data file's path: the edit's for "Save to Disk", else "Submit_" + branch ID in the private folder.
    QString DataFileName();
    /// The choices as the login keeps them.
    HandoffSettings Settings() const;

    static QStringList AddressChoices();
    static QStringList MarketingLabels();

    QRadioButton *rbCurrent = nullptr;
    QRadioButton *rbSelected = nullptr;
    QCheckBox *chIncProfInfo = nullptr;
    QComboBox *cbAddress = nullptr;
    QComboBox *cbMonth = nullptr;
    QComboBox *cbBranchID = nullptr;
    QLineEdit *edSubDelim = nullptr;
    std::array<QComboBox *, HandoffProfileRow::MarketingCount> cbMark{};
    QComboBox *cbDelivery = nullptr;
    QLabel *lbDataFileName = nullptr;
    QLineEdit *edDataFileName = nullptr;
    QPushButton *btnDataFileName = nullptr;
    QPlainTextEdit *mmSummary = nullptr;
    QPushButton *btnPrinterSetup = nullptr;
    QPushButton *btnPrint = nullptr;
    QPushButton *btnCopy = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnPrevious = nullptr;
    QPushButton *btnNext = nullptr;
    QPushButton *btnCreateMailer = nullptr;

    void btnCreateMailerClick();
    void btnCopyClick();

    bool FormCloseQuery() override;

private:
    QWidget *buildStep1();
    QWidget *buildStep2();
    QWidget *buildStep3();
    QWidget *buildSummary();
    void connectControls();
    void fillChoices();
    void updateButtons();
    void updateProfileInfoControls();
    void updateFileNameControls();
    bool mayLeaveStep(int target);
    void buildSummaryText();
    void runHandoff();
    int writeDataFile(const QString &path);
    /// The rows the run covers (0-based), in selection order; every row for "Current Results".
    QList<int> coveredRows() const;
    HandoffLineChoices lineChoices() const;
    void emailDataFile(const QString &path);
    void loadSettings();
    void saveSettings();
    void applySettings(const HandoffSettings &settings);
    void chooseDataFile();
    void printSummaryWithDialog();
    void printerSetup();

    Sources m_sources;
    QStackedWidget *m_pages = nullptr;
    int m_stepNo = Step1;
    QPointer<TOPDBGrid> m_grid;
    DataSet *m_dataset = nullptr;
    QString m_emailFileName;
    PrivateTempDir m_emailFolder{QStringLiteral("Submit")};
    std::unique_ptr<TdmProfileClient> m_profile;
    std::unique_ptr<QPrinter> m_printer;
};
