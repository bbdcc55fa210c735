/*
 * Rebuilds the SQL of a search level from its filter streams through a temporary profile manager,
 * and makes duplicate-check modules that use this as their source of level statements. The manager
 * works on the caller's session and lives for one call; the statement is returned by value.
 */
#include "features/profiles/server/profiledupescope.h"

#include "features/profiles/server/tdmprofilemanagerserver.h"
#include "platform/exception.h"

#include <QCoreApplication>

namespace ProfileDupeScope {

QStringList LevelStatement(TBaseDatabaseDataModule &session, int level, const QList<QByteArray> &streams)
{
    TdmProfileManagerServer manager;
    manager.SetDatabaseDM(&session);
    QStringList sql;
    switch (level) {
    case 1:
    case 2:
        // Levels 1 and 2 have a single filter slot each, so an empty list or a second stream is
        // refused before constFirst reads it. Level 3 takes the whole list as it comes.
        if (streams.size() != 1)
            throw Exception(QCoreApplication::translate("ProfileDupeScope", "Level %1 takes one filter.").arg(level));
        (level == 1 ? manager.FilesLevel1() : manager.FilesLevel2()) = streams.constFirst();
        manager.BuildLevelStatement(level == 1 ? ptLevel1 : ptLevel2, sql);
        break;
    case 3:
        manager.FilesLevel3() = streams;
        manager.BuildLevelStatement(ptLevel3, sql);
        break;
    default:
        throw Exception(QCoreApplication::translate("ProfileDupeScope", "Unknown query level %1.").arg(level));
    }
    return sql;
}

std::unique_ptr<TdmProfileDupeCheckServer> MakeProfileDupeCheckServer()
{
    auto module = std::make_unique<TdmProfileDupeCheckServer>();
    module->SetLevelStatementSource(&LevelStatement);
    return module;
}

} // namespace ProfileDupeScope
