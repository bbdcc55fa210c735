#pragma once

#include "ui/tfmksbase.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TDateEdit;
class TdmCityClient;
class TdmInventoryClient;

/**
 * The modal "Itinerary" window of a cruise or tour inventory: its
 * itinerary rows entered over a grid. Rows stay in the module until the
 * inventory is saved; OK renumbers the rows after moves, and No at the
 * close question (or Cancel) undoes everything done in the window. City
 * codes and names look each other up in the program's city list; a code
 * the list does not know is kept as typed.
 */
class TfmInventoryItin : public TfmKSBase
{
    Q_OBJECT

public:
    /// `cities` may be null: no look-ups then.
    TfmInventoryItin(TdmInventoryClient &inventory, TdmCityClient *cities, QWidget *parent = nullptr);

    bool DataChanged() const { return m_dataChanged; }

    QComboBox *cbDepartShortCity = nullptr;
    QComboBox *cbDepartLongCity = nullptr;
    QComboBox *cbArrivalShortCity = nullptr;
    QComboBox *cbArrivalLongCity = nullptr;
    TDateEdit *dpDepartDate = nullptr;
    TDateEdit *dpArrivalDate = nullptr;
    QComboBox *teDepartTime = nullptr;
    QComboBox *teArrivalTime = nullptr;
    QLineEdit *eDescription = nullptr;
    QPushButton *bInsert = nullptr;
    QPushButton *bUpdate = nullptr;
    QPushButton *bReset = nullptr;
    QPushButton *bDelete = nullptr;
    QPushButton *btnUp = nullptr;
    QPushButton *btnDown = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bCancel = nullptr;
    QTableWidget *gItinerary = nullptr;

protected:
    bool FormCloseQuery() override;
    void RecordChangedColors(bool changed) override;
    void SetControlsEnabled(bool enabled) override;

private:
    void buildControls();
    void connectControls();
    void clearEntry();
    void writeFormToDataSet();
    void readDataSetToForm();
    void insertRow();
    void updateRow();
    void deleteRow();
    void move(bool up);
    void fillGrid();
    void showCurrentRow();
    void confirmRowChange(int row);
    bool savePendingRow();
    void loadCityLists();
    void codeLeft(QComboBox *code, QComboBox *name);
    void nameLeft(QComboBox *name, QComboBox *code, bool codeChanged);
    qint64 currentKey() const;

    TdmInventoryClient &m_inv;
    TdmCityClient *m_cities;
    int m_startSavePoint = 0;
    bool m_dataChanged = false;
    bool m_depCityChanged = false;
    bool m_arrCityChanged = false;
    bool m_citiesLoaded = false;
    int m_disableMoves = 0;
    qint64 m_currentKey = 0;
};
