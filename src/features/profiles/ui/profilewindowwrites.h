#pragma once

class TfmProfileDSP;

/**
 * The write steps of a profile window's save: the profile row and the values
 * of each tab's frame into the profile's datasets.
 */
class ProfileWindowWrites final
{
public:
    explicit ProfileWindowWrites(TfmProfileDSP &window) : m_w(window) {}

    void SaveAttachments();
    void SaveCurrentAddress();
    void SaveGeneralInfo();
    void SaveMarketing();
    void SaveMoreFields();
    void SaveNewTravelers();
    void SaveSpecialDates();
    void SaveVendorInfo();
    /// Fills the profile row from the frames; an existing row they would not change is left as it is.
    void WriteProfileRecord();

private:
    TfmProfileDSP &m_w;
};
