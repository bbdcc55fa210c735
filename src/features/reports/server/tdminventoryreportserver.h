#pragma once

#include "features/reports/server/tdmreportserver.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The statements of the group inventory reports: the inventory list with the
 * blocked, sold and available space of each detail, and per detail the
 * clients, res cards and travelers holding its space (through the
 * reservation itself or through one of its travelers), the travelers of a
 * reservation and the destinations of a res card or an inventory.
 *
 * The list keeps to the chosen inventories (KeyNoList) and details
 * (DetailKeyNoList): a detail stays when it or its inventory was chosen. Each
 * list goes in IN lists of at most 1,499 numbers joined by OR. These reports
 * merge no manager query and use no cross reference ("Inventory Reports
 * CrossRef SQL Not Defined"). Every statement binds its number and the
 * session's agency.
 */
class TdmInventoryReportServer : public TdmReportServer
{
public:
    TdmInventoryReportServer();
    ~TdmInventoryReportServer() override;

    QString ClassName() const override { return QStringLiteral("TdmInventoryReportServer"); }

    /// The chosen inventory detail numbers, as lines of numbers or comma lists.
    QStringList &DetailKeyNoList() { return m_detailKeyNoList; }

    void PrepareInventoryRepQuery();
    void PrepareProfile1Line(qint64 InvDetailNo);
    void PrepareProfile2Line(qint64 InvDetailNo);
    void PrepareProfile3Line(qint64 InvDetailNo);
    void PrepareRescardList(qint64 InvDetailNo);
    void PreparePassengerList(qint64 InvDetailNo);
    void PrepareResPassenger(qint64 ReservationNo);
    /// The res card's destinations, descending, joined by ",".
    QString GetRescardDestination(qint64 ResNo);
    /// The inventory's destinations, descending, joined by ",".
    QString GetInvDestination(qint64 InvNo);

    /// The inventory list's record condition, opened by WHERE (or AND with `hasWhere`).
    void AddInventoryKeyCondition(QStringList &sql, bool hasWhere) const;

protected:
    QString GetKeyFieldName() const override;
    void AddCrossRefCondition(QStringList &sql) override;
    QString GetAgencyCondition() const override { return QStringLiteral("IG.AGENCY_LINKNO = :AGENCY_LINKNO"); }

private:
    void prepareProfiles(qint64 InvDetailNo, bool withEMail);
    /// The two parts (through the reservation, through its travelers) of a per-detail statement.
    QStringList perDetail(const QStringList &select, const QStringList &afterReservation,
                          const QString &secondHead) const;
    QString destinations(const QString &table, const QString &column, qint64 key);

    QStringList m_detailKeyNoList;
};

// The module works in-process only; its clients refuse to prepare on another workstation's connection.
inline const RemoteClassDeclaration TdmInventoryReportServerRemoteClass{{
    .serverModule = "TdmInventoryReportServer",
    .clientModule = "TdmInventoryReportClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
