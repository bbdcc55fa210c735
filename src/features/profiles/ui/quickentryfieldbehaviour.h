#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QEvent;
class QKeyEvent;
class QLineEdit;
class TFieldFormatSettings;
class TfmProfQuickEntryDSP;

/**
 * How the quick entry's fields follow one another while the user types: the
 * values derived from others (the name, interface ID, salutation), the ID
 * format filters, the traveler's e-mail and emergency phone checks on leaving
 * them, the zip look-up, the primary agent's PCC and the pick lists reloaded
 * after the list editor.
 */
class QuickEntryFieldBehaviour : public QObject {
public:
    /// Connects the form's fields; the form's pages must be built.
    explicit QuickEntryFieldBehaviour(TfmProfQuickEntryDSP &form);

    /// The list editor of `buffer` returned: the combos showing that list are reloaded.
    void MasterReturn(int buffer);
    QString DefaultTeskarPCC(const QStringList &pccs) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void nameChanged();
    void profileNameChanged();
    void profilePhoneChanged();
    void phoneOrAgentChanged();
    void courtesyTitleChanged();
    void UpdateInterfaceID();
    void updateInterfaceIDFromMask();
    void UpdateSalutation();
    bool idKeyPress(QLineEdit *edit, const QString &caption, const TFieldFormatSettings *rule, QKeyEvent *event);
    void idChanged(QLineEdit *edit, const QString &caption, const TFieldFormatSettings *rule);
    void travelEmailExit();
    void emergencyPhoneExit();
    void zipChanged();
    void PrimaryAgentChanged();
    /// The PCC column of profile `profileNo`; empty when it has none or is not found.
    QString ProfilePCC(qint64 profileNo) const;

    TfmProfQuickEntryDSP &m_form;
    bool m_travelEmailChanged = false;
};
