#pragma once

#include "features/query/model/managertypes.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTreeWidgetItem>

#include <memory>

/// What a view node of a views tree stands for: one stored view of one manager.
class TManagerView
{
public:
    /// Which kind of dialog the view stores (the views frame's GetDialogID of a level).
    int DialogID = 0;
    TManager Manager = TManager::mNone;
    /// The view's DIALOG rows of this manager, in row order.
    QList<qint64> DialogNos;
    qint64 ViewNo = -1;
    /// -1 when the view has no column group.
    qint64 ColGroupNo = -1;
    qint64 SortNo = -1;
    qint64 URLNo = -1;
    QString URLVal;
};

/// One save request: a new view (ViewNo -1) or the one to replace.
struct TViewInfo
{
    qint64 ViewNo = -1;
    QString ViewTitle;
    bool IsGlobal = false;
    qint64 ColGroupNo = -1;
    qint64 SortNo = -1;
};

/// A node of a views tree; a view node owns its TManagerView, folders and the top node have none.
class TViewTreeNode : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    TManagerView *View() const { return m_view.get(); }
    void SetView(std::unique_ptr<TManagerView> view) { m_view = std::move(view); }
    std::unique_ptr<TManagerView> TakeView() { return std::move(m_view); }

    /// The image index of the node (2 a view, 6 the view shown in the manager, 7 a folder).
    int ImageIndex() const { return data(0, ImageRole).toInt(); }
    void SetImageIndex(int index) { setData(0, ImageRole, index); }

    static constexpr int ImageRole = Qt::UserRole + 1;

private:
    std::unique_ptr<TManagerView> m_view;
};

/// The node's view, or nullptr for a folder, the top node or no node.
TManagerView *ViewOfNode(const QTreeWidgetItem *node);

namespace DragSaveQueryNode {
/// Index of the first item equal to `text` (case-sensitive), -1 when absent.
int IndexOfText(const QStringList &strings, const QString &text);
/// -1, 0 or 1.
int CompareSortNos(qint64 a, qint64 b);
} // namespace DragSaveQueryNode
