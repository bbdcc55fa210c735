#pragma once

#include "features/merge/client/mergeemailbodymerge.h"
#include "features/merge/client/mergeemailrecipients.h"
#include "features/merge/client/mergeemailsendrun.h"
#include "features/merge/ui/mergeemailbodypages.h"
#include "ui/tfmksbase.h"

#include <functional>
#include <memory>

class DataSet;
class DataSetMergeRows;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDMAppServerClient;
class TdmEmailSignatureClient;
class TdmMergeDocTempClient;
class TdmMergeEmailClient;
class TfrEmailSettings;
class TKSCustomEmail;
class TKSEnvironment;
class TLoginSecurity;
class TfmMergeEmail;
class MergeEmailBodyBuilder;
class MergeEmailPreviews;
enum class TManager;

/// The sending side of one merge-to-e-mail window: its send commands, Create Mailers and its close questions.
class MergeEmailFormSending
{
public:
    virtual ~MergeEmailFormSending() = default;
    virtual void Send(bool all) = 0;
    /// The Close button: whether the window may close.
    virtual bool ConfirmClose() = 0;
    /// Any close: whether the window may close (it may create the mailers first).
    virtual bool CloseQuery() = 0;
    /// The Create Mailers button.
    virtual void CreateMailersClicked() = 0;
};

/// Makes the sending side of each merge-to-e-mail window; Send Current and Send All stay disabled until one is installed.
struct MergeEmailSender
{
    std::function<std::unique_ptr<MergeEmailFormSending>(TfmMergeEmail &form)> create;

    static MergeEmailSender &Registered();
};

/**
 * "Merge to E-mail": one message, merged per recipient, to the addresses of
 * a manager's selected or current results, of a profile's chosen
 * communications, of a res card's client and travelers, or of one
 * recipient given by values. The header walks the recipients (or lists them
 * all as blind copies); the pages below carry the message in the kind
 * chosen, its signature and attachments, and the transport's settings.
 */
class TfmMergeEmail : public TfmKSBase
{
    Q_OBJECT

public:
    struct Sources
    {
        TDMAppServerClient *connection = nullptr;
        TKSEnvironment *environment = nullptr;
        TLoginSecurity *login = nullptr;
        MergeEmailBodyPages::Sources bodies;
        /// The fields the bodies merge (the e-mail catalogue when empty).
        DocTempFuncs::MergeFieldLists mergeFields;
        /// A new e-mail object of the transport the workstation and login choose.
        std::function<std::unique_ptr<TKSCustomEmail>()> createEmail;
        /// The waits between attempts and the reconnect limit of a send.
        MergeEmailRunParameters runParameters;

        static Sources fromCache();
    };

    /// What "Merge To > E-mail" of a manager hands over: its result and selection.
    struct ManagerResults
    {
        DataSet *rows = nullptr;
        /// The selected rows (0-based, ascending); the current row when none.
        QList<int> selectedRows;
        /// The manager's SQL query behind the rows; empty when they are no database query's.
        QStringList managerSql;
        TManager manager{};
        bool includeRescard = false;
    };

    explicit TfmMergeEmail(const Sources &sources, QWidget *parent = nullptr);
    ~TfmMergeEmail() override;

    bool UseBCC() const { return m_useBCC; }
    void SetUseBCC(bool useBCC);
    bool IncludeRescard() const;
    void SetIncludeRescard(bool include);

    // Openers: each shows the form modally.
    void ShowMergeToEmailUseDBGrid(const ManagerResults &results);
    void ShowMergeToProfileEmailUseDB(const QString &profName, qint64 profNo, DataSet &comm);
    void ShowMergeToRescardEmailUseDB(const QString &profName, qint64 profNo, DataSet &comm, qint64 resNo,
                                      DataSet *resPass);
    void ShowMergeToEmail(const QString &salutation, const QString &courtesyTitle, const QString &firstName,
                          const QString &midInit, const QString &lastName, const QStringList &addressLines,
                          const QString &phone, const QString &fax, const QString &email, qint64 profNo,
                          qint64 resNo);
    void ShowNoHeader();

    // The recipients.
    MergeEmailRecipients &Recipients() { return *m_recipients; }
    void ShowRecipient();
    void FillBCCList();
    void ShowBCCPanel(bool shown);
    /// Prepares the document-merge record of the recipient on screen (before a message is merged).
    void PrepareMergeRecord(const QString &htmlView, const QString &plainBody);
    /// PrepareMergeRecord for the recipient the list stands on, without showing him (a send run's thread calls it).
    void PrepareRecipientInHand(const PreparedEmailBodies &bodies);
    TdmMergeDocTempClient &MergeRecord() { return *m_dmMergeDocTemp; }
    /// The name values of the recipient on screen: his row's, else the merge record's.
    MergeEmailRecipientNames LoadRecipientNames() const;
    const DocTempFuncs::MergeFieldLists &MergeFields() const { return m_sources.mergeFields; }
    /// The merge of the bodies for the recipient PrepareMergeRecord prepared (made on first use).
    MergeEmailBodyMerge &BodyMerge();
    /// Builds the bodies from the pages.
    MergeEmailBodyBuilder &BodyBuilder() { return *m_bodyBuilder; }
    /// PrepareBodies for the window's transport.
    PreparedEmailBodies PrepareBodies(bool previewing = false);
    /// False when the user declines to send merge fields in a blind-copy message; true in any other way of sending.
    bool ConfirmBCCMergeFields();

    // The bodies.
    MergeEmailBodyPages &Bodies() { return *m_bodies; }
    void SetPlainText(const QStringList &lines) { m_bodies->SetPlainText(lines); }
    void SetRtfText(const QStringList &lines, const QByteArray *rtf = nullptr) { m_bodies->SetRtfText(lines, rtf); }
    void SetRtfPlainTextFont(const QString &name, double size) { m_bodies->SetRtfPlainTextFont(name, size); }
    void ForcePlainTextMode();
    void ForceSimpleOnly();
    void DisableAttachReport() { m_bodies->DisableAttachReport(); }
    void AddAttachToList(const QString &fileName) { m_bodies->AddAttachToList(fileName); }
    void DeleteAttachFromList(const QString &fileName) { m_bodies->DeleteAttachFromList(fileName); }
    void LoadSignature(qint64 signatureNo);
    TKSCustomEmail *Email() const { return m_email.get(); }
    TfrEmailSettings *SettingsFrame() const { return m_settingsFrame; }
    const Sources &FormSources() const { return m_sources; }
    MergeEmailFormSending *Sending() const { return m_sending.get(); }
    /// Recipients come from rows (else one recipient given by values, or none).
    bool HasRecipientRows() const { return m_hasRows; }
    bool IsSingleRecipient() const { return m_isSingleProf; }
    qint64 SingleProfileNo() const { return m_singleProfNo; }
    /// The res card the window's messages are about; -1 when none.
    qint64 RescardNo() const { return m_resNo; }

    QLineEdit *edTo = nullptr;
    QLineEdit *edCC = nullptr;
    QLineEdit *edSubject = nullptr;
    QLabel *lbPriority = nullptr;
    QComboBox *cbPriority = nullptr;
    QCheckBox *chReturnReciept = nullptr;
    QLabel *lbMode = nullptr;
    QComboBox *cbMode = nullptr;
    QWidget *pnParams = nullptr;
    QWidget *pnlLabel = nullptr;
    QLabel *lbAddr[5] = {};
    QLabel *lbPhoneNum1 = nullptr;
    QLabel *lbPhoneNum2 = nullptr;
    QPushButton *btnFirst = nullptr;
    QPushButton *btnPrev = nullptr;
    QPushButton *btnNext = nullptr;
    QPushButton *btnLast = nullptr;
    QLabel *lbCount = nullptr;
    QGroupBox *gbBCC = nullptr;
    QPlainTextEdit *mmBCC = nullptr;
    QGroupBox *gbMailerOptions = nullptr;
    QPushButton *btnCreateMailer = nullptr;
    QCheckBox *chAutoCreate = nullptr;
    QPushButton *btnClose = nullptr;
    QPushButton *btnSendCurrent = nullptr;
    QPushButton *btnSendAll = nullptr;

protected:
    void ClearForm() override;
    bool FormCloseQuery() override;
    void showEvent(QShowEvent *event) override;

private:
    void buildHeader();
    void buildLayout();
    void createEmail();
    void FillModeList(const QStringList &kinds);
    void SelectDefaultMode();
    void loadSignatures();
    void RestoreEditorFonts();
    void SaveEditorFonts();
    void showModal();
    void setNavigationEnabled(bool enabled);
    void showFirstRecipient();
    void edToChange();
    void move(bool (MergeEmailRecipients::*step)());
    void HideHeader();
    void HideGreeting();
    void updateSendButtons();
    /// Picks communications of a profile (or a res card's travelers); nullopt when left without OK.
    std::optional<QList<qint64>> chooseCommunications(const QString &caption, const QString &profName, DataSet &comm,
                                                      DataSet *resPass, bool rescard);
    void openChosenCommunications(qint64 profNo, qint64 resNo, const QList<qint64> &commNos);
    void showRecipientLines(const DataSet &row);

    Sources m_sources;
    std::unique_ptr<TKSCustomEmail> m_email;
    std::unique_ptr<MergeEmailFormSending> m_sending;
    TfrEmailSettings *m_settingsFrame = nullptr;
    std::unique_ptr<TdmMergeEmailClient> m_dmMergeEmail;
    std::unique_ptr<TdmMergeDocTempClient> m_dmMergeDocTemp;
    std::unique_ptr<TdmEmailSignatureClient> m_dmSig;
    std::unique_ptr<MergeEmailRecipients> m_recipients;
    std::unique_ptr<DataSetMergeRows> m_gridRows;
    MergeEmailBodyPages *m_bodies = nullptr;
    std::unique_ptr<MergeEmailBodyBuilder> m_bodyBuilder;
    std::unique_ptr<MergeEmailBodyMerge> m_bodyMerge;
    std::unique_ptr<MergeEmailPreviews> m_previews;
    bool m_useBCC = false;
    bool m_isSingleProf = false;
    qint64 m_singleProfNo = -1;
    qint64 m_resNo = -1;
    bool m_hasRows = false;
    bool m_noHeader = false;
    bool m_passLinked = false;
    bool m_usePermitMarketing = false;
    bool m_primaryEmailOnly = false;
};
