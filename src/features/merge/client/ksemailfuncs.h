#pragma once

#include <QString>

/**
 * A new unique id for an e-mailed calendar item:
 * "yyyymmddThhnnssZ-{GUID}-NNNN@domain", the time in UTC, NNNN a
 * cryptographic random number from 0001 to 9999 and the domain this host's
 * DNS domain ("localhost" when it has none).
 */
QString NewMessageUID();
