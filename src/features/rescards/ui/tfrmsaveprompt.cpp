/*
 * Asks in a small modal dialog whether a pending entry is inserted, written over the selected row
 * or left alone. The three buttons go through respond(), which stores the answer and ends the
 * dialog; Ask() then reads it after exec() returns. An adapter object at the end offers the same
 * Ask() through the PendingEntryPrompt interface once InstallPendingEntryPrompt() has run.
 */
#include "features/rescards/ui/tfrmsaveprompt.h"

#include "ui/formbuilder.h"
#include "util/lookupstring.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TfrmSavePrompt::TfrmSavePrompt(QWidget *parent)
    : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("frmSavePrompt"));
    setWindowTitle(QStringLiteral("Save %1"));
    lblMessage = new QLabel(QStringLiteral("%1 has been changed."), this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    btnUpdate = NamedButton(this, "btnUpdate", QStringLiteral("Update"), ButtonKind::Panel);
    btnInsert = NamedButton(this, "btnInsert", QStringLiteral("Insert"), ButtonKind::Panel);
    btnCancel = NamedButton(this, "btnCancel", QStringLiteral("Cancel"), ButtonKind::Panel);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnUpdate);
    buttons->addWidget(btnInsert);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblMessage);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    connect(btnUpdate, &QPushButton::clicked, this,
            [this] { respond(TSavePromptResponse::sprUpdate, QDialog::Accepted); });
    connect(btnInsert, &QPushButton::clicked, this,
            [this] { respond(TSavePromptResponse::sprInsert, QDialog::Accepted); });
    connect(btnCancel, &QPushButton::clicked, this,
            [this] { respond(TSavePromptResponse::sprCancel, QDialog::Rejected); });
}

void TfrmSavePrompt::SetSubject(const QString &subject)
{
    setWindowTitle(LookupString(QStringLiteral("SAVEPROMPT_CAPTION"), QStringLiteral("Save %1?")).arg(subject));
    lblMessage->setText(
        LookupString(QStringLiteral("SAVEPROMPT_MESSAGE"), QStringLiteral("%1 has been changed.")).arg(subject));
}

void TfrmSavePrompt::respond(TSavePromptResponse response, int result)
{
    // Stored before done(), since done() ends the exec() in Ask(), which then reads this value.
    m_saveResponse = response;
    done(result);
}

TSavePromptResponse TfrmSavePrompt::Ask(QWidget *parent, const QString &subject, bool listHasRows)
{
    TfrmSavePrompt prompt(parent);
    prompt.SetSubject(subject);
    prompt.btnUpdate->setEnabled(listHasRows);
    prompt.adjustSize();
    // Subtracting the prompt's own centre gives the top-left corner that centres it. On an
    // available area of 1920 by 1040 at the origin, a 300 by 120 prompt goes to (959 - 149, 519 -
    // 59) = (810, 460). adjustSize() has to come first, because rect() must have its final size.
    if (const QScreen *screen = prompt.screen())
        prompt.move(screen->availableGeometry().center() - prompt.rect().center());
    // Escape and the window's close button end up here as well and count as Cancel.
    if (prompt.exec() != QDialog::Accepted)
        return TSavePromptResponse::sprCancel;
    return prompt.SaveResponse();
}

namespace {

class SavePromptDialogs final : public PendingEntryPrompt
{
public:
    TSavePromptResponse Ask(QWidget *parent, const QString &subject, bool listHasRows) override
    {
        return TfrmSavePrompt::Ask(parent, subject, listHasRows);
    }
};

// A static object, so the pointer handed to SetInstance() stays valid for as long as the prompt is
// installed.
SavePromptDialogs savePromptDialogs;

} // namespace

void InstallPendingEntryPrompt()
{
    PendingEntryPrompt::SetInstance(&savePromptDialogs);
}

void UninstallPendingEntryPrompt()
{
    // Removes the prompt only while it is still the installed one; an instance set later by other
    // code is left in place.
    if (PendingEntryPrompt::Instance() == &savePromptDialogs)
        PendingEntryPrompt::SetInstance(nullptr);
}
