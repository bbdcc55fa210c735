#pragma once

#include "benchsession.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/dataset.h"
#include "data/dataset/fielddefs.h"

#include <QStringList>

/**
 * A profile report window over the manager's current view of every profile
 * of `agency` in the database at `path`, as the program hands it its result.
 */
template <class Report>
struct ProfileReportSide
{
    ProfileReportSide(const QString &alias, const QString &path, qint64 agency, const QString &title)
        : session(alias, path, agency, grantEveryProfileRight)
    {
        manager.Connect();
        manager.SetLocalDatabaseConnection(&session.module);
        FieldDefs defs;
        defs.add(QStringLiteral("PROFILENO"), ftLargeint);
        defs.add(QStringLiteral("PROFILETYPE_LINKCODE"), ftString, 1);
        shown.setFieldDefs(defs);
        shown.createDataSet();
        report.SetCurrentQuery(&shown, QStringList{QStringLiteral("SELECT"), QStringLiteral("P.PROFILENO"),
                                                   QStringLiteral("FROM"), QStringLiteral("PROFILE P")});
        report.dmProfRep().SetForceCurrentView(true);
        report.dmProfRep().SetIsCurrentView(true);
        report.SetRepTitle(title);
        report.SetLoginName(QStringLiteral("AGENT1"));
    }

    BenchSession session;
    TDMAppServerClient manager;
    DataSet shown;
    Report report{manager};
};
