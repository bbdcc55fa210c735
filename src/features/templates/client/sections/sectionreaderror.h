#pragma once

#include "platform/exception.h"

/** A saved section could not be read: it ends early, holds a value of the wrong kind or a size out of bounds. */
class SectionReadError : public Exception
{
public:
    using Exception::Exception;
};
