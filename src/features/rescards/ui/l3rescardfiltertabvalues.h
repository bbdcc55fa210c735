#pragma once

#include <QStringList>

class TResCardTabBuffer2;
class TfrL3ProfFilterResCard;

/// The level-3 res card filter tab's criteria and operators between its controls and a res card tab buffer.
class L3ResCardFilterTabValues
{
public:
    explicit L3ResCardFilterTabValues(TfrL3ProfFilterResCard &frame) : m_frame(frame) {}

    void SaveToTab(TResCardTabBuffer2 &t);
    void LoadFromTab(TResCardTabBuffer2 &t);

    /// The choices of the activities criterion, the empty first one included.
    static const QStringList &ActivityCaptions();

private:
    TfrL3ProfFilterResCard &m_frame;
};
