#pragma once

#include "server/tdmserverbasequery.h"
#include "remote/remotemethodcatalogue.h"

#include <functional>
#include <memory>

/**
 * Finds activities (reminders, notes, mailers) by type, dates, owner,
 * subject, privacy, completion, alarm time, linked profile, res card and
 * invoice, optionally restricted by the nested profile criteria
 * "profileQuery".
 *
 * Activity times are stored in UTC, to-do items by local date: a date range
 * compares to-do items by their date and timed activities by the UTC time
 * stamps of the user's local days ("UTCOffset", in days, local minus UTC).
 *
 * What the user may see: an own-activities user sees only their own
 * activities, an own-profiles user those of their agents' profiles (and of
 * non-client profiles), and a user of authorization level 1 no private
 * activity of another user.
 */
class TdmServerActivityQuery : public TdmServerBaseQuery
{
public:
    /// Makes the module that answers the nested group "profileQuery".
    using ProfileQueryFactory = std::function<std::unique_ptr<TdmServerBaseQuery>()>;

    /**
     * `nested`: built as the nested group of another query module, without a
     * "profileQuery" group of its own (the profile query nests this module).
     */
    explicit TdmServerActivityQuery(bool nested = false);
    ~TdmServerActivityQuery() override;

    /**
     * Replaces the profile query module behind "profileQuery" for modules
     * created from now on; an empty factory restores the default, the
     * profile query module (TdmServerKSProfileQuery) built in nested mode.
     */
    static void SetProfileQueryFactory(ProfileQueryFactory factory);

    void CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs) override;
    void AddParamDefs(TVelorParamDefs &paramDefs, bool noChildDefs) override;
    QString PrepareQuery() override;
    /// Applies the profile criteria first; nothing runs when no profile matches.
    bool BeforeGetData() override;
    /// One run per chunk of the matching profiles.
    void ExecuteMainQuery() override;
    /// The dataset path when profile criteria are given, else the direct path.
    QString RunQueryJSON(bool useDatasetPath) override;

private:
    /// Adds what the user may see; true when "assignedTo" is to be ignored.
    bool addVisibility();
    void addAssignedTo();
    void addSubject();
    void addCompleted();
    void addAlarm();
    QString activityFrom(bool invoiceColumns) const;
    /// The statement (two joined by a union for a date range over to-do items and timed ones).
    QString buildStatement(const QString &from, bool distinct);

    bool m_nested;
    std::unique_ptr<TdmServerBaseQuery> m_profileQuery;
    RecNoArray m_profileRecNoList;
    int m_profileRecNoIndex = 0;
    /// Set while ExecuteMainQuery runs the chunks of the profile list.
    bool m_chunkRun = false;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmServerActivityQueryRemoteClass{{
    .serverModule = "TdmServerActivityQuery",
    .clientModule = "TDMLocalActivityQuery",
    .clientBase = "TDMLocalBaseQuery",
    .sharedSet = "TdmServerBaseQuery"}};
