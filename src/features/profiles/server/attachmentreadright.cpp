/*
 * Turns the owners of an attachment into a list of deferred rights checks and passes as soon as
 * one of them does. The owner rows are read in one query on a held connection, and each row
 * becomes a closure over the session. The checks run after the query is closed and the hold
 * released. The second namespace hands the check of a single profile to ReadRights.
 */
#include "features/profiles/server/attachmentreadright.h"

#include "data/dataset/dataset.h"
#include "data/sessionconnection.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "features/profiles/model/profilescolumns.h"
#include "server/readrights.h"
#include "server/serverquery.h"

#include <exception>
#include <functional>
#include <vector>

namespace AttachmentCols = ProfilesTables::AttachmentCols;

namespace AttachmentReadRight {

void require(TBaseDatabaseDataModule &session, qint64 attachNo)
{
    ReadRights::requireProfiles(session);
    std::vector<std::function<void()>> owners;
    {
        // The inner scope ends the use of the connection before any owner is judged, so the rows
        // are copied into closures first.
        SessionConnectionHold hold(session.Connection(), QStringLiteral("AttachmentReadRight"));
        ServerQuery query(QStringLiteral("AttachmentOwners"));
        // The fourth column tells the two halves apart: 0 for a profile row, 1 for a res card row,
        // whose other columns are null.
        query.setSql(QStringLiteral(
            "select P.PROFILETYPE_LINKCODE, P.PRIMARYAGENT_LINKNO, P.PROFILENO, 0, P.SERVICEPROVIDERONLY from "
            "ATTACHMENTPROFILE AP join "
            "PROFILE P on P.PROFILENO=AP.PROFILE_LINKNO and P.AGENCY_LINKNO=AP.AGENCY_LINKNO where "
            "AP.ATTACHMENT_LINKNO=:ATTACHNO and AP.AGENCY_LINKNO=:AGENCYNO union all select null, null, null, 1, null from "
            "ATTACHMENTRESCARD AR where AR.ATTACHMENT_LINKNO=:ATTACHNO and AR.AGENCY_LINKNO=:AGENCYNO"));
        query.paramByName(AttachmentCols::AttachNo).setValue(attachNo);
        query.paramByName(QStringLiteral("AGENCYNO")).setValue(session.AgencyNo());
        query.open(session);
        DataSet &rows = query.result();
        for (rows.first(); !rows.eof(); rows.next()) {
            if (rows.field(3).asInteger() == 1) {
                owners.emplace_back([&session] { ReadRights::requireResCards(session); });
                continue;
            }
            const QString type = TKSUserPermissions::ProfileRightsType(rows.field(0).asString(), rows.field(4).asString());
            const qint64 agent = rows.field(1).isNull() ? 0 : rows.field(1).asLargeInt();
            const qint64 profileNo = rows.field(2).asLargeInt();
            // The row values are captured by copy, because the data set has moved on when the
            // check runs.
            owners.emplace_back([&session, type, agent, profileNo] {
                ReadRights::requireProfile(session, type, agent, profileNo);
            });
        }
        query.close();
        hold.release();
    }
    // With no owner rows the loop is skipped, nothing is stored and the call returns normally.
    std::exception_ptr refusal;
    for (const auto &check : owners) {
        try {
            check();
            return;
        } catch (...) {
            if (!refusal)
                refusal = std::current_exception();
        }
    }
    if (refusal)
        std::rethrow_exception(refusal);
}

} // namespace AttachmentReadRight

namespace ProfileReadRight {

void require(TBaseDatabaseDataModule &session, qint64 profileNo)
{
    ReadRights::requireStoredProfile(session, profileNo);
}

} // namespace ProfileReadRight
