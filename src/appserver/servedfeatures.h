#pragma once

class ServerRegistry;

/// Every feature's server registration, called once: what the application server hosts and serves.
const ServerRegistry &servedFeatures();
