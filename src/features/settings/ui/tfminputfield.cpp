/*
 * Edits one text value and passes it to a writer callback supplied by the caller. OK runs the
 * checks in bOKClick on the result of Value(), and the writer receives that same normalised text.
 * The capitals rule and the duplicate check are optional and are set after construction, before
 * the dialog is run.
 */
#include "features/settings/ui/tfminputfield.h"

#include "ui/messagepresenter.h"
#include "util/smartcap.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfmInputField::TfmInputField(bool isNew, const QString &prompt, const QString &value, int maxLength, Writer writer,
                             QWidget *parent)
    : TfmKSBase(parent, true)
    , m_writer(std::move(writer))
{
    setObjectName(QStringLiteral("fmInputField"));
    setWindowTitle(isNew ? QStringLiteral("Add") : QStringLiteral("Modify"));
    lPrompt = new QLabel(prompt, this);
    lPrompt->setObjectName(QStringLiteral("lPrompt"));
    edField = new QLineEdit(value, this);
    edField->setObjectName(QStringLiteral("edField"));
    // Zero or a negative length leaves the edit's own default limit in force.
    if (maxLength > 0)
        edField->setMaxLength(maxLength);
    lPrompt->setBuddy(edField);
    bOK = new QPushButton(QStringLiteral("OK"), this);
    bOK->setObjectName(QStringLiteral("bOK"));
    bOK->setDefault(true);
    bCancel = new QPushButton(QStringLiteral("Cancel"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bOK);
    buttons->addWidget(bCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lPrompt);
    layout->addWidget(edField);
    layout->addLayout(buttons);
    resize(340, sizeHint().height());

    // The starting value was set before this connection exists, so it does not enable OK.
    // textChanged also reports text set by code, unlike textEdited.
    bOK->setEnabled(false);
    connect(edField, &QLineEdit::textChanged, bOK, [this] { bOK->setEnabled(true); });
    connect(bOK, &QPushButton::clicked, this, &TfmInputField::bOKClick);
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString TfmInputField::Value() const
{
    const QString value = edField->text().trimmed();
    return m_forceUpperCase ? value.toUpper() : value;
}

void TfmInputField::SetForceUpperCase(bool force)
{
    m_forceUpperCase = force;
    if (!force)
        return;
    // Text already in the edit is left as it is until the user types; Value() capitalises it in
    // any case. Switching the rule off leaves the connection in place, and the flag test makes it
    // do nothing.
    connect(edField, &QLineEdit::textEdited, edField, [this](const QString &text) {
        if (!m_forceUpperCase || text == text.toUpper())
            return;
        const int cursor = edField->cursorPosition();
        edField->setText(text.toUpper());
        edField->setCursorPosition(cursor);
    });
}

void TfmInputField::bOKClick()
{
    const QString value = Value();
    if (value.isEmpty()) {
        MessagePresenter::instance().showError(this, SmartCapEdit::CapitalizeWords(lPrompt->text()) + QStringLiteral(" cannot be blank."));
        edField->setFocus();
        return;
    }
    // Without a duplicate check set, repeated values are accepted. The check sees the trimmed and,
    // if forced, capitalised text.
    if (m_duplicate && m_duplicate(value)) {
        MessagePresenter::instance().showError(this, SmartCapEdit::CapitalizeWords(value) + QStringLiteral(" already exists."));
        edField->setFocus();
        return;
    }
    // The writer must be callable, as an empty std::function throws here. The dialog is accepted
    // after the writer has returned.
    m_writer(value);
    accept();
}
