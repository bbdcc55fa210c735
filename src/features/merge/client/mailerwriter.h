#pragma once

#include "util/registeredservice.h"

#include <QDateTime>
#include <QStringList>

#include <memory>

class TDMAppServerClient;

/// One sent mailer as the mailer dialogs describe it.
struct MailerRecord
{
    /// The profile and res card it went to; below 1 stores no link.
    qint64 profileNo = -1;
    qint64 rescardNo = -1;
    QString subject;
    QStringList details;
    /// When it was sent, in UTC.
    QDateTime mailMoment;
    QString mailerId;
    QString mailerType;
    QString linkDetails;
    QString loginName;
};

/// Saves mailers one after another through one activity module.
class MailerWriter
{
public:
    virtual ~MailerWriter() = default;
    /// Saves `mailer` at once; raises "Error Saving Activity: <reason>" when the server refuses it.
    virtual void InsertMailerRec(const MailerRecord &mailer) = 0;
};

/**
 * Where the mail merge records what it sent: the activities feature installs
 * it with its client modules. Without it no mailer can be saved.
 */
class MailerActivities : public RegisteredService<MailerActivities>
{
public:
    virtual ~MailerActivities() = default;
    /// A writer over `connection`, kept by the caller for as long as it records mailers.
    virtual std::unique_ptr<MailerWriter> Writer(TDMAppServerClient &connection) = 0;
};
