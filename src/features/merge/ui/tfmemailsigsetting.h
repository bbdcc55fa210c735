#pragma once

#include "ui/tfmrecordbase.h"

#include <memory>

class QPushButton;
class QTableView;
class QTextEdit;
class TDMAppServerClient;
class TdmEmailSignatureClient;
class TLoginSecurity;

/// What the signature list works with; the login's registration supplies it.
struct EmailSigSettingSources
{
    /// The connection its own signature module runs on.
    TDMAppServerClient *connection = nullptr;
    /// The logged-in user (not owned): the default signature and the disabled menu items.
    TLoginSecurity *login = nullptr;
    /// A synchronised copy of the database: the list only shows.
    bool syncCopy = false;
};

/**
 * "E-mail Signatures": the agency's signatures with a read-only preview of
 * the current one. Add, Modify and Delete change the rows of the window's own
 * signature module; only OK, or Yes at the close question, writes them to the
 * database, all in one apply. No at the close question leaves every change of
 * the visit unwritten. Deleting the logged-in user's default signature clears
 * that default for the rest of the program run only.
 */
class TfmEmailSigSetting : public TfmRecordBase
{
    Q_OBJECT

public:
    explicit TfmEmailSigSetting(EmailSigSettingSources sources, QWidget *parent = nullptr);
    ~TfmEmailSigSetting() override;

    /// Loads the signatures and shows them modally.
    void ShowList();
    /// Loads the signatures into the grid and the preview, unchanged.
    void LoadSignatures();

    TdmEmailSignatureClient &dmSig() const { return *m_dmSig; }

    /// Writes the list's changes when there are any; raises "Error Saving changes.  Reason: ..." on failure.
    bool SaveToDataSet() override;

    QTableView *gSignatures = nullptr;
    QTextEdit *wpPreview = nullptr;
    QPushButton *bAdd = nullptr;
    QPushButton *bModify = nullptr;
    QPushButton *bDelete = nullptr;
    QPushButton *bOK = nullptr;

private:
    void buildForm();
    void showPreview();
    bool hasRows() const;
    /// The signature editor over the module's current row, or a new one.
    void editSignature(bool isNew);
    void deleteClicked();
    void okClicked();

    EmailSigSettingSources m_sources;
    std::unique_ptr<TdmEmailSignatureClient> m_dmSig;
};
