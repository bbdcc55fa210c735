#pragma once

#include "features/merge/ui/tfmbasecreatemailer.h"

class QLabel;

/**
 * "Create Mailer" after a mailing: the mailer's values, and the number of
 * mailer records that OK will make when the caller shows it. Cancel asks
 * "Cancel Create Mailers?"; No keeps the dialog open with its values.
 */
class TfmCreateMailer : public TfmBaseCreateMailer
{
    Q_OBJECT

public:
    explicit TfmCreateMailer(CreateMailerSources sources, QWidget *parent = nullptr);

    /// Shows the count of mailer records the caller will make.
    void ShowRecordCount(int count);

    QLabel *lNumRec = nullptr;
    QLineEdit *eNumRec = nullptr;

    bool FormCloseQuery() override;
};
