#pragma once

#include <QtGlobal>

class TDecimalEdit;
class TfrProfFilterResCard;
class TResCardTabBuffer2;

/// The res card filter tab's criteria between its controls and a res card tab buffer.
class ResCardFilterTabValues
{
public:
    explicit ResCardFilterTabValues(TfrProfFilterResCard &frame) : m_frame(frame) {}

    void SaveToTab(TResCardTabBuffer2 &t);
    void LoadFromTab(const TResCardTabBuffer2 &t);

    /// The whole hundredths of an amount edit; 0 when it is empty.
    static qint64 CentsOf(TDecimalEdit *edit);

private:
    TfrProfFilterResCard &m_frame;
};
