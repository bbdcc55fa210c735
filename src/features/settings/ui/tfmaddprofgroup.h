#pragma once

#include "ui/tfmksbase.h"

#include <QStringList>

class GroupDisplayRows;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

/**
 * "Group Entry": one group name (in capitals), the record kinds whose group
 * lists offer it and whether it is active. OK refuses a blank name, a name
 * another line of the group list holds (hidden lines included) and a group
 * offered nowhere, then writes the line of the list. A group that inventory
 * records hold shows their group IDs below.
 */
class TfmAddProfGroup : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmAddProfGroup(QWidget *parent = nullptr);

    QLineEdit *edGroup = nullptr;
    QCheckBox *chAgent = nullptr;
    QCheckBox *chClient = nullptr;
    QCheckBox *chVendor = nullptr;
    QCheckBox *chOther = nullptr;
    QCheckBox *chInvoice = nullptr;
    QCheckBox *chPayment = nullptr;
    QCheckBox *chResCard = nullptr;
    QCheckBox *chInventory = nullptr;
    QCheckBox *chkActive = nullptr;
    QGroupBox *pnlInventory = nullptr;
    QListWidget *gGroupID = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

    /// A new group, or the list's current line with the inventory group IDs it holds.
    void LoadDataSet(GroupDisplayRows &rows, const QStringList &inventoryGroupIds, bool isNew);

    bool Validate() override;

private:
    /// The kind boxes with their kind numbers.
    QList<std::pair<QCheckBox *, qint64>> kindBoxes() const;
    bool refuse(const QString &message, QWidget *field, bool information = false);
    void writeLine(const QString &name);

    GroupDisplayRows *m_rows = nullptr;
    QString m_loadedName;
    bool m_isNew = true;
};
