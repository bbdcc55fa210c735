#pragma once

#include <vector>

class TSmartCapFilter;
class TdmProfileClient;

class TfrProfGenInfoDSP;

/**
 * The widgets of a profile's General tab: it makes them (the frame's
 * members), fits each text edit to its field, sets the agency's capitalising
 * on the name and address fields and connects what their changes do.
 */
class GenInfoLayout final
{
public:
    explicit GenInfoLayout(TfrProfGenInfoDSP &window) : m_w(window) {}

    /// The capitalising switches of the agency, applied to the name and address fields.
    void applyAutoCase();
    void buildControls();
    void connectChanges();
    /// Each text edit holds as much as its field of the profile or address row.
    void fitEditsToFields(TdmProfileClient &data);

private:
    /// Word capitalisers of the name and address fields, in the order applyAutoCase() sets them.
    std::vector<TSmartCapFilter *> m_capFilters;
    TfrProfGenInfoDSP &m_w;
};
