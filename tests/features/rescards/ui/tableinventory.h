/*
 * Serves an inventory pull from the test database through five in-memory data sets whose columns
 * are fixed in the constructor. Locating a detail line loads the inventory first when its number
 * differs from the one last read, then loads that line's shares and items and remembers which
 * shares were free. The caller marks a share as taken by setting its SHAREQTY to 0 in the data
 * set. Allocation compares those rows with the remembered ones and repeats the change on the
 * server in one transaction. The two static functions must be assigned before the first load,
 * since the SQL runs through them.
 */
#pragma once

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "features/rescards/client/inventorypull.h"

#include <QList>
#include <QString>

#include <deque>
#include <functional>
#include <initializer_list>
#include <tuple>

// Gives a data set its columns and opens it empty. Each tuple is name, type and size, with 0 for
// the types that are given no length here. The definitions must be set before createDataSet, which
// builds the data set from them.
inline void buildInventoryColumns(DataSet &dataSet,
                                  std::initializer_list<std::tuple<const char *, FieldType, int>> columns)
{
    FieldDefs defs;
    for (const auto &[name, type, size] : columns)
        defs.add(QString::fromLatin1(name), type, size);
    dataSet.setFieldDefs(defs);
    dataSet.createDataSet();
}

/**
 * The group-inventory module over the inventory tables: it reads a record with
 * its detail lines (AVAILABLE counted from the free shares when read), shares,
 * items and itinerary, and allocates by taking each share on the server only
 * while it is still free. `concurrentSales` lets another user take the share
 * chosen just before the allocation, that many times.
 */
class TableInventory final : public InventoryPullModule
{
public:
    // The names given here are also the keys by which load picks values out of a query row. For
    // the data sets read with a select of whole rows, a further table column needs only an entry
    // here; m_shares also needs it in the select list of LocateInventoryDetail.
    TableInventory()
    {
        buildInventoryColumns(m_record,
              {{"INVENTORYNO", ftLargeint, 0},        {"VENDOR_LINKNO", ftLargeint, 0},  {"VENDORNAME", ftString, 150},
               {"TRAVELCATEGORY_LINKNO", ftLargeint, 0}, {"CONFIRMATIONNUMBER", ftString, 20},
               {"INVOICEREMARKS", ftWideMemo, 0},      {"AGENTREMARKS", ftWideMemo, 0},   {"STARTDATE", ftDateTime, 0},
               {"ENDDATE", ftDateTime, 0},             {"DURATION", ftInteger, 0},        {"GROUPID", ftString, 128},
               {"SERVICEPROVIDERNAME", ftString, 80},  {"SERVICEPROVIDERCODE", ftString, 8},
               {"ADDRLINE1", ftString, 50},            {"ADDRLINE2", ftString, 50},       {"CITY", ftString, 30},
               {"STATE", ftString, 15},                {"ZIP", ftString, 12},             {"COUNTRY", ftString, 20},
               {"PHONE", ftString, 40},                {"FAX", ftString, 40},             {"FLIGHTNO", ftString, 10},
               {"AIRCRAFTTYPE", ftString, 15},         {"MEALSERVICE", ftString, 20},     {"FLIGHTLENGTH", ftString, 6},
               {"CHECKINTIME", ftDateTime, 0},         {"SEGMENTMILEAGE", ftInteger, 0},
               {"AIRCRAFTLOCATOR", ftString, 12},      {"NOOFSTOPS", ftInteger, 0},
               {"MISCELLANEOUS", ftString, 128},       {"DEPOSITDUEREFERENCE", ftInteger, 0},
               {"DEPOSITDUEPLUSMINUS", ftString, 1},   {"DEPOSITDUENOOFDAYS", ftInteger, 0},
               {"VENDEPOSITPAYDATE", ftDateTime, 0},   {"FINALPAYREFERENCE", ftInteger, 0},
               {"FINALPAYPLUSMINUS", ftString, 1},     {"FINALPAYNOOFDAYS", ftInteger, 0},
               {"VENFINALPAYDATE", ftDateTime, 0}});
        // AVAILABLE is not read from the detail table: RefreshAvailability computes it in its
        // query under this name, as it does VENDORNAME for the record above through a join.
        buildInventoryColumns(m_detail, {{"INVENTORYDETAILNO", ftLargeint, 0}, {"AVAILABLE", ftInteger, 0},
                         {"GROUPRATECODE", ftString, 128},     {"DESCRIPTION", ftString, 128},
                         {"CATEGORY", ftString, 40},           {"DECK", ftString, 20},
                         {"MISC", ftString, 80},               {"AGENTREMARKS", ftWideMemo, 0},
                         {"INVOICEREMARKS", ftWideMemo, 0},    {"UNITBASE", ftLargeint, 0},
                         {"UNITTAX", ftLargeint, 0},           {"UNITCOMM", ftLargeint, 0},
                         {"PERPERSONBASE", ftLargeint, 0},     {"PERPERSONTAX", ftLargeint, 0},
                         {"PERPERSONCOMM", ftLargeint, 0},     {"SINGLESUPPBASE", ftLargeint, 0},
                         {"SINGLESUPPTAX", ftLargeint, 0},     {"SINGLESUPPCOMM", ftLargeint, 0},
                         {"ADULTSUPPBASE", ftLargeint, 0},     {"ADULTSUPPTAX", ftLargeint, 0},
                         {"ADULTSUPPCOMM", ftLargeint, 0},     {"CHILDSUPPBASE", ftLargeint, 0},
                         {"CHILDSUPPTAX", ftLargeint, 0},      {"CHILDSUPPCOMM", ftLargeint, 0}});
        buildInventoryColumns(m_items, {{"QUANTITY", ftInteger, 0},      {"DESCRIPTION", ftString, 40}, {"PLUSMINUS", ftString, 1},
                        {"BASE", ftLargeint, 0},         {"TAX", ftLargeint, 0},        {"TAXPERCENT", ftInteger, 0},
                        {"COMMISSION", ftLargeint, 0},   {"COMMPERCENT", ftInteger, 0}});
        buildInventoryColumns(m_shares, {{"INVENTORYINSTANCENO", ftLargeint, 0}, {"SHAREQTY", ftInteger, 0},
                         {"SYNCDBGUID_LINKNO", ftLargeint, 0}});
        buildInventoryColumns(m_itin, {{"STARTDATETIME", ftDateTime, 0}, {"STARTCITYCODE", ftString, 3},
                       {"STARTCITYNAME", ftString, 80},  {"STARTTERMINAL", ftString, 20},
                       {"ENDDATETIME", ftDateTime, 0},   {"ENDCITYCODE", ftString, 3},
                       {"ENDCITYNAME", ftString, 80},    {"ENDTERMINAL", ftString, 20},
                       {"DESCRIPTION", ftString, 256}});
    }

    DataSet &inventoryRecord() override { return m_record; }
    DataSet &cdsInvDet() override { return m_detail; }
    DataSet &cdsInvItem() override { return m_items; }
    DataSet &cdsInvInst() override { return m_shares; }
    DataSet &cdsInvItin() override { return m_itin; }

    // Makes one detail line current and loads what hangs on it. It returns false when the
    // inventory has no record or the line is not among its details, and then the shares and items
    // of this line are not loaded.
    bool LocateInventoryDetail(qint64 InventoryNo, qint64 InvDetailNo) override
    {
        if (m_loaded != InventoryNo)
            RefreshAvailability(InventoryNo);
        if (m_record.isEmpty() || !m_detail.locate(QStringLiteral("INVENTORYDETAILNO"), {InvDetailNo}))
            return false;
        m_detailNo = InvDetailNo;
        load(m_shares, QStringLiteral("select INVENTORYINSTANCENO, SHAREQTY, SYNCDBGUID_LINKNO from INVENTORYINSTANCE "
                                      "where INVENTORYDETAIL_LINKNO = %1 order by INVENTORYINSTANCENO")
                           .arg(InvDetailNo));
        // The free shares must be noted here, before the caller sets quantities to 0, because
        // afterwards a share taken by this pull looks the same as one sold earlier. With
        // quantities 1, 0 and 1 for shares 1, 2 and 3, the list holds 1 and 3.
        m_loadedFree.clear();
        // The loop leaves m_shares past its last row, so a caller has to position it before
        // reading a share.
        for (m_shares.first(); !m_shares.eof(); m_shares.next())
            if (m_shares.fieldByName(QStringLiteral("SHAREQTY")).asInteger() > 0)
                m_loadedFree << m_shares.fieldByName(QStringLiteral("INVENTORYINSTANCENO")).asLargeInt();
        load(m_items, QStringLiteral("select * from INVENTORYITEMIZE where INVENTORYDETAIL_LINKNO = %1 order by SORTNO")
                          .arg(InvDetailNo));
        return true;
    }

    // Reads the current detail row, so a line must have been located first. The number does not
    // fall when shares are taken; it changes with the next refresh.
    int AvailableCount() override { return m_detail.fieldByName(QStringLiteral("AVAILABLE")).asInteger(); }

    // Reads the record, its detail lines and its itinerary afresh. The located line is given up
    // with it, so LocateInventoryDetail has to run again before shares can be taken.
    void RefreshAvailability(qint64 InventoryNo) override
    {
        ++refreshes;
        // Set even when no such inventory is found, so a second locate with the same missing
        // number fails on the empty record without another query.
        m_loaded = InventoryNo;
        // The left join keeps an inventory whose vendor has no profile; an inner join would make
        // it look missing.
        load(m_record, QStringLiteral("select I.*, P.NAME as VENDORNAME from INVENTORY I "
                                      "left join PROFILE P on P.PROFILENO = I.VENDOR_LINKNO where I.INVENTORYNO = %1")
                           .arg(InventoryNo));
        // The count is a subquery per line, so a line without free shares stays in the result with
        // 0. A line with quantities 1, 0 and 1 gets 2.
        load(m_detail, QStringLiteral("select D.*, (select count(*) from INVENTORYINSTANCE S where "
                                      "S.INVENTORYDETAIL_LINKNO = D.INVENTORYDETAILNO and S.SHAREQTY > 0) as AVAILABLE "
                                      "from INVENTORYDETAIL D where D.INVENTORY_LINKNO = %1")
                           .arg(InventoryNo));
        load(m_itin, QStringLiteral("select * from INVENTORYITIN where INVENTORY_LINKNO = %1 order by SORTNO")
                         .arg(InventoryNo));
        // Drops shares belonging to the earlier read, so that ApplyAllocation cannot find rows
        // there that were marked as taken before the refresh.
        emptyDataSet(m_shares);
        m_record.first();
    }

    // Works in a fixed order: find the shares taken, use up a scripted failure, let the simulated
    // other user buy, then update the server. With nothing taken it still commits and counts an
    // allocation. The error text is not cleared on success, so LastServerError tells something
    // only after a false result.
    bool ApplyAllocation() override
    {
        // The shares this pull took: free when read, taken now.
        QList<qint64> taken;
        for (m_shares.first(); !m_shares.eof(); m_shares.next()) {
            const qint64 share = m_shares.fieldByName(QStringLiteral("INVENTORYINSTANCENO")).asLargeInt();
            // Both halves are needed. A quantity of 0 alone also fits shares sold before the read.
            // If 1 and 3 were free and the caller set 3 to 0, only 3 is taken, while a share 2
            // that was already at 0 is passed over.
            if (m_shares.fieldByName(QStringLiteral("SHAREQTY")).asInteger() == 0 && m_loadedFree.contains(share))
                taken << share;
        }
        // An empty text in the failures lets that allocation through.
        if (!failures.empty()) {
            // One entry is used up per call, from the front. With an empty text followed by "X",
            // the first call goes on and the second fails with "X". A scripted failure returns
            // before concurrentSales is looked at, so that count is kept for a later call.
            const QString failure = failures.front();
            failures.pop_front();
            if (!failure.isEmpty()) {
                m_error = failure;
                return false;
            }
        }
        // The count goes down only when there is a share to lose. The sale must come before the
        // update below, which then finds the first chosen share at 0.
        if (concurrentSales > 0 && !taken.isEmpty()) {
            --concurrentSales;
            ServerModuleFixture_run(QStringLiteral("update INVENTORYINSTANCE set SHAREQTY = 0 where "
                                                   "INVENTORYINSTANCENO = %1")
                                        .arg(taken.first()));
        }
        FbTransaction transaction(SchemaTestFixture_database());
        for (qint64 share : taken) {
            // The condition on SHAREQTY makes the check and the change one statement. A share sold
            // since the read matches no row, so rowsAffected is 0 instead of 1.
            FbStatement take(SchemaTestFixture_database(), transaction,
                             QStringLiteral("update INVENTORYINSTANCE set SHAREQTY = 0 where INVENTORYINSTANCENO = %1 "
                                            "and SHAREQTY > 0")
                                 .arg(share));
            take.execute(transaction);
            // Returns before the commit, so an allocation is all or nothing. If share 4 was
            // updated and share 5 proves sold, the change to 4 is not committed either.
            if (take.rowsAffected() != 1) {
                m_error = QStringLiteral("Inventory Already Sold");
                return false;
            }
        }
        transaction.commit();
        ++allocations;
        return true;
    }

    QString LastServerError() const override { return m_error; }

    // Puts the quantity back to 1 on the server only. The loaded shares and AVAILABLE keep their
    // values until they are read again.
    void ReleaseShares(const QList<qint64> &InstanceNos) override
    {
        for (qint64 share : InstanceNos)
            ServerModuleFixture_run(
                QStringLiteral("update INVENTORYINSTANCE set SHAREQTY = 1 where INVENTORYINSTANCENO = %1").arg(share));
        released << InstanceNos;
    }

    int concurrentSales = 0;
    // Error texts for the coming ApplyAllocation calls, one for each call in order; an empty deque
    // means none is scripted.
    std::deque<QString> failures;
    // Counts direct refreshes as well as those LocateInventoryDetail starts by itself.
    int refreshes = 0;
    int allocations = 0;
    // Collects the numbers over all calls in the order given, duplicates included.
    QList<qint64> released;

    // The fixture's statement helpers, reached from outside the fixture class.
    static inline std::function<void(const QString &)> ServerModuleFixture_run;
    // Static, so one assignment serves every instance. Calling it while unassigned throws
    // std::bad_function_call.
    static inline std::function<FbAttachment &()> SchemaTestFixture_database;

private:
    // Replaces the content of a data set with the rows of a query and leaves it on the first row.
    // Values are matched by column name, so the order of the select list does not matter and query
    // columns without a field are ignored.
    void load(DataSet &dataSet, const QString &sql)
    {
        emptyDataSet(dataSet);
        FbTransaction transaction(SchemaTestFixture_database(), {.readOnly = true});
        FbStatement query(SchemaTestFixture_database(), transaction, sql);
        query.execute(transaction);
        while (query.next()) {
            dataSet.append();
            for (int i = 0; i < dataSet.fieldCount(); ++i) {
                const QVariant value = query.value(dataSet.field(i).fieldName());
                // An invalid value is not written, which leaves the field as append made it.
                if (value.isValid())
                    dataSet.field(i).setValue(value);
            }
            dataSet.post();
        }
        dataSet.first();
    }

    DataSet m_record;
    DataSet m_detail;
    DataSet m_items;
    DataSet m_shares;
    DataSet m_itin;
    // The inventory last read; -1 until the first read, so the first locate of a real number
    // refreshes.
    qint64 m_loaded = -1;
    // Share numbers with a quantity above 0 when the current line was located; ApplyAllocation
    // takes no share outside this list.
    QList<qint64> m_loadedFree;
    qint64 m_detailNo = -1;
    QString m_error;
};
