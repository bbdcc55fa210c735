#pragma once

/// Registers the report modules the report windows make by their server module's name.
void RegisterReportsClient();
