#pragma once

#include "features/profiles/ui/tfrprofilelistview.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class Field;
class QAction;
class QCheckBox;
class QLabel;
class QPushButton;
class TravelHistoryQuery;
class TKSEnvironment;
class TVLComboCheckList;
class TVlDateEdit;
class TfmTravelHistoryDSP;
struct TravelHistoryCriteria;

/// What the travel history asks of screens other parts of the program supply; an empty hook disables its command.
struct TravelHistoryHooks
{
    /// Whether this login may open res card `resCardNo`.
    std::function<bool(qint64 resCardNo)> allowedToGoToRescard;
    /// Opens res card `resCardNo` (or brings it to the front).
    std::function<void(qint64 resCardNo)> openRescard;
    /// Re-prints the invoice of the selected row (invoice number, res card number or -1).
    std::function<void(qint64 invoiceNo, qint64 resCardNo)> reprintInvoice;
};

/**
 * The Travel History tab of a profile: the invoiced bookings that concern
 * the profile (as client, vendor or agent) with quick filters on issue date
 * and travel category, totals of count, sales and commission, and actions on
 * the selected booking. The rows come from the tab's own booking query module.
 */
class TfrProfTravHistoryDSP : public TfrProfileListView
{
    Q_OBJECT

public:
    explicit TfrProfTravHistoryDSP(QWidget *parent = nullptr);
    ~TfrProfTravHistoryDSP() override;

    TravelHistoryHooks Hooks;
    /// Where the show-commission-totals choice is kept; not owned, may be null.
    TKSEnvironment *Environment = nullptr;

    /**
     * The codes of the checked items joined by ","; with `allCheckedIsEmpty`
     * every item checked gives "" (no filter). Raises "<name>'s Count does not
     * match length of string array used." when the counts differ.
     */
    static QString CodeList(const QString &name, const QList<bool> &checked, const QStringList &codes,
                            bool allCheckedIsEmpty);
    /// Total cents / count rounded to the nearest cent, halves to even.
    static qint64 AverageCents(qint64 totalCents, qint64 count);

    void DoOnCreateFrame(QWidget *sender) override;
    using TfrProfileListView::DoOnCreateFrame;
    void DoOnDestroyFrame() override;
    void LoadFrameFromData() override;
    void ClearFrame() override;
    DataSet *GetDataSet() override;
    void GetColumnsRegKey(QString &key) override;
    void SetupColumns() override;
    void GetFieldText(int columnIndex, QString &text) override;
    void ItemSelected(int row, bool selected) override;
    void GetDefaultSortField(QString &fieldName) override { fieldName = QStringLiteral("ISSUEDATE"); }
    bool CanAdd() override { return false; }
    bool CanModify() override { return false; }
    bool CanDelete() override { return false; }

    void RunTravelHistoryQuery();
    /// "Custom Query": the quick filters into the dialog; on OK its dates and categories back, then a run.
    void CustomQueryClick();
    /// The custom query dialog, made on first use and kept until the frame is cleared.
    TfmTravelHistoryDSP *TravelHistoryForm();
    /// What a run asks for: the dialog's filters, with the quick filters copied into it first.
    TravelHistoryCriteria QueryCriteria();
    void CalcTotals();
    void GoToResCardClick();
    void ViewPaymentsClick();
    void ReprintInvoiceClick();
    /// The travel category filter the quick filter gives ("" for all or none).
    QString TravelCategoryFilter() const;

    TVlDateEdit *deIssueFrom = nullptr;
    TVlDateEdit *deIssueTo = nullptr;
    TVLComboCheckList *ccTravCats = nullptr;
    QLabel *lbSalesTotal = nullptr;
    QLabel *lbSalesAverage = nullptr;
    QLabel *lbCommTotal = nullptr;
    QLabel *lbCommAverage = nullptr;
    QLabel *lbCommCaption = nullptr;
    QLabel *lbCount = nullptr;
    QCheckBox *chkHideComm = nullptr;
    QPushButton *btnGoToResCard = nullptr;
    QPushButton *btnPrintInvoice = nullptr;
    QPushButton *btnHistoryCustomQuery = nullptr;
    QPushButton *btnRunHistory = nullptr;
    QAction *miCustomQuery = nullptr;
    QAction *miRunQuery = nullptr;
    QAction *miGoToResCard = nullptr;
    QAction *miReprintInvoice = nullptr;
    QAction *miViewPayments = nullptr;

private:
    QString profileType() const;
    qint64 profileNo() const;
    void showCommissionTotals();
    Field *selectedField(const char *name) const;
    void copyQuickFiltersToForm();

    std::unique_ptr<TravelHistoryQuery> m_query;
    QPointer<TfmTravelHistoryDSP> m_fmTravelHistory;
    QStringList m_travelCatArr;
};
