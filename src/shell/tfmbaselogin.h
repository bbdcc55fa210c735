#pragma once

#include "ui/tfmksbase.h"

#include <QHash>

#include <functional>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

/**
 * The layout the login dialog and the new-password dialog share: alias,
 * login name, password, alias path, "Remember Password", the version text,
 * the "CAPS LOCKED" hint of the password box, OK and Cancel. It has no
 * behaviour of its own beyond the Caps Lock hint and the login name's key
 * filter (a typed blank becomes "_", letters are upper case).
 */
class TfmBaseLogin : public TfmKSBase
{
    Q_OBJECT

public:
    /// Password boxes take at most this many characters.
    static constexpr int MaxPasswordLength = 32;

    explicit TfmBaseLogin(QWidget *parent = nullptr);

    QComboBox *cbAlias() const { return m_cbAlias; }
    QLineEdit *edLoginName() const { return m_edLoginName; }
    QLineEdit *edPassword() const { return m_edPassword; }
    QLineEdit *edPath() const { return m_edPath; }
    QCheckBox *cbRemPassword() const { return m_cbRemPassword; }
    QLabel *lbVersion() const { return m_lbVersion; }
    QLabel *lbCapsLocked() const { return m_lbCapsLocked; }
    QLabel *lbAliasPath() const { return m_lbAliasPath; }
    QLabel *lbPassword() const { return m_lbPassword; }
    QPushButton *btnOk() const { return m_btnOk; }
    QPushButton *btnCancel() const { return m_btnCancel; }

    /// Shows `label` exactly while Caps Lock is on.
    static void ShowCapsLockState(QLabel *label);

protected:
    /// Runs just before the alias box opens its list, so the list can be refreshed.
    void setAliasDropDownHandler(std::function<void()> handler);

    /// The rows of the fields; derived dialogs add theirs.
    QFormLayout *fieldRows() const { return m_fieldRows; }
    /// A masked box of at most 32 characters with its own "CAPS LOCKED" label:
    /// the label follows Caps Lock while the box has the focus and hides when it leaves.
    QLineEdit *addPasswordBox(const QString &objectName, QLabel *capsLabel);
    /// Places `widget` in the area above the buttons (links, notes).
    void addFooterWidget(QWidget *widget);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    /// Widens the path box to its whole text, as far as the screen has room; a longer path is whole in its hint.
    void fitPathBox();

    QComboBox *m_cbAlias;
    QLineEdit *m_edLoginName;
    QLineEdit *m_edPassword;
    QLineEdit *m_edPath;
    QCheckBox *m_cbRemPassword;
    QLabel *m_lbVersion;
    QLabel *m_lbCapsLocked;
    QLabel *m_lbAliasPath = nullptr;
    QLabel *m_lbPassword = nullptr;
    QPushButton *m_btnOk;
    QPushButton *m_btnCancel;
    QFormLayout *m_fieldRows = nullptr;
    QWidget *m_footer = nullptr;
    // Each password box and the "CAPS LOCKED" label that belongs to it.
    QHash<QObject *, QLabel *> m_capsLabels;
};
