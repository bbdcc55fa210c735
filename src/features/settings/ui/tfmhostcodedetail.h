#pragma once

#include "ui/tfmksbase.h"

class QLineEdit;
class QPushButton;

/**
 * "Host Code": one home host code (kept in capitals, up to 10 characters) and
 * its description. OK is disabled until the first change of either field.
 */
class TfmHostCodeDetail : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmHostCodeDetail(QWidget *parent = nullptr);

    QLineEdit *eCode = nullptr;
    QLineEdit *eDesc = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bCancel = nullptr;

    /// Shows `code` and `description` with OK disabled and the code focused.
    void ShowRow(const QString &code, const QString &description);
};
