#include "shell/tfmmain.h"

#include "data/debuglog.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "shell/startup.h"
#include "shell/startupswitches.h"
#include "shell/tfmautoupdates.h"
#include "shell/tfmpromptupdatesnooze.h"
#include "shell/tfmreportprocess.h"

#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QShowEvent>
#include <QTimer>

void TfmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (ConnectionOpen())
        CheckAttachmentsChanged();
    if (m_updateCheckScheduled || event->spontaneous())
        return;
    m_updateCheckScheduled = true;
    // After the window has painted, as the first thing the user sees it do.
    QTimer::singleShot(0, this, [this] {
        if (LoggedIn() && !SkipUpdateCheck())
            UpdateCheck(ForceUpdateCheck());
    });
}

void TfmMain::enableBetaUpdates()
{
    UpdateCheck::SetBetaOptOut(false);
    MenuItem(QStringLiteral("HelpEnableBetaUpdates"))->setVisible(false);
    QMessageBox::information(this, windowTitle(), tr("Beta Updates are now enabled"));
}

void TfmMain::showAutoUpdates()
{
    try {
        TfmAutoUpdates dialog(m_cache->dmVelorSettings(), this);
        dialog.exec();
    } catch (const Exception &error) {
        QMessageBox::critical(this, windowTitle(), error.message());
    }
}

int TfmMain::UpdateCheck(bool Force)
{
    if (!m_cache)
        return 0;
    UpdateCheck::AgencyUpdateSettings agency;
    try {
        TdmVelorSettingsClient &settings = m_cache->dmVelorSettings();
        agency.betaMode = settings.GetVelorSettingsValue(2063, QStringLiteral("N")).left(1);
        agency.featureEnhancement = settings.GetVelorSettingsValue(2062, QStringLiteral("Y")) == QLatin1String("Y");
        agency.skipFeatureAtLogin = settings.GetVelorSettingsValue(2064, QStringLiteral("N")) == QLatin1String("Y");
    } catch (const Exception &error) {
        DebugLog().Add(QStringLiteral("Update check: ") + error.message());
        return 0;
    }
    MenuItem(QStringLiteral("HelpEnableBetaUpdates"))
        ->setVisible(agency.betaMode == QLatin1String("O") && UpdateCheck::GetBetaOptOut());

    QPointer<TfmReportProcess> progress = new TfmReportProcess(this);
    progress->setAttribute(Qt::WA_DeleteOnClose, false);
    progress->setModal(false);
    UpdateCheck::UpdateRequest request;
    request.updateAddress = UpdateCheckAddress();
    request.progress = [progress](const QString &text, const QString &caption) {
        if (!progress)
            return;
        if (text.isEmpty() && caption.isEmpty()) {
            progress->hide();
            return;
        }
        progress->setWindowTitle(caption.isEmpty() ? text : caption);
        progress->show();
        progress->SetLabelCaption(text);
    };
    request.prompt = [this](const UpdateCheck::UpdatePrompt &prompt) {
        if (m_updatePrompt)
            return m_updatePrompt(prompt);
        TfmPromptUpdateSnooze window(this);
        return window.PromptUpdate(prompt);
    };
    request.message = [this](const QString &text, const QString &caption, bool okCancel) {
        if (okCancel)
            return QMessageBox::question(this, caption, text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
        QMessageBox::information(this, caption, text);
        return true;
    };
    request.downloadProgress = [progress](const QString &fileName, bool &cancel, qint64 done, qint64 total) {
        if (!progress)
            return;
        progress->setWindowTitle(tr("Downloading Updates..."));
        progress->show();
        progress->SetLabelCaption(tr("Downloading %1 (%2%)").arg(fileName).arg(total > 0 ? done * 100 / total : 0),
                                  cancel);
    };
    request.closeApp = [this] { CloseApp(); };
    if (m_adjustUpdateRequest)
        m_adjustUpdateRequest(request);

    const int result = UpdateCheck::RunMainWindowCheck(Force, agency, request, BrowserRuntimeStarted());
    delete progress.data();
    return result;
}
