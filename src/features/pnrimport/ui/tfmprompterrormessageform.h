#pragma once

#include "features/pnrimport/client/deskappprompt.h"
#include "ui/tfmksbase.h"

#include <QUrl>

class QLabel;
class QPushButton;

/**
 * "Info": asks the agent to log into the Teskar desktop product when its
 * web-services plug-in cannot reach it, with a link to the maker's page about
 * the desk app (the workstation's TeskarAppCentreUrl; no link without one).
 */
class TfmPromptErrorMessageForm : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmPromptErrorMessageForm(const QUrl &appCentre, QWidget *parent = nullptr);

    /// Shows the form modally over `parent`, with the workstation's page address.
    static void Prompt(QWidget *parent);
    static QString MessageText();

    QLabel *lbMessage = nullptr;
    QLabel *lbLink = nullptr;
    QPushButton *btnOK = nullptr;

private:
    void lbLinkClick();

    QUrl m_appCentre;
};

/// The desk-app question as the program asks it: TfmPromptErrorMessageForm with the workstation's page.
class DeskAppPromptForm final : public DeskAppPrompt
{
public:
    void Prompt(QWidget *parent) override { TfmPromptErrorMessageForm::Prompt(parent); }
};
