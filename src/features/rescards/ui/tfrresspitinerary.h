#pragma once

#include "features/rescards/ui/tfrbaseressp.h"
#include "features/rescards/ui/tfrreservationlistview.h"

class QComboBox;
class QLabel;
class QPushButton;
class TfrResSPGeneral;

/**
 * The Itinerary tab of a Cruise or Tour provider: its segments, read-only,
 * with the cruise print order and an "Itinerary" button that opens the
 * editor. It holds the segment dataset's save point for the area.
 */
class TfrResSPItinerary : public TfrReservationListView
{
    Q_OBJECT

public:
    explicit TfrResSPItinerary(QWidget *parent = nullptr);

    QWidget *pnlTop = nullptr;
    QLabel *lbPrintOption = nullptr;
    QComboBox *cbPrintOption = nullptr;
    QPushButton *btnItinerary = nullptr;
    QAction *miItinerary = nullptr;

    void SetSavePoint();
    void ClearSavePoint() { m_savePoint.Clear(); }
    void RestoreSavePoint(bool forceRestore);
    int StartProvItinSavingPoint() const { return m_savePoint.Point(); }
    /// The list follows the provider the area stands on.
    void RefreshList();
    void SetPrintOptionVisible(bool visible);
    /// The print order the new res card defaults give a cruise.
    void ApplyPrintDefault() { applyPrintDefault(); }
    /// Opens the itinerary editor; Cruise and Tour providers only.
    void OpenItineraryEditor();

    using TfrReservationListView::DoOnCreateFrame;
    void DoOnCreateFrame(QWidget *sender) override;
    void LoadFrameFromData() override;
    void WriteFrameToData() override;
    DataSet *GetDataSet() override;
    void GetFieldText(int columnIndex, QString &text) override;
    void GetColumnsRegKey(QString &key) override;

protected:
    void ClearFrame() override;
    void SetColors(const QColor &color) override;

private:
    void applyPrintDefault();

    ProviderSavePoint m_savePoint;
    QPointer<TfrResSPGeneral> m_general;
};
