#pragma once

#include <QDateTime>
#include <QString>

#include <memory>

class TDMAppServerClient;
class TdmActivityClient;

/**
 * The one activity an activity window edits: the row of its own
 * TdmActivityClient (the activity with its date-time row), read and written
 * by name through the declared columns. Times are given and answered in
 * local time; the record stores timed activities in UTC.
 */
class ActivityRecord
{
public:
    /// What the window writes into the row.
    struct Values
    {
        /// Invalid: no date.
        QDateTime localDateTime;
        /// Below 1: no profile.
        qint64 profileNo = -1;
        /// Below 1: no res card.
        qint64 rescardNo = -1;
        QString remarks;
        /// Stored in upper case.
        QString userName;
    };

    explicit ActivityRecord(TDMAppServerClient *connection);
    ~ActivityRecord();
    ActivityRecord(const ActivityRecord &) = delete;
    ActivityRecord &operator=(const ActivityRecord &) = delete;

    TdmActivityClient &Module() { return *m_module; }

    /// Loads activity `activityNo`; ERecordNotExist "Record does not exist!" when there is none.
    void Load(qint64 activityNo);
    /// A new activity of type `actType` with a real generator key and ISTODO "N".
    void New(int actType);
    void Close();

    /// -1 when closed or empty.
    qint64 ActivityNo() const;
    qint64 ActDateTimeNo() const;
    /// -1 when not known.
    int ActType() const;
    /// -1 for no link.
    qint64 ProfileLinkNo() const;
    qint64 ResCardLinkNo() const;
    bool IsToDo() const;
    /// Invalid when there is no date.
    QDateTime ShownDateTime() const;
    /// Invalid when null.
    QDateTime CreateDate() const;
    /// Empty when null.
    QString CreateUser() const;
    QString UserName() const;
    QString Remarks() const;

    /// Puts `values` into the row and posts it; nothing is sent yet.
    void Write(const Values &values);
    /**
     * Sends the posted row; on a refusal raises "Error Saving Activity: " and
     * the server's reason, keeping the change pending.
     */
    void Apply();

private:
    bool hasRow() const;

    std::unique_ptr<TdmActivityClient> m_module;
};
