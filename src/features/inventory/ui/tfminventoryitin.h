#pragma once

#include "features/inventory/ui/inventoryrowentrydialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TDateEdit;
class TdmCityClient;
class THyperControler;
class THyperLabel;
class TdmInventoryClient;

/**
 * The modal "Itinerary" window of a cruise or tour inventory: its
 * itinerary rows entered over a grid. Rows stay in the module until the
 * inventory is saved; OK renumbers the rows after moves, and No at the
 * close question (or Cancel) undoes everything done in the window. City
 * codes and names look each other up in the program's city list; a code
 * the list does not know is kept as typed.
 */
class TfmInventoryItin : public InventoryRowEntryDialog
{
    Q_OBJECT

public:
    /// `cities` may be null: no look-ups then.
    TfmInventoryItin(TdmInventoryClient &inventory, TdmCityClient *cities, QWidget *parent = nullptr);

    /// The city links join the program's list controller; back from the list editor the city lists are read again.
    void SetListController(THyperControler *controller);

    THyperLabel *hlDepartCity = nullptr;
    THyperLabel *hlArriveCity = nullptr;

    QComboBox *cbDepartShortCity = nullptr;
    QComboBox *cbDepartLongCity = nullptr;
    QComboBox *cbArrivalShortCity = nullptr;
    QComboBox *cbArrivalLongCity = nullptr;
    TDateEdit *dpDepartDate = nullptr;
    TDateEdit *dpArrivalDate = nullptr;
    QComboBox *teDepartTime = nullptr;
    QComboBox *teArrivalTime = nullptr;
    QLineEdit *eDescription = nullptr;
    QPushButton *bOK = nullptr;
    QTableWidget *gItinerary = nullptr;

protected:
    void clearEntry() override;
    void readDataSetToForm() override;
    void writeFormToDataSet() override;
    void appendRow() override;
    bool moveRow(bool up) override;
    QStringList gridTexts(const DataSet &rows) const override;
    void rowsAccepted() override;
    void SetControlsEnabled(bool enabled) override;

private:
    void buildControls();
    void connectControls();
    void loadCityLists();
    void codeLeft(QComboBox *code, QComboBox *name);
    void nameLeft(QComboBox *name, QComboBox *code, bool codeChanged);

    TdmInventoryClient &m_inv;
    TdmCityClient *m_cities;
    bool m_depCityChanged = false;
    bool m_arrCityChanged = false;
    bool m_citiesLoaded = false;
};
