#pragma once

#include "util/registeredservice.h"

#include <QList>
#include <QString>

/**
 * The agency's profile colours as the managers and filters show them. The
 * profiles feature installs it (decoding the stored look-up items).
 */
class ProfileColors : public RegisteredService<ProfileColors>
{
public:
    struct Color
    {
        /// The look-up item the colour is stored in.
        qint64 itemNo = 0;
        /// The stored text ("#rrggbb;title").
        QString stored;
        /// The title; empty when the stored text is no colour and title pair.
        QString title;
        /// The colour as "#rrggbb"; black when the stored text names none.
        QString shade;
    };

    virtual ~ProfileColors() = default;
    /// In item order.
    virtual QList<Color> Colors() = 0;
    /// The colour of one item as "#rrggbb"; empty for an item not in the agency's list.
    virtual QString ShadeOf(qint64 itemNo) = 0;

    /// The installed source's colours; empty when none is installed.
    static QList<Color> Of();
};
