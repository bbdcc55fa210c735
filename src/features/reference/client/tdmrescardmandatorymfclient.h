#pragma once

#include "features/reference/client/lookupproviderclient.h"

class TMFTravelCatList;
class TResManditoryMFList;

/**
 * The res card more-field rules (RESMANDATORYMF), each row with its travel
 * categories, which cdsResMandatoryMFTvl shows for the current rule row.
 * Owned by TdmRescardMandatoryClient, which loads and saves it.
 */
class TdmRescardMandatoryMFClient : public LookupProviderClient
{
public:
    explicit TdmRescardMandatoryMFClient(TDMAppServerClient *ParamDMAppServerClient);

    QString ClassName() const override { return QStringLiteral("TdmRescardMandatoryMFClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    DataSet &cdsResMandatoryMFTvl() { return m_travelCats; }

    /// Runs the query and binds cdsResMandatoryMFTvl to the rule rows.
    void LoadRescardMandatoryMFs();
    /// Appends a rule row with the next temporary key and answers it; the row stays in insert state.
    qint64 InsertRescardMandatoryMF();
    /**
     * Appends a travel-category row to the current rule row, with the next
     * temporary key and the rule's key as its link, and answers its key; the
     * row stays in insert state.
     */
    qint64 InsertRescardMandatoryMFTvl();

    /**
     * Makes the rule rows match `rules`: a row whose category no rule names
     * is deleted with its travel categories; each rule's row (found by
     * category, else added) takes its flag and reservation condition, and its
     * travel-category rows become exactly the rule's. Sends nothing.
     */
    void WriteMoreFieldRules(const TResManditoryMFList &rules);

private:
    /// The travel-category rows of the current rule row become exactly `cats`.
    void writeTravelCats(const TMFTravelCatList &cats);

    DataSet m_travelCats;
};
