/*
 * Builds a warning dialog from a picture kind, a text and an optional check box caption, and
 * reports afterwards whether the user asked not to be prompted again. The constructor does all the
 * setup; DontPromptChosen is meaningful once the dialog has been closed, since it depends on the
 * dialog's result.
 */
#include "shell/tfmwarnprompt.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TfmWarnPrompt::TfmWarnPrompt(Picture picture, const QString &text, const QString &dontPromptCaption, QWidget *parent)
    : QDialog(parent)
    , m_picture(picture)
    , m_image(new QLabel(this))
    , m_message(new QLabel(text, this))
    , m_dontPrompt(new QCheckBox(dontPromptCaption, this))
    , m_ok(new QPushButton(QCoreApplication::translate("TfmWarnPrompt", "OK"), this))
{
    setObjectName(QStringLiteral("TfmWarnPrompt"));
    setWindowTitle(QCoreApplication::translate("TfmWarnPrompt", "Warning"));
    m_image->setObjectName(picture == Picture::SyncIn    ? QStringLiteral("imgSyncIn")
                           : picture == Picture::SyncOut ? QStringLiteral("imgSyncOut")
                                                         : QStringLiteral("imgBackup"));
    const QStyle::StandardPixmap icon = picture == Picture::SyncIn    ? QStyle::SP_ArrowDown
                                        : picture == Picture::SyncOut ? QStyle::SP_ArrowUp
                                                                      : QStyle::SP_MessageBoxWarning;
    m_image->setPixmap(style()->standardIcon(icon).pixmap(48, 48));
    m_message->setObjectName(QStringLiteral("lbMessage"));
    m_message->setWordWrap(true);
    m_dontPrompt->setObjectName(QStringLiteral("chDontPrompt"));
    // The box is created even without a caption, so chDontPrompt() never returns null; it is
    // merely hidden.
    m_dontPrompt->setVisible(!dontPromptCaption.isEmpty());
    m_ok->setObjectName(QStringLiteral("btnOk"));
    m_ok->setDefault(true);

    auto *body = new QHBoxLayout;
    body->addWidget(m_image, 0, Qt::AlignTop);
    body->addWidget(m_message, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_dontPrompt);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(buttons);
    // The width is set because the message wraps; the height comes from the size hint.
    resize(460, sizeHint().height());

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
}

bool TfmWarnPrompt::DontPromptChosen() const
{
    // isHidden() reflects only the explicit hiding in the constructor. isVisible() would be false
    // for every child once the dialog has closed, and the choice would be lost.
    return result() == QDialog::Accepted && !m_dontPrompt->isHidden() && m_dontPrompt->isChecked();
}
