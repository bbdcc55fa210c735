#include "hyperlabel.h"

#include <QFont>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPalette>

namespace {

const QColor HoverColor(0, 255, 255); // aqua

} // namespace

THyperControler::THyperControler(QObject *parent)
    : QObject(parent)
{
}

THyperControler::~THyperControler()
{
    while (!m_labelList.isEmpty())
        m_labelList.takeLast()->m_masterControler = nullptr;
}

void THyperControler::SetMasterColor(const QColor &color)
{
    for (THyperLabel *label : std::as_const(m_labelList))
        label->SetFontColor(color);
    m_masterColor = color;
}

void THyperControler::AddLabelToList(THyperLabel *label)
{
    if (label && !m_labelList.contains(label))
        m_labelList.append(label);
}

void THyperControler::RemoveLabelFromList(THyperLabel *label)
{
    m_labelList.removeAll(label);
}

THyperLabel::THyperLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    applyColor(m_fontColor);
}

THyperLabel::~THyperLabel()
{
    if (m_masterControler)
        m_masterControler->RemoveLabelFromList(this);
}

void THyperLabel::SetMasterControler(THyperControler *controler)
{
    if (m_masterControler)
        m_masterControler->RemoveLabelFromList(this);
    m_masterControler = controler;
    if (controler) {
        controler->AddLabelToList(this);
        SetFontColor(controler->MasterColor());
    }
}

void THyperLabel::SetFontColor(const QColor &color)
{
    m_fontColor = color;
    if (!underMouse())
        applyColor(color);
}

void THyperLabel::applyColor(const QColor &color)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, color);
    setPalette(palette);
}

void THyperLabel::Click()
{
    if (isSignalConnected(QMetaMethod::fromSignal(&THyperLabel::clicked))) {
        emit clicked();
        return;
    }
    if (!m_masterControler || !m_masterControler->OnMasterLabelClick())
        return;
    QStringList buffer;
    bool valid = true;
    m_masterControler->OnMasterLabelClick()(this, buffer, valid);
    if (valid && m_onMasterReturn)
        m_onMasterReturn(this, buffer);
}

void THyperLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Click();
}

void THyperLabel::enterEvent(QEnterEvent *event)
{
    QLabel::enterEvent(event);
    applyColor(HoverColor);
}

void THyperLabel::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    applyColor(m_fontColor);
}
