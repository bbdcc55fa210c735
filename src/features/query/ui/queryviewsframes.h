/*
 * Declares one views frame per manager on top of TfrQueryViews, which does the common work and
 * asks these classes for what differs through virtual methods. Each class answers with fixed ids
 * and an image index of its own, and inherits the base constructors unchanged. The title colours
 * are static, so they can be read without creating a frame.
 */
#pragma once

#include "features/query/ui/tfrqueryviews.h"

#include <QColor>

/// The look of a views frame's title: gradient start and end, shadow of the caption.
struct ViewsTitleColors
{
    // TitleColors fills this struct by position with three values of the same type, so a change in
    // the order of the fields would swap colours without a compile error.
    QColor gradientStart;
    QColor gradientEnd;
    QColor shadow;
};

/// The views tree of the profile manager.
class TfrProfileViews : public TfrQueryViews
{
public:
    using TfrQueryViews::TfrQueryViews;
    TManager Manager() const override { return TManager::mProfile; }
    int GetDialogID(TTabLevel tabLevel) const override;
    static ViewsTitleColors TitleColors();

protected:
    // An override has to call the base version before it colours the title.
    void InitControls() override;
    int GetMainImageIndex() const override { return 57; }
    int GetViewsManagerID() const override { return 0; }
    int GetViewTypeID() const override { return 100; }
    // Gives -1 when nobody is logged in.
    qint64 GetDefaultViewNo() const override;
    QString GetDeleteViewPrompt() const override;
    bool GlobalViewsLocked() const override;
};

/// The views tree of the activity manager.
class TfrActivityViews : public TfrQueryViews
{
public:
    using TfrQueryViews::TfrQueryViews;
    TManager Manager() const override { return TManager::mActivity; }
    int GetDialogID(TTabLevel tabLevel) const override;
    static ViewsTitleColors TitleColors();

protected:
    void InitControls() override;
    int GetMainImageIndex() const override { return 58; }
    int GetViewsManagerID() const override { return 1; }
    int GetViewTypeID() const override { return 200; }
    qint64 GetDefaultViewNo() const override;
    QString GetDeleteViewPrompt() const override;
    bool GlobalViewsLocked() const override;
};

/// The views tree of the res card manager.
class TfrResCardViews : public TfrQueryViews
{
public:
    using TfrQueryViews::TfrQueryViews;
    TManager Manager() const override { return TManager::mResCard; }
    int GetDialogID(TTabLevel tabLevel) const override;
    static ViewsTitleColors TitleColors();

protected:
    void InitControls() override;
    int GetMainImageIndex() const override { return 59; }
    int GetViewsManagerID() const override { return 2; }
    int GetViewTypeID() const override { return 300; }
    qint64 GetDefaultViewNo() const override;
    QString GetDeleteViewPrompt() const override;
    bool GlobalViewsLocked() const override;
};

/// The views tree of the inventory manager.
class TfrInventoryViews : public TfrQueryViews
{
public:
    using TfrQueryViews::TfrQueryViews;
    TManager Manager() const override { return TManager::mInventory; }
    int GetDialogID(TTabLevel tabLevel) const override;
    static ViewsTitleColors TitleColors();

protected:
    void InitControls() override;
    // The inventory numbers do not continue the series of the other three frames (57, 58, 59 and
    // 0, 1, 2), so none of them can be worked out by counting on.
    int GetMainImageIndex() const override { return 66; }
    int GetViewsManagerID() const override { return 6; }
    int GetViewTypeID() const override { return 500; }
    qint64 GetDefaultViewNo() const override;
    QString GetDeleteViewPrompt() const override;
    bool GlobalViewsLocked() const override;
};
