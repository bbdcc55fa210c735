#pragma once

#include "ui/messagepresenter.h"

#include <QStringList>

#include <functional>

/**
 * Installs itself for its lifetime and records every message instead of
 * showing a box; questions get `answer`.
 */
class RecordingMessagePresenter final : public MessagePresenter
{
public:
    RecordingMessagePresenter() : m_previous(MessagePresenter::setInstance(this)) {}
    ~RecordingMessagePresenter() override { MessagePresenter::setInstance(m_previous); }
    RecordingMessagePresenter(const RecordingMessagePresenter &) = delete;
    RecordingMessagePresenter &operator=(const RecordingMessagePresenter &) = delete;

    void showError(QWidget *, const QString &text) override
    {
        errors << text;
        shown << text;
        if (whenErrorShown)
            whenErrorShown();
    }
    void showInformation(QWidget *, const QString &text) override
    {
        informations << text;
        shown << text;
        if (whenInformed)
            whenInformed();
    }
    QMessageBox::StandardButton askYesNoCancel(QWidget *, const QString &text) override
    {
        questions << text;
        shown << text;
        return answer;
    }

    QStringList errors;
    QStringList informations;
    QStringList questions;
    /// Every message and question, in the order they came.
    QStringList shown;
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    /// Runs while an information is on the screen, to look at what else is.
    std::function<void()> whenInformed;
    /// Runs while an error is shown.
    std::function<void()> whenErrorShown;

private:
    MessagePresenter *m_previous;
};
