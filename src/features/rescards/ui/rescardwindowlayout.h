#pragma once

#include "features/rescards/ui/tfmrescard.h"

/**
 * The widgets of a res card window: it makes the header fields, the tabs and
 * the buttons (the window's members) and connects what their changes do.
 */
class RescardWindowLayout final
{
public:
    explicit RescardWindowLayout(TfmRescard &window) : m_w(window) {}

    void buildWindow();
    void connectHeader();

private:
    TfmRescard &m_w;
};
