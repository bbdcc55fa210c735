#pragma once

#include "features/merge/ui/tfmbasecreatemailer.h"

/**
 * "Mailer Template": the mailer values set once before a batch of merged
 * e-mails, one mailer being recorded after each message sent. Cancel closes
 * at once.
 */
class TfmCreateMailerTemplate : public TfmBaseCreateMailer
{
    Q_OBJECT

public:
    explicit TfmCreateMailerTemplate(CreateMailerSources sources, QWidget *parent = nullptr);
};
