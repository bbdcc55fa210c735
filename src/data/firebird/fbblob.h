#pragma once

#include <QByteArray>

#include <firebird/Interface.h>

class FbStatus;

/// Reading and writing the whole content of a blob, in segments.
namespace FbBlob {

QByteArray read(FbStatus &status, Firebird::IAttachment *attachment, Firebird::ITransaction *transaction,
                ISC_QUAD id);
/// Creates a blob holding `data` and returns its id, to be stored within the same transaction.
ISC_QUAD write(FbStatus &status, Firebird::IAttachment *attachment, Firebird::ITransaction *transaction,
               const QByteArray &data);

} // namespace FbBlob
