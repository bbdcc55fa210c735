/*
 * Adds one marketing code to a number of profiles and returns how many were changed. Each profile
 * is loaded, checked and saved before the next, all through the same client, so whatever that
 * client had loaded before is replaced.
 */
#include "features/profiles/client/addmarketingcode.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/model/profilescolumns.h"
#include "platform/exception.h"

#include <QCoreApplication>

namespace ProfileMarketingCols = ProfilesTables::ProfileMarketingCols;

namespace {

/// The code is on the profile's marketing rows already.
bool hasCode(DataSet &marketing, qint64 codeId)
{
    marketing.setFilter(QStringLiteral("CODE_LINKNO=") + QString::number(codeId));
    marketing.setFiltered(true);
    const bool found = !marketing.isEmpty();
    // The filter has to come off again, or the caller would go on working with a narrowed set of
    // rows.
    marketing.setFiltered(false);
    marketing.setFilter(QString());
    return found;
}

} // namespace

int AddMarketingCodeToProfiles(TdmProfileClient &profiles, const QList<qint64> &profileNos, qint64 codeId)
{
    // Drops repeats but keeps the order, so 7, 9, 7 becomes 7, 9.
    QList<qint64> distinct;
    for (qint64 profileNo : profileNos)
        if (!distinct.contains(profileNo))
            distinct << profileNo;

    int changed = 0;
    for (qint64 profileNo : std::as_const(distinct)) {
        profiles.LoadProfile(profileNo, false);
        // A number that does not load exactly one profile is skipped without an error and not
        // counted.
        if (profiles.GetMainQueryDataset().recordCount() != 1)
            continue;
        DataSet &marketing = profiles.dsMarketing();
        if (hasCode(marketing, codeId))
            continue;
        marketing.append();
        marketing.fieldByName(ProfileMarketingCols::Code_LinkNo).setAsLargeInt(codeId);
        marketing.fieldByName(ProfileMarketingCols::Checked).setAsString(QStringLiteral("Y"));
        marketing.post();
        try {
            profiles.ApplyProfileUpdates();
        } catch (const std::exception &error) {
            // Stops the whole run. Profiles handled earlier have had their updates applied by
            // then, and the caller gets no count.
            throw Exception(QCoreApplication::translate("AddMarketingCode", "Error Saving")
                            + QCoreApplication::translate("AddMarketingCode", " changes.  Reason: ")
                            + messageOf(error));
        }
        ++changed;
    }
    return changed;
}
