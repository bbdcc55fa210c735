#pragma once

#include <QRect>
#include <QWidget>

#include <memory>
#include <vector>

enum class TSizerType { szNW, szN, szNE, szE, szSE, szS, szSW, szW };

class TControlSizer;

/// What a sizer asks of the designer it sits on.
class SizerHost
{
public:
    virtual ~SizerHost() = default;
    virtual int SelectedCount() const = 0;
    /// The guides of the rectangle a resize would give, in the page's coordinates.
    virtual void ShowResizeGuides(const QRect &rect) = 0;
    /// The resize ended: `apply` with the dragged rectangle (page coordinates), else left as it was.
    virtual void EndResize(QWidget *element, const QRect &rect, bool apply) = 0;
};

/**
 * One of the eight grey 5 x 5 handles round a selected element, overlapping its outline by one
 * pixel. Dragging it with the left button (no key held) resizes the element when it is the only one
 * selected; a handle dragged across the opposite edge turns the element over.
 */
class TControlSizer : public QWidget
{
    Q_OBJECT

public:
    TControlSizer(SizerHost &host, QWidget *parent);

    TSizerType SizerType() const { return m_sizerType; }
    /// Sets the cursor and places the handle.
    void SetSizerType(TSizerType type);
    QWidget *AnchoredToControl() const { return m_anchored; }
    void SetAnchoredToControl(QWidget *control) { m_anchored = control; }
    bool ResizingEnabled = true;
    bool Resizing() const { return m_resizing; }

    void Reposition();
    /// The element's rectangle after the mouse moved by (dx, dy) from where the resize began.
    QRect ResizedRect(int dx, int dy) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void updateCursor();

    SizerHost &m_host;
    TSizerType m_sizerType = TSizerType::szNW;
    QWidget *m_anchored = nullptr;
    bool m_resizing = false;
    QPoint m_old;
};

/// The sizers of the selected elements, eight to an element, owned by the list.
class TSizerList
{
public:
    explicit TSizerList(SizerHost &host) : m_host(host) {}
    ~TSizerList() { Clear(); }
    TSizerList(const TSizerList &) = delete;
    TSizerList &operator=(const TSizerList &) = delete;

    /// Eight sizers NW to W on the element's parent, unless the element has them.
    void AddSizersConnectedToCtrl(QWidget *control);
    bool HaveSizersConnectedToCtrl(const QWidget *control) const;
    void RemoveSizersConnectedToCtrl(const QWidget *control);
    void Clear();
    void RepositionAll();
    void RaiseAll();
    int Count() const { return int(m_sizers.size()); }
    TControlSizer *At(int index) const { return m_sizers.at(index); }
    /// The sizer of a kind round an element; none when it has none.
    TControlSizer *Find(const QWidget *control, TSizerType type) const;

private:
    SizerHost &m_host;
    std::vector<TControlSizer *> m_sizers;
};
