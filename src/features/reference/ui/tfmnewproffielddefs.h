#pragma once

#include "ui/tfmksbase.h"

class NewRecordAgencySettings;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TdmCityStateZipClient;
class TdmNewProfDefaultClient;
class THyperControler;
class THyperLabel;

/**
 * "Field Defaults for New Profiles": the agency's one row of values new
 * profiles start with (courtesy title, zip, city, state, country, the
 * salutation and interface ID formats and the mask), with the agency's
 * settings "Require Unique I/F ID" and the starting interface ID number.
 * OK adds the row when the agency has none yet, else edits it; Cancel
 * stores nothing. On a synchronised copy the defaults are only shown.
 */
class TfmNewProfFieldDefs : public TfmKSBase
{
    Q_OBJECT

public:
    struct Sources
    {
        TdmNewProfDefaultClient *defaults = nullptr;
        TdmCityStateZipClient *places = nullptr;
        NewRecordAgencySettings *settings = nullptr;
        /// The application's list editor the captions of the lists open; may be null.
        THyperControler *lists = nullptr;
        bool syncCopy = false;
    };

    explicit TfmNewProfFieldDefs(const Sources &sources, QWidget *parent = nullptr);
    ~TfmNewProfFieldDefs() override;

    QTabWidget *Pages() const { return m_pages; }
    QComboBox *cbCourtesyTitle() const { return m_courtesyTitle; }
    QComboBox *cbZip() const { return m_zip; }
    QComboBox *cbCity() const { return m_city; }
    QComboBox *cbState() const { return m_state; }
    QLineEdit *edCountry() const { return m_country; }
    QComboBox *cbSalutationFormat() const { return m_salutationFormat; }
    QComboBox *cbInterfaceIDFormat() const { return m_interfaceIDFormat; }
    QComboBox *cbNFLMask() const { return m_nflMask; }
    QLineEdit *neInterfaceIDNo() const { return m_interfaceIDNo; }
    QCheckBox *chNewProfReqUnqIFID() const { return m_uniqueIFID; }
    QLabel *lbMaskExp() const { return m_maskHelp; }
    QPushButton *btnOK() const { return m_ok; }
    QPushButton *btnCancel() const { return m_cancel; }

    /// The check made on leaving the starting number: false (the stored number put back) when refused.
    bool CheckInterfaceIDNo();
    /// The mask examples, modal.
    void ShowMaskExamples();

protected:
    bool Validate() override;

private:
    QWidget *buildGeneralPage();
    QWidget *buildAddressPage();
    QWidget *buildSalutationPage();
    QWidget *buildInterfaceIDPage();
    THyperLabel *listCaption(const QString &text, int bufferId, const std::function<void()> &reload);
    void loadCourtesyTitles();
    void loadPlaces();
    void showDefaults();
    void zipChanged();
    void arrangeInterfaceIDControls();
    bool confirmMask();
    void saveDefaults();
    void setReadOnly();

    Sources m_sources;
    QTabWidget *m_pages = nullptr;
    QComboBox *m_courtesyTitle = nullptr;
    QComboBox *m_zip = nullptr;
    QComboBox *m_city = nullptr;
    QComboBox *m_state = nullptr;
    QLineEdit *m_country = nullptr;
    QComboBox *m_salutationFormat = nullptr;
    QComboBox *m_interfaceIDFormat = nullptr;
    QLabel *m_maskLabel = nullptr;
    QComboBox *m_nflMask = nullptr;
    QLabel *m_maskHelp = nullptr;
    QLabel *m_interfaceIDNoLabel = nullptr;
    QLineEdit *m_interfaceIDNo = nullptr;
    QCheckBox *m_uniqueIFID = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    qint64 m_storedInterfaceIDNo = 0;
};
