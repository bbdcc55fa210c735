#pragma once

#include "render/renderengine.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

/// What a report drew, where: texts, rules, filled bands and page starts, in inches.
struct Drawn
{
    enum Kind { Text, Line, Band, Page };
    Kind kind = Text;
    int page = 1;
    QString text;
    double x = 0, y = 0, width = 0, height = 0;
    int style = NoStyle;
};

struct DrawLog
{
    std::vector<Drawn> calls;
    bool finalized = false;
    bool cancelled = false;

    /// The texts drawn, in order; those of one page when `page` is above 0.
    QStringList texts(int page = 0) const
    {
        QStringList result;
        for (const Drawn &call : calls)
            if (call.kind == Drawn::Text && (page == 0 || call.page == page))
                result.append(call.text);
        return result;
    }
    /// The first text drawn that is `text`; none when it was not drawn.
    const Drawn *find(const QString &text) const
    {
        for (const Drawn &call : calls)
            if (call.kind == Drawn::Text && call.text == text)
                return &call;
        return nullptr;
    }
    /// The first text drawn that is `text`; a failure of the test when it was not drawn.
    Drawn at(const QString &text) const
    {
        if (const Drawn *call = find(text))
            return *call;
        ADD_FAILURE() << "not drawn: " << text.toStdString() << " (drawn: " << texts().join(u'|').toStdString() << ")";
        return {};
    }
    std::vector<Drawn> of(Drawn::Kind kind) const
    {
        std::vector<Drawn> result;
        for (const Drawn &call : calls)
            if (call.kind == kind)
                result.push_back(call);
        return result;
    }
    int pages() const
    {
        int last = 1;
        for (const Drawn &call : calls)
            last = std::max(last, call.page);
        return last;
    }
};

/**
 * A device of known measures for the report model: a Letter page of 8.5 by 11 inches,
 * every character 0.1 inch wide and every line 0.2 inch high; it records each draw with
 * its page and write line instead of drawing.
 */
class RecordingEngine final : public RenderEngine
{
public:
    static constexpr double CharWidth = 0.1;
    static constexpr double LineHeight = 0.2;

    explicit RecordingEngine(std::shared_ptr<DrawLog> log) : m_log(std::move(log)) {}

    double GetLineHeight(const ReportFont * = nullptr) override { return LineHeight; }
    double PageHeight() const override { return 11; }
    double PageWidth() const override { return 8.5; }
    bool Initialized() const override { return m_initialized; }
    double MeasureText(const QString &text) override { return CharWidth * double(text.size()); }
    void OutputText(const QString &text, double x) override
    {
        m_log->calls.push_back({Drawn::Text, m_page, text, x, YPos, 0, 0, m_font.style});
    }
    void Initialize() override
    {
        RenderEngine::Initialize();
        m_initialized = true;
        m_page = 1;
    }
    void Finalize(bool cancel) override
    {
        m_log->finalized = true;
        m_log->cancelled = cancel;
    }
    void NewPage() override
    {
        if (YPos > 0) {
            ++m_page;
            m_log->calls.push_back({Drawn::Page, m_page, {}, 0, 0, 0, 0, NoStyle});
        }
        YPos = TopMargin;
    }
    void DrawLine(double x, double width, double y) override
    {
        m_log->calls.push_back({Drawn::Line, m_page, {}, x, y, width, 0, NoStyle});
    }
    void DrawRectangle(bool, bool filled, double x, double y, double width, double height, const QColor &) override
    {
        if (filled)
            m_log->calls.push_back({Drawn::Band, m_page, {}, x, y, width, height, NoStyle});
    }
    void DrawImage(const QImage &, double, double, double, double) override {}
    void DrawMetaFile(const QPicture &, double, double, double, double) override {}

private:
    std::shared_ptr<DrawLog> m_log;
    bool m_initialized = false;
    int m_page = 1;
};
