#pragma once

#include <QObject>
#include <QStringList>

class TfrQueryManager;

/**
 * The Level 3 tab of a query manager frame: the list of its filters (line i
 * describes the manager's filter stream i) and the commands that add,
 * duplicate, modify, delete, reset and summarize them through the frame's
 * level-3 form. A change of the filters closes the current result.
 */
class QueryManagerLevel3List final : public QObject
{
public:
    /// Connects the frame's level-3 buttons, list and popup menu.
    explicit QueryManagerLevel3List(TfrQueryManager &frame);

    QStringList Lines() const;
    /// Shows `lines`, keeping the selected row where it still exists.
    void Fill(const QStringList &lines);
    void Add();
    void Duplicate();
    void Modify();
    void Delete();
    void ResetAll();
    void Summarize();
    /// Duplicate is offered while filters may be added and a filter is selected.
    void UpdateDuplicateButton();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectControls();
    /// Selects the first filter when none is; false when there is none.
    bool selectFirstIfNone();
    /// The filters the frame can take one more of; otherwise the refusal is shown.
    bool mayAdd();
    /// What a change of the filters does to the result: closed, its count reset.
    void dropResult();
    /// Adds the filters the level-3 form's dialog gives back (`askForm(form, lines, streams)` is false when
    /// the user cancels), then shows them with the new one selected.
    template<typename AskForm>
    void addFromDialog(const AskForm &askForm);

    TfrQueryManager &m_frame;
};
