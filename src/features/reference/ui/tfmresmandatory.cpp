/*
 * Builds the rules form, fills it from the rules module and writes it back. The constructor makes
 * the three fixed pages, the more-field rows, the summary and the buttons, in that order; Prepare
 * then loads the rules and ReadRules sets the controls. Signals keep a more-field row consistent:
 * its rule enables the reservation box, and that box governs the travel-category list. Validate
 * collects the controls through WriteRules and saves. The row number links the more-fields box,
 * ResCheckBoxList and ResComboCheckList, so all three must grow together.
 */
#include "features/reference/ui/tfmresmandatory.h"

#include "features/query/model/tmorefieldscat.h"
#include "features/query/ui/morefieldsboxes.h"
#include "features/reference/client/tdmrescardmandatoryclient.h"
#include "features/reference/ui/rulelist.h"
#include "ui/hyperlabel.h"
#include "ui/messagepresenter.h"
#include "ui/vlcombochecklist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

// The values double as tab indexes, since summaryBlock passes them to tabText, so the pages must
// be added in this order.
enum ResPage { ResCard, Reservation, ServiceProvider, ResMoreFields };

// The travel categories a rule can name: 1 to 10, at positions 0 to 9 of a row's list.
constexpr int NamedTravelCategories = 10;
constexpr int RuleListWidth = 145;
constexpr int ReservationBoxWidth = 175;
constexpr int TravelListWidth = 140;

/// The more-field rows: after the box places a row, the form places the row's extras beside its list.
class ResRuleRowsBox : public TMoreFieldsBox
{
public:
    explicit ResRuleRowsBox(std::function<void(int row)> placeExtras)
        : m_placeExtras(std::move(placeExtras))
    {
    }

protected:
    void placeRow(int index) override
    {
        TMoreFieldsBox::placeRow(index);
        if (m_placeExtras)
            m_placeExtras(index);
    }

private:
    std::function<void(int row)> m_placeExtras;
};

// Looks the name up by the enumerator's value, so Fields() must list its entries in ResField
// order.
const char *resFieldName(ResField field)
{
    return TResMandatoryField::Fields().at(std::size_t(field)).property;
}

} // namespace

// The lists are static because references to them are returned; the default branch therefore has
// its own empty list, which serves ResMoreFields, whose rows come from the categories instead.
const QList<TfmResMandatory::Row> &TfmResMandatory::PageRows(int page)
{
    static const QList<Row> resCard{
        {ResField::ResCycle, "Res Cycle"},
        // The caption starts with a blank as the form has always written it.
        {ResField::SourceBooking, " Marketing Source"},
        {ResField::TripName, "Trip Name"},
        {ResField::LocatorNo, "Locator No"},
        {ResField::GroupName, "Group"},
        {ResField::Region, "Region"},
        {ResField::Destination, "Destination"},
        {ResField::ClientShipTo, "Client Ship To"},
        {ResField::ClientBillTo, "Client Bill To"},
        {ResField::AgentRemarks, "Agent Remarks"},
        {ResField::ClientFeedback, "Client Feedback"},
        {ResField::TripReminder, "Trip Reminders"},
    };
    static const QList<Row> reservation{
        {ResField::ResConfNo, "Confirmation No."},
        {ResField::ResPassengers, "Travelers"},
        {ResField::ResBookingMethod, "Booking Method"},
        {ResField::ResDepositDueDt, "Deposit Due Date"},
        {ResField::ResFinalDueDt, "Final Payment Due Date"},
        {ResField::ResDepositAmt, "Deposit Amount"},
        {ResField::HostCode, "Host Code"},
    };
    static const QList<Row> serviceProvider{
        {ResField::SPStartDt, "Start Date"},
        {ResField::SPEndDt, "End Date"},
        {ResField::SPUniqueSP, "Unique Service Provider Name"},
    };
    static const QList<Row> none;
    switch (page) {
    case ResCard:
        return resCard;
    case Reservation:
        return reservation;
    case ServiceProvider:
        return serviceProvider;
    default:
        return none;
    }
}

TfmResMandatory::TfmResMandatory(const Sources &sources, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_sources(sources)
{
    setObjectName(QStringLiteral("fmResMandatory"));
    setWindowTitle(tr("Required Res Card Fields"));
    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("pcMandatory"));
    for (int page : {ResCard, Reservation, ServiceProvider})
        buildRulePage(page);
    // The trip reminders rule is kept, and summed up, but not offered.
    m_captions.at(ResField::TripReminder)->setVisible(false);
    m_lists.at(ResField::TripReminder)->setVisible(false);
    buildMoreFieldRows();

    m_summary = new QPlainTextEdit;
    m_summary->setObjectName(QStringLiteral("mmSummary"));
    m_summary->setReadOnly(true);
    m_summary->setFocusPolicy(Qt::NoFocus);
    m_summary->setBackgroundRole(QPalette::Button);
    m_summary->setFixedHeight(150);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(new QLabel(tr("Summary")));
    layout->addWidget(m_summary);
    buildButtons();
    resize(760, 640);
}

TfmResMandatory::~TfmResMandatory() = default;

void TfmResMandatory::buildRulePage(int page)
{
    auto *widget = new QWidget;
    auto *grid = new QGridLayout(widget);
    int line = 0;
    for (const Row &row : PageRows(page)) {
        auto *caption = new QLabel(tr(row.caption));
        caption->setObjectName(QStringLiteral("lbl") + QLatin1String(resFieldName(row.field)));
        auto *list = new QComboBox;
        list->setObjectName(QStringLiteral("cb") + QLatin1String(resFieldName(row.field)));
        // Before the double colon only types and namespaces are looked up, so this does not clash
        // with the class's own RuleList method.
        RuleList::Prepare(list);
        list->setFixedWidth(RuleListWidth);
        caption->setBuddy(list);
        connect(list, &QComboBox::currentIndexChanged, this, &TfmResMandatory::UpdateSummary);
        grid->addWidget(caption, line, 0, Qt::AlignRight);
        grid->addWidget(list, line, 1, Qt::AlignLeft);
        m_captions[row.field] = caption;
        m_lists[row.field] = list;
        ++line;
    }
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(line, 1);
    // Indexed by page, so the order has to follow ResPage; the more-fields page gets its title in
    // buildMoreFieldRows.
    static const char *const Captions[] = {"Res Card", "Reservation", "Service Provider"};
    m_tabs->addTab(widget, tr(Captions[page]));
}

void TfmResMandatory::buildMoreFieldRows()
{
    // The box may place a row while Add is still running, before its extras exist.
    // ResComboCheckList is filled last, so a row within its size has its reservation box too.
    m_moreFields = new ResRuleRowsBox([this](int row) {
        if (row < ResComboCheckList.size())
            placeRowExtras(row);
    });
    m_moreFields->setObjectName(QStringLiteral("bMoreFields"));
    m_moreFields->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room above the first row for the caption of the travel-category lists.
    m_moreFields->SetTopOffset(18);
    m_travelCategoryCaption = new QLabel(tr("Travel Category"), m_moreFields->Content());
    m_travelCategoryCaption->setObjectName(QStringLiteral("lblTravelCategory"));
    m_travelCategoryCaption->adjustSize();
    bool any = false;
    if (const TMoreFieldsCats *cats = m_sources.moreFieldCategories) {
        for (int i = 0; i < cats->Count(); ++i) {
            const TMoreFieldsCat *cat = cats->GetItems(i);
            any = true;
            // Numbered by place in the whole list, inactive categories counted.
            if (cat->IsActive())
                addMoreFieldRow(i + 1, cat->CategoryNo(), cat->CategoryName());
        }
    }
    m_travelCategoryCaption->setVisible(any);
    m_tabs->addTab(m_moreFields, tr("Res Card More Fields"));
    Loading = false;
}

// Appends a row and its two extras. position is only for the caption, while row counts the rows
// made: with the second of three categories inactive, the third is captioned as 3 but sits at row
// 1.
void TfmResMandatory::addMoreFieldRow(int position, int categoryNo, const QString &name)
{
    m_moreFields->Add(QString::number(position) + QStringLiteral(". ") + name, categoryNo, false);
    const int row = m_moreFields->Count() - 1;
    QComboBox *list = m_moreFields->ComboBoxes(row);
    RuleList::Prepare(list);
    RuleList::PlainCaption(m_moreFields->Labels(row));
    auto *reservation = new QCheckBox(tr("Only Prompt if Reservation Exists"), m_moreFields->Content());
    reservation->setObjectName(QStringLiteral("chkReservation%1").arg(categoryNo));
    reservation->setProperty("tag", categoryNo);
    reservation->setEnabled(false);
    auto *travelCats = new TVLComboCheckList(m_moreFields->Content());
    travelCats->setObjectName(QStringLiteral("cclTravelCategory%1").arg(categoryNo));
    travelCats->setProperty("tag", categoryNo);
    travelCats->SetItems(m_sources.travelCategories);
    travelCats->setEnabled(false);
    ResCheckBoxList << reservation;
    ResComboCheckList << travelCats;
    setTabOrder(list, reservation);
    setTabOrder(reservation, travelCats);
    // Capturing the row number by value works because rows are only appended, so a number keeps
    // meaning the same row.
    connect(list, &QComboBox::currentIndexChanged, this, [this, row] { ruleChanged(row); });
    connect(reservation, &QCheckBox::toggled, this, [this, row](bool checked) { reservationBoxToggled(row, checked); });
    connect(travelCats, &TVLComboCheckList::OnValueChanged, this, [this, row] { travelCategoriesChanged(row); });
    // Placed by hand, since the callback skips a row whose extras were not yet in the lists when
    // Add ran.
    placeRowExtras(row);
}

void TfmResMandatory::placeRowExtras(int row)
{
    QComboBox *list = m_moreFields->ComboBoxes(row);
    // The box gives its lists half its width: a rule list is as wide as the fixed ones.
    if (list->width() != RuleListWidth)
        list->resize(RuleListWidth, list->height());
    QCheckBox *reservation = ResCheckBoxList.at(row);
    TVLComboCheckList *travelCats = ResComboCheckList.at(row);
    const int boxWidth = std::max(ReservationBoxWidth, reservation->sizeHint().width());
    // With the list at x and a box width of 175, the box starts at x + 149 and the travel list at
    // x + 328; a longer translated caption widens the box and pushes the travel list right.
    reservation->setGeometry(list->x() + list->width() + 4, list->y(), boxWidth, list->height());
    travelCats->setGeometry(reservation->x() + boxWidth + 4, list->y(), TravelListWidth, list->height());
    // One caption serves the whole column, so it follows the first row only and sits in the gap
    // left by SetTopOffset.
    if (row == 0)
        m_travelCategoryCaption->move(travelCats->x(), 0);
}

void TfmResMandatory::buildButtons()
{
    m_ok = new QPushButton(tr("OK"));
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(tr("Cancel"));
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(m_ok, &QPushButton::clicked, this, &TfmResMandatory::OkClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    // The cast relies on the constructor having installed its QVBoxLayout before calling
    // buildButtons.
    static_cast<QVBoxLayout *>(layout())->addLayout(buttons);
}

QComboBox *TfmResMandatory::MoreFieldRule(int categoryNo) const
{
    return m_moreFields->ComboOfCatNo(categoryNo);
}

// Null when the category has no row, as for an inactive one.
QCheckBox *TfmResMandatory::ReservationBox(int categoryNo) const
{
    const int row = m_moreFields->IndexOfCatNo(categoryNo);
    return row < 0 ? nullptr : ResCheckBoxList.at(row);
}

TVLComboCheckList *TfmResMandatory::TravelCategoryList(int categoryNo) const
{
    const int row = m_moreFields->IndexOfCatNo(categoryNo);
    return row < 0 ? nullptr : ResComboCheckList.at(row);
}

int TfmResMandatory::ShowMandatory()
{
    Prepare();
    return exec();
}

void TfmResMandatory::Prepare()
{
    TdmRescardMandatoryClient &module = *m_sources.rules;
    module.PrepareQuery();
    module.LoadRescardMandatory();
    ReadRules(module.ResMandatoryField());
    // Has to come after ReadRules, which enables the reservation boxes and, through their signals,
    // the travel lists.
    if (m_sources.syncCopy)
        disableForSyncCopy();
}

// Sets the controls and lets their signals run, then corrects what they did. For a rule with
// Required set and travel categories 2 and 5, checking the box checks the whole list, the list is
// cleared, and positions 1 and 4 are checked. Loading is set throughout so that the cleared list
// does not bring up the message of travelCategoriesChanged.
void TfmResMandatory::ReadRules(const TResMandatoryField &rules)
{
    Loading = true;
    for (const auto &[field, list] : m_lists)
        RuleList::SetFlag(list, rules.Flag(field));
    const TResManditoryMFList &moreFields = rules.ResMoreFieldList();
    for (int i = 0; i < moreFields.Count(); ++i) {
        const TResMandatoryMF &rule = moreFields.GetItem(i);
        const int row = m_moreFields->IndexOfCatNo(rule.FieldNo());
        // A rule whose category has no row is passed over; since WriteRules rebuilds the list from
        // the rows, the next save leaves it out.
        if (row < 0)
            continue;
        RuleList::SetFlag(m_moreFields->ComboBoxes(row), rule.OpType());
        QCheckBox *reservation = ResCheckBoxList.at(row);
        TVLComboCheckList *travelCats = ResComboCheckList.at(row);
        reservation->setChecked(rule.Required());
        travelCats->SetAllChecked(false);
        if (rule.OpType().isEmpty()) {
            reservation->setEnabled(false);
            continue;
        }
        reservation->setEnabled(true);
        for (int c = 0; c < rule.TravelCats().Count(); ++c) {
            const int category = rule.TravelCats().GetItem(c).TravelCat();
            if (category >= 1 && category <= NamedTravelCategories)
                travelCats->SetChecked(category - 1, true);
        }
    }
    // Called outright because currentIndexChanged is not emitted when a list already stood at the
    // value.
    UpdateSummary();
    Loading = false;
}

// Fills rules from the controls. The more-field list is cleared and rebuilt, so a row whose flag
// is empty ends up with no entry at all. Travel categories go back from position to number:
// positions 1 and 4 are added as 2 and 5.
void TfmResMandatory::WriteRules(TResMandatoryField &rules) const
{
    for (const auto &[field, list] : m_lists)
        rules.SetFlag(field, RuleList::Flag(list));
    TResManditoryMFList &moreFields = rules.ResMoreFieldList();
    moreFields.Clear();
    for (int row = 0; row < m_moreFields->Count(); ++row) {
        const QString flag = RuleList::Flag(m_moreFields->ComboBoxes(row));
        if (flag.isEmpty())
            continue;
        const int index = moreFields.Add(m_moreFields->MoreFieldsCatNo().at(row), flag,
                                         ResCheckBoxList.at(row)->isChecked());
        const TVLComboCheckList *travelCats = ResComboCheckList.at(row);
        for (int category = 1; category <= NamedTravelCategories; ++category) {
            if (travelCats->GetChecked(category - 1))
                moreFields.GetItem(index).TravelCats().Add(category);
        }
    }
}

// Returns true only after a save that raised nothing; a synchronised copy is refused before
// anything is written.
bool TfmResMandatory::Validate()
{
    if (m_sources.syncCopy)
        return false;
    TdmRescardMandatoryClient &module = *m_sources.rules;
    // Written from a copy: until the database holds them the cached rules stay as loaded.
    TResMandatoryField rules;
    WriteRules(rules);
    module.WriteRescardMandatory(rules);
    try {
        module.SaveRescardMandatory();
    } catch (...) {
        // The new rules were written to the module just above, so its pending changes are
        // discarded before the exception goes on to the caller.
        module.DiscardPendingChanges();
        throw;
    }
    return true;
}

// Runs when the rule of a more-field row changes. Going back to no rule unchecks the box, which by
// way of reservationBoxToggled also clears and disables the travel list; setting a rule only makes
// the box available.
void TfmResMandatory::ruleChanged(int row)
{
    UpdateSummary();
    QCheckBox *reservation = ResCheckBoxList.at(row);
    if (RuleList::Flag(m_moreFields->ComboBoxes(row)).isEmpty()) {
        reservation->setChecked(false);
        reservation->setEnabled(false);
    } else {
        reservation->setEnabled(true);
    }
}

// Checking the box starts from all travel categories, from which the user takes away; unchecking
// leaves none, so WriteRules finds none to add.
void TfmResMandatory::reservationBoxToggled(int row, bool checked)
{
    TVLComboCheckList *travelCats = ResComboCheckList.at(row);
    travelCats->setEnabled(checked);
    travelCats->SetAllChecked(checked);
}

void TfmResMandatory::travelCategoriesChanged(int row)
{
    TVLComboCheckList *travelCats = ResComboCheckList.at(row);
    // The narrow list shows the start of its summary.
    travelCats->setCursorPosition(0);
    if (Loading)
        return;
    // An empty list is fine while the box is unchecked. toggled is emitted after the box has
    // changed, so unchecking it clears the list without a message.
    if (!ResCheckBoxList.at(row)->isChecked() || travelCats->SomethingChecked())
        return;
    MessagePresenter::instance().showInformation(this, tr("Travel Category Required"));
    travelCats->SetAllChecked(true);
}

// Disables the controls one by one instead of the pages, so the tabs can still be read and the
// more-field rows scrolled. findChildren searches nested widgets too, which reaches the rows
// inside the more-fields box.
void TfmResMandatory::disableForSyncCopy()
{
    m_ok->setEnabled(false);
    for (int page = 0; page < m_tabs->count(); ++page) {
        for (QWidget *control : m_tabs->widget(page)->findChildren<QWidget *>()) {
            if (qobject_cast<QComboBox *>(control) || qobject_cast<QCheckBox *>(control)
                || qobject_cast<TVLComboCheckList *>(control))
                control->setEnabled(false);
        }
    }
}

QStringList TfmResMandatory::summaryBlock(int page, int dashes) const
{
    QStringList lines{RuleList::SummaryHead(m_tabs->tabText(page), dashes)};
    if (page == ResMoreFields) {
        for (int row = 0; row < m_moreFields->Count(); ++row) {
            const QString line =
                RuleList::SummaryLine(m_moreFields->Labels(row)->text(), m_moreFields->ComboBoxes(row));
            if (!line.isEmpty())
                lines << line;
        }
        return lines;
    }
    // Hidden rows count too: a stored trip reminders rule is shown.
    for (const Row &row : PageRows(page)) {
        const QString line = RuleList::SummaryLine(m_captions.at(row.field)->text(), m_lists.at(row.field));
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

void TfmResMandatory::UpdateSummary()
{
    // The lists are connected before the constructor creates the summary, so a change may arrive
    // while it is still null.
    if (!m_summary)
        return;
    // The blocks do not follow the tabs: more fields come second, right after the res card.
    QStringList lines = summaryBlock(ResCard, 31);
    lines << QString() << summaryBlock(ResMoreFields, 29);
    lines << QString() << summaryBlock(Reservation, 27);
    lines << QString() << summaryBlock(ServiceProvider, 27);
    RuleList::ShowSummary(m_summary, lines);
}
