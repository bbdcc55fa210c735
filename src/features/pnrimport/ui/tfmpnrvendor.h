#pragma once

#include "ui/tfmksbase.h"

class QLabel;
class QLineEdit;
class QPushButton;

/**
 * "Vendor": tells the agent that the code of an imported reservation matched
 * no vendor profile and leads to the vendor query by name.
 */
class TfmPNRVendor : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmPNRVendor(QWidget *parent = nullptr);

    /// The code is a supplier connection's vendor code rather than an interface ID.
    void SetFromTW(bool value);
    bool FromTW() const { return m_fromTW; }

    QLabel *lMess = nullptr;
    QLineEdit *eName = nullptr;
    QLabel *lIntId = nullptr;
    QLineEdit *eIntID = nullptr;
    QLineEdit *edTravelCat = nullptr;
    QPushButton *btnQuery = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    bool m_fromTW = false;
};
