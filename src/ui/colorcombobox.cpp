/*
 * Offers fixed colours, palette colours and a last entry that opens a chooser. Entries before the
 * last hold either a colour under Qt::UserRole or a palette role under SystemRoleData, and readers
 * tell them apart by whether SystemRoleData is null. Index changes reach the currentIndexChanged
 * handler, which remembers the latest colour entry; activated, which only user action emits,
 * starts the chooser. The chooser entry must stay last, since customEntry() finds it by position.
 */
#include "ui/colorcombobox.h"

#include <QApplication>
#include <QColorDialog>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>

namespace {

// An entry's data: its colour, or the palette role of a system colour.
constexpr int SystemRoleData = Qt::UserRole + 1;

QIcon swatch(const QColor &color)
{
    QPixmap pixmap(18, 12);
    pixmap.fill(color);
    QPainter painter(&pixmap);
    painter.setPen(Qt::darkGray);
    // The one-pixel pen paints one pixel beyond the rectangle's right and bottom edges, so the
    // full 18 by 12 rectangle would lose those two sides.
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

} // namespace

ColorComboBox::ColorComboBox(QWidget *parent)
    : QComboBox(parent)
    , m_chooser([](QWidget *owner, const QColor &current) { return QColorDialog::getColor(current, owner); })
{
    static const std::pair<const char *, QRgb> basic[] = {
        {"Black", 0x000000},   {"Maroon", 0x800000}, {"Green", 0x008000},  {"Olive", 0x808000},
        {"Navy", 0x000080},    {"Purple", 0x800080}, {"Teal", 0x008080},   {"Gray", 0x808080},
        {"Silver", 0xc0c0c0},  {"Red", 0xff0000},    {"Lime", 0x00ff00},   {"Yellow", 0xffff00},
        {"Blue", 0x0000ff},    {"Fuchsia", 0xff00ff}, {"Aqua", 0x00ffff},  {"White", 0xffffff},
    };
    for (const auto &[caption, rgb] : basic)
        addColor(tr(caption), QColor::fromRgb(rgb));
    static const std::pair<const char *, QPalette::ColorRole> system[] = {
        {"Window", QPalette::Base},           {"Window Text", QPalette::Text},
        {"Button Face", QPalette::Button},    {"Button Text", QPalette::ButtonText},
        {"Highlight", QPalette::Highlight},   {"Highlight Text", QPalette::HighlightedText},
        {"Info Background", QPalette::ToolTipBase}, {"Info Text", QPalette::ToolTipText},
    };
    for (const auto &[caption, role] : system)
        addSystemColor(tr(caption), role);
    addItem(tr("Custom..."));
    // Connected after filling, because the first item added to an empty combo box becomes current
    // and would report a change.
    connect(this, &QComboBox::activated, this, &ColorComboBox::entryChosen);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        // "Custom..." is no colour: the entry before it stays chosen until the dialog answers.
        if (index == customEntry())
            return;
        m_lastColorEntry = index;
        emit ColorChanged();
    });
    // Needs the connection above, which sets m_lastColorEntry to 16, the entry after the sixteen
    // basic colours.
    SetSystemColor(QPalette::Base);
}

void ColorComboBox::addColor(const QString &caption, const QColor &color)
{
    addItem(swatch(color), caption, color);
}

void ColorComboBox::addSystemColor(const QString &caption, QPalette::ColorRole role)
{
    addItem(swatch(QApplication::palette().color(role)), caption);
    setItemData(count() - 1, int(role), SystemRoleData);
}

QColor ColorComboBox::SelectedColor() const
{
    const int index = currentIndex();
    if (index < 0 || index == customEntry())
        return {};
    const QVariant role = itemData(index, SystemRoleData);
    if (!role.isNull())
        return QApplication::palette().color(QPalette::ColorRole(role.toInt())).toRgb();
    return itemData(index).value<QColor>().toRgb();
}

void ColorComboBox::SetSelectedColor(const QColor &color)
{
    // QColor equality also compares the colour model, so an HSV red would not match the listed red
    // without this conversion.
    const QColor rgb = color.toRgb();
    for (int index = 0; index < customEntry(); ++index) {
        if (itemData(index, SystemRoleData).isNull() && itemData(index).value<QColor>().toRgb() == rgb) {
            setCurrentIndex(index);
            return;
        }
    }
    // A colour not listed yet joins the list just before "Custom...".
    insertItem(customEntry(), swatch(rgb), rgb.name(QColor::HexRgb).toUpper(), rgb);
    // Inserting moved the last entry down: in the initial list of 25 the new colour takes index 24
    // and customEntry() becomes 25.
    setCurrentIndex(customEntry() - 1);
}

void ColorComboBox::SetSystemColor(QPalette::ColorRole role)
{
    for (int index = 0; index < customEntry(); ++index) {
        if (itemData(index, SystemRoleData) == QVariant(int(role))) {
            setCurrentIndex(index);
            return;
        }
    }
}

void ColorComboBox::SetCustomColorChooser(std::function<QColor(QWidget *, const QColor &)> chooser)
{
    m_chooser = std::move(chooser);
}

void ColorComboBox::entryChosen(int index)
{
    if (index != customEntry())
        return;
    QColor current(Qt::white);
    if (m_lastColorEntry >= 0) {
        // Going back to the earlier colour is no new choice, so ColorChanged must stay silent; a
        // cancelled chooser then leaves that colour selected.
        const QSignalBlocker quiet(this);
        setCurrentIndex(m_lastColorEntry);
        current = SelectedColor();
    }
    const QColor chosen = m_chooser ? m_chooser(this, current) : QColor();
    if (chosen.isValid())
        SetSelectedColor(chosen);
}
