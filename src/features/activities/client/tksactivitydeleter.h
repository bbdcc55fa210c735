#pragma once

#include "features/activities/client/activitywindows.h"

#include <QString>

#include <memory>

class ReminderCalendarMailer;
class TDMAppServerClient;
class TLoginSecurity;
class TdmActivityClient;

/**
 * Deletes one activity after checking the login's delete right for its
 * type. An open reminder still ahead that was e-mailed to its user's
 * calendar (it has a calendar UID, the login's calendar setting is not
 * "Never" and the user has an address) is taken out of that calendar: a
 * cancellation is sent once the activity is deleted. The cancellation's
 * ".ics" file lives in a private temporary folder removed after the send.
 *
 * When the e-mail connection is not usable the activity is still deleted;
 * the user is then told that the calendar entry could not be removed.
 */
class TKSActivityDeleter
{
public:
    /// `mailer` may be null: no calendar is ever cancelled.
    TKSActivityDeleter(TDMAppServerClient *connection, const TLoginSecurity &login, ReminderCalendarMailer *mailer);
    ~TKSActivityDeleter();
    TKSActivityDeleter(const TKSActivityDeleter &) = delete;
    TKSActivityDeleter &operator=(const TKSActivityDeleter &) = delete;

    inline static const QString NoDeleteRight = QStringLiteral("You do not have adequate rights to delete this record.");
    inline static const QString SendFailed = QStringLiteral("Error trying to send E-mail calendar deletion.  Reason: ");
    inline static const QString NotRemoved = QStringLiteral("The E-mail calendar entry could not be removed: ");

    /**
     * False when no activity has the number. Raises NoDeleteRight without the
     * right (nothing deleted, nothing sent) and the server's refusal; after
     * the deletion, SendFailed or NotRemoved with the reason when the
     * calendar could not be cancelled.
     */
    bool DeleteActivity(qint64 activityNo);

private:
    bool mayDelete(int actType) const;
    bool cancellationWanted(QString &address);

    TDMAppServerClient *m_connection;
    const TLoginSecurity &m_login;
    ReminderCalendarMailer *m_mailer;
    std::unique_ptr<TdmActivityClient> m_activity;
};

/**
 * The program's ActivityDeleter for one login: one TKSActivityDeleter per
 * deletion, cancelling through the installed ReminderCalendarMailer.
 */
class LoginActivityDeleter final : public ActivityDeleter
{
public:
    LoginActivityDeleter(TDMAppServerClient *connection, const TLoginSecurity &login);
    ~LoginActivityDeleter() override;
    LoginActivityDeleter(const LoginActivityDeleter &) = delete;
    LoginActivityDeleter &operator=(const LoginActivityDeleter &) = delete;

    /// Becomes the program's deleter until it goes.
    void Install();
    bool DeleteActivity(qint64 activityNo) override;

private:
    TDMAppServerClient *m_connection;
    const TLoginSecurity &m_login;
    bool m_installed = false;
};
