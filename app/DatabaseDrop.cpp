// SPDX-License-Identifier: MIT
#include "app/DatabaseDrop.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "platform/FileOutput.h"
#include "platform/PrintableText.h"

namespace trichrome {
namespace {

bool EndsWithAny(const QByteArray& path, std::initializer_list<const char*> endings) {
  for (const char* ending : endings) {
    if (path.toLower().endsWith(ending)) return true;
  }
  return false;
}

// Takes the drag or the drop as a copy, which every source that offers a file offers.
bool AcceptAsCopy(QDropEvent* event) {
  if (!(event->possibleActions() & Qt::CopyAction)) return false;
  event->setDropAction(Qt::CopyAction);
  event->accept();
  return true;
}

}  // namespace

DroppedFile DroppedFileOf(const QMimeData* mime) {
  if (!mime || !mime->hasUrls() || mime->urls().size() != 1) return {};
  const QUrl url = mime->urls().front();
  if (!url.isLocalFile()) return {};
  // The decoded path as a QString has lost any byte that is not UTF-8; the encoded one
  // keeps it as %XX.
  DroppedFile file;
  file.path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
  if (EndsWithAny(file.path, {".pdb"})) {
    file.kind = DroppedFile::Kind::Database;
  } else if (EndsWithAny(file.path, {".ttf", ".otf", ".ttc", ".otc"})) {
    file.kind = DroppedFile::Kind::FontFile;
  } else {
    return {};
  }
  return file;
}

std::string DroppedPath(const DroppedFile& file) {
  std::string path = file.path.toStdString();
  if (path.find('\0') != std::string::npos) {
    throw ReadError(Printable(path), "a file name cannot hold a NUL byte");
  }
  return path;
}

DatabaseDrop::DatabaseDrop(QWidget* target) : QObject(target) {
  target->setAcceptDrops(true);
  target->installEventFilter(this);
}

bool DatabaseDrop::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
    auto* drag = static_cast<QDragMoveEvent*>(event);
    if (DroppedFileOf(drag->mimeData()).kind == DroppedFile::Kind::None || !AcceptAsCopy(drag)) drag->ignore();
    return true;
  }
  if (event->type() == QEvent::Drop) {
    auto* drop = static_cast<QDropEvent*>(event);
    const DroppedFile file = DroppedFileOf(drop->mimeData());
    if (file.kind == DroppedFile::Kind::None || !AcceptAsCopy(drop)) return true;
    emit dropped(file);
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace trichrome
