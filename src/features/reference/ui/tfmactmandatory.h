#pragma once

#include "features/reference/client/manditoryfields.h"
#include "ui/tfmksbase.h"

class QComboBox;
class QGroupBox;
class QPushButton;
class TdmActivityMandatoryClient;

/**
 * "Required Reminder Fields", "Required Note Fields" or "Required Mailer
 * Fields": which fields of one activity kind must be filled (Required) or
 * are asked about (Optional). The mailer type is kept as the reminder type
 * of the mailer rules; the alarm rule is written back as it was. On a
 * synchronised copy the rules are only shown.
 */
class TfmActMandatory : public TfmKSBase
{
    Q_OBJECT

public:
    struct Sources
    {
        TdmActivityMandatoryClient *rules = nullptr;
        bool syncCopy = false;
    };

    explicit TfmActMandatory(const Sources &sources, QWidget *parent = nullptr);
    ~TfmActMandatory() override;

    /// Captions the form for `kind`, adds its rows and reads its rules; a kind out of the three raises
    /// "Unknown TManActType".
    void SetManActType(TManActType kind);
    TManActType ManActType() const { return FManActType; }

    /// The rule list of row `key` ("Subject", "Remarks", "ReminderType", "MailerType"); nullptr when not shown.
    QComboBox *RuleList(const QString &key) const;
    QGroupBox *ManFields() const { return gbManFields; }
    QPushButton *btnOK() const { return m_ok; }
    QPushButton *btnCancel() const { return m_cancel; }

    /// The number of an activity kind: 0 reminder, 1 note, 2 mailer; another raises
    /// "\"<number>\" is an invalid activity type.".
    static int ActTypeNo(TManActType kind);

protected:
    bool Validate() override;

private:
    void AddRuleRow(const QString &key, const QString &caption, bool enabled);
    void BuildRows();
    void ReadRules();
    void WriteRules(TActMandatoryField &rules) const;

    Sources m_sources;
    TManActType FManActType = TManActType::matReminder;
    bool m_kindSet = false;
    int FMFItemCount = 0;
    QGroupBox *gbManFields = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
