#pragma once

#include "features/profiles/client/tdmprofiledupecheckclient.h"
#include "ui/tfmksbase.h"

#include <QList>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class TKSEnvironment;
class TLoginSecurity;

/**
 * "Merge Profiles": before duplicates are merged into their master, which
 * kinds of their data move along and whether the duplicate is deleted or set
 * inactive afterwards. The boxes depend on the master types being merged; a
 * box offered by several types is shown once. The choices are kept as the
 * user's defaults for the next merge.
 */
class TfmMergeProfile final : public TfmKSBase
{
    Q_OBJECT

public:
    /**
     * `environment` keeps the user's defaults (nullptr: none are read or kept);
     * `login` may be nullptr; `syncGuidNo` above 0 marks a sync-activated database.
     */
    TfmMergeProfile(TKSEnvironment *environment, const TLoginSecurity *login, qint64 syncGuidNo,
                    QWidget *parent = nullptr);

    /// Keeps `mergeSection` (not owned) and the master types served, in the order I, A, V, O ("C" counts as "I").
    void LoadOptions(const QString &profileTypes, TMergeSection *mergeSection);
    QString MasterProfileTypes() const { return m_masterProfileTypes; }

    /// Fills the record (forced flags, stored choices, overrides) and builds the boxes; runs on each show.
    void FormShow();
    /// Writes the boxes back into the record, keeps the choices as defaults and closes with OK.
    void btnOKClick();

    /// The created box named `name`, or nullptr.
    QCheckBox *SectionBox(const QString &name) const;
    /// The created boxes in their order.
    QList<QCheckBox *> SectionBoxes() const { return m_boxes; }
    /// One entry per created box with the types offering it.
    const QList<TChkProfiles> &ChkProfiles() const { return m_chkProfiles; }

    QGroupBox *rgDelete = nullptr;
    QRadioButton *rbDelete = nullptr;
    QRadioButton *rbInactive = nullptr;
    QGroupBox *grpOptions = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildSection(QChar typeCode);
    void AddSectionCheckBox(QChar typeCode, const QString &name, bool enabled, bool checked, const QString &caption);
    void SetAfterMerge(int index);
    void LoadMergeOptions();
    void SaveMergeOptions();
    void AdjustSectionCaptions();
    void readBack(QChar typeCode);
    int deleteIndex() const;

    TKSEnvironment *m_environment = nullptr;
    const TLoginSecurity *m_login = nullptr;
    qint64 m_syncGuidNo = 0;
    TMergeSection *m_mergeSection = nullptr;
    QString m_masterProfileTypes;
    QList<TChkProfiles> m_chkProfiles;
    QList<QCheckBox *> m_boxes;
    QButtonGroup *m_deleteItems = nullptr;
};
