#pragma once

#include "features/rescards/ui/tfrreservationdataentrylistview.h"

class QComboBox;
class QLineEdit;
class TDecimalEdit;
class THyperLabel;

/// The seat and fare details of an Air or Rail provider's travelers, one traveler at a time.
class TfrReservationDELVSPPassengers : public TfrReservationDataEntryListView
{
    Q_OBJECT

public:
    explicit TfrReservationDELVSPPassengers(QWidget *parent = nullptr);

    QComboBox *cbPassName = nullptr;
    QLineEdit *eSetNo = nullptr;
    QComboBox *cbSeatType = nullptr;
    QLineEdit *eFareBasis = nullptr;
    TDecimalEdit *eSegmentFare = nullptr;
    QLineEdit *eSegmentInfo = nullptr;
    QComboBox *cbClass = nullptr;
    QComboBox *cbStatus = nullptr;
    THyperLabel *hlSeatType = nullptr;
    THyperLabel *hlClass = nullptr;
    THyperLabel *hlStatus = nullptr;

    using TfrReservationDataEntryListView::DoOnCreateFrame;
    void DoOnCreateFrame(QWidget *sender) override;
    DataSet *GetDataSet() override;
    void GetFieldText(int columnIndex, QString &text) override;
    void GetColumnsRegKey(QString &key) override;
    void InitSubjectArea(QString &singular, QString &plural) override;
    void GetDataEntryErrors(DataEntryErrors &errors) override;
    void WriteDataEntryToRecord() override;
    void ReadRecordToDataEntry() override;

protected:
    void ClearFrame() override;
    void SetColors(const QColor &color) override;

private:
    /// The seat type, class and status lists; only `only` (keeping its text) when given.
    void loadLookups(QComboBox *only = nullptr);
};
