#pragma once

#include <optional>

#include "features/reference/client/lookupproviderclient.h"
#include "features/reference/client/manditoryfields.h"
#include "util/countrycodetype.h"

#include <array>
#include <functional>
#include <memory>

/**
 * The profile field rules, one TProfManditoryField per profile type from
 * Individual to Other. The application cache keeps one and loads it once;
 * the profile editors read GetProfMandatory, which each load refills in
 * place. The administration screen writes a rule set back with
 * SaveProfMandatory and stores it with ApplyProfMandatory.
 *
 * Misc. 1 is a rule only in the Australian and AMEA editions of the
 * database, Misc. 2 only in the Australian one: elsewhere both load empty.
 */
class TdmProfileMandatoryClient : public LookupProviderClient
{
public:
    explicit TdmProfileMandatoryClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmProfileMandatoryClient() override;

    QString ClassName() const override { return QStringLiteral("TdmProfileMandatoryClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// Where the database's edition is read at each load; without one it is Ver_unknown.
    void SetEditionSource(std::function<TCountryCodeType()> source) { m_edition = std::move(source); }

    /// The rule set of a type from ptIndividual to ptOther.
    TProfManditoryField &GetProfMandatory(TProfType aProfType);
    /// The marketing rule rows of the main dataset's current row.
    DataSet &cdsMarkMandatory() { return m_markMandatory; }
    /// The more-field rule rows of the main dataset's current row.
    DataSet &cdsMoreFieldMandatory() { return m_moreFieldMandatory; }

    /**
     * Runs the query and refills the rule set of each stored type letter (a
     * blank letter is passed over; an unknown one stops the load with
     * "\"X\" is an invalid profile type.").
     */
    void LoadProfileMandatory();
    /// Writes M into the datasets (its type's row, found or added, and its list rules); sends nothing.
    void SaveProfMandatory(const TProfManditoryField &M);
    /**
     * Stores the pending changes with their nested rules, then loads again. A
     * failure raises "Error Saving changes.  Reason: <the server's reason>",
     * stores nothing and keeps the changes pending.
     */
    void ApplyProfMandatory();

    /// "I", "C", "V", "S", "A" or "O"; another type raises "\"<ordinal>\" is an invalid profile type.".
    static QString ProfTypeToCode(TProfType aProfType);
    /// The type of an upper-case letter; another text raises "\"<text>\" is an invalid profile type.".
    static TProfType CodeToProfType(const QString &Code);
    /// The profile type of a type letter; nothing for a letter of no type.
    static std::optional<TProfType> ProfTypeOfCode(const QString &Code);

private:
    void bindNestedRules();

    std::array<std::unique_ptr<TProfManditoryField>, 6> m_rules;
    std::function<TCountryCodeType()> m_edition;
    DataSet m_markMandatory;
    DataSet m_moreFieldMandatory;
};
