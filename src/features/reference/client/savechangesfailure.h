#pragma once

#include "platform/exception.h"

/// "Error Saving changes.  Reason: <the failure's message>", keeping the failure's detail for the log.
Exception SaveChangesFailure(const std::exception &error);
