#include "wpfuncs.h"

#include "data/dataset/field.h"
#include "platform/ansicodepage.h"
#include "platform/exception.h"
#include "rtfcodec.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

enum class Kind { Ansi = 1, Rtf = 2, Html = 3, Auto };

Kind kindOf(int kind)
{
    return kind >= 1 && kind <= 3 ? Kind(kind) : Kind::Auto;
}

QByteArray fieldBytes(const Field &field)
{
    const QVariant value = field.value();
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray();
    return value.toString().toUtf8();
}

/// UTF-8 when the bytes are valid UTF-8, else the older single-byte form.
QString decodeText(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    return decoder.hasError() ? fromWindows1252(bytes) : text;
}

void writeField(Field &field, const QByteArray &bytes)
{
    if (field.dataType() == ftBlob)
        field.setValue(bytes);
    else
        field.setValue(decodeText(bytes));
}

} // namespace

namespace WPFuncs {

QString PictureFileFilter()
{
    return QStringLiteral("All (*.jpg *.jpeg *.bmp)");
}

void InsertPictureDialog(QTextEdit *editor)
{
    const QString fileName = QFileDialog::getOpenFileName(editor, QString(), QString(), PictureFileFilter());
    if (!fileName.isEmpty())
        InsertPictureFile(editor, fileName);
}

bool InsertPictureFile(QTextEdit *editor, const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The file's own bytes, so that a JPEG is stored as a JPEG when the document is saved as RTF.
    const QByteArray bytes = file.readAll();
    const QImage image = QImage::fromData(bytes);
    if (image.isNull())
        return false;
    const QUrl name = QUrl::fromLocalFile(fileName);
    editor->document()->addResource(QTextDocument::ImageResource, name, bytes);
    QTextImageFormat picture;
    picture.setName(name.toString());
    picture.setWidth(image.width());
    picture.setHeight(image.height());
    editor->textCursor().insertImage(picture);
    return true;
}

void SetDefaultEditorFont(QTextEdit *editor)
{
    if (!editor)
        return;
    QTextCharFormat format;
    format.setFontFamilies({QStringLiteral("Times New Roman")});
    format.setFontPointSize(12);
    editor->mergeCurrentCharFormat(format);
    // A click into the empty text drops the caret's format; what is typed then takes the editor's own font.
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSize(12);
    editor->setFont(font);
}

void LoadEditorFromBlob(const Field &field, QTextEdit *editor)
{
    LoadEditorFromField(0, field, editor);
}

void LoadEditorFromField(int kind, const Field &field, QTextEdit *editor)
{
    const QByteArray bytes = fieldBytes(field);
    // An empty memo holds no document in any form; a new record's notes start so.
    if (bytes.isEmpty()) {
        editor->clear();
        return;
    }
    Kind readAs = kindOf(kind);
    if (readAs == Kind::Auto) {
        if (RtfCodec::looksLikeRtf(bytes))
            readAs = Kind::Rtf;
        else
            readAs = Qt::mightBeRichText(decodeText(bytes)) ? Kind::Html : Kind::Ansi;
    }
    switch (readAs) {
    case Kind::Rtf:
        RtfCodec::read(bytes, editor->document());
        break;
    case Kind::Html:
        editor->clear();
        editor->setHtml(decodeText(bytes));
        break;
    case Kind::Ansi:
    case Kind::Auto:
        editor->clear();
        // A text column arrives already decoded; only raw bytes are the older single-byte form.
        if (field.value().typeId() == QMetaType::QString)
            editor->setPlainText(field.value().toString());
        else
            editor->setPlainText(fromWindows1252(bytes));
        break;
    }
}

void SaveEditorToBlob(Field &field, QTextEdit *editor)
{
    SaveEditorToField(0, field, editor);
}

void SaveEditorToField(int kind, Field &field, QTextEdit *editor)
{
    switch (kindOf(kind)) {
    case Kind::Rtf:
        writeField(field, RtfCodec::write(*editor->document()));
        break;
    case Kind::Ansi:
        writeField(field, toWindows1252(editor->toPlainText()));
        break;
    case Kind::Html:
    case Kind::Auto:
        writeField(field, editor->toHtml().toUtf8());
        break;
    }
}

bool FindWord(QTextEdit *editor, const QString &text)
{
    editor->moveCursor(QTextCursor::Start);
    return editor->find(text, QTextDocument::FindWholeWords);
}

void DoNothing()
{
}

} // namespace WPFuncs
