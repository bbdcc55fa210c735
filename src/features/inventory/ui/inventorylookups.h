#pragma once

#include <QObject>
#include <QString>

class QComboBox;
class TfmInventory;

/**
 * The look-up lists of the inventory window: the links to the program's list
 * editor (destinations, cities, aircraft types, meal services) and the lists
 * read again after one was maintained, the destinations typed or checked by
 * region, the city codes and names completing each other, the provider and
 * Code looked up by their texts, and the grids' column layouts kept per user.
 */
class InventoryLookups final : public QObject
{
    Q_OBJECT

public:
    explicit InventoryLookups(TfmInventory &window) : QObject(nullptr), m_window(window) {}

    void buildLookupLinks();
    void connectLookups();
    void fillLookupLists();
    void regionChanged();
    void mergeDestinationChecks();
    void writeDestinationRows();
    /// The destinations as one text: typed, or the checked ones joined by "/".
    QString destinationsText() const;
    void restoreGridLayouts();
    void saveGridLayouts();

private:
    void fillDestinationControls();
    void destinationChecked();
    void loadCityLists();
    void cityCodeLeft(QComboBox *code, QComboBox *name);
    void cityNameLeft(QComboBox *name, QComboBox *code, bool codeChanged);
    void providerLeft();
    void codeLeft();

    TfmInventory &m_window;
};
