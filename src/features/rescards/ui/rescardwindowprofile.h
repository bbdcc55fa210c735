#pragma once

#include "features/rescards/ui/tfmrescard.h"

/**
 * The profile of a res card window: its number and addresses, whether the
 * login may view it, and going to the profile or to its travelers.
 */
class RescardWindowProfile final
{
public:
    explicit RescardWindowProfile(TfmRescard &window) : m_w(window) {}

    /// Whether a login limited to its own profiles may reach the profile's primary agent (others always may).
    bool OkViewProfileNo(qint64 profileNo);
    /// Whether the travelers dialog is open with unsaved changes (it is brought forward); closes a clean one.
    bool RescardPassengersOpenedAndEdited();
    /// OkViewProfileNo for the Go To button: a profile that cannot be read is not offered.
    bool canViewProfile(qint64 profileNo);
    void goToProfile();
    void loadAddressMemos(bool shipTo, bool billTo);
    void openTravelers();
    void readProfileAddresses();
    void setProfileNo(qint64 profileNo);

private:
    TfmRescard &m_w;
};
