#pragma once

#include "features/activities/ui/tfmbaseactivitydsp.h"

class QCheckBox;
class QComboBox;

/**
 * The record window of a note: a dated, timed remark about a client, with
 * a subject from the agency's note subjects and a private mark. A new note
 * starts today at the listed time closest to now.
 */
class TfmNoteDSP : public TfmBaseActivityDSP
{
    Q_OBJECT

public:
    TfmNoteDSP(ActivityFormContext context, QMdiArea *mdiArea, QMenu *windowsMenu, QWidget *parent = nullptr);
    ~TfmNoteDSP() override;

    QComboBox *cbTime = nullptr;
    QComboBox *cbSubject = nullptr;
    QCheckBox *ckPrivate = nullptr;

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
    void loadSubjects();
};
