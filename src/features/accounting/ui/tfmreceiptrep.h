#pragma once

#include "features/accounting/client/receiptpdfviewer.h"
#include "features/accounting/client/receipttexts.h"
#include "features/accounting/client/reportcaptions.h"
#include "render/reportpagesection.h"
#include "util/countrycodetype.h"

#include <QDateTime>
#include <QImage>
#include <QString>

#include <functional>
#include <utility>
#include <memory>

class DataSet;
class ReportFiler;
class TDMAppServerClient;

/**
 * The receipt report: a draft while the receipt is entered, the receipt just issued, or a
 * duplicate from the payment history. It is drawn into a PDF with the branch's receipt
 * designs (else the agency-wide ones), one body with the total and the form of payment,
 * and up to three remark blocks.
 */
class TfmReceiptRep
{
public:
    /// Which buttons the preview of the report offers.
    using PreviewButtons = ReceiptPreviewButtons;

    /// What the report takes from the login and the agency.
    struct Sources
    {
        TDMAppServerClient *connection = nullptr;
        TCountryCodeType edition = TCountryCodeType::Ver_US;
        QString agencyCurrency;
        QString agentName;     ///< the logged-in user's name, for a login without an agent profile
        QString userLoginName; ///< the logged-in user
        qint64 loginAgentNo = 0; ///< the login's default agent profile (0 or less: none)
        QImage agentLogo;        ///< the login's agent logo ("Primary Agent Logo"); null: none
        /// Makes each of the four sections; empty: plain text sections.
        std::function<std::unique_ptr<ReportPageSection>()> makeSection;
        /**
         * Shows the rendered PDF with the buttons the preview offers; `done` removes the
         * PDF's private folder once the file is no longer needed. Empty: the desktop's PDF
         * program opens it.
         */
        std::function<void(const QString &pdf, const PreviewButtons &buttons, std::function<void()> done)> showPdf;
        /**
         * Shows the receipt in the program's report preview, which runs `run` on its report file
         * writer (again at each page set-up); false when there is no preview to show it in, and
         * the rendered PDF goes to showPdf instead.
         */
        std::function<bool(const QString &title, const PreviewButtons &buttons, std::function<void(ReportFiler &)> run)>
            showReport;
    };

    explicit TfmReceiptRep(Sources sources);
    ~TfmReceiptRep();
    TfmReceiptRep &operator=(const TfmReceiptRep &) = delete;

    /**
     * Keeps the values of a receipt being entered or just issued (`Remarks` as the first
     * remark block, the always-included rows of the two remark sets as the others), sets the
     * title from `Mode` and previews.
     */
    void PreviewReceipt(qint64 ProfNoKey, qint64 BranchNo, qint64 ReceiptNumber, const QString &Group,
                        const QString &ProfABN, const QString &Amount, const QString &PayType, const QString &PayNo,
                        const QString &Remarks, const QString &BankCurrency, const QString &BankAmount,
                        const QDateTime &ReceiptDate, ReceiptTexts::Mode Mode, DataSet *cdsClientRem,
                        DataSet *cdsAgentRem);
    /// A duplicate of the receipt of payment `PayNoKey`, read back from the database, previewed.
    void ReprintReceipt(qint64 ProfNoKey, qint64 PayNoKey, const QString &ProfABN, DataSet *cdsClientRem,
                        DataSet *cdsAgentRem);
    /// The same values without previewing (PreviewReceipt and ReprintReceipt then call Preview).
    void SetReceipt(qint64 ProfNoKey, qint64 BranchNo, qint64 ReceiptNumber, const QString &Group,
                    const QString &ProfABN, const QString &Amount, const QString &PayType, const QString &PayNo,
                    const QString &Remarks, const QString &BankCurrency, const QString &BankAmount,
                    const QDateTime &ReceiptDate, ReceiptTexts::Mode Mode, DataSet *cdsClientRem,
                    DataSet *cdsAgentRem);
    void LoadDuplicate(qint64 ProfNoKey, qint64 PayNoKey, const QString &ProfABN, DataSet *cdsClientRem,
                       DataSet *cdsAgentRem);

    /// Sets `filer` to run the receipt: the margins and designed sections of its branch, then its body.
    void PrepareFiler(ReportFiler &filer);
    /// PrepareFiler of a copy of this receipt, for a preview that lays it out again after this form has gone.
    std::function<void(ReportFiler &)> ReportJob() const;
    /// Runs the report into the PDF file `fileName`; answers its number of pages.
    int RenderPdf(const QString &fileName);
    /// Shows the receipt in the report preview (showReport); without one renders it into a new private
    /// temporary folder and shows the file.
    void Preview();

    PreviewButtons Buttons() const;
    QString Title() const { return m_title; }
    ReceiptTexts::Mode Mode() const { return m_mode; }
    QString FirstRemarks() const { return m_branchRemarks; }
    QString ClientRemarks() const { return m_clientRemarks; }
    QString AgentRemarks() const { return m_agentRemarks; }
    QString PayType() const { return m_payType; }
    QString Amount() const { return m_amount; }
    QString BankAmount() const { return m_bankAmount; }

    /// The image field that prints the login's agent logo.
    static QString AgentLogoField();

    /// The trimmed REMARKS of the rows marked always include, one a line.
    static QString AlwaysIncludedRemarks(DataSet *remarks);

private:
    TfmReceiptRep(const TfmReceiptRep &) = default;

    struct BranchInfo;
    void loadBranch(BranchInfo &branch) const;
    QString fieldValue(const QString &name, int page, const BranchInfo &branch) const;
    /// The client's look-up row and address blocks; a client that cannot be read prints empty fields.
    void loadClient();
    /// The login's agent record; an agent that cannot be read prints empty agent fields.
    void loadLoginAgent();

    Sources m_sources;
    qint64 m_profNoKey = 0;
    qint64 m_branchNo = 0;
    qint64 m_receiptNumber = 0;
    QDateTime m_receiptDate;
    QString m_group;
    QString m_profABN;
    QString m_amount;
    QString m_payType;
    QString m_payNo;
    QString m_bankAmount;
    QString m_bankCurrency;
    QString m_branchRemarks;
    QString m_clientRemarks;
    QString m_agentRemarks;
    /// The client's row and address blocks and the login's agent, read when the report runs.
    ProfileCaptionRow m_client;
    QString m_billTo;
    QString m_shipTo;
    ReportAgentRec m_loginAgent;
    ReceiptTexts::Mode m_mode = ReceiptTexts::Mode::Draft;
    QString m_title;
};

class TKSCache;
/// The report's sources from the application cache after login; the installed viewer shows the receipt.
TfmReceiptRep::Sources ReceiptReportSources(TKSCache &cache);

/// Opens `pdf` with the desktop's PDF program; `done` runs when that program ends (or the program does).
void OpenPdfWithDesktop(const QString &pdf, std::function<void()> done);
