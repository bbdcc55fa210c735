#pragma once

#include <QWidget>

#include <array>

class QLabel;
class QToolButton;

/**
 * The bar above the profile window's header: the profile type title at the
 * left, then one button per command. Hidden buttons leave no gap: the
 * visible ones are packed from the title in their order.
 */
class ProfileToolBar : public QWidget
{
    Q_OBJECT

public:
    enum class Button {
        LaunchWebsite,
        CreateReminder,
        CreateNote,
        CreateMailer,
        CreateResCard,
        Receipt,
        PrintProfDet,
        Label,
        DocTemp,
        PNR,
        Email,
        QuickViewTool,
    };
    static constexpr int ButtonCount = int(Button::QuickViewTool) + 1;
    /// Space between the title panel and the first button.
    static constexpr int TitleGap = 15;

    explicit ProfileToolBar(QWidget *parent = nullptr);

    QToolButton *button(Button which) const { return m_buttons[std::size_t(which)]; }
    QLabel *TitleLabel() const { return m_title; }
    QWidget *TitlePanel() const { return m_titlePanel; }

    /// Big: bar 50 high, buttons 65 x 50 with the caption under the glyph; small: 30 x 30, no caption.
    void ArrangeToolButtons(bool big);
    bool BigButtons() const { return m_big; }

signals:
    void buttonClicked(ProfileToolBar::Button which, QWidget *sender);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_titlePanel = nullptr;
    QLabel *m_title = nullptr;
    std::array<QToolButton *, ButtonCount> m_buttons{};
    bool m_big = false;
};
