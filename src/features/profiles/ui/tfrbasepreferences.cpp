/*
 * Builds the controls that the travel preference editors share and keeps their lists, colours and
 * read-only state in step. An editor registers its controls through addCombo and addRadioGroup or
 * in m_memos, and the loops for loading, colouring and locking run over those registries. The list
 * data comes through the callbacks in TravelPrefSources, so SetSources has to run before
 * DoOnCreateFrame fills the combos. List loads hold a LoadingScope and block the combo's signals,
 * while edits by the user reach SetRecordChanged through changed().
 */
#include "features/profiles/ui/tfrbasepreferences.h"

#include "features/reference/client/tdmairmealsclient.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "client/tkscache.h"
#include "ui/comboboxfuncs.h"
#include "ui/hyperlabel.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

/// The cache's list of a user-defined lookup category the preference editors use.
const LookupList *lookupList(TdmKSPLookupItemsClient &lookups, int category)
{
    // A category without a case gives nullptr, which fromCache turns into an empty list, so a
    // combo for a new category shows no items until its case is added here.
    switch (category) {
    case 1:
        return &lookups.AircraftTypeItemList();
    case 3:
        return &lookups.CarSpecialItemList();
    case 7:
        return &lookups.CruiseDiningItemList();
    case 8:
        return &lookups.CruiseSizeItemList();
    case 11:
        return &lookups.AirSpecialItemList();
    case 12:
        return &lookups.HtlBeddingItemList();
    case 13:
        return &lookups.HtlrmlocItemList();
    case 14:
        return &lookups.HtlSpecialItemList();
    case 49:
        return &lookups.CruiseShipNameItemList();
    case 50:
        return &lookups.CruiseSpecialItemList();
    case 51:
        return &lookups.TourSpecialItemList();
    case 53:
        return &lookups.DeparturePortItemList();
    default:
        return nullptr;
    }
}

} // namespace

TravelPrefSources TravelPrefSources::fromCache(TKSCache &cache)
{
    TravelPrefSources sources;
    // The callbacks keep a pointer to the cache, not a copy, so the cache must outlive every
    // editor holding these sources. Each call asks the cache again, which is how a reload picks up
    // changed lists.
    TKSCache *shared = &cache;
    sources.items = [shared](int category) {
        const LookupList *list = lookupList(shared->dmKSPLookupItems(), category);
        return list ? list->texts() : QStringList();
    };
    sources.maxLength = [shared](int category) { return shared->dmKSPLookupItems().GetKSPLookupCatMaxLen(category); };
    sources.freeText = [shared](int category) {
        return shared->dmKSPLookupItems().GetKSPLookupCatIsFreeFlow(category);
    };
    sources.airMeals = [shared](LookupList &meals, LookupList &codes) {
        shared->dmAirMeals().PopulateAirMeals(meals, codes);
    };
    sources.hyperControler = cache.hcUserDefine();
    sources.selectProfile = &cache.dmSelectProfile();
    return sources;
}

// --- radio groups ------------------------------------------------------------------------------

TPrefRadioGroup::TPrefRadioGroup(QWidget *parent, const QString &objectName, const QString &caption,
                                 const QStringList &items)
    : m_box(new QGroupBox(caption, parent))
    , m_buttons(new QButtonGroup(m_box))
    , m_items(items)
{
    m_box->setObjectName(objectName);
    auto *layout = new QVBoxLayout(m_box);
    for (qsizetype i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items.at(i), m_box);
        button->setObjectName(objectName + QString::number(i));
        // The button's id is its position in the items. itemIndex and setItemIndex depend on this,
        // and checkedId gives -1 when nothing is checked.
        m_buttons->addButton(button, int(i));
        layout->addWidget(button);
    }
    layout->addStretch();
}

int TPrefRadioGroup::itemIndex() const
{
    return m_buttons->checkedId();
}

void TPrefRadioGroup::setItemIndex(int index)
{
    // With three items, 0 to 2 check a button, while -1 or 3 goes on to the clearing below.
    if (index >= 0 && index < itemCount()) {
        m_buttons->button(index)->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked unless told otherwise.
    m_buttons->setExclusive(false);
    for (QAbstractButton *button : m_buttons->buttons())
        button->setChecked(false);
    m_buttons->setExclusive(true);
}

// --- the base editor ---------------------------------------------------------------------------

TfrBasePreferences::TfrBasePreferences(QWidget *parent)
    : TfrBaseRecord(parent)
{
}

void TfrBasePreferences::DoOnCreateFrame()
{
    TfrBaseRecord::DoOnCreateFrame();
    const LoadingScope loading(*this);
    // Covers the combos registered so far; one added after this hook gets neither the controller
    // nor its list here.
    for (const ComboList &list : std::as_const(m_combos)) {
        list.caption->SetMasterControler(m_sources.hyperControler);
        // Keeps the emptying and refilling from reaching the change handler connected in watch.
        const QSignalBlocker quiet(list.combo);
        list.combo->clear();
        ReloadCombo(list.combo);
    }
}

QComboBox *TfrBasePreferences::addCombo(QFormLayout *layout, const char *objectName, const QString &caption,
                                        int category, int listNo)
{
    auto *label = new THyperLabel(this);
    label->setText(caption);
    // Swaps the two-letter prefix of the control's name: cbMeal gives hlMeal.
    label->setObjectName(QStringLiteral("hl") + QLatin1String(objectName).mid(2));
    // The caption carries listNo, whereas the combo's items are found by category; ReloadCombo
    // does not look at listNo.
    label->SetBufferID(listNo);
    auto *combo = new QComboBox(this);
    combo->setObjectName(QLatin1String(objectName));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // ReloadCombo is virtual, so an editor's override runs here too. The caption is not among the
    // controls that read-only mode disables, hence the check before moving the focus.
    label->SetOnMasterReturn([this, combo](THyperLabel *, QStringList &) {
        ReloadCombo(combo);
        if (combo->isEnabled())
            combo->setFocus();
    });
    layout->addRow(label, combo);
    m_combos << ComboList{combo, label, category};
    watch(combo);
    return combo;
}

TPrefRadioGroup *TfrBasePreferences::addRadioGroup(const char *objectName, const QString &caption,
                                                   const QStringList &items)
{
    // The group is no QObject and has no Qt parent, so m_ownedGroups owns it, while its box and
    // buttons belong to the frame. The plain pointers in m_groups stay valid when the vector
    // grows, because each group is allocated on its own.
    m_ownedGroups.push_back(std::make_unique<TPrefRadioGroup>(this, QLatin1String(objectName), caption, items));
    TPrefRadioGroup *group = m_ownedGroups.back().get();
    m_groups << group;
    // buttonClicked is not sent for setChecked, so setItemIndex does not mark the record changed.
    connect(group->buttons(), &QButtonGroup::buttonClicked, this, [this] { changed(); });
    return group;
}

void TfrBasePreferences::ReloadCombo(QComboBox *combo)
{
    for (const ComboList &list : std::as_const(m_combos)) {
        if (list.combo != combo)
            continue;
        // A callback that is not set falls back to no items, -1 for an unknown length, and free
        // text allowed. A combo that is not registered in m_combos is left untouched.
        const QStringList items = m_sources.items ? m_sources.items(list.category) : QStringList();
        const int maxLength = m_sources.maxLength ? m_sources.maxLength(list.category) : -1;
        const bool freeText = m_sources.freeText ? m_sources.freeText(list.category) : true;
        loadComboList(combo, items, maxLength, freeText);
        return;
    }
}

void TfrBasePreferences::loadComboList(QComboBox *combo, const QStringList &items, int maxLength, bool freeText)
{
    const LoadingScope loading(*this);
    const QSignalBlocker quiet(combo);
    // The text is read before the items are replaced and put back afterwards, so a reload does not
    // cost the user's entry.
    const QString text = combo->currentText();
    QStringList sorted = items;
    sorted.sort(Qt::CaseInsensitive);
    ComboBoxFuncs::LoadComboItems(combo, sorted, maxLength, freeText);
    SelectComboText(combo, text);
}

void TfrBasePreferences::SelectComboText(QComboBox *combo, const QString &text)
{
    ComboBoxFuncs::SetComboTextByItem(combo, text, true);
}

int TfrBasePreferences::RadioValue(const TPrefRadioGroup &group)
{
    const int index = group.itemIndex();
    // With three items, indexes 0, 1 and 2 give -1, 0 and 1. No choice gives -2, which keeps it
    // apart from a chosen first item.
    return index < 0 ? -2 : index - 1;
}

void TfrBasePreferences::SetRadioValue(TPrefRadioGroup &group, int value)
{
    // The reverse of RadioValue: with three items, -1, 0 and 1 select indexes 0, 1 and 2. A value
    // such as -2 or 5 clears the choice and then reads back as -2.
    group.setItemIndex(value >= -1 && value < group.itemCount() - 1 ? value + 1 : -1);
}

QList<QWidget *> TfrBasePreferences::EditingControls() const
{
    QList<QWidget *> controls;
    for (const ComboList &list : m_combos)
        controls << list.combo;
    for (const TPrefRadioGroup *group : m_groups)
        for (QAbstractButton *button : group->buttons()->buttons())
            controls << button;
    controls << m_memos;
    return controls;
}

void TfrBasePreferences::SetControlsReadOnly(bool readOnly)
{
    for (QWidget *control : EditingControls())
        control->setEnabled(!readOnly);
}

void TfrBasePreferences::SetColors(const QColor &color)
{
    for (const ComboList &list : std::as_const(m_combos))
        SetControlColor(color, list.combo);
    for (QWidget *memo : std::as_const(m_memos)) {
        // Changes a copy of the memo's own palette, so its other colour roles stay as they are.
        QPalette palette = memo->palette();
        palette.setColor(QPalette::Base, color);
        memo->setPalette(palette);
    }
}

void TfrBasePreferences::changed()
{
    SetRecordChanged(true);
}

void TfrBasePreferences::watch(QWidget *control)
{
    // A control of another class is not connected at all, so a new kind of editor needs its own
    // branch here.
    if (auto *combo = qobject_cast<QComboBox *>(control))
        connect(combo, &QComboBox::currentTextChanged, this, [this] { changed(); });
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(control))
        connect(memo, &QPlainTextEdit::textChanged, this, [this] { changed(); });
}
