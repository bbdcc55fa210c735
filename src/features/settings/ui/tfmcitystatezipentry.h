#pragma once

#include "ui/tfmksbase.h"

class QLineEdit;
class QPushButton;

/// "City/State/Zip": one city, state, zip code and country row; the state in capitals. OK is enabled by the first change.
class TfmCityStateZipEntry : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmCityStateZipEntry(QWidget *parent = nullptr);

    QLineEdit *edCity = nullptr;
    QLineEdit *edState = nullptr;
    QLineEdit *edZip = nullptr;
    QLineEdit *edCountry = nullptr;
    QPushButton *btnOkay = nullptr;
    QPushButton *btnCancel = nullptr;
};
