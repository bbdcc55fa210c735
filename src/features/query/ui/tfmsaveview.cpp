/*
 * Builds a small modal form that asks for a level and a name, and closes with OK only when both
 * are filled in. The constructor leaves the level list empty, so SetupFull or SetupPersonal has to
 * run before the dialog is shown. After it is accepted, the caller reads the choice through
 * IsGlobalChosen and ViewName.
 */
#include "features/query/ui/tfmsaveview.h"

#include "ui/messagepresenter.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The level texts come from one function each, so the text put into the list and the text compared
// later are the same translation.
QString personalLevelText()
{
    return TfmSaveView::tr("Personal");
}

QString globalLevelText()
{
    return TfmSaveView::tr("Global");
}

} // namespace

TfmSaveView::TfmSaveView(QWidget *parent) : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmSaveView"));
    setWindowTitle(tr("Save View As"));
    cbLevel = new QComboBox(this);
    cbLevel->setObjectName(QStringLiteral("cbLevel"));
    edViewName = new QLineEdit(this);
    edViewName->setObjectName(QStringLiteral("edViewName"));
    // Typing and pasting stop at 40 characters, so btnOkClick needs no length check.
    edViewName->setMaxLength(40);
    btnOk = new QPushButton(tr("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *fields = new QFormLayout;
    fields->addRow(tr("Level"), cbLevel);
    fields->addRow(tr("Name"), edViewName);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    // OK goes through the checks in btnOkClick instead of straight to accept; Cancel skips them.
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmSaveView::SetupFull()
{
    // Clearing first lets either setup run again without doubling the entries.
    cbLevel->clear();
    cbLevel->addItems({personalLevelText(), globalLevelText()});
    cbLevel->setCurrentIndex(0);
}

void TfmSaveView::SetupPersonal()
{
    cbLevel->clear();
    cbLevel->addItem(personalLevelText());
    cbLevel->setCurrentIndex(0);
}

bool TfmSaveView::IsGlobalChosen() const
{
    // Compares the shown text, not the index; after SetupPersonal the list has no global entry, so
    // this is false.
    return cbLevel->currentText() == globalLevelText();
}

QString TfmSaveView::ViewName() const
{
    // Returned as typed: the blank check trims only a copy, so a name with outer spaces keeps
    // them.
    return edViewName->text();
}

void TfmSaveView::btnOkClick()
{
    // The index is -1 while the list is empty, that is, when no setup has run.
    if (cbLevel->currentIndex() < 0) {
        MessagePresenter::instance().showError(this, tr("Please select an option for Level."));
        cbLevel->setFocus();
        return;
    }
    if (edViewName->text().trimmed().isEmpty()) {
        MessagePresenter::instance().showError(this, tr("Name cannot be blank."));
        edViewName->setFocus();
        return;
    }
    accept();
}
