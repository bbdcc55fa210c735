#pragma once

#include "features/query/ui/tbasemanagermediator.h"

#include <QPointer>

class EmbeddedBrowser;
class QComboBox;
class TKSEnvironment;
class TfrWebManager;
class TfrWebViews;

/**
 * What the web tabs add to a manager pair: the window's address box (only
 * the Internet tab has one), the user's list of visited sites and the
 * browser of the manager frame.
 */
class TBaseWebManagerMediator : public TBaseManagerMediator
{
public:
    QComboBox *InternetAddressesComboBox() const { return m_addresses; }
    void SetInternetAddressesComboBox(QComboBox *box) { m_addresses = box; }
    /// The user's workstation settings, which keep the visited sites; may be null.
    TKSEnvironment *Environment() const { return m_environment; }
    void SetEnvironment(TKSEnvironment *environment) { m_environment = environment; }

    virtual EmbeddedBrowser *WebBrowser() const = 0;
    virtual void RunNodeQuery(bool runQuery, QTreeWidgetItem *node) = 0;

    /// The address box's text; empty without a box.
    QString AddressText() const;
    void SetAddressText(const QString &text);
    /// Reloads the address box's list with the visited sites, keeping its text.
    void FillAddresses();
    /// Adds `url` to the visited sites, reloads the list and selects the whole address text.
    void AddVisitedAddress(const QString &url);

private:
    QPointer<QComboBox> m_addresses;
    TKSEnvironment *m_environment = nullptr;
};

/// The pair of one web manager frame and its views frame; owns neither.
class TWebManagerMediator : public TBaseWebManagerMediator
{
public:
    inline static const QString ManagerTypesDiffer =
        QStringLiteral("Manager type for the Manager and View frames do not match");

    TfrWebViews *ViewFrame() const;
    /// Stores the views frame and makes this its mediator.
    void SetViewFrame(TfrWebViews *frame);
    TfrWebManager *ManagerFrame() const;
    /// Stores the manager frame and makes this its mediator.
    void SetManagerFrame(TfrWebManager *frame);

    QTreeWidget *tvViews() const override;
    /// Raises ManagerTypesDiffer when both frames are set and differ; mNone without a frame.
    TManager Manager() const override;
    EmbeddedBrowser *WebBrowser() const override;
    void UnselectFolder() override;
    void RebuildTree() override;
    void ClearTree() override;
    void SetQueryControlsEnabled(bool enabled) override;
    void RunNodeQuery(bool runQuery, QTreeWidgetItem *node) override;

private:
    QPointer<TfrWebViews> m_viewFrame;
    QPointer<TfrWebManager> m_managerFrame;
};
