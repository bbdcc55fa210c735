#pragma once

#include <QChar>
#include <QObject>
#include <QString>

class TMoreFieldsCats;
class QWidget;

/**
 * The more-field rules (features/query/model/morefieldlistfuncs.h) on Qt
 * controls: line edits, editable combo boxes and check-list boxes
 * (IComboCheckList). A control is tied to its category by the category
 * number in its "moreFieldCatNo" property; a control whose number names no
 * category of the list is left alone. The category's maximum length is the
 * control's own maximum length (a combo box's line edit's).
 *
 * The balloons are ValidateBalloonHint windows held by the control's parent.
 */

/// The dynamic property that holds a control's more-field category number.
inline constexpr char MoreFieldCatNoProperty[] = "moreFieldCatNo";
void SetMoreFieldCatNo(QWidget *control, int catNo);
/// 0 when the control carries none.
int MoreFieldCatNo(const QObject *control);

/// Sets the tool tip to "Format Type: <name>" CR LF "Max Length: <n>" CR LF; throws "Sender is not QWidget".
void SetMoreFieldHint(QObject *Control, const TMoreFieldsCats &Cats);
/// Shows the "More Field Formatting" balloon (tag 433) with the control's tool tip.
void ShowMoreFieldFormatHint(QWidget *Control);
/**
 * The key filter: sets `Key` to 0 and shows the format balloon when the
 * control refuses the typed character. Throws "Sender is not QWidget".
 */
void MoreFieldKeyPress(QObject *Sender, const TMoreFieldsCats &Cats, QChar &Key);
/**
 * The repair when the control is left (see RepairMoreFieldText and
 * RepairMoreFieldValueList). A drop-down-list combo box or any other
 * unsupported sender throws "Sender (<Qt class>) is not supported.".
 */
void MoreFieldExit(QObject *Sender, const TMoreFieldsCats &Cats);
/// Whether MoreFieldExit takes the sender.
bool IsMoreFieldControl(const QObject *Sender);

/**
 * Runs the key filter on every key press that types a character and the
 * repair when focus moves to another control of the window (Tab still moves
 * focus). Tab never counts as a typed character; in a dialog, Enter and
 * Escape go to the dialog's buttons untouched, as they reach its buttons
 * before any control.
 *
 * The category list must outlive the filter, or be replaced with setCats()
 * when it is reloaded.
 */
class MoreFieldInputFilter : public QObject
{
    Q_OBJECT

public:
    explicit MoreFieldInputFilter(const TMoreFieldsCats &cats, QObject *parent = nullptr);

    void setCats(const TMoreFieldsCats &cats) { m_cats = &cats; }
    /// Filters `control`; throws like MoreFieldExit for an unsupported one.
    void install(QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const TMoreFieldsCats *m_cats;
};
