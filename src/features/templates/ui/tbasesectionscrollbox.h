#pragma once

#include "features/templates/client/sections/sectionmodel.h"

#include <QScrollArea>

class QIODevice;

/**
 * The scrolling panel under the section designer and the section viewer: it
 * holds the section as data and shows its elements as child widgets. Loading and
 * saving go through the section with the panel's scroll positions, and a load
 * ends by layering the element widgets (texts in front).
 */
class TBaseSectionScrollBox : public QScrollArea
{
    Q_OBJECT

public:
    explicit TBaseSectionScrollBox(SectionModel::Role role, QWidget *parent = nullptr);

    SectionModel &Section() { return m_section; }
    const SectionModel &Section() const { return m_section; }

    /// Either saved form; the elements read before a failure stay, layered, and the error goes on.
    void LoadFromStream(QIODevice &stream);
    void LoadFromBytes(const QByteArray &bytes);
    void LoadFromFile2(const QString &fileName);
    void SaveToStream(QIODevice &stream);
    void SaveToFile2(const QString &fileName);

    virtual void ArrangeLayers();
    virtual void BringTextsToFront();
    virtual void BringShapesToFront();
    virtual void BringPicturesToFront();
    virtual void BringOthersToFront();

protected:
    /// The widget that shows an element; none in the base, whose sections are data only.
    virtual QWidget *ElementWidget(const TSDElement &element) const;

private:
    void syncScrollPosition();
    template <typename Load> void loadThenArrange(Load load);
    void bringToFront(bool (*wanted)(const TSDElement &), bool onFormOnly);

    SectionModel m_section;
};
