#pragma once

#include "ui/tfmksbase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TKSEnvironment;
class TMereEmailParams;
enum class TManager;

/**
 * The options of a merge to e-mail from a manager's results: all or only the
 * selected results, the BCC way of sending, where the addresses are looked
 * for, and, for all results, the order. It shows the login's saved options
 * and saves them again on OK; the caller reads the chosen results from the
 * radio buttons afterwards.
 */
class TfmMergeEmailParam : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmMergeEmailParam(TKSEnvironment *environment, QWidget *parent = nullptr);

    TManager Manager() const { return m_manager; }
    /// Names the manager in the two result choices (profile, activity and res card managers).
    void SetManager(TManager manager);
    /// The options as the controls hold them.
    TMereEmailParams Params() const;

    QRadioButton *rbCurrentView = nullptr;
    QRadioButton *rbSelected = nullptr;
    QLabel *lSelectedRows = nullptr;
    QCheckBox *chUseBCC = nullptr;
    QComboBox *cbEmailOpt = nullptr;
    QCheckBox *chMarkPermitOnly = nullptr;
    QCheckBox *cbOnlyPrimaryEmail = nullptr;
    QLabel *lSortBy = nullptr;
    QComboBox *cbSortBy = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showParams(const TMereEmailParams &params);
    void showSortBy();
    void okClicked();

    TKSEnvironment *m_environment = nullptr;
    TManager m_manager;
};
