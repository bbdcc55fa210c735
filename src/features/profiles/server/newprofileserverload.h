#pragma once

#include "features/profiles/server/tdmservernewprofile.h"

/**
 * The load of a profile record in the newer module: the profile row and its
 * children, each read with its calculated columns where asked, after the
 * login's right to view the profile's type was checked.
 */
class NewProfileServerLoad final
{
public:
    explicit NewProfileServerLoad(TdmServerNewProfile &window) : m_w(window) {}

    /**
     * Loads profile "RecNo" of the session's agency with every child its type
     * has and its travelers with theirs; nothing without "RecNo". Raises
     * EViewPermissionException "No permission to view profiles." when the
     * user may not see it.
     */
    void ExecuteMainQuery();
    void checkViewRight(DataSet &record, const QString &type);
    /// The select list of `childName` with its calculated columns, read from the joined rows.
    QString columnsWithCalculated(const QString &childName);
    /// The rows of a profile-level child whose `linkColumn` holds the profile's key.
    void loadChild(const QString &childName, const QString &linkColumn);
    /// What the copy of a load statement's rows into `levels` leaves out.
    TdmServerNewProfile::MasterDetailRequest loadRequest(const QStringList &levels, bool withCalculated) const;
    /// Merges the rows of the statement `makeSql` answers (keyed ProfileNo) into the record along `levels`
    /// ("nested,key"), `withCalculated`: the calculated columns too. `stepName` names the statement among a
    /// load's; its text is asked for only when the step is new or its definitions changed.
    void loadRows(const QString &stepName, const std::function<QString()> &makeSql, const QStringList &levels,
                  bool withCalculated = false);

private:
    TdmServerNewProfile &m_w;
};
