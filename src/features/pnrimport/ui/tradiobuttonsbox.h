#pragma once

#include <QList>
#include <QScrollArea>

class QCheckBox;
class QRadioButton;

/**
 * A scrolling list of radio buttons, each optionally followed by a check box,
 * on a white background. The box places only the first radio button (at the
 * top offset); its user positions the others and the check boxes.
 */
class TRadioButtonsBox : public QScrollArea
{
    Q_OBJECT

public:
    explicit TRadioButtonsBox(QWidget *parent = nullptr);
    ~TRadioButtonsBox() override;

    int TopOffset = 10;
    int LeftOffset = 10;
    int RightOffset = 0;
    int VertGap = 10;

    QRadioButton *AddRadioButton(const QString &caption);
    QCheckBox *AddCheckBox(const QString &caption);
    QRadioButton *GetRadioButton(int index) const { return m_radioButtons.value(index); }
    QCheckBox *GetCheckBox(int index) const { return m_checkBoxes.value(index); }
    /// The number of radio buttons.
    int GetCount() const { return int(m_radioButtons.size()); }
    void Clear();
    /// Makes the scrolled area tall and wide enough for every control shown.
    void FitContent();

private:
    int captionWidth(const QString &caption) const;

    QWidget *m_content;
    QList<QRadioButton *> m_radioButtons;
    QList<QCheckBox *> m_checkBoxes;
};
