#pragma once

class QLabel;

/**
 * Resizes `label` to its text, as QWidget::adjustSize() does, measuring each
 * plain one-line caption once per text, font and style: the windows of the
 * process that show the same captions share the measure instead of laying
 * the text out again. Labels with rich text, word wrap, margins, a frame or
 * a pixmap are measured by Qt each time. User-interface thread.
 */
void FitLabelToText(QLabel *label);
