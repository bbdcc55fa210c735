#pragma once

#include "util/lookuplist.h"

#include <QStringList>

class TfrL3ProfFilterResCard;

/// Makes the level-3 res card filter tab's controls: the filter type row and the res card, reservation and provider groups.
class L3ResCardFilterLayout
{
public:
    explicit L3ResCardFilterLayout(TfrL3ProfFilterResCard &frame) : m_frame(frame) {}

    void buildControls();

    /// A pick list of `texts`, each without a record number.
    static LookupList TextItems(const QStringList &texts);

private:
    TfrL3ProfFilterResCard &m_frame;
};
