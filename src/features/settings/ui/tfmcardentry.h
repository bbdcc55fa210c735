#pragma once

#include "ui/tfmksbase.h"

class QComboBox;
class QLineEdit;
class QPushButton;

/// "Cards": one card program, its type, code and description; nothing is required. OK is enabled by the first change.
class TfmCardEntry : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmCardEntry(QWidget *parent = nullptr);

    QComboBox *cbCardType = nullptr;
    QLineEdit *edCardCode = nullptr;
    QLineEdit *edDescription = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
};
