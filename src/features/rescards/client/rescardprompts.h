#pragma once

#include <QString>

/**
 * The questions and notices of the res card client module. The module never
 * shows a window itself: the editor that owns it hands in an implementation
 * (the user-interface layer's shows message boxes).
 */
class RescardPrompts
{
public:
    virtual ~RescardPrompts() = default;
    /// A Yes/No question shown as information; true for Yes.
    virtual bool confirm(const QString &text) = 0;
    /// An information notice.
    virtual void inform(const QString &text) = 0;
};
