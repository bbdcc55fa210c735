#pragma once

#include "ui/tfmksbase.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class TMarkCatList;

/**
 * "Marketing Code": one marketing code's category, text and partner ID (upper
 * case, at most 5 characters). OK waits for a change; nothing else is checked.
 */
class TfmMarkItem : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmMarkItem(QWidget *parent = nullptr);
    ~TfmMarkItem() override;

    /// Offers the categories of `categories` in its order and selects the first.
    void LoadMarketingCategories(const TMarkCatList &categories);
    /// The selected category's number; -1 when none is selected.
    qint64 GetCatNo() const;
    void SetChanged(bool Changed);

    QComboBox *cbNumber = nullptr;
    QLineEdit *edItem = nullptr;
    QLineEdit *edMCode = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool FChanged = false;
};
