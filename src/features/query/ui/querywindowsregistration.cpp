#include "features/query/ui/querywindowsregistration.h"

#include "features/query/ui/filtervalueadapters.h"
#include "features/query/ui/richtextmemoreader.h"
#include "ui/desktopfeatures.h"

void RegisterQueryWindows()
{
    DesktopFeature feature;
    feature.name = QStringLiteral("query");
    feature.install = [](DesktopHost &) {
        FilterValueAdapters::RegisterDateParser();
        RichTextMemoReader::Register();
    };
    DesktopFeatures::Register(std::move(feature));
}
