#pragma once

#include <QDialog>

class QPushButton;

/// Asks before a document whether the trip gets insurance: Accept (Accepted) or Decline (Rejected).
class TInsurancePromptDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TInsurancePromptDialog(QWidget *parent = nullptr);

    QPushButton *btnAccept = nullptr;
    QPushButton *btnDecline = nullptr;
};
