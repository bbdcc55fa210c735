/*
 * Keeps the error code beside the texts Exception takes over.
 */
#include "client/appserverconnection.h"

ESocketError::ESocketError(int errorCode, QString message, QString detail)
    : Exception(std::move(message), std::move(detail))
    , m_errorCode(errorCode)
{
}
