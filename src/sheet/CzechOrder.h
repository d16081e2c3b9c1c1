#pragma once
// Names in Czech alphabetical order: "ch" after "h", "č" after "c", "ř" after "r", "š" after "s",
// "ž" after "z"; the other accents (á, ď, é, ě, í, ň, ó, ť, ú, ů, ý) and letter case decide only
// between names that are otherwise the same. Qt's collation of the Czech locale does it where
// Qt has one that knows Czech (ICU on Debian); elsewhere (the Windows build, whose Qt has no
// ICU) the program orders by the Czech alphabet itself. Nothing here throws.

#include <QCollator>
#include <QString>

namespace sheet {

class CzechOrder {
 public:
  CzechOrder();
  // Whether a comes before b.
  bool operator()(const QString &a, const QString &b) const { return compare(a, b) < 0; }
  int compare(const QString &a, const QString &b) const;
  bool usesCollator() const { return useCollator_; }

 private:
  QCollator collator_;
  bool useCollator_ = false;
};

// The program's own ordering by the Czech alphabet: negative, 0 or positive.
int CompareByCzechAlphabet(const QString &a, const QString &b);

}  // namespace sheet
