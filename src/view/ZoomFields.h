#pragma once
// What the zoom-value dialog is asked: the factor it offers, and after OK the
// factor typed.
struct ZoomFields {
  double zoom = 2.0;
};
