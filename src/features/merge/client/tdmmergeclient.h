#pragma once

#include "client/tdmbaselocaldsprovider.h"

#include <QList>
#include <QStringList>

#include <optional>

class MergeGridRows;
class TdmMergeServer;

/**
 * The client of a merge query module (TdmMergeServer and its descendants),
 * in-process only: every property goes to the server module, and on another
 * path reads as 0, false or nothing and is not written. Switching
 * IsCurrentView gathers the chosen keys from CurrentGrid: every row of the
 * current view up to the first without a key, or the selected rows; one
 * given profile, traveler or res card wins over the selection, and an empty
 * list holds "0" so that it matches nothing. With 1,500 keys or more of
 * profiles or travelers the records go to the cross reference
 * (InsertCrossRefRecords) under a new report ID.
 */
class TdmMergeClient : public TDMBaseLocalDSProvider
{
public:
    explicit TdmMergeClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmMergeClient() override;

    QString ClassName() const override { return QStringLiteral("TdmMergeClient"); }
    static QString ServerModuleName() { return QStringLiteral("TdmMergeServer"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// The merge query's rows; an empty dataset off the in-process path.
    DataSet &MainQuery();

    MergeGridRows *CurrentGrid() const { return m_grid; }
    void SetCurrentGrid(MergeGridRows *grid) { m_grid = grid; }
    /// The last report ID this module wrote cross-reference rows under.
    const QString &ReportID() const { return m_reportID; }

    bool IsCurrentView() const;
    void SetIsCurrentView(bool currentView);
    void SetCurrentQuery(const DataSet *dataset, std::optional<QStringList> sql = std::nullopt);
    int SortBy() const;
    void SetSortBy(int sortBy);
    bool WithTrvlr() const;
    void SetWithTrvlr(bool value);
    bool WithPhone() const;
    void SetWithPhone(bool value);
    bool WithFax() const;
    void SetWithFax(bool value);
    bool WithEmail() const;
    void SetWithEmail(bool value);
    bool IncMarkPermitOnly() const;
    void SetIncMarkPermitOnly(bool value);
    qint64 ProfileNo() const;
    void SetProfileNo(qint64 profileNo);
    qint64 RescardNo() const;
    void SetRescardNo(qint64 rescardNo);
    qint64 PassengerNo() const;
    void SetPassengerNo(qint64 passengerNo);
    QList<qint64> PassNoList() const;
    void SetPassNoList(const QList<qint64> &list);
    bool SingleProfileOnly() const;
    void SetSingleProfileOnly(bool value);
    bool SingleRescardOnly() const;
    void SetSingleRescardOnly(bool value);
    bool IncludeRescard() const;
    void SetIncludeRescard(bool value);
    /// The chosen keys of profiles, travelers and res cards as decimal texts.
    QStringList ProfileKeyNoList() const;
    QStringList PassengerKeyNoList() const;
    QStringList RescardKeyNoList() const;

    /**
     * Writes the chosen records to the cross reference under a new report ID
     * (the rows of the previous call go first), the grid hidden meanwhile;
     * a rejected row raises the database's message.
     */
    void InsertCrossRefRecords();

protected:
    /// The in-process server module; nullptr on another path.
    TdmMergeServer *server() const;

private:
    void rebuildKeyLists();

    MergeGridRows *m_grid = nullptr;
    QString m_reportID;
    DataSet m_noRows;
};
