#pragma once

#include "features/merge/client/mergeemailbodies.h"
#include "features/merge/client/mergefieldcatalogue.h"
#include "features/merge/client/mergefieldvalue.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class DataSet;
class TDMAppServerClient;
class TdmMergeDocTempClient;
class TdmSelectProfileClient;

/// The name values of one recipient, which the greeting line and a linked traveler's name fields use.
struct MergeEmailRecipientNames
{
    QString salutation;
    QString courtesyTitle;
    QString firstName;
    /// The first character of the trimmed middle initial.
    QString midInit;
    /// The whole trimmed middle-initial value.
    QString midName;
    QString lastName;
    /// The recipient is a traveler linked to the profile.
    bool passLinked = false;
};

/// The names of the recipient row `row`: its traveler's (FAMEMP...) columns when `passLinked`, else the profile's.
MergeEmailRecipientNames LoadRecipientNames(const DataSet &row, bool passLinked);

/// The value of the greeting's name form `form` (0-7) for `names`; empty for the forms that are merge fields.
QString GreetingNameValue(int form, const MergeEmailRecipientNames &names);

/// The value of field `fieldKey` for a linked traveler; nullopt when the recipient is none or the key has no such value.
std::optional<QString> LinkedTravelerFieldValue(const QString &fieldKey, const MergeEmailRecipientNames &names);

/// What the remarks of a Mailer list besides the body.
struct MailerRemarksAttachments
{
    /// The files listed on the attachments page, in order.
    QStringList listed;
    /// The file typed into the attachment box.
    QString typed;
    bool clientSurvey = false;
};

/// The lines a Mailer's remarks start with: the address placeholder, the attachments, "** Body:".
QStringList MailerRemarksHead(const MailerRemarksAttachments &attachments);

/**
 * Fills the merge fields of the prepared bodies for one recipient after
 * another: the record prepared for that recipient, the logged-in user and
 * the profile's primary agent. Widget-free; the connection it is given
 * reads the user and agent records and must belong to the calling thread.
 */
class MergeEmailBodyMerge
{
public:
    /// `loginName` names the user whose record the user fields show.
    MergeEmailBodyMerge(const DocTempFuncs::MergeFieldLists &fields, TdmMergeDocTempClient &record,
                        TDMAppServerClient *connection, const QString &loginName,
                        DocTempFuncs::MergeValueOptions options = {});
    ~MergeEmailBodyMerge();
    MergeEmailBodyMerge(const MergeEmailBodyMerge &) = delete;
    MergeEmailBodyMerge &operator=(const MergeEmailBodyMerge &) = delete;

    /// The recipient whose record was just prepared; reads the primary agent of that record.
    void SetRecipient(const MergeEmailRecipientNames &names);
    const MergeEmailRecipientNames &Recipient() const { return m_names; }

    /**
     * Replaces the fields of `lines` in one pass from left to right; values
     * are not scanned again, and in HTML they are escaped. False (lines
     * merged up to the fault) for a field left open or a "«" in a name.
     */
    bool MergeFieldsInLines(QStringList &lines, bool html);

    /// The plain body of the recipient: the greeting line, then the body, merged; throws MergeEmailFieldError.
    QString MergedPlainBody(const PreparedEmailBodies &bodies);
    QStringList MergedPlainLines(const PreparedEmailBodies &bodies);
    /// The HTML body merged for the recipient; throws MergeEmailFieldError.
    QString MergedHTMLBody(const PreparedEmailBodies &bodies);
    /// The recipient's greeting line.
    QString GreetingLine(const MergeEmailGreeting &greeting);

    /**
     * The remarks of a Mailer: `earlierText` when given, else the address,
     * attachments and plain body headed "** E-mail: «ToEmail»". With
     * `toAddress` (merging) the first «ToEmail» becomes it and the fields are
     * merged; throws MergeEmailFieldError.
     */
    QStringList MailerRemarks(const PreparedEmailBodies &bodies, const MailerRemarksAttachments &attachments,
                              const QStringList &earlierText, const std::optional<QString> &toAddress);

    const TUserLoginInfo &UserInfo() const { return m_user; }
    const TPrimAgentInfo &PrimaryAgentInfo() const { return m_primaryAgent; }

private:
    /// The value of a field named `name`; nullopt when the name is no field.
    std::optional<QString> fieldValue(const QString &name);
    /// One typed text merged; throws MergeEmailFieldError.
    QString mergedText(const QString &text);
    /// `remarks` with the first «ToEmail» made `toAddress`, merged; throws MergeEmailFieldError.
    QStringList mergedRemarks(const QStringList &remarks, const QString &toAddress);

    DocTempFuncs::MergeFieldLists m_fields;
    TdmMergeDocTempClient &m_record;
    DocTempFuncs::MergeValueOptions m_options;
    std::unique_ptr<TdmSelectProfileClient> m_profiles;
    TUserLoginInfo m_user;
    TPrimAgentInfo m_primaryAgent;
    QHash<qint64, TPrimAgentInfo> m_agents;
    MergeEmailRecipientNames m_names;
};
