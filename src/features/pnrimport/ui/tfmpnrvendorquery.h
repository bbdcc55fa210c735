#pragma once

#include "ui/tfmksbase.h"

#include <QWidget>

#include <functional>
#include <memory>

class DataSetTableModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TDMAppServerClient;
class TLoginSecurity;
class TdmSelectProfileClient;
struct TVendorInfo;

/// What the vendor query works with; the PNR import windows fill it from the program's cache.
struct PnrVendorQuerySources
{
    TDMAppServerClient *connection = nullptr;
    /// Whether the user may build vendor profiles.
    const TLoginSecurity *login = nullptr;
    /// The new-vendor editor on the vendor information; true when a vendor was saved (`info` then holds it).
    std::function<bool(QWidget *parent, TVendorInfo &info, bool fromTW)> createVendor;
};

/**
 * The vendor query of a PNR import: candidate vendor profiles, a search by
 * name, and the choice of one of them ("Use this Vendor") or of a new vendor
 * made from the booking ("Create New Vendor"). Fills the vendor information;
 * the caller uses it.
 */
class TfrPNRVendorQuery : public QWidget
{
    Q_OBJECT

public:
    TfrPNRVendorQuery(const PnrVendorQuerySources &sources, QWidget *ownerForm);
    ~TfrPNRVendorQuery() override;

    /// Keeps `info` (not owned), shows its code, name and travel category and sets the owner's caption.
    void SetVendorInfo(TVendorInfo *info, bool multipleVendorsFound, bool fromTW);
    /// The vendors carrying the interface ID.
    void RunQueryByInterfaceID(const QString &interfaceID);
    /// The vendors linked to that supplier-connection provider with that vendor code.
    void RunQueryByTWVendorCode(qint64 providerNo, const QString &vendorCode);
    /// Replaces the message line.
    void SetMessage(const QString &text);

    QLabel *lMessage = nullptr;
    QLineEdit *eVendorName = nullptr;
    QPushButton *btnSearch = nullptr;
    QTableView *lvVendors = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnCreateNew = nullptr;
    QPushButton *btnUseVendor = nullptr;

private:
    TdmSelectProfileClient &lookup();
    void showRows();
    void SearchClick();
    void UseVendorClick();
    void CreateNewClick();
    void CancelClick();
    void closeOwner(bool ok);

    PnrVendorQuerySources m_sources;
    QWidget *m_ownerForm;
    TVendorInfo *m_vendorInfo = nullptr;
    bool m_fromTW = false;
    std::unique_ptr<TdmSelectProfileClient> m_dmSelectProfile;
    DataSetTableModel *m_model = nullptr;
};

/// The dialog holding the vendor query ("PNR Import", "Tide Wire" or "Inventory Group Contract Import").
class TfmPNRVendorQuery : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmPNRVendorQuery(const PnrVendorQuerySources &sources, QWidget *parent = nullptr);

    TfrPNRVendorQuery *QueryFrame() const { return m_queryFrame; }

private:
    TfrPNRVendorQuery *m_queryFrame;
};
