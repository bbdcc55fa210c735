/*
 * Moves marketing categories between two lists and either stores the chosen ones or leaves them
 * for the caller to read. The first showEvent runs formShow, which fills both lists from m_sources
 * and m_dmClientSurvey and then clears the change flags. The move buttons alter the lists, set
 * m_isChanged and call updateButtons. OK goes through okClicked, which writes by
 * WriteClientSurveyMarketing for the global definition and otherwise just accepts, after which
 * ChosenCategories, CatList and PrintAllCodes give the result.
 */
#include "features/reports/ui/tfmclientsurveymaketing.h"

#include "features/reports/client/tdmclientsurveymarketingclient.h"
#include "ui/messagepresenter.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The item's text is only the name; the number under this role identifies the category.
constexpr int CategoryNoRole = Qt::UserRole;

qint64 categoryOf(const QListWidgetItem *item)
{
    return item->data(CategoryNoRole).toLongLong();
}

QListWidgetItem *categoryItem(qint64 categoryNo, const QString &name)
{
    auto *item = new QListWidgetItem(name);
    item->setData(CategoryNoRole, categoryNo);
    return item;
}

QListWidget *categoryList(const char *name, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setMinimumSize(200, 260);
    return list;
}

} // namespace

TfmClientSurveyMaketing::TfmClientSurveyMaketing(const ClientSurveyMarketingSources &sources,
                                                 bool fromGlobalDefinition, QWidget *parent)
    : QDialog(parent), m_sources(sources), m_fromGlobalDefinition(fromGlobalDefinition)
{
    setObjectName(QStringLiteral("fmClientSurveyMaketing"));
    setWindowTitle(tr("Client Survey Marketing"));
    // Without a connection the data module stays null: no stored choice is loaded and no list is
    // written.
    if (m_sources.connection)
        m_dmClientSurvey = CreateClientDM<TdmClientSurveyMarketingClient>(m_sources.connection);

    bCategeory = categoryList("bCategeory", this);
    bClientSurveyCat = categoryList("bClientSurveyCat", this);
    const auto moveButton = [this](const char *name, const QString &caption) {
        auto *button = new QToolButton(this);
        button->setObjectName(QLatin1String(name));
        button->setText(caption);
        button->setMinimumWidth(36);
        return button;
    };
    IncludeBtn = moveButton("IncludeBtn", QStringLiteral(">"));
    IncAllBtn = moveButton("IncAllBtn", QStringLiteral(">>"));
    ExcludeBtn = moveButton("ExcludeBtn", QStringLiteral("<"));
    ExAllBtn = moveButton("ExAllBtn", QStringLiteral("<<"));
    ckPrint = new QCheckBox(tr("Print only Codes selected for profile"), this);
    ckPrint->setObjectName(QStringLiteral("ckPrint"));
    bOK = new QPushButton(tr("OK"), this);
    bOK->setObjectName(QStringLiteral("bOK"));
    bOK->setDefault(true);
    bCancel = new QPushButton(tr("Cancel"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));

    auto *moves = new QVBoxLayout;
    moves->addStretch();
    for (QToolButton *button : {IncludeBtn, IncAllBtn, ExcludeBtn, ExAllBtn})
        moves->addWidget(button);
    moves->addStretch();
    auto *lists = new QGridLayout;
    lists->addWidget(new QLabel(tr("Marketing Categories"), this), 0, 0);
    lists->addWidget(new QLabel(tr("Marketing Categories in Client Survey"), this), 0, 2);
    lists->addWidget(bCategeory, 1, 0);
    lists->addLayout(moves, 1, 1);
    lists->addWidget(bClientSurveyCat, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ckPrint);
    buttons->addStretch();
    buttons->addWidget(bOK);
    buttons->addWidget(bCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);

    connect(IncludeBtn, &QToolButton::clicked, this, [this] { moveSelected(*bCategeory, *bClientSurveyCat); });
    connect(ExcludeBtn, &QToolButton::clicked, this, [this] { moveSelected(*bClientSurveyCat, *bCategeory); });
    connect(IncAllBtn, &QToolButton::clicked, this, [this] { moveAll(*bClientSurveyCat); });
    connect(ExAllBtn, &QToolButton::clicked, this, [this] { moveAll(*bCategeory); });
    // clicked is not raised by setChecked, so loading the box does not count as a change by the
    // user.
    connect(ckPrint, &QCheckBox::clicked, this, [this] { m_printChanged = true; });
    connect(bOK, &QPushButton::clicked, this, &TfmClientSurveyMaketing::okClicked);
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here because unique_ptr needs the full data module type, which the header only declares.
TfmClientSurveyMaketing::~TfmClientSurveyMaketing() = default;

void TfmClientSurveyMaketing::showEvent(QShowEvent *event)
{
    // Loading once keeps the user's moves when the dialog is hidden and shown again.
    if (!m_shown) {
        m_shown = true;
        formShow();
    }
    QDialog::showEvent(event);
}

void TfmClientSurveyMaketing::formShow()
{
    // An unset syncCopy counts as no copy, so the dialog stays editable.
    m_readOnly = m_fromGlobalDefinition && m_sources.syncCopy && m_sources.syncCopy();
    if (m_readOnly) {
        for (QWidget *control : std::initializer_list<QWidget *>{IncludeBtn, IncAllBtn, ExcludeBtn, ExAllBtn, bOK, ckPrint})
            control->setEnabled(false);
    }
    bCategeory->clear();
    bClientSurveyCat->clear();
    const QList<std::pair<qint64, QString>> categories = m_sources.categories ? m_sources.categories() : QList<std::pair<qint64, QString>>();
    for (const auto &[categoryNo, name] : categories)
        bCategeory->addItem(categoryItem(categoryNo, name));
    // The box is the reverse of the setting: true unchecks it, false or an unset callback checks
    // it.
    ckPrint->setChecked(!(m_sources.printAllCodes && m_sources.printAllCodes()));
    const QList<qint64> stored = m_dmClientSurvey ? m_dmClientSurvey->StoredCategories() : QList<qint64>();
    // The right list takes the stored order. With categories 3, 5, 7 and stored numbers 5, 9, item
    // 5 moves across, 9 matches nothing and is passed over, and 3 and 7 stay on the left.
    for (qint64 categoryNo : stored) {
        for (int row = 0; row < bCategeory->count(); ++row) {
            if (categoryOf(bCategeory->item(row)) == categoryNo) {
                bClientSurveyCat->addItem(bCategeory->takeItem(row));
                break;
            }
        }
    }
    updateButtons();
    m_isChanged = false;
    m_printChanged = false;
}

void TfmClientSurveyMaketing::moveSelected(QListWidget &source, QListWidget &target)
{
    QList<QListWidgetItem *> moving;
    for (int row = 0; row < source.count(); ++row)
        if (source.item(row)->isSelected())
            moving << source.item(row);
    for (QListWidgetItem *item : moving) {
        const qint64 categoryNo = categoryOf(item);
        // Skips entries with a smaller or equal number. Into 2, 5, 9 the number 7 goes at index 2,
        // before 9. The result is in number order only if the target was already.
        int before = 0;
        while (before < target.count() && categoryOf(target.item(before)) <= categoryNo)
            ++before;
        target.insertItem(before, categoryItem(categoryNo, item->text()));
    }
    // Deleting an item also takes it out of its list widget, which removes the moved rows from the
    // source; the copies above must exist by then.
    qDeleteAll(moving);
    m_isChanged = true;
    updateButtons();
}

// Refills the target from the categories callback instead of moving items, so the order is the
// callback's and the other list ends empty.
void TfmClientSurveyMaketing::moveAll(QListWidget &target)
{
    bCategeory->clear();
    bClientSurveyCat->clear();
    const QList<std::pair<qint64, QString>> categories = m_sources.categories ? m_sources.categories() : QList<std::pair<qint64, QString>>();
    for (const auto &[categoryNo, name] : categories)
        target.addItem(categoryItem(categoryNo, name));
    m_isChanged = true;
    updateButtons();
}

void TfmClientSurveyMaketing::updateButtons()
{
    // Without this return the calls below would enable again what formShow disabled for a
    // read-only dialog.
    if (m_readOnly)
        return;
    const bool unchosen = bCategeory->count() > 0;
    const bool chosen = bClientSurveyCat->count() > 0;
    IncludeBtn->setEnabled(unchosen);
    IncAllBtn->setEnabled(unchosen);
    ExcludeBtn->setEnabled(chosen);
    ExAllBtn->setEnabled(chosen);
    // An empty chosen list cannot be accepted with OK.
    bOK->setEnabled(chosen);
}

void TfmClientSurveyMaketing::okClicked()
{
    if (m_fromGlobalDefinition) {
        // A failed save keeps the dialog open with the user's choice.
        try {
            WriteClientSurveyMarketing();
        } catch (const std::exception &error) {
            MessagePresenter::instance().showError(this, QString::fromUtf8(error.what()));
            return;
        }
    }
    accept();
}

QList<qint64> TfmClientSurveyMaketing::ChosenCategories() const
{
    QList<qint64> numbers;
    for (int row = 0; row < bClientSurveyCat->count(); ++row)
        numbers << categoryOf(bClientSurveyCat->item(row));
    return numbers;
}

// Chosen numbers 3, 7 and 12 give "3,7,12"; an empty list gives an empty string.
QString TfmClientSurveyMaketing::CatList() const
{
    QStringList numbers;
    for (qint64 categoryNo : ChosenCategories())
        numbers << QString::number(categoryNo);
    return numbers.join(u',');
}

bool TfmClientSurveyMaketing::PrintAllCodes() const
{
    return !ckPrint->isChecked();
}

void TfmClientSurveyMaketing::PrepareForSurveyRun()
{
    // Only the button goes; closing the window still rejects the dialog, so the caller must look
    // at the result.
    bCancel->hide();
}

void TfmClientSurveyMaketing::WriteClientSurveyMarketing()
{
    // The two parts are stored independently. If ReplaceCategories throws, the print setting is
    // not reached, and okClicked shows the error. The flags stay set, so a retry writes again.
    if (m_isChanged && m_dmClientSurvey)
        m_dmClientSurvey->ReplaceCategories(ChosenCategories(), windowTitle());
    if (m_printChanged && m_sources.storePrintAllCodes)
        m_sources.storePrintAllCodes(!ckPrint->isChecked());
}
