#pragma once

#include <QString>

/// A check-list box holds one value (combo mode) or comma-separated values (check-list mode).
enum class TComboCheckMode { ccmComboBox, ccmCheckListComboBox };

/**
 * What the input rules of other widgets need to know of a check-list box:
 * its mode, its text, whether part of the text is selected and its maximum
 * length. The box widget implements it beside its QWidget base, so a rule
 * finds it with dynamic_cast from the widget.
 */
class IComboCheckList
{
public:
    virtual ~IComboCheckList() = default;

    virtual TComboCheckMode Mode() const = 0;
    virtual QString checkListText() const = 0;
    virtual void setCheckListText(const QString &text) = 0;
    virtual bool checkListHasSelectedText() const = 0;
    /// 0 or less for none.
    virtual int checkListMaxLength() const = 0;
};
