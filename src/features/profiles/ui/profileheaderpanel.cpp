#include "features/profiles/ui/profileheaderpanel.h"

#include "ui/editcontrols.h"
#include "ui/formbuilder.h"
#include "ui/labelfit.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr int ResizeDelayMs = 25;

} // namespace

ProfileHeaderPanel::ProfileHeaderPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pnPreviewInfo"));
    setMinimumHeight(96);

    m_addressCard = new QWidget(this);
    m_addressCard->setObjectName(QStringLiteral("pnlAddressHeader"));
    auto *addressLayout = new QVBoxLayout(m_addressCard);
    addressLayout->setContentsMargins(5, 2, 5, 2);
    addressLayout->setSpacing(0);
    for (int i = 0; i < 5; ++i) {
        m_address[i] = makeLabel(m_addressCard, nullptr);
        m_address[i]->setObjectName(QStringLiteral("lbAddr%1").arg(i + 1));
        addressLayout->addWidget(m_address[i]);
    }
    addressLayout->addStretch();

    m_details = new QWidget(this);
    m_details->setObjectName(QStringLiteral("pnlDetails"));
    for (DetailColumn *column : {&m_comm, &m_left, &m_right}) {
        column->column = new QWidget(m_details);
        column->titles = new QWidget(column->column);
        column->values = new QWidget(column->column);
        for (QWidget *panel : {column->titles, column->values}) {
            auto *layout = new QVBoxLayout(panel);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(0);
        }
    }
    m_comm.column->setObjectName(QStringLiteral("pnlCommunications"));
    m_comm.titles->setObjectName(QStringLiteral("pnlCommTitles"));
    m_comm.values->setObjectName(QStringLiteral("pnlCommValues"));
    m_left.column->setObjectName(QStringLiteral("pnlProfileDetailsLeft"));
    m_right.column->setObjectName(QStringLiteral("pnlProfileDetailsRight"));

    for (int i = 0; i < 5; ++i) {
        m_commTitles[i] = makeLabel(m_comm.titles, nullptr);
        m_commTitles[i]->setObjectName(QStringLiteral("lblCommDesc%1").arg(i + 1));
        m_commValues[i] = makeLabel(m_comm.values, nullptr);
        m_commValues[i]->setObjectName(QStringLiteral("lblCommValue%1").arg(i + 1));
        addRow(m_comm, m_commTitles[i], m_commValues[i]);
    }

    lblMarketingCodes = makeLabel(m_left.titles, "lblMarketingCodes", tr("Marketing Codes:"));
    lblMarketingCodesValue = makeLabel(m_left.values, "lblMarketingCodesValue");
    lblPrimaryTraveler = makeLabel(m_left.titles, "lblPrimaryTraveler", tr("Primary Traveler:"));
    lblPrimaryTravelerValue = makeLabel(m_left.values, "lblPrimaryTravelerValue");
    lblGroups = makeLabel(m_left.titles, "lblGroups", tr("Groups:"));
    lblGroupsValue = makeLabel(m_left.values, "lblGroupsValue");
    lblVoucherBalance = makeLabel(m_left.titles, "lblVoucherBalance", tr("Voucher Balance:"));
    lblVoucherBalanceValue = makeLabel(m_left.values, "lblVoucherBalanceValue");
    addRow(m_left, lblMarketingCodes, lblMarketingCodesValue);
    addRow(m_left, lblPrimaryTraveler, lblPrimaryTravelerValue);
    addRow(m_left, lblGroups, lblGroupsValue);
    addRow(m_left, lblVoucherBalance, lblVoucherBalanceValue);
    lblVoucherBalance->hide();
    lblVoucherBalanceValue->hide();

    lblPrimaryAgent = makeLabel(m_right.titles, "lblPrimaryAgent", tr("Primary Agent:"));
    lblPrimaryAgentValue = makeLabel(m_right.values, "lblPrimaryAgentValue");
    lblCreated = makeLabel(m_right.titles, "lblCreated", tr("Created:"));
    lblCreatedValue = makeLabel(m_right.values, "lblCreatedValue");
    lblSalutation = makeLabel(m_right.titles, "lblSalutation", tr("Salutation:"));
    lblSalutationValue = makeLabel(m_right.values, "lblSalutationValue");
    lblInterfaceID = makeLabel(m_right.titles, "lblInterfaceID", tr("Interface ID:"));
    lblInterfaceIDValue = makeLabel(m_right.values, "lblInterfaceIDValue");
    lblProfileNo = makeLabel(m_right.titles, "lblProfileNo", tr("Profile No.:"));
    lblProfileNoValue = makeLabel(m_right.values, "lblProfileNoValue");
    addRow(m_right, lblPrimaryAgent, lblPrimaryAgentValue);
    addRow(m_right, lblCreated, lblCreatedValue);
    addRow(m_right, lblSalutation, lblSalutationValue);
    addRow(m_right, lblInterfaceID, lblInterfaceIDValue);
    addRow(m_right, lblProfileNo, lblProfileNoValue);
    for (DetailColumn *column : {&m_comm, &m_left, &m_right})
        for (QWidget *panel : {column->titles, column->values})
            static_cast<QVBoxLayout *>(panel->layout())->addStretch();

    pnlButtons = new QWidget(this);
    pnlButtons->setObjectName(QStringLiteral("pnlButtons"));
    btnFirst = NamedButton(pnlButtons, "btnFirst", QStringLiteral("|<"), ButtonKind::Toolbar);
    btnPrev = NamedButton(pnlButtons, "btnPrev", QStringLiteral("<"), ButtonKind::Toolbar);
    btnNext = NamedButton(pnlButtons, "btnNext", QStringLiteral(">"), ButtonKind::Toolbar);
    btnLast = NamedButton(pnlButtons, "btnLast", QStringLiteral(">|"), ButtonKind::Toolbar);
    btnFirst->setToolTip(tr("First"));
    btnPrev->setToolTip(tr("Prior"));
    btnNext->setToolTip(tr("Next"));
    btnLast->setToolTip(tr("Last"));
    btnHasActivities = NamedButton(pnlButtons, "btnHasActivities", tr("Has Activities"), ButtonKind::Toolbar);
    btnHasResCards = NamedButton(pnlButtons, "btnHasResCards", tr("Has Res Cards"), ButtonKind::Toolbar);
    btnHasTravelHistory = NamedButton(pnlButtons, "btnHasTravelHistory", tr("Has Travel History"), ButtonKind::Toolbar);
    auto *scroll = new QHBoxLayout;
    scroll->setSpacing(1);
    for (QPushButton *nav : {btnFirst, btnPrev, btnNext, btnLast}) {
        nav->setFixedWidth(28);
        nav->hide();
        scroll->addWidget(nav);
    }
    auto *buttonsLayout = new QVBoxLayout(pnlButtons);
    buttonsLayout->setContentsMargins(2, 2, 2, 2);
    buttonsLayout->setSpacing(2);
    buttonsLayout->addLayout(scroll);
    for (QPushButton *indicator : {btnHasActivities, btnHasResCards, btnHasTravelHistory}) {
        indicator->hide();
        buttonsLayout->addWidget(indicator);
    }
    buttonsLayout->addStretch();
    pnlButtons->setFixedWidth(130);

    m_resizeTimer = new QTimer(this);
    m_resizeTimer->setObjectName(QStringLiteral("tmResize"));
    m_resizeTimer->setInterval(ResizeDelayMs);
    connect(m_resizeTimer, &QTimer::timeout, this, [this] {
        // A drag goes on resizing: lay out once it pauses.
        if (m_lastResize.isValid() && m_lastResize.elapsed() <= ResizeDelayMs)
            return;
        m_resizeTimer->stop();
        ArrangeHeader();
    });
    SetValueColor(Qt::blue);
}

QLabel *ProfileHeaderPanel::makeLabel(QWidget *parent, const char *name, const QString &text)
{
    // The columns share what the window's width leaves them (ShrinkToFit): a value they cut ends in "…".
    auto *label = new ElidedLineLabel(text, parent);
    if (name)
        label->setObjectName(QLatin1String(name));
    label->installEventFilter(this);
    return label;
}

void ProfileHeaderPanel::addRow(DetailColumn &column, QLabel *title, QLabel *value)
{
    column.titles->layout()->addWidget(title);
    column.values->layout()->addWidget(value);
    column.titleLabels << title;
    column.valueLabels << value;
}

bool ProfileHeaderPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *label = qobject_cast<QLabel *>(watched);
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (label && mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())) {
            emit labelClicked(label->objectName());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ProfileHeaderPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_lastResize.start();
    m_resizeTimer->start();
}

void ProfileHeaderPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    ArrangeHeader();
}

void ProfileHeaderPanel::SetValueColor(const QColor &color)
{
    m_valueColor = color;
    QList<QLabel *> values;
    for (QLabel *line : m_address)
        values << line;
    for (QLabel *value : m_commValues)
        values << value;
    values << m_left.valueLabels << lblPrimaryAgentValue << lblCreatedValue << lblInterfaceIDValue;
    for (QLabel *value : std::as_const(values)) {
        QPalette palette = value->palette();
        palette.setColor(QPalette::WindowText, color);
        EditControls::SetPalette(value, palette);
    }
}

void ProfileHeaderPanel::ShrinkToFit(Widths &widths, int available)
{
    // A pixel at a time from the widest, taken in steps: the columns tied widest come down together to the
    // next width below them, and the last step's odd pixels go from the first of them in column order.
    qint64 excess = -available;
    for (int width : widths)
        excess += width;
    while (excess > 0) {
        int widest = 0;
        int next = 0; // the width below the widest the tied columns come down to; none below 0
        for (int width : widths)
            widest = std::max(widest, width);
        if (widest <= 0)
            return;
        int tied = 0;
        for (int width : widths) {
            if (width == widest)
                ++tied;
            else
                next = std::max(next, width);
        }
        const qint64 step = qint64(widest - next) * tied;
        if (step <= excess) {
            for (int &width : widths)
                if (width == widest)
                    width = next;
            excess -= step;
            continue;
        }
        const int down = int(excess / tied);
        int oddPixels = int(excess % tied);
        for (int &width : widths) {
            if (width != widest)
                continue;
            width -= down + (oddPixels > 0 ? 1 : 0);
            --oddPixels;
        }
        return;
    }
}

int ProfileHeaderPanel::textWidth(const QLabel *label) const
{
    // The label's own hint: the width it needs to show its text whole, measured once for each text it takes
    // and shared with the layout that places it.
    return label->text().isEmpty() ? 0 : label->sizeHint().width();
}

int ProfileHeaderPanel::widestVisible(const QList<QLabel *> &labels) const
{
    int widest = -1;
    for (const QLabel *label : labels)
        if (!label->isHidden())
            widest = std::max(widest, textWidth(label));
    return widest < 0 ? 0 : widest;
}

std::pair<int, int> ProfileHeaderPanel::columnWidths(const DetailColumn &column) const
{
    const int widestTitle = widestVisible(column.titleLabels);
    bool anyTitle = false;
    for (const QLabel *title : column.titleLabels)
        anyTitle = anyTitle || !title->isHidden();
    const int titleWidth = anyTitle ? widestTitle + 3 : 0;
    return {titleWidth, titleWidth + widestVisible(column.valueLabels) + 3};
}

void ProfileHeaderPanel::placeColumn(DetailColumn &column, int titleWidth, int width, int left)
{
    const int height = m_details->height();
    column.column->setGeometry(left, 0, width, height);
    column.titles->setGeometry(0, 0, std::min(titleWidth, width), height);
    column.values->setGeometry(titleWidth, 0, std::max(0, width - titleWidth), height);
    for (QLabel *title : std::as_const(column.titleLabels))
        title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    column.titles->layout()->activate();
    column.values->layout()->activate();
}

ProfileHeaderPanel::DeferredArrange::DeferredArrange(ProfileHeaderPanel &panel)
    : m_panel(panel)
{
    ++m_panel.m_deferredArranges;
}

ProfileHeaderPanel::DeferredArrange::~DeferredArrange()
{
    if (--m_panel.m_deferredArranges == 0 && std::exchange(m_panel.m_arrangeDue, false))
        m_panel.ArrangeHeader();
}

void ProfileHeaderPanel::ArrangeHeader()
{
    // Each header value arranges when it changes alone; a whole load of them arranges once at its end.
    if (m_deferredArranges > 0) {
        m_arrangeDue = true;
        return;
    }
    const auto [commTitles, commWidth] = columnWidths(m_comm);
    const auto [leftTitles, leftWidth] = columnWidths(m_left);
    const auto [rightTitles, rightWidth] = columnWidths(m_right);
    Widths widths{commWidth, leftWidth, rightWidth, 0};
    int widestLine = 0;
    for (const QLabel *line : m_address)
        if (!line->isHidden())
            widestLine = std::max(widestLine, textWidth(line));
    widths[AddressColumn] = widestLine + 10;
    const int buttonsWidth = pnlButtons->isHidden() ? 0 : pnlButtons->width();
    ShrinkToFit(widths, width() - buttonsWidth);
    m_widths = widths;

    const int h = height();
    m_addressCard->setGeometry(0, 0, widths[AddressColumn], h);
    m_addressCard->layout()->activate();
    pnlButtons->setGeometry(width() - buttonsWidth, 0, buttonsWidth, h);
    pnlButtons->layout()->activate();
    const int detailsWidth = std::max(0, width() - buttonsWidth - widths[AddressColumn]);
    m_details->setGeometry(widths[AddressColumn], 0, detailsWidth, h);
    const int gap = std::max(0, (detailsWidth - widths[CommColumn] - widths[LeftColumn] - widths[RightColumn]) / 4);
    placeColumn(m_comm, std::min(commTitles, widths[CommColumn]), widths[CommColumn], gap);
    placeColumn(m_left, std::min(leftTitles, widths[LeftColumn]), widths[LeftColumn], gap * 2 + widths[CommColumn]);
    placeColumn(m_right, std::min(rightTitles, widths[RightColumn]), widths[RightColumn],
                gap * 3 + widths[CommColumn] + widths[LeftColumn]);
}
