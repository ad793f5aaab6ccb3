// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QObject>
#include <string>

class QMimeData;
class QWidget;

namespace trichrome {

// What a drop on the window carries: one local file, a font database (.pdb) to open or a
// font file (.ttf, .otf, .ttc, .otc; any case) to convert, as "Font file..." would.
struct DroppedFile {
  enum class Kind { None, Database, FontFile };
  Kind kind = Kind::None;
  // The path's bytes as the URL encodes them, so that a name that is not UTF-8 is the
  // file's own name; it may hold a NUL, which DroppedPath refuses.
  QByteArray path;
};

// Lets a file be dropped on a widget: accepts a drag that carries one such file, as a copy
// (a move would let the source delete the file), and reports the drop. Install it with
// installEventFilter; it also turns on the widget's drops.
class DatabaseDrop : public QObject {
  Q_OBJECT

 public:
  // Watches `target`, which owns the filter.
  explicit DatabaseDrop(QWidget* target);

 signals:
  // A database or a font file was dropped.
  void dropped(const trichrome::DroppedFile& file);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// The one local file that `mime` carries, if it is a database or a font file.
DroppedFile DroppedFileOf(const QMimeData* mime);

// The dropped file's path as the system takes it; throws ReadError ("Cannot read ...: a file
// name cannot hold a NUL byte") for a URL whose path holds %00, which no file can be named.
std::string DroppedPath(const DroppedFile& file);

}  // namespace trichrome
