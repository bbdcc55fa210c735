#include "features/suppliers/client/tidewirereadback.h"

#include "features/pnrimport/client/pnrimportlog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>

namespace TidewireReadBack {

QString UpperCaseElementNames(const QString &markup)
{
    static const QRegularExpression tagName(QStringLiteral("<(/?)([A-Za-z_][A-Za-z0-9_.:-]*)"));
    QString result;
    result.reserve(markup.size());
    qsizetype copied = 0;
    for (const QRegularExpressionMatch &tag : tagName.globalMatch(markup)) {
        result += QStringView(markup).mid(copied, tag.capturedStart(2) - copied);
        result += tag.captured(2).toUpper();
        copied = tag.capturedEnd(2);
    }
    result += QStringView(markup).mid(copied);
    return result;
}

QString DefaultXMLTag(bool groupInventory)
{
    return groupInventory ? QStringLiteral("INVENTORYLIST") : QStringLiteral("RESCARD");
}

namespace {

/**
 * Where `tag` (in capitals) stands in `text`, each character upper-cased on
 * its own; -1 when nowhere. One character at a time, so that a place found
 * is a place in `text`: upper-casing a whole text turns a letter such as
 * "ß" into two.
 */
qsizetype indexOfUpperCased(QStringView text, QStringView tag)
{
    for (qsizetype at = 0; at + tag.size() <= text.size(); ++at) {
        qsizetype matched = 0;
        while (matched < tag.size() && text[at + matched].toUpper() == tag[matched])
            ++matched;
        if (matched == tag.size())
            return at;
    }
    return -1;
}

} // namespace

QString AcceptFrameSource(const QString &source, const QString &XMLTag)
{
    const QString opening = u'<' + XMLTag.toUpper() + u'>';
    const QString closing = QStringLiteral("</") + XMLTag.toUpper() + u'>';
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QString block;
    bool started = false;
    for (const QString &line : source.split(lineBreak)) {
        if (indexOfUpperCased(line, opening) >= 0)
            started = true;
        if (indexOfUpperCased(line, closing) >= 0) {
            block += line;
            const qsizetype start = indexOfUpperCased(block, opening);
            if (start > 0)
                block.remove(0, start);
            const qsizetype end = indexOfUpperCased(block, closing);
            block.truncate(end + closing.size());
            return block;
        }
        if (started)
            block += line;
    }
    return block;
}

namespace {

/**
 * Walks the window and its frames, depth first. A frame of another origin
 * cannot be read by the page: it is read from the markup it posted itself
 * (FrameMarkupScript), and listed unreadable while it has posted none.
 */
const char *const frameWalk = R"JS(
function kvWalk(win, name, out, read) {
  var source = null;
  try {
    var doc = win.document;
    source = {markup: doc.documentElement ? doc.documentElement.outerHTML : '',
              body: doc.body ? doc.body.innerHTML : ''};
  } catch (e) { source = null; }
  if (!source && window.__kvFrameMarkup)
    source = window.__kvFrameMarkup.get(win) || null;
  var children = [];
  for (var i = 0; i < win.frames.length; i++) {
    var childName = '';
    try { childName = win.frames[i].name; } catch (e) { childName = ''; }
    children.push([win.frames[i], childName || ('frame ' + (i + 1))]);
  }
  read(source, name, out, children);
}
function kvEntry(source, name, part) {
  return source ? {name: name, readable: true, markup: source[part]} : {name: name, readable: false, markup: ''};
}
)JS";

/// What every document of a session page runs from its start; see FrameMarkupScript.
const char *const frameMarkup = R"JS(
(function () {
  if (window === window.top) {
    if (window.__kvFrameMarkup)
      return;
    var kept = new Map();
    Object.defineProperty(window, '__kvFrameMarkup', {value: kept});
    window.addEventListener('message', function (event) {
      var data = event.data;
      if (!data || typeof data !== 'object' || data.kvFrameMarkup !== 1 || event.source === window)
        return;
      kept.set(event.source, {markup: String(data.markup), body: String(data.body)});
    });
    return;
  }
  var pending = false;
  function send() {
    pending = false;
    var root = document.documentElement;
    window.top.postMessage({kvFrameMarkup: 1, markup: root ? root.outerHTML : '',
                            body: document.body ? document.body.innerHTML : ''}, '*');
  }
  function later() {
    if (!pending) { pending = true; setTimeout(send, 50); }
  }
  document.addEventListener('DOMContentLoaded', function () {
    send();
    new MutationObserver(later).observe(document.documentElement,
                                        {subtree: true, childList: true, characterData: true, attributes: true});
  });
  window.addEventListener('load', send);
})();
)JS";

} // namespace

QString FrameSourcesScript()
{
    return QStringLiteral("(function () {%1"
                          "var out = [];"
                          "function read(source, name, out, children) {"
                          "  out.push(kvEntry(source, name, 'markup'));"
                          "  children.forEach(function (c) { kvWalk(c[0], c[1], out, read); });"
                          "}"
                          "kvWalk(window, '', out, read);"
                          "return JSON.stringify(out); })()")
        .arg(QLatin1String(frameWalk));
}

QString BodySourcesScript()
{
    return QStringLiteral("(function () {%1"
                          "var out = [];"
                          "function read(source, name, out, children) {"
                          "  children.forEach(function (c) { kvWalk(c[0], c[1], out, read); });"
                          "  out.push(kvEntry(source, name, 'body'));"
                          "}"
                          "kvWalk(window, '', out, read);"
                          "return JSON.stringify(out); })()")
        .arg(QLatin1String(frameWalk));
}

QString FrameMarkupScript()
{
    return QLatin1String(frameMarkup);
}

QList<FrameSource> ParseFrameSources(const QString &answer)
{
    QList<FrameSource> frames;
    const QJsonDocument document = QJsonDocument::fromJson(answer.toUtf8());
    for (const QJsonValue &value : document.array()) {
        const QJsonObject frame = value.toObject();
        frames.append({frame.value(QLatin1String("name")).toString(), frame.value(QLatin1String("markup")).toString(),
                       frame.value(QLatin1String("readable")).toBool()});
    }
    return frames;
}

bool SignOnCookieMatches(int auth, const QString &cookieText)
{
    const QString upper = cookieText.toUpper();
    if (auth == 2) {
        static const char *const names[] = {"WAMDEVTESKARCOOKIE", "WAMINTEXTERNALTESKARCOOKIE",
                                            "WAMCERTEXTERNALTESKARCOOKIE", "WAMPRODEXTERNALTESKARCOOKIE",
                                            "WAMTESKARCOOKIE"};
        for (const char *name : names) {
            if (upper.contains(QLatin1String(name)))
                return true;
        }
        return false;
    }
    if (auth == 1)
        return upper.contains(QLatin1String("WAMDEVTESKARCOOKIE")) && upper.contains(QLatin1String("SMSESSION=LOGGEDOFF"));
    return false;
}

} // namespace TidewireReadBack

QString TidewireImportLog::Stamp(const QDateTime &when)
{
    return QLocale::c().toString(when, QStringLiteral("M/d/yyyy h:mm:ss AP"));
}

void TidewireImportLog::AddStamped(const QString &text, const QString &separator)
{
    m_lines << PnrImportLog::MaskCardNumbers(text) + separator + Stamp(QDateTime::currentDateTime());
}

void TidewireImportLog::AddPlain(const QString &text)
{
    m_lines << PnrImportLog::MaskCardNumbers(text);
}

bool TidewireImportLog::Save(const QString &documentsFolder) const
{
    const QString path = QDir(documentsFolder).filePath(RelativePath());
    if (!QFileInfo(path).dir().exists())
        return false;
    constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QFile file(path);
    // An existing file is made private before it is written again.
    if (file.exists() && !QFile::setPermissions(path, ownerOnly))
        return false;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text, ownerOnly))
        return false;
    const QByteArray text = (m_lines.join(u'\n') + (m_lines.isEmpty() ? QString() : QStringLiteral("\n"))).toUtf8();
    return file.write(text) == text.size();
}
