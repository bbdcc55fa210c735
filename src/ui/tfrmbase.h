#pragma once

#include <QFrame>

/**
 * Base of every frame (an embedded panel of a form): its texts are
 * translated by the rows of its own object name.
 */
class TfrmBase : public QFrame
{
    Q_OBJECT

public:
    explicit TfrmBase(QWidget *parent = nullptr);

    /// Empty: a frame that has texts calls LoadTranslations() or sets them itself.
    virtual void Translate();
    /// Applies the form-text rows of `overrideFormName`, else of the frame's
    /// object name, to the frame's own widgets; a row naming the frame is skipped.
    void LoadTranslations(const QString &overrideFormName = {});
};
