#include "features/profiles/ui/agentlogofile.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/attachmentfiles.h"
#include "features/profiles/client/tdmlocalattachmentdata.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "data/debuglog.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/security/client/tloginsecurity.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "util/privatetempdir.h"

#include <QDir>

namespace {

constexpr int LogoAttachType = 2;

PrivateTempDir &logoFolder()
{
    static PrivateTempDir folder(QStringLiteral("logo"));
    return folder;
}

} // namespace

QString WriteAgentLogoFile(TDMAppServerClient *connection, qint64 agentProfileNo, const QString &folder)
{
    auto profile = CreateClientDM<TdmProfileClient>(connection);
    profile->LoadProfile(agentProfileNo, false);
    DataSet &attachments = profile->dsAttachments();
    auto content = CreateClientDM<TDMLocalAttachmentData>(connection);
    for (attachments.first(); attachments.isActive() && !attachments.eof(); attachments.next()) {
        if (attachments.fieldByName(ProfilesTables::AttachmentCols::AttachType).asInteger() != LogoAttachType)
            continue;
        content->PrepareQuery();
        content->ParamByName(ProfilesTables::AttachmentCols::AttachNo)
            .setValue(attachments.fieldByName(ProfilesTables::AttachmentCols::AttachNo).asLargeInt());
        content->RunQuery();
        if (content->MainCDS().isEmpty())
            continue;
        QString written;
        const QString target =
            QDir(folder).filePath(attachments.fieldByName(ProfilesTables::AttachmentCols::Filename).asString());
        SaveAttachmentToFile(target, attachments, content->MainCDS(), written, {}, true, false);
        if (!written.isEmpty())
            return written;
    }
    return {};
}

void InstallAgentLogoFileWriter(TDMAppServerClient *connection, const QString &folder)
{
    TLoginSecurity::SetAgentLogoFileWriter([connection, folder](qint64 agentProfileNo) {
        return WriteAgentLogoFile(connection, agentProfileNo, folder);
    });
}

void RegisterAgentLogoFiles()
{
    TLoginSecurity::SetAgentLogoFileWriter([](qint64 agentProfileNo) {
        TKSCache *cache = Cache();
        if (!cache)
            return QString();
        try {
            return WriteAgentLogoFile(&cache->DMAppServerClient(), agentProfileNo, logoFolder().path());
        } catch (const std::exception &error) {
            DebugLog().Add(
                QStringLiteral("Agent logo of profile %1 not read: %2").arg(agentProfileNo).arg(messageOf(error)));
            return QString();
        }
    });
}

void UnregisterAgentLogoFiles()
{
    TLoginSecurity::SetAgentLogoFileWriter({});
}
