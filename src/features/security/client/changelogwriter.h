#pragma once

#include "features/reference/client/tdmchangelogclient.h"

class TDMAppServerClient;

/**
 * The change-log writer of `connection`: its application methods, or a
 * module of its own when the connection has none registered. For
 * TdmChangeLogClient::SetEntryWriter.
 */
TdmChangeLogClient::EntryWriter AppMethodsChangeLogWriter(TDMAppServerClient &connection);
