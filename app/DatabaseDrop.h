// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

class QMimeData;
class QWidget;

namespace trichrome {

// Lets a font database be dropped on a widget: accepts a drag that carries exactly one local
// file ending in .pdb (any case) and reports the drop. Install it with installEventFilter;
// it also turns on the widget's drops.
class DatabaseDrop : public QObject {
  Q_OBJECT

 public:
  // Watches `target`, which owns the filter.
  explicit DatabaseDrop(QWidget* target);

 signals:
  // A database file was dropped: its local path.
  void dropped(const QString& path);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// The local path of the one .pdb file that `mime` carries; empty for anything else.
QString DroppedDatabase(const QMimeData* mime);

}  // namespace trichrome
