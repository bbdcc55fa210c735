#pragma once

#include "util/registeredservice.h"

#include <QByteArray>
#include <QStringList>
#include <QWidget>

#include <functional>

/**
 * A page-section designer as the screens that keep designs see it: the
 * designer with its rulers in inches, loading and saving the design in its
 * saved form, merge fields, and the three elements a user adds from outside
 * the designer. The templates feature supplies it (SectionDesignerPanes);
 * screens of other features hold it through this class only.
 */
class SectionDesignerPane : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    /// The merge fields the texts offer, shown between "«" and "»".
    virtual void SetFieldNames(const QStringList &names) = 0;
    virtual QStringList FieldNames() const = 0;
    /// The merge fields a picture may show.
    virtual void SetImageFieldNames(const QStringList &names) = 0;
    virtual QStringList ImageFieldNames() const = 0;
    virtual void SetPageWidthInch(double inches) = 0;
    virtual double PageWidthInch() const = 0;
    virtual void SetReadOnly(bool readOnly) = 0;
    virtual bool IsReadOnly() const = 0;
    /// Replaces the design by `bytes` (empty: no elements); false, keeping what it held, when they cannot be read.
    virtual bool LoadDesign(const QByteArray &bytes) = 0;
    /// The design in its saved form.
    virtual QByteArray SaveDesign() = 0;
    /// How many elements the design holds.
    virtual int ElementCount() const = 0;
    /// A text, respectively a rich text, at (left, top) inches, sized by the designer.
    virtual void AddText(double left, double top) = 0;
    virtual void AddRichText(double left, double top) = 0;
    /// A picture at (left, top) with its size in inches, then its set-up; false, with the picture removed, when
    /// the set-up is not confirmed.
    virtual bool AddPicture(double left, double top, double width, double height) = 0;
    /// Runs after every change the user makes through the designer.
    std::function<void()> OnChange;
};

/// Makes section designer panes; the templates feature installs it. Without one, screens show no designer.
class SectionDesignerPanes : public RegisteredService<SectionDesignerPanes>
{
public:
    virtual ~SectionDesignerPanes() = default;
    /// A new pane, owned by `parent`: default font Arial 10 points, white page, 7.25 inches wide.
    virtual SectionDesignerPane *Create(QWidget *parent) = 0;
};
