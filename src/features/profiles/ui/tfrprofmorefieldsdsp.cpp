#include "features/profiles/ui/tfrprofmorefieldsdsp.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/reference/client/morefieldlistfuncs.h"
#include "features/reference/client/tdmmorefieldcatsclient.h"
#include "features/reference/client/tmorefielditemslist.h"
#include "features/reference/client/tmorefieldscat.h"
#include "features/reference/ui/morefieldinput.h"
#include "features/settings/client/tkscache.h"
#include "ui/comboboxfuncs.h"
#include "ui/hyperlabel.h"
#include "util/lookuplist.h"

#include <QColor>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

TfrProfMoreFieldsDSP::TfrProfMoreFieldsDSP(QWidget *parent)
    : TfrBaseProfileDSP(parent)
{
    setObjectName(QStringLiteral("frProfMoreFieldsDSP"));
    mfMoreFields = new QScrollArea(this);
    mfMoreFields->setObjectName(QStringLiteral("mfMoreFields"));
    mfMoreFields->setWidgetResizable(true);
    m_box = new QWidget;
    auto *rows = new QVBoxLayout(m_box);
    rows->setContentsMargins(12, 8, 12, 8);
    rows->setSpacing(8);
    rows->addStretch();
    mfMoreFields->setWidget(m_box);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mfMoreFields);
}

const TMoreFieldsCats *TfrProfMoreFieldsDSP::cats() const
{
    TKSCache *cache = Cache();
    return cache ? &cache->dmMoreFieldCats().MoreFieldCats() : nullptr;
}

const TMoreFieldItemsList *TfrProfMoreFieldsDSP::itemLists() const
{
    TKSCache *cache = Cache();
    return cache ? &cache->dmMoreFieldCats().MoreFieldsItems() : nullptr;
}

QComboBox *TfrProfMoreFieldsDSP::ComboOf(int catNo) const
{
    for (const Row &row : m_rows)
        if (row.catNo == catNo)
            return row.combo;
    return nullptr;
}

void TfrProfMoreFieldsDSP::DoOnCreateFrame(QWidget *sender)
{
    TfrBaseProfileDSP::DoOnCreateFrame(sender);
    const TMoreFieldsCats *list = cats();
    const TMoreFieldItemsList *items = itemLists();
    if (!list)
        return;
    auto *rows = static_cast<QVBoxLayout *>(m_box->layout());
    for (int i = 0; i < list->Count(); ++i) {
        const TMoreFieldsCat *cat = list->GetItems(i);
        if (!cat->IsActive() || !cat->Access().testFlag(TSecAccessType::atRead))
            continue;
        Row row;
        row.catNo = cat->CategoryNo();
        row.caption = new THyperLabel(m_box);
        row.caption->setText(QString::number(cat->CategoryNo()) + QStringLiteral(". ") + cat->CategoryName());
        row.caption->SetBufferID(cat->CategoryNo());
        row.combo = new QComboBox(m_box);
        row.combo->setEditable(true);
        row.combo->setObjectName(QStringLiteral("cbMoreField%1").arg(cat->CategoryNo()));
        SetMoreFieldCatNo(row.combo, cat->CategoryNo());
        if (items) {
            const int at = items->IndexOfCatNo(cat->CategoryNo());
            if (at >= 0)
                row.combo->addItems(items->GetMoreFieldItems(at).texts());
        }
        row.combo->setCurrentIndex(-1);
        // The whole text is checked on change, so a pasted long value is cut with the balloon.
        row.combo->lineEdit()->setMaxLength(32767);
        row.combo->setEnabled(cat->Access().testFlag(TSecAccessType::atWrite));
        SetMoreFieldHint(row.combo, *list);
        row.combo->installEventFilter(this);
        row.combo->lineEdit()->installEventFilter(this);
        QComboBox *combo = row.combo;
        connect(combo, &QComboBox::editTextChanged, this, [this, combo] { comboChanged(combo); });
        rows->insertWidget(rows->count() - 1, row.caption);
        rows->insertWidget(rows->count() - 1, row.combo);
        m_rows.push_back(row);
    }
}

void TfrProfMoreFieldsDSP::comboChanged(QComboBox *combo)
{
    if (const TMoreFieldsCats *list = cats()) {
        if (const TMoreFieldsCat *cat = list->GetMoreFieldCatByCategoryNo(MoreFieldCatNo(combo))) {
            const MoreFieldRepair repair = RepairMoreFieldText(cat->FormatType(), combo->currentText(), cat->MaxLength());
            if (repair.refused) {
                const QSignalBlocker quiet(combo);
                combo->setEditText(repair.text);
                ShowMoreFieldFormatHint(combo);
            }
        }
    }
    SetRecordChanged(true);
}

void TfrProfMoreFieldsDSP::LoadFrameFromData()
{
    LoadingScope loading(*this);
    for (const Row &row : m_rows)
        row.combo->setEditText(QString());
    TdmProfileClient *data = ProfileData();
    if (!data || !data->dsMoreFields().isActive())
        return;
    DataSet &rows = data->dsMoreFields();
    // A later row of the same category overwrites an earlier one.
    for (rows.first(); !rows.eof(); rows.next())
        if (QComboBox *combo = ComboOf(int(rows.fieldByName("MOREFIELDCAT_LINKNO").asLargeInt())))
            combo->setEditText(rows.fieldByName("FIELDVALUE").asString());
}

void TfrProfMoreFieldsDSP::MoreFieldListReturned(int catNo)
{
    QComboBox *combo = ComboOf(catNo);
    const TMoreFieldItemsList *items = itemLists();
    if (!combo || !items)
        return;
    const int at = items->IndexOfCatNo(catNo);
    if (at < 0)
        return;
    const QString text = combo->currentText();
    const QSignalBlocker quiet(combo);
    combo->clear();
    combo->addItems(items->GetMoreFieldItems(at).texts());
    combo->setEditText(text);
}

void TfrProfMoreFieldsDSP::SetControlsReadOnly(bool readOnly)
{
    for (const Row &row : m_rows)
        row.combo->setEnabled(!readOnly);
}

void TfrProfMoreFieldsDSP::SetColors(const QColor &color)
{
    for (const Row &row : m_rows)
        if (row.combo->isEnabled())
            SetControlColor(color, row.combo);
}

bool TfrProfMoreFieldsDSP::eventFilter(QObject *watched, QEvent *event)
{
    const TMoreFieldsCats *list = cats();
    QObject *control = qobject_cast<QLineEdit *>(watched) ? watched->parent() : watched;
    if (list && qobject_cast<QComboBox *>(control)) {
        if (event->type() == QEvent::KeyPress && watched != control) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (!key->text().isEmpty() && key->text().at(0).isPrint()) {
                QChar typed = key->text().at(0);
                MoreFieldKeyPress(control, *list, typed);
                if (typed.isNull())
                    return true;
            }
        } else if (event->type() == QEvent::FocusOut && watched == control) {
            FreeValidateHint(control);
            ComboBoxFuncs::SelectComboItemByText(static_cast<QComboBox *>(control),
                                                 static_cast<QComboBox *>(control)->currentText(), true);
        }
    }
    return TfrBaseProfileDSP::eventFilter(watched, event);
}
