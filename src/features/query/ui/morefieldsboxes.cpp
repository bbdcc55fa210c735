#include "features/query/ui/morefieldsboxes.h"

#include "features/query/ui/tfieldopbox.h"
#include "features/query/model/morefieldlistfuncs.h"
#include "features/query/model/tmorefieldscat.h"
#include "features/query/ui/morefieldinput.h"
#include "ui/comboboxfuncs.h"
#include "ui/hyperlabel.h"
#include "ui/opcombochecklist.h"
#include "ui/validateballoonhint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace {
const char *const kTagProperty = "moreFieldCatNo";
}

TBaseMoreFieldsBox::TBaseMoreFieldsBox(QWidget *parent)
    : QScrollArea(parent)
    , m_content(new QWidget)
{
    setWidget(m_content);
    setWidgetResizable(false);
    setFrameShape(QFrame::NoFrame);
}

TBaseMoreFieldsBox::~TBaseMoreFieldsBox() = default;

void TBaseMoreFieldsBox::setControlTag(QWidget *control, int tag)
{
    control->setProperty(kTagProperty, tag);
}

int TBaseMoreFieldsBox::ControlTag(const QWidget *control)
{
    return control->property(kTagProperty).toInt();
}

THyperLabel *TBaseMoreFieldsBox::createLabel(const QString &header, int moreFieldCatNo)
{
    auto *label = new THyperLabel(m_content);
    QFont font = this->font();
    font.setUnderline(true);
    font.setBold(false);
    font.setItalic(false);
    font.setStrikeOut(false);
    label->setFont(font);
    label->setText(header);
    label->SetBufferID(moreFieldCatNo);
    label->adjustSize();
    return label;
}

int TBaseMoreFieldsBox::previousShownRow(int index) const
{
    for (int i = index - 1; i >= 0; --i)
        if (m_rowVisible.value(i, true))
            return i;
    return -1;
}

int TBaseMoreFieldsBox::rowTop(int index) const
{
    if (index == 0)
        return m_topOffset;
    const QWidget *previous = m_valueList.at(index - 1);
    return previous->y() + previous->height() + m_vertGap;
}

void TBaseMoreFieldsBox::placeRow(int index)
{
    THyperLabel *label = m_labelList.at(index);
    QWidget *value = m_valueList.at(index);
    int left = m_leftOffset;
    int top = m_topOffset;
    if (const int previous = previousShownRow(index); previous >= 0) {
        const QWidget *above = m_valueList.at(previous);
        int shownBefore = 0;
        for (int i = 0; i < index; ++i)
            shownBefore += m_rowVisible.value(i, true) ? 1 : 0;
        if (m_columns > 1 && shownBefore % m_columns != 0) {
            left = above->x() + m_columnWidth + m_columnGap;
            top = m_labelList.at(previous)->y();
        } else {
            top = above->y() + above->height() + m_vertGap;
        }
    }
    label->move(left, top);
    const int valueHeight = value->sizeHint().height();
    const int valueWidth = m_columns > 1 ? m_columnWidth : (boxWidth() - m_leftOffset - m_rightOffset) / 2;
    value->setGeometry(left, label->y() + label->height() + 1, valueWidth, valueHeight);
}

void TBaseMoreFieldsBox::relayout()
{
    for (int i = 0; i < Count(); ++i)
        placeRow(i);
    AfterAdd();
    int bottom = 0;
    for (QWidget *child : m_content->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!child->isHidden())
            bottom = std::max(bottom, child->geometry().bottom() + 1);
    m_content->resize(std::max(boxWidth(), 1), bottom + m_vertGap);
}

void TBaseMoreFieldsBox::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // The value controls' widths follow the box's.
    relayout();
}

void TBaseMoreFieldsBox::SetColumns(int columns, int columnWidth, int columnGap)
{
    m_columns = std::max(columns, 1);
    m_columnWidth = columnWidth;
    m_columnGap = columnGap;
    relayout();
}

void TBaseMoreFieldsBox::SetRowVisible(int index, bool visible)
{
    m_rowVisible[index] = visible;
    m_labelList.at(index)->setVisible(visible);
    m_valueList.at(index)->setVisible(visible);
    relayout();
}

void TBaseMoreFieldsBox::Add(const QString &header, int moreFieldCatNo, bool readOnly)
{
    QWidget *value = nullptr;
    THyperLabel *label = nullptr;
    try {
        value = createValueControl();
        label = createLabel(header, moreFieldCatNo);
        value->setEnabled(!readOnly && !m_readOnly);
        setControlTag(value, moreFieldCatNo);
        m_labelList.append(label);
        m_valueList.append(value);
        m_moreFieldsCatNo.append(moreFieldCatNo);
        m_rowVisible.append(true);
        m_rowReadOnly.append(readOnly);
        addExtras(moreFieldCatNo, readOnly || m_readOnly);
    } catch (...) {
        if (!m_valueList.isEmpty() && m_valueList.last() == value) {
            m_labelList.removeLast();
            m_valueList.removeLast();
            m_moreFieldsCatNo.removeLast();
            m_rowVisible.removeLast();
            m_rowReadOnly.removeLast();
        }
        delete label;
        delete value;
        throw;
    }
    placeRow(Count() - 1);
    label->show();
    value->show();
    AfterAdd();
    relayout();
}

void TBaseMoreFieldsBox::Clear()
{
    clearExtras();
    qDeleteAll(m_labelList);
    qDeleteAll(m_valueList);
    m_labelList.clear();
    m_valueList.clear();
    m_moreFieldsCatNo.clear();
    m_rowVisible.clear();
    m_rowReadOnly.clear();
}

void TBaseMoreFieldsBox::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    for (int i = 0; i < Count(); ++i) {
        const bool enabled = !readOnly && !m_rowReadOnly.at(i);
        m_valueList.at(i)->setEnabled(enabled);
        enableExtras(i, enabled);
    }
}

void TBaseMoreFieldsBox::SetTopOffset(int value)
{
    m_topOffset = value;
    relayout();
}

void TBaseMoreFieldsBox::SetVertGap(int value)
{
    m_vertGap = value;
    relayout();
}

void TBaseMoreFieldsBox::SetLeftOffset(int value)
{
    m_leftOffset = value;
    relayout();
}

void TBaseMoreFieldsBox::SetRightOffset(int value)
{
    m_rightOffset = value;
    relayout();
}

// ---- combo box rows

TMoreFieldsBox::TMoreFieldsBox(QWidget *parent)
    : TBaseMoreFieldsBox(parent)
{
}

TMoreFieldsBox::~TMoreFieldsBox() = default;

QWidget *TMoreFieldsBox::createValueControl()
{
    auto *combo = new QComboBox(Content());
    combo->setEditable(true);
    return combo;
}

QComboBox *TMoreFieldsBox::ComboBoxes(int index) const
{
    return static_cast<QComboBox *>(m_valueList.at(index));
}

QComboBox *TMoreFieldsBox::ComboOfCatNo(int moreFieldCatNo) const
{
    const int index = IndexOfCatNo(moreFieldCatNo);
    return index < 0 ? nullptr : ComboBoxes(index);
}

void TMoreFieldsBox::SetCategories(TCategorySource source, TTextCheck check)
{
    m_cats = std::move(source);
    m_check = check;
}

void TMoreFieldsBox::SetCategories(const TMoreFieldsCats *cats, TTextCheck check)
{
    SetCategories(cats ? TCategorySource([cats] { return cats; }) : TCategorySource(), check);
}

void TMoreFieldsBox::Add(const QString &header, int moreFieldCatNo, bool readOnly)
{
    TBaseMoreFieldsBox::Add(header, moreFieldCatNo, readOnly);
    QComboBox *combo = ComboBoxes(Count() - 1);
    combo->setObjectName(QStringLiteral("cbMoreField%1").arg(moreFieldCatNo));
    if (cats())
        applyRules(combo);
}

void TMoreFieldsBox::applyRules(QComboBox *combo)
{
    const TMoreFieldsCats &list = *cats();
    SetMoreFieldHint(combo, list);
    if (m_check == TTextCheck::tcOnChange) {
        // The whole text is checked on change, so a pasted long value is cut with the balloon.
        combo->lineEdit()->setMaxLength(32767);
        combo->installEventFilter(this);
        combo->lineEdit()->installEventFilter(this);
        connect(combo, &QComboBox::editTextChanged, this, [this, combo] { checkWholeText(combo); });
        return;
    }
    if (const TMoreFieldsCat *cat = list.GetMoreFieldCatByCategoryNo(ControlTag(combo)))
        combo->lineEdit()->setMaxLength(cat->MaxLength());
    if (!m_filter)
        m_filter = std::make_unique<MoreFieldInputFilter>(list);
    m_filter->install(combo);
    // Installed last, the box sees each event first and hands the filter the current categories.
    combo->installEventFilter(this);
}

void TMoreFieldsBox::checkWholeText(QComboBox *combo)
{
    const TMoreFieldsCats *list = cats();
    if (!list)
        return;
    const TMoreFieldsCat *cat = list->GetMoreFieldCatByCategoryNo(ControlTag(combo));
    if (!cat)
        return;
    const MoreFieldRepair repair = RepairMoreFieldText(cat->FormatType(), combo->currentText(), cat->MaxLength());
    if (repair.refused) {
        const QSignalBlocker quiet(combo);
        combo->setEditText(repair.text);
        ShowMoreFieldFormatHint(combo);
    }
}

bool TMoreFieldsBox::eventFilter(QObject *watched, QEvent *event)
{
    QObject *control = qobject_cast<QLineEdit *>(watched) ? watched->parent() : watched;
    auto *combo = qobject_cast<QComboBox *>(control);
    const TMoreFieldsCats *list = cats();
    if (list && combo && m_valueList.contains(combo) && m_check == TTextCheck::tcOnExit) {
        m_filter->setCats(*list);
    } else if (list && combo && m_valueList.contains(combo)) {
        if (event->type() == QEvent::KeyPress && watched != control) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (!key->text().isEmpty() && key->text().at(0).isPrint()) {
                QChar typed = key->text().at(0);
                MoreFieldKeyPress(combo, *list, typed);
                if (typed.isNull())
                    return true;
            }
        } else if (event->type() == QEvent::FocusOut && watched == control) {
            FreeValidateHint(combo);
            ComboBoxFuncs::SelectComboItemByText(combo, combo->currentText(), true);
        }
    }
    return TBaseMoreFieldsBox::eventFilter(watched, event);
}

void TMoreFieldsBox::SetPickList(int index, const QStringList &items)
{
    QComboBox *combo = ComboBoxes(index);
    const QSignalBlocker quiet(combo);
    const QString text = combo->currentText();
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

void TResMoreFieldsBox::Add(const QString &header, const QString &checkBoxLabel, int moreFieldCatNo, bool readOnly)
{
    m_pendingCheckBoxLabel = checkBoxLabel;
    TMoreFieldsBox::Add(header, moreFieldCatNo, readOnly);
    m_pendingCheckBoxLabel.clear();
}

void TResMoreFieldsBox::Add(const QString &header, int moreFieldCatNo, bool readOnly)
{
    TMoreFieldsBox::Add(header, moreFieldCatNo, readOnly);
}

void TResMoreFieldsBox::addExtras(int moreFieldCatNo, bool readOnly)
{
    auto *check = new QCheckBox(m_pendingCheckBoxLabel, Content());
    check->setEnabled(!readOnly);
    setControlTag(check, moreFieldCatNo);
    m_checkBoxList.append(check);
    check->show();
}

void TResMoreFieldsBox::placeRow(int index)
{
    TMoreFieldsBox::placeRow(index);
    if (index >= m_checkBoxList.size())
        return;
    QWidget *combo = m_valueList.at(index);
    QCheckBox *check = m_checkBoxList.at(index);
    check->setGeometry(LeftOffset() + combo->width() + 1, combo->y(), 150, check->sizeHint().height());
}

void TResMoreFieldsBox::enableExtras(int index, bool enabled)
{
    m_checkBoxList.at(index)->setEnabled(enabled);
}

void TResMoreFieldsBox::clearExtras()
{
    qDeleteAll(m_checkBoxList);
    m_checkBoxList.clear();
}

// ---- operator/value drop-down rows

QWidget *TMultiComboCheckListBox::createValueControl()
{
    return new TOpComboCheckList(Content());
}

TOpComboCheckList *TMultiComboCheckListBox::ComboBoxes(int index) const
{
    return static_cast<TOpComboCheckList *>(m_valueList.at(index));
}

TFilterMoreFieldsBox::TFilterMoreFieldsBox(QWidget *parent)
    : TMultiComboCheckListBox(parent)
{
}

void TFilterMoreFieldsBox::addExtras(int moreFieldCatNo, bool readOnly)
{
    auto *op = new TFieldOpBox(Content());
    op->SetDataKind(m_fieldOpDataKind);
    op->setEnabled(!readOnly);
    setControlTag(op, moreFieldCatNo);
    m_fieldOpBoxList.append(op);
    op->show();
}

void TFilterMoreFieldsBox::placeRow(int index)
{
    THyperLabel *label = m_labelList.at(index);
    QWidget *value = m_valueList.at(index);
    TFieldOpBox *op = m_fieldOpBoxList.at(index);
    const int top = rowTop(index);
    op->resize(op->sizeHint());
    label->move(LeftOffset(), top + (op->height() - label->height()) / 2);
    op->move(label->x() + label->width() + 2, top);
    const int left = op->x() + op->width() + 2;
    value->setGeometry(left, top, (boxWidth() - left - RightOffset()) / 2, value->sizeHint().height());
}

void TFilterMoreFieldsBox::AlignColumns()
{
    if (m_fieldOpBoxList.isEmpty())
        return;
    int widestLabel = 0;
    int widestValue = 0;
    for (int i = 0; i < Count(); ++i) {
        widestLabel = std::max(widestLabel, m_labelList.at(i)->width());
        widestValue = std::max(widestValue, m_valueList.at(i)->width());
    }
    const int opWidth = m_fieldOpBoxList.first()->width();
    for (int i = 0; i < Count(); ++i) {
        TFieldOpBox *op = m_fieldOpBoxList.at(i);
        QWidget *value = m_valueList.at(i);
        op->setGeometry(widestLabel + m_labelList.at(i)->x() + 2, op->y(), opWidth, op->height());
        value->setGeometry(op->x() + op->width() + 2, value->y(), widestValue, value->height());
    }
}

void TFilterMoreFieldsBox::enableExtras(int index, bool enabled)
{
    m_fieldOpBoxList.at(index)->setEnabled(enabled);
}

void TFilterMoreFieldsBox::clearExtras()
{
    qDeleteAll(m_fieldOpBoxList);
    m_fieldOpBoxList.clear();
}

void TFilterMoreFieldsBox::SetFieldOpDataKind(TDataKind kind)
{
    m_fieldOpDataKind = kind;
    for (TFieldOpBox *op : m_fieldOpBoxList)
        op->SetDataKind(kind);
}
