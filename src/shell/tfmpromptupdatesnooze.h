#pragma once

#include "shell/updatecheck.h"
#include "ui/tfmbasedlg.h"

class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

/**
 * The update offer: a coloured heading, the list of updates, the install
 * button, the split "Remind Me Tomorrow" button with its drop-down items,
 * and "Release Notes". PromptUpdate answers as UpdateCheck::PromptAnswer.
 */
class TfmPromptUpdateSnooze : public TfmBaseDlg
{
    Q_OBJECT

public:
    explicit TfmPromptUpdateSnooze(QWidget *parent = nullptr);

    /// Fills the window from `prompt` without showing it.
    void Prepare(const UpdateCheck::UpdatePrompt &prompt);
    /// Shows the window modally, centred on its parent; answers -1 to 3.
    int PromptUpdate(const UpdateCheck::UpdatePrompt &prompt);
    int Answer() const { return m_answer; }

    QLabel *LabelHeading() const { return m_labelHeading; }
    QLabel *LabelBody() const { return m_labelBody; }
    QPushButton *ButtonUpdate() const { return m_buttonUpdate; }
    QToolButton *ButtonSnooze() const { return m_buttonSnooze; }
    QPushButton *ButtonCancel() const { return m_buttonCancel; }
    QPushButton *ButtonReleaseNotes() const { return m_buttonReleaseNotes; }
    QAction *NextWeekItem() const { return m_nextWeek; }
    QAction *DontRemindItem() const { return m_dontRemind; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void answer(int value);

    QLabel *m_labelHeading;
    QLabel *m_labelBody;
    QPushButton *m_buttonUpdate;
    QToolButton *m_buttonSnooze;
    QPushButton *m_buttonCancel;
    QPushButton *m_buttonReleaseNotes;
    QAction *m_nextWeek;
    QAction *m_dontRemind;
    QString m_releaseNotes;
    int m_answer = UpdateCheck::Closed;
    bool m_snoozeAllowed = true;
};
