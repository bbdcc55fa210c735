#pragma once

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QStringList>

/**
 * The image lists the screens share. One instance, created on first use
 * (dmImages()) as a child of the application object, so its pixmaps go
 * before the application does.
 */
class TdmImages : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    QList<QPixmap> MainImageList;
    QList<QPixmap> BigImageList;
    QList<QPixmap> MiscImageList;
    /// The rich-text editor's toolbar images (24 x 24).
    QList<QPixmap> WPToolBarImageList;

    /// The zoom entries of the rich-text editor's toolbar: caption "=" zoom value.
    static const QStringList &WPToolBarZoomItems();

    /// The width of the first toolbar image, 24 without images.
    int GetWPToolBarButtonHeight() const;
};

TdmImages &dmImages();
