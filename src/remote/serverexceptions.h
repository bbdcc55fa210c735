#pragma once

#include "platform/exception.h"

/**
 * Failures that callers of the record modules catch apart from other errors.
 */

/// A record that was asked for does not exist ("Record does not exist!").
class ERecordNotExist : public Exception
{
public:
    using Exception::Exception;
};

/// The record is already open in another window; the caller brings that window forward.
class ERecordAlreadyOpen : public Exception
{
public:
    using Exception::Exception;
};

/// The Amadeus host interface failed.
class EAmadeusError : public Exception
{
public:
    using Exception::Exception;
};
