/*
 * Offers two report choices and keeps at most one of them checked through its own toggle handler.
 * The owner enables or disables the radio buttons before showing the dialog, showEvent picks the
 * starting choice from that, and after OK the owner reads which button is checked.
 */
#include "features/reports/ui/tfmselectprofrep.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfmSelectProfRep::TfmSelectProfRep(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmSelectProfRep"));
    setWindowTitle(tr("Select Profile Report"));
    auto *reports = new QGroupBox(tr("Reports"), this);
    reports->setObjectName(QStringLiteral("gbReports"));
    rbClientSurvey = new QRadioButton(tr("Client Survey"), reports);
    rbClientSurvey->setObjectName(QStringLiteral("rbClientSurvey"));
    rbDetailedProfile = new QRadioButton(tr("Detailed Profile"), reports);
    rbDetailedProfile->setObjectName(QStringLiteral("rbDetailedProfile"));
    // Neither is chosen until the dialog shows what the login may run.
    auto *choice = new QButtonGroup(this);
    // An exclusive group would not let its checked button be cleared, so the state with neither
    // chosen needs this; the handler below keeps the two apart instead.
    choice->setExclusive(false);
    choice->addButton(rbClientSurvey);
    choice->addButton(rbDetailedProfile);
    connect(choice, &QButtonGroup::buttonToggled, this, [this](QAbstractButton *button, bool on) {
        // Clearing the other button raises this signal again with on false, and the return here
        // ends that second call.
        if (!on)
            return;
        QRadioButton *other = button == rbClientSurvey ? rbDetailedProfile : rbClientSurvey;
        other->setChecked(false);
    });
    auto *reportRows = new QVBoxLayout(reports);
    reportRows->addWidget(rbClientSurvey);
    reportRows->addWidget(rbDetailedProfile);

    auto *buttons = new QDialogButtonBox(this);
    btnOk = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(reports);
    layout->addWidget(buttons);
}

void TfmSelectProfRep::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The survey goes first because the next line reads its result: with both enabled, the survey
    // ends checked and the profile unchecked. Every show repeats this and replaces an earlier
    // choice.
    rbClientSurvey->setChecked(rbClientSurvey->isEnabled());
    rbDetailedProfile->setChecked(rbDetailedProfile->isEnabled() && !rbClientSurvey->isChecked());
}
