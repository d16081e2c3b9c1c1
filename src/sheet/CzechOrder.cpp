#include "sheet/CzechOrder.h"

#include <QLocale>

#include <algorithm>
#include <vector>

namespace sheet {

namespace {

// The weights of a name at three levels: the letter of the alphabet, its accent, its case.
struct Weights {
  std::vector<int> letters, accents, cases;
};

// Letters of their own after their base letter; "ch" is a letter between h and i.
int LetterWeight(char32_t base, bool caron) {
  // a..z at 100, 102, ...; č, ř, š, ž one above their base; ch one above h.
  const int weight = 100 + 2 * int(base - U'a');
  return caron ? weight + 1 : weight;
}

constexpr int kCh = 100 + 2 * ('h' - 'a') + 1;

Weights WeightsOf(const QString &text) {
  Weights w;
  const QString folded = text.toCaseFolded();
  const std::u32string letters = folded.toStdU32String();
  const std::u32string original = text.toStdU32String();
  for (size_t i = 0; i < letters.size(); ++i) {
    const char32_t c = letters[i];
    // Folding that changes the length (ß to ss) leaves the case out of account.
    const bool upper = letters.size() == original.size() && QChar::isUpper(original[i]);
    if ((c == U'c') && i + 1 < letters.size() && letters[i + 1] == U'h') {
      w.letters.push_back(kCh);
      w.accents.push_back(0);
      w.cases.push_back(upper ? 1 : 0);
      ++i;
      continue;
    }
    // The base letter and its accent from the canonical decomposition.
    const QString decomposed = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_D);
    const std::u32string parts = decomposed.toStdU32String();
    const char32_t base = parts.empty() ? c : parts[0];
    const char32_t mark = parts.size() > 1 ? parts[1] : 0;
    int letter;
    int accent = 0;
    if (base >= U'a' && base <= U'z') {
      const bool caron = mark == 0x030C && (base == U'c' || base == U'r' || base == U's' || base == U'z');
      letter = LetterWeight(base, caron);
      // Between letters otherwise equal: none, then acute, caron, and the ring of ů last.
      if (!caron && mark != 0) accent = mark == 0x030A ? 0x0310 : int(mark);
    } else if (base >= U'0' && base <= U'9') {
      letter = 50 + int(base - U'0');
    } else if (QChar::isLetter(base)) {
      letter = 1000 + int(base);  // other scripts after the Latin letters
    } else {
      letter = 1 + int(std::min<char32_t>(base, 48));  // spaces and punctuation first
    }
    w.letters.push_back(letter);
    w.accents.push_back(accent);
    w.cases.push_back(upper ? 1 : 0);
  }
  return w;
}

int CompareVectors(const std::vector<int> &a, const std::vector<int> &b) {
  const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  if (ia != a.end() && ib != b.end()) return *ia < *ib ? -1 : 1;
  if (ia == a.end() && ib == b.end()) return 0;
  return ia == a.end() ? -1 : 1;
}

}  // namespace

int CompareByCzechAlphabet(const QString &a, const QString &b) {
  const Weights wa = WeightsOf(a), wb = WeightsOf(b);
  for (const auto level : {&Weights::letters, &Weights::accents, &Weights::cases})
    if (const int c = CompareVectors(wa.*level, wb.*level)) return c;
  return a.compare(b);
}

CzechOrder::CzechOrder() : collator_(QLocale(QLocale::Czech, QLocale::CzechRepublic)) {
  // A collator that does not know Czech puts "ch" before "h" and "č" beside "c".
  useCollator_ = collator_.compare(QStringLiteral("hz"), QStringLiteral("ch")) < 0 &&
                 collator_.compare(QStringLiteral("cz"), QStringLiteral("č")) < 0 &&
                 collator_.compare(QStringLiteral("sz"), QStringLiteral("š")) < 0;
}

int CzechOrder::compare(const QString &a, const QString &b) const {
  if (!useCollator_) return CompareByCzechAlphabet(a, b);
  const int c = collator_.compare(a, b);
  return c != 0 ? c : a.compare(b);
}

}  // namespace sheet
