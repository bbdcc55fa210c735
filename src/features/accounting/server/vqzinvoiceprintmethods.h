#pragma once

#include "remote/remotemethodcatalogue.h"

/// The report module of the invoice print, reached by its proxy; no workstation's server hosts it yet.
inline const RemoteClassDeclaration TdmServerVQZInvoicePrintRemoteClass{{
    .serverModule = "TdmServerVQZInvoicePrint",
    .clientModule = "TDMLocalVQZInvoicePrint",
    .clientBase = "TDMLocalBaseDatasetReport",
    .sharedSet = "TdmServerBaseDataset"}};
