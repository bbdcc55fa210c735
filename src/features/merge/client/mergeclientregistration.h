#pragma once

/// The mail merge's client modules.
void RegisterMergeClient();
