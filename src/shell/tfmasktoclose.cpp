#include "shell/tfmasktoclose.h"

#include "data/debuglog.h"
#include "platform/exception.h"
#include "ui/kspenviron.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TfmAskToClose::TfmAskToClose(QWidget *parent)
    : TfmKSBase(parent, true)
    , m_lbMsg(new QLabel(this))
    , m_chPrompt(new QCheckBox(tr("Do not prompt me again"), this))
    , m_btnOk(new QPushButton(tr("Ok"), this))
    , m_btnCancel(new QPushButton(tr("Cancel"), this))
{
    setObjectName(QStringLiteral("TfmAskToClose"));
    const QString product = QStringLiteral("Kestrovane");
    setWindowTitle(tr("Closing %...").replace(u'%', product));
    m_lbMsg->setObjectName(QStringLiteral("lbMsg"));
    m_lbMsg->setText(tr("Close %?").replace(u'%', product));
    m_lbMsg->setAlignment(Qt::AlignCenter);
    m_chPrompt->setObjectName(QStringLiteral("chPrompt"));
    m_btnOk->setObjectName(QStringLiteral("btnOk"));
    m_btnOk->setDefault(true);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    const QIcon icon = QApplication::windowIcon().isNull()
                           ? style()->standardIcon(QStyle::SP_MessageBoxQuestion)
                           : QApplication::windowIcon();
    image->setPixmap(icon.pixmap(32, 32));

    auto *message = new QHBoxLayout;
    message->addWidget(image);
    message->addWidget(m_lbMsg, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnOk);
    buttons->addWidget(m_btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(message);
    layout->addWidget(m_chPrompt);
    layout->addLayout(buttons);

    connect(m_btnOk, &QPushButton::clicked, this, &TfmAskToClose::btnOkClick);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmAskToClose::btnOkClick()
{
    if (TKSEnvironment *environment = KSPEnviron()) {
        try {
            environment->WorkstationLoadFromReg();
            environment->AskBeforeClose = !m_chPrompt->isChecked();
            environment->WorkstationSaveToReg();
        } catch (const Exception &error) {
            // Closing goes on; the setting is only not kept.
            DebugLog().Add(QStringLiteral("Close prompt: ") + error.message());
        }
    }
    accept();
}

bool TfmAskToClose::Ask(QWidget *parent)
{
    TfmAskToClose prompt(parent);
    return prompt.exec() == QDialog::Accepted;
}
