/*
 * Opens modeless branch settings windows and keeps guarded pointers to them. The four Show methods
 * differ only in the callback they give to open(), which builds the window from fresh sources,
 * lets the callback fill it and then leaves the window to free itself. Install puts the object in
 * place of the current opener; the destructor deletes the windows still open and can put the
 * earlier opener back.
 */
#include "features/settings/ui/branchsettingswindows.h"

#include "features/settings/ui/tfmbranchsettings.h"

#include <memory>

BranchSettingsWindows::BranchSettingsWindows(std::function<BranchSettingsSources()> makeSources)
    : m_makeSources(std::move(makeSources))
{
}

BranchSettingsWindows::~BranchSettingsWindows()
{
    // A window that closed earlier has left a null QPointer, and deleting null does nothing.
    for (const QPointer<TfmBranchSettings> &window : std::as_const(m_windows))
        delete window.data();
    // An opener installed after this one stays in place.
    if (m_installed && BranchSettingsOpener::Instance() == this)
        BranchSettingsOpener::SetInstance(m_previous);
}

void BranchSettingsWindows::Install()
{
    m_previous = BranchSettingsOpener::SetInstance(this);
    m_installed = true;
}

QWidget *BranchSettingsWindows::open(QWidget *parent, BranchChanged onBranchChange,
                                     const std::function<void(TfmBranchSettings &)> &show)
{
    // Owned here until release(), so an exception from the callback frees the window.
    auto window = std::make_unique<TfmBranchSettings>(m_makeSources(), parent);
    window->setWindowFlag(Qt::Window);
    window->OnBranchChange = std::move(onBranchChange);
    show(*window);
    // Shown: from now on the window frees itself when it closes.
    window->SetIsModal(false);
    // Entries of closed windows are dropped at each opening, so the list does not grow with use.
    m_windows.removeIf([](const QPointer<TfmBranchSettings> &open) { return open.isNull(); });
    m_windows << window.get();
    return window.release();
}

QWidget *BranchSettingsWindows::ShowRecord(QWidget *parent, qint64 branchNo, BranchChanged onBranchChange)
{
    return open(parent, std::move(onBranchChange), [&](TfmBranchSettings &window) { window.ShowRecord(branchNo); });
}

QWidget *BranchSettingsWindows::ShowNewRecord(QWidget *parent, qint64 branchNo, qint64 sortNo,
                                              BranchChanged onBranchChange)
{
    return open(parent, std::move(onBranchChange),
                [&](TfmBranchSettings &window) { window.ShowNewRecord(branchNo, sortNo); });
}

QWidget *BranchSettingsWindows::ShowPastedBranchRecord(QWidget *parent, qint64 copyBranchNo, qint64 pasteBranchNo,
                                                       BranchChanged onBranchChange)
{
    return open(parent, std::move(onBranchChange),
                [&](TfmBranchSettings &window) { window.ShowPastedBranchRecord(copyBranchNo, pasteBranchNo); });
}

QWidget *BranchSettingsWindows::ShowNewPastedRecord(QWidget *parent, qint64 newBranchNo, qint64 copyBranchNo,
                                                    qint64 sortNo, BranchChanged onBranchChange)
{
    return open(parent, std::move(onBranchChange), [&](TfmBranchSettings &window) {
        window.ShowNewPastedRecord(newBranchNo, copyBranchNo, sortNo);
    });
}
