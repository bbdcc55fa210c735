#pragma once

#include <QtGlobal>

class TMandatoryField;
class TProfManditoryField;
class TfrProfMoreFieldsDSP;

class TfmProfileDSP;

/**
 * The checks a profile window's save runs before it writes: the mandatory
 * fields of the profile type on each tab, the open traveler windows, the
 * primary address and agent, the XML export folder and the interface ID.
 */
class ProfileWindowChecks final
{
public:
    explicit ProfileWindowChecks(TfmProfileDSP &window) : m_w(window) {}

    bool CheckInterfaceID(int);
    bool CheckMandatoryAgencyRemarks(int);
    bool CheckMandatoryCommunications(int);
    bool CheckMandatoryGeneral(int);
    bool CheckMandatoryMarketing(int);
    bool CheckMandatoryMoreFields(int);
    bool CheckMandatoryRemarks(int);
    bool CheckPrimaryAddress(int);
    bool CheckPrimaryAgent(int);
    bool CheckTravelerWindows(int);
    bool CheckXMLExportFolder(int);
    /**
     * True when the save skips every check but the traveler-window one: the
     * window was opened to add or open a traveler, or for a caller other
     * than the traveler editor, or the profile is Inactive.
     */
    bool SkipMandatoryChecks() const;
    bool checkMarketingRule(const TMandatoryField &rule);
    bool checkMoreFieldRule(const TMandatoryField &rule, TfrProfMoreFieldsDSP &frame);
    const TProfManditoryField *mandatoryRules(int profType) const;
    bool travelerFormBlocksSave();

private:
    TfmProfileDSP &m_w;
};
