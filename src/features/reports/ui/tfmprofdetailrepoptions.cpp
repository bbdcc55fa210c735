/*
 * Shows one check box per section group and moves its state to and from a settings record. boxes()
 * pairs each check box with its settings member, and both LoadRecord and btnOKClick loop over
 * those pairs. LoadRecord has to come before the dialog is shown, as it fills the boxes and
 * remembers which record OK writes to.
 */
#include "features/reports/ui/tfmprofdetailrepoptions.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

TfmProfDetailRepOptions::TfmProfDetailRepOptions(const UserOptions &options, QWidget *parent)
    : QDialog(parent), m_options(options)
{
    setObjectName(QStringLiteral("fmProfDetailRepOptions"));
    setWindowTitle(tr("Section Options"));
    auto *sections = new QGroupBox(tr("Sections to Print"), this);
    sections->setObjectName(QStringLiteral("gbSections"));
    auto *sectionRows = new QVBoxLayout(sections);
    // Creates a box, names it and adds it to the layout, so the order of the calls below is the
    // order on screen.
    const auto box = [&](const char *name, const QString &caption) {
        auto *check = new QCheckBox(caption, sections);
        check->setObjectName(QLatin1String(name));
        sectionRows->addWidget(check);
        return check;
    };
    chkGenInfo = box("chkGenInfo", tr("General Information"));
    chkPass = box("chkPass", tr("Traveler Information"));
    chkPNR = box("chkPNR", tr("PNR Entries"));
    chkMarketing = box("chkMarketing", tr("Marketing Information"));
    chkProfileRemarks = box("chkProfileRemarks", tr("Profile Remarks"));
    chkCards = box("chkCards", tr("Cards"));
    chkActivites = box("chkActivites", tr("Activities"));
    chkResCards = box("chkResCards", tr("Res Cards"));
    chkTravelHistory = box("chkTravelHistory", tr("Travel History"));
    chkMoreFields = box("chkMoreFields", tr("More Fields"));
    chkGroups = box("chkGroups", tr("Groups"));

    auto *buttons = new QDialogButtonBox(this);
    btnOK = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sections);
    layout->addWidget(buttons);

    // The settings are written before accept() ends the dialog, so a caller that sees it accepted
    // already finds the new choice in them.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        btnOKClick();
        accept();
    });
}

// A section group missing from this list would be neither shown as stored nor saved, even if its
// check box exists.
QList<std::pair<QCheckBox *, bool TDetailSectionSettings::*>> TfmProfDetailRepOptions::boxes() const
{
    return {{chkGenInfo, &TDetailSectionSettings::PrintGeneralInfo},
            {chkPass, &TDetailSectionSettings::PrintPassengerInfo},
            {chkPNR, &TDetailSectionSettings::PrintPNR},
            {chkMarketing, &TDetailSectionSettings::PrintMarketing},
            {chkProfileRemarks, &TDetailSectionSettings::PrintProfileRemarks},
            {chkCards, &TDetailSectionSettings::PrintCards},
            {chkActivites, &TDetailSectionSettings::PrintActivites},
            {chkResCards, &TDetailSectionSettings::PrintResCards},
            {chkTravelHistory, &TDetailSectionSettings::PrintTravelHistory},
            {chkMoreFields, &TDetailSectionSettings::PrintMoreFields},
            {chkGroups, &TDetailSectionSettings::PrintGroups}};
}

void TfmProfDetailRepOptions::LoadRecord(TDetailSectionSettings &settings)
{
    // Only the address is kept, so the record must live until the dialog is done with it.
    m_settings = &settings;
    // Overwrites the caller's values with the stored ones, and must come before the loop, which
    // shows what the record then holds.
    m_options.ReadReportsProfileListsDetailedSettings(settings);
    for (const auto &[check, member] : boxes())
        check->setChecked(settings.*member);
}

void TfmProfDetailRepOptions::btnOKClick()
{
    // Without an attached record there is nothing to copy or store, yet the dialog still closes as
    // accepted.
    if (!m_settings)
        return;
    for (const auto &[check, member] : boxes())
        m_settings->*member = check->isChecked();
    // Stores the record as a whole, so it waits until the loop has copied every box.
    m_options.WriteReportsProfileListsDetailedSettings(*m_settings);
}
