#pragma once

/// The kinds of profile; the letters I, C, V, S, A and O stand for the kinds from ptIndividual on, in this order.
enum class TProfType { ptNoType, ptIndividual, ptCommercial, ptVendor, ptServiceProvider, ptAgent, ptOther };
