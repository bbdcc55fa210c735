#pragma once

#include <QWidget>

class QPushButton;
class QTableWidget;
class TdmInventoryClient;

/**
 * The Groups tab of the inventory window: the inventory groups the record
 * belongs to (its group rows of type 1), added and changed through the group
 * dialog, upper-cased and trimmed. Changes stay in the module until the
 * record is saved; changed() tells the window.
 */
class TfrInvtryGroups : public QWidget
{
    Q_OBJECT

public:
    TfrInvtryGroups(TdmInventoryClient &inventory, QWidget *parent = nullptr);

    /// Shows the module's group rows again.
    void LoadFrameFromData();
    void SetControlsReadOnly(bool readOnly);
    bool ReadOnly() const { return m_readOnly; }

    QTableWidget *gGroups = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnModify = nullptr;
    QPushButton *btnDelete = nullptr;

signals:
    void changed();

private:
    void addGroup();
    void modifyGroup();
    void deleteGroup();
    bool editGroup(bool isNew);
    void selectCurrentRow();

    TdmInventoryClient &m_inv;
    bool m_readOnly = false;
};
