/*
 * Builds the profile window's toolbar from a static table and places its buttons by hand, without
 * a layout. The constructor makes one button per table row and ends with a first arrangement in
 * the small size. A click leaves as a single signal carrying the button's enum value and widget.
 * Code that shows or hides a button must call ArrangeToolButtons afterwards, because positions and
 * minimum width are worked out only there.
 */
#include "features/profiles/ui/profiletoolbar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "ui/imagesdm.h"

namespace {

// Captions and hints are stored untranslated; the constructor passes them through tr(), whose
// context matches the one marked here.
struct ButtonDecl
{
    const char *name;
    const char *caption;
    const char *hint;
    int imageIndex; ///< in the shared large image list
};

// Row order must follow the Button enum: the constructor casts the row index to Button, so a
// swapped pair of rows would make one button send the other's command.
const ButtonDecl ButtonDecls[ProfileToolBar::ButtonCount] = {
    {"btnLaunchWebsite", QT_TRANSLATE_NOOP("ProfileToolBar", "Website"), QT_TRANSLATE_NOOP("ProfileToolBar", "Launch Web Site"), 24},
    {"btnCreateReminder", QT_TRANSLATE_NOOP("ProfileToolBar", "Remind"), QT_TRANSLATE_NOOP("ProfileToolBar", "Create Reminder"), 5},
    {"btnCreateNote", QT_TRANSLATE_NOOP("ProfileToolBar", "Note"), QT_TRANSLATE_NOOP("ProfileToolBar", "Create Note"), 20},
    {"btnCreateMailer", QT_TRANSLATE_NOOP("ProfileToolBar", "Mailer"), QT_TRANSLATE_NOOP("ProfileToolBar", "Create Mailer"), 17},
    {"btnCreateResCard", QT_TRANSLATE_NOOP("ProfileToolBar", "Res Card"), QT_TRANSLATE_NOOP("ProfileToolBar", "Create Res Card"), 6},
    {"btnReceipt", QT_TRANSLATE_NOOP("ProfileToolBar", "Receipt"), QT_TRANSLATE_NOOP("ProfileToolBar", "Issue Receipt"), 28},
    {"btnPrintProfDet", QT_TRANSLATE_NOOP("ProfileToolBar", "Print"), QT_TRANSLATE_NOOP("ProfileToolBar", "Print Client Survey"), 14},
    {"btnLabel", QT_TRANSLATE_NOOP("ProfileToolBar", "Label"), QT_TRANSLATE_NOOP("ProfileToolBar", "Merge To Label"), 7},
    {"btnDocTemp", QT_TRANSLATE_NOOP("ProfileToolBar", "Letter"), QT_TRANSLATE_NOOP("ProfileToolBar", "Merge To Document Template"), 8},
    {"btnPNR", QT_TRANSLATE_NOOP("ProfileToolBar", "PNR"), QT_TRANSLATE_NOOP("ProfileToolBar", "Merge To PNR"), 11},
    {"btnEmail", QT_TRANSLATE_NOOP("ProfileToolBar", "E-mail"), QT_TRANSLATE_NOOP("ProfileToolBar", "Merge To E-mail"), 21},
    {"btnQuickViewTool", QT_TRANSLATE_NOOP("ProfileToolBar", "Q-View"), QT_TRANSLATE_NOOP("ProfileToolBar", "View Profile Summary"), 29},
};

} // namespace

ProfileToolBar::ProfileToolBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ToolBar"));
    m_titlePanel = new QWidget(this);
    m_titlePanel->setObjectName(QStringLiteral("pnTitle"));
    m_titlePanel->setAutoFillBackground(true);
    QPalette shade = m_titlePanel->palette();
    QLinearGradient gradient(0, 0, 1, 0);
    // Object mode makes the coordinates fractions of the painted widget, so 0 to 1 spans the panel
    // at whatever size it has.
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, shade.color(QPalette::Mid));
    gradient.setColorAt(1, shade.color(QPalette::Window));
    shade.setBrush(QPalette::Window, gradient);
    m_titlePanel->setPalette(shade);
    m_title = new QLabel(m_titlePanel);
    m_title->setObjectName(QStringLiteral("lbMainProfileType"));
    QFont font = m_title->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 4);
    m_title->setFont(font);
    auto *titleLayout = new QHBoxLayout(m_titlePanel);
    titleLayout->setContentsMargins(6, 0, 6, 0);
    titleLayout->addWidget(m_title);
    m_titlePanel->setFixedWidth(170);

    for (int i = 0; i < ButtonCount; ++i) {
        auto *created = new QToolButton(this);
        created->setObjectName(QLatin1String(ButtonDecls[i].name));
        created->setText(tr(ButtonDecls[i].caption));
        created->setToolTip(tr(ButtonDecls[i].hint));
        created->setAutoRaise(true);
        // An index past the end of the image list leaves the button without an icon;
        // ArrangeToolButtons then falls back to its text.
        if (const QList<QPixmap> &images = dmImages().BigImageList; ButtonDecls[i].imageIndex < images.size())
            created->setIcon(QIcon(images.at(ButtonDecls[i].imageIndex)));
        created->setFocusPolicy(Qt::NoFocus);
        const Button which = Button(i);
        connect(created, &QToolButton::clicked, this, [this, which, created] { emit buttonClicked(which, created); });
        m_buttons[std::size_t(i)] = created;
    }
    ArrangeToolButtons(false);
}

void ProfileToolBar::ArrangeToolButtons(bool big)
{
    m_big = big;
    const int height = big ? 50 : 30;
    const int width = big ? 65 : 30;
    setFixedHeight(height);
    m_titlePanel->setGeometry(0, 0, m_titlePanel->width(), height);
    int left = m_titlePanel->width() + TitleGap;
    // With the title 170 wide and the gap 15, the first button starts at 185. Small buttons follow
    // at 215 and 245, big ones at 250 and 315.
    for (QToolButton *button : m_buttons) {
        button->setToolButtonStyle(big ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
        // Without a glyph a small button still names its command.
        if (!big && button->icon().isNull())
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // isHidden is true for a button hidden on purpose, not for one whose bar is yet to appear.
        // Testing isVisible instead would skip every button when the bar is arranged before its
        // window shows.
        if (button->isHidden())
            continue;
        button->setGeometry(left, 0, width, height);
        left += width;
    }
    // The window is kept wide enough for the last button: the bar places them itself and cannot wrap them.
    setMinimumWidth(left);
}

// Only the title panel follows the bar's height; the buttons keep the geometry from the last
// arrangement.
void ProfileToolBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_titlePanel->setGeometry(0, 0, m_titlePanel->width(), height());
}
