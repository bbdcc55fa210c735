#pragma once

#include "ui/tfmksbase.h"

#include <functional>

class QComboBox;
class QPushButton;
class TVLProfileEdit;
class TdmSelectProfileClient;

/// Answers whether vendor `aProfileNo` may be added in travel category `aTravelCat` (sets `isvalid`).
using TOnDuplicateCheck = std::function<void(bool &isvalid, int aTravelCat, qint64 aProfileNo)>;

/**
 * "Find Vendor": a travel category and a vendor profile of it, for a new
 * preferred vendor. OK checks that a category and a vendor are chosen and
 * that the duplicate check lets the vendor in; a refusal keeps the dialog
 * open with the focus on the control to correct.
 */
class TfmPrefVendorAdd : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmPrefVendorAdd(TdmSelectProfileClient *selectProfile, QWidget *parent = nullptr);

    /// The chosen category's number, -1 when none.
    int TravelCat() const;
    void SetTravelCat(int category);
    qint64 ProfileNo() const;
    QString ProfileName() const;
    void SetOnDuplicateCheck(TOnDuplicateCheck handler) { m_onDuplicateCheck = std::move(handler); }

    /// The OK button's checks; true closes the dialog.
    bool OkClick();

    QComboBox *cmbTravelCat = nullptr;
    TVLProfileEdit *vlVendor = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    void categoryChanged();
    void updateEnabled();

    TOnDuplicateCheck m_onDuplicateCheck;
};
