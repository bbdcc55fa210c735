#pragma once

#include <QFrame>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QLabel;

/// Hides a balloon once its time is up; tests put in one they run by hand.
class BalloonHideTimer
{
public:
    virtual ~BalloonHideTimer() = default;
    /// (Re)starts; `elapsed` runs once, `msec` milliseconds from now.
    virtual void start(int msec, std::function<void()> elapsed) = 0;
    virtual void stop() = 0;
};

using BalloonHideTimerFactory = std::function<std::unique_ptr<BalloonHideTimer>()>;

/**
 * A short-lived validation balloon: a title and a text in a frameless window
 * beside a control, hidden again after 3,000 ms. It is a child of the
 * control's parent widget, which keeps one and reuses it; its tag tells the
 * more-field format balloon (433) from the others.
 */
class ValidateBalloonHint : public QFrame
{
    Q_OBJECT

public:
    static constexpr int HideAfterMsec = 3000;
    static constexpr int MoreFieldFormatTag = 433;

    explicit ValidateBalloonHint(QWidget *owner);
    ~ValidateBalloonHint() override;

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    QString title() const;
    void setTitle(const QString &title);
    /// The text as given, line breaks included.
    const QString &description() const { return m_description; }
    void setDescription(const QString &description);

    /// Shows the balloon below `control`, pointing at it, and starts the hide timer again.
    void showAt(QWidget *control);

    /// The first balloon `owner` holds, of that tag when one is given; else nullptr.
    static ValidateBalloonHint *find(const QWidget *owner, std::optional<int> tag = std::nullopt);
    /// The widget that holds the balloons of `control`: its parent, or itself when it has none.
    static QWidget *ownerOf(QWidget *control);
    /// Balloons made from now on take their timer from `factory`; an empty one restores the real timer.
    static void SetHideTimerFactory(BalloonHideTimerFactory factory);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QLabel *m_titleLabel;
    QLabel *m_textLabel;
    QString m_description;
    int m_tag = 0;
    std::unique_ptr<BalloonHideTimer> m_hideTimer;
};

/**
 * Shows `Text` in the parent's validation balloon titled "<Name> Formatting"
 * and answers false; answers true and shows nothing when `Text` is empty or
 * `Control` is no widget.
 */
bool ShowValidateHint(QObject *Control, const QString &Name, const QString &Text);
/// Frees the validation balloon of the control's parent, if any.
void FreeValidateHint(QObject *Control);
