#include "features/merge/client/tdmlocalemail.h"

#include "features/merge/server/emailmethods.h"
#include "features/merge/server/tdmserveremail.h"

TDMLocalEmail::TDMLocalEmail(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDatasnap(ParamDMAppServerClient)
{
}

TDMLocalEmail::~TDMLocalEmail() = default;

std::unique_ptr<TdmBaseDataSnap> TDMLocalEmail::CreateLocalAppServer() const
{
    return std::make_unique<TdmServerEmail>();
}

QString TDMLocalEmail::MailConnect(const QString &Settings)
{
    return call(EmailMethods::Connect, Settings);
}

QString TDMLocalEmail::MailSend(const QString &Message)
{
    return call(EmailMethods::Send, Message);
}

QString TDMLocalEmail::MailDisconnect()
{
    return call(EmailMethods::Disconnect);
}

QString TDMLocalEmail::MailTest(const QString &Settings)
{
    return call(EmailMethods::Test, Settings);
}
