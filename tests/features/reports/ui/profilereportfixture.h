#pragma once

#include "client/clientmodulefixture.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "features/query/ui/topdbgrid.h"

#include <QHash>

#include <memory>

/// The profile reports of the suites over agency 1: the manager's result grid and the query that found it.
class ProfileReportFixture : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        connectClient(1);
        FieldDefs defs;
        defs.add(QStringLiteral("PROFILENO"), ftLargeint);
        defs.add(QStringLiteral("PROFILETYPE_LINKCODE"), ftString, 1);
        rows.setFieldDefs(defs);
    }

    void TearDown() override
    {
        disconnectClient();
        run(QStringLiteral("delete from PROFILECROSSREF"));
    }

    /// The manager's result grid over `keys`, each of the type `gridTypes` gives (else leisure).
    void showInManager(const QList<qint64> &keys)
    {
        rows.close();
        rows.createDataSet();
        for (qint64 key : keys) {
            rows.append();
            rows.fieldByName(QStringLiteral("PROFILENO")).setAsLargeInt(key);
            rows.fieldByName(QStringLiteral("PROFILETYPE_LINKCODE")).setAsString(gridTypes.value(key, QStringLiteral("I")));
            rows.post();
        }
        rows.first();
        grid.SetDataSource(&rows);
    }

public:
    /// The lines of a manager query that finds `keys` (none: a query that finds nothing).
    static QStringList managerQueryOf(const QList<qint64> &keys)
    {
        QStringList numbers;
        for (qint64 key : keys)
            numbers << QString::number(key);
        if (numbers.isEmpty())
            numbers << QStringLiteral("0");
        return {QStringLiteral("SELECT"), QStringLiteral("P.PROFILENO"), QStringLiteral("FROM"),
                QStringLiteral("PROFILE P"), QStringLiteral("WHERE"),
                QStringLiteral("P.PROFILENO IN (%1)").arg(numbers.join(QStringLiteral(", ")))};
    }

protected:
    /// `report` titled `title` over the manager's whole result of `keys`, as its query found it.
    template <class Report>
    std::unique_ptr<Report> reportOver(const QList<qint64> &keys, const QString &title)
    {
        showInManager(keys);
        auto report = std::make_unique<Report>(*m_manager);
        report->SetCurrentQuery(&rows, managerQueryOf(keys));
        report->SetCurrentGrid(&grid);
        report->dmProfRep().SetForceCurrentView(true);
        report->dmProfRep().SetIsCurrentView(true);
        report->SetRepTitle(title);
        report->SetLoginName(QStringLiteral("ADMIN"));
        return report;
    }

    QHash<qint64, QString> gridTypes;
    DataSet rows;
    TOPDBGrid grid;
};
