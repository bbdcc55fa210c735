#pragma once

#include "features/reference/client/tdmlabelclient.h"
#include "features/reports/client/labelrun.h"
#include "features/reports/ui/tfmrppbaseprevrep.h"

class QLabel;
class QProgressDialog;
class TDMAppServerClient;
struct MailerTarget;

/**
 * The mailing labels of a profile, a res card or a manager's results in the report preview:
 * the agency's default layout filled from one address row per label, placed on its sheets.
 * Page Setup runs the labels again on the turned sheet; nothing of it is written to the
 * layout. Outlines show in the preview only: saving and e-mailing
 * run the labels again without them. Each finished page of a run is spooled
 * to the run's private result file while a progress dialog counts the pages;
 * its Cancel ends the run with no pages shown and no file left.
 */
class TfmLabelRep : public TfmRPPBasePrevRep
{
    Q_OBJECT

public:
    explicit TfmLabelRep(QWidget *parent = nullptr);

    QToolButton *SBLabelSetup = nullptr;
    QToolButton *SBCreateMailer = nullptr;
    QLabel *lLabelCount = nullptr;
    /// The pages of a run as they are spooled, with Cancel.
    QProgressDialog *dlgProgress = nullptr;

    TLabelRec CurrLabelRec;

    /// Loads the default layout through `connection`; false when the agency has none.
    bool GetDefaultLabel(TDMAppServerClient &connection);
    /// Checks the layout and turns the sheet; raises "Invalid Label Settings" without labels across or down.
    void SetLabelShell();
    /// The address rows of the run; without them the installed address query is asked at each run.
    void SetAddressRows(const QList<LabelAddressRow> &rows) { m_rows = rows; m_haveRows = true; }
    LabelAddressRequest &Request() { return m_request; }
    int LabelCount() const { return m_labelCount; }

    /// Sets the traveler list to `passengerNo` alone.
    void SetSinglePassNo(qint64 passengerNo);
    /// -1 without a traveler; raises "GetSinglePassNo: FPassNoList.Count>1" for more than one.
    qint64 GetSinglePassNo() const;

    void Preview() override;
    /// Runs the labels again with CurrLabelRec as it is now (after a change of layout values).
    void RunAgain();
    /**
     * A mailer activity for the profile (and res card) of the labels, in its activity window; for a
     * manager's results one mailer per profile labelled, described once in "Create Mailer".
     */
    void CreateMailer();
    /// A login with the mailer items makes mailers for the labels of one profile or res card, or of a manager's results.
    bool CanCreateMailer() const;

protected:
    std::unique_ptr<ReportDataModule> CreateReportDM() override { return std::make_unique<ReportDataModule>(); }

private:
    void printLabels(ReportCanvas &canvas);
    /// Counts page `page` of `pages`; false once the user cancelled.
    bool pageDone(int page, int pages);
    void showLabelCount();
    void labelSetup();
    void printWithMailer();
    /// The profiles of the last run's labels (else those asked for), each once.
    QList<MailerTarget> mailerTargets() const;
    void pageSetup();
    void saveWithoutOutlines();

    TDMAppServerClient *m_connection = nullptr;
    LabelAddressRequest m_request;
    QList<LabelAddressRow> m_rows;
    bool m_haveRows = false;
    bool m_outlines = true;
    int m_labelCount = 0;
};

/**
 * Opens the label report on the default layout of the agency: "Default Label not found.
 * Please set-up default Label at Global Defaults - Label Setup." and no window when there
 * is none (left to the caller without `reportMissingDefault`). Answers the window (shown), or nullptr.
 */
TfmLabelRep *OpenLabelReport(QWidget *parent, TDMAppServerClient &connection, const LabelAddressRequest &request,
                             bool reportMissingDefault = true);
