#pragma once

#include "features/profiles/ui/tfmprofquickentrydsp.h"

/**
 * The quick entry's offer to link a traveler the agency already has instead
 * of making a new one: the search for similar travelers on the traveler's
 * names, phone, email and ID, the user's answer, and the copy of the chosen
 * traveler into the new profile. A change of those fields makes the next step
 * search again.
 */
class QuickEntryTravelerLink {
public:
    using Result = TfmProfQuickEntryDSP::TTravScanDupeResult;

    explicit QuickEntryTravelerLink(TfmProfQuickEntryDSP &form);

    /// Offers similar travelers for linking (see QuickEntryTravelerSearch) and keeps the answer.
    Result Scan();
    /// Whether the fields were searched since they last changed.
    bool Scanned() const { return m_scanned; }
    /// The traveler fields changed: the next step searches again.
    void Forget() { m_scanned = false; }
    /// The user chose to link a traveler found.
    bool Linking() const { return m_found == Result::tsdOkLinkTrav; }
    /// Refuses linking the chosen traveler while its editor is open under another profile.
    bool OpenElsewhere() const;
    /// Copies the chosen traveler into the profile as its primary traveler.
    void Link();
    /// The link row's fields the form gives a traveler: primary, relationship, department, order.
    void WriteLinkFields();

private:
    Result search();

    TfmProfQuickEntryDSP &m_form;
    bool m_scanned = false;
    Result m_found = Result::tsdTravNotFound;
    qint64 m_passengerNo = -1;
};
