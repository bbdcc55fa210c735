#pragma once

#include "features/inventory/client/tdminventoryclient.h"
#include "ui/tfmksbase.h"

#include <QList>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPushButton;

/// The databases a detail's units can move between, as the inventory module lists them.
struct ReallocationChoices
{
    /// Active databases ("<title> - Avail: <n>") and their numbers.
    QStringList active;
    QList<qint64> activeNumbers;
    /// Inactive databases holding units, and their numbers.
    QStringList inactive;
    QList<qint64> inactiveNumbers;
};

/**
 * "Re-allocate Inventory": moves a quantity of a detail's units from one
 * synchronised database to another. From offers this database, and in
 * database 1 also the inactive ones; To offers every active database but
 * the chosen From. Transfer asks before it closes with OK.
 */
class TfmInventoryAlloc : public TfmKSBase
{
    Q_OBJECT

public:
    TfmInventoryAlloc(ReallocationChoices choices, qint64 ownDatabase,
                      QList<TdmInventoryClient::SyncDatabase> databases, QWidget *parent = nullptr);

    qint64 FromDatabase() const;
    qint64 ToDatabase() const;
    int Quantity() const;

    QComboBox *cbFrom = nullptr;
    QComboBox *cbTo = nullptr;
    QLineEdit *edQuantity = nullptr;
    QPushButton *bTransfer = nullptr;
    QPushButton *bCancel = nullptr;

private:
    void fillFromList();
    void fillToList();
    void transfer();

    ReallocationChoices m_choices;
    qint64 m_ownDatabase;
    QList<TdmInventoryClient::SyncDatabase> m_databases;
};
