#pragma once

#include "util/registeredservice.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QPrinter;
class QWidget;

/// What the template window's preview shows: the template or the merged letters, with their painting.
struct DocTempPreviewRequest
{
    enum class Step { First, Previous, Next, Last };

    QWidget *owner = nullptr;
    /// The printer of the window, set to the letter's paper.
    QPrinter *printer = nullptr;
    /// The merged letters (with navigation between them); false: the template.
    bool documents = false;
    int total = 1;
    int current = 0;
    /// Paints the pages of the letter shown onto the printer, headers and footers included.
    std::function<void(QPrinter &printer)> paint;
    std::function<QByteArray()> rtf;
    std::function<QString()> plainText;
    /// Moves the window to another letter and answers the letter shown then (from 0).
    std::function<int(Step step)> navigate;
    /// The preview's Print button.
    std::function<void()> print;
};

/**
 * Opens the document preview of the template window modally. The documents feature installs it;
 * without it the template window's Preview stays disabled.
 */
class DocTempPreviewOpener : public RegisteredService<DocTempPreviewOpener>
{
public:
    virtual ~DocTempPreviewOpener() = default;
    virtual void ShowPreview(const DocTempPreviewRequest &request) = 0;
};
