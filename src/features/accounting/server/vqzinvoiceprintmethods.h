#pragma once

#include "remote/remotemethodcatalogue.h"

/// The back-office invoice reprint module (TdmServerVQZInvoicePrint), reached by its proxy.
inline const RemoteClassDeclaration TdmServerVQZInvoicePrintRemoteClass{{
    .serverModule = "TdmServerVQZInvoicePrint",
    .clientModule = "TDMLocalVQZInvoicePrint",
    .clientBase = "TDMLocalBaseDataset",
    .sharedSet = "TdmServerBaseDataset"}};
