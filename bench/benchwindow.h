#pragma once

// What the benchmarks that open windows share: message boxes recorded
// instead of shown, and the agency settings the windows read.

#include "features/settings/client/velorsettingssource.h"
#include "ui/messagepresenter.h"

#include <QStringList>

namespace BenchWindow {

/// Any message box during the run is a failure of the run; it is recorded instead of waiting for an answer.
class RecordingMessages final : public MessagePresenter
{
public:
    void showError(QWidget *, const QString &text) override { shown << text; }
    void showInformation(QWidget *, const QString &text) override { shown << text; }
    QMessageBox::StandardButton askYesNoCancel(QWidget *, const QString &text) override
    {
        shown << text;
        return QMessageBox::No;
    }
    QStringList shown;
};

/// The agency settings as a new agency has them.
class Settings : public VelorSettingsSource
{
public:
    const VelorSettingsValues &velorSettingsValues() const override { return values; }
    VelorSettingsValues values;
};

} // namespace BenchWindow
