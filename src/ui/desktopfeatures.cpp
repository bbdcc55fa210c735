#include "ui/desktopfeatures.h"

#include <algorithm>

namespace {

std::vector<DesktopFeature> &registered()
{
    static std::vector<DesktopFeature> features;
    return features;
}

} // namespace

void DesktopFeatures::Register(DesktopFeature feature)
{
    std::vector<DesktopFeature> &features = registered();
    const auto same = std::find_if(features.begin(), features.end(),
                                   [&feature](const DesktopFeature &known) { return known.name == feature.name; });
    if (same != features.end())
        *same = std::move(feature);
    else
        features.push_back(std::move(feature));
}

const std::vector<DesktopFeature> &DesktopFeatures::All()
{
    return registered();
}
