#pragma once

#include <QString>
#include <QStringList>

/**
 * An export map: the choices of the profile file export kept in an INI file
 * so that a recurring export can be repeated. Read() takes the whole file
 * and checks it before the dialog applies any of it.
 */
struct ExportMapFile
{
    bool commaDelimited = false;
    bool includeNames = true;
    bool cleanExport = false;
    bool noSort = true;
    QString kind;
    bool includeMarketing = false;
    bool caret = true;
    bool semiColon = false;
    QString addressChoice;
    QString codeFormat;
    /// The export columns' captions in file order.
    QStringList columns;

    static QString MapId() { return QStringLiteral("KS+ File Export"); }

    /**
     * The map in `fileName`, its kind and column captions brought up to date
     * (RenameOldCaptions). Raises "NOT a KS File Export map file" unless
     * [General] MapID names an export map (a missing file has none).
     */
    static ExportMapFile Read(const QString &fileName);
    /// Writes every key, in the order the map keeps them.
    void Write(const QString &fileName) const;

    /// Captions stored by earlier versions, brought up to date (letter case ignored, every occurrence).
    static void RenameOldCaptions(QString &text);
};
