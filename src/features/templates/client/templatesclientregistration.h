#pragma once

/// Registers the client modules of the templates feature.
void RegisterTemplatesClient();
