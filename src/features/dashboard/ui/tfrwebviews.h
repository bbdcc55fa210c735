#pragma once

#include "features/query/ui/tfrviews.h"

class TBaseWebManagerMediator;
class LoginRights;
class TdmURLsClient;

/// Base of the saved-pages trees of the web tabs.
class TfrWebViews : public TfrViews
{
public:
    explicit TfrWebViews(QWidget *parent = nullptr);

    TBaseWebManagerMediator *WebMediator() const { return m_mediator; }
    /// Not owned; set by the mediator.
    void SetWebMediator(TBaseWebManagerMediator *mediator) { m_mediator = mediator; }
    void SetLogin(const LoginRights *login) { m_login = login; }
    const LoginRights *Login() const { return m_login; }
    /// The saved pages; not owned.
    void SetURLs(TdmURLsClient *urls) { m_urls = urls; }
    TdmURLsClient *URLs() const { return m_urls; }

protected:
    int GetMainImageIndex() const override { return 64; }
    bool IsAutoQuery() const override { return true; }
    /// The title gradient and shadow ($00BBGGRR values).
    void SetTitleColors(unsigned gradientStart, unsigned gradientEnd, unsigned shadow);

private:
    TBaseWebManagerMediator *m_mediator = nullptr;
    const LoginRights *m_login = nullptr;
    TdmURLsClient *m_urls = nullptr;
};

/**
 * The Internet tab's tree: the user's own links under Personal and the
 * agency's shared ones under Global, each a URLS row.
 */
class TfrInternetViews : public TfrWebViews
{
public:
    using TfrWebViews::TfrWebViews;
    TManager Manager() const override { return TManager::mInternet; }
    QTreeWidgetItem *FindTreeNodeWithURLNo(qint64 urlNo) const;

protected:
    void InitControls() override;
    void FillViewsTree() override;
    void SaveViewAs() override;
    void SaveViewFrom(QTreeWidgetItem *node) override;
    void RenameView(TManagerView &view, QString &title) override;
    void ChangeViewSortNo(QTreeWidgetItem *node, qint64 sortNo) override;
    void DeleteView(QTreeWidgetItem *node) override;
    QString GetDeleteViewPrompt() const override;
    bool GlobalViewsLocked() const override;
    void RunSelectedNode(bool runQuery) override;

private:
    TdmURLsClient &requireURLs() const;
    QString loginNameFor(bool global) const;
};

/// The Home tab's tree: always empty; every tree command is refused.
class TfrPrivateLabelViews : public TfrWebViews
{
public:
    using TfrWebViews::TfrWebViews;
    TManager Manager() const override { return TManager::mPrivLabHome; }
    /// The edition's home page label, the tree's caption.
    void SetHomePageLabel(const QString &label) { m_homePageLabel = label; }

protected:
    void InitControls() override;
    QString GetTreeCaption() const override { return m_homePageLabel; }
    void FillViewsTree() override;
    bool GlobalViewsLocked() const override { return false; }
    void ChangeViewSortNo(QTreeWidgetItem *node, qint64 sortNo) override;
    void DeleteView(QTreeWidgetItem *node) override;
    void RenameView(TManagerView &view, QString &title) override;
    void SaveViewFrom(QTreeWidgetItem *node) override;
    void SaveViewAs() override;
    void RunSelectedNode(bool runQuery) override;
    QString GetDeleteViewPrompt() const override;

private:
    QString m_homePageLabel;
};
