#pragma once

#include "features/pnrbuilder/client/fieldcatalogues.h"
#include "ui/tfmksbase.h"

#include <QList>

#include <optional>

class DataSet;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class RuleTextKeys;
class TdmPNRRulesClient;
struct PNRSettings;

/**
 * "PNR Rule Details": one PNR rule of one system. The owner's rules module
 * answers whether the group already has a rule; every field group other
 * than the six free ones holds one rule per system, so a second one is
 * refused with "<group> Rule already exist. Use modify rule." and the
 * dialog ends without a change. On a synchronised copy everything is
 * read-only and Ok changes nothing.
 */
class TfmPNRRuleDetails : public TfmKSBase
{
    Q_OBJECT

public:
    static constexpr int SpecialKeyButtons = 10;

    /// `catalogue` names the system shown; `settings` is that system's entry settings row, when there is one.
    TfmPNRRuleDetails(TdmPNRRulesClient &rules, const FieldCatalogueContext &catalogue,
                      const std::optional<PNRSettings> &settings, bool syncCopy, QWidget *parent = nullptr);
    ~TfmPNRRuleDetails() override;

    void SetIsNew(bool isNew) { m_isNew = isNew; }
    bool IsNew() const { return m_isNew; }

    /// Fills the dialog from the current row of the rules dataset.
    void ReadRow(const DataSet &rows);
    /// Writes the dialog into the current row (in edit or insert state) for the stored system `storedCrs`.
    void WriteRow(DataSet &rows, const QString &storedCrs) const;

    /// Whether the rule may be saved as it stands (see the class comment); shows the duplicate error.
    bool RuleIsValid();
    /// Ok: ends with OK when valid, else as cancelled.
    void btnOkClick();
    /// Inserts the selected catalogue entry as a merge field at the caret of the rule text.
    void InsertSelectedField();

    QLineEdit *edGDS() const { return m_gds; }
    QLineEdit *edDescription() const { return m_description; }
    QComboBox *cbFieldGroups() const { return m_group; }
    QCheckBox *chAlwaysMove() const { return m_alwaysMove; }
    QCheckBox *chDisplayOnScreen() const { return m_display; }
    QCheckBox *chNoTranslateEmail() const { return m_noTranslate; }
    QListWidget *lbAvailFields() const { return m_fields; }
    QPushButton *btnInsert() const { return m_insert; }
    QPlainTextEdit *mmRule() const { return m_rule; }
    const QList<QPushButton *> &SpecialKeys() const { return m_keys; }
    QPushButton *btnOk() const { return m_ok; }
    QPushButton *btnCancel() const { return m_cancel; }

private:
    void buildForm();
    void showCrsSetting(const std::optional<PNRSettings> &settings);
    void applySyncCopy();
    void groupChosen();
    void updateAvailFields();
    void alwaysMoveToggled();
    void insertAtCaret(const QString &text);

    TdmPNRRulesClient &m_rules;
    FieldCatalogueContext m_catalogue;
    bool m_syncCopy = false;
    bool m_isNew = false;
    QLineEdit *m_gds = nullptr;
    QLineEdit *m_description = nullptr;
    QComboBox *m_group = nullptr;
    QCheckBox *m_alwaysMove = nullptr;
    QCheckBox *m_display = nullptr;
    QCheckBox *m_noTranslate = nullptr;
    QListWidget *m_fields = nullptr;
    QPushButton *m_insert = nullptr;
    QPlainTextEdit *m_rule = nullptr;
    RuleTextKeys *m_ruleKeys = nullptr;
    QList<QPushButton *> m_keys;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
