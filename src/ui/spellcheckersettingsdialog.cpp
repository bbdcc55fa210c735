/*
 * Shows a copy of the spelling settings for editing and builds the edited settings on request. OK
 * and Cancel merely close the dialog; the caller looks at the result of exec and then reads
 * Settings(), which lays the field values over the copy, so whatever has no editable field is
 * carried along unchanged.
 */
#include "ui/spellcheckersettingsdialog.h"

#include "ui/formbuilder.h"
#include "ui/spellchecker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

SpellCheckerSettingsDialog::SpellCheckerSettingsDialog(const SpellCheckerSettings &settings, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("fmSpellCheckerSettings"));
    setWindowTitle(tr("Spell Checker Settings"));

    cbLanguage = new QComboBox(this);
    cbLanguage->setObjectName(QStringLiteral("cbLanguage"));
    // The languages whose dictionary is installed, and the one chosen before in any case.
    for (const QString &language : SpellCheckerSettings::Languages())
        if (SpellChecker(SpellCheckerSettings::DictionaryName(language), {}).IsAvailable())
            cbLanguage->addItem(language);
    // setCurrentText can only select an entry that exists in a list that is not editable. Without
    // this entry another language would stay selected, and OK would store that one.
    if (cbLanguage->findText(settings.language) < 0)
        cbLanguage->addItem(settings.language);
    cbLanguage->setCurrentText(settings.language);
    cbSpellAsYouGo = new QCheckBox(tr("Check spelling as you type"), this);
    cbSpellAsYouGo->setObjectName(QStringLiteral("cbSpellAsYouGo"));
    cbSpellAsYouGo->setChecked(settings.CheckAsYouType());
    // Just the first user dictionary can be edited, the one that takes the added words.
    edUserDictionary = new QLineEdit(settings.userDictionaries.value(0), this);
    edUserDictionary->setObjectName(QStringLiteral("edUserDictionary"));
    edUserDictionary->setMinimumWidth(360);
    lbDictionaryFolder = new QLabel(settings.dictionaryFolder, this);
    lbDictionaryFolder->setObjectName(QStringLiteral("lbDictionaryFolder"));
    lbDictionaryFolder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    btnOk = new QPushButton(tr("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *fields = new QWidget(this);
    FieldRowBuilder(fields)
        .row(tr("Language:"), cbLanguage)
        .row(cbSpellAsYouGo)
        .row(tr("User dictionary:"), edUserDictionary)
        .row(tr("Dictionary folder:"), lbDictionaryFolder);
    auto *column = new QVBoxLayout(this);
    column->addWidget(fields);
    column->addStretch();
    column->addLayout(ButtonRow({btnOk, btnCancel}));

    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

SpellCheckerSettings SpellCheckerSettingsDialog::Settings() const
{
    SpellCheckerSettings settings = m_settings;
    settings.language = cbLanguage->currentText();
    settings.SetCheckAsYouType(cbSpellAsYouGo->isChecked());
    const QString userDictionary = edUserDictionary->text().trimmed();
    // An empty field keeps the list as it is. Otherwise the named file moves to the front without
    // a duplicate: with a and b listed, entering b gives b, a, and entering c gives c, a, b.
    if (!userDictionary.isEmpty() && settings.userDictionaries.value(0) != userDictionary) {
        settings.userDictionaries.removeAll(userDictionary);
        settings.userDictionaries.prepend(userDictionary);
    }
    return settings;
}
