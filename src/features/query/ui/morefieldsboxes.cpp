#include "features/query/ui/morefieldsboxes.h"

#include "features/query/ui/tfieldopbox.h"
#include "ui/hyperlabel.h"
#include "ui/opcombochecklist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFrame>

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
    const int top = rowTop(index);
    label->move(m_leftOffset, top);
    const int valueHeight = value->sizeHint().height();
    value->setGeometry(m_leftOffset, label->y() + label->height() + 1,
                       (boxWidth() - m_leftOffset - m_rightOffset) / 2, valueHeight);
}

void TBaseMoreFieldsBox::relayout()
{
    for (int i = 0; i < Count(); ++i)
        placeRow(i);
    AfterAdd();
    int bottom = 0;
    for (QWidget *child : m_content->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        bottom = std::max(bottom, child->geometry().bottom() + 1);
    m_content->resize(std::max(boxWidth(), 1), bottom + m_vertGap);
}

void TBaseMoreFieldsBox::Add(const QString &header, int moreFieldCatNo, bool readOnly)
{
    QWidget *value = nullptr;
    THyperLabel *label = nullptr;
    try {
        value = createValueControl();
        label = createLabel(header, moreFieldCatNo);
        value->setEnabled(!readOnly);
        setControlTag(value, moreFieldCatNo);
        m_labelList.append(label);
        m_valueList.append(value);
        m_moreFieldsCatNo.append(moreFieldCatNo);
        addExtras(moreFieldCatNo, readOnly);
    } catch (...) {
        if (!m_valueList.isEmpty() && m_valueList.last() == value) {
            m_labelList.removeLast();
            m_valueList.removeLast();
            m_moreFieldsCatNo.removeLast();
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
