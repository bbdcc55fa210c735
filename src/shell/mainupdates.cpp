/*
 * Runs the update check for the main window and opens the two related settings commands. Run reads
 * the agency's channels from the settings, wraps the progress window, prompt and message boxes as
 * callbacks in one request, and hands that to UpdateCheck, whose answer it returns. The handlers
 * stored in m_prompt and m_adjust step into that path, the first in place of the prompt window and
 * the second on the finished request.
 */
#include "shell/mainupdates.h"

#include "client/tkscache.h"
#include "data/debuglog.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "platform/exception.h"
#include "shell/startup.h"
#include "shell/startupswitches.h"
#include "shell/tfmautoupdates.h"
#include "shell/tfmpromptupdatesnooze.h"
#include "shell/tfmreportprocess.h"

#include <QAction>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>

// The callbacks capture this object, the parent and the progress window, so the request must not
// be used after Run returns.
int MainUpdates::Run(bool force, TKSCache &cache, QWidget *parent, QAction *betaItem,
                     const std::function<void()> &closeApp)
{
    UpdateCheck::AgencyUpdateSettings agency;
    try {
        TdmVelorSettingsClient &settings = cache.dmVelorSettings();
        // One letter is kept, so a stored value such as "Opt" counts as "O"; a missing setting
        // counts as "N".
        agency.betaMode = settings.GetVelorSettingsValue(2063, QStringLiteral("N")).left(1);
        agency.featureEnhancement = settings.GetVelorSettingsValue(2062, QStringLiteral("Y")) == QLatin1String("Y");
        agency.skipFeatureAtLogin = settings.GetVelorSettingsValue(2064, QStringLiteral("N")) == QLatin1String("Y");
    } catch (const Exception &error) {
        // Without the agency's settings no check is made: the error goes to the log and the caller
        // sees the same 0 as when nothing was offered.
        DebugLog().Add(QStringLiteral("Update check: ") + error.message());
        return 0;
    }
    betaItem->setVisible(agency.betaMode == QLatin1String("O") && UpdateCheck::GetBetaOptOut());

    // Held by a guarded pointer, as the parent may delete its child window while the check runs;
    // the callbacks then find it null and do nothing.
    QPointer<TfmReportProcess> progress = new TfmReportProcess(parent);
    // Closing the window must not delete it, since later progress calls show it again and Run
    // deletes it at the end.
    progress->setAttribute(Qt::WA_DeleteOnClose, false);
    progress->setModal(false);
    UpdateCheck::UpdateRequest request;
    request.updateAddress = UpdateCheckAddress();
    request.progress = [progress](const QString &text, const QString &caption) {
        if (!progress)
            return;
        // Two empty texts are the signal to hide the window; a later text brings it back.
        if (text.isEmpty() && caption.isEmpty()) {
            progress->hide();
            return;
        }
        progress->setWindowTitle(caption.isEmpty() ? text : caption);
        progress->show();
        progress->SetLabelCaption(text);
    };
    request.prompt = [this, parent](const UpdateCheck::UpdatePrompt &prompt) {
        if (m_prompt)
            return m_prompt(prompt);
        TfmPromptUpdateSnooze window(parent);
        return window.PromptUpdate(prompt);
    };
    request.message = [parent](const QString &text, const QString &caption, bool okCancel) {
        if (okCancel)
            return QMessageBox::question(parent, caption, text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
        QMessageBox::information(parent, caption, text);
        return true;
    };
    request.downloadProgress = [progress](const QString &fileName, bool &cancel, qint64 done, qint64 total) {
        if (!progress)
            return;
        progress->setWindowTitle(QCoreApplication::translate("TfmMain", "Downloading Updates..."));
        progress->show();
        // The percentage is whole and rounded down: 1 of 3 bytes gives 100 / 3 = 33. An unknown
        // total of 0 gives 0 and avoids the division.
        progress->SetLabelCaption(QCoreApplication::translate("TfmMain", "Downloading %1 (%2%)").arg(fileName).arg(total > 0 ? done * 100 / total : 0),
                                  cancel);
    };
    request.closeApp = closeApp;
    // Runs last, so the adjuster can replace any field set above, the callbacks included.
    if (m_adjust)
        m_adjust(request);

    const int result = UpdateCheck::RunMainWindowCheck(force, agency, request, BrowserRuntimeStarted());
    // If the parent has already deleted the window the pointer is null, and deleting null does
    // nothing.
    delete progress.data();
    return result;
}

void MainUpdates::EnableBetaUpdates(QWidget *parent, QAction *betaItem)
{
    // Clearing the opt-out also makes the item's condition in Run false, so the next check keeps
    // it hidden.
    UpdateCheck::SetBetaOptOut(false);
    betaItem->setVisible(false);
    QMessageBox::information(parent, parent->windowTitle(),
                             QCoreApplication::translate("TfmMain", "Beta Updates are now enabled"));
}

void MainUpdates::ShowAutoUpdates(QWidget *parent, TKSCache &cache)
{
    // Fetching the settings client and building the dialog are inside the try too, so a failure
    // there is reported to the user like one in the dialog.
    try {
        TfmAutoUpdates dialog(cache.dmVelorSettings(), parent);
        dialog.exec();
    } catch (const Exception &error) {
        QMessageBox::critical(parent, parent->windowTitle(), error.message());
    }
}
