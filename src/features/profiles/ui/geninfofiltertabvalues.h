#pragma once

class TManagerQueryBuffer;
class TfrProfFilterGenInfo;

/// The general-info filter tab's criteria between its controls and the profile and communication tab buffers.
class GenInfoFilterTabValues
{
public:
    explicit GenInfoFilterTabValues(TfrProfFilterGenInfo &frame) : m_frame(frame) {}

    void SaveToBuffer(TManagerQueryBuffer &buffer);
    void LoadFromBuffer(TManagerQueryBuffer &buffer);

private:
    TfrProfFilterGenInfo &m_frame;
};
