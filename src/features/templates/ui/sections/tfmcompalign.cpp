/*
 * Builds a small tool window whose eight buttons each run one aligning or spacing operation of a
 * section designer. The constructor walks a table that pairs a button's name and hint with a glyph
 * and a pointer to a TSectionDesigner method, and a click calls that method on m_designer. The
 * designer is held by reference, so it must outlive the palette. The pop-up menu changes the
 * window itself: its stacking, its hints and whether it is open.
 */
#include "features/templates/ui/sections/tfmcompalign.h"

#include "features/templates/ui/sections/tsectiondesigner.h"

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

/// A button picture: two or three grey boxes and, for the aligning ones, the red rule they line up on.
struct AlignGlyph
{
    // In x, y, width, height. An entry left as {} is a null rectangle, which alignIcon() skips, so
    // a glyph may have two boxes or three.
    QRect boxes[3];
    // A line left as {} has both ends at the same point and counts as null, so the spacing glyphs
    // get no rule.
    QLine rule;
};

namespace {

QIcon alignIcon(const AlignGlyph &glyph)
{
    QPixmap pixmap(20, 20);
    // A new pixmap's pixels are undefined, so it is cleared before anything is painted.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.setBrush(QColor(0xC0, 0xC0, 0xC0));
    for (const QRect &box : glyph.boxes) {
        if (!box.isNull())
            painter.drawRect(box);
    }
    if (!glyph.rule.isNull()) {
        painter.setPen(QPen(QColor(0xC0, 0x00, 0x00), 1));
        painter.drawLine(glyph.rule);
    }
    return QIcon(pixmap);
}

// Both boxes start at x = 4 and the rule stands just left of them at x = 3. For the right edges, 4
// + 12 and 9 + 7 both give 16, with the rule at 17.
const AlignGlyph LeftEdgesGlyph{{{4, 4, 12, 4}, {4, 12, 7, 4}, {}}, {3, 1, 3, 18}};
const AlignGlyph HorizCentersGlyph{{{3, 4, 14, 4}, {6, 12, 8, 4}, {}}, {10, 1, 10, 18}};
const AlignGlyph TopsGlyph{{{4, 4, 4, 12}, {12, 4, 4, 7}, {}}, {1, 3, 18, 3}};
const AlignGlyph VertCentersGlyph{{{4, 3, 4, 14}, {12, 6, 4, 8}, {}}, {1, 10, 18, 10}};
// Three boxes 4 wide start at x = 1, 8 and 15, so the steps between them are an equal 7.
const AlignGlyph SpaceHorizGlyph{{{1, 6, 4, 8}, {8, 6, 4, 8}, {15, 6, 4, 8}}, {}};
const AlignGlyph SpaceVertGlyph{{{6, 1, 8, 4}, {6, 8, 8, 4}, {6, 15, 8, 4}}, {}};
const AlignGlyph RightEdgesGlyph{{{4, 4, 12, 4}, {9, 12, 7, 4}, {}}, {17, 1, 17, 18}};
const AlignGlyph BottomsGlyph{{{4, 4, 4, 12}, {12, 9, 4, 7}, {}}, {1, 17, 18, 17}};

} // namespace

TfmCompAlign::TfmCompAlign(TSectionDesigner &designer, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint), m_designer(designer)
{
    setObjectName(QStringLiteral("fmCompAlign"));
    setWindowTitle(tr("Align"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(2);
    struct ButtonRow
    {
        const char *name;
        const char *hint;
        const AlignGlyph &glyph;
        void (TSectionDesigner::*operation)();
    };
    // Two rows of four, in the palette's order.
    const ButtonRow buttons[] = {
        {"btnLeftEdges", QT_TR_NOOP("Align left edges"), LeftEdgesGlyph, &TSectionDesigner::CompAlignLeftEdges},
        {"btnHorizCenters", QT_TR_NOOP("Align horizontal centers"), HorizCentersGlyph,
         &TSectionDesigner::CompAlignHorizCenters},
        {"btnTops", QT_TR_NOOP("Align tops"), TopsGlyph, &TSectionDesigner::CompAlignTops},
        {"btnVertCenters", QT_TR_NOOP("Align vertical centers"), VertCentersGlyph,
         &TSectionDesigner::CompAlignVertCenters},
        {"btnSpaceHoriz", QT_TR_NOOP("Space equally, horizontally"), SpaceHorizGlyph,
         &TSectionDesigner::CompAlignSpaceHoriz},
        {"btnSpaceVert", QT_TR_NOOP("Space equally, vertically"), SpaceVertGlyph, &TSectionDesigner::CompAlignSpaceVert},
        {"btnRightEdges", QT_TR_NOOP("Align right edges"), RightEdgesGlyph, &TSectionDesigner::CompAlignRightEdges},
        {"btnBottoms", QT_TR_NOOP("Align bottoms"), BottomsGlyph, &TSectionDesigner::CompAlignBottoms},
    };
    // Counts through the table to give the grid cell: the fifth row has place 4, so it lands in
    // row 1, column 0.
    int place = 0;
    for (const ButtonRow &row : buttons) {
        addButton(QLatin1String(row.name), tr(row.hint), row.glyph, row.operation, place / 4, place % 4);
        ++place;
    }

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("pmAlign"));
    // The action must be checkable before it can be checked. The menu entry is connected to
    // triggered, which setChecked() does not emit, so this set-up leaves the window flag given in
    // the constructor alone.
    m_stayOnTop = m_menu->addAction(tr("Stay On Top"), this, [this](bool on) { setStayOnTop(on); });
    m_stayOnTop->setCheckable(true);
    m_stayOnTop->setChecked(true);
    m_showHints = m_menu->addAction(tr("Show Hints"), this, [this](bool on) { setShowHints(on); });
    m_showHints->setCheckable(true);
    m_showHints->setChecked(true);
    m_menu->addSeparator();
    m_menu->addAction(tr("Hide"), this, &QWidget::close);
    adjustSize();
    // Taken once all the buttons are in the grid, since the size is frozen from here on.
    setFixedSize(sizeHint());
}

void TfmCompAlign::addButton(const QString &name, const QString &hint, const AlignGlyph &glyph,
                             void (TSectionDesigner::*operation)(), int row, int column)
{
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setIcon(alignIcon(glyph));
    button->setIconSize(QSize(20, 20));
    button->setAutoRaise(true);
    button->setToolTip(hint);
    connect(button, &QToolButton::clicked, this, [this, operation] { (m_designer.*operation)(); });
    // The cast relies on the constructor having installed a QGridLayout before the first button is
    // added.
    static_cast<QGridLayout *>(layout())->addWidget(button, row, column);
    // Both lists grow together, so an index in one finds its partner in the other; setShowHints()
    // depends on that.
    m_buttons.append(button);
    m_hints.append(hint);
}

QToolButton *TfmCompAlign::Button(const QString &name) const
{
    // Searches by object name and returns null when no button has it.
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
    // Changing a window flag hides a visible window, so the state is noted first and the palette
    // is shown again afterwards.
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (shown)
        show();
}

void TfmCompAlign::setShowHints(bool on)
{
    // Hiding the hints empties the tooltips; m_hints keeps the texts so that they can be put back.
    for (qsizetype index = 0; index < m_buttons.size(); ++index)
        m_buttons[index]->setToolTip(on ? m_hints[index] : QString());
}

void TfmCompAlign::contextMenuEvent(QContextMenuEvent *event)
{
    // popup() returns at once; the chosen item acts later through its own connection.
    m_menu->popup(event->globalPos());
    event->accept();
}
