#pragma once

#include "ui/tfmksbase.h"

class QButtonGroup;
class QGroupBox;
class QPushButton;

/// "Auto Merge Options": by which date the masters of all duplicate groups are chosen.
class TfmCheckProfileDupeAutoMergeOptions final : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmCheckProfileDupeAutoMergeOptions(QWidget *parent = nullptr);

    /// The chosen item (0 earliest creation .. 3 latest change), -1 after Cancel.
    int AutoMergeOption() const { return m_autoMergeOption; }
    int SelectedIndex() const;
    void SetSelectedIndex(int index);

    void btnOKClick();
    void btnCancelClick();

    QGroupBox *rgUsing = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    QButtonGroup *m_items = nullptr;
    int m_autoMergeOption = 0;
};
