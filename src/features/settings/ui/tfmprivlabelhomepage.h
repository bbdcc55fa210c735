#pragma once

#include "ui/tfmksbase.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TdmPrivateLabelClient;

/**
 * "Home Page URL": the label and address of the home page the web manager
 * shows for the database's edition, and whether its request always carries
 * the user's login parameters. They are the edition's row of the private-label
 * settings, edited in the cached private-label module, so the web manager
 * reads what OK stored. Only the flag is stored, never a login value. The
 * Orbanet Group edition never passes them. On a synchronised copy the
 * settings are only shown.
 */
class TfmPrivLabelHomePage : public TfmKSBase
{
    Q_OBJECT

public:
    struct Sources
    {
        TdmPrivateLabelClient *privateLabel = nullptr;
        /// The database's stored edition number.
        int editionNo = 0;
        bool syncCopy = false;
    };

    /// The edition whose home page request never carries the login parameters.
    static constexpr int OrbanetEditionNo = 4;

    explicit TfmPrivLabelHomePage(const Sources &sources, QWidget *parent = nullptr);
    ~TfmPrivLabelHomePage() override;

    QLineEdit *edtLabel() const { return m_label; }
    QLineEdit *edtURL() const { return m_url; }
    QCheckBox *ckSendLogin() const { return m_sendLogin; }
    QComboBox *cbPrivLabel() const { return m_edition; }
    QPushButton *btnOK() const { return m_ok; }
    QPushButton *btnCancel() const { return m_cancel; }

    /// Raises "Error Saving changes.  Reason: ..." when the row cannot be stored.
    bool Validate() override;

protected:
    void SetColors(const QColor &color) override;
    void SetControlsEnabled(bool enabled) override;

private:
    void fillEditions();
    /// Whether the database's edition has its row of home page settings.
    bool hasHomePageRow() const;
    void showHomePage();
    void storeHomePage();

    Sources m_sources;
    QComboBox *m_edition = nullptr;
    QLineEdit *m_label = nullptr;
    QLineEdit *m_url = nullptr;
    QCheckBox *m_sendLogin = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
