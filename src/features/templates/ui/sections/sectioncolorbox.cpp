/*
 * The number given is kept beside the shown colour, and the shown colour is converted back only
 * after a change that came from the user.
 */
#include "features/templates/ui/sections/sectioncolorbox.h"

#include "features/templates/client/sections/sectionoutput.h"

SectionColorBox::SectionColorBox(QWidget *parent) : ColorComboBox(parent)
{
    connect(this, &ColorComboBox::ColorChanged, this, [this] {
        if (!m_setting)
            m_picked = true;
    });
}

qint32 SectionColorBox::SectionValue() const
{
    return m_picked ? SectionColorNumber(SelectedColor()) : m_value;
}

void SectionColorBox::SetSectionValue(qint32 color)
{
    // A ColorChanged raised while the colour is being set must not count as a pick.
    m_setting = true;
    SetSelectedColor(SectionColor(color));
    m_setting = false;
    m_value = color;
    m_picked = false;
}

qint32 SectionColorNumber(const QColor &color)
{
    return qint32(color.red() | (color.green() << 8) | (color.blue() << 16));
}
