/*
 * Gives a manager login a function that fetches a profile's name from the session's database when
 * it is called, not when the login is built.
 */
#include "features/profiles/server/profilenamelookup.h"

#include "features/query/server/managerloginrules.h"

#include "data/tbasedatabasedatamodule.h"
#include "platform/exception.h"
#include "server/serverquery.h"

using namespace Qt::StringLiterals;

std::function<QString(qint64 profileNo)> ProfileNameLookup(TBaseDatabaseDataModule &session)
{
    // The returned function holds this bare pointer, so the session must outlive every copy of it.
    TBaseDatabaseDataModule *dm = &session;
    return [dm](qint64 profileNo) {
        SessionConnectionHold hold(dm->Connection(), u"ManagerProfileName"_s);
        ServerQuery query(u"ManagerProfileName"_s);
        query.setSql(u"select NAME from PROFILE where PROFILENO=:PROFILENO and AGENCY_LINKNO=:AGENCYNO"_s);
        query.paramByName(u"PROFILENO"_s).setValue(profileNo);
        query.paramByName(u"AGENCYNO"_s).setValue(dm->AgencyNo());
        query.open(*dm);
        DataSet &rows = query.result();
        rows.first();
        const bool found = !rows.eof();
        const QString name = found ? rows.field(0).asString() : QString();
        query.close();
        hold.release();
        // Thrown only after the query is closed and the connection released; the name was copied
        // out before that. An existing profile with an empty name is not an error.
        if (!found)
            throw Exception(ManagerLogin::ProfileGone(profileNo));
        return name;
    };
}

ManagerLogin ManagerLoginWithProfileNames(TBaseDatabaseDataModule &session)
{
    ManagerLogin login = ManagerLoginFromSession(session);
    login.profileName = ProfileNameLookup(session);
    return login;
}
