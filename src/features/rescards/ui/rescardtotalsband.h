#pragma once

#include <QWidget>

#include <functional>

class DataSet;
class QLabel;
class QToolButton;

/**
 * The res card window's band of totals per currency: reservation total,
 * invoiced here, invoiced outside and balance, for the first two currencies;
 * "..." lists all of them in the "Res Card Totals" dialog. The band says
 * which header and tool-bar heights the window takes for one currency or
 * several.
 */
class RescardTotalsBand : public QWidget
{
    Q_OBJECT

public:
    static constexpr int SingleHeaderHeight = 158;
    static constexpr int SingleToolBarHeight = 52;
    static constexpr int MultiHeaderHeight = 185;
    static constexpr int MultiToolBarHeight = 79;
    /// How far right of the invoiced-outside caption the balance sits while that column shows.
    static constexpr int BalanceShift = 104;

    explicit RescardTotalsBand(QWidget *parent = nullptr);

    /**
     * Shows `totals` (one row per currency, whole hundredths): the layout for
     * one currency or several, the invoiced-outside column when
     * `invoicedOutside`, the first two rows, and "..." from a third.
     */
    void ShowTotals(DataSet *totals, bool invoicedOutside);
    /// The single-currency layout with empty figures (a new res card).
    void ShowSingleCurrencyLayout();

    bool MultiCurrencyLayout() const { return m_multi; }
    int HeaderHeight() const { return m_multi ? MultiHeaderHeight : SingleHeaderHeight; }
    int ToolBarHeight() const { return m_multi ? MultiToolBarHeight : SingleToolBarHeight; }

    /// Runs instead of the dialog when "..." is clicked (for windows that show the list another way).
    void SetMoreCurrenciesHandler(std::function<void(DataSet &)> handler) { m_moreHandler = std::move(handler); }

    QLabel *lResTotal = nullptr;
    QLabel *lInvoiceTotal = nullptr;
    QLabel *lInvOutKSP = nullptr;
    QLabel *lUnInvTotal = nullptr;
    QLabel *lCurrCode1 = nullptr;
    QLabel *lbResTotal = nullptr;
    QLabel *lbInvoiceTotal = nullptr;
    QLabel *lbInvOutKSP = nullptr;
    QLabel *lbUnInvTotal = nullptr;
    QLabel *lCurrCode2 = nullptr;
    QLabel *lbResTotal2 = nullptr;
    QLabel *lbInvoiceTotal2 = nullptr;
    QLabel *lbInvOutKSP2 = nullptr;
    QLabel *lbUnInvTotal2 = nullptr;
    QToolButton *bMoreCurr = nullptr;

private:
    void setMultiCurrencyLayout(bool multi);
    void setInvoicedOutsideLayout(bool shown);
    void fillRow(int row, DataSet &totals);
    void clearFigures();
    void showMoreCurrencies();

    bool m_multi = false;
    DataSet *m_totals = nullptr;
    std::function<void(DataSet &)> m_moreHandler;
};
