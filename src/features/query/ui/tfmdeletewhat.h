#pragma once

#include "features/query/model/managertypes.h"
#include "ui/tfmksbase.h"

class QButtonGroup;
class QFrame;
class QPushButton;
class QRadioButton;

enum class TDeleteWhat { dwNone, dwPassenger, dwProfile, dwInventoryDetail, dwInventory };

/**
 * "Please Select What To Delete:": when the marked rows of a manager hold two
 * kinds of record, the user picks which kind a delete removes — travelers
 * only or profiles with their travelers (profile manager), inventory details
 * only or whole inventory records (inventory manager). A choice whose count
 * is 0 stays disabled. Every showing starts with no choice and OK disabled.
 */
class TfmDeleteWhat : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmDeleteWhat(QWidget *parent = nullptr);

    TManager Manager() const { return m_manager; }
    /// Only mProfile and mInventory; any other throws "Manager not supported".
    void SetManager(TManager manager);
    // The setters throw "Invalid Manager in use" under the other manager.
    void SetPassengerCount(int count);
    void SetProfileCount(int count);
    void SetInventoryDtlCount(int count);
    void SetInventoryCount(int count);
    /// dwNone unless the dialog closed with OK on a choice with something to delete.
    TDeleteWhat DeleteWhat() const;

    QFrame *Bevel1 = nullptr;
    QRadioButton *rbDel1 = nullptr;
    QRadioButton *rbDel2 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;

    /// OK: refuses an empty or a missing choice with a message and stays open.
    void Button1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setCaptions();
    void requireManager(TManager manager) const;
    void setCount(int &field, QRadioButton *choice, int count);

    QButtonGroup *m_choices = nullptr;
    TManager m_manager = TManager::mProfile;
    int m_count1 = 0;
    int m_count2 = 0;
};
