#pragma once

#include "ui/tfmksbase.h"

class QLineEdit;
class QPushButton;

/**
 * "Air Meal Type": one airline meal, its type and its code. OK, and the
 * window's close box, refuse an empty meal type ("Meal Type cannot be
 * blank."); Cancel always closes. OK is enabled by the first change.
 */
class TfmAirMealEntry : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmAirMealEntry(QWidget *parent = nullptr);

    QLineEdit *edMealType = nullptr;
    QLineEdit *edMealCode = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

    bool Validate() override;
    bool FormCloseQuery() override;

private:
    bool m_cancelled = false;
};
