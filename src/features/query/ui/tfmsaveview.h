#pragma once

#include "ui/tfmksbase.h"

class QComboBox;
class QLineEdit;
class QPushButton;

/// "Save View As": the folder (level) and the name of a new view.
class TfmSaveView : public TfmKSBase
{
public:
    explicit TfmSaveView(QWidget *parent = nullptr);

    QComboBox *cbLevel = nullptr;
    QLineEdit *edViewName = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

    /// Levels "Personal" and "Global", the first chosen.
    void SetupFull();
    /// "Personal" only.
    void SetupPersonal();
    bool IsGlobalChosen() const;
    QString ViewName() const;

    /// Closes with OK when a level is chosen and the name is not blank.
    void btnOkClick();
};
