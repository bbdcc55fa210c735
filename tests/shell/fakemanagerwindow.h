/*
 * Stands in for the manager window in tests without building any widget. A test sets the public
 * fields first, the const queries answer straight from them, and the commands append a line of
 * text to calls, so comparing that list shows what was asked and in which order.
 */
#pragma once

#include "ui/activemanagerwindow.h"

#include <QStringList>

// A manager window in a chosen state that notes what it was asked to do.
class FakeManagerWindow final : public ActiveManagerWindow
{
public:
    Kind kind = Kind::None;
    QString name;
    bool resultSet = false;
    qint64 count = -1;
    bool dupeTab = false;
    bool reportsReady = true;
    bool inventoryDetail = true;
    bool partnerHome = false;
    bool queryFrame = true;
    bool mergeToRequery = false;
    QStringList calls;

    Kind ActiveKind() const override { return kind; }
    QString ActiveName() const override { return name; }
    bool HasActiveResultSet() const override { return resultSet; }
    qint64 RecordCount() const override { return count; }
    bool ProfileResultUsableForReports() const override { return reportsReady; }
    bool InventoryDetailColumnPresent() const override { return inventoryDetail; }
    bool DupeCheckTabActive() const override { return dupeTab; }
    bool PartnerHomeTabVisible() const override { return partnerHome; }
    // Both widget getters return null, so code under test that is given this window must cope with
    // having no grid or frame.
    QWidget *Grid() const override { return nullptr; }
    QWidget *Frame() const override { return nullptr; }
    bool ClickColumns() override
    {
        // A refused click leaves no trace in calls; the caller learns of it from the false result
        // alone.
        if (queryFrame)
            calls << QStringLiteral("columns");
        return queryFrame;
    }
    // Enum arguments are noted as their integer values: a selection whose value is 1 becomes
    // "select 1".
    void SelectRows(RowSelection selection) override { calls << QStringLiteral("select %1").arg(int(selection)); }
    bool IsMergeToRequery() const override { return mergeToRequery; }
    void CloseResultSet() override
    {
        calls << QStringLiteral("close");
        // Closing changes the state too, so a later HasActiveResultSet answers false; count keeps
        // its value.
        resultSet = false;
    }
    void SaveQuery() override { calls << QStringLiteral("save query"); }
    void SaveWebSite() override { calls << QStringLiteral("save web site"); }
    void MergeTo(MergeTarget target) override { calls << QStringLiteral("merge %1").arg(int(target)); }
    void OpenDupeChecker() override { calls << QStringLiteral("dupe checker"); }
    void AddManagerRecord(Kind recordKind, int type) override
    {
        calls << QStringLiteral("add %1 %2").arg(int(recordKind)).arg(type);
    }
    void ShowManager(Kind shown) override { calls << QStringLiteral("show %1").arg(int(shown)); }
};
