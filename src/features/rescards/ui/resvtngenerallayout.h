#pragma once

class TfrResvtnGeneral;

/**
 * The widgets of a reservation's General tab: it makes the vendor, category,
 * status, booking and amount fields (the frame's members) and connects what
 * their changes do.
 */
class ResvtnGeneralLayout final
{
public:
    explicit ResvtnGeneralLayout(TfrResvtnGeneral &window) : m_w(window) {}

    void buildControls();
    void connectReactions();

private:
    TfrResvtnGeneral &m_w;
};
