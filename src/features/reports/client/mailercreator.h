#pragma once

#include "util/registeredservice.h"

#include <QList>
#include <QString>

#include <functional>
#include <utility>

class QWidget;

/// One mailer to record: the profile and res card a mailing went to (below 1: no link).
struct MailerTarget
{
    qint64 profileNo = -1;
    qint64 rescardNo = -1;

    bool operator==(const MailerTarget &) const = default;
};

/// A mailing of merged letters: one mailer per record, each with its own remarks.
struct MergedMailers
{
    /// The subject chosen at first when the subject list holds it.
    QString subject;
    /// The remarks shown at first: the pattern the records' remarks are merged from.
    QString remarks;
    int count = 0;
    /// The target of record `index` (from 0) and its remarks merged from `pattern`, the remarks as the user left them.
    std::function<std::pair<MailerTarget, QString>(int index, const QString &pattern)> record;
};

/**
 * Records a mailing to many clients as one mailer each: the user describes the
 * mailer once ("Create Mailer", with the number of records it will make) and one
 * mailer activity is saved per target. The mail merge windows install it at login;
 * without it the senders offer no mailer for many clients.
 */
class MailerCreator : public RegisteredService<MailerCreator>
{
public:
    virtual ~MailerCreator() = default;
    /**
     * Asks for the mailer over `parent` and saves one per target. Answers how
     * many were saved: 0 when the user cancelled. A failed save is shown to the
     * user and ends the run; the mailers saved before it stay.
     */
    virtual int CreateMailers(QWidget *parent, const QList<MailerTarget> &targets) = 0;
    /**
     * Asks for the mailer over `parent` with the subject and remarks given, and saves one per
     * record with that record's remarks. Answers how many were saved, as CreateMailers does.
     */
    virtual int CreateMergedMailers(QWidget *parent, const MergedMailers &mailers) = 0;
};
