#pragma once

#include "features/pnrbuilder/ui/pnrmaintenancesources.h"
#include "ui/tfmksbase.h"

#include <memory>

class DataSet;
class QComboBox;
class QPushButton;
class QTableView;
class TdmPNRRulesClient;
class TfmPNRRuleDetails;

/**
 * "Merge to PNR Rules": the PNR rules of the system chosen in "GDS", added,
 * opened and deleted in the window's own rules module and written to the
 * database when it closes: OK saves, and closing otherwise with unsaved
 * changes asks "Save changes before closing?". A refused save keeps the
 * window open with its changes ("Error Saving Merge to PNR Rules: <reason>").
 * On a synchronised copy rules are only opened, read-only.
 */
class TfmPNRRules : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmPNRRules(const PnrMaintenanceSources &sources, QWidget *parent = nullptr);
    ~TfmPNRRules() override;

    /// The stored name of the system chosen.
    QString StoredCrs() const;
    /// The rules of every system; filtered to the one chosen.
    DataSet &Rules() const;

    void btnAddClick();
    void btnModifyClick();
    void btnDeleteClick();
    /// Saves the pending changes; raises the "Error Saving" message when the database refuses.
    void SaveRules();

    bool Validate() override;
    bool FormCloseQuery() override;

    /// Runs before each rule dialog is shown (tests answer it there).
    void SetDetailsShown(std::function<void(TfmPNRRuleDetails &)> shown) { m_detailsShown = std::move(shown); }

    QComboBox *cbCRS() const { return m_crs; }
    QTableView *grdRules() const { return m_grid; }
    QPushButton *btnAdd() const { return m_add; }
    QPushButton *btnModify() const { return m_modify; }
    QPushButton *btnDelete() const { return m_delete; }
    QPushButton *btnOK() const { return m_ok; }

private:
    void buildForm();
    void filterRules();
    std::unique_ptr<TfmPNRRuleDetails> makeDetails();
    bool runDetails(TfmPNRRuleDetails &details);

    PnrMaintenanceSources m_sources;
    std::unique_ptr<TdmPNRRulesClient> m_rules;
    std::function<void(TfmPNRRuleDetails &)> m_detailsShown;
    QComboBox *m_crs = nullptr;
    QTableView *m_grid = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_modify = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_ok = nullptr;
};
