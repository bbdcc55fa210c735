#pragma once

#include "appserver/connectionhub.h"

#include <memory>

struct ServingContext;

/**
 * The protocol of one connection of the remote-procedure channel (see
 * RemoteFrame): the hello answered with a welcome, then one call at a time
 * run on the call threads for the connection's session, with the query
 * progress of a running call sent to the client and its answers taken back.
 * A frame larger than the client may send (before its login a small bound,
 * after it the settings') is refused from its length, before its body is
 * read, and the connection closed. A login is deferred while its address
 * waits out earlier failures. When the connection goes, its session logs out
 * on a call thread once its running call has ended.
 */
std::unique_ptr<ConnectionProtocol> MakeRemoteChannelProtocol(HubConnection &connection, ConnectionHub &hub,
                                                              ServingContext &context);
