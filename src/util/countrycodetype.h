#pragma once

#include <QtGlobal>

/** The country edition of an agency database; the ordinals are stored. */
enum class TCountryCodeType : quint8 {
    Ver_unknown,
    Ver_US,
    Ver_Canada,
    Ver_Mexico,
    Ver_UK,
    Ver_Australia,
    Ver_SAfrica,
    Ver_MidEast,
    Ver_AMEA,
    Ver_VIVARU,
    Ver_LAD,
};
