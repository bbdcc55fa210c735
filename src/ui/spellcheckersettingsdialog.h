#pragma once

#include "ui/spellcheckersettings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

/**
 * "Spell Checker Settings": the language, checking as you type and the user
 * dictionary, with the dictionary folder shown. It edits a copy of the
 * settings; Settings() is what OK leaves.
 */
class SpellCheckerSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    SpellCheckerSettingsDialog(const SpellCheckerSettings &settings, QWidget *parent = nullptr);

    /// The settings as the dialog shows them now.
    SpellCheckerSettings Settings() const;

    QComboBox *cbLanguage = nullptr;
    QCheckBox *cbSpellAsYouGo = nullptr;
    QLineEdit *edUserDictionary = nullptr;
    QLabel *lbDictionaryFolder = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    SpellCheckerSettings m_settings;
};
