#pragma once
// What the background colour dialog is asked: the colour it starts from;
// after OK the colour chosen.
#include <QColor>

struct BkColorFields {
  QColor colour;
};
