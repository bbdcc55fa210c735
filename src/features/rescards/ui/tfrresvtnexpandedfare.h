#pragma once

#include "features/rescards/ui/tfrbasereservation.h"

class DataSet;
class QComboBox;
class QLabel;
class TDecimalEdit;
class TfrResvtnGeneral;
struct ReservationContext;

/// Fills a fare-code box (its items only) from the application cache's fare codes; without them it stays empty.
void FillFareCodeBox(QComboBox *box, const ReservationContext &context, QWidget *messageParent);

/**
 * The reservation window's Expanded Fare Info tab: the high and low fare
 * quoted with a two-letter fare code, and a markup or discount on the fare
 * that gives the General tab's fare after adjustment.
 */
class TfrResvtnExpandedFare : public TfrBaseReservation
{
    Q_OBJECT

public:
    /// ADJUSTMENTTYPE.
    enum Adjustment { NoAdjustment = 0, Markup = 1, Discount = 2 };

    explicit TfrResvtnExpandedFare(QWidget *parent = nullptr);
    ~TfrResvtnExpandedFare() override;

    void DoOnCreateFrame(QWidget *form);
    void LoadFrameFromData() override;
    void WriteFrameToData() override;
    void CheckBookFieldChanges() override;

    /// The General tab's fare after markup or discount.
    void SetGeneralTabFields();
    void ClearMarkUpDiscount();
    void SetMarkUpDiscEnabled(bool enabled);
    void ClearHighLowFare();
    void SetHighLowFareEnabed(bool enabled);
    bool HasMarkupDiscount() const;
    bool HasHighLowFare() const;
    /// The selected adjustment type.
    int AdjustmentType() const;

    TDecimalEdit *dHighFare = nullptr;
    TDecimalEdit *dLowFare = nullptr;
    QComboBox *cbFareCode = nullptr;
    QLabel *lPerFare = nullptr;
    QComboBox *cbAdjust = nullptr;
    TDecimalEdit *dAdjAmt = nullptr;
    TDecimalEdit *dAdjRate = nullptr;
    QLabel *lPerAdjust = nullptr;

    DataSet *dataSet = nullptr;
    TfrResvtnGeneral *frResGeneral = nullptr;

protected:
    void SetControlsReadOnly(bool readOnly) override;

private:
    void buildControls();
    void connectReactions();
    void enableAdjustmentEdits();
    void keepItemizeOnlyWithoutAdjustment();
    void adjustmentChanged();
    void amountTyped();
    void rateTyped();
};
