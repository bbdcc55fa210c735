#pragma once

#include "ui/tfmksbase.h"

#include <QHash>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class TdmRescardClient;

/**
 * "Travelers": a modal check list of res card travelers, each item carrying
 * its res card traveler number, so two of the same name stay apart. A
 * descendant fills the list (FillList(), recording in `m_original` the rows
 * its travelers had when the dialog opened) and writes the ticks back
 * (WriteFormToDataSet()); Ok writes and ends with OK, the close question
 * ("Save changes before closing?") writes on Yes, leaves everything on No.
 */
class TfmTravelerCheckList : public TfmKSBase
{
    Q_OBJECT

public:
    TfmTravelerCheckList(TdmRescardClient *module, const QString &objectName, QWidget *parent);

    QListWidget *chPassengers = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

    /// Fills the list anew and clears the changed flag.
    void FormShow();
    virtual void WriteFormToDataSet() = 0;
    void btnOkClick();
    bool FormCloseQuery() override;

protected:
    void showEvent(QShowEvent *event) override;
    /// Adds the items and records the rows of the travelers already chosen.
    virtual void FillList() = 0;
    /// A tick changed after the list was filled; the base marks the dialog changed.
    virtual void ItemToggled(QListWidgetItem *item);
    /// Adds one traveler (`no`, its res card traveler number) ticked or not.
    QListWidgetItem *AddTraveler(const QString &text, qint64 no, bool checked);
    static qint64 TravelerOf(const QListWidgetItem *item);

    TdmRescardClient *m_module;
    /// Res card traveler number → the number of its row when the dialog opened.
    QHash<qint64, qint64> m_original;
    bool m_shown = false;

private:
    bool m_closeQuery = true;
};
