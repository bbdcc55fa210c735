#include "features/pnrbuilder/ui/tfmpnrruledetails.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/pnrbuilder/client/crsfuncs.h"
#include "features/pnrbuilder/client/entrysettings.h"
#include "features/pnrbuilder/client/tdmpnrrulesclient.h"
#include "features/pnrbuilder/ui/ruletextkeys.h"
#include "features/reference/model/referencecolumns.h"
#include "ui/editcontrols.h"
#include "ui/kspenviron.h"
#include "ui/messagepresenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace PNRRuleCols = ReferenceTables::PNRRuleCols;

namespace {

// The groups that may hold any number of rules per system.
bool freeGroup(const QString &group)
{
    static const QStringList groups{QStringLiteral("Miscellaneous"),
                                    QStringLiteral("Traveler Miscellaneous"),
                                    QStringLiteral("Traveler Miscellaneous Rules"),
                                    QStringLiteral("Rescard Invoice"),
                                    QStringLiteral("E-mail"),
                                    QStringLiteral("Primary Agent")};
    return groups.contains(group);
}

QString boolText(bool value)
{
    return value ? QStringLiteral("T") : QStringLiteral("F");
}

bool boolOf(const QString &text)
{
    return text.compare(QLatin1String("T"), Qt::CaseInsensitive) == 0
        || text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

} // namespace

TfmPNRRuleDetails::TfmPNRRuleDetails(TdmPNRRulesClient &rules, const FieldCatalogueContext &catalogue,
                                     const std::optional<PNRSettings> &settings, bool syncCopy, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_rules(rules)
    , m_catalogue(catalogue)
    , m_syncCopy(syncCopy)
{
    setObjectName(QStringLiteral("fmPNRRuleDetails"));
    setWindowTitle(tr("PNR Rule Details"));
    buildForm();
    m_gds->setText(catalogue.gds);
    showCrsSetting(settings);
    applySyncCopy();
}

TfmPNRRuleDetails::~TfmPNRRuleDetails() = default;

void TfmPNRRuleDetails::buildForm()
{
    const auto named = [](QWidget *widget, const char *name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    m_gds = new QLineEdit;
    named(m_gds, "edGDS");
    m_gds->setReadOnly(true);
    m_description = new QLineEdit;
    named(m_description, "edDescription");
    m_description->setMaxLength(100);
    m_group = new QComboBox;
    named(m_group, "cbFieldGroups");
    m_group->addItems(CRSFuncs::FieldGroups());
    m_group->setCurrentIndex(-1);
    m_alwaysMove = new QCheckBox(tr("Always Move this Rule"));
    named(m_alwaysMove, "chAlwaysMove");
    m_alwaysMove->setChecked(true);
    m_display = new QCheckBox(tr("Display on Selection Screen"));
    named(m_display, "chDisplayOnScreen");
    m_display->setChecked(true);
    m_noTranslate = new QCheckBox(tr("Do not translate E-mail format"));
    named(m_noTranslate, "chNoTranslateEmail");
    m_noTranslate->setVisible(false);
    m_fields = new QListWidget;
    named(m_fields, "lbAvailFields");
    m_insert = new QPushButton(tr("Insert"));
    named(m_insert, "btnInsert");
    m_rule = new QPlainTextEdit;
    named(m_rule, "mmRule");
    m_ruleKeys = new RuleTextKeys(m_rule, m_catalogue.gds == QLatin1String("Teskar"));
    m_ok = new QPushButton(tr("Ok"));
    named(m_ok, "btnOk");
    m_ok->setDefault(true);
    m_cancel = new QPushButton(tr("Cancel"));
    named(m_cancel, "btnCancel");

    auto *top = new QFormLayout;
    top->addRow(tr("GDS"), m_gds);
    top->addRow(tr("Description of Rule"), m_description);
    top->addRow(tr("Field Groups"), m_group);
    top->addRow(m_alwaysMove);
    top->addRow(m_display);
    top->addRow(m_noTranslate);

    auto *available = new QGroupBox(tr("Available Fields"));
    auto *availableLayout = new QVBoxLayout(available);
    availableLayout->addWidget(m_fields);
    availableLayout->addWidget(m_insert);

    auto *keys = new QHBoxLayout;
    for (int i = 0; i < SpecialKeyButtons; ++i) {
        auto *key = new QPushButton;
        key->setObjectName(QStringLiteral("btnSpecialKey%1").arg(i + 1));
        key->setVisible(false);
        keys->addWidget(key);
        m_keys << key;
        connect(key, &QPushButton::clicked, this, [this, key] { insertAtCaret(key->text()); });
    }
    keys->addStretch();
    auto *custom = new QGroupBox(tr("PNR Custom Rule"));
    auto *customLayout = new QVBoxLayout(custom);
    customLayout->addWidget(m_rule);
    customLayout->addLayout(keys);

    auto *middle = new QHBoxLayout;
    middle->addWidget(available);
    middle->addWidget(custom, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);

    connect(m_group, &QComboBox::activated, this, [this] { groupChosen(); });
    connect(m_alwaysMove, &QCheckBox::toggled, this, [this] { alwaysMoveToggled(); });
    connect(m_insert, &QPushButton::clicked, this, &TfmPNRRuleDetails::InsertSelectedField);
    connect(m_fields, &QListWidget::itemDoubleClicked, this, &TfmPNRRuleDetails::InsertSelectedField);
    connect(m_ok, &QPushButton::clicked, this, &TfmPNRRuleDetails::btnOkClick);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmPNRRuleDetails::showCrsSetting(const std::optional<PNRSettings> &settings)
{
    if (!settings)
        return;
    const QFont font(settings->fontName, settings->fontSize > 0 ? settings->fontSize : -1);
    const QStringList labels = CRSFuncs::SpecialKeyButtonTexts(settings->specialKeys);
    for (int i = 0; i < labels.size() && i < m_keys.size(); ++i) {
        m_keys[i]->setFont(font);
        m_keys[i]->setText(labels.at(i));
        m_keys[i]->setVisible(true);
    }
    m_rule->setFont(font);
}

void TfmPNRRuleDetails::applySyncCopy()
{
    if (!m_syncCopy)
        return;
    for (QWidget *input : std::initializer_list<QWidget *>{m_description, m_rule})
        EditControls::SetReadOnly(input, true);
    for (QWidget *input : std::initializer_list<QWidget *>{m_group, m_alwaysMove, m_display, m_noTranslate, m_insert})
        input->setEnabled(false);
    for (QPushButton *key : std::as_const(m_keys))
        key->setEnabled(false);
    for (QWidget *input : std::initializer_list<QWidget *>{m_gds, m_description, m_group, m_rule})
        EditControls::SetBackground(input, ReadOnlyColor());
}

void TfmPNRRuleDetails::ReadRow(const DataSet &rows)
{
    LoadingScope loading(*this);
    m_description->setText(rows.fieldByName(PNRRuleCols::DESCRIPTION).asString());
    m_alwaysMove->setChecked(boolOf(rows.fieldByName(PNRRuleCols::ALWAYSMOVE).asString()));
    m_display->setChecked(boolOf(rows.fieldByName(PNRRuleCols::DISPLAYONSCREEN).asString()));
    alwaysMoveToggled();
    m_group->setCurrentIndex(
        int(CRSFuncs::FieldGroups().indexOf(CRSFuncs::StoredToFieldGroup(rows.fieldByName(PNRRuleCols::FIELDGROUP).asString()))));
    m_rule->setPlainText(CRSFuncs::StoredToRuleText(rows.fieldByName(PNRRuleCols::RULE).asString(), m_catalogue.edition));
    updateAvailFields();
    m_noTranslate->setChecked(rows.fieldByName(PNRRuleCols::TRANSLATEFORMAT).asString() == QLatin1String("N"));
}

void TfmPNRRuleDetails::WriteRow(DataSet &rows, const QString &storedCrs) const
{
    rows.fieldByName(PNRRuleCols::CRS).setAsString(storedCrs);
    rows.fieldByName(PNRRuleCols::FIELDGROUP).setAsString(CRSFuncs::FieldGroupToStored(m_group->currentText()));
    rows.fieldByName(PNRRuleCols::DESCRIPTION).setAsString(m_description->text());
    rows.fieldByName(PNRRuleCols::ALWAYSMOVE).setAsString(boolText(m_alwaysMove->isChecked()));
    // A rule that is not always moved is always offered on the selection screen.
    rows.fieldByName(PNRRuleCols::DISPLAYONSCREEN).setAsString(boolText(m_display->isChecked() || !m_alwaysMove->isChecked()));
    rows.fieldByName(PNRRuleCols::TRANSLATEFORMAT)
        .setAsString(m_noTranslate->isChecked() ? QStringLiteral("N") : QStringLiteral("Y"));
    rows.fieldByName(PNRRuleCols::RULE).setAsString(CRSFuncs::RuleTextToStored(m_rule->toPlainText(), m_catalogue.edition));
}

bool TfmPNRRuleDetails::RuleIsValid()
{
    if (m_syncCopy)
        return false;
    const QString group = m_group->currentText();
    if (freeGroup(group) || !m_rules.RuleExists(CRSFuncs::CRSToStoredName(m_catalogue.gds),
                                                 CRSFuncs::FieldGroupToStored(group), m_isNew))
        return true;
    MessagePresenter::instance().showError(this, group + u' ' + tr("Rule") + u' ' + tr("already exist. Use modify rule."));
    return false;
}

void TfmPNRRuleDetails::btnOkClick()
{
    if (RuleIsValid())
        accept();
    else
        done(QDialog::Rejected);
}

void TfmPNRRuleDetails::groupChosen()
{
    m_noTranslate->setVisible(false);
    updateAvailFields();
    m_rule->clear();
}

void TfmPNRRuleDetails::updateAvailFields()
{
    m_fields->clear();
    const QString group = m_group->currentText();
    m_fields->addItems(FieldCatalogues::Catalogue(group, m_catalogue));
    if (group == QLatin1String("E-mail")) {
        m_noTranslate->setChecked(false);
        m_noTranslate->setVisible(true);
    }
}

void TfmPNRRuleDetails::alwaysMoveToggled()
{
    if (!m_alwaysMove->isChecked())
        m_display->setChecked(true);
    m_display->setEnabled(m_alwaysMove->isChecked() && !m_syncCopy);
}

void TfmPNRRuleDetails::InsertSelectedField()
{
    const QListWidgetItem *item = m_fields->currentItem();
    if (!item || m_syncCopy)
        return;
    insertAtCaret(CRSFuncs::WrapMergeField(FieldCatalogues::MergeFieldOfEntry(item->text())));
    m_rule->setFocus();
}

void TfmPNRRuleDetails::insertAtCaret(const QString &text)
{
    if (m_rule->isReadOnly())
        return;
    QTextCursor cursor = m_rule->textCursor();
    cursor.insertText(text);
    m_rule->setTextCursor(cursor);
}
