/*
 * Declares the data-entry frame for itinerary segments and the two list helpers it uses. The
 * public overrides move a segment between dataset, list and edits; the private part pairs city
 * codes with city names.
 */
#pragma once

#include "features/rescards/ui/tfrreservationdataentrylistview.h"

class QComboBox;
class THyperLabel;
class QLineEdit;
class TCDSListView;
class TTimeEdit;
class TVlDateEdit;

/// The itinerary list columns shared by the Itinerary tab and its editor.
void AddItineraryColumns(TCDSListView *listview);
// GetFieldText() passes on the result of GetDataSet(), so rows can be null here.
QString ItineraryFieldText(TCDSListView *listview, DataSet *rows, int columnIndex);

/**
 * The itinerary editor of a Cruise or Tour provider: its segments entered,
 * updated, deleted and moved one at a time in the data-entry dialog.
 */
class TfrReservationDELVSPItinerary : public TfrReservationDataEntryListView
{
    Q_OBJECT

public:
    explicit TfrReservationDELVSPItinerary(QWidget *parent = nullptr);

    // These controls belong to their Qt parent, the group box made in the constructor; nothing
    // here deletes them.
    TVlDateEdit *dpDepartDate = nullptr;
    TTimeEdit *teDepartTime = nullptr;
    TVlDateEdit *dpArrivalDate = nullptr;
    TTimeEdit *teArrivalTime = nullptr;
    QComboBox *cbDepartShortCity = nullptr;
    QComboBox *cbDepartLongCity = nullptr;
    QComboBox *cbArrivalShortCity = nullptr;
    QComboBox *cbArrivalLongCity = nullptr;
    QLineEdit *eDesc = nullptr;
    THyperLabel *hlDepartCity = nullptr;
    THyperLabel *hlArriveCity = nullptr;

    using TfrReservationDataEntryListView::DoOnCreateFrame;
    void DoOnCreateFrame(QWidget *sender) override;
    DataSet *GetDataSet() override;
    void GetFieldText(int columnIndex, QString &text) override;
    void GetColumnsRegKey(QString &key) override;
    bool DoMoveRecord(bool up) override;
    void InitSubjectArea(QString &singular, QString &plural) override;
    void WriteDataEntryToRecord() override;
    void ReadRecordToDataEntry() override;
    void WriteFrameToData() override;

protected:
    void ClearFrame() override;
    void RecordChangedColors(bool changed) override;
    void SetColors(const QColor &color) override;
    // Watches the city boxes' line edits and dpDepartDate, as installed by DoOnCreateFrame().
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rememberCity(QComboBox *combo);
    void lookupCity(QComboBox *combo);

    // The text noted by rememberCity(), per box. A box without an entry compares as empty text in
    // lookupCity().
    QHash<QComboBox *, QString> m_oldCity;
    QHash<QComboBox *, bool> m_cityChanged;
};
