/*
 * Joins a SectionModel to a scroll area: loading and saving first tell the model the scroll
 * position, and a load ends by stacking the element widgets again. Stacking asks the virtual
 * ElementWidget for each widget, so a derived class that does not override it gets no reordering
 * here.
 */
#include "features/templates/ui/tbasesectionscrollbox.h"

#include <QScrollBar>

TBaseSectionScrollBox::TBaseSectionScrollBox(SectionModel::Role role, QWidget *parent)
    : QScrollArea(parent), m_section(role)
{
}

void TBaseSectionScrollBox::syncScrollPosition()
{
    m_section.SetScrollPosition(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

template <typename Load> void TBaseSectionScrollBox::loadThenArrange(Load load)
{
    syncScrollPosition();
    try {
        load();
    } catch (...) {
        // Elements read before the error may already have widgets, so they are stacked before the
        // exception goes on to the caller.
        ArrangeLayers();
        throw;
    }
    ArrangeLayers();
}

void TBaseSectionScrollBox::LoadFromStream(QIODevice &stream)
{
    loadThenArrange([&] { m_section.LoadFromStream(stream); });
}

void TBaseSectionScrollBox::LoadFromBytes(const QByteArray &bytes)
{
    loadThenArrange([&] { m_section.LoadFromBytes(bytes); });
}

void TBaseSectionScrollBox::LoadFromFile2(const QString &fileName)
{
    loadThenArrange([&] { m_section.LoadFromFile(fileName); });
    viewport()->update();
}

void TBaseSectionScrollBox::SaveToStream(QIODevice &stream)
{
    syncScrollPosition();
    m_section.SaveToStream(stream);
}

void TBaseSectionScrollBox::SaveToFile2(const QString &fileName)
{
    syncScrollPosition();
    m_section.SaveToFile(fileName);
}

QWidget *TBaseSectionScrollBox::ElementWidget(const TSDElement &) const
{
    return nullptr;
}

// Raises the matching widgets in list order, so later elements end above earlier ones. A box
// without a parent is left as it is.
void TBaseSectionScrollBox::bringToFront(bool (*wanted)(const TSDElement &), bool onFormOnly)
{
    if (!parentWidget())
        return;
    for (int index = 0; index < m_section.GetSDControlCount(); ++index) {
        const TSDElement &element = *m_section.GetSDControls(index);
        QWidget *widget = wanted(element) ? ElementWidget(element) : nullptr;
        // With onFormOnly, a widget that is a top-level window of its own is passed over.
        if (widget && (!onFormOnly || widget->window() != widget))
            widget->raise();
    }
}

void TBaseSectionScrollBox::ArrangeLayers()
{
    // Must come first: what is raised last lies on top, and texts have to stay readable above
    // shapes and pictures.
    BringOthersToFront();
    BringTextsToFront();
}

void TBaseSectionScrollBox::BringTextsToFront()
{
    bringToFront([](const TSDElement &e) { return e.kind() == ctRtfText; }, true);
    bringToFront([](const TSDElement &e) { return e.kind() == ctText || e.kind() == ctTextExt; }, true);
}

void TBaseSectionScrollBox::BringShapesToFront()
{
    bringToFront([](const TSDElement &e) { return e.kind() == ctShape; }, false);
}

void TBaseSectionScrollBox::BringPicturesToFront()
{
    bringToFront([](const TSDElement &e) { return e.kind() == ctGraphic; }, true);
}

void TBaseSectionScrollBox::BringOthersToFront()
{
    bringToFront([](const TSDElement &e) { return e.kind() != ctRtfText && e.kind() != ctText && e.kind() != ctTextExt; },
                 true);
}
