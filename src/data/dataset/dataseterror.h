#pragma once

#include "platform/exception.h"

/**
 * A dataset operation that cannot be carried out: a closed or empty dataset,
 * a field that does not exist, a write outside edit mode, a missing required
 * value. The message is the text a user may read.
 */
class DataSetError : public Exception
{
public:
    using Exception::Exception;
};
