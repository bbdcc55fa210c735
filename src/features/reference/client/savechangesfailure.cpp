/*
 * Wraps a caught error in an Exception with a translated prefix; the detail stays empty unless the
 * error is itself an Exception.
 */
#include "features/reference/client/savechangesfailure.h"

#include <QCoreApplication>

Exception SaveChangesFailure(const std::exception &error)
{
    const auto *exception = dynamic_cast<const Exception *>(&error);
    return Exception(QCoreApplication::translate("TdmNewRescardDefaultClient", "Error Saving changes.  Reason: ")
                         + messageOf(error),
                     exception ? exception->detail() : QString());
}
