#include "features/profiles/ui/tfmconfirmationmsg.h"

#include "features/profiles/client/confirmationprompt.h"
#include "util/lookupstring.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString confirmationText(const char *key, const char *text)
{
    return LookupString(QString::fromLatin1(key), QString::fromLatin1(text));
}

class DialogConfirmationPrompt final : public ConfirmationPrompt
{
public:
    Answer Confirm(QWidget *parent, const QString &message) override
    {
        TfmConfirmationMsg confirm(parent);
        confirm.lbMsg->setText(message);
        const bool yes = confirm.exec() == QDialog::Accepted;
        return {yes, confirm.chPrompt->isChecked()};
    }
};

DialogConfirmationPrompt &confirmationPrompt()
{
    static DialogConfirmationPrompt prompt;
    return prompt;
}

} // namespace

TfmConfirmationMsg::TfmConfirmationMsg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fmConfirmationMsg"));
    setWindowTitle(confirmationText("CONFIRMATION", "Confirmation"));
    lbMsg = new QLabel(this);
    lbMsg->setObjectName(QStringLiteral("lbMsg"));
    lbMsg->setWordWrap(true);
    lbMsg->setAlignment(Qt::AlignCenter);
    chPrompt = new QCheckBox(confirmationText("DONOTPROMPTMEAGAIN", "Do not prompt me again"), this);
    chPrompt->setObjectName(QStringLiteral("chPrompt"));
    btnYes = new QPushButton(confirmationText("YES", "Yes"), this);
    btnYes->setObjectName(QStringLiteral("btnYes"));
    btnYes->setDefault(true);
    btnNo = new QPushButton(confirmationText("NO", "No"), this);
    btnNo->setObjectName(QStringLiteral("btnNo"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnYes);
    buttons->addWidget(btnNo);
    buttons->addStretch();
    auto *column = new QVBoxLayout(this);
    column->addWidget(lbMsg, 1);
    column->addWidget(chPrompt);
    column->addLayout(buttons);
    connect(btnYes, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnNo, &QPushButton::clicked, this, &QDialog::reject);
    resize(420, 160);
}

void RegisterConfirmationPrompt()
{
    ConfirmationPrompt::SetInstance(&confirmationPrompt());
}

void UnregisterConfirmationPrompt()
{
    if (ConfirmationPrompt::Instance() == &confirmationPrompt())
        ConfirmationPrompt::SetInstance(nullptr);
}
