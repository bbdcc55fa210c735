#pragma once

#include "render/reportpagesection.h"
#include "util/registeredservice.h"

#include <QStringList>

#include <functional>
#include <memory>

/**
 * Makes the page sections that documents and reports print their designed headers and footers
 * with. The templates feature installs it; without one the windows print plain text sections.
 */
class PageSectionMaker : public RegisteredService<PageSectionMaker>
{
public:
    virtual ~PageSectionMaker() = default;
    /// A section drawing a designed section, or a plain-text one as TextPageSection draws it with
    /// `imageFieldNames` as its picture fields.
    virtual std::unique_ptr<ReportPageSection> MakeSection(const QStringList &imageFieldNames) = 0;

    /// The installed maker's section, or while nothing is installed a plain text section with
    /// `imageFieldNames` as its picture fields.
    static std::unique_ptr<ReportPageSection> Make(const QStringList &imageFieldNames)
    {
        PageSectionMaker *maker = Instance();
        if (maker)
            return maker->MakeSection(imageFieldNames);
        return std::make_unique<TextPageSection>(imageFieldNames);
    }

    /// The maker hook of a window's sources: a section made by Make() each time the hook runs.
    static std::function<std::unique_ptr<ReportPageSection>()> Hook(QStringList imageFieldNames)
    {
        return [imageFieldNames = std::move(imageFieldNames)] { return Make(imageFieldNames); };
    }
};
