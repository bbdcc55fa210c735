/*
 * Shows an update prompt with a heading, a body and buttons, and returns the user's choice as a
 * number. PromptUpdate fills the widgets through Prepare, runs the dialog modally and returns
 * m_answer. The answering buttons, the menu entries and, where snoozing is allowed, the Esc key go
 * through answer, which stores the choice before closing; a close by another route leaves the
 * value that Prepare set.
 */
#include "shell/tfmpromptupdatesnooze.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace UpdateCheck;

TfmPromptUpdateSnooze::TfmPromptUpdateSnooze(QWidget *parent)
    : TfmBaseDlg(parent, true)
    , m_labelHeading(new QLabel(this))
    , m_labelBody(new QLabel(this))
    , m_buttonUpdate(new QPushButton(this))
    , m_buttonSnooze(new QToolButton(this))
    , m_buttonCancel(new QPushButton(tr("Cancel"), this))
    , m_buttonReleaseNotes(new QPushButton(tr("Release Notes"), this))
{
    setObjectName(QStringLiteral("TfmPromptUpdateSnooze"));
    m_labelHeading->setObjectName(QStringLiteral("LabelHeading"));
    m_labelBody->setObjectName(QStringLiteral("LabelBody"));
    m_buttonUpdate->setObjectName(QStringLiteral("ButtonUpdate"));
    m_buttonSnooze->setObjectName(QStringLiteral("ButtonSnooze"));
    m_buttonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    m_buttonReleaseNotes->setObjectName(QStringLiteral("ButtonReleaseNotes"));

    QFont headingFont = m_labelHeading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    m_labelHeading->setFont(headingFont);
    // Needed for the coloured bar: without it the label would not paint the Window colour that
    // Prepare sets.
    m_labelHeading->setAutoFillBackground(true);
    m_labelHeading->setMargin(8);
    m_labelBody->setWordWrap(true);
    m_labelBody->setMinimumWidth(420);
    m_labelBody->setMargin(8);

    m_buttonUpdate->setDefault(true);
    m_buttonSnooze->setText(tr("Remind Me Tomorrow"));
    // Splits the button: a click on its main part answers RemindTomorrow, while the arrow opens
    // the menu with the other choices.
    m_buttonSnooze->setPopupMode(QToolButton::MenuButtonPopup);
    m_buttonSnooze->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *menu = new QMenu(m_buttonSnooze);
    m_nextWeek = menu->addAction(tr("Remind Me Next Week"));
    m_dontRemind = menu->addAction(tr("Don't Remind Me Again"));
    m_buttonSnooze->setMenu(menu);
    m_buttonCancel->setVisible(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_buttonReleaseNotes);
    buttons->addStretch(1);
    buttons->addWidget(m_buttonUpdate);
    buttons->addSpacing(20);
    buttons->addWidget(m_buttonSnooze);
    buttons->addWidget(m_buttonCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_labelHeading);
    layout->addWidget(m_labelBody, 1);
    layout->addLayout(buttons);

    connect(m_buttonUpdate, &QPushButton::clicked, this, [this] { answer(Install); });
    connect(m_buttonSnooze, &QToolButton::clicked, this, [this] { answer(RemindTomorrow); });
    connect(m_nextWeek, &QAction::triggered, this, [this] { answer(RemindNextWeek); });
    connect(m_dontRemind, &QAction::triggered, this, [this] { answer(DontRemindAgain); });
    connect(m_buttonCancel, &QPushButton::clicked, this, [this] { answer(Closed); });
    // This button gives no answer, so the dialog stays open. The address is read at the click, so
    // it is that of the latest Prepare.
    connect(m_buttonReleaseNotes, &QPushButton::clicked, this,
            [this] { QDesktopServices::openUrl(QUrl(m_releaseNotes)); });
}

void TfmPromptUpdateSnooze::Prepare(const UpdatePrompt &prompt)
{
    setWindowTitle(prompt.heading);
    m_labelHeading->setText(u' ' + prompt.heading + u' ');
    QPalette palette = m_labelHeading->palette();
    palette.setColor(QPalette::Window, prompt.headingColour);
    palette.setColor(QPalette::WindowText, Qt::white);
    m_labelHeading->setPalette(palette);
    QString body = prompt.body;
    m_labelBody->setText(body.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_buttonUpdate->setText(prompt.buttonCaption);
    // Kept for keyPressEvent. Either the snooze or the Cancel button is shown, so a prompt that
    // cannot be snoozed still has a button to leave by.
    m_snoozeAllowed = prompt.snoozeAllowed;
    m_buttonSnooze->setVisible(prompt.snoozeAllowed);
    m_buttonCancel->setVisible(!prompt.snoozeAllowed);
    m_dontRemind->setVisible(prompt.showOptOut);
    m_releaseNotes = prompt.releaseNotesAddress;
    m_buttonReleaseNotes->setVisible(!m_releaseNotes.isEmpty());
    // Clears the answer of an earlier prompt, so that closing the window returns Closed.
    m_answer = Closed;
}

int TfmPromptUpdateSnooze::PromptUpdate(const UpdatePrompt &prompt)
{
    Prepare(prompt);
    // Sized after the texts are set and before the move, which depends on the size. With the
    // parent window centred at (500, 400) and a dialog of 420 by 200, rect().center() is (209, 99)
    // and the dialog goes to (291, 301).
    adjustSize();
    if (parentWidget())
        move(parentWidget()->window()->geometry().center() - rect().center());
    exec();
    return m_answer;
}

void TfmPromptUpdateSnooze::answer(int value)
{
    m_answer = value;
    // Both branches end exec, and PromptUpdate reads m_answer, not the dialog result. The
    // qualified call runs QDialog's own reject, bypassing any override.
    if (value == Install)
        accept();
    else
        QDialog::reject();
}

void TfmPromptUpdateSnooze::keyPressEvent(QKeyEvent *event)
{
    // Esc answers as the snooze button does; closing the window answers -1.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && m_snoozeAllowed) {
        answer(RemindTomorrow);
        return;
    }
    TfmBaseDlg::keyPressEvent(event);
}
