#pragma once

#include "ui/tfmksbase.h"

class DataSet;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

/**
 * "Tide Wire Provider": one supplier-connection provider. A pre-defined
 * provider shows its name, address and status (and a sign-on it already has);
 * a generic one also its travel category, where its booking XML comes from
 * and whether it signs on. Choosing "OpenAM" fills an empty address, or one
 * still at the previous default, with the installation's default address.
 */
class TfmTidewireProvDetail : public TfmKSBase
{
    Q_OBJECT

public:
    static constexpr int NameMaxLength = 30;
    static constexpr int URLMaxLength = 128;
    /// The sign-on kinds, as stored.
    enum SignOn { SiteMinder = 1, OpenAM = 2 };

    explicit TfmTidewireProvDetail(QWidget *parent = nullptr);
    ~TfmTidewireProvDetail() override;

    /// Fills the controls from the current row of `DataSet`.
    void ReadDataSetToForm(DataSet &DataSet);
    /// Writes the controls into the current row, which the caller put in insert or edit state and posts.
    void WriteFormToDataset(DataSet &DataSet);

    QLineEdit *eName() const { return m_name; }
    QLineEdit *eURL() const { return m_url; }
    QComboBox *cbStatus() const { return m_status; }
    QGroupBox *gbGeneric() const { return m_generic; }
    QComboBox *cbTravelCat() const { return m_travelCat; }
    QComboBox *cbXMLImportInd() const { return m_xmlImport; }
    QCheckBox *ckIncAuth() const { return m_incAuth; }
    QComboBox *cbAuth() const { return m_auth; }
    QLabel *lAuthURL() const { return m_lAuthURL; }
    QLineEdit *edAuthURL() const { return m_authURL; }
    QCheckBox *ckEnableInvImport() const { return m_invImport; }
    QPushButton *btnOK() const { return m_ok; }
    QPushButton *btnCancel() const { return m_cancel; }

private:
    void ckIncAuthClick();
    void cbAuthSelect();

    QLineEdit *m_name = nullptr;
    QLineEdit *m_url = nullptr;
    QComboBox *m_status = nullptr;
    QGroupBox *m_generic = nullptr;
    QComboBox *m_travelCat = nullptr;
    QComboBox *m_xmlImport = nullptr;
    QCheckBox *m_incAuth = nullptr;
    QComboBox *m_auth = nullptr;
    QLabel *m_lAuthURL = nullptr;
    QLineEdit *m_authURL = nullptr;
    QCheckBox *m_invImport = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
