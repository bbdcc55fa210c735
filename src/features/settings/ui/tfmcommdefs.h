#pragma once

#include "ui/tfmksbase.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TKSGlobalSettings;
class TdmVelorSettingsClient;

/**
 * "Communication Defaults": the agency's default telephone country and area
 * code and, for each kind of new communication record, its default
 * description and (not for the web site) whether it allows marketing. The
 * privacy warning at the top shows while any kind allows marketing, and the
 * form grows by its height. OK stores the eleven settings in one apply;
 * Cancel stores nothing. On a synchronised copy the defaults are only shown.
 */
class TfmCommDefs : public TfmKSBase
{
    Q_OBJECT

public:
    struct Sources
    {
        TdmVelorSettingsClient *settings = nullptr; // where OK writes
        const TKSGlobalSettings *agency = nullptr;  // what the form shows
        bool syncCopy = false;
    };

    /// The kinds with a marketing permission, in the order of their drop-downs.
    enum PermissionKind { PhonePermission, FaxPermission, EmailPermission, SocialMediaPermission, PermissionKinds };

    explicit TfmCommDefs(const Sources &sources, QWidget *parent = nullptr);
    ~TfmCommDefs() override;

    QLineEdit *edCC() const { return m_countryCode; }
    QLineEdit *edAC() const { return m_areaCode; }
    QLineEdit *edPhone() const { return m_phone; }
    QLineEdit *edFAX() const { return m_fax; }
    QLineEdit *edEmail() const { return m_email; }
    QLineEdit *edWeb() const { return m_web; }
    QLineEdit *edSocialMedia() const { return m_socialMedia; }
    QComboBox *Permission(PermissionKind kind) const { return m_permissions.at(size_t(kind)); }
    QLabel *lbWarning() const { return m_warning; }
    QPushButton *bOK() const { return m_ok; }
    QPushButton *bCancel() const { return m_cancel; }

protected:
    bool Validate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    /// The warning laid out again at the width the window shows with.
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildCodes();
    QWidget *buildRecordDefaults();
    QComboBox *permissionDropDown(PermissionKind kind, const char *objectName);
    void showSettings();
    /// Edits and drop-downs open for changes, or only shown (a synchronised copy) with OK disabled.
    void showEditable(bool editable);
    /// Shows the warning exactly while a drop-down allows marketing, the form's height following it.
    void layOutWarning();
    void checkCountryCode();

    Sources m_sources;
    QLabel *m_warning = nullptr;
    QLineEdit *m_countryCode = nullptr;
    QLineEdit *m_areaCode = nullptr;
    QLineEdit *m_phone = nullptr;
    QLineEdit *m_fax = nullptr;
    QLineEdit *m_email = nullptr;
    QLineEdit *m_web = nullptr;
    QLineEdit *m_socialMedia = nullptr;
    std::array<QComboBox *, PermissionKinds> m_permissions{};
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
