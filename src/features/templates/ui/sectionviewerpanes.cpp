#include "features/templates/ui/sectionviewerpanes.h"

#include "data/debuglog.h"
#include "features/templates/ui/sections/tsectionviewer.h"
#include "platform/exception.h"

#include <QPalette>
#include <QVBoxLayout>

namespace {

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
    page.setColor(QPalette::Window, Qt::white);
    m_viewer->viewport()->setPalette(page);
    m_viewer->viewport()->setAutoFillBackground(true);
    m_viewer->Section().OnProcessField = [this](const QString &name, QString &value) {
        value = FieldValue ? FieldValue(name) : m_viewer->Section().FieldCharBegin + name + m_viewer->Section().FieldCharEnd;
    };
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_viewer);
}

bool SectionViewerPaneImpl::LoadDesign(const QByteArray &bytes)
{
    try {
        m_viewer->LoadFromBytes(bytes);
        return true;
    } catch (const std::exception &error) {
        DebugLog().Add(QStringLiteral("Section viewer: the design did not load whole: ") + messageOf(error));
        return false;
    }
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
        if (IsTextKind(element.kind()) || element.kind() == ctRtfText)
            texts << m_viewer->ShownText(element);
    }
    return texts;
}

void InstallSectionViewerPanes()
{
    static ViewerPanes panes;
    SectionViewerPanes::SetInstance(&panes);
}
