#pragma once

#include <QGroupBox>
#include <QList>

class QRadioButton;
struct TVelorXMLImpParams;
struct TXmlImportSettings;

/**
 * The import form's rule: insert all or match and update, the match key,
 * what a match and a miss do, and how the document's branch is found.
 * Checking "Insert all as new record" disables the match and update
 * choices; "Match and update" enables them again.
 */
class ImportRuleGroup : public QGroupBox
{
    Q_OBJECT

public:
    explicit ImportRuleGroup(QWidget *parent = nullptr);

    /// The rule of the two import types: match and update without updating the general information, the branch
    /// found by its id (travel history) or its number (mailer).
    void SetForImportType(bool travelHistory);
    /// Copies the choices into `params`.
    void Read(TVelorXMLImpParams &params) const;
    /// Checks the choices a settings file holds.
    void Apply(const TXmlImportSettings &settings);

    QWidget *BranchMatch() const;
    QWidget *MatchFound() const;

private:
    void matchRuleToggled();

    QRadioButton *m_insertAll = nullptr;
    QRadioButton *m_matchUpdate = nullptr;
    QGroupBox *m_matchUsing = nullptr;
    QList<QRadioButton *> m_matchRadios;
    QGroupBox *m_updateRule = nullptr;
    QGroupBox *m_matchFound = nullptr;
    QRadioButton *m_updateGen = nullptr;
    QRadioButton *m_doNotUpdateGen = nullptr;
    QGroupBox *m_matchNotFound = nullptr;
    QRadioButton *m_addProfile = nullptr;
    QRadioButton *m_skipProfile = nullptr;
    QGroupBox *m_branchMatch = nullptr;
    QList<QRadioButton *> m_branchMatchRadios;
};
