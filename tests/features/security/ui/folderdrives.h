#pragma once

#include "features/security/client/recoverydrives.h"

#include <memory>

/// Temporary folders standing in for removable drives, installed for the object's lifetime.
class FolderDrives final : public RecoveryDrives
{
public:
    QStringList RemovableDrives() const override { return drives; }

    QStringList drives;
};

class InstalledFolderDrives
{
public:
    InstalledFolderDrives()
        : m_drives(std::make_shared<FolderDrives>())
        , m_previous(RecoveryDrives::Install(m_drives))
    {
    }
    ~InstalledFolderDrives() { RecoveryDrives::Install(m_previous); }
    InstalledFolderDrives(const InstalledFolderDrives &) = delete;
    InstalledFolderDrives &operator=(const InstalledFolderDrives &) = delete;

    QStringList &drives() { return m_drives->drives; }

private:
    std::shared_ptr<FolderDrives> m_drives;
    std::shared_ptr<const RecoveryDrives> m_previous;
};
