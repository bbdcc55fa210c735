#pragma once

#include "util/registeredservice.h"

#include <QByteArray>

#include <optional>

class QWidget;

/**
 * The document template dialog in load mode, for windows of other features
 * that take a template's body into their own editor. Installed by the
 * templates feature's windows.
 */
class DocTemplatePicker : public RegisteredService<DocTemplatePicker>
{
public:
    virtual ~DocTemplatePicker() = default;
    /// The chosen template's stored body; nullopt when the dialog was left without OK.
    virtual std::optional<QByteArray> PickToLoad(QWidget *parent) = 0;
};
