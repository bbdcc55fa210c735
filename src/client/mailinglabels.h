#pragma once

#include "util/registeredservice.h"

#include <QString>

#include <optional>

class TDMAppServerClient;

/// The agency's mailing label layouts as the managers' Label command reads them; the reference feature installs it.
class MailingLabels : public RegisteredService<MailingLabels>
{
public:
    virtual ~MailingLabels() = default;
    /// The name of the agency's default layout, read through `connection`; nullopt when it has none.
    virtual std::optional<QString> DefaultLabelName(TDMAppServerClient &connection) = 0;
};
