#pragma once

#include <QString>
#include <QStringView>
#include <QVariant>

class DataSet;
class TdmProfileClient;

/**
 * The travelers of the profile being edited with their cards and
 * communications: their order, the primary traveler, copying and deleting
 * one, and the combined card and communication lists the profile shows.
 */
class ProfileTravelerRows
{
public:
    explicit ProfileTravelerRows(TdmProfileClient &profile)
        : m_profile(profile)
    {
    }

    /// Puts the traveler list back on traveler `PassengerNo` (-1: leaves it) unless it stands there already.
    void RestoreCurrentTraveler(qint64 PassengerNo);
    /// PASSENGERNO of the first traveler flagged primary, else -1.
    qint64 PassengerNoOfPrimaryPassenger();
    /// The primary traveler's number and name; false (0, empty) when no traveler is primary.
    bool GetPrimaryTraveler(qint64 &PassengerNo, QString &TravelerName);
    /// 1 for no traveler; else the highest SORTNO + 1, or 0 when no traveler is numbered.
    int GetNextTravelerSortNo();
    /// Numbers the travelers 1..n in the order shown when they are not so already; stays on the same traveler.
    void FixPassengerSortNos();
    /// Through the traveler clone, from its current row to the end: SORTNO 0; the clone ends on its first row.
    void ClearTravelerSortNos();
    /// Traveler `FromRecNo` gets `ToSortNo`, then traveler `ToRecNo` gets `FromSortNo`.
    void ChangePassSortNos(qint64 FromRecNo, int FromSortNo, qint64 ToRecNo, int ToSortNo);
    /// Adds a traveler "Last/First Middle" unless both names are blank. `ProfType` is not used.
    void SaveNewTraveler(const QString &ProfType, const QString &CourtesyTitle, const QString &FirstName,
                         const QString &LastName, const QString &MiddleInit, bool IsPrimary);
    /**
     * Adds traveler `CopyFromNo` of another profile, with its cards,
     * communications, preferred vendors and PNR entries, to this profile's
     * travelers (the other profile is loaded into `OriginDM`); answers its
     * PASSENGERNO. Raises "Cannot locate PROFILE attrached to TRAVELER...
     * perhaps recently deleted" when the traveler or its profile is not found.
     */
    qint64 CopyPassenger(TdmProfileClient &OriginDM, qint64 CopyFromNo);
    /// Deletes the current traveler with its copies in the combined lists; answers true.
    bool DeleteSelectedTraveler();
    /// Whether the traveler is linked to more than one profile; false when not in-process or not listed.
    bool IsTravelerLinkedToMultipleProfiles(qint64 PassengerNo);
    /// LinkedProfileCount of the current traveler (`PassengerNo` is not used).
    int GetNumberOfProfilesLinkedToPassenger(qint64 PassengerNo);


    /**
     * The card list holding card `CCNo` positioned on it: the combined list,
     * else the card list of the first traveler holding it (the travelers then
     * stand on that traveler); else by `ParentTable`: "PROFILE" the combined
     * list, "PASSENGER" the card list of traveler `ParentRecNo`; else null.
     */
    DataSet *GetCCDataSetByParentInfo(const QString &ParentTable, qint64 ParentRecNo, qint64 CCNo);
    /// The same for communications.
    DataSet *GetCommDataSetByParentInfo(const QString &ParentTable, qint64 ParentRecNo, qint64 CommNo);
    /// Deletes card `recno` from the combined list and from the first traveler holding it.
    bool DeleteCard(qint64 recno);
    /// Deletes communication `recno` from the combined list, or else from the first traveler holding it.
    bool DeleteComm(qint64 recno);
    /// Communication `FromRecNo` gets `ToSortNo` and `ToRecNo` gets `FromSortNo`; the combined list ends on `FromRecNo`.
    void ChangeCommSortNos(qint64 FromRecNo, int FromSortNo, qint64 ToRecNo, int ToSortNo);
    /// The primary value of type `CommType`: the profile's own (group 1) before the primary traveler's (group 2).
    QString GetProfilePrimaryCommValue(int CommType);
    /// Readers of the combined communications by 1-based position (past the end: the last row).
    QString GetCommDesc(int i);
    QString GetCommValue(int i);
    /// "F", "P", "E", "W", or for social media "FB", "TW", "LI", "G+"; empty for anything else.
    QString GetCommType(int i);

private:
    QVariant combinedCommValue(int i, QStringView column);
    /// The list holding the row whose `keyColumn` is `key`: the combined list, else the first traveler's.
    DataSet *findInLists(DataSet &combined, DataSet &travelerList, const char *keyColumn, qint64 key);

    TdmProfileClient &m_profile;
};
