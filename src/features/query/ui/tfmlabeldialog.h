#pragma once

#include "ui/tfmbaserepdialog.h"

#include <functional>

class QCheckBox;
class QComboBox;

/// What a merge of a manager's rows creates.
enum class TActionType { atReminder, atNote, atMailer };

/**
 * "Label": mailing labels of a manager's rows — shows the default label
 * layout and asks for the sort order and whether only addresses with
 * marketing permission go in. With a re-query chosen, OK runs the caller's
 * re-query instead of closing.
 */
class TfmLabelDialog : public TfmBaseRepDialog
{
    Q_OBJECT

public:
    /// The name of the agency's default layout; empty when it has none.
    using DefaultLabelName = std::function<QString()>;

    explicit TfmLabelDialog(DefaultLabelName defaultLabelName, QWidget *parent = nullptr);

    /// Only a re-query is offered (the manager has no open or an empty result).
    void SetOnlyReQuery(bool only);
    bool OnlyReQuery() const { return m_onlyReQuery; }

    QLabel *lLabel = nullptr;
    QComboBox *cbSortBy = nullptr;
    QCheckBox *ckIncMarkPermitOnly = nullptr;

    void bOKClick() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fillSortBy();

    DefaultLabelName m_defaultLabelName;
    bool m_onlyReQuery = false;
};
