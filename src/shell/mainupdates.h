#pragma once

#include "shell/updatecheck.h"

#include <functional>

class QAction;
class QWidget;
class TKSCache;

/**
 * The main window's update check: the agency's update channels read from
 * its settings, the progress shown while the endpoint is asked and a
 * download runs, and the prompt that offers an update.
 */
class MainUpdates
{
public:
    using PromptHandler = std::function<int(const UpdateCheck::UpdatePrompt &)>;
    using RequestAdjuster = std::function<void(UpdateCheck::UpdateRequest &)>;

    /// Replaces the update prompt (empty: the snooze window).
    void SetPrompt(PromptHandler handler) { m_prompt = std::move(handler); }
    /// Changes each request before it runs (empty: none).
    void SetRequestAdjuster(RequestAdjuster adjust) { m_adjust = std::move(adjust); }

    /**
     * Checks the update endpoint for the program and the application server
     * with the agency's channels; `force` skips the one-day interval. The
     * beta item shows while the agency offers beta updates the user opted
     * out of; `closeApp` ends the program for an installed update. Answers 0
     * when nothing was offered or installed (see UpdateCheck::PromptAnswer).
     */
    int Run(bool force, TKSCache &cache, QWidget *parent, QAction *betaItem, const std::function<void()> &closeApp);

    /// "Enable Beta Updates": the user no longer opts out; `betaItem` hides.
    static void EnableBetaUpdates(QWidget *parent, QAction *betaItem);
    /// The agency's automatic update settings.
    static void ShowAutoUpdates(QWidget *parent, TKSCache &cache);

private:
    PromptHandler m_prompt;
    RequestAdjuster m_adjust;
};
