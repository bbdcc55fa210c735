#include "imagesdm.h"

#include <QCoreApplication>
#include <QPointer>

const QStringList &TdmImages::WPToolBarZoomItems()
{
    static const QStringList items{
        QStringLiteral("500%=500"), QStringLiteral("200%=200"),       QStringLiteral("150%=150"),
        QStringLiteral("100%=-12"), QStringLiteral("75%=75"),         QStringLiteral("50%=50"),
        QStringLiteral("25%=25"),   QStringLiteral("10%=10"),         QStringLiteral("Page Width=-13"),
        QStringLiteral("Full Page=-14"), QStringLiteral("Two Pages=-15"),
    };
    return items;
}

int TdmImages::GetWPToolBarButtonHeight() const
{
    return WPToolBarImageList.isEmpty() ? 24 : WPToolBarImageList.constFirst().width();
}

TdmImages &dmImages()
{
    static QPointer<TdmImages> images;
    if (!images)
        images = new TdmImages(QCoreApplication::instance());
    return *images;
}
