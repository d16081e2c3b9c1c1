#include "plot/Picture.h"

namespace plot {

QStringList Picture::allTexts() const {
  QStringList list;
  for (const Text &text : texts) list << text.text;
  return list;
}

double TextWidth(const QString &text, double size) {
  // Liberation Sans and Arial average a little over half an em per letter; narrow letters
  // and digits make up for the wide capitals.
  return text.size() * size * 0.56;
}

}  // namespace plot
