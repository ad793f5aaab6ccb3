// SPDX-License-Identifier: MIT
#include "app/FamilyFilter.h"

namespace trichrome {

QStringList FilterFamilies(const QStringList& families, const QString& typed) {
  const QString wanted = typed.trimmed();
  if (wanted.isEmpty()) return families;
  // Typing a whole name must land on that family, not on a longer one that sorts before it
  // ("DejaVu Sans" before "DejaVu Sans Condensed").
  QStringList exact, prefix, inside;
  for (const QString& family : families) {
    if (family.compare(wanted, Qt::CaseInsensitive) == 0) {
      exact << family;
    } else if (family.startsWith(wanted, Qt::CaseInsensitive)) {
      prefix << family;
    } else if (family.contains(wanted, Qt::CaseInsensitive)) {
      inside << family;
    }
  }
  return exact + prefix + inside;
}

}  // namespace trichrome
