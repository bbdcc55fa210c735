#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

class TKSCustomEmail;

/// The greeting line the plain body starts with, computed again for every recipient.
struct MergeEmailGreeting
{
    /// The greeting word(s) typed before the name ("Dear").
    QString text;
    /// The name form chosen: 0 "<none>" ... 10 "Profile Salutation | Profile Name".
    int nameForm = 0;
    /// The name form's own text, the merge field's name for the forms 8 to 10.
    QString nameFormText;
    /// What follows the name (default ",").
    QString afterField = QStringLiteral(",");
    /// The plain body starts with a greeting line at all.
    bool shown = false;
};

/// A picture of the HTML body, saved as a file for the message's inline parts.
struct MergeEmailPicture
{
    /// The saved file.
    QString path;
    /// What the HTML names it by: "cid:PART<n>.<HEX>.<file>", the file's name, or (previews) its path.
    QString reference;
    /// Written with the signed document (and so sent as a picture shown inside the HTML).
    bool inSignature = false;
};

/**
 * The two bodies of a merged e-mail, built once from the editors before a
 * run, with their fields still written «Display Name». Plain values: the
 * worker that sends the run merges copies of them for each recipient.
 */
struct PreparedEmailBodies
{
    /// The HTML body, one entry per line; empty when no HTML body goes.
    QStringList html;
    /// The plain body without its greeting line.
    QStringList plain;
    MergeEmailGreeting greeting;
    QList<MergeEmailPicture> pictures;
    bool sendsHtml = false;
};

/// A field left open or a "«" inside a field name.
struct MergeEmailFieldError : std::runtime_error
{
    MergeEmailFieldError();
};

/// Hands the pictures of `bodies` to the message as inline parts (after its HTML body was set).
void AddInlineImages(TKSCustomEmail &email, const PreparedEmailBodies &bodies);
