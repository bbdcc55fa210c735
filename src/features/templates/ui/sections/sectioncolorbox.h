#pragma once

#include "ui/colorcombobox.h"

/**
 * A colour box over a section colour (red in the low byte, FF0000xx a system colour): the value given
 * comes back unchanged until the user picks another colour, so that a system colour stays one.
 */
class SectionColorBox : public ColorComboBox
{
    Q_OBJECT

public:
    explicit SectionColorBox(QWidget *parent = nullptr);

    qint32 SectionValue() const;
    void SetSectionValue(qint32 color);

private:
    qint32 m_value = 0;
    bool m_picked = false;
    bool m_setting = false;
};

/// A Qt colour as a section colour number (red in the low byte).
qint32 SectionColorNumber(const QColor &color);
