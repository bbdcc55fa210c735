#pragma once

#include "ui/tfmksbase.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TdmProfileMandatoryClient;
class TdmVelorSettingsClient;
class TFieldFormatSettings;
class TKSGlobalSettings;

/**
 * "Membership ID Fields": the format and maximum length of the profile's
 * membership ID and the traveler's associate ID (agency settings 2053 and
 * 2054), and whether the profile windows show them (2058, 2059). OK starts
 * disabled and is enabled by the first change. An ID that a required-field
 * rule of individual or commercial profiles makes mandatory cannot be
 * hidden: OK then says so and stores nothing. The dialog closes after OK
 * whatever came of it; Cancel stores nothing. After a save the manager's
 * query windows are dropped, so that the filters show the IDs as set now.
 * On a synchronised copy the settings are only shown.
 */
class TfmClientIDFields : public TfmKSBase
{
    Q_OBJECT

public:
    struct Sources
    {
        TdmVelorSettingsClient *settings = nullptr;
        TKSGlobalSettings *globals = nullptr;
        TdmProfileMandatoryClient *rules = nullptr;
        bool syncCopy = false;
    };

    explicit TfmClientIDFields(const Sources &sources, QWidget *parent = nullptr);
    ~TfmClientIDFields() override;

    /// The maximum length a typed number stands for, rounded half up; 0 for no number.
    static int MaxLengthOf(const QString &typed);

    QGroupBox *gbProfID() const { return m_profGroup; }
    QGroupBox *gbTravID() const { return m_travGroup; }
    QComboBox *cbProfIDFieldType() const { return m_profType; }
    QLineEdit *edProfIDMaxLen() const { return m_profMaxLen; }
    QComboBox *cbTravIDFieldType() const { return m_travType; }
    QLineEdit *edTravIDMaxLen() const { return m_travMaxLen; }
    QCheckBox *ckDispMembershipId() const { return m_dispMembership; }
    QCheckBox *ckDispAssociateId() const { return m_dispAssociate; }
    QPushButton *btnOK() const { return m_ok; }
    QPushButton *btnCancel() const { return m_cancel; }

protected:
    void SetColors(const QColor &color) override;
    void SetControlsEnabled(bool enabled) override;

private:
    QGroupBox *buildIDGroup(const QString &title, const char *groupName, QComboBox *&type, const char *typeName,
                            QLineEdit *&maxLength, const char *maxLengthName);
    void showSettings();
    void enableOkOnChanges();
    void okClicked();
    /// The refusal when a shown ID would be hidden while a rule requires it; empty when none.
    QString hidingRefusal() const;
    void save();

    Sources m_sources;
    QGroupBox *m_profGroup = nullptr;
    QComboBox *m_profType = nullptr;
    QLineEdit *m_profMaxLen = nullptr;
    QGroupBox *m_travGroup = nullptr;
    QComboBox *m_travType = nullptr;
    QLineEdit *m_travMaxLen = nullptr;
    QCheckBox *m_dispMembership = nullptr;
    QCheckBox *m_dispAssociate = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
