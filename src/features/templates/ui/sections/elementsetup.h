#pragma once

class QWidget;
class TSDElement;
class TSectionDesigner;

/// The set-up dialog of an element's kind: the Text, Rtf, Picture, Shape, Grid, List View or Progress Bar
/// Designer. Answers whether OK closed it; Cancel changes nothing.
bool ShowElementSetup(TSDElement &element, TSectionDesigner *designer, bool readOnly, QWidget *parent);
