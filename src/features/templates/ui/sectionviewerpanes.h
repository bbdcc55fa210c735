#pragma once

#include "features/templates/client/sections/tlistviewfieldsstrings.h"
#include "ui/sectionviewerpane.h"

class QTreeWidget;
class TSDListView;
class TSectionViewer;

/// A section viewer as other features' screens hold it.
class SectionViewerPaneImpl final : public SectionViewerPane
{
    Q_OBJECT

public:
    explicit SectionViewerPaneImpl(QWidget *parent = nullptr);

    bool LoadDesign(const QByteArray &bytes) override;
    void Merge() override;
    void SetStretched(bool on) override;
    int ElementCount() const override;
    QStringList ShownTexts() const override;
    QList<SectionPaneElement> Elements() const override;
    void SetElement(int index, const SectionPaneElement &element) override;
    QWidget *ListWidget(int index) const override;

    TSectionViewer *Viewer() const { return m_viewer; }

private:
    void fillList(TSDListView &listView, QTreeWidget &widget);

    TSectionViewer *m_viewer = nullptr;
    /// The list-view definitions a design brings with it (its LISTVIEWSETTINGS).
    TListViewFieldsStrings m_listViewFields;
};

/// Installs the section viewer panes as the program's SectionViewerPanes.
void InstallSectionViewerPanes();
