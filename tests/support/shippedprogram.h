#pragma once

#include "boundprogram.h"
#include "ui/widgets.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QRect>
#include <QString>

// The program on the shipped list, with real widgets; with the placeholder pictures only, or
// with the shipped flags, maps and about picture.
struct ShippedProgram : BoundProgram {
    explicit ShippedProgram(bool shippedPictures = false);
    int rows() const { return main->HScroll1.max() + 1; }
};

// A rectangle of a widget in the coordinates of its window.
QRect inTop(const QWidget* w, const QRect& r);

// Where the text of a visible control stands, in its window's coordinates, with the text
// shown and the room the control gives it; empty for controls without text.
struct ShownText {
    QRect rect;
    QRect room;
    QString text;
};

ShownText labelText(const ui::LabelWidget* label);
ShownText buttonText(const QAbstractButton* button);
ShownText groupTitle(const QGroupBox* group);
