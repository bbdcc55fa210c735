#pragma once

#include "ui/sectionviewerpane.h"

class TSectionViewer;

/// A section viewer as other features' screens hold it.
class SectionViewerPaneImpl final : public SectionViewerPane
{
    Q_OBJECT

public:
    explicit SectionViewerPaneImpl(QWidget *parent = nullptr);

    bool LoadDesign(const QByteArray &bytes) override;
    void Merge() override;
    int ElementCount() const override;
    QStringList ShownTexts() const override;

    TSectionViewer *Viewer() const { return m_viewer; }

private:
    TSectionViewer *m_viewer = nullptr;
};

/// Installs the section viewer panes as the program's SectionViewerPanes.
void InstallSectionViewerPanes();
