#pragma once

#include "features/reference/client/lookupproviderclient.h"
#include "features/reference/client/manditoryfields.h"

#include <array>
#include <memory>

/**
 * The activity field rules, one TActMandatoryField per activity kind. The
 * application cache keeps one and loads it once; the reminder, note and
 * mailer editors read GetActMandatory, which each load refills in place. The
 * administration screen finds (or inserts) the row of a kind in the main
 * dataset, writes its flags and saves with ApplyUpdates.
 */
class TdmActivityMandatoryClient : public LookupProviderClient
{
public:
    explicit TdmActivityMandatoryClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmActivityMandatoryClient() override;

    QString ClassName() const override { return QStringLiteral("TdmActivityMandatoryClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    TActMandatoryField &GetActMandatory(TManActType aManActType);
    /**
     * Runs the query and refills the rule set of each stored kind; a kind
     * without a row keeps empty rules. A stored type other than 0, 1 and 2
     * stops the load with "\"<type>\" is an invalid activity type.".
     */
    void LoadActivityMandatory();

    /**
     * Stores the rules of one kind in its row (edited, or added when the kind
     * has none), then loads again. A failure raises "Error Saving changes.
     * Reason: <the server's reason>", stores nothing and drops the change, so
     * the rows and rule sets stay as last loaded.
     */
    void SaveActMandatory(const TActMandatoryField &rules);

private:
    std::array<std::unique_ptr<TActMandatoryField>, 3> m_rules;
};
