/*
 * Connects the mail merge to the activity module: a writer passes the fields of a MailerRecord on
 * to TdmActivityClient, which does the saving.
 */
#include "features/activities/client/activitymailers.h"

#include "client/tdmbaselocaldatasnap.h"
#include "features/activities/client/tdmactivityclient.h"

namespace {

class ActivityMailerWriter final : public MailerWriter
{
public:
    explicit ActivityMailerWriter(TDMAppServerClient &connection)
        : m_activity(CreateClientDM<TdmActivityClient>(&connection))
    {
    }

    void InsertMailerRec(const MailerRecord &mailer) override
    {
        // The arguments are positional and several are texts, so a swapped pair could compile
        // unnoticed.
        m_activity->InsertMailerRec(mailer.profileNo, mailer.rescardNo, mailer.subject, mailer.details,
                                    mailer.mailMoment, mailer.mailerId, mailer.mailerType, mailer.linkDetails,
                                    mailer.loginName);
    }

private:
    // Owned by the writer and used for each mailer it records.
    std::unique_ptr<TdmActivityClient> m_activity;
};

} // namespace

std::unique_ptr<MailerWriter> ActivityMailers::Writer(TDMAppServerClient &connection)
{
    return std::make_unique<ActivityMailerWriter>(connection);
}
