#pragma once

#include <QString>

/**
 * The agency bulletin's HTML as the dashboard settings store it: addresses
 * typed as "www." links get "http://" so that they open as web pages, the
 * named guillemet entities become the characters, and the merge marks an
 * editor leaves (a « in a FONT element coloured #0000FF, a « alone between
 * two tags) are dropped. Every rule ignores case and applies to every
 * occurrence.
 */
namespace DashBulletinHtml {

QString Cleaned(const QString &html);

} // namespace DashBulletinHtml
