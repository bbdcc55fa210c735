#include "features/templates/ui/sections/tfmcompalign.h"

#include "features/templates/ui/sections/tsectiondesigner.h"

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

namespace {

/// The button pictures: two grey boxes and the red line or arrows of the operation.
QIcon alignGlyph(int glyph)
{
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.setBrush(QColor(0xC0, 0xC0, 0xC0));
    const QPen rule(QColor(0xC0, 0x00, 0x00), 1);
    switch (glyph) {
    case 0: // left edges
        painter.drawRect(4, 4, 12, 4), painter.drawRect(4, 12, 7, 4), painter.setPen(rule), painter.drawLine(3, 1, 3, 18);
        break;
    case 1: // horizontal centres
        painter.drawRect(3, 4, 14, 4), painter.drawRect(6, 12, 8, 4), painter.setPen(rule), painter.drawLine(10, 1, 10, 18);
        break;
    case 2: // tops
        painter.drawRect(4, 4, 4, 12), painter.drawRect(12, 4, 4, 7), painter.setPen(rule), painter.drawLine(1, 3, 18, 3);
        break;
    case 3: // vertical centres
        painter.drawRect(4, 3, 4, 14), painter.drawRect(12, 6, 4, 8), painter.setPen(rule), painter.drawLine(1, 10, 18, 10);
        break;
    case 4: // space horizontally
        painter.drawRect(1, 6, 4, 8), painter.drawRect(8, 6, 4, 8), painter.drawRect(15, 6, 4, 8);
        break;
    case 5: // space vertically
        painter.drawRect(6, 1, 8, 4), painter.drawRect(6, 8, 8, 4), painter.drawRect(6, 15, 8, 4);
        break;
    case 6: // right edges
        painter.drawRect(4, 4, 12, 4), painter.drawRect(9, 12, 7, 4), painter.setPen(rule), painter.drawLine(17, 1, 17, 18);
        break;
    default: // bottoms
        painter.drawRect(4, 4, 4, 12), painter.drawRect(12, 9, 4, 7), painter.setPen(rule), painter.drawLine(1, 17, 18, 17);
        break;
    }
    return QIcon(pixmap);
}

} // namespace

TfmCompAlign::TfmCompAlign(TSectionDesigner &designer, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint), m_designer(designer)
{
    setObjectName(QStringLiteral("fmCompAlign"));
    setWindowTitle(tr("Align"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(2);
    addButton(QStringLiteral("btnLeftEdges"), tr("Align left edges"), 0, &TSectionDesigner::CompAlignLeftEdges, 0, 0);
    addButton(QStringLiteral("btnHorizCenters"), tr("Align horizontal centers"), 1,
              &TSectionDesigner::CompAlignHorizCenters, 0, 1);
    addButton(QStringLiteral("btnTops"), tr("Align tops"), 2, &TSectionDesigner::CompAlignTops, 0, 2);
    addButton(QStringLiteral("btnVertCenters"), tr("Align vertical centers"), 3,
              &TSectionDesigner::CompAlignVertCenters, 0, 3);
    addButton(QStringLiteral("btnSpaceHoriz"), tr("Space equally, horizontally"), 4,
              &TSectionDesigner::CompAlignSpaceHoriz, 1, 0);
    addButton(QStringLiteral("btnSpaceVert"), tr("Space equally, vertically"), 5, &TSectionDesigner::CompAlignSpaceVert,
              1, 1);
    addButton(QStringLiteral("btnRightEdges"), tr("Align right edges"), 6, &TSectionDesigner::CompAlignRightEdges, 1,
              2);
    addButton(QStringLiteral("btnBottoms"), tr("Align bottoms"), 7, &TSectionDesigner::CompAlignBottoms, 1, 3);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("pmAlign"));
    m_stayOnTop = m_menu->addAction(tr("Stay On Top"), this, [this](bool on) { setStayOnTop(on); });
    m_stayOnTop->setCheckable(true);
    m_stayOnTop->setChecked(true);
    m_showHints = m_menu->addAction(tr("Show Hints"), this, [this](bool on) { setShowHints(on); });
    m_showHints->setCheckable(true);
    m_showHints->setChecked(true);
    m_menu->addSeparator();
    m_menu->addAction(tr("Hide"), this, &QWidget::close);
    adjustSize();
    setFixedSize(sizeHint());
}

void TfmCompAlign::addButton(const QString &name, const QString &hint, int glyph,
                             void (TSectionDesigner::*operation)(), int row, int column)
{
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setIcon(alignGlyph(glyph));
    button->setIconSize(QSize(20, 20));
    button->setAutoRaise(true);
    button->setToolTip(hint);
    connect(button, &QToolButton::clicked, this, [this, operation] { (m_designer.*operation)(); });
    static_cast<QGridLayout *>(layout())->addWidget(button, row, column);
    m_buttons.append(button);
    m_hints.append(hint);
}

QToolButton *TfmCompAlign::Button(const QString &name) const
{
    return findChild<QToolButton *>(name);
}

void TfmCompAlign::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    for (QToolButton *button : std::as_const(m_buttons))
        button->setEnabled(!readOnly);
}

void TfmCompAlign::setStayOnTop(bool on)
{
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (shown)
        show();
}

void TfmCompAlign::setShowHints(bool on)
{
    for (qsizetype index = 0; index < m_buttons.size(); ++index)
        m_buttons[index]->setToolTip(on ? m_hints[index] : QString());
}

void TfmCompAlign::contextMenuEvent(QContextMenuEvent *event)
{
    m_menu->popup(event->globalPos());
    event->accept();
}
