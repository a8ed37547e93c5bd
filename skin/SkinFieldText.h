#pragma once

#include "skin/SkinScript.h"

#include <QString>

namespace quillon::SkinFieldText {

// What field 1 to 56 sets, in words.
QString meaning(int field);
// The value the player applies for the field, in words.
QString applied(const SkinScript& script, int field);
// A field's text with CR, LF and backslash written as \r, \n and \\.
QString escaped(const QString& text);

} // namespace quillon::SkinFieldText
