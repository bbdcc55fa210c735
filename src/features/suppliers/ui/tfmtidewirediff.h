#pragma once

#include "features/suppliers/client/tidewireimport.h"
#include "ui/tfmksbase.h"

#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
struct TPnrProvider;
struct TPnrRescard;

/**
 * "Tide Wire": a booking re-imported into a reservation filled from group
 * inventory, side by side with what the reservation holds, and how to go on:
 * DiffAction 1 completes the import and keeps the inventory pulled, 2
 * completes it and releases the inventory, 3 pulls a different inventory
 * record, 0 when the agent cancelled the import.
 */
class TfmTidewireDiff : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmTidewireDiff(QWidget *parent = nullptr);

    void SetRescard(const TPnrRescard *rescard) { m_rescard = rescard; }
    void SetResData(const TidewireInventoryFacts &facts) { m_facts = facts; }
    /// The name in the message (its "<ProvName>", once) and before the right column's "Details".
    void SetProviderName(const QString &name);
    int DiffAction() const { return m_diffAction; }

    /// "Depart"/"Arrive" lines of one leg: the trimmed city with the time, when there is either.
    static QStringList ItineraryLines(const QString &startCity, const QDateTime &start, const QString &endCity,
                                      const QDateTime &end);

    QLabel *lMessage = nullptr;
    QLineEdit *edHeader1 = nullptr;
    QLineEdit *edHeader2 = nullptr;
    QLineEdit *edVendor1 = nullptr;
    QLineEdit *edVendor2 = nullptr;
    QLineEdit *edPricing1 = nullptr;
    QLineEdit *edPricing2 = nullptr;
    QLineEdit *edGroupID1 = nullptr;
    QLineEdit *edGroupID2 = nullptr;
    QLineEdit *edRateCode1 = nullptr;
    QLineEdit *edRateCode2 = nullptr;
    QLineEdit *edProvider1 = nullptr;
    QLineEdit *edProvider2 = nullptr;
    QLineEdit *edDate1 = nullptr;
    QLineEdit *edDate2 = nullptr;
    QLineEdit *edCategory1 = nullptr;
    QLineEdit *edCategory2 = nullptr;
    QLineEdit *edDeck1 = nullptr;
    QLineEdit *edDeck2 = nullptr;
    QLineEdit *edCabin1 = nullptr;
    QLineEdit *edCabin2 = nullptr;
    QLineEdit *edDesc1 = nullptr;
    QLineEdit *edDesc2 = nullptr;
    QListWidget *lbItin1 = nullptr;
    QListWidget *lbItin2 = nullptr;
    QPushButton *btnRetain = nullptr;
    QPushButton *btnRemove = nullptr;
    QPushButton *btnRequery = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    /// The close button and Escape: asks "Cancel Tide Wire Import?" until an action is chosen.
    void reject() override;

private:
    void choose(int action);
    bool mayClose();
    void fillInventoryColumn();
    void fillImportedColumn();

    const TPnrRescard *m_rescard = nullptr;
    TidewireInventoryFacts m_facts;
    int m_diffAction = 0;
};
