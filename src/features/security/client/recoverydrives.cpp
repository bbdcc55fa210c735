#include "features/security/client/recoverydrives.h"

#include "features/security/client/pwdlogobjs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <utility>

namespace {

std::shared_ptr<const RecoveryDrives> &installedDrives()
{
    static std::shared_ptr<const RecoveryDrives> drives;
    return drives;
}

// /dev/sdb1 -> /sys/class/block/sdb1; a partition's flag is its disk's.
bool blockDeviceIsRemovable(const QByteArray &device)
{
    if (!device.startsWith("/dev/"))
        return false;
    const QString name = QFileInfo(QString::fromLocal8Bit(device)).canonicalFilePath().section(u'/', -1);
    QString sysPath = QFileInfo(QStringLiteral("/sys/class/block/") + name).canonicalFilePath();
    if (sysPath.isEmpty())
        return false;
    if (QFile::exists(sysPath + QStringLiteral("/partition")))
        sysPath = QFileInfo(sysPath + QStringLiteral("/..")).canonicalFilePath();
    QFile flag(sysPath + QStringLiteral("/removable"));
    return flag.open(QIODevice::ReadOnly) && flag.readAll().trimmed() == "1";
}

} // namespace

RecoveryDrives::~RecoveryDrives() = default;

const RecoveryDrives &RecoveryDrives::Current()
{
    static const SystemRecoveryDrives system;
    const std::shared_ptr<const RecoveryDrives> &installed = installedDrives();
    return installed ? *installed : system;
}

std::shared_ptr<const RecoveryDrives> RecoveryDrives::Install(std::shared_ptr<const RecoveryDrives> drives)
{
    return std::exchange(installedDrives(), std::move(drives));
}

QString RecoveryDrives::PreferredDrive(const QStringList &drives)
{
    for (const QString &drive : drives) {
        if (QFileInfo(TPasswordArchiveLogs::ArchiveFolder(drive)).isDir())
            return drive;
    }
    return drives.isEmpty() ? QString() : drives.last();
}

QStringList SystemRecoveryDrives::RemovableDrives() const
{
    QStringList drives;
    const QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
    for (const QStorageInfo &volume : volumes) {
        if (volume.isValid() && volume.isReady() && blockDeviceIsRemovable(volume.device()))
            drives << volume.rootPath();
    }
    return drives;
}
