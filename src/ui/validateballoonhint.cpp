#include "ui/validateballoonhint.h"

#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QTimer>
#include <QVBoxLayout>

namespace {

class QtBalloonHideTimer final : public BalloonHideTimer
{
public:
    QtBalloonHideTimer() { m_timer.setSingleShot(true); }

    void start(int msec, std::function<void()> elapsed) override
    {
        m_timer.disconnect();
        QObject::connect(&m_timer, &QTimer::timeout, std::move(elapsed));
        m_timer.start(msec);
    }
    void stop() override { m_timer.stop(); }

private:
    QTimer m_timer;
};

BalloonHideTimerFactory &hideTimerFactory()
{
    static BalloonHideTimerFactory factory;
    return factory;
}

} // namespace

ValidateBalloonHint::ValidateBalloonHint(QWidget *owner)
    // A tool-tip window takes no focus, so the user goes on typing in the control.
    : QFrame(owner, Qt::ToolTip | Qt::FramelessWindowHint)
    , m_titleLabel(new QLabel(this))
    , m_textLabel(new QLabel(this))
    , m_hideTimer(hideTimerFactory() ? hideTimerFactory()() : std::make_unique<QtBalloonHideTimer>())
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    QFont bold = m_titleLabel->font();
    bold.setBold(true);
    m_titleLabel->setFont(bold);
    m_textLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setTextFormat(Qt::PlainText);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_textLabel);
}

ValidateBalloonHint::~ValidateBalloonHint() = default;

QString ValidateBalloonHint::title() const
{
    return m_titleLabel->text();
}

void ValidateBalloonHint::setTitle(const QString &title)
{
    m_titleLabel->setText(title);
}

void ValidateBalloonHint::setDescription(const QString &description)
{
    m_description = description;
    QString shown = description;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    while (shown.endsWith(u'\n'))
        shown.chop(1);
    m_textLabel->setText(shown);
}

void ValidateBalloonHint::showAt(QWidget *control)
{
    adjustSize();
    move(control->mapToGlobal(QPoint(control->width() / 4, control->height())));
    show();
    m_hideTimer->start(HideAfterMsec, [this] { hide(); });
}

ValidateBalloonHint *ValidateBalloonHint::find(const QWidget *owner, std::optional<int> tag)
{
    const auto balloons = owner->findChildren<ValidateBalloonHint *>(Qt::FindDirectChildrenOnly);
    for (ValidateBalloonHint *balloon : balloons) {
        if (!tag || balloon->tag() == *tag)
            return balloon;
    }
    return nullptr;
}

QWidget *ValidateBalloonHint::ownerOf(QWidget *control)
{
    return control->parentWidget() ? control->parentWidget() : control;
}

void ValidateBalloonHint::SetHideTimerFactory(BalloonHideTimerFactory factory)
{
    hideTimerFactory() = std::move(factory);
}

void ValidateBalloonHint::mousePressEvent(QMouseEvent *event)
{
    hide();
    QFrame::mousePressEvent(event);
}

bool ShowValidateHint(QObject *Control, const QString &Name, const QString &Text)
{
    auto *widget = qobject_cast<QWidget *>(Control);
    if (!widget || Text.isEmpty())
        return true;
    QWidget *owner = ValidateBalloonHint::ownerOf(widget);
    ValidateBalloonHint *balloon = ValidateBalloonHint::find(owner);
    if (!balloon)
        balloon = new ValidateBalloonHint(owner);
    balloon->setTitle((Name + QStringLiteral(" Formatting")).trimmed());
    balloon->setDescription(Text + QStringLiteral("\r\n"));
    balloon->showAt(widget);
    return false;
}

void FreeValidateHint(QObject *Control)
{
    auto *widget = qobject_cast<QWidget *>(Control);
    if (!widget)
        return;
    delete ValidateBalloonHint::find(ValidateBalloonHint::ownerOf(widget));
}
