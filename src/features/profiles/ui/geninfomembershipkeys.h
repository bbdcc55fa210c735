#pragma once

class QKeyEvent;

class TfrProfGenInfoDSP;

/**
 * The keys typed into the profile ID of a General tab, held to the agency's
 * membership format, and the balloon that shows the format.
 */
class GenInfoMembershipKeys final
{
public:
    explicit GenInfoMembershipKeys(TfrProfGenInfoDSP &window) : m_w(window) {}

    bool membershipKeyAccepted(QKeyEvent *key);
    void showFormatBalloon();

private:
    TfrProfGenInfoDSP &m_w;
};
