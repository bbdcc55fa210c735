#pragma once

class ServerRegistry;

/**
 * Every feature's server registration, called once: what the application
 * server hosts and serves, and the nested queries that both the application
 * server and the desktop program's in-process modules install.
 */
const ServerRegistry &servedFeatures();
