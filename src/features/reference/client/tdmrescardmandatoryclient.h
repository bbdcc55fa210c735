#pragma once

#include "features/reference/client/lookupproviderclient.h"
#include "features/reference/client/manditoryfields.h"

#include <memory>

class TdmRescardMandatoryMFClient;

/**
 * The res card, reservation and service-provider field rules of this
 * program (the RESMANDATORY row of application type 2000) and, through the
 * module it owns, the res card more-field rules. The application cache keeps
 * one and loads it once; the editors read ResMandatoryField(), which each
 * load refills in place. The administration screen edits the main dataset
 * and the more-field module's rows and saves both with SaveRescardMandatory.
 *
 * Works in process only: saving on a connection to an application server
 * raises that the server does not serve it.
 */
class TdmRescardMandatoryClient : public LookupProviderClient
{
public:
    explicit TdmRescardMandatoryClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmRescardMandatoryClient() override;

    QString ClassName() const override { return QStringLiteral("TdmRescardMandatoryClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    TResMandatoryField &ResMandatoryField() { return m_rules; }
    /// The more-field rule module, made on first use on this module's manager.
    TdmRescardMandatoryMFClient &dmRescardMandatoryMF();

    /// Runs the query and refills the rule set (all empty without a stored row), then loads the more-field rules.
    void LoadRescardMandatory();
    /**
     * Saves the field rules' and the more-field rules' pending changes
     * together: either both are stored or nothing is, and a failure raises
     * "Error Saving changes.  Reason: <the server's reason>" and keeps the
     * changes pending. After a save the rules are loaded again.
     */
    void SaveRescardMandatory();
    /**
     * Writes `rules` into the datasets: the rules row (edited, or added when
     * none is stored) and, through the more-field module, the more-field
     * rules with their travel categories. Sends nothing; SaveRescardMandatory
     * stores it, DiscardPendingChanges drops it.
     */
    void WriteRescardMandatory(const TResMandatoryField &rules);
    /// Drops every change not stored yet, of both modules: the rows are as last loaded.
    void DiscardPendingChanges();
    /// Appends the rules row (stored as application type 2000) and answers its temporary key.
    qint64 InsertRescardMandatory();

private:
    TResMandatoryField m_rules;
    std::unique_ptr<TdmRescardMandatoryMFClient> m_moreFields;
};
