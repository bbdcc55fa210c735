#pragma once

#include "features/reference/client/tdmchangelogclient.h"
#include "ui/tfmksbase.h"

#include <QStringList>

#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class TDMAppServerClient;
class TDMBaseLocalDatasnap;
class TVLProfileEdit;
class TdmVelorSettingsClient;

/**
 * "Insurance Prompt": whether invoices (setting 2027) and itineraries and trip proposals (2028)
 * prompt for an insurance waiver, the default insurance vendor (2013) and the waiver message
 * (2020). OK stores what differs from the values shown at opening and writes one "INSPROMPT"
 * change-log entry per change; the "Edit History" page lists those entries, newest first, and
 * prints them. On a synchronised copy the settings are only shown.
 */
class TfmInsurancePrompt : public TfmKSBase
{
    Q_OBJECT

public:
    struct Sources
    {
        TdmVelorSettingsClient *settings = nullptr;
        /// The profile look-up module the vendor edit searches.
        TDMBaseLocalDatasnap *profiles = nullptr;
        /// Where the change log is read.
        TDMAppServerClient *connection = nullptr;
        /// Where the change-log entries are written; without one Print and OK still work, and saving raises.
        TdmChangeLogClient::EntryWriter logWriter;
        bool syncCopy = false;
    };

    /// Longest waiver message kept.
    static constexpr int MaxMessageLength = 512;

    explicit TfmInsurancePrompt(const Sources &sources, QWidget *parent = nullptr);
    ~TfmInsurancePrompt() override;

    QTabWidget *PageControl1() const { return m_pages; }
    QCheckBox *ckPromptInv() const { return m_promptInv; }
    QCheckBox *ckPromptItin() const { return m_promptItin; }
    TVLProfileEdit *peVendor() const { return m_vendor; }
    QPlainTextEdit *mPromptMsg() const { return m_message; }
    QTableView *gLog() const { return m_log; }
    QPushButton *bPrint() const { return m_print; }
    QPushButton *bOK() const { return m_ok; }
    QPushButton *bCancel() const { return m_cancel; }

    /// The descriptions of what differs from the values shown at opening, in the order they are saved.
    QStringList ChangeDescriptions() const;
    /// Loads the edit history once, then previews its report.
    void PrintHistory();

protected:
    bool Validate() override;
    bool FormCloseQuery() override;

private:
    /// One setting that differs from its value at opening, with its change-log description.
    struct Change
    {
        QString description;
        int setting = 0;
        QString value;
    };

    /// The changes in the order they are saved: invoice prompt, itinerary prompt, vendor, message.
    std::vector<Change> changes() const;
    QWidget *buildDefaultsPage();
    QWidget *buildHistoryPage();
    void loadSettings();
    void applyEnabling();
    void setReadOnly();
    void cancelClicked();
    /// Stores the changes and logs them; false, after telling the user, when the vendor names no vendor.
    bool save();
    void loadHistory();
    QString messageText() const;

    Sources m_sources;
    std::unique_ptr<TdmChangeLogClient> m_changeLog;
    QTabWidget *m_pages = nullptr;
    QCheckBox *m_promptInv = nullptr;
    QCheckBox *m_promptItin = nullptr;
    QLabel *m_vendorLabel = nullptr;
    TVLProfileEdit *m_vendor = nullptr;
    QLabel *m_messageLabel = nullptr;
    QPlainTextEdit *m_message = nullptr;
    QTableView *m_log = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_historyLoaded = false;
    /// Set by Cancel: from then on closing asks about unsaved changes.
    bool m_askOnClose = false;

    bool m_currentPromptInv = false;
    bool m_currentPromptItin = false;
    qint64 m_currentDefaultVendor = 0;
    QString m_currentDefaultVendorName;
    QString m_currentDefaultMessage;
};
