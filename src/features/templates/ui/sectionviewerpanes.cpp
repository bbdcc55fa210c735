/*
 * Wraps a TSectionViewer as a SectionViewerPane, so that screens work with element indexes and
 * plain SectionPaneElement values. The constructor passes the viewer's callbacks on: fields to
 * FieldValue, list views through fillList to FillList, and clicks to ElementClicked. LoadDesign
 * already ends in a merge, so FieldValue and FillList should be set before it if the first display
 * is to carry data; Merge refreshes it later. An index is a place in the section's element list
 * and loses its meaning when another design is loaded.
 */
#include "features/templates/ui/sectionviewerpanes.h"

#include "data/debuglog.h"
#include "features/templates/client/sections/sectionoutput.h"
#include "features/templates/client/sections/tsdlistview.h"
#include "features/templates/client/sections/tsdtext.h"
#include "features/templates/ui/sections/tsectionviewer.h"
#include "platform/exception.h"

#include <QHeaderView>
#include <QPalette>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

SectionPaneElement::Kind paneKind(TChildControl kind)
{
    // Tested ahead of the switch because more than one kind counts as text. Kinds without a case
    // of their own, such as grids and pictures, end up as Other.
    if (IsTextKind(kind))
        return SectionPaneElement::Kind::Text;
    switch (kind) {
    case ctRtfText:
        return SectionPaneElement::Kind::RichText;
    case ctShape:
        return SectionPaneElement::Kind::Shape;
    case ctListView:
        return SectionPaneElement::Kind::List;
    default:
        return SectionPaneElement::Kind::Other;
    }
}

/// A colour as the saved design keeps it (blue, green, red from the high byte down).
qint32 designColor(const QColor &color)
{
    // Red 255, green 128, blue 0 gives 128 * 256 + 255 = 33023. Alpha is dropped.
    return qint32(color.blue()) << 16 | qint32(color.green()) << 8 | qint32(color.red());
}

class ViewerPanes final : public SectionViewerPanes
{
public:
    SectionViewerPane *Create(QWidget *parent) override { return new SectionViewerPaneImpl(parent); }
};

} // namespace

SectionViewerPaneImpl::SectionViewerPaneImpl(QWidget *parent) : SectionViewerPane(parent)
{
    m_viewer = new TSectionViewer(this);
    m_viewer->setObjectName(QStringLiteral("svDesign"));
    QPalette page = m_viewer->viewport()->palette();
    // Child widgets inherit the palette, so the white reaches the viewer's page as well as the
    // viewport around it.
    page.setColor(QPalette::Window, Qt::white);
    m_viewer->viewport()->setPalette(page);
    m_viewer->viewport()->setAutoFillBackground(true);
    m_viewer->Section().OnProcessField = [this](const QString &name, QString &value) {
        // FieldValue is looked up at each merge, so it may be set after construction. Without it
        // the field's name is put back between its markers, and the text shows the field as
        // designed.
        value = FieldValue ? FieldValue(name) : m_viewer->Section().FieldCharBegin + name + m_viewer->Section().FieldCharEnd;
    };
    m_viewer->Section().SetListViewFields(&m_listViewFields);
    m_viewer->OnProcessListView = [this](TSDListView &listView, QTreeWidget &widget) { fillList(listView, widget); };
    m_viewer->OnSSBCompClick = [this](TSDElement &element) {
        // The index is worked out at the time of the click, so it fits the element list as it
        // stands then.
        if (ElementClicked)
            ElementClicked(m_viewer->Section().IndexOf(&element));
    };
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_viewer);
}

// Runs at each merge for each list view: hands the owner the designed table and columns, then
// rebuilds the widget from what FillList put into the list.
void SectionViewerPaneImpl::fillList(TSDListView &listView, QTreeWidget &widget)
{
    // Without an owner callback or field definitions the widget keeps the columns it was created
    // with.
    if (!FillList || !listView.Fields)
        return;
    SectionPaneList list;
    list.tableName = listView.Fields->SelectedTableName;
    list.maxRows = listView.MaxRows;
    QStringList fields;
    QStringList widths;
    QStringList captions;
    listView.Fields->GetSelectedFieldNamesAndWidthsForTableName(list.tableName, fields, widths);
    listView.Fields->GetSelectedDisplayNamesAndWidthsForTableName(list.tableName, captions, widths);
    // The field names set the number of columns. A missing caption becomes an empty string, and a
    // missing or unreadable width becomes 0.
    for (int column = 0; column < fields.size(); ++column)
        list.selected.append({fields.at(column), captions.value(column), widths.value(column).toInt()});
    FillList(list);

    // Found by its name as the screens' own lists are.
    widget.setObjectName(listView.Caption);
    widget.clear();
    widget.setColumnCount(int(list.captions.size()));
    widget.setHeaderLabels(list.captions);
    for (const QStringList &row : std::as_const(list.rows))
        widget.addTopLevelItem(new QTreeWidgetItem(row));
    // Set for each column and not just the last, so that a column hidden by an earlier fill comes
    // back. With four captions and a key, column 3 is hidden, but its text stays in the row.
    for (int column = 0; column < list.captions.size(); ++column)
        widget.setColumnHidden(column, list.lastColumnIsKey && column + 1 == list.captions.size());
    const int sort = list.sortColumn;
    // The column counts from 1 and its sign gives the direction: -2 sorts column index 1 in
    // descending order. 0 asks for no sorting, and a number beyond the captions is passed over.
    if (sort != 0 && std::abs(sort) <= list.captions.size()) {
        widget.setSortingEnabled(true);
        widget.sortByColumn(std::abs(sort) - 1, sort < 0 ? Qt::DescendingOrder : Qt::AscendingOrder);
    }
    // Drops the row handler of the previous fill; otherwise one double click would be reported
    // once for each merge so far. The viewer's own connections to the widget have another receiver
    // and stay.
    widget.disconnect(this);
    const int index = m_viewer->Section().IndexOf(&listView);
    connect(&widget, &QTreeWidget::itemDoubleClicked, this, [this, index](QTreeWidgetItem *row) {
        if (!ListRowDoubleClicked || !row)
            return;
        QStringList texts;
        // Includes the hidden key column, which is how the owner can tell which record the row
        // stands for.
        for (int column = 0; column < row->columnCount(); ++column)
            texts << row->text(column);
        ListRowDoubleClicked(index, texts);
    });
}

// Builds a fresh copy of the elements' state in list order; changing it has no effect until it is
// handed to SetElement.
QList<SectionPaneElement> SectionViewerPaneImpl::Elements() const
{
    QList<SectionPaneElement> elements;
    const SectionModel &section = m_viewer->Section();
    for (int index = 0; index < section.GetSDControlCount(); ++index) {
        const TSDElement &design = *section.GetSDControls(index);
        SectionPaneElement element;
        element.kind = paneKind(design.kind());
        element.tag = design.Tag;
        element.left = design.Left;
        element.top = design.Top;
        element.height = design.Height;
        const QWidget *widget = m_viewer->ItemWidget(&design);
        // isHidden tells whether the item itself was hidden. isVisible would also be false while
        // the screen around it is not shown yet.
        element.visible = !widget || !widget->isHidden();
        if (IsTextKind(design.kind())) {
            const auto &text = static_cast<const TSDText &>(design);
            element.designText = text.DesignText();
            element.text = text.Caption;
            element.fontColor = SectionColor(text.Font.color);
            element.bold = text.Font.styles.bold;
            if (const auto *extended = dynamic_cast<const TSDTextExt *>(&text))
                element.link = extended->LinkToTable;
        } else if (design.kind() == ctRtfText) {
            element.text = m_viewer->ShownText(design);
        } else if (design.kind() == ctListView) {
            const auto &list = static_cast<const TSDListView &>(design);
            element.designText = list.Fields ? list.Fields->SelectedTableName : QString();
            // The same caption that fillList uses as the widget's object name.
            element.link = list.Caption;
        }
        elements << element;
    }
    return elements;
}

// Takes over the text, font colour, bold and visibility; the other values, such as position and
// tag, are not written back. Colour and bold apply to texts alone.
void SectionViewerPaneImpl::SetElement(int index, const SectionPaneElement &element)
{
    SectionModel &section = m_viewer->Section();
    if (index < 0 || index >= section.GetSDControlCount())
        return;
    TSDElement &design = *section.GetSDControls(index);
    if (IsTextKind(design.kind())) {
        auto &text = static_cast<TSDText &>(design);
        // An element handed back with its text unchanged must not turn the merged caption into the
        // design.
        if (element.text != text.Caption) {
            // A design with a field in it is kept, so the new text lasts until the next merge. A
            // plain design is replaced, so the new text survives merging.
            if (!text.DesignText().contains(section.FieldCharBegin))
                text.OriginalText = element.text;
            text.Caption = element.text;
        }
        // An invalid colour means that the present one stays.
        if (element.fontColor.isValid())
            text.Font.color = designColor(element.fontColor);
        text.Font.styles.bold = element.bold;
    }
    if (QWidget *widget = m_viewer->ItemWidget(&design)) {
        widget->setVisible(element.visible);
        // Renews the accessible name and description, which would otherwise still give the old
        // text.
        m_viewer->PlaceItem(design);
        widget->update();
    }
}

QWidget *SectionViewerPaneImpl::ListWidget(int index) const
{
    const SectionModel &section = m_viewer->Section();
    // The range is checked first because the index is then used to fetch the element.
    if (index < 0 || index >= section.GetSDControlCount() || section.GetSDControls(index)->kind() != ctListView)
        return nullptr;
    return m_viewer->ItemWidget(section.GetSDControls(index));
}

bool SectionViewerPaneImpl::LoadDesign(const QByteArray &bytes)
{
    try {
        m_viewer->LoadFromBytes(bytes);
        return true;
    } catch (const std::exception &error) {
        DebugLog().Add(QStringLiteral("Section viewer: the design did not load whole: ") + messageOf(error));
        // The elements read before the error stay on show, so false does not mean an empty pane.
        // An exception from a callback during the merge ends up here as well.
        return false;
    }
}

// Looked at while a design loads, so a change does not rescale the one on show.
void SectionViewerPaneImpl::SetStretched(bool on)
{
    m_viewer->Section().StretchContents = on;
}

void SectionViewerPaneImpl::Merge()
{
    m_viewer->DoMergeText();
}

int SectionViewerPaneImpl::ElementCount() const
{
    return m_viewer->Section().GetSDControlCount();
}

QStringList SectionViewerPaneImpl::ShownTexts() const
{
    QStringList texts;
    for (int index = 0; index < m_viewer->Section().GetSDControlCount(); ++index) {
        const TSDElement &element = *m_viewer->Section().GetSDControls(index);
        // Positions in the result are not element indexes: a shape, a text, a list view and a rich
        // text give two entries. Empty texts are kept.
        if (IsTextKind(element.kind()) || element.kind() == ctRtfText)
            texts << m_viewer->ShownText(element);
    }
    return texts;
}

void InstallSectionViewerPanes()
{
    // Static because its address is handed out and has to stay valid after this function returns.
    static ViewerPanes panes;
    SectionViewerPanes::SetInstance(&panes);
}
