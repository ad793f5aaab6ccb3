// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

namespace trichrome {

// The families of `families` whose names hold `typed` (ignoring case), the family named
// exactly `typed` first, then those that start with it, then the rest, each group in the
// order given. Every family when `typed` is empty or only blanks.
QStringList FilterFamilies(const QStringList& families, const QString& typed);

}  // namespace trichrome
