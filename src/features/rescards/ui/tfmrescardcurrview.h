#pragma once

#include "ui/tfmksbase.h"
#include "ui/tfrlistview.h"

#include <QPointer>

class DataSet;
class QPushButton;

/// The column set the res card totals dialog shows.
enum class TResCurrentViewMode { rcvmRescard, rcvmReservation, rcvmInvoice };

/**
 * A read-only list of a res card's totals per currency: the currency column
 * as text, every other column as money (whole hundredths, "#,##0.00"; a null
 * amount shows empty).
 */
class TfrCurrViewBase : public TfrListView
{
    Q_OBJECT

public:
    struct ColumnSpec
    {
        const char *caption;
        const char *field;
        int width;
    };

    TfrCurrViewBase(std::initializer_list<ColumnSpec> columns, int minimumWidth, QWidget *parent);

    DataSet *GetDataSet() override;
    void GetFieldText(int columnIndex, QString &text) override;
    bool CanAdd() override { return false; }
    bool CanModify() override { return false; }
    bool CanDelete() override { return false; }
};

class TfrCurrViewRescard : public TfrCurrViewBase
{
    Q_OBJECT
public:
    explicit TfrCurrViewRescard(QWidget *parent = nullptr);
};

class TfrCurrViewReservation : public TfrCurrViewBase
{
    Q_OBJECT
public:
    explicit TfrCurrViewReservation(QWidget *parent = nullptr);

protected:
    void AfterLoadColumns() override;
};

class TfrCurrViewInvoice : public TfrCurrViewBase
{
    Q_OBJECT
public:
    explicit TfrCurrViewInvoice(QWidget *parent = nullptr);
};

/**
 * The modal "Res Card Totals" dialog: every currency row of a res card's
 * totals in the column set of the header, the reservations or the invoices.
 *
 * Usage: reopen the totals dataset, create the dialog, SetDataSet(),
 * SetRescardCurrentViewMode(), exec().
 */
class TfmRescardCurrView : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmRescardCurrView(QWidget *parent = nullptr);

    TResCurrentViewMode RescardCurrentViewMode() const { return m_mode; }
    /**
     * Switches the column set (nothing when a frame of that mode exists);
     * raises "RescardCurrentViewMode type is unknown" for a value outside the three.
     */
    void SetRescardCurrentViewMode(TResCurrentViewMode mode);
    TfrListView *CurrViewFrame() const { return m_frame; }
    DataSet *GetDataSet() const { return m_dataSet; }
    /// Binds the list; the first binding of a frame builds its columns.
    void SetDataSet(DataSet *dataSet);

    QWidget *pnlView = nullptr;
    QPushButton *btnOK = nullptr;

private:
    void bindDataSet();

    TResCurrentViewMode m_mode = TResCurrentViewMode::rcvmRescard;
    QPointer<TfrListView> m_frame;
    DataSet *m_dataSet = nullptr;
};
