#include "shell/logindatabase.h"

#include "data/databasecreator.h"
#include "data/firebird/fbdatabasepath.h"
#include "data/firebird/fbspareattachment.h"
#include "data/tibdatabasedatamodule.h"

#include <memory>

FbConnectOptions LoginDatabaseAccount(const QString &path)
{
    FbConnectOptions account = DatabaseCreator::defaultLogin();
    if (FbDatabasePath::parse(path).isRemote()) {
        // The password stays with the client library, which reads ISC_PASSWORD itself.
        const QString user = qEnvironmentVariable("ISC_USER").trimmed();
        if (!user.isEmpty())
            account.user = user;
    }
    return account;
}

QString OpenDatabaseForLogin(const QString &path, const FbConnectOptions &account,
                             const std::function<void(FbAttachment &)> &whileOpen)
{
    FbConnectOptions login = account;
    login.role = TIBDatabaseDataModule::SessionRole();
    if (FbSpareAttachment::Holds(path, login))
        return {};
    auto attachment = std::make_unique<FbAttachment>();
    const QString version = DatabaseCreator(login).check(path, *attachment, whileOpen).toString();
    FbSpareAttachment::Offer(std::move(attachment), login);
    return version;
}
