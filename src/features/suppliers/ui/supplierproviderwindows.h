#pragma once

/// The main menu's "Tide Wire Providers" and "Tide Wire Login", over the cached provider and login modules.
void RegisterSupplierProviderWindows();
void UnregisterSupplierProviderWindows();
