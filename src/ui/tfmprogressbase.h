#pragma once

#include "ui/tfmksbase.h"

class QPushButton;

/**
 * Base of the progress windows: a small window that stays on top, centred
 * on the screen, with a Cancel button. The button has no action here;
 * descendants connect it (usually to set Canceled).
 */
class TfmProgressBase : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmProgressBase(QWidget *parent = nullptr);

    QPushButton *btnCancel() const { return m_cancel; }
    bool Canceled = false;

protected:
    void FormCreate() override;
    /// The layout the descendants put their contents in, above the button.
    QLayout *contentLayout() const { return m_content; }

private:
    QPushButton *m_cancel;
    QLayout *m_content;
};
