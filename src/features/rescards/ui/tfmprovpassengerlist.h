#pragma once

#include "ui/tfmksbase.h"
#include "util/lookuplist.h"

class QListWidget;
class QPushButton;
class TdmRescardClient;

/**
 * Picks which of the reservation's travelers a service provider serves. A
 * traveler is matched with the provider's rows by its res card traveler
 * number, so two travelers of the same name stay apart; one unticked and
 * ticked again keeps its row and seat data.
 */
class TfmProvPassengerList : public TfmKSBase
{
    Q_OBJECT

public:
    TfmProvPassengerList(TdmRescardClient *module, QWidget *parent = nullptr);

    QListWidget *chPassengers = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

    bool OverrideStartSavingPoint() const { return m_overrideStartSavingPoint; }
    void SetOverrideStartSavingPoint(bool on) { m_overrideStartSavingPoint = on; }
    int StartSavingPoint() const { return m_startSavingPoint; }

    /// Fills the list and ticks the provider's travelers (and takes the save point when asked).
    void FormShow();
    void WriteFormToDataSet();
    void btnOkClick();
    bool FormCloseQuery() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    TdmRescardClient *m_module;
    /// Res card traveler number → PROVPASSENGERNO of the provider's rows when the dialog opened.
    QHash<qint64, qint64> m_original;
    int m_startSavingPoint = -1;
    bool m_overrideStartSavingPoint = true;
    bool m_shown = false;
    bool m_closeQuery = true;
};
