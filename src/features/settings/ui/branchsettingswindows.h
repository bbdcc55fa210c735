#pragma once

#include "features/settings/client/branchsettingsopener.h"
#include "features/settings/ui/branchsettingssources.h"

#include <QList>
#include <QPointer>

#include <functional>

class TfmBranchSettings;

/**
 * Opens Branch Settings windows with the sources of the login: each window
 * is modeless, listed in the main window's Windows menu, and freed when it
 * closes. Install() makes it the program's BranchSettingsOpener until it
 * goes; a window still open when the login ends goes with it, since what it
 * reads belongs to that login.
 */
class BranchSettingsWindows final : public BranchSettingsOpener
{
public:
    explicit BranchSettingsWindows(std::function<BranchSettingsSources()> makeSources);
    ~BranchSettingsWindows() override;
    BranchSettingsWindows(const BranchSettingsWindows &) = delete;
    BranchSettingsWindows &operator=(const BranchSettingsWindows &) = delete;

    void Install();

    QWidget *ShowRecord(QWidget *parent, qint64 branchNo, BranchChanged onBranchChange) override;
    QWidget *ShowNewRecord(QWidget *parent, qint64 branchNo, qint64 sortNo, BranchChanged onBranchChange) override;
    QWidget *ShowPastedBranchRecord(QWidget *parent, qint64 copyBranchNo, qint64 pasteBranchNo,
                                    BranchChanged onBranchChange) override;
    QWidget *ShowNewPastedRecord(QWidget *parent, qint64 newBranchNo, qint64 copyBranchNo, qint64 sortNo,
                                 BranchChanged onBranchChange) override;

private:
    /// A modeless window over the login's sources; freed, with what raised, when opening it fails.
    QWidget *open(QWidget *parent, BranchChanged onBranchChange, const std::function<void(TfmBranchSettings &)> &show);

    std::function<BranchSettingsSources()> m_makeSources;
    QList<QPointer<TfmBranchSettings>> m_windows;
    BranchSettingsOpener *m_previous = nullptr;
    bool m_installed = false;
};
