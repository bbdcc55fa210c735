#pragma once

#include <QStringList>

#include <memory>

/**
 * The drives a password recovery file may be written to or read from: the
 * mounted removable file systems, each given by its mount folder.
 */
class RecoveryDrives
{
public:
    virtual ~RecoveryDrives();
    /// The mount folders, in the order the system reports them.
    virtual QStringList RemovableDrives() const = 0;

    /// The drives in use: the system's, unless another was installed.
    static const RecoveryDrives &Current();
    /// Installs `drives` (nullptr puts the system's back); answers the one replaced.
    static std::shared_ptr<const RecoveryDrives> Install(std::shared_ptr<const RecoveryDrives> drives);
    /// The drive to offer first: the first holding recovery files, else the last; empty without drives.
    static QString PreferredDrive(const QStringList &drives);
};

/// The mounted file systems whose block device says it is removable (sysfs "removable").
class SystemRecoveryDrives final : public RecoveryDrives
{
public:
    QStringList RemovableDrives() const override;
};
