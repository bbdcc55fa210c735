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

    /// The maker hook of a window's sources: the installed maker's section when the hook runs, none
    /// (the window's plain text sections) while nothing is installed.
    static std::function<std::unique_ptr<ReportPageSection>()> Hook(QStringList imageFieldNames)
    {
        return [imageFieldNames = std::move(imageFieldNames)]() -> std::unique_ptr<ReportPageSection> {
            PageSectionMaker *maker = Instance();
            return maker ? maker->MakeSection(imageFieldNames) : nullptr;
        };
    }
};
