#pragma once

#include "features/activities/ui/tfmbaseactivitydsp.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

/**
 * The record window of a mailer: something sent to a client, with its
 * mailer type, an identifier, a link to its details ("Go" opens it with the
 * desktop) and the day a response came back. A response is stored as a bare
 * day with the login that recorded it; without a checked response date
 * neither is kept.
 */
class TfmMailerDSP : public TfmBaseActivityDSP
{
    Q_OBJECT

public:
    TfmMailerDSP(ActivityFormContext context, QMdiArea *mdiArea, QMenu *windowsMenu, QWidget *parent = nullptr);
    ~TfmMailerDSP() override;

    /// Opens "Link to Details" with the desktop's handler; nothing when it is empty.
    void GoToLink();

    QComboBox *cbTime = nullptr;
    QComboBox *cbSubject = nullptr;
    QComboBox *cbMailerType = nullptr;
    QLineEdit *edMailerID = nullptr;
    QLineEdit *edLinkDetails = nullptr;
    QPushButton *btnGo = nullptr;
    QCheckBox *ckResponseDate = nullptr;
    TVlDateEdit *edResponseDate = nullptr;

protected:
    void FormCreate() override;
    void ClearForm() override;
    void SetColors(const QColor &color) override;
    void SetControlsEnabled(bool enabled) override;
    bool ProcessMandatoryFields() override;
    void DoAssignControlValues() override;
    int GetDefaultMenuItemIconIndex() override { return 51; }
    void DoAssignFieldValues() override;
    QTime ActivityTimeOfDay() const override;

private:
    void loadLists();
    void responseClicked();
};
