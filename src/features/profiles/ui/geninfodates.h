#pragma once

class TfrProfGenInfoDSP;

/**
 * The two quick special dates of a profile's General tab, loaded from and
 * saved into the profile's special dates.
 */
class GenInfoDates final
{
public:
    explicit GenInfoDates(TfrProfGenInfoDSP &window) : m_w(window) {}

    void LoadSpecialDates();
    /// Validates and stores the two quick special dates; throws "Invalid special date.".
    void SaveSpecialDatesGroup();

private:
    TfrProfGenInfoDSP &m_w;
};
