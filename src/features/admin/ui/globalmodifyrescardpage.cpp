/*
 * Sets one res card column to one value on the chosen rows, one res card per step. The column's
 * position in the field combo decides everything: prepareResCardEditor shows and fills one of four
 * editors for it, validateResCardValue checks the visible editor, and recordedValues turns its
 * content into a field and value pair. The run button then reads the rows into a plan and hands
 * the panel a step function. The steps share a res card module that the page owns, so the run has
 * to end before the page does.
 */
#include "features/admin/ui/globalmodifyrescardpage.h"

#include "features/admin/client/rescardsetvalue.h"
#include "features/admin/ui/globalmodifypagehost.h"
#include "features/admin/ui/globalmodifyrunpanel.h"

#include "features/rescards/client/tdmrescardclient.h"
#include "ui/messagepresenter.h"
#include "ui/tibbranchcombobox.h"
#include "ui/tvlprofileedit.h"
#include "ui/veloredits.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

/// The res card columns by their position in the res card list.
enum Position { Status, ResCycle, CreateAgent, MarketingSource, GroupName, Branch, TripName, Locator, Destination, Region };

// Limit in characters for the agent edit.
constexpr int MaxAgentLength = 150;

} // namespace

GlobalModifyResCardPage::GlobalModifyResCardPage(GlobalModifyPageHost &host, Sources sources, QWidget *parent)
    : QWidget(parent)
    , m_host(host)
    , m_sources(std::move(sources))
{
    setObjectName(QStringLiteral("tabResCard"));
    // The columns are set up first because the field combo is filled from them.
    m_columns.ResetCols();
    auto *layout = new QVBoxLayout(this);
    GroupBox2 = new QGroupBox(tr("Details"), this);
    auto *form = new QFormLayout(GroupBox2);
    cbResCardFunc = new QComboBox(GroupBox2);
    cbResCardFunc->addItem(tr("Set Value"));
    form->addRow(tr("What to do"), cbResCardFunc);
    cbResCardFieldToModify = new QComboBox(GroupBox2);
    // The item data is the column's index, which the switches compare with the Position values.
    // The enum and the column list must therefore keep the same order.
    for (int i = 0; i < m_columns.Count(); ++i)
        cbResCardFieldToModify->addItem(m_columns.GetColItems(i)->DisplayText, i);
    form->addRow(tr("Field to Modify"), cbResCardFieldToModify);

    auto *editors = new QWidget(GroupBox2);
    auto *row = new QHBoxLayout(editors);
    row->setContentsMargins(0, 0, 0, 0);
    cbRescardValue = new TVlComboBox(editors);
    edRescardValue = new QLineEdit(editors);
    edResCardAgent = new TVLProfileEdit(editors);
    edResCardAgent->SetProfileTypes(int(ProfileTypeValue::prAgent));
    edResCardAgent->SetAllowBlank(true);
    edResCardAgent->SetAllowNew(false);
    edResCardAgent->SetShowPreview(true);
    edResCardAgent->setMaxLength(MaxAgentLength);
    // The agent lookup is optional; without one the edit gets no dataset here.
    if (m_sources.agentLookup)
        edResCardAgent->SetDataset(m_sources.agentLookup);
    cbResCardBranch = new TIBBranchComboBox(editors);
    cbResCardBranch->SetFirstLineAllItem(true);
    cbResCardBranch->SetBranchBuffer(m_sources.branchBuffer);
    // The editors share one row, and prepareResCardEditor leaves at most one of them visible,
    // which then takes the whole width.
    for (QWidget *editor : std::initializer_list<QWidget *>{cbRescardValue, edRescardValue, edResCardAgent, cbResCardBranch})
        row->addWidget(editor, 1);
    editors->setMinimumWidth(320);
    lbResCardSetValue = new QLabel(tr("Set Value"), GroupBox2);
    form->addRow(lbResCardSetValue, editors);
    layout->addWidget(GroupBox2);
    layout->addStretch();
    // No profile module factory is given, since the steps work on the page's own res card module.
    pnResults4 = new GlobalModifyRunPanel(tr("Global Modify Now"), {}, {}, this);
    pnResults4->setObjectName(QStringLiteral("pnResults4"));
    pnResults4->btnDoProfModify1->setObjectName(QStringLiteral("btnDoResCardModify1"));
    layout->addWidget(pnResults4);

    const std::pair<QObject *, const char *> named[] = {
        {GroupBox2, "GroupBox2"},           {cbResCardFunc, "cbResCardFunc"},
        {cbResCardFieldToModify, "cbResCardFieldToModify"}, {lbResCardSetValue, "lbResCardSetValue"},
        {cbRescardValue, "cbRescardValue"}, {edRescardValue, "edRescardValue"},
        {edResCardAgent, "edResCardAgent"}, {cbResCardBranch, "cbResCardBranch"}};
    for (const auto &[object, name] : named)
        object->setObjectName(QLatin1String(name));
    connect(cbResCardFunc, &QComboBox::currentIndexChanged, this, &GlobalModifyResCardPage::prepareResCardEditor);
    connect(cbResCardFieldToModify, &QComboBox::currentIndexChanged, this,
            &GlobalModifyResCardPage::prepareResCardEditor);
    connect(pnResults4->btnDoProfModify1, &QPushButton::clicked, this,
            &GlobalModifyResCardPage::btnDoResCardModify1Click);
    // The signals were connected after the combos were filled, so the first editor is prepared by
    // hand.
    prepareResCardEditor();
}

GlobalModifyResCardPage::~GlobalModifyResCardPage()
{
    // The run's steps use the page's res card module: they end before it goes.
    pnResults4->Stop();
}

// The validity test matters: an invalid variant converts to 0, which is Status, so an empty choice
// would pass for a real column. It answers -1 instead.
int GlobalModifyResCardPage::position() const
{
    const QVariant at = cbResCardFieldToModify->currentData();
    return at.isValid() ? at.toInt() : -1;
}

// Hides all four editors, then shows the one for the chosen column. What is visible here also
// steers validateResCardValue.
void GlobalModifyResCardPage::prepareResCardEditor()
{
    for (QWidget *editor : std::initializer_list<QWidget *>{cbRescardValue, edRescardValue, edResCardAgent, cbResCardBranch})
        editor->hide();
    const bool setValue = cbResCardFunc->currentIndex() == 0;
    lbResCardSetValue->setVisible(setValue);
    if (!setValue)
        return;
    // Six columns share this combo, so the items and validator of the previous one are dropped
    // first. It is made editable before that because QComboBox keeps its validator in its line
    // edit, which exists only while it is editable.
    cbRescardValue->clear();
    cbRescardValue->setEditable(true);
    cbRescardValue->setValidator(nullptr);
    edRescardValue->setValidator(nullptr);
    const auto fill = [this](const QStringList &items, bool listOnly) {
        cbRescardValue->setEditable(!listOnly);
        cbRescardValue->addItems(items);
        // Adding items to an empty combo selects the first; this undoes it, so no value is set
        // unless the user picks or types one.
        cbRescardValue->setCurrentIndex(-1);
        cbRescardValue->show();
    };
    switch (position()) {
    case Status:
        // The order is the stored value: recordedValues writes the row index, so Active is 0,
        // Departed 1 and Cancelled 2.
        fill({tr("Active"), tr("Departed"), tr("Cancelled")}, true);
        break;
    case ResCycle:
        fill(m_sources.resCycles, false);
        break;
    case CreateAgent:
        edResCardAgent->show();
        break;
    case MarketingSource:
        fill(m_sources.marketingSources, false);
        break;
    case GroupName:
        fill(m_sources.groups, false);
        cbRescardValue->setValidator(GlobalModifyPages::UpperCaseValidator(cbRescardValue));
        break;
    case Branch:
        cbResCardBranch->LoadBranchBuffer();
        cbResCardBranch->show();
        break;
    case TripName:
    case Locator:
        // Trip name and locator share this edit, and its text survives a switch between them.
        // Setting a validator does not rewrite text already there, so it is capitalised by hand.
        if (position() == Locator) {
            edRescardValue->setValidator(GlobalModifyPages::UpperCaseValidator(edRescardValue));
            edRescardValue->setText(edRescardValue->text().toUpper());
        }
        // The limit follows the column's size; QLineEdit cuts longer text left from the other
        // column down to it.
        edRescardValue->setMaxLength(m_columns.GetColItems(position())->FieldSize());
        edRescardValue->show();
        break;
    case Destination:
        fill(m_sources.destinations, false);
        break;
    case Region:
        cbRescardValue->setEditable(false);
        // The blank first row stands for clearing the region; the named rows carry the region
        // number as data.
        cbRescardValue->addItem(QString());
        for (const auto &[number, name] : m_sources.regions)
            cbRescardValue->addItem(name, number);
        cbRescardValue->show();
        break;
    default:
        break;
    }
}

// Tests only the editor on show. Status, agent and branch must have a value; the remaining columns
// pass even when empty, because an empty value clears them.
bool GlobalModifyResCardPage::validateResCardValue()
{
    MessagePresenter &messages = MessagePresenter::instance();
    if (position() == Status && cbRescardValue->isVisible() && cbRescardValue->currentIndex() < 0) {
        cbRescardValue->setFocus();
        messages.showInformation(window(), tr("Please set the value for ResStatus"));
        return false;
    }
    if (edResCardAgent->isVisible() && (edResCardAgent->Unresolved() || edResCardAgent->Value() <= 0)) {
        // Several agents match: the drop-down list is open for the choice.
        if (edResCardAgent->Choosing())
            return false;
        edResCardAgent->setFocus();
        messages.showInformation(window(), tr("No Matching Agent Profiles Found."));
        return false;
    }
    if (cbResCardBranch->isVisible() && cbResCardBranch->currentText().isEmpty()) {
        cbResCardBranch->setFocus();
        messages.showInformation(window(), tr("Branch No cannot be blank."));
        return false;
    }
    return true;
}

// Needs a chosen column, which the run button checks first. A field paired with nullopt means
// clear the column, while an empty result means there is no value to write.
RecordValues GlobalModifyResCardPage::recordedValues() const
{
    const int at = position();
    const QString field = m_columns.GetColItems(at)->FieldName;
    // "ABC" gives the field with "ABC"; empty text gives the field with nullopt.
    const auto textOrClear = [&field](const QString &text) {
        return RecordValues{{field, text.isEmpty() ? std::nullopt : std::optional<QString>(text)}};
    };
    switch (at) {
    case Status:
        return cbRescardValue->currentIndex() < 0 ? RecordValues()
                                                   : RecordValues{{field, QString::number(cbRescardValue->currentIndex())}};
    case CreateAgent:
        return edResCardAgent->Value() > 0 ? RecordValues{{field, QString::number(edResCardAgent->Value())}}
                                           : RecordValues();
    case Branch:
        // The text only shows whether a branch is chosen; the value written is its number.
        return cbResCardBranch->currentText().isEmpty()
                   ? RecordValues()
                   : RecordValues{{field, QString::number(cbResCardBranch->CurrentBranchNo())}};
    case TripName:
    case Locator:
        return textOrClear(edRescardValue->text());
    case Region:
        return cbRescardValue->currentText().isEmpty()
                   ? RecordValues{{field, std::nullopt}}
                   : RecordValues{{field, QString::number(cbRescardValue->currentData().toLongLong())}};
    default:
        // Covers res cycle, marketing source, group and destination, whose combos also accept text
        // that is not in their lists.
        return textOrClear(cbRescardValue->currentText());
    }
}

void GlobalModifyResCardPage::btnDoResCardModify1Click()
{
    // The order counts: without a column there is nothing to confirm, and the value is checked
    // only after the user has said yes.
    if (position() < 0 || !m_host.ConfirmRun(*pnResults4) || !validateResCardValue())
        return;
    DataSet *result = GlobalModifyRunPanel::ResultSetOf(m_host.ResultGrid());
    if (!result)
        return;
    // Read once before the run, so all steps write the same value even if the editors change
    // meanwhile.
    const RecordValues values = recordedValues();
    RecordPlan plan = RecordPlan::Read(*result, m_host.Choice(), QStringLiteral("RESCARDNO"));
    // Created for the first run and kept for later ones.
    if (!m_rescard)
        m_rescard = m_sources.newResCardModule();
    pnResults4->ClearResults(m_host.RecordsToModify());
    // The step holds a plain pointer to the module, which the page goes on owning; the
    // destructor's Stop call keeps that pointer valid for as long as steps run.
    pnResults4->StartSteps(std::move(plan), [rescard = m_rescard.get(), values](const RecordStep &step) {
        return ResCardSetValue::WriteResCardField(*rescard, step.key, values);
    });
}
