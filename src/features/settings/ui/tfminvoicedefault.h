#pragma once

#include "features/settings/client/tdmvelorsettingsclient.h"
#include "ui/tfmbaselookup.h"
#include "util/countrycodetype.h"

class DataSet;
class DataSetTableModel;
class LookupList;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableView;
class TdmTravelTypeClient;

/**
 * "Default Field Values for Invoices": the travel types' default submit-to
 * target and commission-track print flag (Modify), the default travel type
 * of each travel category, and the invoice payment defaults of the agency.
 * Types are neither added nor deleted here. Everything is saved together at
 * OK. A stored form of payment, due date or branch that is missing or no
 * whole number leaves its box without a choice and is then written back as
 * it is. On a synchronised copy the defaults are only shown.
 */
class TfmInvoiceDefault : public TfmBaseLookup
{
    Q_OBJECT

public:
    struct Sources
    {
        TdmTravelTypeClient *travelTypes = nullptr;
        TdmVelorSettingsClient *settings = nullptr;
        /// The agency's branches with their numbers.
        const LookupList *branches = nullptr;
        TCountryCodeType edition = TCountryCodeType::Ver_unknown;
        bool syncCopy = false;
    };

    explicit TfmInvoiceDefault(const Sources &sources, QWidget *parent = nullptr);
    ~TfmInvoiceDefault() override;

    QTableView *gTravelCat() const { return m_categoryGrid; }
    QPushButton *bTCModify() const { return m_categoryModify; }
    QComboBox *cbFOP() const { return m_formOfPayment; }
    QComboBox *cbDueDate() const { return m_dueDate; }
    QComboBox *edBranchNo() const { return m_branch; }
    /// A payment check box by its control name ("ckCash", "ckDebit", "cbEditIssueDate", "ckAutoUpdateCTBook", ...).
    QCheckBox *Check(const QString &name) const;
    /// The travel category dialog over the current category row.
    void ModifyCategory();

protected:
    bool ReadOnlyInSyncCopy() override { return true; }
    /// A synchronised copy keeps the defaults of the database it copies.
    bool CanSaveChanges() override { return !SyncCopy(); }
    void LoadData() override;
    void ApplyChanges() override;
    void CancelChanges() override;
    void AddRecord() override {}
    void ModifyRecord() override;
    void DeleteRecord() override {}
    void showEvent(QShowEvent *event) override;

private:
    QGroupBox *buildCategoryGroup();
    QGroupBox *buildPaymentGroup();
    void arrangeTravelTypeColumns();
    void arrangeCategoryColumns();
    void showPaymentDefaults();
    InvoicePaymentDefaults paymentDefaults() const;
    void alignCategoryTypes(qint64 categoryNo, qint64 defaultTypeNo);
    DataSet &travelTypeRows() const;
    DataSet &categoryRows() const;

    Sources m_sources;
    DataSetTableModel *m_typeModel = nullptr;
    DataSetTableModel *m_categoryModel = nullptr;
    QTableView *m_categoryGrid = nullptr;
    QPushButton *m_categoryModify = nullptr;
    QGroupBox *m_payments = nullptr;
    QComboBox *m_formOfPayment = nullptr;
    QComboBox *m_dueDate = nullptr;
    QLabel *m_branchLabel = nullptr;
    QComboBox *m_branch = nullptr;
    bool m_showing = false;
};
