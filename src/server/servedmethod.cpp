/*
 * Holds the parts of serving a method that need no template: the right check made before a call
 * runs, the reading of absent argument forms, and the errors raised for a wrong module or an
 * unreadable answer.
 */
#include "server/servedmethod.h"

#include "data/tbasedatabasedatamodule.h"
#include "platform/exception.h"
#include "server/tdmbasedatasnap.h"

#include <QCoreApplication>

#include <stdexcept>
#include <string>

namespace ServedMethods {

void raiseWrongKind(const QString &className, const char *kind)
{
    throw Exception(className + QStringLiteral(" is not ") + QLatin1String(kind));
}

void checkRight(RemoteRight right, const TdmBaseDataSnap &module, qint64 login)
{
    switch (right) {
    case RemoteRight::None:
        return;
    case RemoteRight::OwnLoginOrAdministrator: {
        const TBaseDatabaseDataModule *session = module.DatabaseDM();
        const int level = session ? session->UserAuthorization() : -1;
        // The null test comes first because UserProfileNo() needs a session. A user with profile 5
        // and level 1 may ask for login 5 but not 7; level 0 or 2 may ask for both.
        if (!session || (login != session->UserProfileNo() && level != 0 && level != 2))
            throw Exception(QStringLiteral("Insufficient permission to check another user's password"));
        return;
    }
    }
}

JsonValue absentJsonValue(const char *absent)
{
    JsonValue value;
    if (!parseJson(QString::fromLatin1(absent), value))
        throw std::logic_error(std::string("not a JSON value: ") + absent);
    return value;
}

void raiseBadAnswer(const QString &command)
{
    throw Exception(QCoreApplication::translate("RemoteMethodBinding", "The answer of %1 cannot be read.").arg(command));
}

} // namespace ServedMethods
