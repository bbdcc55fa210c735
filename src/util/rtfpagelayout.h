#pragma once

/// The paper and its margins of an RTF document, in twips; the defaults are a Letter page with Word's margins.
struct RtfPageLayout
{
    int paperWidth = 12240;
    int paperHeight = 15840;
    int marginLeft = 1800;
    int marginRight = 1800;
    int marginTop = 1440;
    int marginBottom = 1440;

    bool operator==(const RtfPageLayout &) const = default;
};
