#pragma once

#include "util/useroptions.h"

#include <QDialog>

class QCheckBox;
class QPushButton;

/// The switches of one profile detail report run: which section groups print.
using TDetailSectionSettings = ReportsProfileListsDetailedSettings;

/**
 * "Section Options": the eleven section groups of the profile detail
 * report, offered as the login stored them last (each checked when nothing
 * is stored). OK copies the boxes into the attached settings and stores all
 * eleven for the login; closing the dialog otherwise leaves the settings as
 * LoadRecord read them.
 */
class TfmProfDetailRepOptions : public QDialog
{
    Q_OBJECT

public:
    TfmProfDetailRepOptions(const UserOptions &options, QWidget *parent = nullptr);

    QCheckBox *chkGenInfo = nullptr;
    QCheckBox *chkPass = nullptr;
    QCheckBox *chkPNR = nullptr;
    QCheckBox *chkMarketing = nullptr;
    QCheckBox *chkProfileRemarks = nullptr;
    QCheckBox *chkCards = nullptr;
    QCheckBox *chkActivites = nullptr;
    QCheckBox *chkResCards = nullptr;
    QCheckBox *chkTravelHistory = nullptr;
    QCheckBox *chkMoreFields = nullptr;
    QCheckBox *chkGroups = nullptr;
    QPushButton *btnOK = nullptr;

    /// Attaches `settings`, reads the login's stored choice into them and shows it in the boxes.
    void LoadRecord(TDetailSectionSettings &settings);
    void btnOKClick();

private:
    /// Each box with the switch it shows.
    QList<std::pair<QCheckBox *, bool TDetailSectionSettings::*>> boxes() const;

    UserOptions m_options;
    TDetailSectionSettings *m_settings = nullptr;
};
