#pragma once

#include "features/profiles/client/supplierconnectionproviders.h"
#include "features/profiles/ui/tfrprofilelistview.h"
#include "ui/tfmksbase.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

/// One link of a vendor to a supplier-connection provider: the provider and the vendor's code there.
class TfmVenTidewire : public TfmKSBase
{
    Q_OBJECT

public:
    /// The provider whose links carry no code of their own.
    static constexpr qint64 CodelessProvider = 13;

    explicit TfmVenTidewire(QWidget *parent = nullptr);

    /// Lists `providers` by name, each item carrying its number.
    void SetProviders(const QList<SupplierConnectionProvider> &providers);
    /// The chosen provider's number; 0 when none is chosen.
    qint64 ProviderNo() const;
    /// Selects the provider numbered `providerNo` (the first item when it is not listed).
    void SelectProvider(qint64 providerNo);
    /// The code edit and its label are usable only when the dialog is editable and the provider has codes.
    void EnableProvFields();

    QLabel *lbProvider = nullptr;
    QComboBox *cbProvider = nullptr;
    QLabel *lVendorCode = nullptr;
    QLineEdit *eVendorCode = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bCancel = nullptr;

protected:
    void SetControlsEnabled(bool enabled) override;
};

/// The links of a vendor profile to supplier-connection providers, in the profile window's list dialog.
class TfrProfileVendorTidewire : public TfrProfileListView
{
    Q_OBJECT

public:
    explicit TfrProfileVendorTidewire(QWidget *parent = nullptr);
    ~TfrProfileVendorTidewire() override;

    /// The provider list to use instead of the database's (not owned).
    void SetProviderList(SupplierConnectionProviderList *providers) { m_providers = providers; }

    void GetFieldText(int columnIndex, QString &text) override;
    DataSet *GetDataSet() override;
    bool DoAddRecord() override;
    bool DoModifyRecord() override;
    bool DoDeleteRecord() override;

private:
    SupplierConnectionProviderList *providers();
    /// Every provider, active or not, read once for the list's names.
    const QList<SupplierConnectionProvider> &allProviders();
    void writeLink(DataSet &links, const TfmVenTidewire &dialog);

    SupplierConnectionProviderList *m_providers = nullptr;
    std::unique_ptr<TdmTidewireProvidersClient> m_ownProviders;
    QList<SupplierConnectionProvider> m_allProviders;
    bool m_allLoaded = false;
};
