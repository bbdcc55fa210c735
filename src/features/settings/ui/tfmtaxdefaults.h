#pragma once

#include "ui/tfmksbase.h"
#include "util/countrycodetype.h"

#include <array>

class DataSet;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class TdmRegionTaxRateClient;
class TdmVelorSettingsClient;

/**
 * "Tax Defaults": the agency's default tax codes and rates 1 to 4, the
 * commission rate and the GST settings, and in a Canadian database the
 * harmonized tax rate of each province. Rates are typed as percents with two
 * decimals (more are rounded half up) and stored as whole hundredths. A US
 * database keeps no GST: its GST controls are hidden and not written. OK
 * stores everything; Cancel stores nothing. On a synchronised copy the
 * defaults are only shown.
 */
class TfmTaxDefaults : public TfmKSBase
{
    Q_OBJECT

public:
    struct Sources
    {
        TdmVelorSettingsClient *settings = nullptr;
        TdmRegionTaxRateClient *regionRates = nullptr;
        TCountryCodeType edition = TCountryCodeType::Ver_unknown;
        bool syncCopy = false;
    };

    explicit TfmTaxDefaults(const Sources &sources, QWidget *parent = nullptr);
    ~TfmTaxDefaults() override;

    /// Whole hundredths of a typed percent, surplus decimals rounded half up (7.255 is 726); 0 for no number.
    static int HundredthsOf(const QString &typed);

    QTabWidget *Pages() const { return m_pages; }
    QLineEdit *TaxCode(int i) const { return m_taxCodes.at(size_t(i)); }
    QLineEdit *TaxRate(int i) const { return m_taxRates.at(size_t(i)); }
    QCheckBox *GstApplies(int i) const { return m_gstApplies.at(size_t(i)); }
    QLineEdit *dCommRate() const { return m_commRate; }
    QLineEdit *eGSTCode() const { return m_gstCode; }
    QLineEdit *dGSTRate() const { return m_gstRate; }
    QCheckBox *ckIncludeGst() const { return m_includeGst; }
    QCheckBox *ckUseGlobalGSTRate() const { return m_useGlobalGst; }
    QTableView *Provinces() const { return m_provinces; }
    QLineEdit *eRegion() const { return m_region; }
    QLineEdit *dRate() const { return m_rate; }
    QPushButton *bNew() const { return m_new; }
    QPushButton *bInsert() const { return m_insert; }
    QPushButton *bUpdate() const { return m_update; }
    QPushButton *bDelete() const { return m_delete; }
    QPushButton *bOK() const { return m_ok; }
    QPushButton *bCancel() const { return m_cancel; }

    void NewProvince();
    void InsertProvince();
    void UpdateProvince();
    void DeleteProvince();

protected:
    bool Validate() override;

private:
    QWidget *buildGeneralPage();
    QWidget *buildRegionPage();
    void showSettings();
    void arrangeEdition();
    void showProvince();
    void setProvinceEditing(bool inserting);
    bool provinceValid();
    void writeProvince();
    DataSet &provinceRows() const;
    void setReadOnly();

    Sources m_sources;
    QTabWidget *m_pages = nullptr;
    std::array<QLineEdit *, 4> m_taxCodes{};
    std::array<QLineEdit *, 4> m_taxRates{};
    std::array<QCheckBox *, 4> m_gstApplies{};
    QLineEdit *m_commRate = nullptr;
    QLineEdit *m_gstCode = nullptr;
    QLabel *m_gstCodeLabel = nullptr;
    QLineEdit *m_gstRate = nullptr;
    QLabel *m_gstRateLabel = nullptr;
    QCheckBox *m_includeGst = nullptr;
    QCheckBox *m_useGlobalGst = nullptr;
    QTableView *m_provinces = nullptr;
    QLabel *m_regionLabel = nullptr;
    QLineEdit *m_region = nullptr;
    QLineEdit *m_rate = nullptr;
    QPushButton *m_new = nullptr;
    QPushButton *m_insert = nullptr;
    QPushButton *m_update = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_provincesChanged = false;
    bool m_movingRows = false;
};
