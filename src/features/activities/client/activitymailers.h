#pragma once

#include "features/merge/client/mailerwriter.h"

/// The mail merge's mailers, saved as mailer activities through TdmActivityClient.
class ActivityMailers final : public MailerActivities
{
public:
    std::unique_ptr<MailerWriter> Writer(TDMAppServerClient &connection) override;
};
