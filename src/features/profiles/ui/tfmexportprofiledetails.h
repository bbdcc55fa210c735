#pragma once

#include "ui/tfmksbase.h"

class QPlainTextEdit;
class QPushButton;

/// The privacy notice shown before a profile, traveler or contact is exported to a file.
class TfmExportProfileDetails : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmExportProfileDetails(QWidget *parent = nullptr);

    bool ShowModalProfileExport();
    bool ShowModalTravelerExport();
    bool ShowModalContactExport();

    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *btnExport = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    bool showWithCaption(const QString &caption);
};
