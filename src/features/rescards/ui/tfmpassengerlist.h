#pragma once

#include "ui/tfmksbase.h"

#include <QHash>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class TdmRescardClient;

/**
 * "Travelers": which of the res card's travelers take part in the open
 * reservation. Travelers are matched with the reservation's rows by their
 * res card traveler number, so two of the same name stay apart. A newly
 * ticked traveler gets an unpriced row; an unticked one loses the row and
 * its rows on the reservation's service providers (after a question when the
 * row holds tickets or amounts). The dialog edits the module's rows directly.
 */
class TfmPassengerList : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmPassengerList(TdmRescardClient *module, QWidget *parent = nullptr);

    QListWidget *chPassengers = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

    /// Fills the list with the res card's travelers and ticks those on the reservation.
    void FormShow();
    void ReadDataSetToForm();
    void WriteFormToDataSet();
    void btnOkClick();
    bool FormCloseQuery() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void itemChanged(QListWidgetItem *item);
    /// Whether the reservation's row of the traveler holds ticket numbers or amounts.
    bool rowHasDetails(qint64 reservationPassengerNo);
    void removeFromProviders(qint64 rescardPassengerNo);

    TdmRescardClient *m_module;
    /// Res card traveler number → RESRVTNPASSENGERNO of its row when the dialog opened.
    QHash<qint64, qint64> m_original;
    bool m_shown = false;
    bool m_closeQuery = true;
    bool m_answering = false;
};
