#pragma once

/// Installs "Tide Wire User" as the program's supplier login editor (SupplierLoginEditor).
void RegisterSupplierLoginEditor();
void UnregisterSupplierLoginEditor();
