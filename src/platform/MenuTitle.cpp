/*
 * Builds a title without a module text, so Text returns the given text unchanged.
 */
#include "platform/MenuTitle.h"

MenuTitle MenuTitle::Fixed(const QString& text) {
  MenuTitle title;
  title.fixed_ = text;
  return title;
}
